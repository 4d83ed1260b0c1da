/*
 * Builds the loading screen: camera, canvas and background, then the logo, and a card with a
 * spinner and a text label. The label starts empty and is handed to a LoadingInGame component,
 * which sits on an object of its own outside the canvas.
 */
#include "screens/startup_scene.h"

#include "platform/canvas.h"
#include "platform/engine.h"
#include "screens/home_widgets.h"
#include "screens/loading_in_game.h"
#include "screens/ui_factory.h"

namespace PairuGame {

void buildStartupScene(engine::Engine& engine) {
  ui::makeCamera(engine, homeui::palette::camera);
  engine::Object& canvas = ui::makeCanvas(engine);
  // The game may start in either orientation.
  const auto& device = engine.device();
  // A square screen counts as upright and keeps the canvas's own reference resolution. The flag
  // also shifts the logo and the card, so that both fit the lower height.
  bool wide = device.screenWidth > device.screenHeight;
  if (wide) canvas.getComponent<engine::Canvas>()->setReferenceResolution({1920, 1080});
  homeui::makeBackground(engine, canvas);

  engine::Object& logo =
      ui::makeRect(engine, canvas, "Logo", {0.5f, wide ? 0.68f : 0.62f}, {0, 0}, {880, 309});
  ui::addImage(logo, "logo").raycastTarget = false;
  // A light card keeps the spinner and the dots readable on every background.
  engine::Object& card =
      ui::makeRect(engine, canvas, "Card", {0.5f, wide ? 0.3f : 0.36f}, {0, 0}, {320, 340});
  ui::addImage(card, "panel", engine::Color{1, 1, 1, 0.85f}).raycastTarget = false;
  homeui::makeSpinner(engine, card, {0.5f, 0.5f}, {0, 50}, 150).getComponent<engine::Image>()->color =
      homeui::palette::ink;
  auto& dots = homeui::makeText(engine, card, "LoadingText", "", {0.5f, 0.5f}, {0, -95}, {300, 100}, 96,
                                homeui::palette::ink);
  // Comes last because the component needs the label made above.
  engine::Object& loader = engine.createObject("LoadingInGame");
  loader.addComponent<LoadingInGame>().loadingText = &dots;
}

}  // namespace PairuGame
