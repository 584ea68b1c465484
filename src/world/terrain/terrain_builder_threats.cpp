/*
 * Carries a threat from its pick to its end. The states plant hooks on three chunks, and as each
 * chunk reaches its edge of the view the banner opens, the effect and its sounds start, or the
 * threat is ended. An early end through DeactivateThreat or the scene's end takes the same closing
 * path.
 */
#include <utility>

#include "foundation/profile/session.h"
#include "foundation/sound/audio_snapshots.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"
#include "online/backend.h"
#include "runner/body/ragdoll.h"
#include "world/terrain/terrain_builder.h"
#include "world/threats/threat.h"
#include "world/threats/threat_display_controller.h"

namespace TarvelonRunner {
namespace {

constexpr float LEFT_EDGE = 0;
constexpr float RIGHT_EDGE = 1;

/// True once, when the start of the hook's chunk has come to that edge of the view.
bool Fires(engine::Ref<Chunk>& hook, float edge) {
  if (!hook || !hook->VXCalculated() || hook->StartPointVX() > edge) return false;
  // Cleared at once, or the hook would fire again on every later frame.
  hook = nullptr;
  return true;
}

}  // namespace

Threat* TerrainBuilder::GetThreat() {
  // A threat that was ended early leaves its hooks, which must not act on the next.
  firstRestChunk = lastRestChunk = billboardChunk = nullptr;
  const bool alone = Tarvelon::Session()->CurrentGameMode() == Session::GameMode::RUNNER;
  Threat* threat = alone ? &Threat::GetRandomThreat() : Tarvelon::Backend()->PullThreat();
  if (threat) threat->Initialize();
  return threat;
}

void TerrainBuilder::RunThreatHooks() {
  if (Fires(firstRestChunk, LEFT_EDGE)) ShowThreat();
  if (Fires(lastRestChunk, RIGHT_EDGE)) ActivateThreat();
  // Last, because it clears currentThreat, which the two steps above dereference.
  if (Fires(billboardChunk, LEFT_EDGE)) DeactivateThreat();
}

void TerrainBuilder::ShowThreat() {
  ragdoll->SetOhFace();
  ShowThreatDisplay();
}

void TerrainBuilder::ShowThreatDisplay() {
  threatDisplayController->Setup(currentThreat->Icon(), currentThreat->FromUsername());
  threatDisplayController->Open();
}

void TerrainBuilder::HideThreatDisplay() {
  threatDisplayController->Close();
}

void TerrainBuilder::ActivateThreat() {
  currentThreat->ActivateInternal();
  SoundEmitter& emitter = *Tarvelon::SoundEmitter();
  const engine::MixerGroup output = Tarvelon::Audio()->ObstaclesOutputGroup();
  if (auto clip = threatClips.find(currentThreat->Hashtag()); clip != threatClips.end()) {
    emitter.PlayOneShot(clip->second, output);
  }
  if (auto loop = threatLoops.find(currentThreat->Hashtag()); loop != threatLoops.end()) {
    threatLoop = emitter.Play(loop->second, output, /*loop=*/true);
  }
  ragdoll->SetRunFace();
  threatActivationListeners.Raise(*currentThreat);
}

void TerrainBuilder::DeactivateThreat() {
  // The banner is closed only for a threat in play, while EndThreat may run at any time and does
  // nothing the second time.
  if (currentThreat) HideThreatDisplay();
  EndThreat();
}

void TerrainBuilder::EndThreat() {
  // The pointer is cleared before the call, so code reached from it already sees no threat in
  // play.
  if (currentThreat) std::exchange(currentThreat, nullptr)->DeactivateInternal();
  if (const SoundId loop = std::exchange(threatLoop, NO_SOUND); loop != NO_SOUND) {
    // The id is captured by value: threatLoop is already reset, and the builder may be destroyed
    // before the fade ends.
    Tarvelon::SoundEmitter()->Fade(loop, 0, threatLoopFade, [loop] { Tarvelon::SoundEmitter()->Stop(loop); });
  }
}

}  // namespace TarvelonRunner
