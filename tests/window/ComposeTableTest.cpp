// The compose table the window offers Xlib: what it holds, and that a
// player's own table is left alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/window/ComposeTable.h"

namespace ituma {
namespace {

// Returns an empty string when the file cannot be opened.
std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The environment of one case, put back as it was afterwards.
class Environment {
 public:
  // A null value unsets the variable for the object's lifetime. The old value is copied first,
  // because setenv may invalidate the pointer getenv returned.
  Environment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~Environment() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object, as string literals do.
  const char* name_;
  // Empty means the variable was unset, which differs from being set to "".
  std::optional<std::string> old_;
};

TEST(ComposeTable, HoldsTheSequencesOfCodePage437Characters) {
  const std::string table = kComposeTable;
  for (const char* line :
       {"<dead_circumflex> <o> : ocircumflex\n", "<dead_acute> <e> : eacute\n", "<Multi_key> <a> <e> : ae\n",
        "<dead_tilde> <n> : ntilde\n", "<dead_tilde> <space> : asciitilde\n"})
    EXPECT_NE(table.find(line), std::string::npos) << line;
  // Not in code page 437: left to the key typed last.
  EXPECT_EQ(table.find("<dead_caron> <c> :"), std::string::npos);
  EXPECT_EQ(table.find('"'), std::string::npos) << "results are keysyms, whatever the locale's encoding";
}

TEST(ComposeTable, IsOfferedWhileTheFileLivesUnlessThePlayerHasATable) {
  // A writable array, because mkdtemp replaces the X's in place.
  char folder[] = "/tmp/ituma-compose-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string home = folder;
  // An empty home folder keeps a real ~/.XCompose from deciding the outcome.
  const Environment noFile("XCOMPOSEFILE", nullptr), ownHome("HOME", home.c_str());
  {
    const ComposeTableFile file;
    ASSERT_TRUE(file.Offered());
    const char* path = std::getenv("XCOMPOSEFILE");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(Read(path), kComposeTable);
  }
  EXPECT_EQ(std::getenv("XCOMPOSEFILE"), nullptr) << "gone with the file";
  {
    // Declared before the file object, so the variable is set when that is constructed and
    // restored only after it is destroyed.
    const Environment own("XCOMPOSEFILE", "/etc/mine");
    const ComposeTableFile file;
    EXPECT_FALSE(file.Offered());
    EXPECT_STREQ(std::getenv("XCOMPOSEFILE"), "/etc/mine");
  }
  std::ofstream(home + "/.XCompose") << "include \"%L\"\n";
  {
    // XCOMPOSEFILE is unset again here, so the file in the home folder is the only table present.
    const ComposeTableFile file;
    EXPECT_FALSE(file.Offered()) << "~/.XCompose stands";
    EXPECT_EQ(std::getenv("XCOMPOSEFILE"), nullptr);
  }
  // rmdir removes only empty folders, so the file goes first.
  std::remove((home + "/.XCompose").c_str());
  rmdir(folder);
}

}  // namespace
}  // namespace ituma
