/*
 * Checks the program in a tmux pane against a headless run of the same keys. The headless output
 * is parsed into a Dump, and Shows captures the pane again and again until Difference finds
 * nothing to report. Start creates the pane that Shows reads, so it comes first, and a test that
 * changes program_ does so before either.
 */
#include "ProgramInTmux.h"

#include <sstream>

#include "pc/Utf8.h"
#include "platform/terminal/Painter.h"

namespace ituma::test {

const std::string kEnglish = ITUMA_EN;
const std::string kFrench = ITUMA_FR;

using terminal::AnsiColour;

// NextCodePoint moves i past the bytes it reads, so the loop has no step of its own.
std::u32string Decode(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) out += NextCodePoint(text, i);
  return out;
}

Dump Headless(const std::string& program, const std::string& keys) {
  return ParseDump(Output(program + " --headless --keys " + Quoted(keys)));
}

Dump ParseDump(const std::string& text) {
  std::istringstream lines(text);
  Dump dump;
  std::string line;
  // The row count is tested before getline, so the separator after row 25 is left for the next
  // read. Shorter output gives fewer rows, which Difference reports as "no dump".
  for (int row = 0; row < 25 && std::getline(lines, line); ++row) dump.characters.push_back(Decode(line));
  std::getline(lines, line);  // --
  for (int row = 0; row < 25 && std::getline(lines, line); ++row) dump.colours.push_back(line);
  return dump;
}

std::string Difference(const Pane& pane, const Dump& dump, bool clocks) {
  if (dump.characters.size() != 25 || dump.colours.size() != 25) return "no dump";
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const char colour = dump.colours[row - 1][column - 1];
      const char32_t character = dump.characters[row - 1][column - 1];
      if (!clocks && row <= 3 && character >= U'0' && character <= U'9') continue;
      // A terminal one row short shows rows 1-24: the last must be blank.
      const char32_t shown = row <= pane.height ? pane.At(row, column) : U' ';
      if (colour == '.' || character == U' ') {
        // No text there: a blank, or the drawing under it.
        if (shown == U' ' || (shown >= 0x2800 && shown <= 0x28FF)) continue;
        return "row " + std::to_string(row) + " column " + std::to_string(column) + " should hold no text\n" +
               pane.Row(row);
      }
      // A colour is one hex digit: 'c' is read as 12, then mapped to the terminal's number.
      const int expected =
          AnsiColour(static_cast<std::uint8_t>(std::stoi(std::string(1, colour), nullptr, 16)));
      // This comes before the comparison, whose message reads the pane at this row.
      if (row > pane.height)
        return "row " + std::to_string(row) + " holds text, and the terminal has no such row";
      if (shown != character || pane.Foreground(row, column) != expected) {
        std::ostringstream out;
        out << "row " << row << " column " << column << ": wanted U+" << std::hex << int(character) << " in "
            << std::dec << expected << ", shows U+" << std::hex << int(pane.At(row, column)) << " in "
            << std::dec << pane.Foreground(row, column) << "\n"
            << pane.Row(row);
        return out.str();
      }
    }
  }
  return "";
}

void ProgramInTmux::SetUp() {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed: the terminal is not tried";
}

std::string ProgramInTmux::Command() const {
  return "env -u COLORTERM -u DISPLAY -u WAYLAND_DISPLAY " + program_;
}

void ProgramInTmux::Start(int width, int height, const std::string& wrapped) {
  // A wrapped command replaces Command() altogether, so it has to start the program itself. A
  // second Start replaces the earlier pane.
  tmux_ = std::make_unique<Tmux>(width, height, wrapped.empty() ? Command() : wrapped);
}

::testing::AssertionResult ProgramInTmux::Shows(const std::string& keys, double seconds) {
  // The keys are the whole sequence since the start, not just the latest one.
  const Dump dump = Headless(program_, keys);
  std::string difference;
  // Each try overwrites the difference, so a timeout reports the last pane seen.
  if (tmux_->WaitFor([&](const Pane& pane) { return (difference = Difference(pane, dump)).empty(); },
                     seconds)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "after \"" << keys << "\": " << difference;
}

}  // namespace ituma::test
