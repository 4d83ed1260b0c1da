/*
 * Turns argv into a LevelsOptions, or into one line of error text. parseLevelsOptions drives
 * getopt_long: readOption stores each option's value as it comes, and once the options are used up
 * readCommand sorts the remaining words into a command and its files. Errors travel as strings,
 * with an empty one meaning success, and the first error ends the parse. The work goes through
 * getopt's global variables (optind, opterr, optopt, optarg), so two parses must not run at the
 * same time.
 */
#include "tools/levels/levels_options.h"

#include <getopt.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace PairuGame {

namespace {

// Codes for options without a short letter. They start at 256, above any char value, so they
// cannot collide with the letters that getopt_long returns for the others.
enum LongOnly { kPace = 256, kLook, kCsv, kChart, kBot };

const option kOptions[] = {
    {"mode", required_argument, nullptr, 'm'},   {"level", required_argument, nullptr, 'l'},
    {"seeds", required_argument, nullptr, 's'},  {"jobs", required_argument, nullptr, 'j'},
    {"pace", required_argument, nullptr, kPace}, {"look", required_argument, nullptr, kLook},
    {"csv", required_argument, nullptr, kCsv},   {"chart", required_argument, nullptr, kChart},
    {"bot", required_argument, nullptr, kBot},   {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},      {nullptr, 0, nullptr, 0}};
// The leading colon makes getopt_long return ':' instead of '?' when an argument is missing, and
// complaint() tells the two cases apart by that code.
const char kShortOptions[] = ":m:l:s:j:hV";

// Accepts text only when from_chars consumes all of it, so "12x", "+5", " 5" and an empty string
// fail, as does a number too large for int. A number that parses but lies outside low..high has
// already been written to `out`, so callers must drop the options when this returns false.
bool wholeNumber(const char* text, int low, int high, int& out) {
  std::string_view s(text);
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && out >= low && out <= high;
}

// The test of *text catches the empty string, for which strtod stops at once and *end is already
// '\0'. strtod also reads "inf" and "nan", which isfinite turns down. As in wholeNumber, `out` is
// written even when the result is false.
bool seconds(const char* text, double low, double high, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return *text && *end == '\0' && std::isfinite(out) && out >= low && out <= high;
}

/// The name an option was given by on the command line, for messages.
std::string spelled(int code, int longIndex) {
  // glibc accepts unique prefixes of long names, so the name is taken from the table: "--lev 0" is
  // reported as --level. For a short option longIndex stays -1 and the code is the letter itself.
  if (longIndex >= 0) return std::string("--") + kOptions[longIndex].name;
  return std::string("-") + char(code);
}

/// getopt_long's complaint in its own GNU wording (its printing is off, so tests can read it).
std::string complaint(int code, char** argv) {
  // For a long option optind has already moved past the offending word, so the word before it is
  // the one to quote. Anything from '=' on is cut off for the messages that name only the option.
  const std::string arg = optind > 0 ? argv[optind - 1] : "";
  const bool isLong = arg.rfind("--", 0) == 0;
  const std::string longName = arg.substr(0, arg.find('='));
  const std::string shortName(1, char(optopt));
  if (code == ':')
    return isLong ? "option '" + longName + "' requires an argument"
                  : "option requires an argument -- '" + shortName + "'";
  // For a known long option given a value it does not take, such as --help=x, glibc sets optopt to
  // that option's code; for an unknown name it leaves 0.
  if (isLong)
    return optopt ? "option '" + longName + "' doesn't allow an argument"
                  : "unrecognized option '" + arg + "'";
  return "invalid option -- '" + shortName + "'";
}

/// Reads one option into `o`; returns the error, or "" when it was fine.
std::string readOption(int code, int longIndex, const char* value, LevelsOptions& o, bool& analyseOnly) {
  const std::string name = spelled(code, longIndex);
  // Presumes an option that belongs to analyse; only codes that match no case below, -h and -V,
  // reach the end and take it back. Those two come with a null value, which is why nothing above
  // the switch reads it.
  analyseOnly = true;
  switch (code) {
    case 'm': o.mode = value; return "";
    case 'l':
      return wholeNumber(value, 1, 100000, o.level)
                 ? ""
                 : "invalid level '" + std::string(value) + "' for " + name;
    case 's':
      return wholeNumber(value, 1, 10000, o.seeds)
                 ? ""
                 : "invalid number of seeds '" + std::string(value) + "' for " + name + " (1 to 10000)";
    case 'j':
      return wholeNumber(value, 1, 1024, o.jobs)
                 ? ""
                 : "invalid number of jobs '" + std::string(value) + "' for " + name + " (1 to 1024)";
    case kPace:
      return seconds(value, 0.02, 60, o.pace)
                 ? ""
                 : "invalid pace '" + std::string(value) + "' for " + name + " (0.02 to 60 seconds)";
    case kLook:
      return seconds(value, 0, 10, o.look)
                 ? ""
                 : "invalid look '" + std::string(value) + "' for " + name + " (0 to 10 seconds)";
    case kCsv: o.csvPath = value; return "";
    case kChart: o.chartPath = value; return "";
    case kBot:
      // The name is checked before plainBot is set, so a misspelt bot is an error and does not
      // quietly become the planner.
      if (std::string_view(value) != "planner" && std::string_view(value) != "plain")
        return "invalid bot '" + std::string(value) + "' for " + name + " (planner or plain)";
      o.plainBot = std::string_view(value) == "plain";
      return "";
  }
  analyseOnly = false;
  return "";
}

// Takes the words left after the options: the first is the command, the rest are files. The number
// of files is checked per command, at least one for check and at most one for analyse. Options of
// analyse are refused for check here, because only now is the command known; they may stand before
// it on the command line.
std::string readCommand(const std::vector<std::string>& words, bool sawAnalyseOption, LevelsOptions& o) {
  if (words.empty()) return "missing command (check or analyse)";
  const std::string& command = words.front();
  o.files.assign(words.begin() + 1, words.end());
  if (command == "check") {
    o.command = LevelsOptions::Command::Check;
    if (o.files.empty()) return "check needs at least one levels file";
    if (sawAnalyseOption) return "check takes no options but --help";
    return "";
  }
  if (command == "analyse" || command == "analyze") {
    o.command = LevelsOptions::Command::Analyse;
    if (o.files.size() > 1) return "analyse takes at most one levels file";
    return "";
  }
  return "unknown command '" + command + "' (check or analyse)";
}

}  // namespace

