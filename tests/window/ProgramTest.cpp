// The whole program in its window under Xvfb: the title and menu, a move
// played with keys sent by xdotool, each picture compared with the headless
// run's of the same keys, the wrong-key tone in the disk audio driver's
// samples, and the window closed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "XTestSupport.h"
#include "pc/Frame.h"
#include "screens/BoardCells.h"
#include "screens/Geometry.h"
#include "tests/support/HeadlessRun.h"
#include "tests/support/SystemCall.h"

// Last: Xlib's macros would stand for words of the headers above.
#include <X11/extensions/Xfixes.h>

namespace ituma::test {
namespace {

// The frame pixels whose colour differs from the window's picture (a
// 1280 x 960 picture at the window's corner), sampled at the middle of each
// frame pixel; the clocks in the top four text rows are left out unless
// asked for, their time being real here and virtual in the headless run.
int Differences(const std::vector<std::uint32_t>& shot, int wx, int wy,
                const std::vector<std::uint8_t>& frame, bool clocks = false) {
  if (shot.empty() || frame.size() != static_cast<std::size_t>(Frame::kWidth * Frame::kHeight)) return -1;
  int differences = 0;
  for (int y = clocks ? 0 : 4 * Frame::kCellHeight; y < Frame::kHeight; ++y) {
    const int sy = wy + static_cast<int>((y + 0.5) * 960 / Frame::kHeight);
    for (int x = 0; x < Frame::kWidth; ++x) {
      const int sx = wx + 2 * x;
      const std::uint32_t want = kPalette[frame[static_cast<std::size_t>(y * Frame::kWidth + x)] & 15];
      if (shot[static_cast<std::size_t>(sy * Xvfb::kWidth + sx)] != want) ++differences;
    }
  }
  return differences;
}

// Waits until the window shows the picture of the headless run of `keys`.
bool Shows(Window w, const std::string& keys, double seconds, int& differences) {
  HeadlessOptions options;
  options.screenshot = true;
  const auto reference = RunHeadless(EnglishEdition(), keys, options);
  int wx = 0, wy = 0, ww = 0, wh = 0;
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    Server().Geometry(w, wx, wy, ww, wh);
    differences = Differences(Server().Screenshot(), wx, wy, reference.pixels);
    if (differences == 0) return true;
    if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(seconds)) return false;
    SleepFor(0.1);
  }
}

// Waits until the window's title begins with `start`; fails saying the
// title it has otherwise.
::testing::AssertionResult TitleBegins(Window w, const std::string& start, double seconds = 30) {
  std::string shown;
  const auto begun = std::chrono::steady_clock::now();
  for (;;) {
    char* title = nullptr;
    XFetchName(Server().X(), w, &title);
    shown = title ? title : "";
    if (title) XFree(title);
    if (shown.rfind(start, 0) == 0) return ::testing::AssertionSuccess();
    if (std::chrono::steady_clock::now() - begun > std::chrono::duration<double>(seconds))
      return ::testing::AssertionFailure() << "the title is \"" << shown << "\", not \"" << start << "...\"";
    SleepFor(0.1);
  }
}

// The program's window, given the keyboard, once it shows the menu; nothing
// (and the test failed) if it does not.
std::optional<Window> WindowAtMenu(const Child& program) {
  const auto window = Server().FindWindow("ITUMA", 30, program.Pid());
  if (!window) {
    ADD_FAILURE() << "no window: " << program.Errors();
    return std::nullopt;
  }
  Server().Focus(*window);
  int differences = 0;
  if (!Shows(*window, "", 60, differences)) {
    ADD_FAILURE() << "menu: " << differences << " pixels differ";
    return std::nullopt;
  }
  return window;
}

