#include "tests/hardening/CheckedRun.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string_view>
#include <utility>

#include "editions/Edition.h"
#include "match/ComputerSide.h"
#include "match/Match.h"
#include "pc/Services.h"
#include "pc/TimerTicks.h"
#include "pc/Trace.h"
#include "platform/headless/Dump.h"
#include "platform/headless/Headless.h"
#include "platform/headless/KeyScript.h"
#include "program/HeadlessRun.h"
#include "rules/Rules.h"
#include "screens/BoardCells.h"

namespace ituma::hardening {
namespace {

// Ends a run at its first fault.
struct StopChecks {};

constexpr int kYellow = 14;

// The characters of the cells from (row, column) on; a cell not printed
// since the last clear reads as a space.
std::string CellsAt(const Frame& f, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) {
    if (row < 1 || row > Frame::kRows || c < 1 || c > Frame::kColumns) return text;
    const Frame::Cell& cell = f.At(row, c);
    text += cell.printed ? static_cast<char>(cell.character) : ' ';
  }
  return text;
}

bool Shows(const Frame& f, int row, int column, std::string_view text) {
  return CellsAt(f, row, column, static_cast<int>(text.size())) == text;
}

bool Cleared(const Frame& f) {
  for (const Frame::Cell& cell : f.cells)
    if (cell.printed) return false;
  for (std::uint8_t pixel : f.pixels)
    if (pixel != 0) return false;
  return true;
}

// A count field as the board prints it: a space, one or two digits and a
// space, or three spaces for none.
struct Field {
  bool ok = false;
  int value = 0;
  bool yellow = false;
};

bool Digit(char c) { return c >= '0' && c <= '9'; }

Field ReadField(const Frame& f, int row, int column) {
  const std::string s = CellsAt(f, row, column, 4);
  Field field;
  if (s.size() != 4 || s[0] != ' ') return field;
  if (s[1] == ' ') {
    field.ok = s[2] == ' ';
    return field;
  }
  if (!Digit(s[1])) return field;
  field.yellow = f.At(row, column + 1).colour == kYellow;
  if (Digit(s[2])) {
    field.ok = s[3] == ' ' && s[1] != '0';
    field.value = (s[1] - '0') * 10 + (s[2] - '0');
  } else {
    field.ok = s[2] == ' ' && s[1] != '0';
    field.value = s[1] - '0';
  }
  return field;
}

// A clock display "MM:SS" as seconds, or -1 if it reads otherwise.
int ReadClock(const Frame& f, int column) {
  const std::string s = CellsAt(f, 2, column, 5);
  if (s.size() != 5 || !Digit(s[0]) || !Digit(s[1]) || s[2] != ':' || !Digit(s[3]) || !Digit(s[4])) return -1;
  const int minutes = (s[0] - '0') * 10 + (s[1] - '0');
  const int seconds = (s[3] - '0') * 10 + (s[4] - '0');
  if (minutes > 59 || seconds > 59) return -1;
  return minutes * 60 + seconds;
}

class Checker {
 public:
  Checker(const Edition& ed, bool stopAtFirstFault) : ed_(ed), stop_(stopAtFirstFault) {}

  void Attach(Program& p) { p_ = &p; }
  // The computer plays both sides: the keyboard is read only at the
  // play-again question, so a whole game may come between two keys read
  // there.
  void Demonstration() { demonstration_ = true; }
  CheckedRun& run() { return run_; }
  const std::string& lastKey() const { return lastKey_; }
  bool lastKeyAtFarewell() const { return atFarewell_; }
  bool lastKeyAtMenu() const { return atMenu_; }
  bool lastKeyAtQuestion() const { return atQuestion_; }

  void Fault(const std::string& what) {
    std::ostringstream line;
    line << "key " << run_.keysRead << " (" << KeyName(lastKey_) << ") at " << FormatFixed2(p_->io.Now())
         << ": " << what;
    run_.faults.push_back(line.str());
    if (stop_) throw StopChecks{};
  }

