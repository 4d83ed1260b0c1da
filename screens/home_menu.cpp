/*
 * Runs the home screen's buttons: sound and music switches, outside links, the choice of mode and
 * the screen rotation. The switches flip a flag in GlobalValue, then set the button's picture and
 * the volume from it. A mode button stores its mode and goes through LoadPlay, which shows the
 * loading panel and loads the play scene after a wait. Rotation likewise waits, then loads the
 * home scene made for the new orientation.
 */
#include "screens/home_menu.h"

#include "audio/sound_manager.h"
#include "game/external_link.h"
#include "game/game_mode.h"
#include "game/global_value.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "rewards/ad_placement_controller.h"

namespace PairuGame {
namespace {

void setShown(const engine::Ref<engine::Object>& panel, bool shown) {
  if (auto* o = panel.get()) o->setActive(shown);
}

}  // namespace

// Sets the starting faces whatever the scene was saved with: the main one shown, the sub-panels
// and the loading panel hidden.
void HomeMenu::onCreate() {
  setShown(UI, true);
  setShown(Classic, false);
  setShown(Arcade, false);
  setShown(Loading, false);
}

void HomeMenu::onStart() {
  // Brings the pictures in line with the flags, which may already be off when this screen opens.
  showMusicFace(GlobalValue::isMusic);
  SoundManager::MusicVolume(GlobalValue::isMusic ? 1.f : 0.f);
  showSoundFace(GlobalValue::isSound);
  if (auto* label = version.get()) label->text = "v" + engine().device().version;
  if (auto* ads = AdPlacementController::instance.get()) ads->ShowBanner();
}

void HomeMenu::click() { SoundManager::PlayClick(); }

void HomeMenu::showMusicFace(bool on) {
  if (auto* image = Music.get()) image->sprite = on ? musicOn : musicOff;
}

void HomeMenu::showSoundFace(bool on) {
  if (auto* image = Sound.get()) image->sprite = on ? soundOn : soundOff;
}

void HomeMenu::Facebook() {
  click();
  openExternalAddress(engine().device(), faceBookLink, storeScheme);
}

void HomeMenu::Twitter() { openExternalAddress(engine().device(), twitterLink, storeScheme); }

// Opens a store page only when both the store address and the value are configured; otherwise it
// logs which one is missing and opens nothing. `what` only names the value in that message.
void HomeMenu::openStorePage(const std::string& pathAndQuery, const std::string& value, const char* what) {
  if (storeAddress.empty()) {
    engine::Log::error("no store address is configured; the store page is not opened");
    return;
  }
  if (value.empty()) {
    engine::Log::error(std::string("no ") + what + " is configured; the store page is not opened");
    return;
  }
  // The value is escaped: a configured name must not end the query or add to it.
  openExternalAddress(engine().device(), storeAddress + pathAndQuery + percentEncode(value), storeScheme);
}

void HomeMenu::RateGame() {
  click();
  // A configured packageId wins; when it is empty, the device's own identifier is used.
  openStorePage("/store/apps/details?id=", packageId.empty() ? engine().device().packageId : packageId,
                "package identifier");
}

void HomeMenu::MoreGame() { openStorePage("/store/apps/developer?id=", developerName, "developer name"); }

void HomeMenu::TurnMusic() {
  click();
  // Flipped first, since the picture and the volume below are both read from the new value.
  GlobalValue::isMusic = !GlobalValue::isMusic;
  showMusicFace(GlobalValue::isMusic);
  SoundManager::MusicVolume(GlobalValue::isMusic ? 1.f : 0.f);
}

void HomeMenu::TurnSound() {
  GlobalValue::isSound = !GlobalValue::isSound;
  showSoundFace(GlobalValue::isSound);
  SoundManager::SoundVolume(GlobalValue::isSound ? 1.f : 0.f);
  // After the switch: turning the sound off is already silent, turning it on is heard.
  click();
}

void HomeMenu::OpenClassicEasy() {
  click();
  // Set before LoadPlay, so the choice is in place by the time the play scene loads.
  GlobalValue::Mode(GameMode::ClassicEasy);
  LoadPlay();
}

void HomeMenu::OpenClassicMedium() {
  click();
  GlobalValue::Mode(GameMode::ClassicMedium);
  LoadPlay();
}

void HomeMenu::OpenClassicHard() {
  click();
  GlobalValue::Mode(GameMode::ClassicHard);
  LoadPlay();
}

void HomeMenu::OpenArcadeNoMistake() {
  click();
  GlobalValue::Mode(GameMode::NoMistake);
  LoadPlay();
}

void HomeMenu::OpenArcadeExplosion() {
  click();
  GlobalValue::Mode(GameMode::Explosion);
  LoadPlay();
}

void HomeMenu::OpenArcadeTimeChallenge() {
  click();
  GlobalValue::Mode(GameMode::TimeChallenge);
  LoadPlay();
}

void HomeMenu::LoadPlay() {
  // Shown before the routine starts, so the panel is up for the whole wait.
  setShown(Loading, true);
  startRoutine(LoadScene());
}

engine::Routine HomeMenu::LoadScene() {
  // A fixed five seconds, not tied to any loading progress: the load is only requested once they
  // are over.
  co_await engine::wait(5.0);
  engine().loadScene("PlayP", engine::LoadMode::Background);
}

void HomeMenu::RotateScreenBtn() {
  auto& device = engine().device();
  // Switches between the two handled orientations; in any other one the button does nothing.
  switch (device.orientation) {
    case engine::ScreenOrientation::LandscapeLeft:
      device.setOrientation(engine::ScreenOrientation::Portrait);
      // Records the new orientation in the store under "Screen".
      engine().store().setString("Screen", "Portrait");
      startRoutine(LoadScreenRotate("P"));
      break;
    case engine::ScreenOrientation::Portrait:
      device.setOrientation(engine::ScreenOrientation::LandscapeLeft);
      engine().store().setString("Screen", "LandscapeLeft");
      startRoutine(LoadScreenRotate("L"));
      break;
    default: break;
  }
}

// Takes the string by value so that the coroutine owns a copy; a reference to the caller's
// temporary would dangle after the wait.
engine::Routine HomeMenu::LoadScreenRotate(std::string str) {
  co_await engine::wait(0.5);
  // "P" leads to HomeP and "L" to HomeL; any other text loads nothing.
  if (str == "P")
    engine().loadScene("HomeP", engine::LoadMode::Background);
  else if (str == "L")
    engine().loadScene("HomeL", engine::LoadMode::Background);
}

}  // namespace PairuGame
