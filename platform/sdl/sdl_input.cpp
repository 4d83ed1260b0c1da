/*
 * Turns SDL events into key presses appended to the caller's WindowEvents. `handle` sorts events
 * by type and passes them to the static keyboard and button tables or to `stick`, which remembers
 * each axis's direction so that a held stick gives one press. Controllers are owned in a map from
 * their arrival until their removal or the destructor.
 */
#include "platform/sdl/sdl_input.h"

#include <SDL.h>

#include "platform/log.h"

namespace engine::sdl {
namespace {

/// The stick counts as pushed past this, and as back in the middle below the second.
constexpr int kStickPushed = 20000, kStickCentred = 10000;

KeyPress press(Key k, bool shift = false) {
  KeyPress p;
  p.key = k;
  p.shift = shift;
  return p;
}

}  // namespace

void SdlInput::ControllerClose::operator()(_SDL_GameController* c) const { SDL_GameControllerClose(c); }

SdlInput::SdlInput(bool gamepads) {
  if (!gamepads) return;
  // Remembered so that the destructor gives back the subsystem only if this object obtained it;
  // without it the keyboard still works.
  ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!ready_) Log::info(std::string("no gamepads: ") + SDL_GetError());
}

SdlInput::~SdlInput() {
  // The controllers must be closed while their subsystem is still up, so this cannot be left to
  // the member's own destruction, which comes after the body.
  controllers_.clear();
  if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<KeyPress> SdlInput::fromKeyboard(int32_t keycode, uint16_t modifiers, bool repeat) {
  std::optional<Key> key;
  switch (keycode) {
    case SDLK_LEFT: key = Key::Left; break;
    case SDLK_RIGHT: key = Key::Right; break;
    case SDLK_UP: key = Key::Up; break;
    case SDLK_DOWN: key = Key::Down; break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key = Key::Return; break;
    case SDLK_SPACE: key = Key::Space; break;
    case SDLK_ESCAPE: key = Key::Escape; break;
    case SDLK_AC_BACK: key = Key::Back; break;
    case SDLK_TAB: key = Key::Tab; break;
    case SDLK_p: key = Key::P; break;
    case SDLK_h: key = Key::H; break;
    case SDLK_s: key = Key::S; break;
    case SDLK_F11: key = Key::F11; break;
    default: return std::nullopt;
  }
  // Unmapped codes have already returned, so `key` holds a value here. Either Shift or either Alt
  // key sets its flag.
  KeyPress p = press(*key, (modifiers & KMOD_SHIFT) != 0);
  p.alt = (modifiers & KMOD_ALT) != 0;
  p.repeat = repeat;
  return p;
}

std::optional<KeyPress> SdlInput::fromGamepadButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return press(Key::Left);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return press(Key::Right);
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return press(Key::Up);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return press(Key::Down);
    case SDL_CONTROLLER_BUTTON_A: return press(Key::Return);
    case SDL_CONTROLLER_BUTTON_B: return press(Key::Back);
    case SDL_CONTROLLER_BUTTON_BACK: return press(Key::Escape);
    case SDL_CONTROLLER_BUTTON_X: return press(Key::H);
    case SDL_CONTROLLER_BUTTON_Y: return press(Key::S);
    case SDL_CONTROLLER_BUTTON_START: return press(Key::P);
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return press(Key::Tab, true);
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return press(Key::Tab);
    default: return std::nullopt;
  }
}

void SdlInput::stick(int axis, int16_t value, WindowEvents& out) {
  // Any axis but LEFTX counts as vertical, so `handle` passes in only the two left-stick axes.
  int& side = axis == SDL_CONTROLLER_AXIS_LEFTX ? stickX_ : stickY_;
  const int pushed = value > kStickPushed ? 1 : value < -kStickPushed ? -1 : 0;
  // The gap between the two thresholds stops jitter from repeating a key: 21000 gives Right, a dip
  // to 15000 and back gives nothing, and 9000 rearms it. A jump straight to -21000 gives Left
  // without passing the middle.
  if (pushed != 0 && pushed != side) {
    side = pushed;
    const bool across = axis == SDL_CONTROLLER_AXIS_LEFTX;
    // The stick's y grows downwards, as the screen's does.
    out.keys.push_back(
        press(across ? (pushed > 0 ? Key::Right : Key::Left) : (pushed > 0 ? Key::Down : Key::Up)));
  } else if (value > -kStickCentred && value < kStickCentred) {
    side = 0;
  }
}

bool SdlInput::handle(const SDL_Event& e, WindowEvents& out) {
  switch (e.type) {
    case SDL_KEYDOWN:
      // A key with no mapping adds nothing, yet the event still counts as handled.
      if (auto k = fromKeyboard(e.key.keysym.sym, e.key.keysym.mod, e.key.repeat != 0))
        out.keys.push_back(*k);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      if (auto k = fromGamepadButton(e.cbutton.button)) out.keys.push_back(*k);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        stick(e.caxis.axis, e.caxis.value, out);
      return true;
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        // On arrival `which` is a device index, but on removal it is an instance id, so the map is
        // keyed by the latter for the erase to find its entry.
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        controllers_[id].reset(c);
        Log::info(std::string("gamepad: ") + (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?"));
      }
      return true;
    // Erasing the entry closes the controller through its deleter; an id that was never stored is
    // ignored.
    case SDL_CONTROLLERDEVICEREMOVED: controllers_.erase(e.cdevice.which); return true;
    default: return false;
  }
}

}  // namespace engine::sdl
