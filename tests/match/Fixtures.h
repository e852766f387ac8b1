// Small fixtures for the whole-program tests of the match: chosen start
// positions, and readers of the trace lines.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "rules/GameState.h"
#include "tests/support/HeadlessRun.h"

namespace ituma::test {

// The first game starts from `boxes` (box, seeds) with the given captures;
// every other box is empty. The seeds must add up to 48.
inline std::function<void(GameState&)> StartFrom(std::vector<std::pair<int, int>> boxes, int southCaptures,
                                                 int northCaptures) {
  int total = southCaptures + northCaptures;
  for (const auto& [box, seeds] : boxes) total += seeds;
  EXPECT_EQ(total, kTotalSeeds) << "a fixture must hold 48 seeds";
  return [=](GameState& g) {
    g.board.fill(0);
    for (const auto& [box, seeds] : boxes)
      g.board[static_cast<std::size_t>(box)] = static_cast<std::int16_t>(seeds);
    g.southCaptures = southCaptures;
    g.northCaptures = northCaptures;
  };
}

inline HeadlessOptions From(std::vector<std::pair<int, int>> boxes, int southCaptures, int northCaptures) {
  HeadlessOptions o;
  o.trace = true;
  o.hooks.startPosition = StartFrom(std::move(boxes), southCaptures, northCaptures);
  return o;
}

inline HeadlessOptions Traced() {
  HeadlessOptions o;
  o.trace = true;
  return o;
}

// One trace line split into its time and the rest ("print 23 29 12 \"...\""),
// the focus's lines left out.
struct TraceLine {
  double time = 0;
  std::string what;
};

inline std::vector<TraceLine> Split(const HeadlessResult& r) {
  std::vector<TraceLine> lines;
  for (const std::string& line : r.trace) {
    const auto blank = line.find(' ');
    if (blank == std::string::npos) continue;
    if (line.compare(blank + 1, 6, "focus ") == 0) continue;  // read by the focus's own tests
    lines.push_back({std::strtod(line.c_str(), nullptr), line.substr(blank + 1)});
  }
  return lines;
}

// The `what` of a print, as the trace writes it.
inline std::string Print(int row, int column, int colour, const std::string& text) {
  return "print " + std::to_string(row) + " " + std::to_string(column) + " " + std::to_string(colour) +
         " \"" + text + "\"";
}

// Index of the first line at or after `from` whose `what` equals `what`, or -1.
inline int Find(const std::vector<TraceLine>& lines, const std::string& what, int from = 0) {
  for (int i = from < 0 ? 0 : from; i < static_cast<int>(lines.size()); ++i) {
    if (lines[static_cast<std::size_t>(i)].what == what) return i;
  }
  return -1;
}

inline int Count(const std::vector<TraceLine>& lines, const std::string& what) {
  int n = 0;
  for (const TraceLine& l : lines) n += l.what == what ? 1 : 0;
  return n;
}

// Whether one of the lines from `from` up to `to` (excluded) is `what`.
inline bool Contains(const std::vector<TraceLine>& lines, const std::string& what, int from, int to) {
  if (from < 0) return false;  // the start was not found
  for (int i = from; i < to && i < static_cast<int>(lines.size()); ++i) {
    if (lines[static_cast<std::size_t>(i)].what == what) return true;
  }
  return false;
}

inline std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace ituma::test
