#include "tools/game_options.h"

#include <charconv>
#include <string_view>

namespace PairuGame {
namespace {
template <class T>
bool number(std::string_view s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool size(std::string_view s, int& w, int& h) {
  size_t x = s.find('x');
  return x != std::string_view::npos && number(s.substr(0, x), w) && number(s.substr(x + 1), h) && w >= 64 &&
         h >= 64 && w <= 8192 && h <= 8192;
}
}  // namespace

const char* gameUsage() {
  return "usage: pairu [options]\n"
         "  --screenshot FILE   render offscreen (no display needed) and write a PNG, then exit\n"
         "  --scene NAME        start in scene Startup, HomeP, HomeL or PlayP\n"
         "  --mode NAME         play mode (ClassicEasy, ClassicMedium, ClassicHard, Gravity,\n"
         "                      Explosion, TimeChallenge, NoMistake)\n"
         "  --level N           with --mode: play level N of that mode\n"
         "  --size WxH          window size in pixels (default 540x960)\n"
         "  --time SECONDS      with --screenshot: game time before the capture (default 2)\n"
         "  --script FILE       with --screenshot: run the QA-driver script FILE (- for standard\n"
         "                      input) headless and capture the state it ends in; its lines\n"
         "                      `capture FILE` write more screenshots on the way and\n"
         "                      `window W H` resizes the window (--scene, --mode, --level\n"
         "                      and --time are then not used)\n"
         "  --seed N            seed the random generator (replays a run exactly)\n"
         "  --store FILE        keep progress in FILE instead of the user's data directory\n"
         "  --quick-start       skip the start-up wait\n"
         "  --autoplay          let the bot play the levels on screen\n"
         "  --version, --help\n";
}

std::optional<GameOptions> parseGameOptions(int argc, char** argv, std::string& error) {
  GameOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string_view v;
    bool ok = true;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--quick-start") {
      o.quickStart = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--screenshot") {
      ok = value(v) && !v.empty();
      o.screenshot = v;
    } else if (a == "--script") {
      ok = value(v) && !v.empty();
      o.script = v;
    } else if (a == "--scene") {
      ok = value(v);
      o.scene = v;
    } else if (a == "--mode") {
      ok = value(v);
      o.mode = v;
    } else if (a == "--store") {
      ok = value(v) && !v.empty();
      o.storePath = v;
    } else if (a == "--level") {
      ok = value(v) && number(v, o.level) && o.level >= 1;
    } else if (a == "--size") {
      ok = value(v) && size(v, o.width, o.height);
    } else if (a == "--time") {
      ok = value(v);
      if (ok) {
        std::string s(v);
        char* end = nullptr;
        o.seconds = std::strtod(s.c_str(), &end);
        ok = end == s.c_str() + s.size() && o.seconds >= 0 && o.seconds <= 3600;
      }
    } else if (a == "--seed") {
      uint32_t n = 0;
      ok = value(v) && number(v, n);
      o.seed = n;
    } else {
      error = "unknown option " + std::string(a);
      return std::nullopt;
    }
    if (!ok) {
      error = "bad or missing value for " + std::string(a);
      return std::nullopt;
    }
  }
  if (!o.script.empty() && o.screenshot.empty()) {
    error = "--script needs --screenshot";
    return std::nullopt;
  }
  return o;
}

}  // namespace PairuGame
