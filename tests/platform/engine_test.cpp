// The engine semantics the game's rules rely on, observed through a probe component that
// records every hook it receives.
#include "platform/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/random.h"

using namespace engine;

namespace {

// Where the probes write; while it is null they write nothing. The fixture's log is declared after
// its host and so is destroyed before it, which is why TearDown clears this pointer: a hook that
// runs while the host goes down must not reach a dead vector.
std::vector<std::string>* journal = nullptr;

// Notes hooks as tag:hook, such as a:start, so that one list shows the order across several
// components. Of the ticks only the first is noted, enough to place ticking after starting; the
// others, like the frames, are just counted.
struct Probe : Component {
  std::string tag;
  int ticks = 0, frames = 0, starts = 0;
  explicit Probe(std::string t) : tag(std::move(t)) {}
  void note(const char* what) {
    if (journal) journal->push_back(tag + ":" + what);
  }
  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onStart() override {
    ++starts;
    note("start");
  }
  void fixedTick(float) override {
    ++ticks;
    if (ticks == 1) note("tick");
  }
  void frame(float) override { ++frames; }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
};

struct EngineTest : ::testing::Test {
  HeadlessHost host;
  Engine& e = host.engine();
  std::vector<std::string> log;
  void SetUp() override { journal = &log; }
  void TearDown() override { journal = nullptr; }
  Probe& probe(const std::string& tag, Object* parent = nullptr) {
    return e.createObject(tag, parent).addComponent<Probe>(tag);
  }
  // Gives the position of the first matching entry. A missing one gives SIZE_MAX, which is above
  // any real index, so a missing left-hand entry fails an EXPECT_LT.
  size_t indexOf(const std::string& entry) const {
    for (size_t i = 0; i < log.size(); ++i)
      if (log[i] == entry) return i;
    return SIZE_MAX;
  }
};

}  // namespace

TEST_F(EngineTest, SceneObjectsAreAllCreatedBeforeAnyStarts) {
  e.addScene("S", [&](Engine& eng) {
    auto& a = eng.createObject("a");
    a.addComponent<Probe>("a");
    // b hangs under a, and c is made last at the top level. If c's create comes before a's start,
    // the whole scene was built before its first object started.
    eng.createObject("b", &a).addComponent<Probe>("b");
    eng.createObject("c").addComponent<Probe>("c");
  });
  e.loadSceneNow("S");
  e.advance(0.02);
  ASSERT_NE(indexOf("c:create"), SIZE_MAX);
  EXPECT_LT(indexOf("c:create"), indexOf("a:start"));
  EXPECT_LT(indexOf("a:create"), indexOf("a:enable"));
  EXPECT_LT(indexOf("a:start"), indexOf("a:tick"));
  EXPECT_LT(indexOf("b:start"), indexOf("b:tick"));
}

TEST_F(EngineTest, StartRunsOnceBeforeTheFirstTickAndOnlyWhileActive) {
  Probe& p = probe("p");
  Object& sleeper = e.createObject("sleeper");
  // Switched off before the component is added, so that the probe is never live and none of its
  // hooks may run yet.
  sleeper.setActive(false);
  Probe& s = sleeper.addComponent<Probe>("s");
  e.advance(0.1);
  EXPECT_EQ(p.starts, 1);
  // A tick is 0.02 s, so 0.1 s holds five of them.
  EXPECT_EQ(p.ticks, 5);
  EXPECT_EQ(s.starts, 0);
  EXPECT_EQ(indexOf("s:create"), SIZE_MAX);  // created only when first active
  // On, off and on again before a frame has run: the start is still owed and must come once, not
  // once per activation. The 0.04 s after it then give two ticks.
  sleeper.setActive(true);
  sleeper.setActive(false);
  sleeper.setActive(true);
  e.advance(0.04);
  EXPECT_EQ(s.starts, 1);
  EXPECT_EQ(s.ticks, 2);
  // This probe has started already, so going off and on must not start it again.
  p.object().setActive(false);
  p.object().setActive(true);
  e.advance(0.02);
  EXPECT_EQ(p.starts, 1);
}

