// The words a person reads outside the game's own screens: the help, the
// refusals of the command line, the failures of the files, of the back ends
// and of a room's connection. Each edition has its own (editions/), written
// in UTF-8 as the terminal prints them; every layer that says something
// takes them from the edition it runs.
//
// A message that names something has {1}, {2}... where it goes, filled by
// Fill; the comment of each says what they are.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

// A message only the native programs say (the help of their options, the
// failures of the files, the terminal, the window and the rooms that the
// browser build has none of): the browser's download leaves its text out.
#ifdef __EMSCRIPTEN__
#define ITUMA_NATIVE(text) ""
#else
#define ITUMA_NATIVE(text) text
#endif

namespace ituma {

struct Messages {
  // The help: {1} the program, {2} the levels ("1..5"), {3} the lowest, {4}
  // the strongest. The native program's, and the browser page's (?help).
  std::string_view help;
  std::string_view pageHelp;

  // The command line's refusals; each is followed by tryHelp.
  std::string_view tryHelp;             // " (try --help)"
  std::string_view unknownOption;       // {1} the word
  std::string_view unexpectedArgument;  // {1} the word
  std::string_view givenTwice;          // {1} the option
  std::string_view takesNoValue;        // {1} the option
  std::string_view needsValue;          // {1} the option
  std::string_view needsFileName;       // {1} the option
  std::string_view needsOption;         // {1} the option, {2} the one it needs
  std::string_view meansNothingWith;    // {1} the option, {2} the run's or the other option
  std::string_view badValue;            // {1} the option, {2} the value, {3} what was expected
  std::string_view expectedScale;
  std::string_view expectedDrawing;
  std::string_view expectedPalette;
  std::string_view expectedTime;
  std::string_view expectedSide;
  std::string_view expectedLevels;  // {1} the lowest, {2} the strongest
  std::string_view expectedLink;
  std::string_view windowOrTerminal;
  std::string_view roomComputerBoth;
  std::string_view headlessWith;  // {1} --window or --terminal

  // The program's run.
  std::string_view noDisplayNoTerminal;
  std::string_view noTerminalInstead;  // {1} why the window did not open
  std::string_view writeError;         // {1} the reason
  std::string_view outOfMemory;
  std::string_view unexpectedError;
  std::string_view writeFailed;  // the reason when the system gives none

  // The files written and read.
  std::string_view traceFile;          // what the trace file is called in the next two
  std::string_view recordFile;         // the record's
  std::string_view cannotWrite;        // {1} the file's name for it, {2} its path, {3} the reason
  std::string_view lacksItsEnd;        // {1} the file's name for it, {2} its path: after a signal
  std::string_view lacksItsEndPlayer;  // the same, after the player's ESC or the window's close
  std::string_view browserWritesNoFiles;
  std::string_view sameAsOutput;    // {1} the option, {2} the path
  std::string_view sameFile;        // {1} and {2} the options, {3} the path
  std::string_view cannotReadKeys;  // {1} the file, quoted; {2} the reason
  std::string_view keysCannotBeOpened;
  std::string_view keysCannotBeRead;
  std::string_view keysTooLarge;  // {1} the file, quoted; {2} the most, in megabytes
  std::string_view headlessOnlyNative;
  std::string_view cannotWritePicture;     // {1} the path, {2} the reason
  std::string_view folderCannotBeWritten;  // {1} the folder, {2} the reason

  // The headless run's keys: {1} the token, quoted; {2} the bound in seconds.
  std::string_view waitTooLong;
  std::string_view waitsTooLong;
  std::string_view unknownKeyToken;  // {1} the token
  std::string_view badPress;         // {1} the token
  std::string_view pressOutside;     // {1} the token

  // The terminal.
  std::string_view brailleNeedsUtf8;
  std::string_view terminalInUse;
  std::string_view noTerminal;
  std::string_view terminalModes;          // {1} the reason
  std::string_view terminalCannotWake;     // {1} the reason
  std::string_view terminalNoDescription;  // {1} the reason
  std::string_view terminalUnknown;        // {1} TERM
  std::string_view terminalNoCursor;       // {1} TERM
  std::string_view terminalNoSignalPipe;   // {1} the reason
  std::string_view withoutTerminal;

  // The window.
  std::string_view cannotOpenWindow;  // {1} the reason
  std::string_view waylandWithoutRuntime;
  std::string_view noDisplay;
  std::string_view noDisplayAnswers;
  std::string_view noDisplayConnection;  // {1} the shortage
  std::string_view cannotLoadWindow;     // {1} the reason
  std::string_view windowNoProc;         // {1} the module's installed path
  std::string_view windowNoModule;       // {1} the module's file, {2} the other folder
  std::string_view windowOtherHeaders;   // {1} the module, {2} its version, {3} the program's
  std::string_view windowNoEntry;        // {1} the module, {2} the entry point
  std::string_view unknownReason;
  std::string_view withoutWindow;

  // A room of a server (--join).
  std::string_view badJoin;         // {1} the link, {2} why
  std::string_view otherEdition;    // {1} the room's edition, {2} this one's, {3} the program to use
  std::string_view englishEdition;  // as {1} and {2} above
  std::string_view frenchEdition;
  std::string_view computerWhenJoining;
  std::string_view cannotJoin;   // {1} why
  std::string_view leftTheRoom;  // {1} why
  std::string_view linkForm;
  std::string_view linkUser;
  std::string_view linkIpv6Unclosed;
  std::string_view linkIpv6Wrong;
  std::string_view linkPortAfter;
  std::string_view linkNoServer;
  std::string_view linkPort;
  std::string_view linkNoPage;
  std::string_view linkCode;
  std::string_view serverFull;
  std::string_view cannotFindServer;   // {1} the host, {2} the reason
  std::string_view cannotReachServer;  // {1} the server, {2} the reason
  std::string_view cannotNameForTls;
  std::string_view noSecureConnection;  // {1} the server, {2} the reason
  std::string_view keepsNoRooms;        // {1} the server, {2} the reason
  std::string_view serverClosed;
  std::string_view connectionLost;  // {1} the reason
  std::string_view noAnswerInTime;  // {1} the server
  // The server's refusals, which it words in English: those it is known to
  // send, in the edition's words, and any other quoted.
  std::string_view roomPlaysEnglish;
  std::string_view roomPlaysFrench;
  std::string_view noSuchRoom;
  std::string_view roomHasNoPlace;
  std::string_view seatTakenBack;
  std::string_view cannotStartRoom;
  std::string_view serverSays;  // {1} the server's words
  // What a device in a room tells its player beside the screen, as the
  // page does (platform/web/Room.js): its seat, whose turn it is, and the
  // other player gone or back.
  std::string_view roomYouSouth;
  std::string_view roomYouNorth;
  std::string_view roomWatching;
  std::string_view roomWaitingSouth;
  std::string_view roomWaitingNorth;
  std::string_view roomWaitingEither;
  std::string_view roomYourTurn;
  std::string_view roomSouthLeft;
  std::string_view roomNorthLeft;
  std::string_view roomSouthBack;
  std::string_view roomNorthBack;
};

// `pattern` with {1}, {2}... replaced by the values in their order; a
// number without its value is left as it is. Inline: the window's module
// says its failures with it too.
inline std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9' &&
        pattern[i + 2] == '}') {
      const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (n < values.size()) {
        out += *(values.begin() + n);
        i += 2;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace ituma
