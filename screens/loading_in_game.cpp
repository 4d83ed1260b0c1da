#include "screens/loading_in_game.h"

#include <array>
#include <string>

#include "platform/engine.h"
#include "platform/random.h"

namespace PairuGame {

void LoadingInGame::onStart() {
  auto& device = engine().device();
  device.vSyncCount = 0;
  device.targetFrameRate = 999;
  startRoutine(LoadInGame());
  startRoutine(InGame());
}

engine::Routine LoadingInGame::LoadInGame() {
  static constexpr std::array<const char*, 6> kDots{".", "..", "...", "....", ".....", " "};
  co_await engine::wait(0.5);
  for (;;) {
    for (const char* dots : kDots) {
      if (auto* label = loadingText.get()) label->text = dots;
      co_await engine::wait(0.5);
    }
  }
}

engine::Routine LoadingInGame::InGame() {
  // Drawn even when the wait is skipped, so that a seeded run draws the same numbers after
  // start-up with and without the flag.
  int seconds = engine::Random::range(6, 15);
  if (!quickStart) co_await engine::wait(double(seconds));
  engine().loadScene("HomeP", engine::LoadMode::AtOnce);
}

engine::Routine LoadingInGame::LoadScreen() {
  co_await engine::wait(0.25);
  std::string screen = engine().store().getString("Screen");
  if (screen == "Portrait")
    engine().device().setOrientation(engine::ScreenOrientation::Portrait);
  else if (screen == "LandscapeLeft")
    engine().device().setOrientation(engine::ScreenOrientation::LandscapeLeft);
}

}  // namespace PairuGame
