// The second fuzzer: the command line and the key script. The input is cut
// at its zero bytes into fields. The first is the bytes of a keys file; each
// further one is an argument, whose first byte picks an option, a value the
// program knows, or (from 0x40 on) the field's bytes as they stand. The whole
// program then runs in-process, its output kept in memory. A crash, a
// sanitizer's report, an exit status other than 0, 1 and 2, or a failure
// that does not say why on standard error stops the fuzzer.
//
// Every run works in a folder of its own, and a '/' in an argument becomes
// '_', so that every file the program reads or writes lies in that folder
// (so the fuzzer's own corpus and artifact paths must be whole paths).
// Runs that would open a window or the terminal are only parsed; so are the
// runs whose waits or whose computer would take long (the first fuzzer
// plays the computer with a small budget).
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "editions/Edition.h"
#include "program/Options.h"
#include "program/Run.h"

namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 16> kOptions = {
    "--headless", "--keys",   "--screenshot", "--start-time", "--trace", "--computer", "--level", "--help",
    "--version",  "--window", "--terminal",   "--windowed",   "--keys=", "--trace=",   "-h",      "--"};

constexpr std::array<std::string_view, 32> kValues = {"@keys",
                                                      "keys",
                                                      "picture.png",
                                                      "trace.txt",
                                                      "12:00:00",
                                                      "23:59:59",
                                                      "00:00:00",
                                                      "24:00:00",
                                                      "south",
                                                      "north",
                                                      "both",
                                                      "1",
                                                      "2",
                                                      "3",
                                                      "4",
                                                      "5",
                                                      "0",
                                                      "6",
                                                      "",
                                                      "-",
                                                      "@",
                                                      "ENTER",
                                                      "+0.5",
                                                      "ENTER ENTER y",
                                                      "@missing",
                                                      "12:00",
                                                      "9:5:3",
                                                      "x",
                                                      "ESC +2",
                                                      "~ENTER",
                                                      "+",
                                                      "ENTER +3 ESC p"};

const char kKeysFile[] = "keys";

std::string Argument(std::string_view field) {
  std::string argument;
  const auto first = static_cast<unsigned char>(field.empty() ? 0x40 : field[0]);
  if (first < 0x20) {
    argument = kOptions[first % kOptions.size()];
    argument += field.substr(1);  // "--keys=" and "--trace=" take the rest
  } else if (first < 0x40) {
    argument = kValues[(first - 0x20) % kValues.size()];
  } else {
    argument = field;
  }
  for (char& c : argument)
    if (c == '/') c = '_';
  return argument;
}

// A whole number of more than six digits: a wait of days, or a time the
// virtual clock would take long to reach in steps of a second.
bool HasLongNumber(std::string_view text) {
  int digits = 0;
  bool fraction = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      if (++digits > 6 && !fraction) return true;
    } else {
      fraction = c == '.';
      digits = 0;
    }
  }
  return false;
}

// The folder the runs work in: made once, emptied after every run, removed
// when the fuzzer exits.
char workFolder[] = "/tmp/ituma-fuzz-XXXXXX";

void RemoveWorkFolder() {
  std::error_code error;
  fs::current_path("/", error);
  fs::remove_all(workFolder, error);
}

const char* WorkFolder() {
  static const bool made = [] {
    if (!mkdtemp(workFolder)) std::abort();
    fs::current_path(workFolder);
    std::atexit(RemoveWorkFolder);
    return true;
  }();
  static_cast<void>(made);
  return workFolder;
}

void EmptyFolder(const fs::path& folder) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) fs::remove_all(entry.path(), error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (HasLongNumber(input)) return 0;
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t end = input.find('\0', start);
    fields.push_back(
        input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  std::vector<std::string> args;
  for (std::size_t i = 1; i < fields.size(); ++i) args.push_back(Argument(fields[i]));

  std::string error;
  const auto options = ituma::ParseOptions(args, error);
  if (options && !options->help && !options->version) {
    if (!options->headless) return 0;  // a front end
    if ((options->computerSouth || options->computerNorth) && options->level >= 5) return 0;
  }

  const fs::path folder = WorkFolder();
  if (std::FILE* keys = std::fopen(kKeysFile, "wb")) {
    std::fwrite(fields[0].data(), 1, fields[0].size(), keys);
    std::fclose(keys);
  }
  const bool french = size > 0 && (data[0] & 1);
  std::ostringstream out, err;
  const int status = ituma::Run(args, french ? ituma::FrenchEdition() : ituma::EnglishEdition(), out, err);
  EmptyFolder(folder);

  const std::string message = err.str();
  if (status < 0 || status > 2 || (status != 0 && message.empty())) {
    std::fprintf(stderr, "status %d, standard error:\n%s\narguments:", status, message.c_str());
    for (const std::string& a : args) std::fprintf(stderr, " '%s'", a.c_str());
    std::fprintf(stderr, "\n");
    std::abort();
  }
  return 0;
}
