// Every include of the program's sources points down its layers: the rules
// use the standard library alone; the computer the rules; the PC nothing
// above it; the back ends the PC alone; the tools the game, the computer and
// the back ends; only a back end names the library of the machine it runs on
// (SDL and Xlib the window, curses the terminal, emscripten the browser); and
// the platform's core, which chooses among the back ends, includes none of
// them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ituma {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = SOURCE_ROOT;

// The folders of the program, each with the folders it may include from
// (itself always). The standard library may be included from anywhere.
const std::map<std::string, std::set<std::string>>& Layers() {
  static const std::map<std::string, std::set<std::string>> layers = {
      {"rules", {}},
      {"computer", {"rules"}},
      {"pc", {}},
      {"platform", {"pc"}},
      {"editions", {"pc"}},
      {"screens", {"rules", "pc", "editions"}},
      {"match", {"rules", "computer", "pc", "editions", "screens"}},
      {"program", {"rules", "computer", "pc", "platform", "editions", "screens", "match"}},
      {"server", {"rules", "computer", "pc", "platform", "editions", "screens", "match"}},
      {"tools", {"rules", "computer", "pc", "platform"}},
  };
  return layers;
}

// The back end that may name a library of the machine, or "" for a header
// that is not one of them.
std::string BackEndOf(const std::string& header) {
  static const std::pair<const char*, const char*> libraries[] = {
      {"SDL", "window"},       {"X11/", "window"},     {"curses", "terminal"},
      {"ncurses", "terminal"}, {"term.h", "terminal"}, {"emscripten", "web"}};
  for (const auto& [prefix, backEnd] : libraries) {
    if (header.rfind(prefix, 0) == 0) return backEnd;
  }
  return "";
}

// The back end whose folder holds `relative` (platform/NAME/...), or "" for
// a file elsewhere, the platform's core included.
std::string FolderBackEnd(const fs::path& relative) {
  auto part = relative.begin();
  if (part == relative.end() || part->string() != "platform") return "";
  if (++part == relative.end() || std::next(part) == relative.end()) return "";
  return part->string();
}

struct Include {
  std::string header;
  bool quoted;
  int line;
};

std::vector<Include> IncludesIn(std::istream& in) {
  std::vector<Include> includes;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    const std::size_t hash = text.find_first_not_of(" \t");
    if (hash == std::string::npos || text[hash] != '#') continue;
    const std::size_t word = text.find_first_not_of(" \t", hash + 1);
    if (word == std::string::npos || text.compare(word, 7, "include") != 0) continue;
    const std::size_t open = text.find_first_of("\"<", word + 7);
    if (open == std::string::npos) continue;
    const char close = text[open] == '"' ? '"' : '>';
    const std::size_t end = text.find(close, open + 1);
    if (end == std::string::npos) continue;
    includes.push_back({text.substr(open + 1, end - open - 1), close == '"', line});
  }
  return includes;
}

// The faults of one source file, at `relative` from the root, one line each.
std::vector<std::string> Faults(const fs::path& relative, std::istream& text) {
  std::vector<std::string> faults;
  const std::string folder = relative.begin()->string();
  const std::set<std::string>& allowed = Layers().at(folder);
  for (const Include& include : IncludesIn(text)) {
    const std::string where = relative.string() + ":" + std::to_string(include.line) + ": ";
    if (!include.quoted) {
      const std::string library = BackEndOf(include.header);
      if (!library.empty() && library != FolderBackEnd(relative)) {
        faults.push_back(where + "names the machine's <" + include.header + ">, which only platform/" +
                         library + "/ may");
      }
      if (include.header.rfind("boost/", 0) == 0 && folder != "server" && folder != "program") {
        faults.push_back(where + "names Boost's <" + include.header +
                         ">, which only server/ and program/ may");
      }
      if (folder == "rules" && include.header.find('.') != std::string::npos) {
        faults.push_back(where + "the rules use the standard library alone, not <" + include.header + ">");
      }
      continue;
    }
    const std::size_t slash = include.header.find('/');
    const std::string from = slash == std::string::npos ? folder : include.header.substr(0, slash);
    if (from != folder && allowed.count(from) == 0) {
      faults.push_back(where + folder + "/ includes \"" + include.header + "\", from a layer above it");
    }
    if (from == "platform" && folder == "platform" && FolderBackEnd(relative).empty() &&
        !FolderBackEnd(include.header).empty()) {
      faults.push_back(where + "the platform's core includes \"" + include.header + "\", of a back end");
    }
  }
  return faults;
}

