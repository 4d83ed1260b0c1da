#pragma once
// The home screen's controller: mode choice, the music and sound switches, the version label,
// the links out of the game and the switch between portrait and landscape.
#include <string>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace PairuGame {

class HomeMenu : public engine::Component {
 public:
  engine::Ref<engine::Object> UI;       ///< the main face
  engine::Ref<engine::Object> Classic;  ///< sub-panel of the three classic difficulties
  engine::Ref<engine::Object> Arcade;   ///< sub-panel of the arcade modes
  engine::Ref<engine::Object> Loading;  ///< overlay shown while the play scene is pending
  std::string faceBookLink = "your facebook link";
  std::string twitterLink = "your twitter link";
  engine::Ref<engine::Image> Sound;
  std::string soundOff = "icon_sound_off", soundOn = "icon_sound_on";
  engine::Ref<engine::Image> Music;
  std::string musicOff = "icon_music_off", musicOn = "icon_music_on";
  engine::Ref<engine::Label> version;

  // From the build's configuration (the scene copies them in).
  std::string storeAddress;   ///< the store's web address; empty: the store links are off
  std::string storeScheme;    ///< the store application's own scheme, also allowed to open
  std::string packageId;      ///< empty: the device's own identifier
  std::string developerName;  ///< the maker's name in the store

  // Button handlers.
  void Facebook();
  void Twitter();
  void RateGame();
  void MoreGame();
  void TurnMusic();
  void TurnSound();
  void OpenClassicEasy();
  void OpenClassicMedium();
  void OpenClassicHard();
  void OpenArcadeNoMistake();
  void OpenArcadeExplosion();
  void OpenArcadeTimeChallenge();
  /// Shows the loading overlay and loads the play scene 5 s later.
  void LoadPlay();
  /// Portrait and LandscapeLeft swap; the matching home scene loads 0.5 s later.
  void RotateScreenBtn();

  // Timed routines.
  engine::Routine LoadScene();
  /// "P" loads "HomeP", "L" loads "HomeL"; anything else loads nothing.
  engine::Routine LoadScreenRotate(std::string str);

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  void click();
  void showMusicFace(bool on);
  void showSoundFace(bool on);
  void openStorePage(const std::string& pathAndQuery, const std::string& value, const char* what);
};

}  // namespace PairuGame
