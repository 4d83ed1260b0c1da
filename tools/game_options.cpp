/*
 * Turns the command line into a GameOptions, or into one error text. parseCommandLine splits argv
 * by the kOptions table and hands each option to take, which converts its value and stores it.
 * Rules that span several options wait until all have been read, so their order on the command
 * line does not matter. A failure at any step drops the half-filled options.
 */
#include "tools/game_options.h"

#include <array>
#include <charconv>
#include <cmath>
#include <iostream>
#include <string_view>

#include "tools/command_line.h"

namespace PairuGame {
namespace {

// Reads the whole of `s` as a number. from_chars skips no blanks and takes no plus sign, and it
// stops at the first character that does not fit, so the end check refuses "12x". By then `out`
// already holds 12: on false its value must not be used. A number too large for T comes back as an
// error in ec.
template <class T>
bool number(std::string_view s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// Splits at the first 'x': "640x480" gives 640 and 480, while "640x480x2" fails because the second
// part is not all digits. The limits come last, once both numbers have been read, so a refused
// size may already have changed w and h.
bool size(std::string_view s, int& w, int& h) {
  size_t x = s.find('x');
  return x != std::string_view::npos && number(s.substr(0, x), w) && number(s.substr(x + 1), h) && w >= 64 &&
         h >= 64 && w <= 8192 && h <= 8192;
}

// strtod also takes forms such as "1e3" (1000) and "inf", hence the finite and range checks. For
// an empty string the end pointer equals the end of the text, so only the separate empty test
// refuses it.
bool seconds(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out) && out >= 0 && out <= 3600;
}

// Each name here needs its branch in take, or the option is accepted and does nothing. A new name
// can also make a shortened one ambiguous: "--qui" already fits both quick-start and quit-after.
// "--level" still works beside "levels", since an exact name wins.
constexpr std::array kOptions{
    CommandLineOption{"help", false, 'h'},    CommandLineOption{"version", false, 'V'},
    CommandLineOption{"verbose", false, 'v'}, CommandLineOption{"screenshot", true},
    CommandLineOption{"script", true},        CommandLineOption{"scene", true},
    CommandLineOption{"mode", true},          CommandLineOption{"level", true},
    CommandLineOption{"size", true},          CommandLineOption{"time", true},
    CommandLineOption{"seed", true},          CommandLineOption{"store", true},
    CommandLineOption{"quick-start", false},  CommandLineOption{"autoplay", false},
    CommandLineOption{"fullscreen", false},   CommandLineOption{"levels", true},
    CommandLineOption{"stats", false},        CommandLineOption{"quit-after", true},
};

std::string invalid(std::string_view name, const std::string& value, const char* expected) {
  return "invalid value '" + value + "' for --" + std::string(name) + " (" + expected + ")";
}

/// Stores one option's value; "" when it is fine.
std::string take(GameOptions& o, std::string_view name, const std::string& v) {
  // The name arrives in full from the table, even when the user typed a prefix or a short letter,
  // so plain comparison is enough.
  if (name == "help") o.help = true;
  if (name == "version") o.version = true;
  if (name == "verbose") o.verbose = true;
  if (name == "quick-start") o.quickStart = true;
  if (name == "autoplay") o.autoplay = true;
  if (name == "fullscreen") o.fullscreen = true;
  if (name == "stats") o.stats = true;
  if (name == "screenshot" || name == "script" || name == "store" || name == "levels") {
    // "--store=" gets here with an empty value. Stored, it would look the same as an option that
    // was not given.
    if (v.empty()) return "--" + std::string(name) + " needs a file name";
    (name == "screenshot" ? o.screenshot
     : name == "script"   ? o.script
     : name == "store"    ? o.storePath
                          : o.levels) = v;
  }
  if (name == "scene") o.scene = v;
  // Kept unchecked: applyModeOptions looks the name up later, when the game is set up.
  if (name == "mode") o.mode = v;
  // Level 0 is refused because 0 in the field stands for no level chosen.
  if (name == "level" && (!number(v, o.level) || o.level < 1))
    return invalid(name, v, "a level number from 1");
  if (name == "size" && !size(v, o.width, o.height))
    return invalid(name, v, "WIDTHxHEIGHT, each 64 to 8192 pixels");
  if (name == "time") {
    double s = 0;
    if (!seconds(v, s)) return invalid(name, v, "seconds from 0 to 3600");
    // Set only after the value has passed. An explicit 0 still counts as given, unlike an empty
    // optional.
    o.seconds = s;
  }
  if (name == "quit-after") {
    double s = 0;
    if (!seconds(v, s)) return invalid(name, v, "seconds from 0 to 3600");
    o.quitAfter = s;
  }
  if (name == "seed") {
    // The type sets the range: "-1" and "4294967296" both fail to parse.
    uint32_t n = 0;
    if (!number(v, n)) return invalid(name, v, "an unsigned 32-bit integer");
    o.seed = n;
  }
  return "";
}

/// Options that only mean something together with another.
std::string checkCombinations(const GameOptions& o) {
  if (!o.script.empty() && o.screenshot.empty()) return "--script needs --screenshot";
  if (o.seconds && o.screenshot.empty()) return "--time needs --screenshot";
  // take lets no level below 1 through, so above 0 means that --level was given.
  if (o.level > 0 && o.mode.empty()) return "--level needs --mode";
  return "";
}

}  // namespace

// Written by hand, apart from kOptions: a change to an option, its limits or its default has to be
// made here too.
const char* gameUsage() {
  return "Usage: pairu [OPTION]...\n"
         "The tile-pair linking puzzle.\n"
         "\n"
         "  -h, --help              show this help and exit\n"
         "  -V, --version           show the version and exit\n"
         "  -v, --verbose           write the game's debug lines to standard error (errors\n"
         "                          are always written)\n"
         "      --fullscreen        start in fullscreen (F11 or Alt+Enter toggles it)\n"
         "      --size=WxH          window size in pixels (default: fitted to the screen;\n"
         "                          540x960 for a screenshot)\n"
         "      --quick-start       skip the start-up wait\n"
         "      --store=FILE        keep progress in FILE instead of the user's data folder\n"
         "      --stats             print when the first frame was shown and, at the end, the\n"
         "                          frames run and drawn and the CPU time used\n"
         "      --quit-after=SECONDS  end the game after that many seconds (0: after the\n"
         "                          first frame)\n"
         "\n"
         "For designers (progress is kept in memory unless --store is given):\n"
         "      --scene=NAME        start in scene Startup, HomeP, HomeL or PlayP\n"
         "      --mode=NAME         play mode (ClassicEasy, ClassicMedium, ClassicHard, Gravity,\n"
         "                          Explosion, TimeChallenge, NoMistake)\n"
         "      --level=N           with --mode: play level N of that mode\n"
         "      --autoplay          let the bot play the levels on screen\n"
         "      --seed=N            seed the random generator (replays a run exactly)\n"
         "      --levels=FILE       play the modes and levels of FILE instead of the built-in\n"
         "                          ones (a file with errors stops the game: exit status 2)\n"
         "      --screenshot=FILE   render offscreen (no display needed), write a PNG, exit\n"
         "      --time=SECONDS      with --screenshot: game time before the capture (default 2)\n"
         "      --script=FILE       with --screenshot: run the QA-driver script FILE (- for\n"
         "                          standard input) headless and capture the state it ends in;\n"
         "                          its lines `capture FILE` write more screenshots on the way\n"
         "                          and `window W H` resizes the window (--scene, --mode,\n"
         "                          --level and --time are then not used)\n"
         "\n"
         "Keys: arrows move the cursor, Enter or Space picks a tile, Esc or P pauses,\n"
         "H hint, S swap, Tab and Enter for panel buttons, F11 or Alt+Enter fullscreen.\n";
}

std::optional<GameOptions> parseGameOptions(int argc, char** argv, std::string& error) {
  GameOptions o;
  std::vector<std::string> operands;
  auto handle = [&o](std::string_view name, const std::string& value) { return take(o, name, value); };
  if (!parseCommandLine(argc, argv, kOptions, handle, operands, error)) return std::nullopt;
  // The game takes no operands; the first one is enough for the message.
  if (!operands.empty()) {
    error = "unexpected argument '" + operands.front() + "'";
    return std::nullopt;
  }
  error = checkCombinations(o);
  if (!error.empty()) return std::nullopt;
  return o;
}

// Returns the exit status, so that a caller can print and leave in one statement.
int reportUsageError(const std::string& error) {
  std::cerr << "pairu: " << error << "\nTry 'pairu --help' for more information.\n";
  return 2;
}

}  // namespace PairuGame
