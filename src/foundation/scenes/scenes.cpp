/*
 * Carries out one scene change at a time, in steps taken frame by frame, from the request that
 * `Load` stores in `desired` until `Promote` makes it `current`. Each frame updates the
 * descriptors first and then chooses a step by whether there is a current scene and a preloader.
 * With both, the current scene first gives way to the preloader, which then hands over to the
 * desired one. The map owns the descriptors; the other pointers only refer to them.
 */
#include "foundation/scenes/scenes.h"

#include <algorithm>
#include <utility>

#include "engine/scene/fields.h"
#include "foundation/scenes/scene_descriptor.h"

namespace TarvelonRunner {

// Defined here because the map's `unique_ptr` needs the complete `SceneDescriptor`, which the
// header only declares.
Scenes::Scenes() = default;
Scenes::~Scenes() = default;

void Scenes::Describe(engine::Fields& fields) {
  fields.Add("scenesBuildIndexes", scenesBuildIndexes);
  fields.Add("resetPoolsBeforeUnloadingBuildIndexes", resetPoolsBeforeUnloadingBuildIndexes);
  fields.Add("initialPreloader", initialPreloader);
  fields.Add("initialDesired", initialDesired);
}

void Scenes::OnCreate() {
  for (int index : scenesBuildIndexes) {
    // Negative entries, such as `NONE`, stand for no scene.
    if (index < 0) continue;
    const bool resetsPools = std::ranges::count(resetPoolsBeforeUnloadingBuildIndexes, index) > 0;
    descriptors[index] = std::make_unique<SceneDescriptor>(index, resetsPools);
  }
}

void Scenes::OnStart() {
  Load(initialDesired, true, initialPreloader);
}

bool Scenes::Load(int sceneBuildIndex, bool overridePreloader, int preloaderBuildIndex) {
  // `desired` stays set until `Promote`, so a request made during a change is turned down.
  if (desired) return false;
  if (overridePreloader) preloader = Find(preloaderBuildIndex);
  desired = Find(sceneBuildIndex);
  return desired != nullptr;
}

Scenes::SceneDescriptor* Scenes::Find(int buildIndex) const {
  // An index that is not managed, `NONE` included, gives null, which `Load` takes as no preloader
  // or as a failed request.
  const auto found = descriptors.find(buildIndex);
  return found == descriptors.end() ? nullptr : found->second.get();
}

SceneController* Scenes::CurrentController() const {
  if (desired && desired->IsLoaded()) return desired->Controller();
  return current ? current->Controller() : nullptr;
}

int Scenes::CurrentIndex() const {
  return current ? current->BuildIndex() : NONE;
}

void Scenes::OnFrame() {
  // Updated before a step is chosen, so that the step sees this frame's states.
  for (SceneDescriptor* descriptor : {current, preloader, desired}) {
    if (descriptor) descriptor->Update();
  }
  // A scene that was left through a preloader has to finish unloading before it can be asked for again.
  for (SceneDescriptor* descriptor : unloading) {
    // The loop above may have just finished a preloader that is on this list too, hence the check.
    if (descriptor->IsUnloading()) descriptor->Update();
  }
  std::erase_if(unloading, [](const SceneDescriptor* descriptor) { return !descriptor->IsUnloading(); });

  if (!desired) return;
  if (current) {
    preloader ? StepIntoPreloader() : StepBetweenScenes();
  } else {
    preloader ? StepBehindPreloader() : StepFromNothing();
  }
}

void Scenes::StepIntoPreloader() {
  if (current->IsActive() && preloader->IsUnloaded()) {
    preloader->Load();
  } else if (current->IsActive() && preloader->IsLoaded()) {
    current->Outro();
    preloader->Intro();
  } else if (current->IsDone() && preloader->IsActive()) {
    Unload(*current);
    // With no current scene, the next frame goes on in `StepBehindPreloader`.
    current = nullptr;
  }
}

void Scenes::StepBetweenScenes() {
  HandOver(*current, true, true);
}

void Scenes::StepBehindPreloader() {
  // The first two branches serve the start of the app. After `StepIntoPreloader` the preloader is
  // already active, and the hand-over begins at once.
  if (preloader->IsUnloaded() && desired->IsUnloaded()) {
    preloader->Load();
  } else if (preloader->IsLoaded() && desired->IsUnloaded()) {
    preloader->Intro();
  } else {
    HandOver(*preloader, preloader->IsPreloaderReady(), preloader->IsPreloaderDone());
  }
}

void Scenes::HandOver(SceneDescriptor& leaving, bool mayLoad, bool maySwap) {
  // In a reload, `desired` is the scene that has just left, so this waits until its unloading is
  // over. When no branch fits, the step simply waits for a later frame.
  if (leaving.IsActive() && mayLoad && desired->IsUnloaded()) {
    desired->Load();
  } else if (leaving.IsActive() && maySwap && desired->IsLoaded()) {
    leaving.Outro();
    desired->Intro();
  } else if (leaving.IsDone() && desired->IsActive()) {
    Unload(leaving);
  } else if (leaving.IsUnloaded() && desired->IsActive()) {
    // Only now can `Load` accept a new request, with the old scene wholly gone.
    Promote();
  }
}

void Scenes::StepFromNothing() {
  if (desired->IsUnloaded()) {
    desired->Load();
  } else if (desired->IsLoaded()) {
    desired->Intro();
  } else if (desired->IsActive()) {
    Promote();
  }
}

void Scenes::Promote() {
  current = std::exchange(desired, nullptr);
  preloader = nullptr;
}

void Scenes::Unload(SceneDescriptor& descriptor) {
  descriptor.Unload();
  // The descriptor ignores the call unless its outro is done, so only one that really is unloading
  // is listed, and only once.
  if (descriptor.IsUnloading() && std::ranges::count(unloading, &descriptor) == 0) unloading.push_back(&descriptor);
}

}  // namespace TarvelonRunner