  // The program has just read `key`: what the earlier keys did must hold.
  void AtKey(const std::string& key) {
    ++run_.keysRead;
    lastKey_ = key;
    const Frame& f = p_->io.frame();
    atMenu_ = MenuShown(f);
    atFarewell_ = ed_.farewellScreen && Shows(f, 23, 1, ed_.farewellClosing);
    const bool board = BoardShown(f);
    const bool question = board && Shows(f, 23, ed_.playAgainColumn, ed_.playAgainQuestion);
    CheckState();
    CheckServices();
    CheckClocks(question);
    if (board) {
      CheckBoardScreen(f, question);
      CheckClockDisplay(f, atQuestion_ && (!question || demonstration_));
    }
    if (question) CheckResult(f, !atQuestion_);
    atQuestion_ = question;
  }

  // A key typed ahead that the computer, at its turn, reads and drops.
  void AtTypedKey() {
    ++run_.keysRead;
    CheckState();
    CheckServices();
  }

  void AtEnd() {
    CheckState();
    CheckServices();
  }

 private:
  static std::string KeyName(const std::string& key) {
    if (key.size() == 2 && key[0] == '\0')
      return "scan " + std::to_string(static_cast<unsigned char>(key[1]));
    if (key.size() == 1) return "code " + std::to_string(static_cast<unsigned char>(key[0]));
    return "none";
  }

  bool MenuShown(const Frame& f) const {
    for (int i = 0; i < 3; ++i) {
      const auto item = static_cast<std::size_t>(i);
      if (!Shows(f, 20 + i, 35, ed_.menuItems[item]) && !Shows(f, 20 + i, 35, ed_.menuHint[item]))
        return false;
    }
    return true;
  }

  bool BoardShown(const Frame& f) const {
    return SeedTotal(p_->game) != 0 && Shows(f, ed_.southNameAt.row, ed_.southNameAt.column, ed_.southName) &&
           Shows(f, ed_.northNameAt.row, ed_.northNameAt.column, ed_.northName);
  }

  void InRange(const char* what, long value, long low, long high) {
    if (value < low || value > high) {
      Fault(std::string(what) + " is " + std::to_string(value) + ", outside " + std::to_string(low) + ".." +
            std::to_string(high));
    }
  }

  // The game state: every quantity in range and 48 seeds in all.
  void CheckState() {
    const GameState& g = p_->game;
    int board = 0;
    for (int b = 1; b <= kBoxes; ++b) {
      InRange("a box's seeds", g.board[b], 0, kTotalSeeds);
      InRange("a trial box's seeds", g.trialBoard[b], 0, kTotalSeeds);
      InRange("a harvest mark", g.harvestMark[b], 0, 1);
      board += g.board[b];
    }
    InRange("SOUTH's captures", g.southCaptures, 0, kTotalSeeds);
    InRange("NORTH's captures", g.northCaptures, 0, kTotalSeeds);
    InRange("SOUTH's pending harvest", g.southHarvest, 0, kTotalSeeds);
    InRange("NORTH's pending harvest", g.northHarvest, 0, kTotalSeeds);
    if (board + g.southCaptures + g.northCaptures == 0) return;  // no game yet
    if (board + g.southCaptures + g.northCaptures != kTotalSeeds) {
      Fault("board and captures hold " + std::to_string(board + g.southCaptures + g.northCaptures) +
            " seeds");
    }
    InRange("the playable count", g.playableCount, 0, 6);
    for (int i = 1; i <= g.playableCount; ++i) {
      const int box = g.playableBoxes[static_cast<std::size_t>(i)];
      InRange("a playable box", box, 1, kBoxes);
      if (InSouthRow(box) != InSouthRow(g.playableBoxes[1])) Fault("the playable boxes span both rows");
      if (i > 1 && box <= g.playableBoxes[static_cast<std::size_t>(i - 1)])
        Fault("playable boxes out of order");
    }
    // A famine turn leaves the cursor of the turn before.
    InRange("the cursor", g.cursor, 1, g.playableCount < 1 ? 6 : g.playableCount);
    InRange("the chosen box", g.chosenBox, 0, kBoxes);
  }

