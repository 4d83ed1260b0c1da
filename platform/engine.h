#pragma once
// The engine: the loaded scene and the objects kept across loads, the game clock with its
// fixed tick, timed routines and delayed operations, queued destroys and scene loads, and
// the device facilities (screen, audio, store, main-loop queue).
//
// One pass of the main loop (`runFrame`): fixed ticks for the time that passed, the
// main-loop queue, frames, animators, timed routines and delayed operations, the GUI pass,
// the UI layout; then, at the fixed point between frames, destroys and scene loads.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/audio_clip.h"
#include "platform/device.h"
#include "platform/draw_list.h"
#include "platform/kv_store.h"
#include "platform/main_queue.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/services.h"
#include "platform/ui_pass.h"

namespace engine {

/// A template to make objects from: `build` fills a fresh object with components and
/// children. Hooks run once the copy is placed in the scene.
struct Prefab {
  std::string name;
  std::function<void(Object&)> build;
  explicit operator bool() const { return bool(build); }
};

/// Fills a freshly loaded scene with its objects.
using SceneBuilder = std::function<void(Engine&)>;

enum class LoadMode { AtOnce, Background };

class Engine {
 public:
  static constexpr int64_t kFixedStepUs = 20000;  ///< 0.02 s
  static constexpr int kMaxTicksPerFrame = 10;    ///< keeps a slow frame from snowballing

  Engine(Device& device, AudioBackend& audio, KvStore& store);
  ~Engine();
  Engine(const Engine&) = delete;
  /// The running engine (the last one made that is still alive).
  static Engine* current() { return current_; }

  Device& device() { return device_; }
  AudioBackend& audio() { return audio_; }
  KvStore& store() { return *store_; }
  void setStore(KvStore& store) { store_ = &store; }
  MainQueue& mainQueue() { return mainQueue_; }
  /// The outside services (ad networks, survey); each may be null.
  const Services& services() const { return services_; }
  void setServices(const Services& services) { services_ = services; }
  Scheduler& scheduler() { return scheduler_; }

  // Scenes
  void addScene(const std::string& name, SceneBuilder builder);
  int sceneIndex(const std::string& name) const;
  /// Asks for a load; it replaces the scene between frames (a background load one frame later).
  void loadScene(const std::string& name, LoadMode mode = LoadMode::AtOnce);
  void loadScene(int index, LoadMode mode = LoadMode::AtOnce);
  /// Replaces the scene now. Only between frames (the QA driver, start-up).
  bool loadSceneNow(const std::string& name);
  const std::string& activeSceneName() const { return activeName_; }
  int activeSceneIndex() const { return activeIndex_; }
  /// Names of the scene loads asked for since the last call.
  std::vector<std::string> takeLoadRequests();

  // Objects
  Object& createObject(const std::string& name, Object* parent = nullptr);
  /// Copies `prefab` at world position `pos` (no rotation), under `parent` (null: top level).
  Object& instantiate(const Prefab& prefab, Vec3 pos, Object* parent = nullptr);
  /// Destroys `obj` and its subtree between frames, after `delaySeconds` of game time.
  void destroy(Object& obj, double delaySeconds = 0);
  /// Keeps a top-level object alive across scene loads.
  void keepAcrossLoads(Object& obj);
  /// The first active object with that name, depth first over the scene, then the kept objects.
  Object* find(const std::string& name) const;
  /// Every component of kind T on an active object, depth first in child order over the
  /// scene, then over the kept objects. The order is stable from call to call.
  template <class T>
  std::vector<T*> findAll() const {
    std::vector<T*> out;
    for (auto* root : {sceneRoot_.get(), keptRoot_.get()})
      for (auto& top : root->children()) top->getComponentsInChildren(out);
    return out;
  }
  /// A live component the draw pass draws (see Object::drawn), and its object.
  struct LiveDrawn {
    Object* object;
    Object::Drawn drawn;
  };
  /// Every live component the draw pass draws, in the order of the tree (the order it draws
  /// them in), kept until the tree changes; null while a scene is being built.
  const std::vector<LiveDrawn>* liveDrawn();

  /// findAll<T>() kept from one call to the next until the tree changes (an object made
  /// live, destroyed, moved or switched on or off; a component added or toggled), for the
  /// searches made many times between changes. The same list, in the same order.
  template <class T>
  std::vector<T*> findAllCached() const {
    if (hooksSuspended()) return findAll<T>();  // a scene being built changes unannounced
    Found& found = foundCache_[std::type_index(typeid(T))];
    if (found.version != structureVersion_) {
      found.items.clear();
      for (T* t : findAll<T>()) found.items.push_back(static_cast<void*>(t));
      found.version = structureVersion_;
    }
    std::vector<T*> out;
    out.reserve(found.items.size());
    for (void* p : found.items) out.push_back(static_cast<T*>(p));
    return out;
  }
  template <class T>
  T* findFirst() const {
    auto all = findAll<T>();
    return all.empty() ? nullptr : all.front();
  }
  Object& sceneRoot() { return *sceneRoot_; }
  Object& keptRoot() { return *keptRoot_; }

