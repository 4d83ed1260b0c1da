// An object's world transform, which the engine keeps between changes: after any change to
// any local value, any parent or any object's activity, every object must report the very
// numbers a walk up its parents gives from scratch.
#include "platform/object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/random.h"

using namespace engine;

namespace {

// The transform from scratch: the same arithmetic, step for step, with nothing kept.
Vec3 turned(Vec3 p, float degrees) {
  if (degrees == 0) return p;
  float r = degrees * std::numbers::pi_v<float> / 180.f;
  float c = std::cos(r), s = std::sin(r);
  return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}
// Applies scale, then rotation, then position, and hands the result to the parent as a point in
// its space. The order matters: moving before scaling would scale the offset as well.
Vec3 freshToWorld(const Object& o, Vec3 p) {
  const Vec3 s = o.localScale();
  Vec3 q = turned({p.x * s.x, p.y * s.y, p.z * s.z}, o.localRotation()) + o.localPosition();
  return o.parent() ? freshToWorld(*o.parent(), q) : q;
}
// An object's own scale and rotation do not move its origin, so the walk starts at the parent with
// the local position.
Vec3 freshPosition(const Object& o) {
  return o.parent() ? freshToWorld(*o.parent(), o.localPosition()) : o.localPosition();
}
Vec3 freshScale(const Object& o) {
  Vec3 s = o.parent() ? freshScale(*o.parent()) : Vec3{1, 1, 1};
  return {s.x * o.localScale().x, s.y * o.localScale().y, s.z * o.localScale().z};
}
// Angles simply add up along the chain, without being wrapped into one turn.
float freshRotation(const Object& o) {
  return o.localRotation() + (o.parent() ? freshRotation(*o.parent()) : 0.f);
}

// Compares exactly, not within a tolerance, so the helpers above must follow the engine's order of
// operations. The corner lies off both axes, so scale, rotation and position all affect its
// result.
void expectFresh(const std::vector<Object*>& objects, const std::string& after) {
  for (const Object* o : objects) {
    SCOPED_TRACE(o->name() + " after " + after);
    EXPECT_EQ(o->position(), freshPosition(*o));
    EXPECT_EQ(o->lossyScale(), freshScale(*o));
    EXPECT_EQ(o->worldRotation(), freshRotation(*o));
    const Vec3 corner{1.5f, -2, 0};
    EXPECT_EQ(o->localToWorld(corner), freshToWorld(*o, corner));
  }
}

struct ObjectTransform : ::testing::Test {
  HeadlessHost host;
  // Refers to the engine of `host`, which must therefore be declared first.
  Engine& e = host.engine();
};

TEST_F(ObjectTransform, MovingTurningOrScalingAParentCarriesItsChildren) {
  Object& root = e.createObject("root");
  Object& arm = e.createObject("arm", &root);
  Object& hand = e.createObject("hand", &arm);
  arm.setLocalPosition({2, 0, 0});
  hand.setLocalPosition({1, 0, 0});
  EXPECT_EQ(hand.position(), (Vec3{3, 0, 0}));
  root.setLocalPosition({0, 5, 0});
  EXPECT_EQ(hand.position(), (Vec3{3, 5, 0})) << "read before: the kept value follows the parent";
  root.setLocalScale({2, 2, 1});
  // The arm's 2 and the hand's 1 are doubled to 6, while the root's own offset of 5 is not scaled.
  EXPECT_EQ(hand.position(), (Vec3{6, 5, 0}));
  EXPECT_EQ(hand.lossyScale(), (Vec3{2, 2, 1}));
  root.setLocalRotation(90);
  // The quarter turn takes (6, 0) to (0, 6), and the root's offset makes it (0, 11). A tolerance
  // is needed because the cosine of a rounded right angle is not exactly zero.
  EXPECT_NEAR(hand.position().x, 0, 1e-5f);
  EXPECT_NEAR(hand.position().y, 11, 1e-5f);
  EXPECT_EQ(hand.worldRotation(), 90);
  expectFresh({&root, &arm, &hand}, "turning the root");
}

TEST_F(ObjectTransform, AReparentedObjectTakesItsNewParentsPlaceOrKeepsItsOwn) {
  Object& left = e.createObject("left");
  Object& right = e.createObject("right");
  Object& item = e.createObject("item", &left);
  left.setLocalPosition({-4, 0, 0});
  right.setLocalPosition({4, 1, 0});
  right.setLocalScale({2, 2, 1});
  item.setLocalPosition({1, 0, 0});
  EXPECT_EQ(item.position(), (Vec3{-3, 0, 0}));
  item.setParent(&right, false);
  // Under `right`, the local x of 1 is doubled and moved by 4, giving 6; y comes from the parent's
  // 1.
  EXPECT_EQ(item.position(), (Vec3{6, 1, 0})) << "same local values, new parent";
  item.setParent(&left, true);
  EXPECT_EQ(item.position(), (Vec3{6, 1, 0})) << "the world position stays";
  EXPECT_EQ(item.lossyScale(), (Vec3{2, 2, 1}));
  left.setLocalPosition({0, 0, 0});
  // Keeping (6, 1) under a parent at x = -4 made the local position (10, 1), which shows once that
  // parent moves to the origin.
  EXPECT_EQ(item.position(), (Vec3{10, 1, 0})) << "and it follows its new parent from then on";
  expectFresh({&left, &right, &item}, "moving the new parent");
}

TEST_F(ObjectTransform, InactiveObjectsKeepUpWithChangesMadeWhileTheyAreOff) {
  Object& parent = e.createObject("parent");
  Object& child = e.createObject("child", &parent);
  child.setLocalPosition({1, 1, 0});
  // This read makes the engine compute the position before the parent is switched off, so a value
  // that is not refreshed afterwards would show up as (1, 1).
  EXPECT_EQ(child.position(), (Vec3{1, 1, 0}));
  parent.setActive(false);
  parent.setLocalPosition({10, 0, 0});
  EXPECT_EQ(child.position(), (Vec3{11, 1, 0}));
  parent.setActive(true);
  parent.setLocalRotation(180);
  child.setActive(false);
  child.setActive(true);
  expectFresh({&parent, &child}, "switching off and on");
}

// A few hundred seeded changes of every kind over a small tree; after each, every object is
// checked against the walk from scratch.
TEST_F(ObjectTransform, KeptValuesMatchAFreshWalkAfterAnySequenceOfChanges) {
  // A fixed seed makes every run take the same steps, so a failure at a given step can be
  // repeated.
  Random::seed(17);
  std::vector<Object*> objects;
  for (int i = 0; i < 12; ++i) {
    // Parents come from the objects already made, so the starting tree has one root and no loops.
    Object* parent = i == 0 ? nullptr : objects[size_t(Random::range(0, i))];
    objects.push_back(&e.createObject("o" + std::to_string(i), parent));
  }
  auto any = [&] { return objects[size_t(Random::range(0, int(objects.size())))]; };
  // Gives values from about -8.1 to 8.1, negative ones included; dividing by 37 yields fractions
  // that need rounding, so a different order of arithmetic can show.
  auto value = [] { return Random::range(-300, 301) / 37.f; };
  for (int step = 0; step < 400; ++step) {
    Object& o = *any();
    std::string what;
    switch (Random::range(0, 7)) {
      case 0: o.setLocalPosition({value(), value(), 0}), what = "a move"; break;
      case 1: o.setLocalScale({value(), value(), 1}), what = "a scale"; break;
      case 2: o.setLocalRotation(value() * 20), what = "a turn"; break;
      case 3: o.setPosition({value(), value(), 0}), what = "a move in world space"; break;
      // The pick may be the object itself or one of its descendants. The test relies on setParent
      // not forming a loop then, as the walks above would never end on one.
      case 4: o.setParent(any(), Random::range(0, 2) == 0), what = "a new parent"; break;
      case 5: o.setParent(nullptr), what = "a move to the top"; break;
      default: o.setActive(!o.activeSelf()), what = "a switch"; break;
    }
    // Reading only after every third change lets changes pile up on stale kept values.
    if (step % 3 == 0) expectFresh(objects, what + " at step " + std::to_string(step));
    // Stops at the first mismatch, since later steps would mostly repeat it.
    if (HasFailure()) break;
  }
  expectFresh(objects, "the last step");
}

}  // namespace