  void CheckServices() {
    const Services& io = p_->io;
    if (io.OutsideCalls() != outside_) {
      outside_ = io.OutsideCalls();
      Fault("a print or a drawing reached outside the 80 x 25 grid or the 640 x 350 picture");
    }
    InRange("the text colour", io.Colour(), 0, 15);
    InRange("the cursor row", io.CursorRow(), 1, Frame::kRows);
    InRange("the cursor column", io.CursorColumn(), 1, Frame::kColumns);
  }

  // The clocks only go forward within a game; a new game (after the
  // play-again question) starts them from zero.
  void CheckClocks(bool newGameMayFollow) {
    const Clocks& c = p_->clocks;
    if (c.southClock < 0 || c.northClock < 0) Fault("a clock is negative");
    if (c.lastClockTime < 0 || c.lastClockTime >= kTicksPerDay)
      Fault("the last clock time is not a time of day");
    if (!mayReset_ && (c.southClock < south_ || c.northClock < north_))
      Fault("a clock went back: " + std::to_string(south_) + " -> " + std::to_string(c.southClock) + ", " +
            std::to_string(north_) + " -> " + std::to_string(c.northClock));
    mayReset_ = newGameMayFollow;
    south_ = c.southClock;
    north_ = c.northClock;
  }

  // Each display shows its clock's whole seconds, hours left out. A display
  // is refreshed only by the first update in a new timer second, and only
  // for the side to move, so a player whose turns each end within the
  // second they began in sees his display lag behind. But it never runs
  // ahead of its clock or goes back within a game, and a mover charged two
  // seconds or more since the last key has had a refresh in this second.
  void CheckClockDisplay(const Frame& f, bool newGame) {
    const Clocks& c = p_->clocks;
    const bool southMoves = p_->game.sideToMove == Side::South;
    struct ClockSide {
      int column;
      Ticks clock;
      bool mover;
      Display& last;
    };
    const ClockSide sides[] = {{ed_.southClockColumn, c.southClock, southMoves, southShown_},
                               {ed_.northClockColumn, c.northClock, !southMoves, northShown_}};
    for (const ClockSide& side : sides) {
      const int shown = ReadClock(f, side.column);
      const auto whole = static_cast<long long>(WholeSeconds(side.clock));
      const long long lag = ((whole - shown) % 3600 + 3600) % 3600;
      const std::string what = "the clock at column " + std::to_string(side.column) + " shows '" +
                               CellsAt(f, 2, side.column, 5) + "' for " + std::to_string(side.clock) +
                               " ticks";
      if (shown < 0) Fault(what);
      if (newGame) side.last = Display{};
      if (whole < 3600 && (shown > whole || shown < side.last.shown))
        Fault(what + ", " + std::to_string(side.last.shown) + " before");
      if (side.mover && side.clock - side.last.clock >= FirstTickOfSecond(2) && lag > 1)
        Fault(what + " after a refresh");
      side.last = Display{shown, side.clock};
    }
  }

  // What the board shows: 48 seeds in the boxes and the capture stores,
  // the pending harvest equal to the yellow (harvested) counts, and the
  // captures that the game holds.
  void CheckBoardScreen(const Frame& f, bool question) {
    const GameState& g = p_->game;
    int all = 0, yellow = 0;
    for (int b = 1; b <= kBoxes; ++b) {
      const Field field = ReadField(f, CountCell(b).row, CountCell(b).column);
      if (!field.ok)
        Fault("box " + std::to_string(b) + " shows '" + CellsAt(f, CountCell(b).row, CountCell(b).column, 4) +
              "'");
      all += field.value;
      if (field.yellow) yellow += field.value;
    }
    const Field south = ReadField(f, 12, 5), north = ReadField(f, 8, 73);
    const Field southPending = ReadField(f, 8, 5), northPending = ReadField(f, 12, 73);
    if (!south.ok || !north.ok || !southPending.ok || !northPending.ok)
      Fault("a store shows something else than a count");
    if (all + south.value + north.value != kTotalSeeds)
      Fault("the screen shows " + std::to_string(all + south.value + north.value) + " seeds");
    if (southPending.value != 0 && northPending.value != 0) Fault("both pending harvests are shown");
    if (southPending.value + northPending.value != yellow)
      Fault("the pending harvest shown is " + std::to_string(southPending.value + northPending.value) +
            " but the yellow counts hold " + std::to_string(yellow));
    if (south.value != g.southCaptures || north.value != g.northCaptures)
      Fault("the captures shown are not the game's");
    if (!question && g.playableCount > 0) {
      // In a turn: the mover's non-empty boxes are offered.
      for (int i = 1; i <= g.playableCount; ++i) {
        const int box = g.playableBoxes[static_cast<std::size_t>(i)];
        if (InSouthRow(box) != (g.sideToMove == Side::South) || g.board[box] == 0)
          Fault("box " + std::to_string(box) + " is offered to the wrong side or empty");
      }
      if (g.chosenBox != g.playableBoxes[static_cast<std::size_t>(g.cursor)])
        Fault("the chosen box is not the cursor's");
    }
  }

