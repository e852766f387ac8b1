// The command line: which back end to run on, and the headless run's keys,
// start time, screenshot and trace.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pc/Messages.h"
#include "platform/FrontEnds.h"

namespace ituma {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool window = false;
  bool terminal = false;
  bool windowed = false;
  bool sharpScale = false;                           // --scale sharp
  CellDrawing drawing = CellDrawing::kChosen;        // --drawing: the terminal's
  bool mouse = true;                                 // --no-mouse: the terminal reports no presses
  PaletteChoice palette = PaletteChoice::kStandard;  // --palette
  std::string keys;                                  // tokens, or "@FILE"
  std::string screenshot;                            // a PNG file to write, or empty
  double startTime = 43200.0;                        // seconds since midnight
  std::string trace;                                 // a file to write the trace to, or empty
  std::string record;          // a file to write the keys read to, as a key script, or empty
  bool computerSouth = false;  // --computer: the sides the computer plays
  bool computerNorth = false;
  int level = 5;     // --level: the computer's strength, 1..5
  std::string join;  // --join: the link to a room of a server, or the server's address
};

// The options of `args`, or nothing with a one-line reason in `error`, in
// the words of `words` (the first form: in English).
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::optional<Options> ParseOptions(const std::vector<std::string>& args, const Messages& words,
                                    std::string& error);

// "HH:MM:SS" as seconds since midnight, or nothing if it is not a time of day.
std::optional<double> ParseTimeOfDay(const std::string& text);

// The text of --help, in the words of `words`.
std::string Usage(const std::string& program, const Messages& words);

}  // namespace ituma
