#include "screens/play_keys.h"

#include "game/game_manager.h"
#include "platform/engine.h"
#include "screens/board_cursor.h"
#include "screens/gui_ui.h"
#include "screens/key_focus.h"
#include "screens/menu_manager.h"
#include "screens/panel_keys.h"
#include "screens/pause_menu.h"

namespace PairuGame {
namespace {

using engine::Key;
using engine::Ref;

/// The board's keys, with no panel open.
bool boardKey(const engine::KeyPress& key, Ref<MenuManager> menu, Ref<GUI_UI> hud, Ref<KeyFocus> focus,
              Ref<BoardCursor> cursor, Ref<GameManager> game) {
  auto* c = cursor.get();
  auto* f = focus.get();
  if (!c || !f) return false;
  auto arrow = [&](int dr, int dc) {
    f->clear();
    c->move(dr, dc);
    return true;
  };
  switch (key.key) {
    case Key::Left: return arrow(0, -1);
    case Key::Right: return arrow(0, 1);
    case Key::Up: return arrow(-1, 0);
    case Key::Down: return arrow(1, 0);
    default: break;
  }
  if (key.repeat) return true;
  switch (key.key) {
    case Key::Return:
    case Key::Space:
      if (f->focused())
        f->press();
      else
        c->pick();
      return true;
    case Key::Escape:
    case Key::Back:
    case Key::P: {
      // The pause button's own handler, which also keeps a won or lost level as it is; before
      // play starts there is nothing to pause.
      auto* gm = game.get();
      if (auto* m = menu.get(); m && gm && gm->State == GameManager::GameState::Playing) m->Pause();
      return true;
    }
    case Key::H:
      if (auto* h = hud.get()) h->Hint();
      return true;
    case Key::S:
      if (auto* h = hud.get()) h->Swap();
      return true;
    default: return false;
  }
}

}  // namespace

void addPlayKeys(engine::Engine& /*engine*/, engine::Object& holder, MenuManager& menu, GUI_UI& hud,
                 PauseMenu& pause, const PlayContext& play) {
  auto& focus = holder.addComponent<KeyFocus>();
  auto& cursor = holder.addComponent<BoardCursor>();
  cursor.setPlay(play);
  auto& keys = holder.addComponent<PanelKeys>();
  keys.focus = &focus;
  keys.blocker = menu.Loading;
  // Topmost first: the level-end panels lie over the start, pause and offer panels, and
  // those over the HUD's offer of extra time.
  keys.entries = {
      {menu.GUI_CantLinkItems, "SWAP", ""},
      {menu.GUI_ShowRunOutOfTime, "RESTART", ""},
      {menu.GUI_OutOfSwap, "RESTART", ""},
      {menu.GUI_WIN, "HOME", ""},
      {menu.GUI_Success, "NEXT", ""},
      {menu.GUI_VideoAdsHints, "Watch", "Close"},
      {menu.GUI_VideoAdsLives, "Watch", "Close"},
      {pause.shopMenu, "Back", "Back"},
      {pause.pauseMenu, "Resume", "Resume", true},
      {menu.GUI_StartUI, "Play", ""},
      {hud.AddTimeMenu, "Accept", "Refuse"},
  };
  keys.baseLayer = &hud.object();
  keys.otherwise = [menu = Ref<MenuManager>(&menu), hud = Ref<GUI_UI>(&hud), focus = Ref<KeyFocus>(&focus),
                    cursor = Ref<BoardCursor>(&cursor), game = play.game](const engine::KeyPress& key) {
    return boardKey(key, menu, hud, focus, cursor, game);
  };
}

}  // namespace PairuGame
