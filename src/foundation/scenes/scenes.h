#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace TarvelonRunner {

class SceneController;

/// Moves the app from scene to scene, beside the manager scene and optionally through a preloader scene.
class Scenes : public engine::Component {
 public:
  /// Build indexes; 0 is the manager scene.
  enum Indexes { NONE = -1, SPLASH_SCENE = 1, PRELOADER_SCENE = 2, PLAY_SCENE = 3 };
  class SceneDescriptor;

  Scenes();
  ~Scenes() override;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  /// False while another request is pending, and for a scene that is not managed. Reloading the scene that is shown
  /// needs a preloader.
  bool Load(int scene, int preloaderScene) { return Load(scene, true, preloaderScene); }
  bool Load(int scene) { return Load(scene, false, NONE); }

  /// The controller of the scene that has just loaded, else of the current one. Null during a scene's intro.
  SceneController* CurrentController() const;
  /// NONE from the unloading of one scene until the next has taken over.
  int CurrentIndex() const;

 private:
  bool Load(int sceneBuildIndex, bool overridePreloader, int preloaderBuildIndex);
  SceneDescriptor* Find(int buildIndex) const;

  // One step of the pending request, for each combination of a current scene and a preloader.
  void StepIntoPreloader();
  void StepBetweenScenes();
  void StepBehindPreloader();
  void StepFromNothing();
  /// Brings the desired scene in as `leaving` goes: loads it while `leaving` is shown and `mayLoad`, swaps their intro
  /// and outro once it is loaded and `maySwap`, then unloads `leaving` and promotes the desired scene. Only a
  /// preloader holds either step back.
  void HandOver(SceneDescriptor& leaving, bool mayLoad, bool maySwap);
  void Promote();
  void Unload(SceneDescriptor& descriptor);

  std::vector<int> scenesBuildIndexes;
  std::vector<int> resetPoolsBeforeUnloadingBuildIndexes;
  int initialPreloader = NONE;
  int initialDesired = NONE;

  std::map<int, std::unique_ptr<SceneDescriptor>> descriptors;
  SceneDescriptor* preloader = nullptr;
  SceneDescriptor* current = nullptr;
  SceneDescriptor* desired = nullptr;
  /// Those that have been told to unload, until they have.
  std::vector<SceneDescriptor*> unloading;
};

}  // namespace TarvelonRunner
