// The window's events as the game loop hands them on: SDL's own events, pushed into an
// offscreen window, reach a level in play.
#include "tools/window_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "game/game_manager.h"
#include "platform/headless/headless_host.h"
#include "platform/sdl/sdl_window.h"
#include "screens/menu_manager.h"
#include "tests/test_support.h"
#include "tools/game_setup.h"

namespace {

using namespace PairuGame;

// Queues an event for the next deliver(). SDL_Event is a union, so the zeroed event gets its
// window byte first, and the key symbol is written only for a key press.
void push(Uint32 type, Uint8 windowEvent = 0, SDL_Keycode key = 0) {
  SDL_Event e{};
  e.type = type;
  e.window.event = windowEvent;
  if (type == SDL_KEYDOWN) e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

struct WindowInputTest : ::testing::Test {
  // Declared before the window, so the driver is chosen before SDL opens it and the override
  // outlives it.
  engine::test_support::EnvOverride driver{"SDL_VIDEODRIVER", "offscreen"};
  engine::HeadlessHost host;
  std::unique_ptr<engine::sdl::SdlWindow> window;

  void SetUp() override {
    engine::sdl::WindowOptions o;
    o.offscreen = true;
    window = engine::sdl::SdlWindow::open(o);
    // A fatal failure in SetUp makes gtest skip the test body, so no test dereferences a null
    // window.
    ASSERT_TRUE(window);
    setUpGame(host.engine());
    ASSERT_TRUE(host.engine().loadSceneNow("PlayP"));
    host.advance(5);
    ASSERT_NE(MenuManager::Instance.get(), nullptr);
    MenuManager::Instance->PlayGame();
    host.advance(1);
  }
  // Pushed events reach the engine only here, when the window's queue is polled.
  void deliver() { deliverWindowEvents(host.engine(), window->pollEvents(host.device())); }
  GameManager& game() { return *GameManager::Instance.get(); }
  bool pausePanelShown() { return MenuManager::Instance->GUI_Pause->activeSelf(); }
};

TEST_F(WindowInputTest, LosingTheFocusStopsTheClockUntilThePlayerResumes) {
  const float before = game().time;
  // Shows the clock had been running; otherwise a clock stuck at 0 would pass the equality checks
  // below.
  ASSERT_GT(before, 0.9f);
  push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
  deliver();
  host.advance(3);
  // Exact float equality is meant: even one small step of the clock must fail.
  EXPECT_EQ(game().time, before) << "the clock stands while the window is away";
  EXPECT_EQ(game().State, GameManager::GameState::Pause);
  EXPECT_TRUE(pausePanelShown());

  push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
  deliver();
  host.advance(1);
  EXPECT_EQ(game().time, before) << "coming back shows the pause panel, it does not resume";
  EXPECT_TRUE(pausePanelShown());

  push(SDL_KEYDOWN, 0, SDLK_ESCAPE);
  deliver();
  host.advance(1);
  EXPECT_GT(game().time, before);
  EXPECT_FALSE(pausePanelShown());
}

TEST_F(WindowInputTest, MinimisingPausesToo) {
  push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
  deliver();
  // No frame is advanced first, so the pause has to take effect during delivery itself.
  EXPECT_EQ(game().State, GameManager::GameState::Pause);
  EXPECT_FALSE(game().isPlaying);
}

}  // namespace
