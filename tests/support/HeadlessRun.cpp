/*
 * Builds a command line from the options, calls Run with string streams in place of the terminal,
 * and turns what comes back into a HeadlessResult. The captured output is split into text rows,
 * colour rows and footer values, while the trace and the screenshot travel through temporary files
 * that are read back before their directory is removed. The result's query methods then work on
 * these stored fields alone, and answer bad positions or absent data with an empty string, '\0',
 * -1 or NaN instead of failing.
 */
#include "tests/support/HeadlessRun.h"

#include <png.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "pc/Frame.h"
#include "program/Run.h"

namespace ituma::test {
namespace {

// A fresh directory of its own for one run's files, removed afterwards.
class TempDir {
 public:
  TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/ituma-run-XXXXXX";
    // mkdtemp replaces the X's in the string itself, so pattern holds the real name afterwards;
    // path_ stays empty on failure, which File and the destructor test for.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    // The files go first because rmdir removes only an empty directory.
    for (const std::string& f : files_) std::remove(f.c_str());
    if (!path_.empty()) rmdir(path_.c_str());
  }
  // A copy would delete the same files and directory a second time.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  // Without a directory of its own (mkdtemp failed) the files still get
  // names that no other run uses.
  std::string File(const std::string& name) {
    // Tells apart names made within one process, as the process id does between processes; it
    // advances only when there is no directory.
    static int runs = 0;
    files_.push_back(path_.empty() ? "/tmp/ituma-run-" + std::to_string(getpid()) + "-" +
                                         std::to_string(++runs) + "-" + name
                                   : path_ + "/" + name);
    return files_.back();
  }

 private:
  std::string path_;
  std::vector<std::string> files_;
};

// The byte offset of code point `index` (0-based) in a UTF-8 text.
std::size_t Offset(const std::string& utf8, int index) {
  std::size_t at = 0;
  for (int i = 0; i < index && at < utf8.size(); ++i) {
    // Steps over the lead byte, then over continuation bytes (10xxxxxx): in "é4", index 1 gives
    // offset 2. An index past the end gives the text's size.
    ++at;
    while (at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

void ParseDump(HeadlessResult& r) {
  std::istringstream in(r.out);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (lines.size() < 51 || lines[25] != "--") return;
  for (std::size_t i = 0; i < 25; ++i) {
    r.text[i] = lines[i];
    r.colours[i] = lines[26 + i];
  }
  for (std::size_t i = 51; i < lines.size(); ++i) {
    const auto colon = lines[i].find(": ");
    // Skips the colon and the space: "time: 12" is stored as "12" under "time". A repeated name
    // keeps its last value.
    if (colon != std::string::npos) r.footer[lines[i].substr(0, colon)] = lines[i].substr(colon + 2);
  }
}

}  // namespace

std::string HeadlessResult::TextAt(int row, int column, int length) const {
  if (row < 1 || row > 25 || column < 1 || length < 0) return {};
  const std::string& line = text[static_cast<std::size_t>(row - 1)];
  const std::size_t begin = Offset(line, column - 1);
  // Offset stops at the row's end, so a length that runs past it gives a shorter string.
  const std::size_t end = Offset(line, column - 1 + length);
  return line.substr(begin, end - begin);
}

char HeadlessResult::ColourAt(int row, int column) const {
  if (row < 1 || row > 25 || column < 1) return '\0';
  const std::string& line = colours[static_cast<std::size_t>(row - 1)];
  // Colours are one byte a column, so the column indexes directly, without Offset.
  return static_cast<std::size_t>(column) <= line.size() ? line[static_cast<std::size_t>(column - 1)] : '\0';
}

int HeadlessResult::Pixel(int x, int y) const {
  if (x < 0 || x >= Frame::kWidth || y < 0 || y >= Frame::kHeight) return -1;
  const auto at = static_cast<std::size_t>(y * Frame::kWidth + x);
  return at < pixels.size() ? pixels[at] : -1;
}

double HeadlessResult::Footer(const std::string& name) const {
  const auto it = footer.find(name);
  if (it == footer.end()) return std::numeric_limits<double>::quiet_NaN();
  char* end = nullptr;
  const double value = std::strtod(it->second.c_str(), &end);
  // If strtod converts nothing, end stays at the start; text after a number is ignored.
  return end != it->second.c_str() ? value : std::numeric_limits<double>::quiet_NaN();
}

bool HeadlessResult::Contains(const std::string& utf8) const {
  for (const std::string& line : text) {
    if (line.find(utf8) != std::string::npos) return true;
  }
  return false;
}

std::string HeadlessResult::Screen() const {
  std::string all;
  for (const std::string& line : text) all += line + '\n';
  return all;
}

int PaletteIndex(std::uint32_t rgb) {
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    if (kPalette[i] == rgb) return static_cast<int>(i);
  }
  return -1;
}

bool ReadPng(const std::string& path, std::vector<std::uint8_t>& pixels, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Set after the header is read, which fills in image, and before PNG_IMAGE_SIZE, which depends
  // on the format: three bytes a pixel here.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 255);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const std::uint32_t c =
        (std::uint32_t{rgb[3 * i]} << 16) | (std::uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
    const int index = PaletteIndex(c);
    if (index >= 0) pixels[i] = static_cast<std::uint8_t>(index);
  }
  return true;
}

HeadlessResult RunHeadless(const Edition& ed, const std::string& keys, const HeadlessOptions& options) {
  // Must live until the trace and the screenshot have been read below.
  TempDir dir;
  std::vector<std::string> args = {"--headless", "--keys", keys};
  if (!options.startTime.empty()) args.insert(args.end(), {"--start-time", options.startTime});
  std::string tracePath, screenshotPath;
  if (options.trace) {
    tracePath = dir.File("trace.txt");
    args.insert(args.end(), {"--trace", tracePath});
  }
  if (options.screenshot) {
    screenshotPath = dir.File("screen.png");
    args.insert(args.end(), {"--screenshot", screenshotPath});
  }
  args.insert(args.end(), options.extraArgs.begin(), options.extraArgs.end());

  HeadlessResult r;
  std::ostringstream out, err;
  r.status = Run(args, ed, out, err, &options.hooks);
  r.out = out.str();
  r.err = err.str();
  ParseDump(r);
  if (options.trace) {
    std::ifstream in(tracePath);
    for (std::string line; std::getline(in, line);) r.trace.push_back(line);
  }
  if (options.screenshot) {
    int width = 0, height = 0;
    if (!ReadPng(screenshotPath, r.pixels, width, height) || width != Frame::kWidth ||
        height != Frame::kHeight) {
      // Pixel computes its index from Frame::kWidth, so a picture of another size would give wrong
      // pixels; once cleared, every query gives -1.
      r.pixels.clear();
    }
  }
  return r;
}

}  // namespace ituma::test
