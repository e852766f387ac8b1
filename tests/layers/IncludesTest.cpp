// Every include of the program's sources points down its layers: the rules
// use the standard library alone; the computer the rules; the PC nothing
// above it; the back ends the PC alone; and only the back ends name the
// libraries of the machine (SDL, curses, emscripten).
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
  };
  return layers;
}

// The libraries of the machine, which only the platform's back ends name.
bool NamesTheMachine(const std::string& header) {
  for (const char* prefix : {"SDL", "curses", "ncurses", "term.h", "emscripten"}) {
    if (header.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

// The back ends' folders, the only ones that may name the machine.
bool IsBackEnd(const fs::path& relative) {
  const std::string first = relative.begin()->string();
  if (first != "platform") return false;
  const std::string second = std::next(relative.begin())->string();
  return second == "window" || second == "terminal" || second == "web";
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
      if (NamesTheMachine(include.header) && !IsBackEnd(relative)) {
        faults.push_back(where + "names the machine's <" + include.header + ">");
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
  };
  for (const Case& c : cases) {
    std::istringstream text("// a file\n" + c.include + "\n");
    EXPECT_EQ(Faults(c.file, text).size(), c.fault ? 1u : 0u) << c.file << ": " << c.include;
  }
}

}  // namespace
}  // namespace ituma
