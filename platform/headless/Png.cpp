#include "platform/headless/Png.h"

#include <fcntl.h>
#include <png.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/posix/TemporaryFile.h"

namespace ituma {
namespace {

// What went wrong inside libpng, kept for the one line the program says
// (libpng's own error line is not printed).
struct PngTarget {
  std::FILE* file = nullptr;
  const Messages& words;
  std::string failure;
};

void OnWrite(png_structp png, png_bytep data, png_size_t length) {
  auto* target = static_cast<PngTarget*>(png_get_io_ptr(png));
  errno = 0;
  if (std::fwrite(data, 1, length, target->file) != length) {
    target->failure = errno != 0 ? std::string(std::strerror(errno)) : std::string(target->words.writeFailed);
    png_error(png, "write");
  }
}

void OnFlush(png_structp png) {
  auto* target = static_cast<PngTarget*>(png_get_io_ptr(png));
  errno = 0;
  if (std::fflush(target->file) != 0) {
    target->failure = errno != 0 ? std::string(std::strerror(errno)) : std::string(target->words.writeFailed);
    png_error(png, "flush");
  }
}

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  auto* target = static_cast<PngTarget*>(png_get_error_ptr(png));
  if (target->failure.empty()) target->failure = message ? message : "libpng failed";
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Writes the picture to `file`; false with the reason in `failure`.
bool Encode(std::FILE* file, const Frame& frame, const Messages& words, std::string& failure) {
  PngTarget target{file, words, {}};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &target, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    failure = std::string(words.outOfMemory);
    return false;
  }
  std::vector<png_byte> row(static_cast<std::size_t>(Frame::kWidth) * 3);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    failure = target.failure;
    return false;
  }
  png_set_write_fn(png, &target, OnWrite, OnFlush);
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
  return true;
}

// Writes straight into `path`: for what is not a regular file (a device, a
// pipe), which cannot be replaced.
bool WriteInPlace(const std::string& path, const Frame& frame, const Messages& words, std::string& failure) {
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    failure = std::strerror(errno);
    return false;
  }
  const bool encoded = Encode(file, frame, words, failure);
  errno = 0;
  if (std::fclose(file) != 0 && encoded) {
    failure = std::strerror(errno);
    return false;
  }
  return encoded;
}

// The folder a picture is made in: the target's.
std::string FolderOf(const std::string& target) {
  const auto slash = target.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
}

// Why the new picture could not be made beside `target`, from errno's
// `error`: a folder that cannot be written is said as such, since the
// picture is made there first, even where the older one could be written.
std::string FolderFailure(const std::string& target, int error, const Messages& words) {
  const std::string reason = std::strerror(error);
  if (error != EACCES && error != EROFS && error != EPERM) return reason;
  return Fill(words.folderCannotBeWritten, {FolderOf(target), reason});
}

// The file a picture written to `path` replaces: the one a link points to.
std::string TargetOf(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

}  // namespace

bool CanWritePng(const std::string& path, const Messages& words, std::string& error) {
  const auto fail = [&](const std::string& reason) {
    error = Fill(words.cannotWritePicture, {path, reason});
    return false;
  };
  struct stat st {};
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    return access(path.c_str(), W_OK) == 0 || fail(std::strerror(errno));
  }
  const std::string target = TargetOf(path);
  if (access(FolderOf(target).c_str(), W_OK | X_OK) != 0) return fail(FolderFailure(target, errno, words));
  return true;
}

bool WritePng(const std::string& path, const Frame& frame, const Messages& words, std::string& error) {
  const auto fail = [&](const std::string& reason) {
    error = Fill(words.cannotWritePicture, {path, reason});
    return false;
  };
  // The file written over is the one a link points to, and it keeps its
  // permissions; a new file gets the usual ones.
  std::string target = path;
  mode_t mode = 0666;
  const mode_t mask = umask(0);
  umask(mask);
  mode &= ~mask;
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      std::string failure;
      return WriteInPlace(path, frame, words, failure) || fail(failure);
    }
    mode = st.st_mode & 07777;
    target = TargetOf(path);
  }
  // The picture goes to a new file beside the target, which replaces the
  // target only once it is complete: a failure leaves an older picture as
  // it was.
  posix::TemporaryFile temporary;
  const int fd = temporary.Make(target);
  if (fd < 0) return fail(FolderFailure(target, errno, words));
  std::FILE* file = fdopen(fd, "wb");
  if (!file) {
    const std::string reason = std::strerror(errno);
    close(fd);
    return fail(reason);
  }
  std::string failure;
  bool ok = fchmod(fd, mode) == 0 || (failure = std::strerror(errno), false);
  ok = ok && Encode(file, frame, words, failure);
  errno = 0;
  if (std::fclose(file) != 0 && ok) {
    failure = std::strerror(errno);
    ok = false;
  }
  if (ok && !temporary.RenameOnto(target)) {
    failure = std::strerror(errno);
    ok = false;
  }
  if (!ok) return fail(failure);
  return true;
}

}  // namespace ituma