  // Time
  /// Game time in seconds: the fixed tick's time during fixed ticks, the frame's otherwise.
  double time() const { return double(inFixed_ ? fixedTimeUs_ : timeUs_) / 1e6; }
  int64_t timeMicros() const { return inFixed_ ? fixedTimeUs_ : timeUs_; }
  float fixedDeltaTime() const { return float(kFixedStepUs) / 1e6f; }
  float deltaTime() const { return deltaTime_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  int64_t frameCount() const { return frame_; }
  /// The scene has been through its first fixed tick since it was loaded, so its behaviours
  /// have started and set what they show; before that it is not worth a picture. (With time
  /// standing still, its first frame pass is enough.)
  bool sceneSettled() const { return ticksSinceLoad_ > 0 || (timeScale_ == 0 && framesSinceLoad_ > 0); }

  // The main loop
  /// One pass of the main loop after `realSeconds` of wall time.
  void runFrame(double realSeconds);
  /// Runs the loop for `seconds`: one fixed tick and one frame per 0.02 s (headless).
  void advance(double seconds);
  /// The application goes to the background (true) or comes back (false); live components
  /// hear of each change once. Also sets the device's `paused`.
  void setApplicationPaused(bool paused);
  /// The application is about to end: live components hear of it once.
  void applicationQuit();

  // Input and output
  /// A tap at a screen pixel (y down): the topmost hit UI graphic takes it; a button there
  /// (or on its parents) that is interactable is clicked. True when a button was clicked.
  /// With `minTargetPixels` (a finger's), a tap that hits no button goes to the nearest
  /// one drawn above what it hit whose rectangle, grown to at least that size, holds it.
  bool tap(Vec2 screenPixel, float minTargetPixels = 0);
  /// A key press, delivered now. Alt+Enter and F11 switch the window's fullscreen (the
  /// device's hook); the back keys also set the frame's backKeyDown; then the live
  /// components are offered the key in scene order until one takes it. True when one did.
  bool keyPress(const KeyPress& key);
  /// Draws the scene into `out`.
  void render(DrawList& out);
  /// Lays out the UI for the current screen size, when anything it depends on changed since
  /// it was last laid out: the tree, the screen or the camera, or a setting of a rectangle,
  /// grid or canvas (done at the end of every frame, and before drawing and taps).
  void layout();

  // Used by objects and components
  void deliverActivation(Object& obj);
  void deliverDeactivation(Object& obj);
  void componentEnabledChanged(Component& c);
  bool hooksSuspended() const { return buildDepth_ > 0; }
  void addInvoke(HandleTable::Id owner, double seconds, std::function<void()> fn);
  /// Something changed the order of objects or which components are live.
  void noteStructureChange() { ++structureVersion_; }
  /// Something the UI layout depends on changed.
  void noteLayoutChange() { layoutDirty_ = true; }

 private:
  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };
  struct Delayed {
    HandleTable::Id owner;
    int64_t dueUs;
    std::function<void()> fn;
  };
  struct PendingDestroy {
    Ref<Object> obj;
    int64_t dueUs;
  };
  struct PendingLoad {
    int index = -1;
    int64_t readyFrame = 0;
  };
  struct Found {
    uint64_t version = ~uint64_t(0);
    std::vector<void*> items;
  };

  void runStarts();
  void rebuildLiveList();
  /// Calls `visit` on every object active in the hierarchy, in the order of the tree.
  template <class Visit>
  void forEachActiveObject(Visit visit);
  void fixedTickAll(float dt);
  template <class Fn>
  void forEachLive(Fn fn);
  /// The live components whose hook `quiet` is not known to do nothing, in tree order.
  struct HookList {
    std::vector<Component*> list;
    uint64_t version = ~uint64_t(0);
  };
  /// Calls `fn` on each of `hooks`' live components, as forEachLive does, leaving out from
  /// then on those whose hook turns out to do nothing.
  template <class Fn>
  void forEachHooked(HookList& hooks, uint8_t quiet, Fn fn);
  void runDelayed();
  void applyDestroys();
  void destroyNow(Object& obj);
  void destroyHooks(Object& obj);
  void applyLoads();
  void replaceScene(int index);
  void queueStart(Component& c);

  static inline Engine* current_ = nullptr;
  Engine* previous_ = nullptr;
  Device& device_;
  AudioBackend& audio_;
  KvStore* store_;
  MainQueue mainQueue_;
  Services services_;
  Scheduler scheduler_;

  std::vector<SceneEntry> scenes_;
  std::unique_ptr<Object> sceneRoot_;
  std::unique_ptr<Object> keptRoot_;
  std::string activeName_;
  int activeIndex_ = -1;
  std::vector<PendingLoad> loads_;
  std::vector<std::string> loadRequests_;

  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<Component>> startBatch_;
  std::vector<Component*> liveList_;
  std::vector<LiveDrawn> liveDrawn_;
  uint64_t liveDrawnVersion_ = ~uint64_t(0);
  uint64_t liveListVersion_ = ~uint64_t(0);
  HookList fixedTickHooks_, frameHooks_, guiHooks_;
  uint64_t structureVersion_ = 0;
  bool layoutDirty_ = true;
  uint64_t layoutStructure_ = 0;    ///< structureVersion_ when the UI was last laid out
  ScreenMapping layoutMapping_;     ///< the screen it was laid out for
  std::vector<Object*> walkStack_;  ///< forEachActiveObject's, kept for its room
  mutable std::unordered_map<std::type_index, Found> foundCache_;  ///< findAllCached's lists, by kind
  std::vector<Delayed> delayed_;
  std::vector<Delayed> delayedIncoming_;
  std::vector<PendingDestroy> destroys_;

  int64_t timeUs_ = 0;
  int64_t fixedTimeUs_ = 0;
  int64_t accumUs_ = 0;
  int64_t frame_ = 0;
  int64_t ticksSinceLoad_ = 0;
  int64_t framesSinceLoad_ = 0;
  float timeScale_ = 1;
  float deltaTime_ = 0;
  bool inFixed_ = false;
  bool applicationPaused_ = false;
  bool quitAnnounced_ = false;
  bool inFrame_ = false;
  int buildDepth_ = 0;
};

}  // namespace engine
