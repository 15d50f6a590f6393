// Point casts against colliders: geometry with the object's position, scale and rotation,
// layer masks, and which collider wins where several overlap.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/physics/Physics2D.h"

namespace mm {
namespace {

TEST(Collider2DGeometry, BoxesAndCirclesFollowTheirObjects) {
  Engine engine;
  Scene& scene = engine.CreateScene();
  GameObject* parent = scene.CreateObject("Belt");
  parent->transform.localPosition = {10, 0, 0};
  parent->transform.localScale = {2, 2, 1};
  GameObject* o = scene.CreateObject("Slot", parent);
  o->transform.localPosition = {1, 0, 0};  // world (12, 0)
  o->transform.localRotation = 90;
  auto* box = o->AddComponent<Collider2D>();
  box->size = {2, 1};  // 4 x 2 after the scale, turned upright: x 11..13, y -2..2
  box->offset = {0, 0};
  GameObject* c = scene.CreateObject("Coin");
  c->transform.localPosition = {0, 5, 0};
  c->transform.localScale = {1, 3, 1};
  auto* circle = c->AddComponent<Collider2D>();
  circle->shape = Collider2D::Shape::Circle;
  circle->radius = 0.5f;    // 1.5 with the larger scale
  circle->offset = {1, 0};  // centre (1, 5)

  struct Case {
    const Collider2D* collider;
    Vec2 point;
    bool inside;
  };
  const Case cases[] = {
      {box, {12, 1.9f}, true},   {box, {12, 2.1f}, false},    {box, {11.1f, 0}, true},
      {box, {10.8f, 0}, false},  {box, {13.5f, 0}, false},    {circle, {1, 6.4f}, true},
      {circle, {2.4f, 5}, true}, {circle, {-0.6f, 5}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.point.x << ", " << k.point.y);
    EXPECT_EQ(k.collider->OverlapPoint(k.point), k.inside);
  }
}

TEST(Physics2DCast, LayerMasksAndOrderPickTheCollider) {
  Engine engine;
  Scene& scene = engine.CreateScene();
  auto make = [&](const char* name, int layer, int order) {
    GameObject* o = scene.CreateObject(name);
    o->layer = layer;
    auto* col = o->AddComponent<Collider2D>();
    col->size = {2, 2};
    col->order = order;
    return col;
  };
  Collider2D* floor = make("Floor", 0, 0);
  Collider2D* slotA = make("SlotA", 8, 1);
  Collider2D* slotB = make("SlotB", 8, 1);  // same order, created later: it wins
  Collider2D* low = make("Low", 8, 0);
  Collider2D* gone = make("Gone", 9, 5);
  scene.Destroy(gone->gameObject());
  engine.Frame(1.0 / 30);

  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), slotB);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, 1 << 0), floor);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, 1 << 9), nullptr) << "destroyed colliders are gone";
  RaycastHit2D hit = Physics2D::Raycast({0.5f, 0.5f}, 256);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, slotB);
  EXPECT_EQ(hit.point, (Vec2{0.5f, 0.5f}));
  EXPECT_FALSE(Physics2D::Raycast({5, 5}, 256));

  // Inactive objects and disabled colliders do not count; order beats age.
  slotB->gameObject()->SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, 256), slotA);
  slotA->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, 256), low);
  low->order = -1;
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), floor);

  // A copy is a new, newer collider.
  slotA->SetEnabled(true);
  GameObject* copy = scene.Instantiate(*slotA->gameObject());
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, 256), copy->GetComponent<Collider2D>());
}

}  // namespace
}  // namespace mm
