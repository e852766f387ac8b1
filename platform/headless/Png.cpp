#include "platform/headless/Png.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace ituma {

bool WritePng(const std::string& path, const Frame& frame, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = "cannot write '" + path + "': " + std::strerror(errno);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    std::fclose(file);
    error = "cannot write '" + path + "': out of memory";
    return false;
  }
  std::vector<png_byte> row(static_cast<std::size_t>(Frame::kWidth) * 3);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    error = "cannot write '" + path + "'";
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, Frame::kWidth, Frame::kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < Frame::kHeight; ++y) {
    for (int x = 0; x < Frame::kWidth; ++x) {
      const std::uint32_t rgb = kPalette[frame.Pixel(x, y) & 15];
      png_byte* p = &row[static_cast<std::size_t>(x) * 3];
      p[0] = static_cast<png_byte>(rgb >> 16);
      p[1] = static_cast<png_byte>(rgb >> 8);
      p[2] = static_cast<png_byte>(rgb);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fclose(file) != 0) {
    error = "cannot write '" + path + "': " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace ituma
