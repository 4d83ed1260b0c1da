#pragma once
// A behaviour attached to a scene object. The engine calls its hooks in this order:
// created (once, when its object is first active), enabled, started (once, before its
// first tick, only while live), then fixed ticks, frames and GUI passes while live;
// disabled when it stops being live; destroyed (once, if it was ever created).
// "Live" means enabled and on an object that is active in the hierarchy.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/handle.h"
#include "platform/keys.h"
#include "platform/routine.h"

namespace engine {

class Engine;
class Object;

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object& object() const { return *object_; }
  Engine& engine() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  /// Enabled, on an active object, and told so through its enabled hook.
  bool isLive() const { return live_; }
  HandleTable::Id handleId() const { return id_; }
  /// The engine's own kinds that objects keep at hand (see Object::builtin) and the drawing
  /// pass tells apart without a cast; -1 for others.
  virtual int builtinKind() const { return -1; }

  /// Starts a timed routine owned by this component's object; its first step runs now.
  void startRoutine(Routine routine);
  /// Runs `fn` after `seconds` of game time, unless this component's object is gone by then.
  void invoke(double seconds, std::function<void()> fn);

 protected:
  /// A setting the UI layout depends on changed: the engine lays the UI out again before it
  /// is next drawn or tapped.
  void layoutChanged();

  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  // The every-tick and every-frame hooks: left as they are here, a component is called once
  // and then no more (its hook does nothing), so a scene of many quiet components costs
  // nothing a frame.
  virtual void fixedTick(float /*dt*/) { quiet_ |= kQuietFixedTick; }
  virtual void frame(float /*dt*/) { quiet_ |= kQuietFrame; }
  virtual void onGui() { quiet_ |= kQuietGui; }
  virtual void onDisable() {}
  virtual void onDestroy() {}
  /// The application went to the background (`paused`) or came back; it may be ended while away.
  virtual void onApplicationPause(bool /*paused*/) {}
  /// A key was pressed while this component is live (see Engine::keyPress); true when it
  /// took the key.
  virtual bool onKey(const KeyPress& /*key*/) { return false; }
  /// The application is about to end: the last moment to keep anything.
  virtual void onApplicationQuit() {}

 private:
  friend class Object;
  friend class Engine;
  Object* object_ = nullptr;
  HandleTable::Id id_;
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  /// Which of the hooks above are this class's do-nothing ones (seen by calling them).
  static constexpr uint8_t kQuietFixedTick = 1, kQuietFrame = 2, kQuietGui = 4;
  uint8_t quiet_ = 0;
};

}  // namespace engine
