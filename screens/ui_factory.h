#pragma once
// Small helpers that make the usual UI objects of our scenes, so every screen builds its
// widgets the same way. Sizes and positions are in UI units of the 1080 × 1920 reference
// canvas; anchors are fractions of the parent's rectangle.
#include <functional>
#include <string>

#include "platform/button.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/rect_transform.h"

namespace engine {
class Canvas;
class Engine;
}  // namespace engine

namespace PairuGame::ui {

/// The scene's camera (ten world units from the bottom of the screen to the top).
engine::Object& makeCamera(engine::Engine& e, engine::Color background);
/// A canvas over the whole screen.
engine::Object& makeCanvas(engine::Engine& e, const std::string& name = "Canvas");
/// The canvas's size in its own units, as the UI layout will find it for this screen.
engine::Vec2 canvasSize(engine::Engine& e, const engine::Canvas& canvas);

/// A plain rectangle object: anchored at `anchor` (both anchors the same point), `pos` from it.
engine::Object& makeRect(engine::Engine& e, engine::Object& parent, const std::string& name,
                         engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size);
/// A rectangle that fills its parent, inset by `margin`.
engine::Object& makeFill(engine::Engine& e, engine::Object& parent, const std::string& name,
                         float margin = 0);

engine::Image& addImage(engine::Object& o, const std::string& sprite,
                        engine::Color color = engine::Color::white());
engine::Label& addLabel(engine::Object& o, const std::string& text, float fontSize,
                        engine::Color color = engine::Color::white(),
                        engine::TextAlign align = engine::TextAlign::Center);
/// Makes `o` a button: taps on its image call `onClick`.
engine::Button& addButton(engine::Object& o, std::function<void()> onClick);

/// A panel: a full-screen dimming veil that eats taps, holding a rounded box of `boxSize`.
/// Returns the panel root (the veil); the box is its child named "Box".
engine::Object& makePanel(engine::Engine& e, engine::Object& parent, const std::string& name,
                          engine::Vec2 boxSize);
/// A labelled pill button with an optional icon, under `parent`.
engine::Object& makeTextButton(engine::Engine& e, engine::Object& parent, const std::string& name,
                               const std::string& text, engine::Vec2 anchor, engine::Vec2 pos,
                               engine::Vec2 size, const std::string& sprite, std::function<void()> onClick);
/// A round icon button.
engine::Object& makeIconButton(engine::Engine& e, engine::Object& parent, const std::string& name,
                               const std::string& icon, engine::Vec2 anchor, engine::Vec2 pos, float size,
                               std::function<void()> onClick);

/// Registers the sprites of assets/ui, assets/tiles (by file name without extension) once.
void registerSprites();

}  // namespace PairuGame::ui
