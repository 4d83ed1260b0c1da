#include "platform/engine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/log.h"
#include "platform/ui_pass.h"

namespace engine {

Engine::Engine(Device& device, AudioBackend& audio, KvStore& store)
    : device_(device), audio_(audio), store_(&store) {
  previous_ = current_;
  current_ = this;
  sceneRoot_ = std::make_unique<Object>(*this, "<scene>");
  sceneRoot_->isRoot_ = true;
  keptRoot_ = std::make_unique<Object>(*this, "<kept>");
  keptRoot_->isRoot_ = true;
}

Engine::~Engine() {
  // Scene objects get their disabled and destroyed hooks; routines end before the objects go.
  scheduler_.endAll();
  destroyHooks(*sceneRoot_);
  destroyHooks(*keptRoot_);
  scheduler_.endAll();
  sceneRoot_.reset();
  keptRoot_.reset();
  if (current_ == this) current_ = previous_;
}

// ---- scenes ---------------------------------------------------------------------------

void Engine::addScene(const std::string& name, SceneBuilder builder) {
  for (auto& s : scenes_)
    if (s.name == name) {
      s.builder = std::move(builder);
      return;
    }
  scenes_.push_back({name, std::move(builder)});
}

int Engine::sceneIndex(const std::string& name) const {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return int(i);
  return -1;
}

void Engine::loadScene(const std::string& name, LoadMode mode) {
  int index = sceneIndex(name);
  if (index < 0) {
    Log::error("no scene named " + name);
    return;
  }
  loadScene(index, mode);
}

void Engine::loadScene(int index, LoadMode mode) {
  if (index < 0 || size_t(index) >= scenes_.size()) {
    Log::error("no scene with index " + std::to_string(index));
    return;
  }
  loadRequests_.push_back(scenes_[index].name);
  // A background load finishes one frame later than one made at once.
  int64_t endOfFrame = inFrame_ ? frame_ : frame_ + 1;
  loads_.push_back({index, endOfFrame + (mode == LoadMode::Background ? 1 : 0)});
}

bool Engine::loadSceneNow(const std::string& name) {
  int index = sceneIndex(name);
  if (index < 0) {
    Log::error("no scene named " + name);
    return false;
  }
  loadRequests_.push_back(name);
  replaceScene(index);
  return true;
}

std::vector<std::string> Engine::takeLoadRequests() { return std::exchange(loadRequests_, {}); }

void Engine::replaceScene(int index) {
  if (device_.pixelWidth > 0 && device_.pixelHeight > 0) {
    device_.screenWidth = device_.pixelWidth;
    device_.screenHeight = device_.pixelHeight;
  }
  destroyHooks(*sceneRoot_);
  sceneRoot_ = std::make_unique<Object>(*this, "<scene>");
  sceneRoot_->isRoot_ = true;
  scheduler_.endOrphans();
  std::erase_if(delayed_, [](const Delayed& d) { return !HandleTable::get(d.owner); });
  std::erase_if(delayedIncoming_, [](const Delayed& d) { return !HandleTable::get(d.owner); });
  std::erase_if(destroys_, [](const PendingDestroy& d) { return !d.obj; });
  std::erase_if(pendingStarts_, [](const Ref<Component>& c) { return !c; });
  activeName_ = scenes_[index].name;
  activeIndex_ = index;
  ticksSinceLoad_ = framesSinceLoad_ = 0;
  // Every object of the new scene exists before any of them is created, and all of them
  // are created before any starts.
  ++buildDepth_;
  scenes_[index].builder(*this);
  --buildDepth_;
  deliverActivation(*sceneRoot_);
  ++structureVersion_;
  layout();
}

void Engine::applyLoads() {
  if (loads_.empty()) return;
  // The last load that is ready wins; earlier ones would be replaced at once anyway.
  int index = -1;
  std::vector<PendingLoad> later;
  for (auto& l : loads_) {
    if (l.readyFrame <= frame_)
      index = l.index;
    else
      later.push_back(l);
  }
  loads_ = std::move(later);
  if (index >= 0) replaceScene(index);
}

// ---- objects --------------------------------------------------------------------------

Object& Engine::createObject(const std::string& name, Object* parent) {
  Object* target = parent ? parent : sceneRoot_.get();
  auto owned = std::make_unique<Object>(*this, name);
  Object& obj = *owned;
  obj.parent_ = target;
  obj.activeInHierarchy_ = target->activeInHierarchy_;
  target->children_.push_back(std::move(owned));
  return obj;
}

Object& Engine::instantiate(const Prefab& prefab, Vec3 pos, Object* parent) {
  ++buildDepth_;
  Object& obj = createObject(prefab.name, parent);
  if (prefab.build) prefab.build(obj);
  obj.setPosition(pos);
  --buildDepth_;
  if (!hooksSuspended() && obj.activeInHierarchy_) deliverActivation(obj);
  return obj;
}

void Engine::destroy(Object& obj, double delaySeconds) {
  if (obj.isRoot_) return;
  if (delaySeconds <= 0) obj.destroyPending_ = true;
  destroys_.push_back({Ref<Object>(&obj), timeMicros() + toMicros(std::max(0.0, delaySeconds))});
}

void Engine::keepAcrossLoads(Object& obj) {
  if (obj.parent()) {
    Log::error("only a top-level object can be kept across scene loads: " + obj.name());
    return;
  }
  obj.setParentRaw(keptRoot_.get());
}

Object* Engine::find(const std::string& name) const {
  std::vector<Object*> stack;
  for (auto* root : {sceneRoot_.get(), keptRoot_.get()}) {
    stack.clear();
    for (auto it = root->children_.rbegin(); it != root->children_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
      Object* o = stack.back();
      stack.pop_back();
      if (!o->activeInHierarchy_) continue;
      if (o->name_ == name) return o;
      for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
  }
  return nullptr;
}

void Engine::destroyHooks(Object& obj) {
  if (obj.activeInHierarchy_) {
    for (auto& c : obj.components_)
      if (c->live_) {
        c->live_ = false;
        c->onDisable();
      }
  }
  for (size_t i = 0; i < obj.children_.size(); ++i) destroyHooks(*obj.children_[i]);
  for (auto& c : obj.components_)
    if (c->created_) {
      c->created_ = false;
      c->onDestroy();
    }
  scheduler_.endRoutinesOf(obj.id_);
}

void Engine::destroyNow(Object& obj) {
  ++structureVersion_;
  destroyHooks(obj);
  Object* parent = obj.parent_;
  if (!parent) return;
  auto& sib = parent->children_;
  auto it = std::find_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == &obj; });
  if (it != sib.end()) sib.erase(it);  // frees the subtree and empties its handles
}