// The window on Xlib, where the tone's SDL is loaded at the first tone,
// and the window on SDL, asked for by naming SDL's X11 driver.
void PlayAMoveAndClose(const std::string& driver) {
  SCOPED_TRACE(driver.empty() ? "the window on Xlib" : "the window on SDL's " + driver + " driver");
  const std::string samples = TempFile("program-tone.raw");
  std::map<std::string, std::string> env = {
      {"DISPLAY", Server().Name()}, {"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", samples}};
  if (!driver.empty()) env["SDL_VIDEODRIVER"] = driver;
  Child program({ITUMA_EN, "--window", "--windowed"}, env);
  const auto window = Server().FindWindow("ITUMA", 30, program.Pid());
  ASSERT_TRUE(window) << "no window: " << program.Errors();
  Server().Focus(*window);
  {
    char* title = nullptr;
    XFetchName(Server().X(), *window, &title);
    EXPECT_NE(std::string(title ? title : "").find("1.9"), std::string::npos)
        << "the title names the version";
    if (title) XFree(title);
  }
  int differences = 0;
  // The title takes its pauses, then the menu waits.
  EXPECT_TRUE(Shows(*window, "", 60, differences)) << "menu: " << differences << " pixels differ";
  const std::vector<std::pair<std::string, std::string>> steps = {
      {"Return", "ENTER"},          // Play: the board, SOUTH to move
      {"z", "ENTER z"},             // a wrong key: the tone and a hint, then the hint erased
      {"Return", "ENTER z ENTER"},  // the highlighted box tried
      {"y", "ENTER z ENTER y"},     // and the move made: NORTH to move
  };
  for (const auto& [key, keys] : steps) {
    SendKeys(Server().Name(), *window, {key});
    EXPECT_TRUE(Shows(*window, keys, 30, differences)) << keys << ": " << differences << " pixels differ";
  }
  Server().Close(*window);
  EXPECT_EQ(program.Wait(30), 0) << program.Errors();
  EXPECT_FALSE(Server().WindowExists("ITUMA"));
  const Sound sound = ReadSound(samples);
  std::remove(samples.c_str());
  EXPECT_EQ(sound.tones, 1);
  EXPECT_NEAR(sound.firstMs, 1000 / 18.2065, 1.0);
  EXPECT_NEAR(sound.firstHz, 330, 2);
}

TEST(ProgramWindow, PlaysAMoveWithKeysAnswersAWrongKeyWithTheToneAndCloses) {
  REQUIRE_XVFB();
  for (const std::string driver : {"", "x11"}) PlayAMoveAndClose(driver);
}

std::vector<std::string> KeyLines(const std::vector<std::string>& trace) {
  std::vector<std::string> keys;
  for (const auto& line : trace) {
    if (line.find(" key ") != std::string::npos) keys.push_back(line);
  }
  return keys;
}

// Keys composed with a dead key or the Compose key reach the game as the one
// character they make, where code page 437 has it; where it has not, as the
// key typed last.
TEST(ProgramWindow, ComposedKeysReachTheGameAsTheCharacterTheyMake) {
  REQUIRE_XVFB();
  const std::string record = TempFile("window-composed.keys");
  Child program({ITUMA_EN, "--window", "--windowed", "--record", record},
                {{"DISPLAY", Server().Name()}, {"SDL_AUDIODRIVER", "dummy"}});
  const auto window = WindowAtMenu(program);
  ASSERT_TRUE(window);
  SendKeys(Server().Name(), *window,
           {"dead_circumflex", "o", "Multi_key", "a", "e", "dead_acute", "e", "dead_caron", "c"});
  SleepFor(1.0);
  Server().Close(*window);
  ASSERT_EQ(program.Wait(30), 0) << program.Errors();
  std::ifstream in(record);
  std::vector<std::string> keys;
  for (std::string token; in >> token;) {
    if (token == "#") {
      std::getline(in, token);  // the header
    } else if (token[0] != '+') {
      keys.push_back(token[0] == '~' ? token.substr(1) : token);
    }
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"\u00F4", "\u00E6", "\u00E9", "c"}));
  std::remove(record.c_str());
}

