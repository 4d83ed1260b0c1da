// Every text the screens show reads against what lies under it: at least 3:1 between the
// text's colour and the pixels under its glyphs (WCAG's figure for large text), measured on
// the frames the screenshot scripts photograph (scripts/shots), in portrait and landscape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/sdl_window.h"
#include "tools/game_setup.h"
#include "tools/qa_driver.h"
#include "tools/scripted_capture.h"

namespace {

using namespace PairuGame;
using engine::DrawCmd;
using engine::DrawKind;
using engine::DrawList;
using engine::Rect;

constexpr double kLeast = 3.0;

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double luminance(double r, double g, double b) {
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}
double ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }
double channel(uint32_t p, int k) { return ((p >> (24 - 8 * k)) & 255) / 255.0; }
double channel(const engine::Color& c, int k) { return k == 0 ? c.r : k == 1 ? c.g : c.b; }

bool covers(const Rect& outer, const Rect& inner) {
  return outer.x <= inner.x + 1 && outer.y <= inner.y + 1 && outer.x + outer.w >= inner.x + inner.w - 1 &&
         outer.y + outer.h >= inner.y + inner.h - 1;
}

/// A text that something drawn later hides or dims (a panel's veil or box) is not read.
bool hidden(const DrawList& list, size_t index) {
  const DrawCmd& text = list.cmds[index];
  for (size_t k = index + 1; k < list.cmds.size(); ++k) {
    const DrawCmd& c = list.cmds[k];
    if ((c.kind == DrawKind::Rect || c.kind == DrawKind::Image) && c.color.a >= 0.5f && c.rotation == 0 &&
        covers(c.rect, text.rect))
      return true;
  }
  return false;
}

struct Reading {
  std::string text;
  double ratio;
};

/// The contrast of each text of `frame`: its colour (over what lies under it, for a
/// translucent text; its rim, for an outlined one) against the pixels under its glyphs, the
/// worst tenth of them ignored for the glyphs' soft edges.
std::vector<Reading> readings(const CapturedFrame& frame, engine::sdl::SdlWindow& window) {
  // Both pictures drawn here, the frame once before them: the renderer makes copies of
  // steady pictures as it goes, so only pictures drawn alike differ in the texts alone. The
  // texts are emptied in place, as the renderer keys those copies by place in the list.
  DrawList bare = frame.list;
  for (DrawCmd& c : bare.cmds)
    if (c.kind == DrawKind::Text) c.text.clear();
  auto draw = [&window](const DrawList& list) {
    window.draw(list);
    window.present();
    return window.readPixels();
  };
  draw(frame.list);
  const std::vector<uint32_t> under = draw(bare), over = draw(frame.list);
  std::vector<Reading> out;
  std::vector<const DrawCmd*> texts;
  for (const DrawCmd& c : frame.list.cmds)
    if (c.kind == DrawKind::Text) texts.push_back(&c);
  for (size_t i = 0; i < frame.list.cmds.size(); ++i) {
    const DrawCmd& t = frame.list.cmds[i];
    if (t.kind != DrawKind::Text || t.color.a < 0.05f || hidden(frame.list, i)) continue;
    std::vector<double> ratios;
    int open = 0;  // pixels of its rectangle that no other text shares
    const int x0 = std::max(0, int(t.rect.x)), x1 = std::min(frame.width, int(t.rect.x + t.rect.w));
    const int y0 = std::max(0, int(t.rect.y)), y1 = std::min(frame.height, int(t.rect.y + t.rect.h));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const engine::Vec2 p{float(x), float(y)};
        if (std::any_of(texts.begin(), texts.end(),
                        [&](const DrawCmd* o) { return o != &t && o->rect.contains(p); }))
          continue;  // where two texts overlap, neither is measured
        const size_t at = size_t(y) * size_t(frame.width) + size_t(x);
        const uint32_t bg = under[at], fg = over[at];
        double back[3], ink[3];
        const bool rimmed = t.outlineWidth >= 1.5f;
        const engine::Color fill = t.color, rim = t.outlineColor;
        for (int k = 0; k < 3; ++k) {
          const double b = channel(bg, k);
          back[k] = rimmed ? channel(rim, k) * rim.a + b * (1 - rim.a) : b;
          ink[k] = channel(fill, k) * fill.a + back[k] * (1 - fill.a);
        }
        ++open;
        // A glyph's pixel: the text changed it well, toward the text's colour.
        double moved = 0, before = 0, after = 0;
        for (int k = 0; k < 3; ++k) {
          moved += std::abs(channel(fg, k) - channel(bg, k));
          before += std::abs(channel(bg, k) - ink[k]);
          after += std::abs(channel(fg, k) - ink[k]);
        }
        if (moved < 0.35 || after >= before) continue;
        ratios.push_back(ratio(luminance(ink[0], ink[1], ink[2]), luminance(back[0], back[1], back[2])));
      }
    // A text that leaves its pixels almost as they were does not show at all (unless another
    // text shares most of its rectangle, where it is not measured).
    if (ratios.size() < 10) {
      if (open * 2 > (x1 - x0) * (y1 - y0)) out.push_back({t.text, 1.0});
      continue;
    }
    std::sort(ratios.begin(), ratios.end());
    out.push_back({t.text, ratios[ratios.size() / 10]});
  }
  return out;
}

