/*
 * Binds the keys of the movement title data to the plain records that MovementInfo is then built
 * from.
 */
#include "foundation/settings/movement_info.h"

#include "engine/scene/fields.h"

namespace TarvelonRunner {

// A record that is present replaces the neutral values (true, 1, 1) as a whole, and its own fields
// start at false and 0.
void BodyStateMovementInfoData::Describe(engine::Fields& fields) {
  fields.Add("continuousStep", continuousStep);
  fields.Add("speedMultiplier", speedMultiplier);
  fields.Add("jumpForceMultiplier", jumpForceMultiplier);
}

void MovementInfoData::Describe(engine::Fields& fields) {
  fields.Add("acceleration", acceleration);
  fields.Add("initialTimeScale", initialTimeScale);
  fields.Add("maxTimeScale", maxTimeScale);
  // Game::SetMovementInfo refuses data in which this equals maxSpeed.
  fields.Add("initialSpeed", initialSpeed);
  fields.Add("maxSpeed", maxSpeed);
  fields.Add("maxSpeedInSeconds", maxSpeedInSeconds);
  fields.Add("jumpForce", jumpForce);
  fields.Add("fallGravityScale", fallGravityScale);
  fields.Add("longJumpTimeout", longJumpTimeout);
  fields.Add("longJumpForceRatio", longJumpForceRatio);
  // The five body states are optional: one left empty makes BodyStateMovementInfo keep its neutral
  // values.
  fields.Add("normalStateInfo", normalStateInfo);
  fields.Add("oneLegStateInfo", oneLegStateInfo);
  fields.Add("noLegsStateInfo", noLegsStateInfo);
  fields.Add("creepingStateInfo", creepingStateInfo);
  fields.Add("creepingNoArmsStateInfo", creepingNoArmsStateInfo);
}

}  // namespace TarvelonRunner