// A game between two people recorded in the window, then played again
// headless from the record alone: the same picture, the clocks included,
// and every key read at the same moment (to the trace's hundredth of a
// second), before and after the window is closed.
TEST(ProgramWindow, AGameRecordedInTheWindowPlaysAgainHeadless) {
  REQUIRE_XVFB();
  const std::string record = TempFile("window-game.keys"), trace = TempFile("window-game.trace");
  Child program({ITUMA_EN, "--window", "--windowed", "--record", record, "--trace", trace},
                {{"DISPLAY", Server().Name()}, {"SDL_AUDIODRIVER", "dummy"}});
  const auto window = WindowAtMenu(program);
  ASSERT_TRUE(window);
  int differences = 0;
  // Each key once the one before has shown: keys sent together would be
  // typed ahead, and a question's wait throws those away.
  const std::vector<std::pair<std::string, std::string>> steps = {
      {"Return", "ENTER"},                      // the board, SOUTH to move
      {"space", "ENTER SPACE"},                 // box B offered
      {"Return", "ENTER SPACE ENTER"},          // tried
      {"y", "ENTER SPACE ENTER y"},             // made: NORTH to move
      {"Return", "ENTER SPACE ENTER y ENTER"},  // NORTH tries its first box
      {"z", "ENTER SPACE ENTER y ENTER z"},     // a wrong key at the question
      {"y", "ENTER SPACE ENTER y ENTER z y"},   // made
  };
  for (const auto& [key, keys] : steps) {
    SleepFor(0.6);  // the clocks run a while
    SendKeys(Server().Name(), *window, {key});
    ASSERT_TRUE(Shows(*window, keys, 30, differences)) << keys << ": " << differences << " pixels differ";
  }
  SleepFor(1.2);
  SendKeys(Server().Name(), *window, {"Escape"});  // abandoned: the clocks stand still at the question
  ASSERT_TRUE(Shows(*window, "ENTER SPACE ENTER y ENTER z y ESC", 30, differences));
  SleepFor(0.3);
  int wx = 0, wy = 0, ww = 0, wh = 0;
  Server().Geometry(*window, wx, wy, ww, wh);
  const auto shot = Server().Screenshot();

  const auto replay = [&](std::vector<std::string>& keyLines) {
    std::ifstream in(record);
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(header.rfind("# ituma_en --headless --start-time ", 0), 0u) << header;
    EXPECT_EQ(header.substr(header.size() - record.size() - 9), " --keys @" + record) << header;
    HeadlessOptions options;
    options.startTime = header.substr(header.find("--start-time ") + 13, 8);
    options.screenshot = true;
    options.trace = true;
    const auto r = RunHeadless(EnglishEdition(), "@" + record, options);
    EXPECT_EQ(r.status, 0) << r.err;
    keyLines = KeyLines(r.trace);
    return r;
  };
  std::vector<std::string> before, after;
  const auto first = replay(before);
  EXPECT_EQ(Differences(shot, wx, wy, first.pixels, /*clocks=*/true), 0) << "the window's last picture";
  EXPECT_NE(first.text[1].find_first_of("123456789"), std::string::npos)
      << "a clock has run: " << first.text[1];
  EXPECT_EQ(first.footer.at("tones"), "1");
  Server().Close(*window);
  ASSERT_EQ(program.Wait(30), 0) << program.Errors();
  const auto second = replay(after);
  // Closed later, at the same question: the same screen and clocks, the run
  // only waited longer at the end.
  EXPECT_EQ(second.text, first.text);
  EXPECT_EQ(second.colours, first.colours);
  for (const char* name : {"south-clock", "north-clock", "tones", "ended"})
    EXPECT_EQ(second.footer.at(name), first.footer.at(name)) << name;
  EXPECT_GE(std::stod(second.footer.at("time")), std::stod(first.footer.at("time")));
  std::ifstream liveTrace(trace);
  std::vector<std::string> live;
  for (std::string line; std::getline(liveTrace, line);) live.push_back(line);
  EXPECT_EQ(KeyLines(live), after);
  EXPECT_EQ(before, after);
  std::remove(record.c_str());
  std::remove(trace.c_str());
}

// The press on frame pixel x, y of the window's 1280 x 960 picture, and the
// headless token for it.
void Press(Window w, int x, int y) {
  Click(Server().Name(), w, 2 * x + 1, static_cast<int>((y + 0.5) * 960 / Frame::kHeight));
}
std::string PressToken(int x, int y) { return "CLICK:" + std::to_string(x) + "," + std::to_string(y); }

