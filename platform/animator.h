#pragma once
// Animation by named flags and triggers. A controller is a set of states, each playing one
// clip, and transitions between them taken when a trigger is set or a flag has a value.
// A clip samples its look onto the object over time and may fire named events; the end of a
// clip that does not loop fires the event "end" and, when the state names one, moves on.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/component.h"

namespace engine {

class Object;

struct AnimationClip {
  std::string name;
  float length = 0.5f;  ///< seconds
  bool loop = false;
  /// Applies the look at `t` seconds into the clip (null: the clip changes nothing).
  std::function<void(Object&, float t)> sample;
  /// Named events at a time into the clip; a time at or past `length` fires at the end.
  std::vector<std::pair<float, std::string>> events;
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  std::string next;  ///< state to enter when a non-looping clip ends; empty: stay on its last look
};

struct AnimatorTransition {
  std::string from;  ///< state name; empty means from any state
  std::string to;
  std::string trigger;  ///< taken when this trigger is set (it is then used up)...
  std::string flag;     ///< ...or when this flag has `flagValue` (an empty trigger and flag: never)
  bool flagValue = true;
};

struct AnimatorController {
  std::vector<AnimatorState> states;  ///< the first one is where the animator starts
  std::vector<AnimatorTransition> transitions;
  const AnimatorState* find(const std::string& name) const;
};

class Animator : public Component {
 public:
  /// Immutable and shared by every tile that uses it.
  std::shared_ptr<const AnimatorController> controller;
  /// Called for every clip event, on the main loop during the animator's frame.
  std::function<void(const std::string& event)> onEvent;

  void setBool(const std::string& name, bool value);
  bool getBool(const std::string& name) const;
  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);
  bool triggerSet(const std::string& name) const;
  const std::string& stateName() const { return state_; }
  float stateTime() const { return time_; }
  /// Moves the animator on by `dt` seconds now (the engine does this every frame).
  void step(float dt);

 protected:
  void onStart() override;
  void frame(float dt) override;

 private:
  void enter(const std::string& state);
  bool takeTransition();
  // A handful of names each, so a plain scan finds one sooner than a tree would.
  std::vector<std::pair<std::string, bool>> flags_;
  std::vector<std::string> triggers_;  ///< set and not yet used up
  std::string state_;
  const AnimatorState* current_ = nullptr;         // the state named state_ in cachedFor_
  const AnimatorController* cachedFor_ = nullptr;  // the controller current_ was found in
  float time_ = 0;
  bool ended_ = false;
  bool dirty_ = true;
};

}  // namespace engine
