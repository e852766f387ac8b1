/*
 * Stores and looks up seat tokens in a small text file, one line per room: code, blank, token,
 * newest first. Lookup and update read it through the same line filter, so a malformed line is
 * ignored by the one and dropped by the other. An update rebuilds the whole text with the new pair
 * on top and swaps it in by rename.
 */
#include "program/SeatTokens.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <vector>

#include "program/RoomLink.h"

namespace ituma {
namespace {

bool IsToken(std::string_view text) {
  if (text.size() != 32) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// The kept lines that are a code and a token, newest first.
std::vector<std::string> KeptLines(const std::string& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  // Only accepted lines count towards the limit; malformed ones are passed over.
  for (std::string line; std::getline(in, line) && lines.size() < static_cast<std::size_t>(kKeptSeats);) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos) continue;
    if (IsRoomCode(std::string_view(line).substr(0, blank)) &&
        IsToken(std::string_view(line).substr(blank + 1)))
      lines.push_back(line);
  }
  return lines;
}

}  // namespace

std::string SeatTokensFile() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // A relative path is ignored, and the choice falls through to HOME.
  if (state && state[0] == '/') return std::string(state) + "/ituma/seats";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/state/ituma/seats";
  return {};
}

std::string KeptToken(const std::string& file, const std::string& code) {
  if (file.empty()) return {};
  // The blank is part of the comparison, so a code that merely begins a longer one does not match.
  for (const std::string& line : KeptLines(file))
    if (line.compare(0, code.size() + 1, code + " ") == 0) return line.substr(code.size() + 1);
  return {};
}

bool KeepToken(const std::string& file, const std::string& code, const std::string& token) {
  // The search starts at 1 to pass over the root's slash; the part after the last slash is the
  // file and gets no folder.
  if (file.empty() || !IsRoomCode(code) || !IsToken(token)) return false;
  // The folders made as needed, each its owner's alone.
  for (std::size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1)) {
    const std::string folder = file.substr(0, slash);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  std::vector<std::string> lines = KeptLines(file);
  std::string text = code + " " + token + "\n";
  // The new line counts as one, so at most 49 older lines follow it when kKeptSeats is 50.
  int kept = 1;
  for (const std::string& line : lines) {
    if (kept >= kKeptSeats) break;
    // The room's former line is dropped, so its new token replaces the old one and moves to the
    // top.
    if (line.compare(0, code.size() + 1, code + " ") == 0) continue;
    text += line + "\n";
    ++kept;
  }
  // Written beside the file and put in its place whole.
  const std::string temporary = file + "." + std::to_string(getpid());
  // The mask is process-wide, so it is put back right after the file is created.
  const mode_t mask = umask(077);
  std::FILE* out = std::fopen(temporary.c_str(), "w");
  umask(mask);
  if (!out) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  // fclose comes first so that the stream is closed even after a short write, and its flush can
  // itself fail; in either case the rename is skipped and the former file stays.
  if (std::fclose(out) != 0 || !written || std::rename(temporary.c_str(), file.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace ituma
