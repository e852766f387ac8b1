// The match decides and the screens place: no source of match/ or program/
// calls a service that puts something on the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ituma {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = SOURCE_ROOT;

// The drawing calls of Services, and the screens' own helpers for them.
constexpr const char* kPlacingCalls[] = {
    "PrintText(", "PrintNumber(", "PrintMinutesSeconds(", "PrintAt(",     "MoveCursor(",
    "SetColor(",  "DrawBox(",     "DrawEllipse(",         "ClearScreen(", "SetGraphicsScreen("};

// The lines of `text` that place something, as "file:line: call".
std::vector<std::string> Placings(const std::string& file, std::istream& text) {
  std::vector<std::string> found;
  std::string line;
  for (int number = 1; std::getline(text, line); ++number) {
    const std::string code = line.substr(0, line.find("//"));
    for (const char* call : kPlacingCalls) {
      if (code.find(call) != std::string::npos) {
        found.push_back(file + ":" + std::to_string(number) + ": " + call);
      }
    }
  }
  return found;
}

TEST(Placing, TheMatchAndTheProgramPlaceNoCharacter) {
  int files = 0;
  for (const char* folder : {"match", "program"}) {
    for (const auto& entry : fs::directory_iterator(kRoot / folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      ++files;
      std::ifstream text(entry.path());
      for (const std::string& f : Placings(fs::relative(entry.path(), kRoot).string(), text))
        ADD_FAILURE() << f;
    }
  }
  EXPECT_GT(files, 10) << "the sources are not where the test looks: " << kRoot;
}

TEST(Placing, TheCheckFindsACallOutsideComments) {
  const struct {
    const char* line;
    std::size_t found;
  } cases[] = {
      {"  p.io.PrintText(texts.BlankLine);", 1},
      {"  PrintAt(io, 23, 36, 14, ed.confirmQuestion);", 1},
      {"  io_.SetColor(7); io_.MoveCursor(2, 5);", 2},
      {"  p.screen.ShowQuestion(Question::Famine);  // not PrintAt( itself", 0},
  };
  for (const auto& c : cases) {
    std::istringstream text(c.line);
    EXPECT_EQ(Placings("match/X.cpp", text).size(), c.found) << c.line;
  }
}

}  // namespace
}  // namespace ituma
