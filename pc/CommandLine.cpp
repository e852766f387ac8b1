/*
 * Walks the words once, left to right, settling each option's name and value before handing it
 * over. Options ahead of a fault have therefore already been taken when it is reported.
 */
#include "pc/CommandLine.h"

namespace ituma {

bool ReadCommandLine(const std::vector<std::string>& args, const std::vector<OptionSpelling>& spellings,
                     const std::function<bool(std::size_t option, const std::string& value)>& take,
                     std::optional<CommandLineFault>& fault) {
  fault.reset();
  std::vector<bool> given(spellings.size(), false);
  const auto refuse = [&](CommandLineFault::Kind kind, std::string name) {
    fault = CommandLineFault{kind, std::move(name)};
    return false;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;  // --name=value
    // Split at the first `=` only: `--a=b=c` gives `--a` and `b=c`, while `-x=1` stays whole.
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name.resize(eq);
    }
    std::size_t r = 0;
    while (r < spellings.size() && spellings[r].name != name) ++r;
    if (r == spellings.size()) {
      return refuse(
          name.rfind("-", 0) == 0 ? CommandLineFault::kUnknownOption : CommandLineFault::kUnexpectedArgument,
          name);
    }
    if (given[r]) return refuse(CommandLineFault::kGivenTwice, name);
    given[r] = true;
    std::string value;
    if (!spellings[r].takesValue) {
      // `--flag=` is refused too, since an empty inline value still counts as one.
      if (inlineValue) return refuse(CommandLineFault::kTakesNoValue, name);
    } else if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size()) {
      // The next word is consumed even if it starts with a dash; the increment keeps the loop from
      // reading it as an option.
      value = args[++i];
    } else {
      return refuse(CommandLineFault::kNeedsValue, name);
    }
    if (!take(r, value)) return false;
  }
  return true;
}

}  // namespace ituma