/// A screenshot script with its captures kept in memory, for a screen of `w` x `h`.
std::string scriptFor(const std::filesystem::path& file, int w, int h) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::string s = std::regex_replace(text.str(), std::regex("@HOME@"), w > h ? "HomeL" : "HomeP");
  s = std::regex_replace(s, std::regex("\ncapture [^\n]*"), "\ncapture");
  return "screen " + std::to_string(w) + " " + std::to_string(h) + "\n" + s + "\ncapture\n";
}

TEST(TextContrast, EveryTextOfEveryScreenReadsAgainstWhatLiesUnderIt) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const std::filesystem::path shots = PAIRU_SHOTS_DIR;
  ASSERT_TRUE(std::filesystem::exists(shots));
  // Each text's least contrast over every frame, where it was seen: the lowest are printed,
  // for the figures a designer asks about.
  std::map<std::string, std::pair<double, std::string>> least;
  for (auto [w, h] : {std::pair{540, 960}, std::pair{960, 540}}) {
    auto window = openOffscreenWindow(w, h);
    ASSERT_NE(window, nullptr);
    for (const auto& entry : std::filesystem::directory_iterator(shots)) {
      if (entry.path().extension() != ".qa") continue;
      const std::string where =
          entry.path().stem().string() + " " + std::to_string(w) + "x" + std::to_string(h);
      ScriptedCapture capture(gameFontPath());
      std::vector<std::string> failures;
      capture.onCapture = [&](const CapturedFrame& f) {
        for (const Reading& r : readings(f, *window)) {
          if (r.ratio < kLeast) failures.push_back("'" + r.text + "' " + std::to_string(r.ratio));
          auto& [ratioSeen, seenWhere] = least[r.text];
          if (seenWhere.empty() || r.ratio < ratioSeen) least[r.text] = {r.ratio, where};
        }
      };
      QaOptions options;
      options.extend = [&](QaRegistry& registry) { capture.addCommand(registry); };
      std::istringstream in(scriptFor(entry.path(), w, h));
      std::ostringstream out, err;
      ASSERT_EQ(runQaScript(in, options, out, err), 0) << where << ": " << err.str();
      for (const std::string& f : failures) ADD_FAILURE() << where << ": " << f;
    }
  }
  std::vector<std::pair<double, std::string>> lowest;
  for (const auto& [text, seen] : least) lowest.push_back({seen.first, "'" + text + "' in " + seen.second});
  std::sort(lowest.begin(), lowest.end());
  lowest.resize(std::min<size_t>(lowest.size(), 10));
  for (const auto& [r, what] : lowest) std::cout << "least contrast " << r << ": " << what << "\n";
}

}  // namespace