TEST_F(EngineTest, EnableAndDisableHooksFollowFlagsAndParents) {
  Object& parent = e.createObject("parent");
  Probe& child = probe("child", &parent);
  e.advance(0.02);
  // Drops the create, enable, start and tick entries of the first frame, so the log holds only
  // what the switches below cause.
  log.clear();
  child.setEnabled(false);
  child.setEnabled(false);
  child.setEnabled(true);
  parent.setActive(false);
  child.setEnabled(false);  // no hook: it is not live while its parent is off
  // The child's own flag is still off, so its parent coming back enables nothing; the last enable
  // comes from the next line. The repeated setEnabled(false) above adds no entry either, which
  // leaves four.
  parent.setActive(true);
  child.setEnabled(true);
  EXPECT_EQ(log,
            (std::vector<std::string>{"child:disable", "child:enable", "child:disable", "child:enable"}));
}

TEST_F(EngineTest, InactiveObjectsAndDisabledComponentsGetNoTicks) {
  Object& parent = e.createObject("parent");
  Probe& under = probe("under", &parent);
  Probe& off = probe("off");
  // One frame gives one tick and one frame pass. Counts that are still 1 at the end show that the
  // 0.2 s in between, ten frames long, added nothing.
  e.advance(0.02);
  parent.setActive(false);
  off.setEnabled(false);
  e.advance(0.2);
  EXPECT_EQ(under.ticks, 1);
  EXPECT_EQ(off.ticks, 1);
  EXPECT_EQ(under.frames, 1);
}

// Components with some hooks of their own among ones with none: the engine stops calling
// the hooks that do nothing, and never one that does, also once the tree changes.
struct GuiOnly : Component {
  int guis = 0;
  void onGui() override { ++guis; }
};
struct Quiet : Component {};

TEST_F(EngineTest, EveryHookOfItsOwnIsCalledWhileQuietOnesAreLeftOut) {
  Probe& ticking = probe("ticking");
  GuiOnly& gui = e.createObject("gui").addComponent<GuiOnly>();
  for (int k = 0; k < 20; ++k) e.createObject("quiet").addComponent<Quiet>();
  e.advance(0.1);
  EXPECT_EQ(ticking.ticks, 5);
  EXPECT_EQ(ticking.frames, 5);
  EXPECT_EQ(gui.guis, 5);
  // The tree changes: lists made again keep every hook that does something.
  GuiOnly& later = e.createObject("later").addComponent<GuiOnly>();
  gui.setEnabled(false);
  e.advance(0.04);
  gui.setEnabled(true);
  e.advance(0.06);
  EXPECT_EQ(ticking.ticks, 10);
  EXPECT_EQ(ticking.frames, 10);
  // 5 from the first 0.1 s, none for the two frames while it was disabled, then 3 for the last
  // 0.06 s. The later one was live for both stretches: 2 + 3 = 5.
  EXPECT_EQ(gui.guis, 8);
  EXPECT_EQ(later.guis, 5);
}

TEST_F(EngineTest, WeakReferencesReadEmptyAfterDestroy) {
  Object& a = e.createObject("a");
  Probe& pa = a.addComponent<Probe>("a");
  Object& child = e.createObject("child", &a);
  Object& b = e.createObject("b");
  // Only a is destroyed below, yet the references to its child and to its component must empty
  // with it.
  Ref<Object> ra(&a), rchild(&child), rb(&b);
  Ref<Probe> rpa(&pa);
  e.destroy(a);
  EXPECT_TRUE(ra);  // destroys wait for the end of the frame
  e.advance(0.02);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rchild);
  EXPECT_FALSE(rpa);
  EXPECT_NE(indexOf("a:destroy"), SIZE_MAX);
  e.destroy(b, 1.0);
  // One frame short of the delay of 1.0 s, so b must still be there; the next 0.02 s completes it.
  e.advance(0.98);
  EXPECT_TRUE(rb);
  e.advance(0.02);
  EXPECT_FALSE(rb);
}

