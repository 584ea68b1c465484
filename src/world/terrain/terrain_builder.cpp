/*
 * Runs the endless terrain for one scene: it reads and checks the content, lays the first ground
 * at the start, and on each frame of a run recycles, fires the threat hooks and lets the current
 * state lay what comes next. Distance reports drive an uneven copy of the distance, which sets the
 * difficulty and which the states compare with their due points. The environment is dressed at the
 * start and again from ChangeState; backdrop layers change at once, while chunks take the stored
 * materials and tints as they are laid.
 */
#include "world/terrain/terrain_builder.h"

#include <algorithm>

#include "engine/assets/package.h"
#include "engine/core/random.h"
#include "engine/render/particle_system.h"
#include "engine/render/path_terrain.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/content_check.h"
#include "engine/scene/fields.h"
#include "engine/scene/object_template.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "runner/body/ragdoll.h"
#include "runner/camera/camera_setter.h"
#include "runner/player/player_gameplay_status.h"
#include "world/scenery/foreground_controller.h"
#include "world/terrain/terrain_states.h"
#include "world/threats/threat_display_controller.h"

namespace TarvelonRunner {
namespace {

// The length that Validate demands of each per-environment list, in the order forest, desert,
// snow.
constexpr size_t ENVIRONMENTS = 3;

// The result must match the order of those lists. Any other handle, "forest" included, gives 0, so
// the index never passes 2.
size_t EnvironmentIndex(std::string_view handle) {
  return handle == "desert" ? 1 : handle == "snow" ? 2 : 0;
}

}  // namespace

// Describe, Validate and SelectEnvironment all loop over these rows, so a new layer needs its two
// members and one row here, and no change in those methods.
const TerrainBuilder::Backdrop TerrainBuilder::BACKDROPS[] = {
    {"sky", "skySprites", &TerrainBuilder::sky, &TerrainBuilder::skySprites},
    {"background", "backgroundTextures", &TerrainBuilder::background, &TerrainBuilder::backgroundTextures},
    {"cloudsDown", "cloudsDownTextures", &TerrainBuilder::cloudsDown, &TerrainBuilder::cloudsDownTextures},
    {"cloudsMid", "cloudsMidTextures", &TerrainBuilder::cloudsMid, &TerrainBuilder::cloudsMidTextures},
    {"cloudsTop", "cloudsTopTextures", &TerrainBuilder::cloudsTop, &TerrainBuilder::cloudsTopTextures},
    {"foreground", "foregroundTextures", &TerrainBuilder::foreground, &TerrainBuilder::foregroundTextures},
};

void TerrainBuilder::SceneryLayer::Describe(engine::Fields& fields) {
  fields.Require("renderer", renderer);
  fields.Require("sprites", sprites);
}

void TerrainBuilder::Describe(engine::Fields& fields) {
  fields.Require("jumpTutorialChunk", jumpTutorialChunk);
  fields.Require("longJumpTutorialChunk", longJumpTutorialChunk);
  fields.Require("changeEnterChunk", changeEnterChunk);
  fields.Require("changeCaveChunks", changeCaveChunks);
  fields.Require("changeExitChunk", changeExitChunk);
  fields.Require("ragdoll", ragdoll);
  fields.Require("threatDisplayController", threatDisplayController);
  fields.Require("foregroundController", foregroundController);
  fields.Require("cameraSetter", cameraSetter);
  fields.Add("caveInClip", caveInClip);
  // Keyed by hashtag. A threat without an entry is fine: ActivateThreat looks it up and plays
  // nothing.
  fields.Add("threatClips", threatClips);
  fields.Add("threatLoops", threatLoops);
  fields.Add("threatLoopFade", threatLoopFade);
  for (const Backdrop& backdrop : BACKDROPS) {
    fields.Require(backdrop.rendererField, this->*backdrop.renderer);
    fields.Require(backdrop.picturesField, this->*backdrop.pictures);
  }
  fields.Require("sceneryLayers", sceneryLayers);
  fields.Require("fog", fog);
  fields.Require("groundParticles", groundParticles);
  fields.Require("groundParticlesTextures", groundParticlesTextures);
  fields.Require("mainMaterials", mainMaterials);
  fields.Require("caveMaterials", caveMaterials);
}

// SelectEnvironment indexes these lists with 0 to 2 and has no bounds check of its own, so a list
// of any other length must be reported here.
void TerrainBuilder::Validate(engine::ContentCheck& check) {
  const auto requireAll = [&](std::string_view field, const auto& list) {
    if (list.size() != ENVIRONMENTS) check.Fail(field, "needs one entry each for forest, desert and snow");
  };
  for (const Backdrop& backdrop : BACKDROPS) requireAll(backdrop.picturesField, this->*backdrop.pictures);
  for (const SceneryLayer& layer : sceneryLayers) requireAll("sceneryLayers", layer.sprites);
  requireAll("groundParticlesTextures", groundParticlesTextures);
  requireAll("mainMaterials", mainMaterials);
  requireAll("caveMaterials", caveMaterials);
}

// The environment comes first, because LayInitialChunks paints its chunks with the materials and
// tints that it stores. LoadInfo must be done before a distance arrives, as UpdateDistance divides
// by one of its figures.
void TerrainBuilder::OnStart() {
  SelectEnvironment();
  MakeFreeLists();
  LayInitialChunks();
  Object().Require<PlayerGameplayStatus>().distanceListeners.Add(this, &TerrainBuilder::UpdateDistance);
  LoadInfo();
}

void TerrainBuilder::OnFrame() {
  if (!Tarvelon::Session()->isRunning) {
    // Outside a run the chain only grows, with rest chunks: nothing is recycled, no hook fires and
    // no state advances.
    AddChunkFromList(Chunk::RuntimeType::Rest);
    return;
  }
  // The first state waits for the first running frame, when LoadInfo has filled in the figures
  // that NormalState::Enter schedules by.
  if (!stateMachine.State()) {
    Tarvelon::Player()->RunningTutorialDone() ? stateMachine.SetState(&NORMAL_STATE)
                                              : stateMachine.SetState(&TUTORIAL_STATE);
  }
  // The hooks run before the state, so a threat that its billboard chunk ends is already gone when
  // NormalState::Update looks at currentThreat.
  RecycleOldest();
  if (currentThreat) RunThreatHooks();
  stateMachine.Update();
}

void TerrainBuilder::OnDestroy() {
  // The session, the threats and gravity outlive the scene, which can end in a cave or under a threat.
  if (Tarvelon::Session()) Tarvelon::Session()->caveLoaded = false;
  EndThreat();
}

// Copied once per scene, so a later change to the settings does not reach a builder that has
// started.
void TerrainBuilder::LoadInfo() {
  const TerrainInfo& info = Tarvelon::Game()->TerrainInfo();
  difficultyFrequencyInMeters = info.FrequencyInMeters();
  restTimeInSeconds = info.RestTimeInSeconds();
  threatsFrequencyInMeters = info.ThreatsFrequencyInMeters();
  threatsFrequencyInMetersRunner = info.ThreatsFrequencyInMetersRunner();
  firstThreatPositionInMeters = info.FirstThreatPositionInMeters();
  firstViewerThreatPositionInMeters = info.FirstViewerThreatPositionInMeters();
  changeInMeters = info.ChangeFrequencyInMeters();
}

// Scales the metres gained since the last report by twice a random draw: for a gain of 1, a draw
// of 0.25 adds 0.5 and a draw of 0.75 adds 1.5. The real distance is stored last, since the gain
// is measured from the old one.
void TerrainBuilder::UpdateDistance(float distance) {
  characterPseudoRandomDistance += (distance - characterScaledDistance) * 2 * engine::Random().Value();
  difficulty = DifficultyAt(characterPseudoRandomDistance, difficultyFrequencyInMeters);
  characterScaledDistance = distance;
}

// With a frequency of 200, 500 metres are 2.5 stretches: 2 are finished, so the start is 2 / 200 =
// 0.01, and halfway from there to 1 is 0.505. At 600 metres it drops back to 0.015.
float TerrainBuilder::DifficultyAt(float meters, float frequency) {
  const float stretches = meters / frequency;
  const float finished = std::trunc(stretches);
  return std::min(engine::Lerp(finished / frequency, 1.0f, stretches - finished), 1.0f);
}

// Asks the session for a new environment on each call, so call it only where a change of scenery
// is wanted. Chunks already in the chain keep their colours.
void TerrainBuilder::SelectEnvironment() {
  const TerrainEnvironment& environment = Tarvelon::Session()->NewEnvironment();
  const size_t index = EnvironmentIndex(environment.Handler());
  for (const Backdrop& backdrop : BACKDROPS) (this->*backdrop.renderer)->sprite = (this->*backdrop.pictures)[index];
  for (const SceneryLayer& layer : sceneryLayers) layer.renderer->sprite = layer.sprites[index];
  groundParticles->SetSprite(groundParticlesTextures[index]);
  fog->color = environment.FogTint();
  mainTint = environment.MainLayerTint();
  caveTint = environment.CaveLayerTint();
  parallaxTint = environment.ParallaxLayerTint();
  mainMaterial = mainMaterials[index];
  caveMaterial = caveMaterials[index];
  // In the cave all packages stay until ChangeState::Exit; at the start no state is set yet, so
  // only the chosen environment's is kept.
  KeepEnvironmentPictures(stateMachine.State() == &CHANGE_STATE);
}

// For "desert" outside a change, only environments/desert is paired with true; during a change all
// four are.
std::vector<std::pair<std::string, bool>> TerrainBuilder::EnvironmentPictures(std::string_view current, bool changing) {
  std::vector<std::pair<std::string, bool>> pictures;
  for (std::string_view environment : {"forest", "desert", "snow", "cave"}) {
    pictures.emplace_back("environments/" + std::string(environment), changing || environment == current);
  }
  return pictures;
}

void TerrainBuilder::KeepEnvironmentPictures(bool changing) const {
  for (const auto& [name, kept] : EnvironmentPictures(Tarvelon::Session()->Environment()->Handler(), changing)) {
    const engine::Package& package = engine::Use<engine::Assets>().Open(name);
    for (const engine::AssetEntry& entry : package.Entries()) {
      // A package may hold other kinds of asset, which are left alone.
      if (entry.kind != engine::Texture::KIND) continue;
      const auto texture = engine::LoadAsset<engine::Texture>(engine::AssetSource{package, entry}.Address());
      kept ? texture->Prefetch() : texture->LetGoWhenUndrawn();
    }
  }
}

}  // namespace TarvelonRunner
