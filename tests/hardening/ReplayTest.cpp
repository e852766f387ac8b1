// Whole games in both editions, each trace line replayed as it is written
// (its time taken off) into fresh services of their own: at every frame the
// program shows, the replayed frame is the same, pixel for pixel and cell
// for cell, with the focus in the same place; the tones are the same ones.
// This is how a room's devices rebuild the game they are sent; and the
// screen a room keeps for a device that joins, what is printed over taken
// out of it, rebuilds the same frame while staying small.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "editions/Edition.h"
#include "match/ComputerSide.h"
#include "match/Match.h"
#include "pc/DisplayCalls.h"
#include "pc/Services.h"
#include "pc/TextSink.h"
#include "pc/Trace.h"
#include "platform/headless/Headless.h"
#include "platform/headless/KeyScript.h"
#include "tests/hardening/Players.h"

namespace ituma::hardening {
namespace {

// The services' back end on the receiving side: nothing shown, tones counted.
class Receiver : public Backend {
 public:
  void Show(const Frame&) override {}
  std::string PollKey() override { return {}; }
  void WaitForKey(double) override {}
  void Sleep(double) override {}
  double Now() const override { return 0; }
  void Tone(int hz, int ticks) override { tones.emplace_back(hz, ticks); }
  std::vector<std::pair<int, int>> tones;
};

// The trace's lines, each replayed into the replica as it is written.
class ReplayingSink : public TextSink {
 public:
  explicit ReplayingSink(Services& replica) : replica_(replica) {}
  void Write(std::string_view text) override {
    pending_ += text;
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1)) {
      const std::string line = pending_.substr(0, end);
      ++lines;
      const std::string_view call = WithoutTime(line);
      switch (ReplayDisplayCall(replica_, call)) {
        case Replayed::Applied:
          ++applied;
          Keep(call);
          break;
        case Replayed::End:
          ++ends;
          break;
        case Replayed::Refused:
          refused.push_back(line);
          break;
        case Replayed::Other:
          break;
      }
    }
  }
  int lines = 0, applied = 0, ends = 0;
  std::vector<std::string> refused;
  // The screen as a room keeps it for a device that joins: the calls since
  // the last clear, tones aside, less those overwritten once it has grown.
  std::string kept;
  std::size_t keptBound = 2048, longestKept = 0, callsSinceClear = 0;

 private:
  void Keep(std::string_view call) {
    if (call == "mode" || call == "clear") {
      kept.clear();
      callsSinceClear = 0;
    }
    if (call.substr(0, 5) == "tone ") return;
    kept.append(call.data(), call.size()).push_back('\n');
    ++callsSinceClear;
    if (kept.size() > keptBound) {
      kept = WithoutOverwrittenCalls(kept);
      keptBound = std::max<std::size_t>(2048, 2 * kept.size());
    }
    longestKept = std::max(longestKept, kept.size());
  }

  Services& replica_;
  std::string pending_;
};

// Where two frames first differ, or "" when they are the same.
std::string Difference(const Frame& shown, const Frame& rebuilt) {
  for (int row = 1; row <= Frame::kRows; ++row) {
    for (int column = 1; column <= Frame::kColumns; ++column) {
      const Frame::Cell &a = shown.At(row, column), &b = rebuilt.At(row, column);
      if (!(a == b))
        return "cell " + std::to_string(row) + "," + std::to_string(column) + ": shown character " +
               std::to_string(a.character) + " colour " + std::to_string(a.colour) + " outline " +
               std::to_string(a.outline) + ", rebuilt " + std::to_string(b.character) + " colour " +
               std::to_string(b.colour) + " outline " + std::to_string(b.outline);
    }
  }
  for (int y = 0; y < Frame::kHeight; ++y) {
    for (int x = 0; x < Frame::kWidth; ++x) {
      if (shown.Pixel(x, y) != rebuilt.Pixel(x, y))
        return "pixel " + std::to_string(x) + "," + std::to_string(y) + ": shown " +
               std::to_string(shown.Pixel(x, y)) + ", rebuilt " + std::to_string(rebuilt.Pixel(x, y));
    }
  }
  if (shown.focus.row != rebuilt.focus.row || shown.focus.column != rebuilt.focus.column)
    return "focus shown at " + std::to_string(shown.focus.row) + "," + std::to_string(shown.focus.column) +
           ", rebuilt at " + std::to_string(rebuilt.focus.row) + "," + std::to_string(rebuilt.focus.column);
  return {};
}

