#include "screens/startup_scene.h"

#include "platform/engine.h"
#include "screens/home_widgets.h"
#include "screens/loading_in_game.h"
#include "screens/ui_factory.h"

namespace PairuGame {

void buildStartupScene(engine::Engine& engine) {
  using engine::Vec2;
  ui::makeCamera(engine, homeui::palette::camera);
  engine::Object& canvas = ui::makeCanvas(engine);
  homeui::makeBackground(engine, canvas);

  engine::Object& logo = ui::makeRect(engine, canvas, "Logo", {0.5f, 0.62f}, {0, 0}, {880, 309});
  ui::addImage(logo, "logo").raycastTarget = false;
  homeui::makeSpinner(engine, canvas, {0.5f, 0.36f}, {0, 0}, 150);

  // The dots stand alone on their line, under the spinner, as the start-up screen's only text.
  auto& dots = homeui::makeText(engine, canvas, "LoadingText", "", {0.5f, 0.36f}, {0, -150}, {600, 110}, 96,
                                homeui::palette::ink);
  engine::Object& loader = engine.createObject("LoadingInGame");
  loader.addComponent<LoadingInGame>().loadingText = &dots;
}

}  // namespace PairuGame