void Engine::applyDestroys() {
  if (destroys_.empty()) return;
  int64_t now = timeUs_;
  std::vector<PendingDestroy> due;
  std::erase_if(destroys_, [&](PendingDestroy& d) {
    if (!d.obj) return true;
    if (d.dueUs > now) return false;
    due.push_back(d);
    return true;
  });
  for (auto& d : due)
    if (Object* o = d.obj.get()) destroyNow(*o);
}

// ---- lifecycle ------------------------------------------------------------------------

void Engine::queueStart(Component& c) {
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  pendingStarts_.push_back(Ref<Component>(&c));
}

void Engine::deliverActivation(Object& obj) {
  if (!obj.activeInHierarchy_ || hooksSuspended()) return;
  ++structureVersion_;
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    Component& c = *obj.components_[i];
    if (!c.created_) {
      c.created_ = true;
      c.onCreate();
    }
    // A hook above may have turned this object off again.
    if (!obj.activeInHierarchy_) return;
    if (c.enabled_ && !c.live_) {
      c.live_ = true;
      c.onEnable();
      queueStart(c);
    }
  }
  for (size_t i = 0; i < obj.children_.size(); ++i) {
    Object& child = *obj.children_[i];
    bool now = child.activeSelf_ && obj.activeInHierarchy_;
    child.activeInHierarchy_ = now;
    if (now) deliverActivation(child);
  }
}

void Engine::deliverDeactivation(Object& obj) {
  ++structureVersion_;
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    Component& c = *obj.components_[i];
    if (c.live_) {
      c.live_ = false;
      c.onDisable();
    }
  }
  scheduler_.endRoutinesOf(obj.id_);
  for (size_t i = 0; i < obj.children_.size(); ++i) {
    Object& child = *obj.children_[i];
    if (!child.activeInHierarchy_) continue;
    child.activeInHierarchy_ = false;
    deliverDeactivation(child);
  }
}

