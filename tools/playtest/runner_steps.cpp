/*
 * Puts steps and keys about the runner into a scenario's tables. The runner is looked up anew
 * through the session each time, as none need be there when AddRunnerSteps fills the tables.
 * Without one, the steps that act on it throw a Failure, while the keys still answer, so that a
 * scenario can wait for a runner to appear. The distance comes from the PlayScene object instead
 * and needs no runner.
 */
#include <algorithm>

#include "engine/scene/fields.h"
#include "foundation/profile/session.h"
#include "foundation/tarvelon.h"
#include "playtest/autopilot.h"
#include "playtest/scenario.h"
#include "runner/body/ragdoll.h"
#include "runner/player/player_character_controller.h"
#include "runner/player/player_gameplay_status.h"

namespace playtest {
namespace {

using namespace TarvelonRunner;
using engine::Json;
using Runner = PlayerCharacterController;

Runner* FindRunner(Driver& driver) {
  driver.Game();
  return Tarvelon::Session() ? Tarvelon::Session()->characterController.Get() : nullptr;
}

Runner& TheRunner(Driver& driver) {
  Runner* runner = FindRunner(driver);
  if (!runner) throw Failure("there is no runner");
  return *runner;
}

// The result goes straight to HurtBodyPart and BurnBodyPartWith as the part's number, so the names
// and their order here must stay in step with the numbering those two use.
int PartNamed(const std::string& name) {
  return engine::ReadEnumIndex(
      "UPPER_HEAD LOWER_HEAD UPPER_TORSO MID_TORSO LOWER_TORSO LEFT_ARM RIGHT_ARM LEFT_LEG RIGHT_LEG", name);
}

// States are told apart by address, not by content. A state that the table lacks gives an empty
// Json instead of a Failure, so a new state of the runner needs a row here to be readable.
Json StateName(const engine::Tracked* state) {
  const std::pair<const engine::Tracked*, const char*> names[] = {
      {Runner::NORMAL_STATE, "NORMAL_STATE"},       {Runner::LEFT_LEG_STATE, "LEFT_LEG_STATE"},
      {Runner::RIGHT_LEG_STATE, "RIGHT_LEG_STATE"}, {Runner::NO_LEGS_STATE, "NO_LEGS_STATE"},
      {Runner::CREEPING_STATE, "CREEPING_STATE"},   {Runner::CREEPING_NO_ARMS_STATE, "CREEPING_NO_ARMS_STATE"},
      {Runner::IDLE_STATE, "IDLE_STATE"},           {Runner::LAUGHING_STATE, "LAUGHING_STATE"},
      {Runner::ON_GROUND_STATE, "ON_GROUND_STATE"}, {Runner::JUMP_STATE, "JUMP_STATE"},
      {Runner::FALL_STATE, "FALL_STATE"},           {Runner::IMPULSE_STATE, "IMPULSE_STATE"},
      {Runner::DEAD_STATE, "DEAD_STATE"},
  };
  for (const auto& [known, name] : names) {
    if (known == state) return name;
  }
  return {};
}

void AddKeys(Scenario& scenario) {
  // The key outlives this function, so it holds its own copy of `read` and a reference to the
  // driver, and nothing of the locals here. `read` is called just with a runner that was found;
  // otherwise the key is null.
  const auto ofRunner = [&](const std::string& name, std::function<Json(Runner&)> read) {
    scenario.AddKey(name, [&driver = scenario.driver, read](auto&) {
      Runner* runner = FindRunner(driver);
      return runner ? read(*runner) : Json();
    });
  };
  ofRunner("bodyState", [](Runner& runner) { return StateName(runner.BodyStateMachine().State()); });
  ofRunner("movementState", [](Runner& runner) { return StateName(runner.MovementStateMachine().State()); });
  ofRunner("speed", [](Runner& runner) { return runner.ActualSpeed(); });
  ofRunner("immune", [](Runner& runner) { return runner.IsImmune(); });
  ofRunner("parts", [](Runner& runner) { return std::ranges::count(runner.BodyPartsActive(), true); });
  // The session needs no check of its own here or in the next key: FindRunner has just reached the
  // runner through it.
  ofRunner("killerChunk", [](Runner&) { return Tarvelon::Session()->killerChunkName; });
  ofRunner("killerObstacle", [](Runner&) { return Tarvelon::Session()->killerObstacle; });
  // Through the player's own body, as a corpse on the track has one whose parts bear the same names, and the parts
  // that a death lets go of leave the runner's object for the scene's root.
  scenario.AddKey("runnerInView:", [&driver = scenario.driver](const std::string& bone) {
    // Without a runner this is false, not null, unlike the keys made by ofRunner.
    const Runner* runner = FindRunner(driver);
    return runner && driver.InView(runner->Object().Require<Ragdoll>().GetBoneTransform(bone).Object());
  });
  scenario.AddKey("distance", [&driver = scenario.driver](auto&) {
    const engine::SceneObject* scene = driver.Find("PlayScene");
    return scene ? Json(scene->Require<PlayerGameplayStatus>().ScaledDistance()) : Json();
  });
}

}  // namespace

void AddRunnerSteps(Scenario& scenario) {
  Driver& driver = scenario.driver;
  using Args = const Arguments&;
  scenario.AddStep("autopilot on|off", [&](Args args) {
    if (args.Text(0) != "on" && args.Text(0) != "off") throw Failure("expected on or off");
    // Both words pass through here, so a second "on" drops the old hook and starts over with a new
    // Autopilot.
    Autopilot::Release();
    driver.beforeFrame = nullptr;
    if (args.Text(0) == "on") driver.beforeFrame = Autopilot();
  });
  scenario.AddStep("hurt PART DAMAGE", [&](Args args) {
    // The cast cuts off a fraction: a damage of 2.9 hurts by 2.
    TheRunner(driver).HurtBodyPart(PartNamed(args.Text(0)), static_cast<int>(args.Number(1)));
  });
  scenario.AddStep("burn PART fire|acid", [&](Args args) {
    BurnTypes type{};
    engine::ReadValue(type, Json(args.Text(1)));
    TheRunner(driver).BurnBodyPartWith(PartNamed(args.Text(0)), type);
  });
  scenario.AddStep("kill", [&](Args) {
    if (!TheRunner(driver).Kill()) throw Failure("the runner is idle or dead");
  });
  scenario.AddStep("shield", [&](Args) { TheRunner(driver).Immune(false); });
  scenario.AddStep("launch", [&](Args) { TheRunner(driver).ApplyImpulse(); });
  AddKeys(scenario);
}

}  // namespace playtest
