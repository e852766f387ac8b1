// The browser build leaves the functions that never wait out of Asyncify's
// instrumentation, by name (platform/web/CMakeLists.txt). A name there that no
// longer names anything of the program would break only the browser, and
// only while it runs: this check, run with the native tests, fails instead.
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

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The program's own entries of the list: "ituma::Services::Print*" ...
std::vector<std::string> ListedNames() {
  const std::string cmake = Read(kRoot / "platform/web/CMakeLists.txt");
  const std::size_t begin = cmake.find("set(ituma_never_wait");
  // The list ends at the first ')' outside its quotes (names hold some).
  std::size_t end = std::string::npos;
  bool quoted = false;
  for (std::size_t i = cmake.find('"', begin); i != std::string::npos && i < cmake.size(); ++i) {
    if (cmake[i] == '"') quoted = !quoted;
    if (cmake[i] == ')' && !quoted) {
      end = i;
      break;
    }
  }
  std::vector<std::string> names;
  if (begin == std::string::npos || end == std::string::npos) return names;
  for (std::size_t at = cmake.find('"', begin); at != std::string::npos && at < end;) {
    const std::size_t close = cmake.find('"', at + 1);
    const std::string name = cmake.substr(at + 1, close - at - 1);
    if (name.rfind("ituma::", 0) == 0) names.push_back(name);
    at = cmake.find('"', close + 1);
  }
  return names;
}

// The last named part of an entry: "Print" of "ituma::Services::Print*",
// "computer" of "ituma::computer::*".
std::string LastPart(std::string name) {
  while (!name.empty() && (name.back() == '*' || name.back() == ':')) name.pop_back();
  const std::size_t colons = name.rfind("::");
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

bool IsIdentifierCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// Whether `part` begins an identifier somewhere in the program's sources.
bool NamedInSources(const std::string& part, const std::vector<std::string>& sources) {
  for (const std::string& text : sources) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
      if (at == 0 || !IsIdentifierCharacter(text[at - 1])) return true;
    }
  }
  return false;
}

TEST(NeverWait, EveryListedNameIsOneOfTheProgram) {
  const std::vector<std::string> names = ListedNames();
  ASSERT_GT(names.size(), 20u) << "the list is not where the test looks";
  std::vector<std::string> sources;
  for (const char* folder :
       {"computer", "match", "screens", "pc", "platform", "program", "editions", "rules"}) {
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / folder)) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) sources.push_back(Read(entry.path()));
    }
  }
  for (const std::string& name : names) {
    const std::string part = LastPart(name);
    if (part.empty() || part == "(anonymous.namespace)") continue;
    EXPECT_TRUE(NamedInSources(part, sources)) << name << ": nothing of the program is named " << part;
  }
}

}  // namespace
}  // namespace ituma
