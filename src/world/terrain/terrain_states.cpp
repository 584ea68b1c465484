/*
 * Decides what the chain gets next. A run starts with the lessons or with normal ground; from
 * there a threat leads through rest, its own chunks and a billboard back to normal, and a cave
 * passage leads straight back. Each state tries to lay a chunk on every update and advances its
 * counts only when one was laid. The state objects are static and shared by successive scenes, so
 * what they remember must be set anew before it is used.
 */
#include "world/terrain/terrain_states.h"

#include "engine/core/clock.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/sound/audio_snapshots.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"
#include "online/backend.h"
#include "runner/camera/camera_setter.h"
#include "world/scenery/foreground_controller.h"
#include "world/threats/threat.h"

namespace TarvelonRunner {
namespace {

using Kind = Chunk::RuntimeType;

constexpr float RUN_START_METERS = 60;
constexpr int RESTS_BEFORE_CAVE = 2;
constexpr int RESTS_AFTER_CAVE = 3;

}  // namespace

TerrainBuilder::TutorialState TerrainBuilder::TUTORIAL_STATE;
TerrainBuilder::NormalState TerrainBuilder::NORMAL_STATE;
TerrainBuilder::RestState TerrainBuilder::REST_STATE;
TerrainBuilder::ThreatState TerrainBuilder::THREAT_STATE;
TerrainBuilder::ChangeState TerrainBuilder::CHANGE_STATE;
TerrainBuilder::BillboardState TerrainBuilder::BILLBOARD_STATE;

void TerrainBuilder::TutorialState::Enter(TerrainBuilder&) {
  // Clears what an earlier scene left, or its finished lessons would count as done here.
  jump = jumpTutorial = longJump = longJumpTutorial = false;
  jumpChunk = longJumpRestChunk = longJumpChunk = nullptr;
}

void TerrainBuilder::TutorialState::Follow(const Chunk& chunk, bool& entered, bool& passed) {
  if (!chunk.VXCalculated()) return;
  // Entering and passing take separate calls. With its start at 0.9 the chunk has entered; a later
  // call with its end at 0 or less marks it passed.
  if (!entered && chunk.StartPointVX() <= 1) {
    entered = true;
  } else if (chunk.EndPointVX() <= 0) {
    passed = true;
  }
}

void TerrainBuilder::TutorialState::Update(TerrainBuilder& builder) {
  if (!jump) {
    if (!jumpChunk) {
      if (builder.AddChunk(*builder.jumpTutorialChunk)) jumpChunk = builder.jumpTutorialChunk;
      return;
    }
    Follow(*jumpChunk, jumpTutorial, jump);
    builder.AddChunkFromList(Kind::Rest);
    return;
  }
  if (longJump) {
    builder.stateMachine.SetState(&NORMAL_STATE);
  } else if (!longJumpRestChunk) {
    // Reached only when the jump lesson has left the view. One rest chunk must be laid before the
    // second lesson follows it.
    if (builder.AddChunkFromList(Kind::Rest)) longJumpRestChunk = builder.chunks.back();
  } else if (!longJumpChunk) {
    if (builder.AddChunk(*builder.longJumpTutorialChunk)) longJumpChunk = builder.longJumpTutorialChunk;
  } else {
    Follow(*longJumpChunk, longJumpTutorial, longJump);
    if (longJump) {
      // Runs once: longJump is now true, so the next update goes to NORMAL_STATE instead.
      Tarvelon::Player()->SetRunningTutorialDone(true);
      Tarvelon::Backend()->CompleteRunningTutorial();
    }
    builder.AddChunkFromList(Kind::Rest);
  }
}

void TerrainBuilder::NormalState::Enter(TerrainBuilder& builder) {
  const float meters = builder.characterPseudoRandomDistance;
  const State<TerrainBuilder>* previous = builder.stateMachine.PreviousState();
  const bool alone = Tarvelon::Session()->CurrentGameMode() == Session::GameMode::RUNNER;
  // Near the start both due points are set, which also replaces those of the last run. Later only
  // the one just used moves on: after a billboard at 500 metres with a frequency of 300, the next
  // threat is due at 800, and the passage keeps its point.
  if (meters < RUN_START_METERS) {
    nextThreatMeters =
        meters + (alone ? builder.firstThreatPositionInMeters : builder.firstViewerThreatPositionInMeters);
    nextChangeMeters = meters + builder.changeInMeters;
  } else if (previous == &BILLBOARD_STATE) {
    nextThreatMeters = meters + (alone ? builder.threatsFrequencyInMetersRunner : builder.threatsFrequencyInMeters);
  } else if (previous == &CHANGE_STATE) {
    nextChangeMeters = meters + builder.changeInMeters;
  }
}

void TerrainBuilder::NormalState::Update(TerrainBuilder& builder) {
  builder.AddChunkFromList(Chunk::TypeFor(builder.difficulty));

  const float meters = builder.characterPseudoRandomDistance;
  if (meters >= nextThreatMeters) {
    // A threat that was replaced while in play would never be ended.
    if (builder.currentThreat) return;
    // When no viewer has sent a threat this stays null, the state remains, and the next update
    // asks again.
    builder.currentThreat = builder.GetThreat();
    if (builder.currentThreat) builder.stateMachine.SetState(&REST_STATE);
  } else if (meters >= nextChangeMeters && !Tarvelon::Session()->isFlying) {
    // A passage that falls due in flight is put off until a later update finds the runner no
    // longer flying.
    builder.stateMachine.SetState(&CHANGE_STATE);
  }
}

void TerrainBuilder::RestState::Enter(TerrainBuilder&) {
  firstCreationTime = -1;
  lastRestChunk = nullptr;
}

void TerrainBuilder::RestState::Update(TerrainBuilder& builder) {
  if (!builder.AddChunkFromList(Kind::Rest)) return;
  lastRestChunk = builder.chunks.back();
  const double now = engine::Time().Now();
  // Time is checked only when a chunk is laid. With a rest of 4 seconds and chunks laid at 10,
  // 12.5 and 15, the third ends the rest, as 5 seconds have gone by.
  if (firstCreationTime < 0) {
    firstCreationTime = now;
    builder.firstRestChunk = lastRestChunk;
  } else if (now - firstCreationTime >= builder.restTimeInSeconds) {
    builder.stateMachine.SetState(&THREAT_STATE);
  }
}

void TerrainBuilder::RestState::Exit(TerrainBuilder& builder) {
  // Only now is it known which rest chunk is the last, and its arrival at the right edge activates
  // the threat.
  builder.lastRestChunk = lastRestChunk;
}

void TerrainBuilder::ThreatState::Enter(TerrainBuilder& builder) {
  // A threat can be ended during the rest through DeactivateThreat. The way still leads over the
  // billboard, since NormalState sets the next threat's distance only when it comes from there.
  if (!builder.currentThreat) builder.stateMachine.SetState(&BILLBOARD_STATE);
  chunksAdded = 0;
}

void TerrainBuilder::ThreatState::Update(TerrainBuilder& builder) {
  Threat* threat = builder.currentThreat;
  if (!threat) return builder.stateMachine.SetState(&BILLBOARD_STATE);

  const bool isOneChunk = dynamic_cast<OneChunkThreat*>(threat) != nullptr;
  // A one-chunk threat stops here after its first chunk; others go on laying, also while they wait
  // to become active.
  if (!(isOneChunk && chunksAdded > 0) && builder.AddChunkFromList(Kind::Threat)) ++chunksAdded;
  // Such a threat is active, and so finished, before there is room for the chunk that is all it has.
  if (isOneChunk && chunksAdded == 0) return;
  // The effect is not updated before its hook has activated it, and a true result means that it
  // has finished.
  if (threat->CurrentState() == Threat::State::ACTIVE && threat->Update()) {
    builder.stateMachine.SetState(&BILLBOARD_STATE);
  }
}

void TerrainBuilder::ChangeState::Enter(TerrainBuilder& builder) {
  restCount = 0;
  caveCount = 0;
  builder.foregroundController->Pause();
  Tarvelon::Session()->caveLoaded = true;
  // The cave's pictures and those of every possible next environment are sent ahead here, before
  // the entrance is laid.
  builder.KeepEnvironmentPictures(true);
}

void TerrainBuilder::ChangeState::Update(TerrainBuilder& builder) {
  // With 3 cave chunks, the entrance makes caveCount 1, the caves are laid at 1 to 3 and the exit
  // at 4. At 5 the rests resume, and restCount goes from 2 to 5 before normal ground returns.
  const int caves = static_cast<int>(builder.changeCaveChunks.size());
  if (restCount < RESTS_BEFORE_CAVE) {
    if (builder.AddChunkFromList(Kind::Rest)) ++restCount;
  } else if (caveCount == 0) {
    if (!builder.AddChunk(*builder.changeEnterChunk)) return;
    ++caveCount;
    builder.cameraSetter->SetUltraCloseUp(true);
    Tarvelon::SoundEmitter()->PlayOneShot(builder.caveInClip, Tarvelon::Audio()->ObstaclesOutputGroup());
  } else if (caveCount <= caves) {
    if (!builder.AddChunk(*builder.changeCaveChunks[caveCount - 1])) return;
    // Compares before it counts, so the environment changes with the last cave chunk, and the
    // exit, laid next, already takes the new material and tint.
    if (caveCount++ == caves) builder.SelectEnvironment();
  } else if (caveCount == caves + 1) {
    if (builder.AddChunk(*builder.changeExitChunk)) ++caveCount;
  } else if (restCount < RESTS_BEFORE_CAVE + RESTS_AFTER_CAVE) {
    if (builder.AddChunkFromList(Kind::Rest)) ++restCount;
  } else {
    builder.stateMachine.SetState(&NORMAL_STATE);
  }
}

void TerrainBuilder::ChangeState::Exit(TerrainBuilder& builder) {
  builder.foregroundController->Play();
  Tarvelon::Session()->caveLoaded = false;
  // The session's environment is the new one by now, so the old one's pictures and the cave's are
  // let go once undrawn.
  builder.KeepEnvironmentPictures(false);
}

void TerrainBuilder::BillboardState::Update(TerrainBuilder& builder) {
  if (!builder.AddChunkFromList(Kind::Billboard)) return;
  // Must be stored before SetState, since Exit passes it on as the hook that ends the threat.
  billboardChunk = builder.chunks.back();
  builder.stateMachine.SetState(&NORMAL_STATE);
}

void TerrainBuilder::BillboardState::Exit(TerrainBuilder& builder) {
  builder.billboardChunk = billboardChunk;
}

}  // namespace TarvelonRunner
