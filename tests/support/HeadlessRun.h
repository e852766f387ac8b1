// Runs the whole program in-process with --headless and hands back what it
// printed, drew and traced, ready to look at.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "editions/Edition.h"
#include "match/Match.h"

namespace ituma::test {

struct HeadlessOptions {
  std::string startTime;               // "HH:MM:SS" or empty for the default
  bool trace = false;                  // collect the --trace lines
  bool screenshot = false;             // collect the 640x350 picture (via --screenshot to a temp PNG)
  MatchHooks hooks;                    // e.g. hooks.startPosition = [](GameState& g){...}
  std::vector<std::string> extraArgs;  // further command-line options
};

struct HeadlessResult {
  int status = 0;
  std::string out, err;
  std::array<std::string, 25> text;           // dump rows, UTF-8, 80 characters each
  std::array<std::string, 25> colours;        // 80 chars each: '0'..'f' or '.'
  std::map<std::string, std::string> footer;  // "time", "tones", "pause-unit", "ended", "south-clock", ...
  std::vector<std::string> trace;             // trace lines, when asked for
  std::vector<std::uint8_t> pixels;           // 640*350 palette indices, when asked for
  std::string TextAt(int row, int column, int length) const;  // by columns (code points), 1-based
  char ColourAt(int row, int column) const;                   // '0'..'f' or '.'; '\0' outside the grid
  int Pixel(int x, int y) const;                              // palette index; -1 outside or not taken
  double Footer(const std::string& name) const;               // numeric footer value; NaN if missing

  // Helpers for reading results and failure messages.
  bool Contains(const std::string& utf8) const;  // anywhere on one row of the text
  std::string Screen() const;                    // the 25 rows, one a line
};

HeadlessResult RunHeadless(const Edition& ed, const std::string& keys, const HeadlessOptions& options = {});

// The palette index of a 0xRRGGBB colour, or -1 if it is not in the palette.
int PaletteIndex(std::uint32_t rgb);
// The picture of a PNG file as palette indices (255 for a colour outside the
// palette), with its size; false if it cannot be read.
bool ReadPng(const std::string& path, std::vector<std::uint8_t>& pixels, int& width, int& height);

}  // namespace ituma::test
