#pragma once
// Widgets shared by the start-up and home screens: the random background, round icon
// buttons and the spinning loading mark.
#include <functional>
#include <string>

#include "platform/image.h"
#include "platform/label.h"
#include "platform/math.h"
#include "platform/object.h"

namespace engine {
class Engine;
}

namespace PairuGame::homeui {

/// Colours of the home screens, so both orientations and the start-up screen match.
namespace palette {
inline constexpr engine::Color ink = engine::Color::rgb(61, 38, 105);
inline constexpr engine::Color sky = engine::Color::rgb(74, 144, 226);
inline constexpr engine::Color grape = engine::Color::rgb(142, 98, 214);
inline constexpr engine::Color coral = engine::Color::rgb(235, 87, 87);
inline constexpr engine::Color camera = engine::Color::rgb(28, 36, 64);
/// The loading screens' ground, the evening background's deepest colour.
inline constexpr engine::Color night = engine::Color::rgb(31, 34, 80);
/// The coral deepened for text and marks on a light card (5:1 against white).
inline constexpr engine::Color eraseInk = engine::Color::rgb(196, 48, 48);
}  // namespace palette

/// A full-screen "Background" holding bg_0, bg_1 and bg_2 (all hidden, each cropped to fill the
/// screen, wide pictures on a wide screen); its BG keeps one.
engine::Object& makeBackground(engine::Engine& e, engine::Object& canvas);

/// A round, coloured button with a white icon; `icon` is the icon's image (the switches
/// change its sprite).
struct RoundButton {
  engine::Object& object;
  engine::Image& icon;
};
RoundButton makeRoundButton(engine::Engine& e, engine::Object& parent, const std::string& name,
                            const std::string& icon, engine::Vec2 anchor, engine::Vec2 pos, float size,
                            engine::Color color, std::function<void()> onClick);

/// What a loading overlay shows on its opaque ground: the logo, and the spinning mark over
/// the label (returned) that the overlay's Loading animates.
engine::Label& makeLoadingFace(engine::Engine& e, engine::Object& overlay);

/// A circling arrow that spins clockwise while it is shown.
engine::Object& makeSpinner(engine::Engine& e, engine::Object& parent, engine::Vec2 anchor, engine::Vec2 pos,
                            float size);

/// A label object of `size` at `anchor` + `pos`; taps go through it.
engine::Label& makeText(engine::Engine& e, engine::Object& parent, const std::string& name,
                        const std::string& text, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size,
                        float fontSize, engine::Color color);

}  // namespace PairuGame::homeui
