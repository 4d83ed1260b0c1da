#pragma once
// The keyboard and the gamepads, as the game's keys: SDL key events become KeyPresses, and a
// gamepad's d-pad, left stick and buttons the keys a keyboard player would press (A Enter,
// B back, X hint, Y swap, Start pause, the shoulders Tab). Gamepads are opened as they are
// plugged in.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "platform/keys.h"
#include "platform/sdl/window_events.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine::sdl {

class SdlInput {
 public:
  /// `gamepads`: open the game-controller subsystem (a real window's input only).
  explicit SdlInput(bool gamepads = true);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  /// Adds the key that `e` stands for to `out`; false when `e` is no key or gamepad event.
  bool handle(const SDL_Event& e, WindowEvents& out);

  /// The game's key for an SDL key code and modifiers; nothing for keys it does not use.
  static std::optional<KeyPress> fromKeyboard(int32_t keycode, uint16_t modifiers, bool repeat);
  /// The key a gamepad button (SDL_GameControllerButton) stands for.
  static std::optional<KeyPress> fromGamepadButton(int button);

 private:
  void stick(int axis, int16_t value, WindowEvents& out);
  struct ControllerClose {
    void operator()(_SDL_GameController* c) const;
  };
  std::map<int32_t, std::unique_ptr<_SDL_GameController, ControllerClose>> controllers_;
  int stickX_ = 0, stickY_ = 0;  ///< -1, 0, 1: where the left stick points, as a d-pad
  bool ready_ = false;           ///< the game-controller subsystem is up
};

}  // namespace engine::sdl
