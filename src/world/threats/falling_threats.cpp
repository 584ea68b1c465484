/*
 * Works through a row of random gaps: when the runner passes the next mark, an obstacle from the
 * pool is placed above the ground ahead, and the last drop ends the threat. Setup must run before
 * Activate, since it draws the gaps and finds the runner from whom the first mark is measured.
 * Drops are kept in one list, from which LeaveChunk and Deactivate hand them back to the pool.
 */
#include "world/threats/falling_threats.h"

#include "engine/core/hash.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "foundation/pools/pools_manager.h"
#include "foundation/profile/session.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "foundation/utils/utils.h"
#include "runner/player/player_character_controller.h"
#include "world/obstacles/falling_behavior.h"
#include "world/obstacles/obstacle_controller.h"
#include "world/terrain/chunk.h"

namespace TarvelonRunner {
namespace {

using engine::Random;
using engine::SceneObject;
using engine::Vec2;

// The probe starts 50 ahead of the runner and 50 above, and reaches 60 down, so it finds floor as
// far as 10 below the runner's position.
constexpr Vec2 PROBE_OFFSET{50, 50};
constexpr float PROBE_LENGTH = 60;

/// The range of a drop's lead at the initial speed.
struct Lead {
  float min;
  float max;
};
constexpr Lead SHORT_LEAD{10, 13};
constexpr Lead MIDDLE_LEAD{22, 27};
constexpr Lead LONG_LEAD{30, 35};
constexpr Lead AIMED_LEAD{23, 27};
constexpr float EXTRA_LEAD_AT_TOP_SPEED = 10;
// Of a draw from 0 to 1.
constexpr float SHORT_UP_TO = 0.1f;
constexpr float LONG_FROM = 0.6f;

}  // namespace

void FallingThreat::Setup() {
  const MovementInfo& movement = Tarvelon::Game()->MovementInfo();
  minSpeed = movement.InitialSpeed();
  maxSpeed = movement.MaxSpeed();
  characterController = engine::Use<engine::World>().FindComponent<PlayerCharacterController>();
  distanceIndex = 0;
  for (float& distance : distances) distance = Random().Range(rain.minGap, rain.maxGap);
}

void FallingThreat::Activate() {
  nextPosition = characterController->GetTransform().Position().x + distances.front();
}

bool FallingThreat::Update() {
  const float x = characterController->GetTransform().Position().x;
  // A failed Drop leaves the mark and the index alone, so it is tried again on the next frame and
  // a hole in the floor costs no drop.
  if (x < nextPosition || !Drop()) return false;
  if (++distanceIndex == distances.size()) return true;
  nextPosition = x + distances[distanceIndex];
  return false;
}

bool FallingThreat::Drop() {
  const Vec2 runner = characterController->GetTransform().Position().XY();
  const auto ground = engine::Use<engine::Physics>().Raycast(runner + PROBE_OFFSET, {0, -1}, PROBE_LENGTH,
                                                             engine::LayerNamed("Floor").Mask());
  if (!ground) return false;

  SceneObject* drop = Tarvelon::Pools()->GetInstance(poolNameHash);
  if (!drop) throw std::runtime_error("there is no pool \"" + std::string(rain.pool) + "\"");
  dropped.push_back(drop);
  drop->Require<ObstacleController>().Setup(Tarvelon::Session()->Environment()->Handler());
  // Hangs the drop under the ground's object, so that LeaveChunk can find it through the chunk.
  drop->SetParent(&ground->collider->Object());
  const float slope = std::tan(drop->Require<FallingBehavior>().FallingAngle() * engine::DEG_TO_RAD);
  // The drop starts on a line of this slope that meets ground level at the lead. With ground 50
  // ahead and a lead of 25, that is 25 times the slope above the ground.
  drop->GetTransform().SetPosition(ground->point + Vec2{0, slope * (ground->point.x - runner.x - DrawLead())});
  return true;
}

float FallingThreat::DrawLead() const {
  Lead lead = AIMED_LEAD;
  if (rain.scattered) {
    const float draw = Random().Value();
    lead = draw <= SHORT_UP_TO ? SHORT_LEAD : draw >= LONG_FROM ? LONG_LEAD : MIDDLE_LEAD;
  }
  return Random().Range(lead.min, lead.max) +
         MathUtils::Map(characterController->ActualSpeed(), minSpeed, maxSpeed, 0, EXTRA_LEAD_AT_TOP_SPEED);
}

void FallingThreat::LeaveChunk(const Chunk& chunk) {
  std::erase_if(dropped, [&](const engine::Ref<SceneObject>& drop) {
    // A drop leaves the list only when the pool takes it back; any other waits for Deactivate.
    return drop && chunk.Object().Contains(*drop) && Tarvelon::Pools()->FreeInstance(*drop);
  });
}

void FallingThreat::Deactivate() {
  for (const auto& drop : dropped) {
    if (drop && Tarvelon::Pools()) Tarvelon::Pools()->FreeInstance(*drop);
  }
  dropped.clear();
}

}  // namespace TarvelonRunner