  // At the play-again question: the result message that the captures on
  // the screen call for, or none after an abandoned game.
  void CheckResult(const Frame& f, bool firstAsk) {
    const GameState& g = p_->game;
    const int south = ReadField(f, 12, 5).value, north = ReadField(f, 8, 73).value;
    const bool southWon = Shows(f, 20, ed_.wonColumn, ed_.southWon);
    const bool northWon = Shows(f, 20, ed_.wonColumn, ed_.northWon);
    const bool tie = Shows(f, 20, ed_.tieColumn, ed_.tie);
    const int shown = int{southWon} + int{northWon} + int{tie};
    if (!CheckEndOfPlay(g)) {
      if (shown != 0) Fault("an abandoned game shows a result");
      if (firstAsk) ++run_.gamesAbandoned;
      return;
    }
    const bool expectSouth = south > 24, expectNorth = north > 24, expectTie = south == 24 && north == 24;
    if (shown != 1 || southWon != expectSouth || northWon != expectNorth || tie != expectTie) {
      Fault("captures " + std::to_string(south) + " and " + std::to_string(north) + " show row 20 as '" +
            CellsAt(f, 20, 1, 80) + "'");
    }
    if (firstAsk) ++(tie ? run_.gamesTied : run_.gamesWon);
  }

  const Edition& ed_;
  bool stop_;
  bool demonstration_ = false;
  Program* p_ = nullptr;
  CheckedRun run_;
  std::string lastKey_;
  bool atMenu_ = false, atFarewell_ = false, atQuestion_ = false;
  int outside_ = 0;
  Ticks south_ = 0, north_ = 0;
  struct Display {
    int shown = 0;
    Ticks clock = 0;
  };
  Display southShown_, northShown_;
  bool mayReset_ = true;
};

// The headless back end, with the checks run at every key the program reads.
class CheckedBackend : public HeadlessBackend {
 public:
  CheckedBackend(KeyScript script, double startTime, Checker& checker)
      : HeadlessBackend(std::move(script), startTime), checker_(checker) {}

  std::string PollKey() override {
    std::string key = HeadlessBackend::PollKey();
    if (!key.empty()) checker_.AtKey(key);
    return key;
  }

  std::string PollTypedKey() override {
    std::string key = HeadlessBackend::PollTypedKey();
    if (!key.empty()) checker_.AtTypedKey();
    return key;
  }

  void WaitForKey(double deadline) override {
    Noting([&] { HeadlessBackend::WaitForKey(deadline); });
  }
  void WaitForKeyUntil(std::int64_t deadline) override {
    Noting([&] { HeadlessBackend::WaitForKeyUntil(deadline); });
  }

  bool ranOut() const { return ranOut_; }

 private:
  // A wait, noting whether the script ran out in it.
  template <typename F>
  void Noting(F&& wait) {
    try {
      wait();
    } catch (const RunStopped&) {
      ranOut_ = true;
      throw;
    }
  }

