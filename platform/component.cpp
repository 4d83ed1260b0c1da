/*
 * Forwards a component's requests to the engine, reached through the object it is attached to.
 */
#include "platform/component.h"

#include <utility>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Engine& Component::engine() const { return object_->engine(); }

void Component::layoutChanged() {
  if (object_) engine().noteLayoutChange();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Set before the engine is told, because componentEnabledChanged reads the new value.
  enabled_ = enabled;
  if (object_) engine().componentEnabledChanged(*this);
}

void Component::startRoutine(Routine routine) {
  if (!object_->activeInHierarchy()) {
    Log::error("a timed routine cannot start on the inactive object " + object_->name());
    return;
  }
  // Owned by the object, so disabling this component alone does not end the routine; deactivating
  // the object does.
  engine().scheduler().start(routine.release(), object_->handleId());
}

void Component::invoke(double seconds, std::function<void()> fn) {
  engine().addInvoke(object_->handleId(), seconds, std::move(fn));
}

}  // namespace engine
