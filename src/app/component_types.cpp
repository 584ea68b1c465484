#include "app/component_types.h"

#include "engine/core/services.h"
#include "engine/scene/component_registry.h"
#include "foundation/debug/troll_controller.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/i18n/i18n_text_setter.h"
#include "foundation/input/input_manager.h"
#include "foundation/packages/asset_bundle_loader.h"
#include "foundation/pools/pools_manager.h"
#include "foundation/scenes/preloader_scene_controller.h"
#include "foundation/scenes/scenes.h"
#include "foundation/sound/audio_snapshots.h"
#include "foundation/sound/one_sound_emitter.h"
#include "foundation/sound/sound_dispatcher.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/startup/startup_components.h"
#include "foundation/tarvelon.h"
#include "foundation/time/physics_manager.h"
#include "foundation/time/time_manager.h"
#include "meta/dialogs/dialog.h"
#include "meta/dialogs/dialogs_manager.h"
#include "meta/missions/character_mission_assets_manager.h"
#include "meta/widgets/rotate_over_time.h"

namespace TarvelonRunner {

void RegisterGameComponents() {
  engine::ComponentRegistry& registry = engine::Use<engine::ComponentRegistry>();

  registry.Add<AssetBundleLoader>();
  registry.Add<AudioSnapshots>();
  registry.Add<I18NManager>();
  registry.Add<I18NTextSetter>();
  registry.Add<InputManager>();
  registry.Add<ManagerSceneCameraController>();
  registry.Add<OBBLoader>();
  registry.Add<OneSoundEmitter>();
  registry.Add<PhysicsManager>();
  registry.Add<PlatformDependant>();
  registry.Add<PoolsManager>();
  registry.Add<PreloaderSceneController>();
  registry.Add<Scenes>();
  registry.Add<SoundDispatcher>();
  registry.Add<SoundEmitter>();
  registry.Add<Tarvelon>();
  registry.Add<TimeManager>();
  registry.Add<TrollController>();

  registry.Add<CharacterMissionAssetsManager>();
  registry.Add<Dialog>();
  registry.Add<DialogButton>();
  registry.Add<DialogsManager>();
  registry.Add<RotateOverTime>();
}

}  // namespace TarvelonRunner
