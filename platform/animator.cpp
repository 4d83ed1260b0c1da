/*
 * Drives a state machine in which step() first takes transitions, then moves the clip's time on,
 * samples the look and fires events. Setting a flag or trigger only marks the animator dirty; the
 * state changes at the next step. Every change of state goes through enter(), which restarts the
 * time and applies the new clip's first look at once.
 */
#include "platform/animator.h"

#include <algorithm>

#include "platform/object.h"

namespace engine {

const AnimatorState* AnimatorController::find(const std::string& name) const {
  for (auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::setBool(const std::string& name, bool value) {
  auto it = std::find_if(flags_.begin(), flags_.end(), [&](const auto& f) { return f.first == name; });
  if (it == flags_.end())
    flags_.emplace_back(name, value);
  else
    it->second = value;
  dirty_ = true;
}

bool Animator::getBool(const std::string& name) const {
  auto it = std::find_if(flags_.begin(), flags_.end(), [&](const auto& f) { return f.first == name; });
  return it != flags_.end() && it->second;
}

// A trigger is held once however often it is set, so one transition uses it up.
void Animator::setTrigger(const std::string& name) {
  if (!triggerSet(name)) triggers_.push_back(name);
  dirty_ = true;
}
void Animator::resetTrigger(const std::string& name) { std::erase(triggers_, name); }
bool Animator::triggerSet(const std::string& name) const {
  return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

// Does nothing when a step before the start has already entered a state.
void Animator::onStart() {
  if (state_.empty() && controller && !controller->states.empty()) enter(controller->states.front().name);
}

void Animator::enter(const std::string& state) {
  state_ = state;
  time_ = 0;
  ended_ = false;
  dirty_ = true;
  current_ = controller ? controller->find(state) : nullptr;
  cachedFor_ = controller.get();
  if (current_ && current_->clip.sample) current_->clip.sample(object(), 0);
}

// The first fitting transition in list order wins, and a trigger that fits none stays set for a
// later state. With both a trigger and a flag named, only the trigger counts. A flag transition
// into the current state is skipped, as it would restart the clip for as long as the flag holds; a
// trigger may restart it.
bool Animator::takeTransition() {
  for (auto& t : controller->transitions) {
    if (!t.from.empty() && t.from != state_) continue;
    if (!t.trigger.empty()) {
      if (!triggerSet(t.trigger)) continue;
      resetTrigger(t.trigger);
    } else if (!t.flag.empty()) {
      if (getBool(t.flag) != t.flagValue || t.to == state_) continue;
    } else {
      continue;
    }
    enter(t.to);
    return true;
  }
  return false;
}

void Animator::frame(float dt) { step(dt); }

void Animator::step(float dt) {
  if (!controller) return;
  if (state_.empty() && !controller->states.empty()) enter(controller->states.front().name);
  // Transitions depend only on the flags, the triggers and the state, so they are looked at
  // again only when one of those changed. A few may follow each other within one frame.
  if (dirty_) {
    // Cleared before the loop because enter() sets it again: a chain longer than four transitions
    // goes on in the next step.
    dirty_ = false;
    for (int i = 0; i < 4 && takeTransition(); ++i) {
    }
  }
  // The controller may have been replaced since the state was entered, so the state is found again
  // by name rather than through a pointer into the old one.
  if (cachedFor_ != controller.get()) {
    current_ = controller->find(state_);
    cachedFor_ = controller.get();
  }
  const AnimatorState* s = current_;
  if (!s) return;
  const AnimationClip& clip = s->clip;
  float before = time_;
  time_ += dt;
  float length = clip.length > 0 ? clip.length : 0;
  // A looping clip of zero length must take the path below, since wrapping its time would never
  // finish.
  if (clip.loop && length > 0) {
    for (auto& [at, name] : clip.events)
      if (at > before - length * int(before / length) && at <= time_ - length * int(before / length) &&
          onEvent)
        onEvent(name);
    while (time_ >= length) time_ -= length;
    if (clip.sample) clip.sample(object(), time_);
    return;
  }
  if (ended_) return;
  if (clip.sample) clip.sample(object(), std::min(time_, length));
  std::string stateNow = state_;
  for (auto& [at, name] : clip.events) {
    float when = std::min(at, length);
    if (when > before && when <= time_ && onEvent) onEvent(name);
    if (state_ != stateNow || !isLive()) return;  // an event handler changed the animator
  }
  if (time_ >= length) {
    // Set before the handler is called, so that "end" fires once per entry. Time past the end is
    // not carried over: a 0.5 s clip reaching 0.52 s starts the next state at 0.
    ended_ = true;
    if (onEvent) onEvent("end");
    if (state_ == stateNow && isLive() && !s->next.empty()) enter(s->next);
  }
}

}  // namespace engine
