#pragma once

#include <map>
#include <memory>

#include "engine/assets/asset.h"
#include "engine/audio/audio_clip.h"
#include "online/screens/sheet.h"
#include "platform/services/games_platform.h"

namespace engine {
class ScrollView;
struct Sprite;
}  // namespace engine

namespace TarvelonRunner {

class Toast;

/// A sheet whose rows come from the server: it shows the gears, then the rows or why there are none.
class ListSheet : public Sheet {
 public:
  void Describe(engine::Fields& fields) override;
  void Dismiss() override;

 protected:
  /// Opens the sheet empty. Gives the owner for the request, which is gone once its answer is not wanted any more.
  const engine::Tracked& BeginLoading();
  void EndLoading(bool failed, bool empty);
  engine::SceneObject& AddRow(const engine::SceneObject& rowTemplate);
  /// Brings a row to the middle, as far as the list's ends allow.
  void ScrollTo(const engine::SceneObject& row);

 private:
  void Clear();

  engine::Ref<engine::ScrollView> list;
  engine::Ref<engine::SceneObject> gears;
  engine::Ref<engine::SceneObject> failedLabel;
  engine::Ref<engine::SceneObject> emptyLabel;
  std::unique_ptr<engine::Tracked> request;
};

/// Lists the achievements, and announces each as it is unlocked. A row has the children Icon, Title, Description, Done
/// and Bar, the last with Fill and Count.
class AchievementsSheet : public ListSheet {
 public:
  void Describe(engine::Fields& fields) override;
  void Validate(engine::ContentCheck& check) override;
  void OnCreate() override;

 private:
  void Load();
  void Show(const platform::GamesPlatform::Achievement& achievement);
  void Announce(const std::string& id);

  /// By id, for every achievement that the game has texts for.
  std::map<std::string, engine::Asset<engine::Sprite>> icons;
  engine::Asset<engine::Sprite> secretIcon;
  engine::Ref<engine::SceneObject> lockedRow;
  engine::Ref<engine::SceneObject> unlockedRow;
  engine::Ref<Toast> toast;
  engine::Asset<engine::AudioClip> unlockedSound;
};

/// Lists the best scores, with the player's own marked. A row has the children Rank, Medal, Name and Score.
class LeaderboardSheet : public ListSheet {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

 private:
  void Load(const std::string& id);
  engine::SceneObject& Show(const platform::GamesPlatform::Score& score);

  /// For the first ranks.
  std::vector<engine::Asset<engine::Sprite>> medals;
  engine::Ref<engine::SceneObject> row;
  engine::Ref<engine::SceneObject> playerRow;
};

}  // namespace TarvelonRunner