// The headless back end, with each frame it is given held against the
// replica's.
class ComparingBackend : public HeadlessBackend {
 public:
  ComparingBackend(KeyScript script, const Services& replica, const ReplayingSink& sink)
      : HeadlessBackend(std::move(script), 43200.0), replica_(replica), sink_(sink) {}
  void Show(const Frame& frame) override {
    HeadlessBackend::Show(frame);
    ++screens;
    if (firstDifference.empty()) {
      firstDifference = Difference(frame, replica_.frame());
      if (!firstDifference.empty())
        firstDifference = "at frame " + std::to_string(screens) + ", " + firstDifference;
    }
    // Every fifth frame, the screen a device joining now would be sent,
    // replayed into services of its own.
    if (screens % 5 == 0 && keptDifference.empty()) {
      Receiver receiver;
      Services joined(receiver);
      std::string_view calls = sink_.kept;
      while (!calls.empty()) {
        const std::size_t end = calls.find('\n');
        ReplayDisplayCall(joined, calls.substr(0, end));
        calls.remove_prefix(end == std::string_view::npos ? calls.size() : end + 1);
      }
      keptDifference = Difference(frame, joined.frame());
      if (!keptDifference.empty())
        keptDifference = "joining at frame " + std::to_string(screens) + ", " + keptDifference;
    }
  }
  int screens = 0;
  std::string firstDifference, keptDifference;

 private:
  const Services& replica_;
  const ReplayingSink& sink_;
};

struct GameCase {
  const char* name;
  bool french;
  std::uint32_t seed;  // the plausible players' seed; 0: the keys below
  const char* keys;
  bool computerSouth, computerNorth;
};

void PrintTo(const GameCase& c, std::ostream* out) { *out << c.name; }

class WholeGames : public ::testing::TestWithParam<GameCase> {};

TEST_P(WholeGames, RebuildEveryFrame) {
  const GameCase& game = GetParam();
  const Edition& ed = game.french ? FrenchEdition() : EnglishEdition();
  const std::string tokens = game.seed != 0 ? PlausiblePlayers(ed, game.seed) : game.keys;
  std::string error;
  auto script = ParseKeyScript(tokens, EnglishEdition().messages, error);
  ASSERT_TRUE(script) << error;

  Receiver receiver;
  Services replica(receiver);
  ReplayingSink sink(replica);
  Trace trace(sink);
  ComparingBackend backend(std::move(*script), replica, sink);
  Services io(backend, &trace);
  Program p(io, ed);
  if (game.computerSouth || game.computerNorth) {
    ComputerSettings computer;
    computer.south = game.computerSouth;
    computer.north = game.computerNorth;
    computer.budget.positions = 2000;
    p.computer = std::make_unique<ComputerSide>(computer);
  }
  bool ended = false;
  try {
    Main(p);
  } catch (const ProgramEnded&) {
    ended = true;
  } catch (const RunStopped&) {
  }

  EXPECT_TRUE(sink.refused.empty()) << sink.refused.size()
                                    << " lines refused, the first: " << sink.refused[0];
  EXPECT_EQ(backend.firstDifference, "");
  EXPECT_EQ(backend.keptDifference, "");
  // What the clocks print over each second does not pile up in what a
  // device joining is sent.
  EXPECT_LT(sink.longestKept, 12 * 1024u) << sink.callsSinceClear << " calls since the last clear";
  EXPECT_EQ(sink.ends, ended ? 1 : 0);
  EXPECT_EQ(static_cast<int>(receiver.tones.size()), io.TonesStarted());
  // A whole game shows many frames, and draws far more calls.
  EXPECT_GT(backend.screens, 50);
  EXPECT_GT(sink.applied, 500);
}

const GameCase kGames[] = {
    {"EnglishPlayers1", false, 1, "", false, false},
    {"EnglishPlayers2", false, 2, "", false, false},
    {"EnglishPlayers3", false, 3, "", false, false},
    {"FrenchPlayers1", true, 1, "", false, false},
    {"FrenchPlayers2", true, 2, "", false, false},
    {"FrenchPlayers3", true, 3, "", false, false},
    {"EnglishVsComputer", false, 4, "", false, true},
    {"FrenchVsComputer", true, 4, "", true, false},
    {"EnglishDemonstration", false, 0, "ENTER", true, true},
    {"FrenchDemonstration", true, 0, "ENTER", true, true},
};

INSTANTIATE_TEST_SUITE_P(Replay, WholeGames, ::testing::ValuesIn(kGames),
                         [](const ::testing::TestParamInfo<GameCase>& param) { return param.param.name; });

}  // namespace
}  // namespace ituma::hardening