std::optional<LevelsOptions> parseLevelsOptions(int argc, char** argv, std::string& error) {
  LevelsOptions o;
  bool help = false, version = false, sawAnalyseOption = false;
  optind = 0;  // glibc: start afresh, so the parser can run more than once in a process
  opterr = 0;
  for (;;) {
    // Reset for each option, since getopt_long writes it only for long ones; a stale index would
    // make spelled() name the wrong option.
    int longIndex = -1;
    const int code = getopt_long(argc, argv, kShortOptions, kOptions, &longIndex);
    if (code == -1) break;
    if (code == '?' || code == ':') {
      error = complaint(code, argv);
      return std::nullopt;
    }
    if (code == 'h') help = true;
    if (code == 'V') version = true;
    bool analyseOnly = false;
    error = readOption(code, longIndex, optarg, o, analyseOnly);
    if (!error.empty()) return std::nullopt;
    sawAnalyseOption |= analyseOnly;
  }
  // Looked at only after all options were read, so a bad option is still an error beside --help.
  // No command word is needed here, and help wins when both were given.
  if (help || version) {
    o.command = help ? LevelsOptions::Command::Help : LevelsOptions::Command::Version;
    return o;
  }
  // getopt_long has moved the words that are not options to the end of argv, so they start at
  // optind whatever order they were typed in.
  error =
      readCommand(std::vector<std::string>(argv + std::min(optind, argc), argv + argc), sawAnalyseOption, o);
  if (!error.empty()) return std::nullopt;
  return o;
}

// The defaults and mode names are written out in this text, so a change to the defaults in
// LevelsOptions has to be repeated here by hand.
std::string levelsUsage() {
  return "Usage: pairu-levels check FILE...\n"
         "       pairu-levels analyse [FILE] [OPTION]...\n"
         "Check levels files, or let the bot play their levels and tell how hard each one is.\n"
         "\n"
         "Commands:\n"
         "  check FILE...         list every error of each levels file (file, mode, level and\n"
         "                        field); a good file gets a one-line summary; exit status 1\n"
         "                        when any file has an error\n"
         "  analyse [FILE]        the bot plays every level of FILE (default: the built-in\n"
         "                        content) once per seed, as a player arrives at it with the\n"
         "                        mode's own stocks, and a table tells per level: clear rate,\n"
         "                        stars, hints and swaps used, free reshuffles, dead boards,\n"
         "                        time used against the limit and the score\n"
         "\n"
         "Options of analyse:\n"
         "  -m, --mode MODE       only this mode: ClassicEasy, ClassicMedium, ClassicHard,\n"
         "                        Explosion, TimeChallenge or NoMistake (Gravity plays the\n"
         "                        ClassicEasy levels)\n"
         "  -l, --level N         only level N (of every mode that has one)\n"
         "  -s, --seeds K         plays per level, with seeds 1 to K (default 20)\n"
         "  -j, --jobs J          plays at a time, each in its own process (default: one per\n"
         "                        core)\n"
         "      --pace SECONDS    game time the bot lets pass after each tap (default 0.5)\n"
         "      --look SECONDS    game time the bot spends on each tile it looks at before\n"
         "                        it spots a joinable pair, as a good player would, on the\n"
         "                        mean: each play's player takes half to one and a half\n"
         "                        times that (default 0.25; 0 spots every pair at once, as\n"
         "                        pairu-qa's autoplay)\n"
         "      --bot NAME        planner (default: looks ahead for a line of joins that\n"
         "                        clears the board) or plain (looks one join ahead)\n"
         "      --csv FILE        also write the figures to FILE as CSV\n"
         "      --chart FILE      also write an SVG chart of clear rate and time used per\n"
         "                        level: FILE for one mode, FILE with the mode's name before\n"
         "                        its extension for several\n"
         "\n"
         "  -h, --help            show this help and exit\n"
         "  -V, --version         show the version and exit\n"
         "\n"
         "The same command prints the same figures: plays are seeded. A progress bar shows on\n"
         "the terminal while the bot plays. See docs/levels.md for the levels file and a worked\n"
         "example.\n";
}

}  // namespace PairuGame