namespace {
// Notes the engine time at which its routines go on after a wait. A routine reaches these members
// through a plain pointer to its component, so it must not be resumed once the component is gone.
struct Waiter : Component {
  std::vector<double> resumedAt;
  Routine waitThen(double seconds) {
    co_await wait(seconds);
    resumedAt.push_back(engine().time());
  }
  Routine twoSteps() {
    co_await wait(0.0);
    resumedAt.push_back(engine().time());
    co_await nextFrame();
    resumedAt.push_back(engine().time());
  }
};
}  // namespace

TEST_F(EngineTest, TimedRoutinesResumeOnTheFirstFrameAtOrAfterTheirWait) {
  auto& w = e.createObject("w").addComponent<Waiter>();
  e.advance(0.02);  // t = 0.02
  w.startRoutine(w.twoSteps());
  // Starting the routine must not run it past its first wait, even one of 0 seconds.
  EXPECT_TRUE(w.resumedAt.empty());
  e.advance(0.02);
  ASSERT_EQ(w.resumedAt.size(), 1u);
  EXPECT_DOUBLE_EQ(w.resumedAt[0], 0.04);  // a wait of 0 is the next frame
  e.advance(0.02);
  ASSERT_EQ(w.resumedAt.size(), 2u);
  w.resumedAt.clear();
  double started = e.time();
  w.startRoutine(w.waitThen(1.8));
  // 1.78 s is 89 frames of 0.02 s, one short of the wait; the 90th reaches 1.8 s and resumes the
  // routine. The check allows 1e-9 because the times are floating-point sums.
  e.advance(1.78);
  EXPECT_TRUE(w.resumedAt.empty());
  e.advance(0.02);
  ASSERT_EQ(w.resumedAt.size(), 1u);
  EXPECT_NEAR(w.resumedAt[0] - started, 1.8, 1e-9);
}

TEST_F(EngineTest, RoutinesEndWithTheirObjectAndSceneButNotOtherwise) {
  e.addScene("S", [](Engine& eng) { eng.createObject("w").addComponent<Waiter>(); });
  e.addScene("T", [](Engine& eng) { eng.createObject("other"); });
  e.loadSceneNow("S");
  auto* w = e.findFirst<Waiter>();
  ASSERT_NE(w, nullptr);
  w->startRoutine(w->waitThen(0.5));
  w->setEnabled(false);  // a disabled component keeps its routines
  e.advance(0.6);
  EXPECT_EQ(w->resumedAt.size(), 1u);
  w->startRoutine(w->waitThen(0.5));
  // The load takes w's object away, so w must not be used from here on. The test asks the
  // scheduler instead, where no routine may be left pending.
  e.loadScene("T");
  e.advance(1.0);
  EXPECT_EQ(e.scheduler().pending(), 0u);
  auto& x = e.createObject("x").addComponent<Waiter>();
  x.startRoutine(x.waitThen(0.5));
  e.destroy(x.object());
  e.advance(1.0);
  EXPECT_EQ(e.scheduler().pending(), 0u);
}

TEST_F(EngineTest, DelayedOperationsAndTimeScale) {
  auto& w = e.createObject("w").addComponent<Waiter>();
  int ran = 0;
  w.invoke(0.5, [&] { ++ran; });
  // 24 frames, one short of the half second.
  e.advance(0.48);
  EXPECT_EQ(ran, 0);
  e.advance(0.02);
  EXPECT_EQ(ran, 1);
  Probe& p = probe("p");
  e.advance(0.02);
  int before = p.ticks;
  e.setTimeScale(0.5f);
  // At half speed 0.4 s of real time is 0.2 s of game time, which makes 10 ticks rather than 20.
  e.advance(0.4);
  EXPECT_EQ(p.ticks - before, 10);
  e.setTimeScale(0);
  double t = e.time();
  e.advance(0.4);
  EXPECT_EQ(p.ticks - before, 10);
  EXPECT_DOUBLE_EQ(e.time(), t);
}

