/*
 * Runs small scenes through the physics engine and checks contacts, triggers, casts, joints and
 * bodies that are moved by hand. The fixture sets up layers and builds balls and floors; a Sensor
 * on an object writes down what it touches, and a Puppeteer drives a body in each step. A test
 * places its objects, lets time pass with Wait or Frames, and then compares poses and the sensors'
 * text. Casts are also made without a frame in between, to show that they see the present state.
 */
#include "engine/physics/physics.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/physics/body.h"
#include "engine/physics/colliders.h"
#include "engine/physics/hinge_joint.h"
#include "support/engine_test.h"

namespace engine::test {
namespace {

// Logs what its object touches as text, so that one string shows the kind, the number and the
// order of events.
class Sensor : public Component {
 public:
  void OnTriggerEnter(Collider& other) override {
    // Noted before the callback runs, since that may destroy the other object.
    heard += "+" + other.Object().name;
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Collider& other) override { heard += "-" + other.Object().name; }
  // A normal within about 26 degrees of straight up counts as standing on something.
  void OnCollisionEnter(const Collision& collision) override { heard += collision.normal.y > 0.9f ? "landed" : "hit"; }

  std::string heard;
  std::function<void(Collider&)> onEnter;
};

/// Moves its body along a wave in every step, as an animation places a limb.
class Puppeteer : public Component {
 public:
  void OnPhysicsStep() override {
    // Counted before the target is worked out, so that Target() called after a step gives the
    // place which that step asked for.
    ++steps;
    Object().Require<Body>().MovePosition(Target());
    Object().Require<Body>().MoveRotation(static_cast<float>(steps) * 1.8f);
  }
  /// Where the last step took it.
  Vec2 Target() const {
    const float t = static_cast<float>(steps) * 0.02f;
    return {std::sin(t * 3) * 2, 3 + std::cos(t * 5)};
  }

  int steps = 0;
};

class PhysicsTest : public EngineTest {
 protected:
  // Ghost appears in no listed pair, so a ball moved to that layer drops through the floor.
  PhysicsTest()
      : EngineTest(R"({"layers": ["Floor", "Ghost"], "physics": {"collisions": {"Default": ["Default", "Floor"]}}})") {}

  /// A circle of radius 0.5; without a body type it has no body.
  SceneObject& Ball(const std::string& name, Vec2 position, std::optional<BodyType> type, bool trigger = false) {
    SceneObject& ball = SceneObject::Create(name);
    ball.GetTransform().SetPosition(position);
    if (type) ball.AddComponent<Body>().SetBodyType(*type);
    ball.AddComponent<CircleCollider>().SetTrigger(trigger);
    ball.AddComponent<Sensor>();
    return ball;
  }
  SceneObject& Floor(Vec2 position, std::vector<Vec2> path = {{-50, 0}, {0, 0}, {50, 0}}) {
    SceneObject& floor = SceneObject::Create("floor");
    floor.SetLayer(LayerNamed("Floor"));
    floor.AddComponent<EdgeCollider>().SetPaths({std::move(path)});
    floor.GetTransform().SetPosition(position);
    return floor;
  }