// A whole game by the mouse alone: the menu's Play, then each side's
// leftmost box with seeds pressed twice (offered and tried, then confirmed
// on the box), the famine's letter where there is one, and the question
// after the game's S; the farewell ends at a press. Each picture is the
// headless run's of the same presses.
TEST(ProgramWindow, PlaysAWholeGameByMousePressesAlone) {
  REQUIRE_XVFB();
  Child program({ITUMA_EN, "--window", "--windowed"},
                {{"DISPLAY", Server().Name()}, {"SDL_AUDIODRIVER", "dummy"}});
  const auto window = WindowAtMenu(program);
  ASSERT_TRUE(window);
  {
    char* title = nullptr;
    XFetchName(Server().X(), *window, &title);
    EXPECT_NE(std::string(title ? title : "").find("F11 or Alt+Enter"), std::string::npos)
        << "the title names the full-screen keys: " << (title ? title : "");
    if (title) XFree(title);
  }
  std::string keys;
  int differences = 0;
  const auto press = [&](int x, int y) {
    Press(*window, x, y);
    keys += " " + PressToken(x, y);
    return Shows(*window, keys, 30, differences);
  };
  ASSERT_TRUE(press(300, 273)) << "Play: " << differences;
  HeadlessResult screen;
  for (int turn = 0; turn < 200; ++turn) {
    screen = RunHeadless(EnglishEdition(), keys);
    if (screen.Contains("(P/s)")) break;
    if (screen.Contains("FAMINE")) {
      ASSERT_TRUE(press(332, 315)) << keys << ": " << differences;
      continue;
    }
    const bool south = screen.Contains("SOUTH'S TURN");
    // The mover's first box with seeds, by the count shown in its pit.
    int box = 0;
    for (int k = 0; k < kBoxesPerRow && box == 0; ++k) {
      const int b = (south ? 1 : kBoxesPerRow + 1) + k;
      const Cell cell = CountCell(b);
      const std::string count = screen.TextAt(cell.row, cell.column, 2);
      if (count != "  " && count != "0 ") box = b;
    }
    ASSERT_GT(box, 0) << screen.Screen();
    const PixelPoint pit = PitCentre(box);
    ASSERT_TRUE(press(pit.x, pit.y)) << keys << ": " << differences;
    ASSERT_TRUE(press(pit.x, pit.y)) << keys << ": " << differences;
  }
  ASSERT_TRUE(screen.Contains("(P/s)")) << screen.Screen();
  const auto stop = screen.text[22].find("(P/s)");
  ASSERT_NE(stop, std::string::npos);
  ASSERT_TRUE(press(static_cast<int>(stop + 3) * 8 + 4, 315)) << "S: the farewell";
  Press(*window, 320, 175);
  EXPECT_EQ(program.Wait(30), 0) << program.Errors();
}