TEST_F(EngineTest, SearchFindsActiveComponentsInAStableOrder) {
  Object& a = e.createObject("a");
  a.addComponent<Probe>("a1");
  e.createObject("a.child", &a).addComponent<Probe>("a2");
  Object& off = e.createObject("off");
  off.addComponent<Probe>("hidden");
  off.setActive(false);
  e.createObject("b").addComponent<Probe>("b");
  auto tags = [&] {
    std::vector<std::string> out;
    for (Probe* p : e.findAll<Probe>()) out.push_back(p->tag);
    return out;
  };
  // A parent's component comes before its child's, and a before b, which was created later. The
  // one on the inactive object is left out.
  EXPECT_EQ(tags(), (std::vector<std::string>{"a1", "a2", "b"}));
  EXPECT_EQ(tags(), tags());
  EXPECT_EQ(e.find("a.child"), a.findChild("a.child"));
  EXPECT_EQ(e.find("off"), nullptr);
}

TEST_F(EngineTest, TheKeptSearchFollowsEveryChangeOfTheTree) {
  e.addScene("S", [&](Engine& eng) { eng.createObject("fromS").addComponent<Probe>("s"); });
  e.loadSceneNow("S");
  // The cached result must equal a fresh search, order included, since two vectors are compared.
  auto same = [&](const char* after) {
    EXPECT_EQ(e.findAllCached<Probe>(), e.findAll<Probe>()) << "after " << after;
  };
  same("a load");
  Object& a = e.createObject("a");
  a.addComponent<Probe>("a1");
  same("a component on a live object");
  Object& child = e.instantiate({"child", [](Object& o) { o.addComponent<Probe>("c"); }}, {}, &a);
  same("a copy of a template");
  a.setActive(false);
  same("switching off");
  a.setActive(true);
  same("switching on");
  Object& b = e.createObject("b");
  b.addComponent<Probe>("b");
  // The child's probe now belongs after b's instead of after a's, so the same components must come
  // back in another order.
  child.setParent(&b);
  same("a move");
  child.getComponent<Probe>()->setEnabled(false);
  same("a component switched off");
  e.destroy(b);
  // Destroys wait for the end of the frame, so the tree changes only here. The child goes with b,
  // its new parent.
  e.advance(0.02);
  same("a destroy");
  e.keepAcrossLoads(a);
  e.loadSceneNow("S");
  same("a load with a kept object");
  // The probe of the newly built scene and a1 on the kept object; those under b are gone.
  EXPECT_EQ(e.findAllCached<Probe>().size(), 2u);
}

TEST_F(EngineTest, SceneLoadsReplaceTheSceneBetweenFramesAndKeptObjectsSurvive) {
  int built = 0;
  e.addScene("S", [&](Engine& eng) {
    ++built;
    eng.createObject("fromS").addComponent<Probe>("s");
  });
  e.addScene("T", [&](Engine& eng) { eng.createObject("fromT").addComponent<Probe>("t"); });
  e.loadSceneNow("S");
  Object& keeper = e.createObject("keeper");
  Ref<Probe> kept(&keeper.addComponent<Probe>("k"));
  e.keepAcrossLoads(keeper);
  e.loadScene("T");
  EXPECT_NE(e.find("fromS"), nullptr);  // not yet: between frames
  e.advance(0.02);
  EXPECT_EQ(e.find("fromS"), nullptr);
  EXPECT_NE(e.find("fromT"), nullptr);
  EXPECT_TRUE(kept);
  e.loadScene("S", LoadMode::Background);
  // A background load takes one frame longer than a plain one: T is still active after this frame
  // and S takes over in the next.
  e.advance(0.02);
  EXPECT_EQ(e.activeSceneName(), "T");
  e.advance(0.02);
  EXPECT_EQ(e.activeSceneName(), "S");
  // S was built by the first load and by the background one, not by T's.
  EXPECT_EQ(built, 2);
  EXPECT_TRUE(kept);
  EXPECT_EQ(e.takeLoadRequests(), (std::vector<std::string>{"S", "T", "S"}));
}

