// Where the program finds its window module, and the one-line answer when it
// finds none or one it cannot use. No display is needed: the module is loaded
// before a window is asked for, and an X server that is not there tells a
// loaded module ("cannot open a window") from one never loaded.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int status = -1;
  std::string err;  // what the program wrote to standard error
};

// Runs `program --window` with no X server to reach (a socket in a folder
// that does not exist: a display number may be any X server's on a shared
// machine), its input not a terminal; `before` is shell put before it
// (VAR=value, or cd DIR &&). SDL's X11 driver named asks for the window on
// SDL, in the second module; no driver named, for the window on Xlib.
Outcome RunWindow(const fs::path& program, const std::string& before = "",
                  const std::string& driver = "x11") {
  const std::string command =
      before + " env -u WAYLAND_DISPLAY DISPLAY=/nonexistent/ituma-no-display:0 SDL_VIDEODRIVER=" + driver +
      " '" + program.string() + "' --window --windowed </dev/null 2>&1 >/dev/null";
  Outcome o;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return o;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) o.err += buffer;
  const int status = pclose(pipe);
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

class WindowModule : public ::testing::Test {
 public:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("ituma-module-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "bin");
  }
  void TearDown() override { fs::remove_all(root_); }

  // A copy of the program in a folder of its own, and where its module would go.
  fs::path Program() {
    const fs::path program = root_ / "bin" / "ituma_en";
    fs::copy_file(ITUMA_EN, program, fs::copy_options::overwrite_existing);
    return program;
  }
  fs::path Beside() const { return root_ / "bin" / "ituma_window.so"; }
  // The window module with the SDL module beside it, at `to`.
  static void PutModules(const fs::path& to) {
    Put(WINDOW_MODULE, to);
    Put(SDL_MODULE, to.parent_path() / "ituma_window_sdl.so");
  }
  fs::path Installed() const { return (root_ / "bin" / MODULE_FROM_PROGRAM).lexically_normal(); }
  static void Put(const fs::path& from, const fs::path& to) {
    fs::create_directories(to.parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
  }
  static void Junk(const fs::path& to) {
    fs::create_directories(to.parent_path());
    std::ofstream(to) << "not a shared object\n";
  }

  fs::path root_;
};

bool OneLine(const std::string& text) { return !text.empty() && text.find('\n') == text.size() - 1; }

TEST_F(WindowModule, IsFoundBesideTheProgramOrWhereTheInstallPutsIt) {
  const fs::path program = Program();
  PutModules(Installed());
  Outcome o = RunWindow(program);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err.rfind("ituma_en: cannot open a window: ", 0), 0u) << o.err;
  // Beside the program it comes first: a broken one there is what is loaded.
  Junk(Beside());
  o = RunWindow(program);
  EXPECT_EQ(o.err.rfind("ituma_en: cannot load the window front end: ", 0), 0u) << o.err;
  EXPECT_NE(o.err.find(Beside().string()), std::string::npos) << o.err;
}

TEST_F(WindowModule, IsFoundBesideTheRealProgramWhenStartedThroughALink) {
  const fs::path link = root_ / "bin" / "ituma_en";
  fs::create_symlink(ITUMA_EN, link);
  const Outcome o = RunWindow(link);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err.rfind("ituma_en: cannot open a window: ", 0), 0u) << o.err;
}

TEST_F(WindowModule, MissingOrUnusableIsOneLineAndStatusTwo) {
  struct Case {
    const char* what;
    void (*place)(WindowModule&);
    const char* says;
  };
  const Case cases[] = {
      {"none", [](WindowModule&) {}, "no ituma_window.so beside the program or in "},
      {"not a shared object", [](WindowModule& t) { Junk(t.Beside()); },
       "cannot load the window front end: "},
      {"broken where installed", [](WindowModule& t) { Junk(t.Installed()); },
       "cannot load the window front end: "},
      {"no entry point", [](WindowModule& t) { Put(STRANGER_MODULE, t.Beside()); },
       "has no ituma_window_backend_"},
      {"built from other headers", [](WindowModule& t) { Put(OTHER_HEADERS_MODULE, t.Beside()); },
       "was built from other headers than the program (version "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root_);
    fs::create_directories(root_ / "bin");
    const fs::path program = Program();
    c.place(*this);
    const Outcome o = RunWindow(program);
    EXPECT_EQ(o.status, 2);
    EXPECT_TRUE(OneLine(o.err)) << o.err;
    EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
  }
}

// A module built from other shared headers names both versions, and they differ.
TEST_F(WindowModule, BuiltFromOtherHeadersNamesBothVersions) {
  const fs::path program = Program();
  Put(OTHER_HEADERS_MODULE, Beside());
  const Outcome o = RunWindow(program);
  const std::size_t at = o.err.find("(version ");
  ASSERT_NE(at, std::string::npos) << o.err;
  const std::string module = o.err.substr(at + 9, 16);
  const std::size_t ours = o.err.find(", the program's ");
  ASSERT_NE(ours, std::string::npos) << o.err;
  const std::string programs = o.err.substr(ours + 16, 16);
  for (const std::string& v : {module, programs}) {
    EXPECT_EQ(v.find_first_not_of("0123456789abcdef"), std::string::npos) << o.err;
  }
  EXPECT_NE(module, programs) << o.err;
}

