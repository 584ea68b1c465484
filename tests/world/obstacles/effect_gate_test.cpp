/*
 * Each case builds an obstacle from scene JSON, hands contacts straight to its controller without
 * any physics, and reads two results: whether the controller took note, and whether the counting
 * effect behind it was served. Build has to run first, because it sets the obstacle that Touch and
 * Controller use. The first test varies the filters on both levels, the second the passing of time
 * and reuse, and the third what listeners hear.
 */
#include "engine/physics/colliders.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "runner/body/character_controller.h"
#include "support/engine_test.h"
#include "world/obstacles/obstacle_controller.h"
#include "world/obstacles/obstacle_custom_event.h"

namespace TarvelonRunner::test {
namespace {

class CountingEvent : public ObstacleCustomEvent {
 public:
  int served = 0;

 private:
  void Collided(const ObstacleContact&) override { ++served; }
};

/// Alive, as far as an obstacle can tell.
class Passerby : public CharacterController {
  void BeforeInitialization() override {}
  void AfterInitialization() override {}
  bool CanGetDamage() const override { return true; }
  void LoseBodyPart(int) override {}
  bool CanDie() const override { return true; }
  void AfterKill() override {}
};

class EffectGateTest : public engine::test::EngineTest {
 protected:
  // Both types are registered before any Build, because the scene JSON names them as components.
  // The two characters appear in no scene and are plain members.
  EffectGateTest() : EngineTest(R"({"layers": ["Chunk"]})") { Register<ObstacleController, CountingEvent>(); }

  // Both arguments are bare JSON members that go between existing braces, so they may be empty;
  // the effect's need a comma in front only when there are some. The effect is tied to the box
  // collider, so a contact with the circle does not serve it.
  void Build(const std::string& controllerFields, const std::string& effectFields) {
    const std::string name = "obstacle" + std::to_string(++built);
    LoadScene(R"([{"name": ")" + name + R"(", "components": {"BoxCollider": {}, "CircleCollider": {},
      "ObstacleController": {)" +
              controllerFields + R"(},
      "CountingEvent": {"collider": ".:BoxCollider")" +
              (effectFields.empty() ? "" : ",") + effectFields + "}}}]");
    obstacle = &Named(name);
  }
  ObstacleController& Controller() { return obstacle->Require<ObstacleController>(); }
  /// True when the effect served it.
  bool Touch(CharacterController* who, int part = BodyParts::LEFT_LEG, bool immune = false) {
    const int before = obstacle->Require<CountingEvent>().served;
    Controller().Collide(who, immune, part, {}, obstacle->Require<engine::BoxCollider>());
    return obstacle->Require<CountingEvent>().served > before;
  }

  Passerby living;
  CorpseCharacterController corpse;
  engine::SceneObject* obstacle = nullptr;
  int built = 0;
};

TEST_F(EffectGateTest, TheControllerAndThenTheEffectTurnContactsAway) {
  // Each outcome includes the one before: UNNOTICED leaves the controller's Collided() false,
  // NOTICED sets it but does not serve the effect, and SERVED does both.
  enum Outcome { UNNOTICED, NOTICED, SERVED };
  constexpr int LEG = BodyParts::LEFT_LEG, ARM = BodyParts::RIGHT_ARM, NONE = ObstacleController::NO_BODY_PART;
  const struct {
    const char *controller, *effect;
    CharacterController* who;
    int part;
    bool immune;
    Outcome outcome;
  } cases[] = {
      {"", "", &living, LEG, false, SERVED},
      {"", R"("enabled": false)", &living, LEG, false, NOTICED},
      {"", "", &living, ARM, false, NOTICED},
      {"", R"("collideWithArms": true)", &living, ARM, false, SERVED},
      {"", R"("collideIfImmune": true)", &living, LEG, true, UNNOTICED},
      {R"("interactIfImmune": true)", "", &living, LEG, true, NOTICED},
      {R"("interactIfImmune": true)", R"("collideIfImmune": true)", &living, LEG, true, SERVED},
      {"", "", &corpse, LEG, false, SERVED},
      {"", R"("collideWithCorpses": false)", &corpse, LEG, false, NOTICED},
      {R"("interactWithCorpses": false)", "", &corpse, LEG, false, UNNOTICED},
      {"", "", nullptr, NONE, false, NOTICED},
      {R"("interactWithDeactivators": true)", "", nullptr, NONE, false, SERVED},
      {R"("interactWithDeactivators": true)", R"("collideWithDeactivators": false)", nullptr, NONE, false, NOTICED},
  };
  for (const auto& [controller, effect, who, part, immune, outcome] : cases) {
    // Taken before Build raises the count, so a failure shows the row's index from zero.
    SCOPED_TRACE(built);
    Build(controller, effect);
    EXPECT_EQ(Touch(who, part, immune), outcome == SERVED);
    EXPECT_EQ(Controller().Collided(), outcome != UNNOTICED);
  }
}

TEST_F(EffectGateTest, UsesAndTimersSpendAnEffectUntilItIsPlacedAgain) {
  // Each gap is waited out before its touch. In the third row the touch at 3.0 seconds is still
  // served although the limit is 2, because the time runs from the last served contact. In the
  // fourth, the use spent at 0 is back at 3.1, and the refused touch at 2 did not delay it.
  const struct {
    const char* effect;
    std::vector<double> gaps;
    std::vector<bool> served;
  } cases[] = {
      {R"("uses": 2)", {0, 0, 0, 5}, {true, true, false, false}},
      {R"("uses": 1, "timeToReactivate": 1)", {0, 2}, {true, false}},
      {R"("timeToDeactivate": 2)", {0, 1.5, 1.5, 2.1, 0.1}, {true, true, true, false, false}},
      {R"("uses": 1, "timeToDeactivate": 1, "timeToReactivate": 3)", {0, 2, 1.1, 0}, {true, false, true, false}},
  };
  for (const auto& [effect, gaps, expected] : cases) {
    SCOPED_TRACE(effect);
    Build("", effect);
    std::vector<bool> served;
    for (double gap : gaps) {
      Wait(gap);
      served.push_back(Touch(&living));
    }
    EXPECT_EQ(served, expected);
    // Switching the object off and on must give back the uses and restart the timers.
    obstacle->SetActive(false);
    obstacle->SetActive(true);
    EXPECT_TRUE(Touch(&living));
  }
}

TEST_F(EffectGateTest, TheFirstContactOfAPlacementIsAnnouncedWhicheverColliderItMet) {
  Build("", "");
  std::vector<int> announced;
  Controller().collisionListeners.Add(&living, [&](CharacterController*, int part) { announced.push_back(part); });
  Controller().Collide(&living, false, BodyParts::UPPER_HEAD, {}, obstacle->Require<engine::CircleCollider>());
  EXPECT_EQ(obstacle->Require<CountingEvent>().served, 0);
  Touch(&living, BodyParts::LEFT_LEG);
  // Setup begins a new placement. The left leg came second in the first one and so is missing from
  // the list.
  Controller().Setup("forest");
  Touch(&living, BodyParts::RIGHT_LEG);
  EXPECT_THAT(announced, testing::ElementsAre(BodyParts::UPPER_HEAD, BodyParts::RIGHT_LEG));
}

}  // namespace
}  // namespace TarvelonRunner::test
