// The command line's words read as options, by the rules every program of
// the game keeps: each option at most once, a value after its option either
// as the next word or after `=` (`--level=3`), a flag never with a value.
// What each option means, and the words of a refusal, are the caller's.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ituma {

// An option as it is written: its name, and whether a value follows it.
struct OptionSpelling {
  std::string_view name;
  bool takesValue = false;
};

// What is wrong with the command line, and the word or option it is about.
struct CommandLineFault {
  enum Kind { kUnknownOption, kUnexpectedArgument, kGivenTwice, kTakesNoValue, kNeedsValue };
  Kind kind;
  std::string name;
};

// Hands each option of `args` to `take`, in order: its index among
// `spellings` and its value ("" for a flag). Stops at the first fault, said
// in `fault`, or at the first option that `take` refuses (returning false,
// with `fault` left empty); true when every option was taken.
bool ReadCommandLine(const std::vector<std::string>& args, const std::vector<OptionSpelling>& spellings,
                     const std::function<bool(std::size_t option, const std::string& value)>& take,
                     std::optional<CommandLineFault>& fault);

}  // namespace ituma