// --palette high-contrast: the lit menu item reversed, black on a white bar
// that follows SPACE from item to item, and the box on offer likewise
// (platform/FocusMark.h).
TEST(ProgramWindow, HighContrastShowsWhatTheEyeIsOnReversed) {
  REQUIRE_XVFB();
  Child program({ITUMA_EN, "--window", "--windowed", "--palette", "high-contrast"},
                {{"DISPLAY", Server().Name()}, {"SDL_AUDIODRIVER", "dummy"}});
  const auto window = Server().FindWindow("ITUMA", 30, program.Pid());
  ASSERT_TRUE(window) << "no window: " << program.Errors();
  Server().Focus(*window);
  // The share of white in cells row, first..last of the window's picture.
  const auto white = [&](int row, int first, int last) {
    int wx = 0, wy = 0, ww = 0, wh = 0;
    Server().Geometry(*window, wx, wy, ww, wh);
    const std::vector<std::uint32_t> shot = Server().Screenshot();
    int n = 0, all = 0;
    for (int y = (row - 1) * Frame::kCellHeight; y < row * Frame::kCellHeight; ++y) {
      const int sy = wy + static_cast<int>((y + 0.5) * 960 / Frame::kHeight);
      for (int x = (first - 1) * Frame::kCellWidth; x < last * Frame::kCellWidth; ++x, ++all)
        n += shot.size() > static_cast<std::size_t>(sy * Xvfb::kWidth + wx + 2 * x) &&
             shot[static_cast<std::size_t>(sy * Xvfb::kWidth + wx + 2 * x)] == 0xFFFFFF;
    }
    return static_cast<double>(n) / all;
  };
  const auto until = [&](const std::function<bool()>& done) {
    for (const auto start = std::chrono::steady_clock::now();
         std::chrono::steady_clock::now() - start < std::chrono::seconds(60); SleepFor(0.1)) {
      if (done()) return true;
    }
    return false;
  };
  // Play (row 20, columns 35..38) lit; Rules (row 21, 37..41) not.
  EXPECT_TRUE(until([&] { return white(20, 35, 38) > 0.6 && white(21, 37, 41) < 0.3; }))
      << white(20, 35, 38) << " " << white(21, 37, 41);
  SendKeys(Server().Name(), *window, {"space"});
  EXPECT_TRUE(until([&] { return white(20, 35, 38) < 0.3 && white(21, 37, 41) > 0.6; }))
      << white(20, 35, 38) << " " << white(21, 37, 41);
  // The board: box A's count offered (row 12, column 20), B's not.
  SendKeys(Server().Name(), *window, {"space", "space", "Return"});
  EXPECT_TRUE(until([&] { return white(12, 20, 20) > 0.6 && white(12, 28, 28) < 0.3; }))
      << white(12, 20, 20) << " " << white(12, 28, 28);
  Server().Close(*window);
  EXPECT_EQ(program.Wait(30), 0) << program.Errors();
}

// The window closes from every screen: the window manager's close during the
// title's pauses and on the rules page, Alt+F4 at the menu and at a turn.
TEST(ProgramWindow, ClosesFromEveryScreen) {
  REQUIRE_XVFB();
  const struct {
    const char* what;
    std::vector<std::string> keys;  // sent at the menu first
    bool altF4;
  } cases[] = {
      {"the rules page, closed", {"space", "Return"}, false},
      {"the menu, Alt+F4", {}, true},
      {"a turn, Alt+F4", {"Return"}, true},
  };
  for (const auto& c : cases) {
    Child program({ITUMA_EN, "--window", "--windowed"},
                  {{"DISPLAY", Server().Name()}, {"SDL_AUDIODRIVER", "dummy"}});
    const auto window = WindowAtMenu(program);
    ASSERT_TRUE(window) << c.what;
    SendKeys(Server().Name(), *window, c.keys);
    SleepFor(0.3);
    if (c.altF4) {
      SendKeys(Server().Name(), *window, {"alt+F4"});
    } else {
      Server().Close(*window);
    }
    EXPECT_EQ(program.Wait(30), 0) << c.what << ": " << program.Errors();
  }
  Child early({ITUMA_EN, "--window", "--windowed"},
              {{"DISPLAY", Server().Name()}, {"SDL_AUDIODRIVER", "dummy"}});
  const auto window = Server().FindWindow("ITUMA", 30, early.Pid());
  ASSERT_TRUE(window) << early.Errors();
  Server().Close(*window);  // during the title's pauses
  EXPECT_EQ(early.Wait(30), 0) << early.Errors();
}

// The sharp scale's window is sized for its picture: 1280 x 700, no bands.
TEST(ProgramWindow, TheSharpWindowIsTheSizeOfItsPicture) {
  REQUIRE_XVFB();
  Child program({ITUMA_EN, "--window", "--windowed", "--scale", "sharp"},
                {{"DISPLAY", Server().Name()}, {"SDL_AUDIODRIVER", "dummy"}});
  const auto window = Server().FindWindow("ITUMA", 30, program.Pid());
  ASSERT_TRUE(window) << program.Errors();
  int x = 0, y = 0, width = 0, height = 0;
  Server().Geometry(*window, x, y, width, height);
  EXPECT_EQ(width, 1280);
  EXPECT_EQ(height, 700);
  Server().Close(*window);
  EXPECT_EQ(program.Wait(30), 0) << program.Errors();
}

