// The ray query: the nearest live box along a half-line, never the box the ray starts in.
#include <gtest/gtest.h>

#include "platform/box_collider.h"
#include "platform/headless/headless_host.h"

using namespace engine;

namespace {
struct RayTest : ::testing::Test {
  HeadlessHost host;
  Engine& e = host.engine();
  BoxCollider2D& box(const char* name, Vec2 at) {
    Object& o = e.createObject(name);
    o.setLocalPosition(Vec3(at));
    return o.addComponent<BoxCollider2D>();
  }
};
}  // namespace

TEST_F(RayTest, ReportsTheNearestLiveColliderAlongTheHalfLine) {
  box("origin", {0, 0});
  box("near", {3, 0});
  auto& far = box("far", {6, 0});
  box("above", {0, 4});
  auto hit = Physics2D::raycast({0, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->object().name(), "near");
  EXPECT_FLOAT_EQ(hit->distance, 2.5f);
  EXPECT_EQ(Physics2D::raycast({0, 0}, {0, 1})->collider->object().name(), "above");
  EXPECT_FALSE(Physics2D::raycast({0, 0}, {-1, 0}));
  EXPECT_FALSE(Physics2D::raycast({0, 0}, {0, -1}));
  // A disabled collider is not met; the one behind it is.
  e.find("near")->getComponent<BoxCollider2D>()->setEnabled(false);
  EXPECT_EQ(Physics2D::raycast({0, 0}, {1, 0})->collider, &far);
  far.object().setActive(false);
  EXPECT_FALSE(Physics2D::raycast({0, 0}, {1, 0}));
}

TEST_F(RayTest, FollowsScaleAndMovingBoxes) {
  auto& b = box("b", {5, 0.4f});
  b.object().setLocalScale({0.5f, 0.5f, 1});  // covers y 0.15 .. 0.65
  EXPECT_TRUE(Physics2D::raycast({0, 0.2f}, {1, 0}));
  EXPECT_FALSE(Physics2D::raycast({0, 0.7f}, {1, 0}));
  b.object().setLocalPosition({5, 3, 0});
  EXPECT_FALSE(Physics2D::raycast({0, 0.2f}, {1, 0}));
}
