/*
 * Models one scene as a state machine whose states are members of the descriptor itself. `Load`,
 * `Intro`, `Outro` and `Unload` are requests that start a transition, and the transitional states
 * then move on by themselves. `Update` has to be called regularly for loading and unloading to
 * end, whereas the controller's events end the intro and outro.
 */
#pragma once

#include "foundation/scenes/scene_controller.h"
#include "foundation/scenes/scenes.h"
#include "foundation/state_machine.h"

namespace engine {
class Scene;
}

namespace TarvelonRunner {

/// The life of one scene: unloaded, loading, loaded, intro, active, outro, done, unloading, and round again.
class Scenes::SceneDescriptor {
 public:
  SceneDescriptor(int buildIndex, bool resetPoolsBeforeUnloading);
  // The states refer to one another and the machine refers to its owner, so a copy would still
  // point into the original.
  SceneDescriptor(const SceneDescriptor&) = delete;

  // While the scene is loading, or in its intro or outro, all five of these queries are false.
  bool IsUnloaded() const { return stateMachine.IsInState(&unloadedState); }
  bool IsLoaded() const { return stateMachine.IsInState(&loadedState); }
  bool IsActive() const { return stateMachine.IsInState(&activeState); }
  bool IsDone() const { return stateMachine.IsInState(&doneState); }
  bool IsUnloading() const { return stateMachine.IsInState(&unloadingState); }
  /// A scene that is no preloader is always ready and done.
  bool IsPreloaderReady() const;
  bool IsPreloaderDone() const;

  // Each acts from one state only.
  void Load() { Move(unloadedState, loadingState); }
  // A repeated call finds the machine already out of `loadedState` and does nothing, so the intro
  // cannot start twice.
  void Intro() { Move(loadedState, introState); }
  void Outro() { Move(activeState, outroState); }
  void Unload() { Move(doneState, unloadingState); }

  void Update() { stateMachine.Update(); }
  int BuildIndex() const { return buildIndex; }
  // Null until the scene has first loaded, and for a scene that has no controller.
  SceneController* Controller() const { return controller.Get(); }

 private:
  using SceneState = StateAdapter<SceneDescriptor>;

  /// Lets the controller play its intro or outro, and goes on to `next` when that is over.
  class PlayingState : public SceneState {
   public:
    // Pointers to members let one class serve both directions: `play` is the method to call and
    // `finished` the event that it raises at its end.
    PlayingState(void (SceneController::*play)(), engine::Event<> SceneController::*finished, SceneState& next)
        : play(play), finished(finished), next(next) {}
    void Enter(SceneDescriptor& owner) override;
    void Exit(SceneDescriptor& owner) override;

   private:
    void Finished() { descriptor->stateMachine.SetState(&next); }

    void (SceneController::*play)();
    engine::Event<> SceneController::*finished;
    SceneState& next;
    // The event carries no arguments, so `Enter` stores here what `Finished` needs.
    SceneDescriptor* descriptor = nullptr;
  };

  void Move(const SceneState& from, SceneState& to);

  struct UnloadedState : SceneState {
  } unloadedState;
  struct LoadingState : SceneState {
    void Enter(SceneDescriptor& owner) override;
    void Update(SceneDescriptor& owner) override;
  } loadingState;
  struct LoadedState : SceneState {
    void Enter(SceneDescriptor& owner) override;
  } loadedState;
  struct ActiveState : SceneState {
  } activeState;
  struct IntroState : PlayingState {
    using PlayingState::PlayingState;
  } introState{&SceneController::Intro, &SceneController::introListeners, activeState};
  struct DoneState : SceneState {
  } doneState;
  struct OutroState : PlayingState {
    using PlayingState::PlayingState;
  } outroState{&SceneController::Outro, &SceneController::outroListeners, doneState};
  struct UnloadingState : SceneState {
    void Enter(SceneDescriptor& owner) override;
    void Update(SceneDescriptor& owner) override;
  } unloadingState;

  // Declared after the states, so that they are constructed before the machine is given its first
  // one.
  DefaultStateMachine<SceneDescriptor> stateMachine{this, &unloadedState};
  int buildIndex;
  bool resetPoolsBeforeUnloading;
  engine::Ref<engine::Scene> scene;
  // Catches new objects from the start of loading until the merge.
  engine::Ref<engine::Scene> tmpScene;
  engine::Ref<SceneController> controller;
};

}  // namespace TarvelonRunner