// Whether the server shows a pointer with any pixel that is not clear.
bool PointerShown() {
  XFixesCursorImage* image = XFixesGetCursorImage(Server().X());
  if (image == nullptr) return false;
  bool shown = false;
  for (int i = 0; i < image->width * image->height && !shown; ++i) shown = (image->pixels[i] >> 24) != 0;
  XFree(image);
  return shown;
}

bool PointerBecomes(bool shown, double seconds) {
  const auto start = std::chrono::steady_clock::now();
  while (PointerShown() != shown) {
    if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(seconds)) return false;
    SleepFor(0.1);
  }
  return true;
}

// The mouse's pointer is shown over the window while it moves and hidden
// once it has rested a few seconds; it shows again as soon as it moves.
TEST(ProgramWindow, ThePointerShowsWhileItMovesAndHidesOnceItRests) {
  REQUIRE_XVFB();
  int base = 0, error = 0;
  if (!XFixesQueryExtension(Server().X(), &base, &error)) GTEST_SKIP() << "the server has no XFIXES";
  Child program({ITUMA_EN, "--window", "--windowed"},
                {{"DISPLAY", Server().Name()}, {"SDL_AUDIODRIVER", "dummy"}});
  const auto window = WindowAtMenu(program);
  ASSERT_TRUE(window);
  const auto move = [&](int x, int y) {
    RunCommand(
        {"xdotool", "mousemove", "--window", std::to_string(*window), std::to_string(x), std::to_string(y)},
        {{"DISPLAY", Server().Name()}});
  };
  move(100, 100);
  move(110, 100);
  EXPECT_TRUE(PointerBecomes(true, 10)) << "shown as it moves";
  EXPECT_TRUE(PointerBecomes(false, 15)) << "hidden once it rests";
  move(200, 200);
  EXPECT_TRUE(PointerBecomes(true, 10)) << "shown again as it moves";
  Server().Close(*window);
  EXPECT_EQ(program.Wait(30), 0) << program.Errors();
}