TEST_F(EngineTest, AFreshSceneSettlesWithItsFirstTick) {
  e.addScene("S", [](Engine& eng) { eng.createObject("fromS").addComponent<Probe>("s"); });
  e.addScene("T", [](Engine& eng) { eng.createObject("fromT").addComponent<Probe>("t"); });
  e.loadSceneNow("S");
  EXPECT_FALSE(e.sceneSettled()) << "built, not started";
  // Half a tick: the frame starts the components, but the 0.02 s for a tick are complete only
  // after the second one.
  e.runFrame(0.01);
  EXPECT_FALSE(e.sceneSettled()) << "started, but no tick has set what it shows";
  e.runFrame(0.01);
  EXPECT_TRUE(e.sceneSettled());
  e.loadScene("T");
  e.runFrame(0.02);
  EXPECT_EQ(e.activeSceneName(), "T");
  EXPECT_FALSE(e.sceneSettled()) << "loaded at the end of the pass";
  e.runFrame(0.02);
  EXPECT_TRUE(e.sceneSettled());
  // With time standing still no tick comes: the first frame pass is enough.
  e.loadScene("S");
  e.runFrame(0.02);
  e.setTimeScale(0);
  e.runFrame(0.02);
  EXPECT_TRUE(e.sceneSettled());
}

namespace {
// Notes the keys it is offered and answers whether it takes them. The list must be set before a
// key arrives, because onKey writes to it unchecked.
struct KeyTaker : Component {
  std::vector<std::string>* seen = nullptr;
  std::string tag;
  bool takes = false;
  bool onKey(const KeyPress& k) override {
    seen->push_back(tag + ":" + keyName(k.key));
    return takes;
  }
};
}  // namespace

TEST_F(EngineTest, KeysGoToTheLiveComponentsInSceneOrderUntilOneTakesThem) {
  std::vector<std::string> seen;
  int fullscreen = 0;
  e.device().toggleFullscreen = [&] { ++fullscreen; };
  auto taker = [&](const char* tag, bool takes, Object* parent = nullptr) -> KeyTaker& {
    auto& t = e.createObject(tag, parent).addComponent<KeyTaker>();
    t.seen = &seen;
    t.tag = tag;
    t.takes = takes;
    return t;
  };
  Object& first = e.createObject("first");
  taker("child", false, &first);
  taker("asleep", true).object().setActive(false);
  taker("second", true);
  taker("third", true);
  host.advance(0.02);
  EXPECT_TRUE(e.keyPress({Key::Escape}));
  // The child sees the key and declines, the sleeping one is skipped, and second takes it, so
  // third never hears of it.
  EXPECT_EQ(seen, (std::vector<std::string>{"child:Escape", "second:Escape"}));
  EXPECT_TRUE(e.device().backKeyDown) << "the back key is also the frame's back key";
  host.advance(0.02);
  EXPECT_FALSE(e.device().backKeyDown);
  seen.clear();
  KeyPress altEnter{Key::Return};
  altEnter.alt = true;
  EXPECT_TRUE(e.keyPress(altEnter));
  EXPECT_TRUE(e.keyPress({Key::F11}));
  // One from Alt+Return and one from F11.
  EXPECT_EQ(fullscreen, 2);
  EXPECT_TRUE(seen.empty()) << "the window's own keys reach no component";
}

TEST(RandomTest, IntegerDrawsStayInTheHalfOpenRange) {
  Random::seed(42);
  std::vector<int> seen(5);
  for (int i = 0; i < 5000; ++i) {
    int r = Random::range(0, 5);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 5);
    ++seen[r];
  }
  // 5000 draws over 5 values average 1000 each, so 800 leaves room for chance while a missing or
  // rare value fails. The fixed seed makes the outcome repeatable.
  for (int c : seen) EXPECT_GT(c, 800);
  // An empty range gives its lower bound, and a range of one value gives that value.
  EXPECT_EQ(Random::range(3, 3), 3);
  EXPECT_EQ(Random::range(7, 8), 7);
  Random::seed(9);
  int a = Random::range(0, 1000);
  Random::seed(9);
  EXPECT_EQ(Random::range(0, 1000), a);
}
