#include "program/Options.h"

#include <cstddef>

namespace ituma {
namespace {

bool TwoDigits(const std::string& text, std::size_t at, int largest, int& value) {
  const char a = text[at], b = text[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return false;
  value = (a - '0') * 10 + (b - '0');
  return value <= largest;
}

}  // namespace

std::optional<double> ParseTimeOfDay(const std::string& text) {
  int h = 0, m = 0, s = 0;
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
  if (!TwoDigits(text, 0, 23, h) || !TwoDigits(text, 3, 59, m) || !TwoDigits(text, 6, 59, s)) {
    return std::nullopt;
  }
  return h * 3600.0 + m * 60.0 + s;
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  bool keysGiven = false, startGiven = false, levelGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name.resize(eq);
    }
    const auto value = [&](std::string& into) {
      if (inlineValue) {
        into = *inlineValue;
        return true;
      }
      if (i + 1 >= args.size()) {
        error = "option '" + name + "' needs a value (try --help)";
        return false;
      }
      into = args[++i];
      return true;
    };
    const auto flag = [&](bool& into) {
      if (inlineValue) {
        error = "option '" + name + "' takes no value (try --help)";
        return false;
      }
      into = true;
      return true;
    };
    bool ok = true;
    if (name == "--help") {
      ok = flag(o.help);
    } else if (name == "--version") {
      ok = flag(o.version);
    } else if (name == "--headless") {
      ok = flag(o.headless);
    } else if (name == "--window") {
      ok = flag(o.window);
    } else if (name == "--terminal") {
      ok = flag(o.terminal);
    } else if (name == "--windowed") {
      ok = flag(o.windowed);
    } else if (name == "--scale") {
      std::string how;
      ok = value(how);
      if (ok && how != "sharp" && how != "4:3") {
        error = "bad --scale '" + how + "': expected sharp or 4:3 (try --help)";
        ok = false;
      }
      o.sharpScale = ok && how == "sharp";
    } else if (name == "--keys") {
      ok = value(o.keys);
      keysGiven = true;
    } else if (name == "--screenshot") {
      ok = value(o.screenshot);
      if (ok && o.screenshot.empty()) {
        error = "option '--screenshot' needs a file name (try --help)";
        ok = false;
      }
    } else if (name == "--trace") {
      ok = value(o.trace);
      if (ok && o.trace.empty()) {
        error = "option '--trace' needs a file name (try --help)";
        ok = false;
      }
    } else if (name == "--record") {
      ok = value(o.record);
      if (ok && o.record.empty()) {
        error = "option '--record' needs a file name (try --help)";
        ok = false;
      }
    } else if (name == "--start-time") {
      std::string text;
      ok = value(text);
      startGiven = true;
      if (ok) {
        const auto t = ParseTimeOfDay(text);
        if (!t) {
          error = "bad --start-time '" + text + "': expected HH:MM:SS (try --help)";
          ok = false;
        } else {
          o.startTime = *t;
        }
      }
    } else if (name == "--computer") {
      std::string side;
      ok = value(side);
      if (ok) {
        o.computerSouth = side == "south" || side == "both";
        o.computerNorth = side == "north" || side == "both";
        if (!o.computerSouth && !o.computerNorth) {
          error = "bad --computer '" + side + "': expected north, south or both (try --help)";
          ok = false;
        }
      }
    } else if (name == "--level") {
      std::string text;
      ok = value(text);
      levelGiven = true;
      if (ok) {
        if (text.size() != 1 || text[0] < '1' || text[0] > '5') {
          error = "bad --level '" + text + "': expected 1 to 5 (try --help)";
          ok = false;
        } else {
          o.level = text[0] - '0';
        }
      }
    } else if (name.rfind("-", 0) == 0) {
      error = "unknown option '" + name + "' (try --help)";
      ok = false;
    } else {
      error = "unexpected argument '" + name + "' (try --help)";
      ok = false;
    }
    if (!ok) return std::nullopt;
  }
  if (o.help || o.version) return o;
  if (!o.headless) {
    const char* only = keysGiven               ? "--keys"
                       : !o.screenshot.empty() ? "--screenshot"
                       : startGiven            ? "--start-time"
                                               : nullptr;
    if (only) {
      error = std::string("option '") + only + "' needs --headless (try --help)";
      return std::nullopt;
    }
  }
  if (levelGiven && !o.computerSouth && !o.computerNorth) {
    error = "option '--level' needs --computer (try --help)";
    return std::nullopt;
  }
  if (o.window && o.terminal) {
    error = "choose one of --window and --terminal (try --help)";
    return std::nullopt;
  }
  if (o.headless && (o.window || o.terminal)) {
    error = std::string("--headless cannot be used with ") + (o.window ? "--window" : "--terminal") +
            " (try --help)";
    return std::nullopt;
  }
  return o;
}

std::string Usage(const std::string& program) {
  return "Usage: " + program + " [--window | --terminal] [--windowed] [--trace FILE] [--record FILE]\n" +
         "       " + program + " ... [--scale sharp] [--computer north|south|both [--level 1..5]]\n" +
         "       " + program + " --headless [--keys TOKENS|@FILE] [--start-time HH:MM:SS]\n" +
         "                 [--screenshot FILE.png] [--trace FILE]\n"
         "\n"
         "Plays ITUMA, the African sowing game for two players at one keyboard.\n"
         "\n"
         "  --window            play in a window (the default when there is a display)\n"
         "  --terminal          play in this terminal\n"
         "  --windowed          start the window as a window rather than full-screen\n"
         "  --scale sharp       show the picture at the largest whole-number scale\n"
         "                      (square pixels) rather than at 4:3 (--scale 4:3, the default)\n"
         "  --computer SIDE     the computer plays north, south or both (a demonstration)\n"
         "  --level N           the computer's strength, 1 (random) to 5 (strongest, the\n"
         "                      default)\n"
         "  --headless          play the keys of --keys with a virtual timer, then print\n"
         "                      the screen's text, its colours and a footer\n"
         "  --keys TOKENS       the keys, separated by blanks: SPACE ENTER ESC UP DOWN\n"
         "                      LEFT RIGHT HOME END PGUP PGDN INS DEL F1..F10 or one\n"
         "                      character; +S waits S seconds before the next key;\n"
         "                      ~KEY types KEY ahead; @FILE reads the tokens from FILE\n"
         "  --start-time T      the virtual time of day to start at (default 12:00:00)\n"
         "  --screenshot FILE   write the final picture as a PNG\n"
         "  --trace FILE        write one line per display, key, timer and sound call\n"
         "  --record FILE       write every key read, with its moment, as a key script\n"
         "                      that --headless --keys @FILE plays again (its first line\n"
         "                      gives the options)\n"
         "  --version           print the version\n"
         "  --help              print this help\n";
}

}  // namespace ituma