bool IsSource(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".cpp" || ext == ".h";
}

TEST(Layers, EveryIncludePointsDown) {
  int files = 0;
  std::vector<std::string> faults;
  for (const auto& layer : Layers()) {
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / layer.first)) {
      if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
      ++files;
      std::ifstream text(entry.path());
      for (std::string& fault : Faults(fs::relative(entry.path(), kRoot), text))
        faults.push_back(std::move(fault));
    }
  }
  EXPECT_GT(files, 50) << "the sources are not where the test looks: " << kRoot;
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

// The check itself, on includes that break each rule.
TEST(Layers, TheCheckFindsEachKindOfFault) {
  struct Case {
    std::string file;
    std::string include;
    bool fault;
  } cases[] = {
      {"rules/X.cpp", "#include <vector>", false},
      {"rules/X.cpp", "#include \"rules/Rules.h\"", false},
      {"rules/X.cpp", "#include \"computer/Search.h\"", true},
      {"rules/X.cpp", "#include <stdio.h>", true},
      {"computer/X.cpp", "#include \"rules/Rules.h\"", false},
      {"computer/X.cpp", "#include \"match/Match.h\"", true},
      {"screens/X.cpp", "#include \"match/Match.h\"", true},
      {"match/X.cpp", "#include \"screens/Screens.h\"", false},
      {"match/X.cpp", "#include <SDL.h>", true},
      {"program/X.cpp", "  #  include <curses.h>", true},
      {"platform/X.cpp", "#include <emscripten.h>", true},
      {"platform/X.cpp", "#include \"screens/Screens.h\"", true},
      {"platform/X.cpp", "#include \"pc/Frame.h\"", false},
      {"pc/X.cpp", "#include \"platform/FrontEnds.h\"", true},
      {"pc/X.cpp", "#include <SDL.h>", true},
      {"screens/X.cpp", "#include \"platform/FrontEnds.h\"", true},
      {"match/X.cpp", "#include \"platform/FrontEnds.h\"", true},
      {"platform/web/X.cpp", "#include <emscripten.h>", false},
      {"platform/terminal/X.cpp", "#include <term.h>", false},
      {"platform/window/X.cpp", "#include <SDL_syswm.h>", false},
      {"platform/window/X.cpp", "#include <curses.h>", true},
      {"platform/window/X.cpp", "#include <X11/extensions/XShm.h>", false},
      {"platform/terminal/X.cpp", "#include <X11/Xlib.h>", true},
      {"program/X.cpp", "#include <X11/Xlib.h>", true},
      {"platform/terminal/X.cpp", "#include <SDL.h>", true},
      {"platform/headless/X.cpp", "#include <emscripten.h>", true},
      {"platform/X.cpp", "#include \"platform/window/WindowBackend.h\"", true},
      {"platform/X.cpp", "#include \"platform/WindowModule.h\"", false},
      {"platform/window/X.cpp", "#include \"platform/posix/Signals.h\"", false},
      {"platform/headless/X.cpp", "#include \"platform/Picture.h\"", false},
      {"tools/x.cpp", "#include \"computer/Search.h\"", false},
      {"tools/x.cpp", "#include \"platform/headless/KeyScript.h\"", false},
      {"tools/x.cpp", "#include \"match/Match.h\"", true},
      {"tools/x.cpp", "#include \"program/Options.h\"", true},
      {"tools/x.cpp", "#include <SDL.h>", true},
      {"server/X.cpp", "#include \"match/Match.h\"", false},
      {"server/X.cpp", "#include \"platform/posix/LocalClock.h\"", false},
      {"server/X.cpp", "#include \"program/Run.h\"", true},
      {"server/X.cpp", "#include <boost/beast/core.hpp>", false},
      {"match/X.cpp", "#include <boost/asio.hpp>", true},
      {"platform/terminal/X.cpp", "#include <boost/asio.hpp>", true},
      {"program/X.cpp", "#include <boost/beast/websocket.hpp>", false},
      {"server/X.cpp", "#include <SDL.h>", true},
  };
  for (const Case& c : cases) {
    std::istringstream text("// a file\n" + c.include + "\n");
    EXPECT_EQ(Faults(c.file, text).size(), c.fault ? 1u : 0u) << c.file << ": " << c.include;
  }
}

}  // namespace
}  // namespace ituma