  Physics& physics = Use<Physics>();
};

TEST_F(PhysicsTest, TriggersMeetEveryPairingOfBodyKindsOnce) {
  using enum BodyType;
  const std::optional<BodyType> KINDS[] = {std::nullopt, Static, Kinematic, Dynamic};
  physics.SetGravity({});
  float y = 0;
  for (auto first : KINDS) {
    for (auto second : KINDS) {
      for (bool bothTriggers : {false, true}) {
        // Earlier pairs stay in the scene, so each new one gets a height of its own, ten units
        // from the last.
        y += 10;
        SceneObject& a = Ball("a", {0, y}, first, true);
        SceneObject& b = Ball("b", {3, y}, second, bothTriggers);
        // The circles overlap below a distance of 1: apart at 3, in at 0.9, still in at 0.2 and
        // out again at -1.1. Each sensor must hear one enter and one exit.
        for (float x : {3.0f, 0.9f, 0.2f, -1.1f}) {
          b.GetTransform().SetPosition({x, y});
          Frames(2);
        }
        EXPECT_EQ(a.Require<Sensor>().heard + b.Require<Sensor>().heard, "+b-b+a-a") << "pairing at y " << y;
      }
    }
  }
}

TEST_F(PhysicsTest, ACallbackMayDestroyCreateAndSwitchThings) {
  SceneObject& hand = Ball("hand", {}, BodyType::Kinematic, true);
  SceneObject &first = Ball("coin", {0.1f, 0}, std::nullopt, true),
              &second = Ball("coin", {0.2f, 0}, std::nullopt, true);
  hand.Require<Sensor>().onEnter = [&](Collider& other) {
    // The prize sets off this callback too; without the check it would be destroyed in turn and
    // replaced by another.
    if (other.Object().name != "coin") return;
    first.SetActive(false);
    second.SetActive(false);
    other.Object().Destroy();
    Ball("prize", {}, BodyType::Dynamic);
  };
  Frames(2);
  // Whichever coin comes first switches off the other before it is heard, so a single coin is
  // logged, and neither leaves a "-coin" behind.
  EXPECT_EQ(hand.Require<Sensor>().heard, "+coin+prize");
}

TEST_F(PhysicsTest, SwitchingLayersOrIgnoringAPairEndsARestingContact) {
  SceneObject& floor = Floor({});
  // The first three releases concern just the ball at hand. The last one parts the two layers for
  // good, so it has to stay at the end, or later balls would not land.
  const std::function<void(SceneObject&)> RELEASES[] = {
      [&](SceneObject& ball) { ball.SetLayer(LayerNamed("Ghost")); },
      [&](SceneObject& ball) { ball.Require<Collider>().SetTrigger(true); },
      [&](SceneObject& ball) { physics.IgnoreCollision(ball.Require<Collider>(), floor.Require<Collider>()); },
      [&](SceneObject&) { physics.SetLayersCollide(LayerNamed("Floor"), Layer(), false); },
  };
  for (const auto& release : RELEASES) {
    SceneObject& ball = Ball("ball", {1, 2}, BodyType::Dynamic);
    Wait(2);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5, 0.02);
    EXPECT_EQ(ball.Require<Sensor>().heard, "landed");
    release(ball);
    Wait(0.5);
    EXPECT_LT(ball.GetTransform().Position().y, -3);
  }
}

TEST_F(PhysicsTest, CastsGiveTheNearestFirstAndSeeAMoveAtOnce) {
  Floor({});
  // Made out of order, so that the order of the hits cannot come from the order of creation.
  for (float y : {2.0f, 6.0f, 4.0f}) Ball(std::to_string(int(y)), {0, y}, std::nullopt);
  Hit hits[2];
  // The direction is not of unit length, yet distances are in world units: from 10 down to the top
  // of the ball at 6 is 3.5. The array takes two hits, so the ball at 2 and the floor are left
  // out.
  ASSERT_EQ(physics.Raycast({0, 10}, {0, -5}, 20, ALL_LAYERS, hits), 2);
  EXPECT_EQ(hits[0].collider->Object().name + hits[1].collider->Object().name, "64");
  EXPECT_NEAR(hits[0].distance, 3.5, 1e-4);
  // The circles touch when their centres are 1 + 0.5 apart, at y 7.5.
  EXPECT_NEAR(physics.CircleCast({0, 10}, 1, {0, -1}, 20, ALL_LAYERS)->distance, 2.5, 0.01);

  // No frame runs before the next casts, so they must pick up the new position themselves.
  Named("floor").GetTransform().SetPosition({0, 8});
  EXPECT_NEAR(physics.Raycast({3, 0}, {0, 1}, 20, LayersNamed({"Floor"}))->point.y, 8, 1e-4);
  EXPECT_FALSE(physics.Raycast({3, 0}, {0, 1}, 7, LayersNamed({"Floor"})));

  // A trigger that stands still on a kinematic body is out of the solver, not out of sight.
  SceneObject& still = Ball("still", {30, 2}, BodyType::Kinematic, true);
  Frames(2);
  const std::optional<Hit> seen = physics.Raycast({30, 5}, {0, -1}, 10, ALL_LAYERS);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->collider, &still.Require<Collider>());
}

