// Turns a PNG into a C++ header holding its pixels as RGBA bytes, so that the
// window can set the package's icon without reading an image at run time.
// Usage: embed-icon IN.png OUT.h
#include <png.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: embed-icon IN.png OUT.h\n");
    return 2;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, argv[1])) {
    std::fprintf(stderr, "embed-icon: %s: %s\n", argv[1], image.message);
    return 1;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    std::fprintf(stderr, "embed-icon: %s: %s\n", argv[1], image.message);
    return 1;
  }
  std::FILE* out = std::fopen(argv[2], "w");
  if (out == nullptr) {
    std::perror(argv[2]);
    return 1;
  }
  std::fprintf(out, "// Made by tools/embed-icon from %s.\n#pragma once\n\nnamespace ituma {\n\n", argv[1]);
  std::fprintf(out, "inline constexpr int kIconWidth = %u, kIconHeight = %u;\n", image.width, image.height);
  std::fprintf(out, "inline constexpr unsigned char kIconRgba[] = {");
  for (std::size_t i = 0; i < pixels.size(); ++i)
    std::fprintf(out, "%s%u,", i % 16 == 0 ? "\n    " : " ", pixels[i]);
  std::fprintf(out, "\n};\n\n}  // namespace ituma\n");
  if (std::fclose(out) != 0) {
    std::perror(argv[2]);
    return 1;
  }
  return 0;
}
