/*
 * Turns the frame's cells into lines of UTF-8 and picks from them what to say. TextRowsOf makes
 * the rows, and the other functions work on those rows alone, so a caller keeps the last rows and
 * words to compare with the next. SpokenChanges tells what is new between two screens,
 * SpokenScreen tells one screen whole; both put the board's words in place of its rows. No state
 * is kept here between calls.
 */
#include "platform/TextRows.h"

#include <cstdint>
#include <string_view>

#include "pc/Cp437.h"
#include "pc/Utf8.h"

namespace ituma {

namespace {

// All three of these bytes look empty on the screen, so each of them ends a word.
bool Blank(std::uint8_t c) { return c == 0 || c == ' ' || c == 255; }

// A word of the title's big letters, made of stars and their accents' strokes.
bool DrawingWord(std::string_view word) { return word.find_first_not_of("*/\\") == std::string_view::npos; }

void Add(std::string& out, const std::string& line) {
  if (line.empty()) return;
  if (!out.empty()) out += '\n';
  out += line;
}

// What a row says anew: all of it, or where it only grew round what it held
// (the title's notice, then its line before it), what it gained.
std::string Gain(const std::string& before, const std::string& now) {
  // When "A B" becomes "X A B", only "X" is returned. Where the old text is not found whole in the
  // new, the entire row is returned.
  const std::size_t at = before.empty() ? std::string::npos : now.find(before);
  if (at == std::string::npos) return now;
  std::string gained = now.substr(0, at) + now.substr(at + before.size());
  const std::size_t first = gained.find_first_not_of(' '), last = gained.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : gained.substr(first, last - first + 1);
}

bool Within(int row, const RowWords& words) {
  return !words.words.empty() && row >= words.firstRow && row <= words.lastRow;
}

}  // namespace

TextRows TextRowsOf(const Frame& frame) {
  TextRows rows;
  for (int row = 1; row <= Frame::kRows; ++row) {
    std::string& line = rows[static_cast<std::size_t>(row - 1)];
    std::string word;
    // The word is judged while still in code page 437 and turned into UTF-8 only when kept. The
    // blank goes in before a kept word, so a dropped drawing leaves no double blank and none at
    // the ends.
    const auto endWord = [&] {
      if (!word.empty() && !DrawingWord(word)) {
        if (!line.empty()) line += ' ';
        for (const char c : word) AppendUtf8(line, kCp437ToUnicode[static_cast<std::uint8_t>(c)]);
      }
      word.clear();
    };
    for (int column = 1; column <= Frame::kColumns; ++column) {
      const Frame::Cell& cell = frame.At(row, column);
      const std::uint8_t c = cell.printed ? cell.character : 0;
      if (Blank(c)) {
        endWord();
      } else {
        word += static_cast<char>(c);
      }
    }
    // A word that reaches column 80 has no blank after it to end it.
    endWord();
  }
  return rows;
}

std::string ChangedRows(const TextRows& before, const TextRows& now) {
  std::string out;
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (now[i] == before[i] || now[i].empty()) continue;
    if (!out.empty()) out += '\n';
    out += now[i];
  }
  return out;
}

// Against rows that are all empty, each row that holds something counts as changed.
std::string AllRows(const TextRows& rows) { return ChangedRows(TextRows{}, rows); }

bool IsClockRow(const std::string& row) {
  if (row.empty()) return false;
  std::size_t i = 0;
  for (;;) {
    // "00:07 00:00" is read at 0 and at 6, and ends at 11, its size. A trailing blank fails here,
    // since five more characters must follow it.
    if (i + 5 > row.size()) return false;
    for (std::size_t k = 0; k < 5; ++k) {
      const char c = row[i + k];
      if (k == 2 ? c != ':' : (c < '0' || c > '9')) return false;
    }
    i += 5;
    if (i == row.size()) return true;
    if (row[i] != ' ') return false;
    ++i;
  }
}

std::string SpokenChanges(const TextRows& before, const RowWords& wordsBefore, const TextRows& now,
                          const RowWords& words) {
  std::string out;
  const bool wordsChanged = !words.words.empty() && words.words != wordsBefore.words;
  for (int row = 1; row <= Frame::kRows; ++row) {
    const std::string& line = now[static_cast<std::size_t>(row - 1)];
    if (Within(row, words)) {
      // The clocks are said only when the words and the side to move both changed; a tick alone
      // changes neither.
      if (wordsChanged && words.mover != wordsBefore.mover && IsClockRow(line)) Add(out, line);
      // The words stand for several rows but are said once, at the last of them, so that a clock
      // row anywhere among them comes first.
      if (wordsChanged && row == words.lastRow) Add(out, words.words);
      continue;
    }
    const std::string& was = before[static_cast<std::size_t>(row - 1)];
    if (line != was) Add(out, Gain(was, line));
  }
  return out;
}

std::string SpokenScreen(const TextRows& rows, const RowWords& words) {
  std::string out;
  for (int row = 1; row <= Frame::kRows; ++row) {
    const std::string& line = rows[static_cast<std::size_t>(row - 1)];
    if (Within(row, words)) {
      // With no earlier screen to compare, the clocks are said whoever is to move.
      if (IsClockRow(line)) Add(out, line);
      if (row == words.lastRow) Add(out, words.words);
      continue;
    }
    Add(out, line);
  }
  return out;
}

}  // namespace ituma
