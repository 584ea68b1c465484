#pragma once

#include <map>
#include <vector>

#include "engine/core/event.h"
#include "foundation/sound/sound.h"
#include "foundation/state_machine.h"
#include "world/terrain/chunk.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace TarvelonRunner {

class CameraSetter;
class ForegroundController;
class Ragdoll;
class Threat;
class ThreatDisplayController;

/// Lays the endless level: a chain of chunks that grows on the right of the view and is taken back on the left. Its
/// states (terrain_states.h) decide what comes next. It also owns the threat in play, and dresses the scene for the
/// environment.
class TerrainBuilder : public engine::Component {
 public:
  /// Each chunk begins this far before the end of the last.
  static constexpr float CHUNK_OVERLAP = 0.6f;

  void Describe(engine::Fields& fields) override;
  void Validate(engine::ContentCheck& check) override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  /// Takes the run's distance, in whole metres.
  void UpdateDistance(float distance);
  /// 0 to 1: rises through each stretch of `frequency` metres, from a start that is a little higher every time.
  static float DifficultyAt(float meters, float frequency);
  /// The uneven metres that the threats and the cave passages are due by.
  float PseudoDistance() const { return characterPseudoRandomDistance; }

  /// From its pick until it is deactivated; otherwise null.
  Threat* CurrentThreat() const { return currentThreat; }
  /// Does nothing when no threat is in play.
  void DeactivateThreat();
  /// Closes the banner; the threat stays in play.
  void HideThreatDisplay();

  /// From left to right.
  const std::vector<engine::Ref<Chunk>>& Chunks() const { return chunks; }

  /// The packages of the environments' own pictures, each with whether it is on the device while `current` is in
  /// use: that one alone, but for the whole of a change, when the cave's are drawn, and every other too, for the next
  /// is chosen in the cave and shows at once.
  static std::vector<std::pair<std::string, bool>> EnvironmentPictures(std::string_view current, bool changing);

  engine::Event<Threat&> threatActivationListeners;

 private:
  class TutorialState;
  class NormalState;
  class RestState;
  class ThreatState;
  class ChangeState;
  class BillboardState;

  using ChunkList = std::vector<engine::Ref<Chunk>>;

  using Pictures = std::vector<engine::Asset<engine::Sprite>>;

  /// A layer of the scenery, with its picture for each environment.
  struct SceneryLayer {
    void Describe(engine::Fields& fields);

    engine::Ref<engine::SpriteRenderer> renderer;
    Pictures sprites;
  };

  /// One of the named backdrop layers, and the content fields of its renderer and of its pictures.
  struct Backdrop {
    const char* rendererField;
    const char* picturesField;
    engine::Ref<engine::SpriteRenderer> TerrainBuilder::*renderer;
    Pictures TerrainBuilder::*pictures;
  };
  static const Backdrop BACKDROPS[];

  // The states outlive the scene, and so does what they remember.
  static TutorialState TUTORIAL_STATE;
  static NormalState NORMAL_STATE;
  static RestState REST_STATE;
  static ThreatState THREAT_STATE;
  static ChangeState CHANGE_STATE;
  static BillboardState BILLBOARD_STATE;

  void MakeFreeLists();
  void LayInitialChunks();
  void LoadInfo();
  void SelectEnvironment();
  /// Sends ahead the pictures of the environments that are to be on the device, and lets the others go once undrawn.
  void KeepEnvironmentPictures(bool changing) const;

  /// Whether the chain's far end is about to come into view. Until then the two below do nothing and return false.
  bool NeedsChunk() const;
  bool AddChunkFromList(Chunk::RuntimeType type);
  bool AddChunk(Chunk& chunk);
  ChunkList& CandidatesFor(Chunk::RuntimeType type);
  void Recolor(Chunk& chunk) const;
  void Append(Chunk& chunk);
  void RecycleOldest();

  /// Null when the viewers of a streamed run have sent none.
  Threat* GetThreat();
  void RunThreatHooks();
  void ShowThreat();
  void ShowThreatDisplay();
  void ActivateThreat();
  void EndThreat();

  engine::Ref<Chunk> jumpTutorialChunk;
  engine::Ref<Chunk> longJumpTutorialChunk;
  engine::Ref<Chunk> changeEnterChunk;
  ChunkList changeCaveChunks;
  engine::Ref<Chunk> changeExitChunk;
  engine::Ref<Ragdoll> ragdoll;
  engine::Ref<ThreatDisplayController> threatDisplayController;
  engine::Ref<ForegroundController> foregroundController;
  engine::Ref<CameraSetter> cameraSetter;
  /// Heard as the camera closes in on a cave.
  SoundClip caveInClip;
  /// By hashtag: heard as a threat sets in, and looped while it lasts.
  std::map<std::string, SoundClip> threatClips;
  std::map<std::string, SoundClip> threatLoops;
  float threatLoopFade = 1;  // seconds
  SoundId threatLoop = NO_SOUND;
  engine::Ref<engine::SpriteRenderer> sky;
  engine::Ref<engine::SpriteRenderer> background;
  engine::Ref<engine::SpriteRenderer> cloudsDown;
  engine::Ref<engine::SpriteRenderer> cloudsMid;
  engine::Ref<engine::SpriteRenderer> cloudsTop;
  engine::Ref<engine::SpriteRenderer> foreground;
  Pictures skySprites;
  Pictures backgroundTextures;
  Pictures cloudsDownTextures;
  Pictures cloudsMidTextures;
  Pictures cloudsTopTextures;
  Pictures foregroundTextures;
  /// Further layers that change with the environment: the sun and the nearer hills.
  std::vector<SceneryLayer> sceneryLayers;
  engine::Ref<engine::SpriteRenderer> fog;
  engine::Ref<engine::ParticleSystem> groundParticles;
  Pictures groundParticlesTextures;
  std::vector<Chunk::Material> mainMaterials;
  std::vector<Chunk::Material> caveMaterials;

  ChunkList chunks;
  ChunkList allChunks;
  std::map<Chunk::RuntimeType, ChunkList> freeChunks;
  std::map<int, ChunkList> freeThreatsChunks;
  DefaultStateMachine<TerrainBuilder> stateMachine{this};

  float characterScaledDistance = 0;
  /// Keeps pace with the distance only on average, so that no two runs have the same schedule.
  float characterPseudoRandomDistance = 0;
  float difficulty = 0;
  float difficultyFrequencyInMeters = 0;
  float restTimeInSeconds = 0;
  float threatsFrequencyInMeters = 0;
  float threatsFrequencyInMetersRunner = 0;
  float firstThreatPositionInMeters = 0;
  float firstViewerThreatPositionInMeters = 0;
  float changeInMeters = 0;

  Threat* currentThreat = nullptr;
  /// Their places on screen announce, activate and end the threat.
  engine::Ref<Chunk> firstRestChunk;
  engine::Ref<Chunk> lastRestChunk;
  engine::Ref<Chunk> billboardChunk;

  Chunk::Material mainMaterial;
  Chunk::Material caveMaterial;
  engine::Color mainTint;
  engine::Color caveTint;
  engine::Color parallaxTint;
};

}  // namespace TarvelonRunner
