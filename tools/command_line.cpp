#include "tools/command_line.h"

#include <getopt.h>

namespace PairuGame {
namespace {

constexpr int kLongBase = 256;

/// The options whose long name starts with `prefix`; an exact name is the only match.
std::vector<size_t> matches(std::span<const CommandLineOption> options, std::string_view prefix) {
  std::vector<size_t> found;
  for (size_t i = 0; i < options.size(); ++i) {
    std::string_view name = options[i].name;
    if (name == prefix) return {i};
    if (name.starts_with(prefix)) found.push_back(i);
  }
  return found;
}

// getopt_long is kept quiet (opterr 0), so its complaints are put back into words here, as
// it would have printed them.
std::string describeLongError(std::span<const CommandLineOption> options, std::string_view arg,
                              bool missingValue) {
  std::string_view body = arg.substr(2);
  const size_t eq = body.find('=');
  std::string_view name = body.substr(0, eq);
  const std::vector<size_t> found = matches(options, name);
  if (found.size() > 1) return "option '--" + std::string(name) + "' is ambiguous";
  if (found.empty()) return "unrecognized option '" + std::string(arg) + "'";
  const std::string full = std::string("--") + options[found[0]].name;
  if (missingValue) return "option '" + full + "' requires an argument";
  return "option '" + full + "' doesn't allow an argument";
}

std::string describeShortError(char c, bool missingValue) {
  if (missingValue) return std::string("option requires an argument -- '") + c + "'";
  return std::string("invalid option -- '") + c + "'";
}

}  // namespace

bool parseCommandLine(int argc, char** argv, std::span<const CommandLineOption> options,
                      const OptionHandler& handle, std::vector<std::string>& operands, std::string& error) {
  std::vector<option> longOptions;
  // ':' first: a missing value is reported apart from an unknown option.
  std::string shortOptions = ":";
  for (size_t i = 0; i < options.size(); ++i) {
    const CommandLineOption& o = options[i];
    longOptions.push_back(
        {o.name, o.takesValue ? required_argument : no_argument, nullptr, kLongBase + static_cast<int>(i)});
    if (o.shortName) shortOptions += std::string(1, o.shortName) + (o.takesValue ? ":" : "");
  }
  longOptions.push_back({nullptr, 0, nullptr, 0});
  // 0 rather than 1 makes glibc start afresh, so a second parse in one process works too.
  optind = 0;
  opterr = 0;
  for (;;) {
    const int c = getopt_long(argc, argv, shortOptions.c_str(), longOptions.data(), nullptr);
    if (c == -1) break;
    if (c == '?' || c == ':') {
      // A long option's trouble leaves optopt 0 or its value; a short one's, its letter.
      const bool isLong = optopt == 0 || optopt >= kLongBase;
      error = isLong ? describeLongError(options, argv[optind - 1], c == ':')
                     : describeShortError(static_cast<char>(optopt), c == ':');
      return false;
    }
    size_t i = 0;
    if (c >= kLongBase) {
      i = static_cast<size_t>(c - kLongBase);
    } else {
      while (i < options.size() && options[i].shortName != c) ++i;
    }
    error = handle(options[i].name, optarg ? std::string(optarg) : std::string());
    if (!error.empty()) return false;
  }
  for (int i = optind; i < argc; ++i) operands.emplace_back(argv[i]);
  return true;
}

}  // namespace PairuGame
