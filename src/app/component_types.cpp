/*
 * Fills the engine's component registry with the game's own component types, one Add call for
 * each, and keeps no state besides. Application calls RegisterGameComponents after it has
 * installed the engine's modules, whose registry this uses, and before it loads the first scene,
 * whose content may name these types. The calls stand in blocks that follow the top folders of the
 * includes: foundation, runner, world, flow, online and meta. A new component needs its header
 * among the includes and a line in the block of its folder.
 */
#include "app/component_types.h"

#include "engine/core/services.h"
#include "engine/scene/component_registry.h"
#include "flow/play_scene_controller.h"
#include "foundation/debug/texture_memory_usage.h"
#include "foundation/debug/troll_controller.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/i18n/i18n_text_setter.h"
#include "foundation/input/input_manager.h"
#include "foundation/objects/animation_controller.h"
#include "foundation/objects/cancel_local_rotation.h"
#include "foundation/objects/follow_object.h"
#include "foundation/objects/on_key_pressed.h"
#include "foundation/objects/random_sprite.h"
#include "foundation/objects/set_renderer.h"
#include "foundation/objects/sprite_fill_camera.h"
#include "foundation/objects/unscaled_skeletons.h"
#include "foundation/packages/asset_bundle_loader.h"
#include "foundation/packages/asset_preloader.h"
#include "foundation/pools/pools_manager.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/scenes/preloader_scene_controller.h"
#include "foundation/scenes/scenes.h"
#include "foundation/scenes/splash_scene_controller.h"
#include "foundation/settings/game.h"
#include "foundation/sound/audio_snapshots.h"
#include "foundation/sound/gameplay_sound_controller.h"
#include "foundation/sound/one_sound_emitter.h"
#include "foundation/sound/sound_dispatcher.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/startup/manager_scene_camera_controller.h"
#include "foundation/startup/obb_loader.h"
#include "foundation/startup/platform_dependant.h"
#include "foundation/tarvelon.h"
#include "foundation/time/physics_manager.h"
#include "foundation/time/time_manager.h"
#include "meta/achievements/achievements_manager.h"
#include "meta/album/diorama_controller.h"
#include "meta/album/hell_controller.h"
#include "meta/boxes/coin_box_controller.h"
#include "meta/boxes/mystery_box_controller.h"
#include "meta/daily/daily_mission_manager.h"
#include "meta/daily/daily_mission_ui_controller.h"
#include "meta/dialogs/dialog.h"
#include "meta/dialogs/dialogs_manager.h"
#include "meta/hud/counters.h"
#include "meta/hud/pause_button_controller.h"
#include "meta/missions/character_mission_assets_manager.h"
#include "meta/missions/character_mission_ui_controller.h"
#include "meta/missions/characters_missions_managers.h"
#include "meta/missions/collectible_mission_links.h"
#include "meta/offers/adrenaline_controller.h"
#include "meta/offers/chest_ad_offer_controller.h"
#include "meta/offers/kills_box_offer_controller.h"
#include "meta/photo/polaroid_controller.h"
#include "meta/photo/replay_recorder.h"
#include "meta/photo/share_view_controller.h"
#include "meta/prompts/call_to_action_controller.h"
#include "meta/prompts/call_to_action_manager.h"
#include "meta/prompts/ui_text_to_emoji.h"
#include "meta/selector/carousel.h"
#include "meta/selector/characters_selector_controller.h"
#include "meta/settings/languages_selector_controller.h"
#include "meta/settings/rate_prompt_manager.h"
#include "meta/settings/settings_buttons.h"
#include "meta/settings/settings_view_controller.h"
#include "meta/tutorial/tutorial_manager.h"
#include "meta/widgets/change_sprite_based_on_game_mode.h"
#include "meta/widgets/character_ragdoll_ui.h"
#include "meta/widgets/denied_tap.h"
#include "meta/widgets/exit_game_button.h"
#include "meta/widgets/hyperlink.h"
#include "meta/widgets/platform_dependent_image.h"
#include "meta/widgets/rotate_over_time.h"
#include "meta/widgets/text_from_asset.h"
#include "meta/widgets/ui_refresh_cta_values.h"
#include "online/adverts/ads_backend.h"
#include "online/backend.h"
#include "online/backend/play_fab_backend.h"
#include "online/screens/device_sheets.h"
#include "online/screens/games_platform_sheets.h"
#include "online/screens/house_advert.h"
#include "online/screens/sheet.h"
#include "online/screens/toast.h"
#include "online/social/leaderboard_manager.h"
#include "online/social/notifications.h"
#include "online/social/social_backend.h"
#include "online/streaming/challenge_view_controller.h"
#include "online/streaming/challenger_list_view_controller.h"
#include "online/streaming/god_list_view_controller.h"
#include "online/streaming/trap_backend.h"
#include "online/streaming/twitch.h"
#include "runner/body/character_controller.h"
#include "runner/body/collisions_detectors_controller.h"
#include "runner/body/ragdoll.h"
#include "runner/camera/camera_controller.h"
#include "runner/camera/camera_setter.h"
#include "runner/camera/camera_switcher.h"
#include "runner/effects/character_particles_controller.h"
#include "runner/effects/character_sound_controller.h"
#include "runner/effects/shadow_controller.h"
#include "runner/links/character_achievement_link.h"
#include "runner/links/character_character_mission_link.h"
#include "runner/links/character_daily_mission_link.h"
#include "runner/player/player_character_controller.h"
#include "runner/player/player_gameplay_status.h"
#include "world/collectibles/chest_controller.h"
#include "world/collectibles/coin_controller.h"
#include "world/collectibles/coins_group.h"
#include "world/collectibles/flying_chest_controller.h"
#include "world/collectibles/flying_managers.h"
#include "world/collectibles/flying_special_object_controller.h"
#include "world/collectibles/ground_managers.h"
#include "world/collectibles/pig_controller.h"
#include "world/collectibles/running_object_controller.h"
#include "world/markers/corpses_manager.h"
#include "world/markers/distance_markers.h"
#include "world/obstacles/falling_behavior.h"
#include "world/obstacles/harm_events.h"
#include "world/obstacles/helping_events.h"
#include "world/obstacles/obstacle_controller.h"
#include "world/obstacles/obstacle_deactivator_controller.h"
#include "world/obstacles/obstacle_links.h"
#include "world/obstacles/obstacle_proximity.h"
#include "world/obstacles/running_behaviors.h"
#include "world/obstacles/show_events.h"
#include "world/obstacles/slow_time_scale_area.h"
#include "world/obstacles/unicorn.h"
#include "world/scenery/backdrop.h"
#include "world/scenery/cave_components.h"
#include "world/scenery/foreground_controller.h"
#include "world/scenery/ornament_controller.h"
#include "world/scenery/particles_set_emission.h"
#include "world/scenery/texture_offsets.h"
#include "world/terrain/chunk.h"
#include "world/terrain/chunk_object.h"
#include "world/terrain/mockup_floor.h"
#include "world/terrain/terrain_builder.h"
#include "world/threats/threat_display_controller.h"
#include "world/tutorial/tutorial_triggers.h"