// Two windows in a room of a real ituma_server on loopback: one makes the
// room and says its link on standard output, the other joins by it, and
// they play a move by keys and one by presses, each window showing the
// picture of the headless run of the same keys; each window's title tells
// its player whose turn it is, and SOUTH's when NORTH has left.
TEST(ProgramWindow, TwoWindowsPlayARoomOfAServer) {
  REQUIRE_XVFB();
  const char* other = std::getenv("ITUMA_SERVER_PROGRAM");
  const std::string serverProgram = other && *other ? other : ITUMA_SERVER;
  if (serverProgram.empty()) GTEST_SKIP() << "ituma_server is not built: no room to join";
  const std::string site = TempFile("room-site");
  ASSERT_EQ(mkdir(site.c_str(), 0700), 0);
  const std::string state = TempFile("room-state");
  Child server({serverProgram, "--listen", "127.0.0.1:0", "--site", site}, {});
  const auto listening = server.ReadLine(20);
  ASSERT_TRUE(listening) << "the server did not start: " << server.Errors();
  const std::size_t at = listening->find("http://127.0.0.1:");
  ASSERT_NE(at, std::string::npos) << *listening;
  const std::string address = listening->substr(at, listening->find('/', at + 7) - at);
  const std::map<std::string, std::string> env = {
      {"DISPLAY", Server().Name()}, {"SDL_AUDIODRIVER", "dummy"}, {"XDG_STATE_HOME", state}};
  Child south({ITUMA_EN, "--window", "--windowed", "--join", address}, env);
  const auto said = south.ReadLine(30);
  ASSERT_TRUE(said) << "no link: " << south.Errors();
  const std::size_t linkAt = said->find(address + "/en.html?room=");
  ASSERT_NE(linkAt, std::string::npos) << *said;
  const std::string link = said->substr(linkAt);
  const auto southWindow = Server().FindWindow("ITUMA", 30, south.Pid());
  ASSERT_TRUE(southWindow) << south.Errors();
  // Another device: its own seats.
  auto northEnv = env;
  northEnv["XDG_STATE_HOME"] = state + "/north";
  Child north({ITUMA_EN, "--window", "--windowed", "--join", link}, northEnv);
  const auto northWindow = WindowAtMenu(north);
  ASSERT_TRUE(northWindow);
  XRaiseWindow(Server().X(), *southWindow);
  Server().Focus(*southWindow);
  SendKeys(Server().Name(), *southWindow, {"space"});  // leaves the link's page
  int differences = 0;
  ASSERT_TRUE(Shows(*southWindow, "", 30, differences)) << "menu: " << differences << " pixels differ";
  // Frame pixel 212,105 (NORTH's box e) in the window's 1280 x 960 picture.
  const int pressX = 2 * 212 + 1, pressY = (105 * 960 + 480) / Frame::kHeight;
  const struct {
    Window window;
    std::string key;  // xdotool's, or "" for a press on NORTH's box e
    std::string keys;
  } steps[] = {
      {*northWindow, "Return", "ENTER"},
      {*southWindow, "Return", "ENTER ENTER"},
      {*southWindow, "y", "ENTER ENTER y"},
      {*northWindow, "", "ENTER ENTER y CLICK:212,105"},
      {*northWindow, "", "ENTER ENTER y CLICK:212,105 CLICK:212,105"},
  };
  // The windows lie over each other: the one pressed or looked at is
  // raised first (and repaints what it shows).
  const auto raise = [](Window w) {
    XRaiseWindow(Server().X(), w);
    Server().Focus(w);
  };
  for (const auto& step : steps) {
    raise(step.window);
    if (step.key.empty()) {
      Click(Server().Name(), step.window, pressX, pressY);
    } else {
      SendKeys(Server().Name(), step.window, {step.key});
    }
    raise(*southWindow);
    EXPECT_TRUE(Shows(*southWindow, step.keys, 30, differences)) << step.keys << ": south, " << differences;
    raise(*northWindow);
    EXPECT_TRUE(Shows(*northWindow, step.keys, 30, differences)) << step.keys << ": north, " << differences;
  }
  EXPECT_TRUE(TitleBegins(*southWindow, "You play SOUTH. Your turn. \u2014 ITUMA"));
  EXPECT_TRUE(TitleBegins(*northWindow, "You play NORTH. Waiting for SOUTH. \u2014 ITUMA"));
  Server().Close(*northWindow);
  EXPECT_EQ(north.Wait(30), 0) << north.Errors();
  EXPECT_TRUE(TitleBegins(*southWindow, "NORTH has left; the game waits for them. \u2014 ITUMA"));
  Server().Close(*southWindow);
  EXPECT_EQ(south.Wait(30), 0) << south.Errors();
  server.Signal(SIGTERM);
  server.Wait(30);
  RunCommand({"rm", "-rf", site, state}, {});
}

