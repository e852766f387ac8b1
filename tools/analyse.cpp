// Reads positions, one a line, and prints the box the computer plays in
// each with its value for the side to move, and whether the value is exact
// (the endgame table's) or a search's estimate.
// Input:  S|N b1 b2 ... b12 south north   (side to move, the boxes 1..12,
//         SOUTH's and NORTH's captures)
// Output: box value exact|searched        (with --all: every playable box)
// Usage: ituma_analyse [--level L] [--positions P] [--all]
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "computer/Search.h"

using namespace ituma;
using namespace ituma::computer;

namespace {

int Usage(const char* program) {
  std::fprintf(stderr, "usage: %s [--level 1..5] [--positions P] [--all] < positions\n", program);
  return 2;
}

// A position from a line, or the reason it is not one.
bool Parse(const std::string& line, Position& p, std::string& why) {
  std::istringstream in(line);
  std::string side;
  if (!(in >> side) || (side != "S" && side != "N")) {
    why = "the side to move must be S or N";
    return false;
  }
  p.toMove = side == "S" ? Side::South : Side::North;
  int numbers[kBoxes + 2];
  for (int& n : numbers) {
    std::string word;
    if (!(in >> word)) {
      why = "it needs 12 box counts and 2 captures";
      return false;
    }
    char* end = nullptr;
    const long v = std::strtol(word.c_str(), &end, 10);
    if (*end != '\0' || v < 0 || v > kTotalSeeds) {
      why = "'" + word + "' is not a count from 0 to 48";
      return false;
    }
    n = static_cast<int>(v);
  }
  std::string extra;
  if (in >> extra) {
    why = "'" + extra + "' is one number too many";
    return false;
  }
  int total = 0;
  for (int i = 0; i < kBoxes; ++i) {
    p.box[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(numbers[i]);
    total += numbers[i];
  }
  p.southCaptures = static_cast<std::int8_t>(numbers[kBoxes]);
  p.northCaptures = static_cast<std::int8_t>(numbers[kBoxes + 1]);
  total += numbers[kBoxes] + numbers[kBoxes + 1];
  if (total != kTotalSeeds) {
    why = "its seeds add up to " + std::to_string(total) + ", not 48";
    return false;
  }
  if (p.southCaptures > 24 || p.northCaptures > 24 || (p.southCaptures == 24 && p.northCaptures == 24)) {
    why = "the game is over there";
    return false;
  }
  const int first = FirstOwnIndex(p.toMove);
  bool starved = true;
  for (int i = first; i < first + 6; ++i) starved = starved && p.box[static_cast<std::size_t>(i)] == 0;
  if (starved) {
    why = "the side to move has no seed (famine): there is no box to play";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int level = kMaxLevel;
  long long positions = 2000000;
  bool all = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--level" && i + 1 < argc) {
      level = std::atoi(argv[++i]);
      if (level < kMinLevel || level > kMaxLevel) return Usage(argv[0]);
    } else if (arg == "--positions" && i + 1 < argc) {
      positions = std::atoll(argv[++i]);
      if (positions < 1) return Usage(argv[0]);
    } else if (arg == "--all") {
      all = true;
    } else {
      return Usage(argv[0]);
    }
  }
  std::string line;
  int number = 0;
  int bad = 0;
  while (std::getline(std::cin, line)) {
    ++number;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    Position p;
    std::string why;
    if (!Parse(line, p, why)) {
      std::fprintf(stderr, "line %d: \"%s\": %s\n", number, line.c_str(), why.c_str());
      std::printf("error\n");
      ++bad;
      continue;
    }
    // A new player for every line: the answer depends on the line alone.
    Player player(level, Budget{0.0, positions}, 1);
    if (all) {
      bool firstBox = true;
      for (const Choice& c : player.ChooseAmongAll(p)) {
        std::printf("%s%d %d %s", firstBox ? "" : "  ", c.box, c.score, c.exact ? "exact" : "searched");
        firstBox = false;
      }
      std::printf("\n");
    } else {
      const Choice c = player.Choose(p);
      std::printf("%d %d %s\n", c.box, c.score, c.exact ? "exact" : "searched");
    }
    std::fflush(stdout);
  }
  return bad == 0 ? 0 : 1;
}