namespace TarvelonRunner {

// A type that is left out here breaks no build; the gap shows only when content names that
// component. Add the line in the same change that brings the class into content. The calls pass no
// name and no settings, only the type, so there is nothing here to adjust when a component gains
// fields.
void RegisterGameComponents() {
  // Bound by reference, because the calls below must fill the engine's own registry and not a copy
  // that would end with this function.
  engine::ComponentRegistry& registry = engine::Use<engine::ComponentRegistry>();

  // Within each block the lines are sorted by character code, which puts capitals before small
  // letters: OnKeyPressed comes before OneSoundEmitter, as "K" is less than "e". Keeping to that
  // order makes a doubled or forgotten line easy to see.
  registry.Add<AnimationController>();
  registry.Add<AssetBundleLoader>();
  registry.Add<AssetPreloader>();
  registry.Add<AudioSnapshots>();
  registry.Add<CancelLocalRotation>();
  registry.Add<FollowObject>();
  registry.Add<Game>();
  registry.Add<GameplaySoundController>();
  // Class names keep their capitals while headers are in small letters with underscores:
  // I18NManager belongs to i18n_manager.h, and OBBLoader to obb_loader.h. Where a type below has
  // no header that matches in this way, search for its declaration instead of its file.
  registry.Add<I18NManager>();
  registry.Add<I18NTextSetter>();
  registry.Add<InputManager>();
  registry.Add<ManagerSceneCameraController>();
  registry.Add<OBBLoader>();
  registry.Add<OnKeyPressed>();
  registry.Add<OneSoundEmitter>();
  registry.Add<PhysicsManager>();
  // Spelled with "ant", while PlatformDependentButton, PlatformDependentImage and
  // PlatformDependentSettingsButton in the meta block have "ent". A search for one spelling misses
  // the other.
  registry.Add<PlatformDependant>();
  registry.Add<Player>();
  registry.Add<PoolsManager>();
  registry.Add<PreloaderSceneController>();
  registry.Add<RandomSprite>();
  registry.Add<Scenes>();
  registry.Add<Session>();
  registry.Add<SetRenderer>();
  // The skeleton types for animation and for graphics are separate registrations, and neither has
  // a header of its own name; unscaled_skeletons.h is the include to look in first.
  registry.Add<SkeletonAnimationUnscaleTime>();
  registry.Add<SkeletonGraphicUnscaleTime>();
  registry.Add<SoundDispatcher>();
  registry.Add<SoundEmitter>();
  registry.Add<SplashSceneController>();
  registry.Add<SpriteFillCamera>();
  registry.Add<Tarvelon>();
  // This type and TrollController come from foundation/debug, yet they are registered in every
  // run. The debug aids option does not reach this function; it only decides whether Application
  // loads the additional scene.
  registry.Add<TextureMemoryUsage>();
  registry.Add<TimeManager>();
  registry.Add<TrollController>();

  registry.Add<CameraController>();
  registry.Add<CameraSetter>();
  registry.Add<CameraSwitcher>();
  // Links to achievements and missions are spread over three blocks: those of the character are
  // here, those of obstacles in the world block, and those of coins, flying special objects and
  // running objects in the meta block. A change that concerns all links has to visit each of them.
  registry.Add<CharacterAchievementLink>();
  registry.Add<CharacterCharacterMissionLink>();
  registry.Add<CharacterDailyMissionLink>();
  registry.Add<CharacterParticlesController>();
  registry.Add<CharacterSoundController>();
  registry.Add<CollisionsDetectorsController>();
  // Registered with the runner's types and not beside CorpsesManager in the world block. No
  // include is named after it, so its declaration comes in with another header.
  registry.Add<CorpseCharacterController>();
  registry.Add<PlayerCharacterController>();
  registry.Add<PlayerGameplayStatus>();
  registry.Add<Ragdoll>();
  registry.Add<ShadowController>();

  // The types in this block whose names end in Event have no headers of their own names. The
  // includes harm_events.h, helping_events.h and show_events.h under world/obstacles are the
  // places to begin looking for them.
  registry.Add<ActiveAnimationEvent>();
  registry.Add<AirDancerController>();
  registry.Add<Backdrop>();
  registry.Add<BurnEvent>();
  registry.Add<CaveExitCollider>();
  registry.Add<ChangeCave>();
  registry.Add<ChestController>();
  registry.Add<Chunk>();
  registry.Add<ChunkObject>();
  registry.Add<CoinController>();
  registry.Add<CoinsEvent>();
  registry.Add<CoinsGroup>();
  registry.Add<CorpseHandlerDisplayController>();
  registry.Add<CorpsesManager>();
  registry.Add<DunmereQuestController>();
  registry.Add<FallingBehavior>();
  registry.Add<FlyingChestController>();
  // The managers of flying chests, flying special objects, pigs and running objects have no
  // headers of their own names, though the matching controllers do. Manager and controller are
  // registered one by one; neither line brings in the other.
  registry.Add<FlyingChestManager>();
  registry.Add<FlyingSpecialObjectController>();
  registry.Add<FlyingSpecialObjectsManager>();
  registry.Add<ForegroundController>();
  registry.Add<GeyserEvent>();
  registry.Add<HitEvent>();
  registry.Add<HundredMetersController>();
  registry.Add<JumpDeactivator>();
  registry.Add<KillCollider>();
  registry.Add<KillEvent>();
  registry.Add<LegendaryDispatchersManager>();
  registry.Add<LoseArmEvent>();
  registry.Add<MockupFloor>();
  registry.Add<ObstacleAchievementLink>();
  registry.Add<ObstacleCharacterMissionLink>();
  registry.Add<ObstacleController>();
  registry.Add<ObstacleDeactivatorController>();
  registry.Add<ObstacleProximity>();
  registry.Add<OrnamentController>();
  registry.Add<ParticlesEvent>();
  registry.Add<ParticlesSetEmission>();
  registry.Add<PigController>();
  registry.Add<PigManager>();
  registry.Add<PitEvent>();
  registry.Add<RandomSoundEvent>();
  registry.Add<RunningDynamicBehavior>();
  registry.Add<RunningKnightBehavior>();
  registry.Add<RunningObjectController>();
  registry.Add<RunningObjectTranslationController>();
  registry.Add<RunningObjectsManager>();
  // Neither this type nor TerrainFillOffset has a header that bears its name.
  registry.Add<ScrollMaterial>();
  registry.Add<ShieldEvent>();
  registry.Add<SlowTimeEvent>();
  registry.Add<SlowTimeScaleArea>();
  registry.Add<SplashEvent>();
  registry.Add<TerrainBuilder>();
  registry.Add<TerrainFillOffset>();
  registry.Add<ThreatDisplayController>();
  registry.Add<TurnTriggerEvent>();
  // The tutorial is split between blocks as well: the two jump activators are world components,
  // while TutorialManager and RestartTutorialButton are registered with the meta types.
  registry.Add<TutorialJumpActivator>();
  registry.Add<TutorialLongJumpActivator>();
  registry.Add<UnicornController>();
  registry.Add<UnicornKickEvent>();
  registry.Add<VrennikParticlesEvent>();

  // The one component from the flow folder, hence a block of its own. The controllers of the
  // preloader and splash scenes are in the first block, since their headers are in
  // foundation/scenes.
  registry.Add<PlaySceneController>();

  registry.Add<AchievementsSheet>();
  // AdsBackend, Backend, PlayFabBackend, SocialBackend and TrapBackend are all registered side by
  // side. Nothing here chooses between them, so a line here says that a back end can be named, not
  // that it is in use.
  registry.Add<AdsBackend>();
  registry.Add<Backend>();
  registry.Add<ChallengeViewController>();
  // The cell views of challengers and gods are registered apart from their list controllers,
  // because content can name a cell only if the cell's own type is known.
  registry.Add<ChallengerCellView>();
  registry.Add<ChallengerListViewController>();
  registry.Add<GodCellView>();
  registry.Add<GodListViewController>();
  registry.Add<HouseAdvert>();
  registry.Add<LeaderboardManager>();
  registry.Add<LeaderboardSheet>();
  registry.Add<ListSheet>();
  registry.Add<Notifications>();
  registry.Add<PlayFabBackend>();
  registry.Add<SavedPhotoSheet>();
  // Each Add covers exactly the type between its brackets. This line does not stand in for
  // AchievementsSheet, ListSheet, StoreSheet or the other sheets, which is why they have lines of
  // their own; the same goes for Dialog and DialogButton below.
  registry.Add<Sheet>();
  registry.Add<SocialBackend>();
  registry.Add<StoreSheet>();
  registry.Add<StreamingSignInSheet>();
  registry.Add<Toast>();
  registry.Add<TrapBackend>();
  registry.Add<Twitch>();

  registry.Add<AchievementsManager>();
  registry.Add<AdrenalineController>();
  registry.Add<AppCardComposer>();
  registry.Add<CallToActionController>();
  registry.Add<CallToActionManager>();
  registry.Add<Carousel>();
  registry.Add<ChangeSpriteBasedOnGameMode>();
  registry.Add<CharacterMissionAssetsManager>();
  registry.Add<CharacterMissionUIController>();
  registry.Add<CharacterRagdollUI>();
  registry.Add<CharactersMissionsManagers>();
  registry.Add<CharactersSelectorController>();
  registry.Add<ChestAdOfferController>();
  registry.Add<CoinBoxController>();
  registry.Add<CoinCharacterMissionLink>();
  // The counters of coins, distance, high score and total score are four separate types without
  // headers of their own names; counters.h under meta/hud is the include to look in. The sorting
  // scatters them over this block.
  registry.Add<CoinCounter>();
  registry.Add<DailyMissionManager>();
  registry.Add<DailyMissionUIController>();
  registry.Add<DeniedTap>();
  registry.Add<Dialog>();
  registry.Add<DialogButton>();
  registry.Add<DialogsManager>();
  registry.Add<DioramaController>();
  registry.Add<DistanceCounter>();
  registry.Add<EmojiAnimation>();
  registry.Add<ExitGameButton>();
  registry.Add<FlyingSpecialObjectCharacterMissionLink>();
  registry.Add<HellController>();
  registry.Add<HighScoreCounter>();
  registry.Add<Hyperlink>();
  registry.Add<KillsBoxOfferController>();
  registry.Add<LanguagesSelectorController>();
  registry.Add<MysteryBoxController>();
  // A button of the settings, registered here with the meta types, whereas Notifications itself is
  // in the online block. Like SoundControlButton and RestartTutorialButton, it has no header of
  // its own name.
  registry.Add<NotificationsControlButton>();
  registry.Add<PauseButtonController>();
  registry.Add<PlatformDependentButton>();
  registry.Add<PlatformDependentImage>();
  registry.Add<PlatformDependentSettingsButton>();
  registry.Add<PolaroidController>();
  registry.Add<RatePromptManager>();
  registry.Add<ReplayRecorder>();
  registry.Add<RestartTutorialButton>();
  registry.Add<RotateOverTime>();
  registry.Add<RunningObjectCharacterMissionLink>();
  registry.Add<SettingsViewController>();
  registry.Add<ShareViewController>();
  registry.Add<SoundControlButton>();
  registry.Add<TextFromAsset>();
  registry.Add<TotalScoreCounter>();
  registry.Add<TutorialManager>();
  registry.Add<UIRefreshCTAValues>();
  registry.Add<UITextToEmoji>();
}

}  // namespace TarvelonRunner