// A FIFO whose reader reads nothing holds the program up once it is full,
// here writing the line of a key the window read; a signal still ends the
// run with its status, the window taken off the desktop first.
TEST(ProgramWindow, ASignalEndsTheRunHeldUpByAFullFifo) {
  REQUIRE_XVFB();
  char folder[] = "/tmp/ituma-window-full-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string fifo = std::string(folder) + "/live";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const int signal : {SIGTERM, SIGINT}) {
    Child program({ITUMA_EN, "--window", "--windowed", "--record", fifo},
                  {{"DISPLAY", Server().Name()}, {"SDL_AUDIODRIVER", "dummy"}});
    const std::string pid = std::to_string(program.Pid());
    for (int i = 0; i < 1000 && !WaitsInAFifosOpen(pid); ++i) SleepFor(0.01);
    ASSERT_TRUE(WaitsInAFifosOpen(pid)) << signal;
    // A reader that never reads, of the smallest FIFO there is, filled once
    // the record's first line is in it.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const int capacity = fcntl(reader, F_SETPIPE_SZ, 4096) >= 0 ? fcntl(reader, F_GETPIPE_SZ) : -1;
    ASSERT_GT(capacity, 0);
    int waiting = 0;
    for (int i = 0; i < 1000 && (ioctl(reader, FIONREAD, &waiting) != 0 || waiting == 0); ++i) SleepFor(0.01);
    ASSERT_GT(waiting, 0) << signal << ": the record's first line never came";
    const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    while (write(writer, "#", 1) == 1) {
    }
    close(writer);
    const auto window = WindowAtMenu(program);
    ASSERT_TRUE(window) << signal;
    SendKeys(Server().Name(), *window, {"Return"});
    bool held = false;
    for (int i = 0; i < 1000 && !held; ++i) {
      held = ioctl(reader, FIONREAD, &waiting) == 0 && waiting == capacity && WaitsInPoll(pid);
      if (!held) SleepFor(0.01);
    }
    ASSERT_TRUE(held) << signal << ": the program was never held up";
    program.Signal(signal);
    EXPECT_EQ(program.Wait(10), 128 + signal) << signal << ": " << program.Errors();
    EXPECT_FALSE(Server().WindowExists("ITUMA")) << signal;
    EXPECT_NE(program.Errors().find("lacks its end"), std::string::npos) << program.Errors();
    close(reader);
  }
  unlink(fifo.c_str());
  rmdir(folder);
}

// The player ends a run held up by a full FIFO too: ESC pressed while it
// waits (not one the game took before), or the window's close; a write
// given up, status 1, the window taken off the desktop first and the loss
// said. The wait is known by the thread that watches the file meanwhile.
TEST(ProgramWindow, EscOrTheCloseEndsTheRunHeldUpByAFullFifo) {
  REQUIRE_XVFB();
  char folder[] = "/tmp/ituma-window-held-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string fifo = std::string(folder) + "/live";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const bool close : {false, true}) {
    const char* const what = close ? "the close" : "ESC";
    Child program({ITUMA_EN, "--window", "--windowed", "--record", fifo},
                  {{"DISPLAY", Server().Name()}, {"SDL_AUDIODRIVER", "dummy"}});
    const std::string pid = std::to_string(program.Pid());
    for (int i = 0; i < 1000 && !WaitsInAFifosOpen(pid); ++i) SleepFor(0.01);
    ASSERT_TRUE(WaitsInAFifosOpen(pid)) << what;
    // A reader that never reads, of the smallest FIFO there is, filled once
    // the record's first line is in it.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const int capacity = fcntl(reader, F_SETPIPE_SZ, 4096) >= 0 ? fcntl(reader, F_GETPIPE_SZ) : -1;
    ASSERT_GT(capacity, 0);
    int waiting = 0;
    for (int i = 0; i < 1000 && (ioctl(reader, FIONREAD, &waiting) != 0 || waiting == 0); ++i) SleepFor(0.01);
    ASSERT_GT(waiting, 0) << what << ": the record's first line never came";
    const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    while (write(writer, "#", 1) == 1) {
    }
    ::close(writer);
    const auto window = WindowAtMenu(program);
    ASSERT_TRUE(window) << what;
    SendKeys(Server().Name(), *window, {"Return"});
    bool held = false;
    for (int i = 0; i < 1000 && !held; ++i) {
      held = ioctl(reader, FIONREAD, &waiting) == 0 && waiting == capacity &&
             HasThreadNamed(pid, "ituma-to-write");
      if (!held) SleepFor(0.01);
    }
    ASSERT_TRUE(held) << what << ": the program was never held up";
    if (close)
      Server().Close(*window);
    else
      SendKeys(Server().Name(), *window, {"Escape"});
    EXPECT_EQ(program.Wait(10), 1) << what << ": " << program.Errors();
    EXPECT_FALSE(Server().WindowExists("ITUMA")) << what;
    EXPECT_NE(program.Errors().find("lacks its end: it took no more when the player ended the run"),
              std::string::npos)
        << what << ": " << program.Errors();
    ::close(reader);
  }
  unlink(fifo.c_str());
  rmdir(folder);
}

}  // namespace
}  // namespace ituma::test
