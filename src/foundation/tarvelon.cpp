/*
 * Fills the static references of the service locator from the components that sit on the same
 * object. This happens on creation, so the accessors have nothing to give before then; analytics
 * starts later, in the start step.
 */
#include "foundation/tarvelon.h"

#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/input/input_manager.h"
#include "foundation/packages/asset_bundle_loader.h"
#include "foundation/pools/pools_manager.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/scenes/scenes.h"
#include "foundation/settings/game.h"
#include "foundation/sound/audio_snapshots.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/time/physics_manager.h"
#include "foundation/time/time_manager.h"
#include "meta/achievements/achievements_manager.h"
#include "meta/daily/daily_mission_manager.h"
#include "meta/dialogs/dialogs_manager.h"
#include "meta/missions/character_mission_assets_manager.h"
#include "meta/missions/characters_missions_managers.h"
#include "meta/tutorial/tutorial_manager.h"
#include "online/analytics/analytics_backend.h"
#include "online/backend.h"
#include "online/social/leaderboard_manager.h"
#include "online/social/notifications.h"

namespace TarvelonRunner {

void Tarvelon::OnCreate() {
  // Menus keep moving in slow motion and in a pause.
  engine::Use<engine::Tweens>().unscaledByDefault = true;

  // T is deduced from the field, so the type of the Ref alone decides which component is looked
  // up. A new manager needs its field, its accessor and a line below; without that line its
  // reference stays empty.
  const auto take = [this]<class T>(engine::Ref<T>& field) { field = Object().GetComponent<T>(); };
  take(scenes);
  take(game);
  take(session);
  take(player);
  take(backend);
  take(audio);
  take(soundEmitter);
  take(achievements);
  take(leaderboard);
  take(dailyMission);
  take(dialogs);
  take(pools);
  take(i18n);
  take(input);
  take(tutorial);
  take(chronos);
  take(charactersMissions);
  take(characterMissionAssetsManager);
  take(physicsManager);
  take(notifications);
  take(assetBundleLoader);
}

void Tarvelon::OnStart() {
  // By the start step the references above have been filled.
  AnalyticsBackend::Initialize();
}

}  // namespace TarvelonRunner