  Checker& checker_;
  bool ranOut_ = false;
};

// The script's keys, a pointer press none of its own: it stands for as
// many keys as its place means at that wait, which the back end counts.
int KeysIn(const KeyScript& script) {
  auto keys = static_cast<int>(script.typedAheadAtStart.size());
  for (const KeyScript::Press& press : script.presses)
    keys += (press.pointer ? 0 : 1) + static_cast<int>(press.typedAhead.size());
  return keys;
}

// The program may end only by the edition's way out: the farewell page's
// key (English), or "Fin" in the menu or stop at the play-again question
// (French, without a farewell page).
void CheckWayOut(Checker& checker, const Edition& ed, const Services& io) {
  if (!io.Ended()) checker.Fault("the program ended without EndProgram");
  const std::string& key = checker.lastKey();
  const bool stop = key.size() == 1 && (key[0] == ed.stop.upper || key[0] == ed.stop.lower);
  if (ed.farewellScreen) {
    if (!checker.lastKeyAtFarewell()) checker.Fault("the program ended elsewhere than on the farewell page");
    if (!Cleared(io.frame())) checker.Fault("the farewell page did not clear the screen");
  } else if (checker.lastKeyAtMenu()) {
    if (key != "\r") checker.Fault("the menu ended the program on a key other than ENTER");
    if (Cleared(io.frame())) checker.Fault("the menu's end cleared the screen");
  } else if (!(checker.lastKeyAtQuestion() && stop && Cleared(io.frame()))) {
    checker.Fault("the program ended elsewhere than at the menu or by stop");
  }
}

}  // namespace

CheckedRun PlayChecked(const Edition& ed, const std::string& tokens, double startTime,
                       bool stopAtFirstFault) {
  RunSetup setup;
  setup.startTime = startTime;
  return PlayChecked(ed, tokens, setup, stopAtFirstFault);
}

CheckedRun PlayChecked(const Edition& ed, const std::string& tokens, const RunSetup& setup,
                       bool stopAtFirstFault) {
  Checker checker(ed, stopAtFirstFault);
  std::string error;
  auto script = ParseKeyScript(tokens, EnglishEdition().messages, error);
  if (!script) {
    checker.run().faults.push_back("the keys do not parse: " + error);
    return checker.run();
  }
  const int keys = KeysIn(*script);
  CheckedBackend backend(std::move(*script), setup.startTime, checker);
  std::ostringstream traceText;
  Trace trace(traceText);
  Services io(backend, setup.trace ? &trace : nullptr);
  Program p(io, ed);
  if (setup.computerSouth || setup.computerNorth) {
    ComputerSettings computer;
    computer.south = setup.computerSouth;
    computer.north = setup.computerNorth;
    computer.level = setup.level;
    computer.budget.positions = setup.positions;
    p.computer = std::make_unique<ComputerSide>(computer);
    if (setup.computerSouth && setup.computerNorth) checker.Demonstration();
  }
  checker.Attach(p);
  CheckedRun& run = checker.run();
  try {
    try {
      Main(p);
      run.ending = Ending::Returned;
      checker.Fault("Main returned without ending the program");
    } catch (const ProgramEnded&) {
      run.ending = Ending::ProgramEnded;
      CheckWayOut(checker, ed, io);
    } catch (const RunStopped&) {
      run.ending = Ending::ScriptRanOut;
      if (!backend.ranOut() || io.Ended()) checker.Fault("the run stopped before the script ran out");
      const int given = keys + backend.KeysOfPresses() - backend.KeysLost();
      if (run.keysRead != given)
        checker.Fault(std::to_string(run.keysRead) + " of the script's " + std::to_string(given) +
                      " keys were read");
    }
    checker.AtEnd();
  } catch (const StopChecks&) {
    run.ending = Ending::StoppedAtFault;
  }
  std::ostringstream out;
  WriteDump(out, io.frame(), FooterOf(p));
  run.dump = out.str();
  const std::string traced = traceText.str();
  run.traceLines = static_cast<std::size_t>(std::count(traced.begin(), traced.end(), '\n'));
  return run;
}

std::string Describe(const CheckedRun& run) {
  std::ostringstream text;
  text << "ending "
       << (run.ending == Ending::ProgramEnded   ? "EndProgram"
           : run.ending == Ending::ScriptRanOut ? "script ran out"
           : run.ending == Ending::Returned     ? "Main returned"
                                                : "stopped at the first fault")
       << ", " << run.keysRead << " keys read, " << run.gamesWon << " won, " << run.gamesTied << " tied, "
       << run.gamesAbandoned << " abandoned\n";
  for (const std::string& fault : run.faults) text << fault << '\n';
  return text.str();
}

}  // namespace ituma::hardening