// The module's place comes from the program's own folder only: a module on
// the library search path, or in the working folder, is not loaded.
TEST_F(WindowModule, IsNeverLookedForWhereTheEnvironmentPoints) {
  const fs::path program = Program();
  const fs::path elsewhere = root_ / "elsewhere";
  Put(WINDOW_MODULE, elsewhere / "ituma_window.so");
  for (const std::string& before :
       {"LD_LIBRARY_PATH='" + elsewhere.string() + "'", "cd '" + elsewhere.string() + "' &&"}) {
    const Outcome o = RunWindow(program, before);
    EXPECT_NE(o.err.find("no ituma_window.so beside the program"), std::string::npos)
        << before << ": " << o.err;
  }
}

// Without /proc the program cannot know its own folder: the module is looked
// for where the install puts it, and where there is none the line says how
// to make the window work. /proc is hidden in a mount namespace of the
// test's own, and so is a place for the installed module.
TEST_F(WindowModule, WithoutProcTheInstallsPlaceIsLookedIn) {
  if (ITUMA_SANITIZED) GTEST_SKIP() << "the sanitizers read /proc as the program starts";
  const fs::path program = Program();
  const std::string hide = "unshare -m --propagation private sh -c 'mount -t tmpfs none /proc && ";
  if (RunWindow(program, hide + "true' && ").status != 2) GTEST_SKIP() << "no mount namespace here";
  Outcome o = RunWindow(program, hide + "exec \"$0\" \"$@\"' env");
  EXPECT_EQ(o.status, 2);
  EXPECT_TRUE(OneLine(o.err)) << o.err;
  EXPECT_NE(o.err.find("own folder is unknown without /proc"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find(INSTALLED_MODULE), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("mount -t proc proc /proc"), std::string::npos) << o.err;
  // The installed place's nearest existing folder, hidden under an empty one
  // where it is not one the program's own libraries live in.
  fs::path existing = fs::path(INSTALLED_MODULE).parent_path();
  while (!fs::exists(existing)) existing = existing.parent_path();
  if (existing.string().rfind("/usr/local", 0) != 0 && existing.string().rfind("/opt", 0) != 0)
    GTEST_SKIP() << "the install's place is beside the system's libraries";
  const fs::path folder = fs::path(INSTALLED_MODULE).parent_path();
  o = RunWindow(program, hide + "mount -t tmpfs none " + existing.string() + " && mkdir -p " +
                             folder.string() + " && cp " + WINDOW_MODULE + " " + SDL_MODULE + " " +
                             folder.string() + " && exec \"$0\" \"$@\"' env");
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err.rfind("ituma_en: cannot open a window: ", 0), 0u) << o.err;
}

// Short of file descriptors (ulimit -n), the window says so rather than
// that no display driver is available.
TEST_F(WindowModule, ShortOfFileDescriptorsTheWindowSaysSo) {
  if (ITUMA_SANITIZED) GTEST_SKIP() << "the sanitizers' runtime needs descriptors of its own";
  const fs::path program = Program();
  PutModules(Beside());
  for (const char* driver : {"x11", ""}) {
    for (const char* limit : {"4", "5"}) {
      // Limited in a shell of its own, as the outer one's redirections need
      // descriptors of their own, with only standard input, output and error
      // open.
      const Outcome o = RunWindow(program,
                                  std::string("sh -c 'exec 3>&- 4>&- 5>&- 6>&- 7>&- 8>&- 9>&-; ulimit -n ") +
                                      limit + "; exec \"$0\" \"$@\"' env",
                                  driver);
      EXPECT_EQ(o.status, 2) << limit << ", driver '" << driver << "'";
      EXPECT_TRUE(OneLine(o.err)) << o.err;
      EXPECT_EQ(o.err.rfind("ituma_en: cannot open a window: Too many open files", 0), 0u)
          << limit << ", driver '" << driver << "': " << o.err;
    }
  }
}

// The window on Xlib is in the window module alone; the window on SDL
// needs the SDL module beside it, and says so in one line where it is not.
TEST_F(WindowModule, TheWindowOnSdlNeedsTheSdlModuleBesideTheWindowModule) {
  struct Case {
    const char* what;
    bool sdlModule;
    const char* driver;
    const char* says;
  };
  const Case cases[] = {
      {"Xlib, the window module alone", false, "", "ituma_en: cannot open a window: "},
      {"SDL, the window module alone", false, "x11", "ituma_en: cannot load the window front end: "},
      {"SDL, both modules", true, "x11", "ituma_en: cannot open a window: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root_);
    fs::create_directories(root_ / "bin");
    const fs::path program = Program();
    if (c.sdlModule) {
      PutModules(Beside());
    } else {
      Put(WINDOW_MODULE, Beside());
    }
    const Outcome o = RunWindow(program, "", c.driver);
    EXPECT_EQ(o.status, 2);
    EXPECT_TRUE(OneLine(o.err)) << o.err;
    EXPECT_EQ(o.err.rfind(c.says, 0), 0u) << o.err;
    if (!c.sdlModule && *c.driver != '\0') {
      EXPECT_NE(o.err.find("ituma_window_sdl.so"), std::string::npos) << o.err;
    }
  }
}

}  // namespace
