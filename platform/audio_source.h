#pragma once
// A source of sound on a scene object: one clip at a time (music, a loop), plus one-shots that
// overlap freely. The master volume scales every source.
#include "platform/audio_clip.h"
#include "platform/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  ClipRef clip;
  bool loop = false;

  float volume() const { return volume_; }
  void setVolume(float v);
  void play();
  void stop();
  bool isPlaying() const;
  /// Plays `c` once at this source's volume × `volumeScale`, over whatever else it plays.
  void playOneShot(const ClipRef& c, float volumeScale = 1);
  /// The same for an accent (see AudioBackend::playAccent).
  void playAccent(const ClipRef& c, float volumeScale = 1);

  static void setMasterVolume(float v);
  static float masterVolume();

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  int voice();
  int voice_ = -1;
  float volume_ = 1;
};

}  // namespace engine