void Engine::componentEnabledChanged(Component& c) {
  ++structureVersion_;
  Object& obj = *c.object_;
  if (!obj.activeInHierarchy_ || hooksSuspended() || !c.created_) return;
  if (c.enabled_ && !c.live_) {
    c.live_ = true;
    c.onEnable();
    queueStart(c);
  } else if (!c.enabled_ && c.live_) {
    c.live_ = false;
    c.onDisable();
  }
}

void Engine::runStarts() {
  // Starting may create or enable more components; those start in the same pass. A
  // component that is not live leaves the queue; becoming live queues it again.
  for (int round = 0; round < 16 && !pendingStarts_.empty(); ++round) {
    startBatch_.swap(pendingStarts_);
    pendingStarts_.clear();
    for (auto& ref : startBatch_) {
      Component* c = ref.get();
      if (!c) continue;
      c->startQueued_ = false;
      if (c->started_ || !c->live_) continue;
      c->started_ = true;
      c->onStart();
    }
    startBatch_.clear();
  }
}

template <class Visit>
void Engine::forEachActiveObject(Visit visit) {
  // Depth first in child order, the scene's objects before the kept ones.
  std::vector<Object*>& stack = walkStack_;
  for (auto* root : {sceneRoot_.get(), keptRoot_.get()}) {
    stack.assign({root});
    while (!stack.empty()) {
      Object* o = stack.back();
      stack.pop_back();
      if (!o->activeInHierarchy_) continue;
      visit(*o);
      for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
  }
}

const std::vector<Engine::LiveDrawn>* Engine::liveDrawn() {
  if (hooksSuspended()) return nullptr;  // a scene being built changes unannounced
  if (liveDrawnVersion_ == structureVersion_) return &liveDrawn_;
  // Made apart from the live list, so that drawing never remakes the list a pass walks.
  liveDrawn_.clear();
  forEachActiveObject([&](Object& o) {
    for (const Object::Drawn& d : o.drawn_)
      if (d.component->live_) liveDrawn_.push_back({&o, d});
  });
  liveDrawnVersion_ = structureVersion_;
  return &liveDrawn_;
}

void Engine::rebuildLiveList() {
  liveList_.clear();
  forEachActiveObject([&](Object& o) {
    for (auto& c : o.components_)
      if (c->live_) liveList_.push_back(c.get());
  });
  liveListVersion_ = structureVersion_;
}

template <class Fn>
void Engine::forEachLive(Fn fn) {
  // The list of live components in tree order is kept until something changes the tree or
  // whether a component is live; it is only rebuilt here, at the start of a pass. Nothing is
  // freed before the fixed point between frames (which changes the tree), so its pointers stay
  // good for the whole pass even when a hook changes the tree; each component is checked to
  // be live before it is called.
  if (liveListVersion_ != structureVersion_) rebuildLiveList();
  for (size_t i = 0; i < liveList_.size(); ++i) {
    Component* c = liveList_[i];
    if (c->live_ && c->started_) fn(*c);
  }
}

template <class Fn>
void Engine::forEachHooked(HookList& hooks, uint8_t quiet, Fn fn) {
  if (liveListVersion_ != structureVersion_) rebuildLiveList();
  if (hooks.version != liveListVersion_) {
    hooks.list.clear();
    for (Component* c : liveList_)
      if (!(c->quiet_ & quiet)) hooks.list.push_back(c);
    hooks.version = liveListVersion_;
  }
  // As in forEachLive the pointers stay good for the whole pass; the list is only shortened.
  size_t kept = 0;
  for (size_t i = 0; i < hooks.list.size(); ++i) {
    Component* c = hooks.list[i];
    if (c->live_ && c->started_) fn(*c);
    if (!(c->quiet_ & quiet)) hooks.list[kept++] = c;
  }
  hooks.list.resize(kept);
}

void Engine::fixedTickAll(float dt) {
  forEachHooked(fixedTickHooks_, Component::kQuietFixedTick, [dt](Component& c) { c.fixedTick(dt); });
}

// ---- the application's own life ----------------------------------------------------------

void Engine::setApplicationPaused(bool paused) {
  device_.paused = paused;
  if (paused == applicationPaused_) return;
  applicationPaused_ = paused;
  forEachLive([paused](Component& c) { c.onApplicationPause(paused); });
}

void Engine::applicationQuit() {
  if (quitAnnounced_) return;
  quitAnnounced_ = true;
  forEachLive([](Component& c) { c.onApplicationQuit(); });
}

// ---- delayed operations -----------------------------------------------------------------

void Engine::addInvoke(HandleTable::Id owner, double seconds, std::function<void()> fn) {
  delayedIncoming_.push_back({owner, timeMicros() + toMicros(std::max(0.0, seconds)), std::move(fn)});
}

void Engine::runDelayed() {
  delayed_.insert(delayed_.end(), std::make_move_iterator(delayedIncoming_.begin()),
                  std::make_move_iterator(delayedIncoming_.end()));
  delayedIncoming_.clear();
  std::vector<Delayed> due;
  std::erase_if(delayed_, [&](Delayed& d) {
    if (!HandleTable::get(d.owner)) return true;
    if (d.dueUs > timeUs_) return false;
    due.push_back(std::move(d));
    return true;
  });
  for (auto& d : due)
    if (HandleTable::get(d.owner)) d.fn();
}

// ---- the main loop ----------------------------------------------------------------------

void Engine::runFrame(double realSeconds) {
  ++frame_;
  inFrame_ = true;
  int64_t scaled = int64_t(std::llround(std::max(0.0, realSeconds) * 1e6 * timeScale_));
  accumUs_ += scaled;
  int ticks = 0;
  while (accumUs_ >= kFixedStepUs) {
    accumUs_ -= kFixedStepUs;
    if (++ticks > kMaxTicksPerFrame) {
      accumUs_ = 0;
      break;
    }
    runStarts();
    fixedTimeUs_ += kFixedStepUs;
    inFixed_ = true;
    fixedTickAll(fixedDeltaTime());
    inFixed_ = false;
    ++ticksSinceLoad_;
  }
  timeUs_ += scaled;
  deltaTime_ = float(scaled) / 1e6f;

  mainQueue_.drain();
  audio_.update();
  runStarts();
  ++framesSinceLoad_;
  float dt = deltaTime_;
  forEachHooked(frameHooks_, Component::kQuietFrame, [dt](Component& c) { c.frame(dt); });
  scheduler_.resumeDue(timeUs_, frame_);
  runDelayed();
  forEachHooked(guiHooks_, Component::kQuietGui, [](Component& c) { c.onGui(); });
  device_.backKeyDown = false;

  inFrame_ = false;
  applyDestroys();
  applyLoads();
  layout();
}

void Engine::advance(double seconds) {
  int64_t steps = std::llround(std::max(0.0, seconds) / (double(kFixedStepUs) / 1e6));
  for (int64_t i = 0; i < steps; ++i) runFrame(double(kFixedStepUs) / 1e6);
}

void Engine::layout() {
  ScreenMapping mapping = screenMapping(*this);
  if (!layoutDirty_ && layoutStructure_ == structureVersion_ && mapping == layoutMapping_) return;
  layoutUi(*this, mapping);
  // Laying out again now would change nothing: what the pass itself moved needs no new pass.
  layoutDirty_ = false;
  layoutStructure_ = structureVersion_;
  layoutMapping_ = mapping;
}

bool Engine::tap(Vec2 screenPixel, float minTargetPixels) {
  layout();
  return tapUi(*this, screenPixel, minTargetPixels);
}

bool Engine::keyPress(const KeyPress& key) {
  if (isFullscreenKey(key)) {
    if (!key.repeat && device_.toggleFullscreen) device_.toggleFullscreen();
    return true;
  }
  if (isBackKey(key.key) && !key.repeat) device_.backKeyDown = true;
  // The keys move over buttons by where they stand, so the layout is brought up to date.
  layout();
  if (liveListVersion_ != structureVersion_) rebuildLiveList();
  for (size_t i = 0; i < liveList_.size(); ++i) {
    Component* c = liveList_[i];
    if (c->live_ && c->started_ && c->onKey(key)) return true;
  }
  return false;
}

void Engine::render(DrawList& out) {
  layout();
  renderScene(*this, out);
}

}  // namespace engine
