// The English edition, V.1.9.
#include "editions/Edition.h"

namespace ituma {
namespace {

// Everything a person reads outside the game's screens, in English.
constexpr Messages kEnglishMessages{
    .help = ITUMA_NATIVE(
        R"(Usage: {1} [--window | --terminal] [--windowed] [--scale sharp|4:3]
                [--computer north|south|both [--level {2}]]
                [--drawing braille|lines|ascii|none]
                [--palette standard|high-contrast] [--no-mouse]
                [--trace FILE] [--record FILE] [--join LINK]
       {1} --headless [--keys TOKENS|@FILE] [--start-time HH:MM:SS]
                [--screenshot FILE.png]
                [--computer north|south|both [--level {2}]]
                [--trace FILE] [--record FILE]
       {1} --help | --version

Plays ITUMA, the African sowing game for two players at one keyboard.

  --window            play in a window (the default when there is a display)
  --terminal          play in this terminal
  --windowed          start the window as a window rather than full-screen
                      (F11 or Alt+Enter switches while it plays; its close
                      button or Alt+F4 ends the program)
  --scale sharp       show the picture at the largest whole-number scale
                      (square pixels) rather than at 4:3 (--scale 4:3, the
                      default)
  --drawing HOW       how the terminal shows the boxes and rings: braille (the
                      default in UTF-8), lines, ascii, or none (blank, for a
                      screen reader)
  --palette high-contrast  colours that stand out from black by 7:1 or more
                      (--palette standard, the default: the PC's)
  --no-mouse          the terminal leaves the mouse to itself (to select text)
                      instead of reporting its presses to the game
  --computer SIDE     the computer plays north, south or both (a demonstration)
  --level N           the computer's strength, {3} (a beginner) to {4} (strongest,
                      the default)
  --headless          play the keys of --keys with a virtual timer, then print
                      the screen's text, its colours and a footer
  --keys TOKENS       the keys, separated by blanks: SPACE ENTER ESC UP DOWN
                      LEFT RIGHT HOME END PGUP PGDN INS DEL F1..F10 or one
                      character; +S waits S seconds before the next key;
                      ~KEY types KEY ahead; CLICK:X,Y presses the pointer
                      on pixel X,Y of the 640x350 picture; @FILE reads the
                      tokens from FILE
  --start-time T      the virtual time of day to start at (default 12:00:00)
  --screenshot FILE   write the final picture as a PNG
  --trace FILE        write one line per display, key, timer and sound call
  --record FILE       write every key read, with its moment, as a key script
                      that --headless --keys @FILE plays again (its first line
                      gives the options)
  --join LINK         play in a room of a server, with the other player on a
                      device of their own: LINK is the room's link
                      (http://HOST:PORT/en.html?room=CODE); the server's address
                      alone (http://HOST:PORT) makes a room and shows its link
  --version           print the version
  --help              print this help

Each option may be given once, and only where it means something: --windowed
and --scale in the window, --drawing and --no-mouse in the terminal, --palette
and --join in either, --keys, --start-time and --screenshot in a headless run.
A value may also follow its option after '=': --level=3.
)"),
    .pageHelp =
        R"(Usage: {1}.html?computer=north|south|both&level={2}&scale=sharp|4:3
       &palette=standard|high-contrast, or ?help, or ?version

Plays ITUMA, the African sowing game for two players at one keyboard.

  ?computer=SIDE      the computer plays north, south or both (a demonstration)
  ?level=N            the computer's strength, {3} (a beginner) to {4} (strongest,
                      the default)
  ?scale=sharp        show the picture at the largest whole-number scale
                      (square pixels) rather than at 4:3 (?scale=4:3, the
                      default)
  ?palette=high-contrast  colours that stand out from black by 7:1 or more
  ?version            show the version
  ?help               show this help

Alt+B reads the whole screen out to a screen reader; what changes is read
out as it changes.
)",
    .tryHelp = " (try --help)",
    .unknownOption = "unknown option '{1}'",
    .unexpectedArgument = "unexpected argument '{1}'",
    .givenTwice = "option '{1}' is given twice",
    .takesNoValue = "option '{1}' takes no value",
    .needsValue = "option '{1}' needs a value",
    .needsFileName = "option '{1}' needs a file name",
    .needsOption = "option '{1}' needs {2}",
    .meansNothingWith = "option '{1}' means nothing with {2}",
    .badValue = "bad {1} '{2}': expected {3}",
    .expectedScale = "sharp or 4:3",
    .expectedDrawing = "braille, lines, ascii or none",
    .expectedPalette = "standard or high-contrast",
    .expectedTime = "HH:MM:SS",
    .expectedSide = "north, south or both",
    .expectedLevels = "{1} to {2}",
    .expectedLink = "a room's link or a server's address",
    .windowOrTerminal = "choose one of --window and --terminal",
    .roomComputerBoth = "a room's computer plays north or south, not both",
    .headlessWith = "--headless cannot be used with {1}",
    .noDisplayNoTerminal = ITUMA_NATIVE("no display and no terminal to play on (try --headless, see --help)"),
    .noTerminalInstead = ITUMA_NATIVE("{1}, and no terminal to play on instead"),
    .writeError = "write error: {1}",
    .outOfMemory = "out of memory",
    .unexpectedError = "stopped by an unexpected error",
    .writeFailed = "the write failed",
    .traceFile = "the trace file",
    .recordFile = "the record file",
    .cannotWrite = "cannot write {1} '{2}': {3}",
    .lacksItsEnd = "{1} '{2}' lacks its end: it took no more when a signal ended the run",
    .lacksItsEndPlayer = "{1} '{2}' lacks its end: it took no more when the player ended the run",
    .browserWritesNoFiles = "the browser build writes no files",
    .sameAsOutput =
        ITUMA_NATIVE("{1} '{2}' and standard output are the same file: each output needs its own"),
    .sameFile = ITUMA_NATIVE("{1} and {2} name the same file '{3}': each output needs its own"),
    .cannotReadKeys = ITUMA_NATIVE("cannot read the keys file {1}: {2}"),
    .keysCannotBeOpened = ITUMA_NATIVE("it cannot be opened"),
    .keysCannotBeRead = ITUMA_NATIVE("it cannot be read"),
    .keysTooLarge = ITUMA_NATIVE("the keys file {1} is larger than {2} MB, more than any game's keys"),
    .headlessOnlyNative = "the headless run exists only in the native build",
    .cannotWritePicture = ITUMA_NATIVE("cannot write '{1}': {2}"),
    .folderCannotBeWritten = ITUMA_NATIVE(
        "its folder '{1}' cannot be written ({2}), and the new picture is made there before it replaces the "
        "old"),
    .waitTooLong = ITUMA_NATIVE("wait {1} is longer than a week ({2} s), the longest a +S may be"),
    .waitsTooLong = ITUMA_NATIVE("wait {1} brings the script's waits to more than 52 weeks ({2} s), the most "
                                 "a script may wait in all"),
    .unknownKeyToken = ITUMA_NATIVE("unknown key token {1}"),
    .badPress = ITUMA_NATIVE("bad press {1}: expected CLICK:X,Y, a pixel of the 640 x 350 picture"),
    .pressOutside = ITUMA_NATIVE("press {1} lies outside the 640 x 350 picture (X 0..639, Y 0..349)"),
    .brailleNeedsUtf8 = ITUMA_NATIVE("--drawing braille needs a UTF-8 locale (try --drawing lines)"),
    .terminalInUse = ITUMA_NATIVE("the terminal is in use already"),
    .noTerminal = ITUMA_NATIVE("no terminal: standard input and output must be a terminal"),
    .terminalModes = ITUMA_NATIVE("cannot read the terminal's modes: {1}"),
    .terminalCannotWake =
        ITUMA_NATIVE("cannot drive this terminal: {1} (no descriptor for its waits to wake on)"),
    .terminalNoDescription = ITUMA_NATIVE("cannot drive this terminal: {1} (its description cannot be read)"),
    .terminalUnknown = ITUMA_NATIVE("cannot drive this terminal (TERM={1})"),
    .terminalNoCursor = ITUMA_NATIVE("this terminal cannot place the cursor (TERM={1})"),
    .terminalNoSignalPipe = ITUMA_NATIVE("cannot make a pipe for the signals: {1}"),
    .withoutTerminal = "this program was built without the terminal front end",
    .cannotOpenWindow = ITUMA_NATIVE("cannot open a window: {1}"),
    .waylandWithoutRuntime = ITUMA_NATIVE("WAYLAND_DISPLAY is set but XDG_RUNTIME_DIR is not"),
    .noDisplay = ITUMA_NATIVE("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"),
    .noDisplayAnswers = ITUMA_NATIVE("no display answers"),
    .noDisplayConnection = ITUMA_NATIVE("{1} (no connection to the display can be made)"),
    .cannotLoadWindow = ITUMA_NATIVE("cannot load the window front end: {1}"),
    .windowNoProc = ITUMA_NATIVE(
        "the program's own folder is unknown without /proc and there is no {1} (mount /proc: mount -t proc "
        "proc /proc)"),
    .windowNoModule = ITUMA_NATIVE("no {1} beside the program or in {2}"),
    .windowOtherHeaders = ITUMA_NATIVE(
        "{1} was built from other headers than the program (version {2}, the program's {3}): build the two "
        "together"),
    .windowNoEntry = ITUMA_NATIVE("{1} has no {2} (a module of another build?)"),
    .unknownReason = ITUMA_NATIVE("unknown reason"),
    .withoutWindow = "this program was built without the window front end",
    .badJoin = ITUMA_NATIVE("bad --join '{1}': {2}"),
    .otherEdition = ITUMA_NATIVE("the link is to a room of {1}, and this program plays {2} (use {3})"),
    .englishEdition = ITUMA_NATIVE("the English edition"),
    .frenchEdition = ITUMA_NATIVE("the French edition"),
    .computerWhenJoining = ITUMA_NATIVE(
        "option '--computer' means nothing when joining a room: the room's maker chose who plays"),
    .cannotJoin = ITUMA_NATIVE("cannot join the room: {1}"),
    .leftTheRoom = ITUMA_NATIVE("left the room: {1}"),
    .linkForm = ITUMA_NATIVE(
        "expected a link of the form http://HOST:PORT/en.html?room=CODE, or http://HOST:PORT (or https://)"),
    .linkUser = ITUMA_NATIVE("the link must not carry a user name or password"),
    .linkIpv6Unclosed = ITUMA_NATIVE("the link's IPv6 address has no closing ]"),
    .linkIpv6Wrong = ITUMA_NATIVE("the link's IPv6 address is not one"),
    .linkPortAfter = ITUMA_NATIVE("expected :PORT after the address"),
    .linkNoServer = ITUMA_NATIVE("the link names no server (http://HOST:PORT)"),
    .linkPort = ITUMA_NATIVE("the link's port is not a number from 1 to 65535"),
    .linkNoPage = ITUMA_NATIVE("the link is to no page of the game (expected /en.html or /fr.html)"),
    .linkCode = ITUMA_NATIVE("the link's room code is not one a server makes"),
    .serverFull = ITUMA_NATIVE("the server holds as many rooms as it may: try again later"),
    .cannotFindServer = ITUMA_NATIVE("cannot find the server {1} ({2})"),
    .cannotReachServer = ITUMA_NATIVE("cannot reach the server at {1} ({2})"),
    .cannotNameForTls = ITUMA_NATIVE("cannot name the server for TLS"),
    .noSecureConnection = ITUMA_NATIVE("no secure connection to {1} ({2})"),
    .keepsNoRooms = ITUMA_NATIVE("the server at {1} keeps no rooms ({2})"),
    .serverClosed = ITUMA_NATIVE("the server closed the connection"),
    .connectionLost = ITUMA_NATIVE("the connection to the server was lost ({1})"),
    .noAnswerInTime = ITUMA_NATIVE("the server at {1} did not answer in time"),
    .roomPlaysEnglish = ITUMA_NATIVE("the room plays the English edition"),
    .roomPlaysFrench = ITUMA_NATIVE("the room plays the French edition"),
    .noSuchRoom = ITUMA_NATIVE(
        "no such room here (rooms end 10 minutes after both players left, or when the server restarts)"),
    .roomHasNoPlace = ITUMA_NATIVE("the room has no place left"),
    .seatTakenBack = ITUMA_NATIVE("the seat was taken back by another connection"),
    .cannotStartRoom = ITUMA_NATIVE("the server cannot start a room now"),
    .serverSays = ITUMA_NATIVE("{1}"),
    .roomYouSouth = ITUMA_NATIVE("You play SOUTH."),
    .roomYouNorth = ITUMA_NATIVE("You play NORTH."),
    .roomWatching = ITUMA_NATIVE("You are watching."),
    .roomWaitingSouth = ITUMA_NATIVE("Waiting for SOUTH."),
    .roomWaitingNorth = ITUMA_NATIVE("Waiting for NORTH."),
    .roomWaitingEither = ITUMA_NATIVE("Waiting for either player."),
    .roomYourTurn = ITUMA_NATIVE("Your turn."),
    .roomSouthLeft = ITUMA_NATIVE("SOUTH has left; the game waits for them."),
    .roomNorthLeft = ITUMA_NATIVE("NORTH has left; the game waits for them."),
    .roomSouthBack = ITUMA_NATIVE("SOUTH is back."),
    .roomNorthBack = ITUMA_NATIVE("NORTH is back."),
};

// Text positions are {row, column} counted from 1, and frames are {left, top, right, bottom} in
// pixels of the 640x350 picture, where a character cell is 8 by 14. SOUTH at {15, 5} covers x 32
// to 71 and y 196 to 209, so its frame is {28, 195, 74, 209}; move or lengthen a text and its
// frame must follow. Both winner frames are equal because SOUTH and NORTH have five letters each.
// The length and count fields must match the filled entries: 12 label characters, 20 rules rows (3
// to 22) and 13 farewell lines, whose row numbers skip the blank rows.
constexpr Edition kEnglish{
    .programName = "ituma_en",
    .fullScreenKeys = "F11 or Alt+Enter: full screen or window",
    .version = "V.1.9",
    .versionAt = {23, 73},
    .noticeBox = {419, 304, 567, 325},
    .versionBox = {567, 304, 622, 325},
    .notice = "(c) L.MAKOWE 1989",
    .noticeColumn = 54,
    .namePieceColumns = {58, 61, 63},
    .versionBeforeNamePieces = false,
    .labelBox = {42, 304, 172, 325},
    .label = {{{7, 'E', 11},
               {8, 'G', 15},
               {9, 'A', 12},
               {11, '-', 7},
               {13, '1', 15},
               {14, '6', 15},
               {16, 'c', 10},
               {17, 'o', 11},
               {18, 'l', 9},
               {19, 'o', 12},
               {20, 'r', 13},
               {21, 's', 14}}},
    .labelLength = 12,
    .menuItems = {"Play     ", "  Rules  ", "      End"},
    .menuHint = {"    Press", "SPACE, or", "ENTER!   "},

    .rulesHeaderColumns = {16, 26, 58},
    .rulesTitle = "RULES OF ITUMA (African game)",
    .rulesLines = {{
        {3, "I", "TUMA is a game for two players. The playing surface consists of a board with"},
        {4, "", "12 boxes divided in two rows of 6 (one row for each player)."},
        {5, "A", "t the start of play, each box contains 4 seeds (48 all together)."},
        {6, "", ""},
        {7, "O", "n his turn,  each player takes all the seeds in one of his boxes, and 'sows'"},
        {8, "", "one  in successive boxes,  moving around  the board  in a  counter  clockwise"},
        {9, "", "direction. If he reaches  his starting box,  he skips over it  (and don't sow"},
        {10, "", "there), and continues sowing in the following box(es)."},
        {11, "", ""},
        {12, "A", "t the end of one's turn,  if the last box sowed is in his opponent's row, and"},
        {13, "", "if it contains either 2 or 3 seeds,  he takes ('harvests') them,  and proceeds"},
        {14, "", "in like manner as long as the preceedind box satisfies both these conditions."},
        {15, "", ""},
        {16, "I", "f a player can no longer move because he has no seeds in his row, he harvests"},
        {17, "", "all the seeds which remain on the board (end of play: famine!)."},
        {18, "", ""},
        {19, "T", "he winner  is the one  with the most seeds  when the play has finished, or is"},
        {20, "", "stopped because no more harvesting is possible."},
        {21, "P", "lay is normally stopped as soon as one player's harvest exceeds 24 seeds."},
        {22, "", ""},
    }},
    .rulesLineCount = 20,
    .rulesClosing = "                                                 Hit any key to start the game",

    .farewellScreen = true,
    .farewellLines = {{
        {3, "     "},
        {5, "     Next major enhancement projected:  possibility of playing against the"},
        {6, "     computer (completion date unknown)."},
        {8, "     If you are interested in the game of ITUMA and its strategy,  you may"},
        {9, "     read \"Seeds in Circles: The Sowing Games\" by T.K. Oduya, Ebony Books."},
        {10, "     (Ebony Books, 5 Market Street, Riverton)"},
        {12, "     Any feedback would be fully appreciated. My address:"},
        {13, "                                 Leo Makowe"},
        {14, "                              27 Acacia Avenue"},
        {15, "                               Hillside 40100"},
        {16, "                                  Tanzania"},
        {18, "     Hope you enjoy playing ITUMA!                                     Leo"},
        {20, "                        (English text prepared by the Lakeview Games Club)"},
    }},
    .farewellLineCount = 13,
    .farewellClosing = "                      Hit any key to go back to system",

    .southName = "SOUTH",
    .northName = "NORTH",
    .southNameAt = {15, 5},
    .northNameAt = {5, 72},
    .escHint = "END=ESC",
    .southStore = "SOUTH's store",
    .northStore = "NORTH's store",
    .captureLabel = "CAPTURE",
    .southCaptureAt = {5, 4},
    .northCaptureAt = {15, 72},
    .captureEraserLength = 8,
    .southCaptureEraserAt = {5, 3},
    .northCaptureEraserAt = {15, 72},
    .southClockColumn = 5,
    .northClockColumn = 72,
    .southClockFrame = {28, 13, 74, 28},
    .northClockFrame = {564, 13, 610, 28},

    .famine = "FAMINE!",
    .southTakesAll = "SOUTH TAKES ALL!",
    .northTakesAll = "NORTH TAKES ALL!",
    .famineQuestion = "OK? (Y)",
    .famineHintSouth = " Answer (Y)es or ENTER!",
    .famineHintNorth = " Answer Y(es) or ENTER!",

    .turnPrefix = "",
    .turnSuffix = "'S TURN...",
    .turnColumn = 34,
    .forcedBoxLine = "  FORCED BOX: ",
    .forcedLetterColumn = 46,
    .forcedQuestion = " OK? (Y)",
    .forcedHint = " Answer Y(es) or ENTER!",
    .forcedHintAt = {23, 29},
    .freeChoiceHint = " Press SPACE or ENTER!",
    .chosenBoxLine = "   BOX CHOSEN: ",
    .chosenLetterColumn = 47,
    .confirmQuestion = "OK? (Y/n)",
    .confirmHint = "Answer Y(es) or ENTER, or N(o)!",
    .confirmHintAt = {23, 26},

    .southWon = "CONGRATULATIONS SOUTH,  YOU'VE WON!",
    .northWon = "CONGRATULATIONS NORTH,  YOU'VE WON!",
    .wonColumn = 23,
    .tie = "TIE GAME",
    .tieColumn = 37,
    .playAgainQuestion = "DO YOU WANT TO PLAY AGAIN, OR STOP? (P/s)",
    .playAgainColumn = 20,
    .playAgainHint = " Answer P(lay) or ENTER, or S(top)!",
    .playAgainHintColumn = 23,
    .southNameFrame = {28, 195, 74, 209},
    .northNameFrame = {564, 55, 610, 69},
    .winnerInnerFrame = {{{169, 262, 460, 282}, {169, 262, 460, 282}}},
    .winnerOuterFrame = {{{164, 258, 465, 286}, {164, 258, 465, 286}}},
    .tieInnerFrame = {281, 262, 357, 282},
    .tieOuterFrame = {276, 258, 362, 286},

    .yes = {'Y', 'y'},
    .no = {'N', 'n'},
    .play = {'P', 'p'},
    .stop = {'S', 's'},

    .blankLineLength = 43,
    .forcedBoxSecondConfirmation = false,
    .terminalTooSmall = "Please make the terminal {needed} or larger (it is {size})",
    .roomLinkTitle = "A room of your own, on the server",
    .roomLinkSend = "Send this link to the other player:",
    .roomLinkKey = "Press a key to see the game.",
    .messages = kEnglishMessages,
};

}  // namespace

// Hands out the one table by reference, with no copy and no set-up call needed first. kEnglish is
// constexpr at namespace scope, so it is initialised at compile time and lives as long as the
// program: a caller may keep the reference, and may call this even while other static objects are
// being built. The unnamed namespace keeps the table's own name private to this source file, so
// code elsewhere gets it through this function, and the const return type means the fields are
// read but not altered.
const Edition& EnglishEdition() { return kEnglish; }

}  // namespace ituma
