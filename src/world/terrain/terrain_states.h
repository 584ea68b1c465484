#pragma once

#include "world/terrain/terrain_builder.h"

namespace TarvelonRunner {

/// Lays the two lessons, with rest chunks until each has left the view.
class TerrainBuilder::TutorialState : public StateAdapter<TerrainBuilder> {
 public:
  void Enter(TerrainBuilder& builder) override;
  void Update(TerrainBuilder& builder) override;

 private:
  /// Watches a lesson laid in the chain: first its start comes into view, then its end leaves it.
  static void Follow(const Chunk& chunk, bool& entered, bool& passed);

  /// The jump lesson has left the view.
  bool jump = false;
  /// Its start has come into view.
  bool jumpTutorial = false;
  engine::Ref<Chunk> jumpChunk;
  bool longJump = false;
  bool longJumpTutorial = false;
  /// The rest chunk between the two lessons.
  engine::Ref<Chunk> longJumpRestChunk;
  engine::Ref<Chunk> longJumpChunk;
};

/// Lays chunks by difficulty, until a threat or a cave passage is due.
class TerrainBuilder::NormalState : public StateAdapter<TerrainBuilder> {
 public:
  void Enter(TerrainBuilder& builder) override;
  void Update(TerrainBuilder& builder) override;

 private:
  float nextThreatMeters = 0;
  float nextChangeMeters = 0;
};

/// The calm before a threat, while the banner announces it.
class TerrainBuilder::RestState : public StateAdapter<TerrainBuilder> {
 public:
  void Enter(TerrainBuilder& builder) override;
  void Update(TerrainBuilder& builder) override;
  void Exit(TerrainBuilder& builder) override;

 private:
  /// Game time; negative before the first rest chunk.
  double firstCreationTime = -1;
  engine::Ref<Chunk> lastRestChunk;
};

/// Lays the threat's own chunks, and runs its effect until that has finished.
class TerrainBuilder::ThreatState : public StateAdapter<TerrainBuilder> {
 public:
  void Enter(TerrainBuilder& builder) override;
  void Update(TerrainBuilder& builder) override;

 private:
  int chunksAdded = 0;
};

/// The cave passage. The environment changes while the rock hides it.
class TerrainBuilder::ChangeState : public StateAdapter<TerrainBuilder> {
 public:
  void Enter(TerrainBuilder& builder) override;
  void Update(TerrainBuilder& builder) override;
  void Exit(TerrainBuilder& builder) override;

 private:
  int restCount = 0;
  /// Counts the entrance and the exit too.
  int caveCount = 0;
};

/// Lays the one chunk that closes a threat.
class TerrainBuilder::BillboardState : public StateAdapter<TerrainBuilder> {
 public:
  void Update(TerrainBuilder& builder) override;
  void Exit(TerrainBuilder& builder) override;

 private:
  engine::Ref<Chunk> billboardChunk;
};

}  // namespace TarvelonRunner
