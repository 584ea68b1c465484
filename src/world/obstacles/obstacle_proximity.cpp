/*
 * Wakes an obstacle's sleeping components once the runner is near, and sets the volume of its hum
 * by the distance. Each enabling puts the sleepers back to sleep; after that every frame measures
 * the gap along x, on either side. Waking lasts until the next enabling, while the hum keeps
 * following the gap.
 */
#include "world/obstacles/obstacle_proximity.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/clock.h"
#include "engine/scene/fields.h"
#include "foundation/profile/session.h"
#include "foundation/sound/audio_snapshots.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"
#include "runner/player/player_character_controller.h"

namespace TarvelonRunner {

void ObstacleProximity::Describe(engine::Fields& fields) {
  fields.Require("distance", distance);
  fields.Add("sleepers", sleepers);
  fields.Add("wakeClips", wakeClips);
  fields.Add("hum", hum);
}

void ObstacleProximity::OnEnable() {
  SetAwake(false);
}

void ObstacleProximity::OnFrame() {
  const auto runner = Tarvelon::Session()->characterController;
  if (!runner) return;
  const float gap = std::abs(GetTransform().Position().x - runner->GetTransform().Position().x);
  if (!awake && gap < distance) {
    // Sets `awake`, so the clip is not played again on later frames.
    SetAwake(true);
    Tarvelon::SoundEmitter()->PlayOneShotRandom(wakeClips, Tarvelon::Audio()->ObstaclesOutputGroup());
  }
  // Neither a pause nor the screens after a death should drone.
  if (hum) UpdateHum(engine::Time().TimeScale() == 0 || runner->IsDead() ? distance : gap);
}

void ObstacleProximity::SetAwake(bool value) {
  awake = value;
  for (const auto& sleeper : sleepers) sleeper->SetEnabled(awake);
}

void ObstacleProximity::UpdateHum(float gap) {
  // With a distance of 10, a gap of 4 gives 0.6, and a gap of 10 or more gives 0. That is why
  // passing `distance` as the gap silences the hum. The distance must be above zero.
  hum->volume = engine::Clamp01(1 - gap / distance);
  const bool audible = hum->volume > 0;
  if (audible != hum->IsPlaying()) audible ? hum->Play() : hum->Stop();
}

}  // namespace TarvelonRunner