TEST_F(PhysicsTest, ACastOfNoLengthGivesTheSurfacesNormal) {
  Floor({}, {{-10, -10}, {0, 0}, {10, 10}});
  SceneObject& notched = SceneObject::Create("notched");
  notched.AddComponent<PolygonCollider>().SetPoints({{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {0, 1}});
  notched.GetTransform().SetPosition({20, 0});
  notched.GetTransform().SetLocalScale(2);

  // Centre and expected normal. At scale 2 the notch has its floor at y 2 and its wall at x 24.
  // The second and third centres lie 0.5 from one of them; the last lies 0.1 inside the shape and
  // must still get the outward normal.
  const std::pair<Vec2, Vec2> CASES[] = {
      {{-0.5f, 0.5f}, {-0.7071f, 0.7071f}}, {{21, 2.5f}, {0, 1}}, {{23.5f, 3.5f}, {-1, 0}}, {{21, 1.9f}, {0, 1}}};
  for (const auto& [center, normal] : CASES) {
    const std::optional<Hit> hit = physics.CircleCast(center, 0.8f, {0, -1}, 0, ALL_LAYERS);
    ASSERT_TRUE(hit) << center.x;
    EXPECT_LT((hit->normal - normal).Length(), 1e-3) << center.x;
  }
  // This circle hangs in the notch, 1.5 above its floor and 2 from its wall. It overlaps the
  // shape's convex hull, so a hit would mean that the notch had been filled in.
  EXPECT_FALSE(physics.CircleCast({22, 3.5f}, 0.8f, {0, -1}, 0, ALL_LAYERS));
}

TEST_F(PhysicsTest, ABodyBelowAMovingBodyKeepsItsOwnPoseAndGoesWhereItIsMoved) {
  physics.SetGravity({});
  SceneObject& limb = Ball("limb", {0, 5}, BodyType::Dynamic);
  SceneObject& runner = Ball("runner", {}, BodyType::Dynamic);
  limb.SetParent(&runner);
  // Set before the impulse, which then gives 40 / 4 = 10 units a second.
  runner.Require<Body>().SetMass(4);
  runner.Require<Body>().AddImpulse({40, 0});
  // A pose in the world: the limb has to stay there while its parent travels ten units.
  limb.Require<Body>().MovePosition({-1, 6});
  limb.Require<Body>().MoveRotation(170);
  Wait(1);
  EXPECT_NEAR(runner.GetTransform().Position().x, 10, 1e-3);
  EXPECT_LT((limb.GetTransform().Position() - Vec3(-1, 6, 0)).Length(), 1e-3);
  EXPECT_NEAR(limb.GetTransform().Rotation(), 170, 1e-2);
}

TEST_F(PhysicsTest, ABodyPlacedOnALayerThatMeetsNothingIsCastAtAndFallsBitForBitAsOneThatMeetsSomething) {
  std::vector<std::string> falls;
  for (const bool meetsNothing : {true, false}) {
    // The limb is the one object on this layer, so the switch changes what it could meet and not
    // what it does meet.
    physics.SetLayersCollide(LayerNamed("Ghost"), LayerNamed("Ghost"), !meetsNothing);
    SceneObject& floor = Floor({});
    SceneObject& limb = SceneObject::Create("limb");
    limb.SetLayer(LayerNamed("Ghost"));
    limb.AddComponent<Body>().UseAutoMass();
    limb.AddComponent<PolygonCollider>().SetPoints({{0, -0.2f}, {1.5f, -0.3f}, {1.2f, 0.4f}, {0, 0.2f}});
    limb.AddComponent<Sensor>();
    auto& puppeteer = limb.AddComponent<Puppeteer>();
    Wait(0.5);

    const Vec2 at = limb.GetTransform().ToWorld({0.6f, 0});
    const auto hit = physics.Raycast(at + Vec2{0, 5}, {0, -1}, 10, LayerNamed("Ghost").Mask());
    EXPECT_LT((limb.GetTransform().Position().XY() - puppeteer.Target()).Length(), 1e-4f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &limb.Require<Collider>());
    // The polygon's area: the shoelace sum is 0.3 + 0.96 + 0.24 = 1.5, and half of that is 0.75.
    EXPECT_NEAR(limb.Require<Body>().Mass(), 0.75f, 1e-4f);
    Wait(0.1);

    // Let go: it falls from where it was placed, onto the floor.
    puppeteer.Destroy();
    // The default layer meets the floor, which Ghost does not.
    limb.SetLayer(Layer());
    limb.Require<Body>().SetVelocity({3, 4});
    limb.Require<Body>().SetAngularVelocity(300);
    std::string fall;
    for (int frame = 0; frame < 90; ++frame) {
      Frames(1);
      const Transform& pose = limb.GetTransform();
      // By default fmt writes the shortest digits that read back as the same float, so equal text
      // means equal bits.
      fall += fmt::format(" {} {} {} {}", pose.Position().x, pose.Position().y, pose.Rotation(),
                          limb.Require<Body>().AngularVelocity());
    }
    EXPECT_TRUE(limb.Require<Sensor>().heard.starts_with("landed"));
    EXPECT_NEAR(limb.GetTransform().Position().y, 0.3f, 0.15f);
    falls.push_back(fall);
    // The second round must begin in as empty a scene as the first, or the falls could differ.
    limb.Destroy();
    floor.Destroy();
    Frames(1);
  }
  EXPECT_EQ(falls[0], falls[1]);
}

TEST_F(PhysicsTest, AJointedChainKeepsItsLimitsAndComesToRestFarFromTheOrigin) {
  // Floats near 20000 lie about 0.002 apart, so the 0.02 allowed between joined links is some ten
  // of their steps.
  constexpr float FAR = 20000;
  Floor({FAR, 0});
  std::vector<Body*> links;
  for (int i = 0; i < 5; ++i) {
    SceneObject& link = SceneObject::Create("link");
    // Laid out one unit apart along a slope of 60 degrees, so that each link starts where the
    // point (1, 0) of the link before lies.
    link.GetTransform().SetPosition(Vec2{FAR, 3} + Vec2{static_cast<float>(i), 0}.Rotated(60));
    link.GetTransform().SetRotation(60);
    links.push_back(&link.AddComponent<Body>());
    links[i]->SetMass(std::pow(0.6f, static_cast<float>(i)));
    link.AddComponent<PolygonCollider>().SetPoints({{0, -0.2f}, {1, -0.2f}, {1, 0.2f}, {0, 0.2f}});
    if (i == 0) continue;
    HingeJoint& joint = link.AddComponent<HingeJoint>();
    joint.Connect(*links[i - 1], {1, 0});
    joint.SetLimits(Vec2{-20, 40});
  }
  Wait(4);
  for (int i = 1; i < 5; ++i) {
    const Transform &link = links[i]->GetTransform(), &before = links[i - 1]->GetTransform();
    // An exact zero: a chain that still trembles a little fails here.
    EXPECT_EQ(links[i]->Velocity(), Vec2());
    EXPECT_GT(link.Position().y, 0.15);
    EXPECT_LT((link.Position().XY() - before.ToWorld({1, 0})).Length(), 0.02);
    // The limits of -20 and 40 centre on 10 with 30 to either side; the other 3 degrees are slack.
    EXPECT_NEAR(WrapAngle(link.Rotation() - before.Rotation()), 10, 33);
  }
  // Takes out a whole link and then just the body of the next, while joints are still tied to
  // both. The steps that follow must cope with that.
  links[2]->Object().Destroy();
  links[3]->Destroy();
  Wait(0.1);
}

}  // namespace
}  // namespace engine::test
