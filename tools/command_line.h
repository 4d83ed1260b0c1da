#pragma once
// GNU-style command lines for our programs, on getopt_long: `--name value`, `--name=value`,
// unambiguous prefixes of long names, bundled short flags, `--` before operands, and
// operands anywhere. Errors come back as text (in getopt's own wording) so that each program
// reports them its own way.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace PairuGame {

struct CommandLineOption {
  const char* name;         ///< long name, without the dashes
  bool takesValue = false;  ///< `--name VALUE` / `--name=VALUE`
  char shortName = 0;       ///< 0: long form only
};

/// Takes one option; returns "" when it is fine, else what is wrong with it.
using OptionHandler = std::function<std::string(std::string_view name, const std::string& value)>;

/// Parses argv[1..]; options go to `handle`, operands to `operands`. False (with `error`) at
/// the first bad option or the first error `handle` returns.
bool parseCommandLine(int argc, char** argv, std::span<const CommandLineOption> options,
                      const OptionHandler& handle, std::vector<std::string>& operands, std::string& error);

}  // namespace PairuGame
