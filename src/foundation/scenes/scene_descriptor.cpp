/*
 * Carries out the steps of one scene's life, mostly in the `Enter` and `Update` of its state
 * objects. Loading and unloading are polled each update until the world has finished them, while
 * an intro or outro ends when the controller raises its event.
 */
#include "foundation/scenes/scene_descriptor.h"

#include "engine/scene/world.h"
#include "foundation/pools/pools_manager.h"
#include "foundation/tarvelon.h"

namespace TarvelonRunner {

using engine::Use;
using engine::World;

Scenes::SceneDescriptor::SceneDescriptor(int buildIndex, bool resetPoolsBeforeUnloading)
    : buildIndex(buildIndex), resetPoolsBeforeUnloading(resetPoolsBeforeUnloading) {}

bool Scenes::SceneDescriptor::IsPreloaderReady() const {
  // A missing controller also casts to null, so such a scene holds nothing back.
  auto* asPreloader = dynamic_cast<PreloaderController*>(controller.Get());
  return !asPreloader || asPreloader->IsReady();
}

bool Scenes::SceneDescriptor::IsPreloaderDone() const {
  auto* asPreloader = dynamic_cast<PreloaderController*>(controller.Get());
  return !asPreloader || asPreloader->IsDone();
}

void Scenes::SceneDescriptor::Move(const SceneState& from, SceneState& to) {
  if (stateMachine.IsInState(&from)) stateMachine.SetState(&to);
}

void Scenes::SceneDescriptor::LoadingState::Enter(SceneDescriptor& owner) {
  // What the new scene creates as it starts must not land in a scene that is about to go.
  owner.tmpScene = &Use<World>().CreateScene("Tmp Scene");
  Use<World>().SetActiveScene(*owner.tmpScene);
  owner.scene = &Use<World>().LoadScene(owner.buildIndex);
}

void Scenes::SceneDescriptor::LoadingState::Update(SceneDescriptor& owner) {
  if (!owner.scene->IsLoaded()) return;
  for (engine::SceneObject* object : Use<World>().FindAllWithTag(SceneController::TAG)) {
    // Other scenes can be loaded at the same time with an object under the same tag, so only the
    // one in this scene counts.
    if (owner.scene == &object->GetScene()) owner.controller = object->GetComponent<SceneController>();
  }
  owner.stateMachine.SetState(&owner.loadedState);
}

void Scenes::SceneDescriptor::LoadedState::Enter(SceneDescriptor& owner) {
  // Whatever was created during loading moves into the real scene before that becomes the active
  // one.
  Use<World>().MergeScenes(*owner.tmpScene, *owner.scene);
  Use<World>().SetActiveScene(*owner.scene);
}

void Scenes::SceneDescriptor::PlayingState::Enter(SceneDescriptor& owner) {
  // Set first, because `Finished` reads it and may run before this method returns. The listener is
  // also added before `play`, so that a controller that finishes at once is heard.
  descriptor = &owner;
  if (!owner.controller) return Finished();
  ((*owner.controller).*finished).Add(this, &PlayingState::Finished);
  ((*owner.controller).*play)();
}

void Scenes::SceneDescriptor::PlayingState::Exit(SceneDescriptor& owner) {
  // Once the state is left, a further event must not move the machine again.
  if (owner.controller) ((*owner.controller).*finished).Remove(this, &PlayingState::Finished);
}

void Scenes::SceneDescriptor::UnloadingState::Enter(SceneDescriptor& owner) {
  if (owner.resetPoolsBeforeUnloading) Tarvelon::Pools()->ResetToInitialState();
  Use<World>().UnloadScene(*owner.scene);
}

void Scenes::SceneDescriptor::UnloadingState::Update(SceneDescriptor& owner) {
  // An empty reference is the sign that the scene has gone.
  if (!owner.scene) owner.stateMachine.SetState(&owner.unloadedState);
}

}  // namespace TarvelonRunner
