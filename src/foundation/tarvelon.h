/*
 * Gives static access to the managers, so a caller needs no pointer to the manager object. Each
 * accessor returns a reference held in a static field, and OnCreate fills those fields from the
 * components of its own object. The fields are shared by the whole program, so there is one set of
 * managers at a time.
 */
#pragma once

#include "engine/scene/component.h"

namespace TarvelonRunner {

// Declarations are enough here because this header only passes references on. Code that calls into
// a manager also includes that manager's own header.
class AchievementsManager;
class AssetBundleLoader;
class AudioSnapshots;
class Backend;
class CharacterMissionAssetsManager;
class CharactersMissionsManagers;
class DailyMissionManager;
class DialogsManager;
class Game;
class I18NManager;
class InputManager;
class LeaderboardManager;
class Notifications;
class PhysicsManager;
class Player;
class PoolsManager;
class Scenes;
class Session;
class SoundEmitter;
class TimeManager;
class TutorialManager;

/// The service locator: every manager is a component of the one manager object, and is reached through here. It
/// stands first on that object, so that the others can use it from their own creation on.
class Tarvelon : public engine::Component {
 public:
  // Fills the fields below; until it has run they are empty.
  void OnCreate() override;
  void OnStart() override;

  // Inside this class the accessor's name hides the type of the same name, so the class keyword is
  // needed to reach the type. Accessors named differently from their type, such as Audio, do
  // without it.
  static engine::Ref<class Scenes> Scenes() { return scenes; }
  static engine::Ref<class Game> Game() { return game; }
  static engine::Ref<class Session> Session() { return session; }
  static engine::Ref<class Player> Player() { return player; }
  static engine::Ref<class Backend> Backend() { return backend; }
  static engine::Ref<AudioSnapshots> Audio() { return audio; }
  // The reference can be empty during teardown, so code that runs in OnDestroy checks it first, as
  // SoundDispatcher does.
  static engine::Ref<class SoundEmitter> SoundEmitter() { return soundEmitter; }
  static engine::Ref<AchievementsManager> Achievements() { return achievements; }
  static engine::Ref<LeaderboardManager> Leaderboard() { return leaderboard; }
  static engine::Ref<DailyMissionManager> DailyMission() { return dailyMission; }
  static engine::Ref<DialogsManager> Dialogs() { return dialogs; }
  static engine::Ref<PoolsManager> Pools() { return pools; }
  static engine::Ref<I18NManager> I18N() { return i18n; }
  static engine::Ref<InputManager> Input() { return input; }
  static engine::Ref<TutorialManager> Tutorial() { return tutorial; }
  // The accessor and its field go by another name than the type, TimeManager.
  static engine::Ref<TimeManager> Chronos() { return chronos; }
  static engine::Ref<CharactersMissionsManagers> CharactersMissions() { return charactersMissions; }
  static engine::Ref<CharacterMissionAssetsManager> CharacterMissionAssetManager() {
    return characterMissionAssetsManager;
  }
  // Callers have to use this spelling, which differs from that of the type and the field.
  static engine::Ref<PhysicsManager> PhysicisManager() { return physicsManager; }
  static engine::Ref<class Notifications> Notifications() { return notifications; }
  static engine::Ref<AssetBundleLoader> AssetBundlesLoader() { return assetBundleLoader; }

 private:
  // Being inline, the static fields are defined here and need no definition in a source file. A
  // second Tarvelon object would overwrite them all on its creation.
  static inline engine::Ref<class Scenes> scenes;
  static inline engine::Ref<class Game> game;
  static inline engine::Ref<class Session> session;
  static inline engine::Ref<class Player> player;
  static inline engine::Ref<class Backend> backend;
  static inline engine::Ref<AudioSnapshots> audio;
  static inline engine::Ref<class SoundEmitter> soundEmitter;
  static inline engine::Ref<AchievementsManager> achievements;
  static inline engine::Ref<LeaderboardManager> leaderboard;
  static inline engine::Ref<DailyMissionManager> dailyMission;
  static inline engine::Ref<DialogsManager> dialogs;
  static inline engine::Ref<PoolsManager> pools;
  static inline engine::Ref<I18NManager> i18n;
  static inline engine::Ref<InputManager> input;
  static inline engine::Ref<TutorialManager> tutorial;
  static inline engine::Ref<TimeManager> chronos;
  static inline engine::Ref<CharactersMissionsManagers> charactersMissions;
  static inline engine::Ref<CharacterMissionAssetsManager> characterMissionAssetsManager;
  static inline engine::Ref<PhysicsManager> physicsManager;
  static inline engine::Ref<class Notifications> notifications;
  static inline engine::Ref<AssetBundleLoader> assetBundleLoader;
};

}  // namespace TarvelonRunner
