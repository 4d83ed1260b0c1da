#pragma once
// Building blocks shared by the play scene's HUD and panels, so every panel of a level looks
// alike: a dimming veil with a box, titles and body text in the box's ink, round icon buttons
// and small stock counters.
#include <functional>
#include <string>

#include "platform/engine.h"
#include "platform/label.h"
#include "platform/math.h"
#include "platform/object.h"

namespace PairuGame::panels {

/// Ink for text on the light panel box.
inline constexpr engine::Color kInk = engine::Color::rgb(70, 52, 38);
/// Gold of the lit stars and of the headings on the dark HUD.
inline constexpr engine::Color kGold = engine::Color::rgb(255, 204, 51);
/// The orange of the swap and shop discs, deep as the orange buttons so white reads on it.
inline constexpr engine::Color kOrange = engine::Color::rgb(224, 98, 10);
/// The gold's deep twin, for figures on the light panel box, where gold does not read
/// (about 4:1 against the box; gold is 1.5:1).
inline constexpr engine::Color kAmber = engine::Color::rgb(178, 96, 0);
/// The red of a new best score on a panel.
inline constexpr engine::Color kBest = engine::Color::rgb(226, 58, 70);

/// A panel: a veil wider than the screen (so a panel group moved by the aspect rule still
/// covers it and eats every tap), holding a box of `boxSize` named "Box". Returns the veil.
engine::Object& makePanel(engine::Engine& e, engine::Object& parent, const std::string& name,
                          engine::Vec2 boxSize);
/// The box of a panel made by makePanel.
engine::Object& boxOf(engine::Object& panel);
/// A line of text in a rectangle of `size` at `pos` from `anchor` of `parent`.
engine::Label& addText(engine::Engine& e, engine::Object& parent, const std::string& name,
                       const std::string& text, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size,
                       float fontSize, engine::Color color = kInk);
/// A round button with a white icon over a tinted disc.
engine::Object& makeRoundButton(engine::Engine& e, engine::Object& parent, const std::string& name,
                                const std::string& icon, engine::Vec2 anchor, engine::Vec2 pos, float size,
                                engine::Color disc, std::function<void()> onClick);
/// A pill button with a caption.
engine::Object& makePillButton(engine::Engine& e, engine::Object& parent, const std::string& name,
                               const std::string& text, engine::Vec2 anchor, engine::Vec2 pos,
                               engine::Vec2 size, const std::string& sprite, std::function<void()> onClick);
/// A small disc with a number on it, placed on a corner of `parent`; returns its label.
engine::Label& addBadge(engine::Engine& e, engine::Object& parent, const std::string& name,
                        engine::Vec2 anchor, float size);

}  // namespace PairuGame::panels
