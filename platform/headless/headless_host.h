#pragma once
// The headless backend: no window and no sound card. Time passes only when the caller steps
// it; what would be drawn and played is recorded for inspection. The ad networks and the
// survey service are the scripted ones.
#include <memory>

#include "platform/audio_clip.h"
#include "platform/device.h"
#include "platform/draw_list.h"
#include "platform/engine.h"
#include "platform/headless/scripted_services.h"
#include "platform/kv_store.h"

namespace engine {

class HeadlessHost {
 public:
  /// Uses `store` when given, else a fresh in-memory store.
  explicit HeadlessHost(std::unique_ptr<KvStore> store = nullptr);
  Engine& engine() { return *engine_; }
  Device& device() { return device_; }
  RecordingAudio& audio() { return audio_; }
  KvStore& store() { return *store_; }
  ScriptedServices& services() { return services_; }

  /// Runs the main loop for `seconds` of game time in fixed ticks, one frame per tick.
  void advance(double seconds) { engine_->advance(seconds); }
  /// Draws the scene as it stands into the recorded draw list.
  const DrawList& draw();
  const DrawList& lastDraw() const { return draw_; }
  void setScreen(int width, int height);

 private:
  Device device_;
  RecordingAudio audio_;
  // Before the engine, so that the scene's last hooks still find the services.
  ScriptedServices services_;
  std::unique_ptr<KvStore> store_;
  std::unique_ptr<Engine> engine_;
  DrawList draw_;
};

}  // namespace engine
