#pragma once

#include <memory>
#include <optional>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "foundation/i18n/i18n_bundle.h"
#include "foundation/settings/call_to_action_data.h"
#include "meta/prompts/cta_actions.h"

namespace engine {
class Button;
class Image;
struct Sprite;
}  // namespace engine

namespace TarvelonRunner {

class UITextToEmoji;

/// One of the main menu's two prompt buttons. It draws a record of the catalogue, and runs its action once when tapped.
class CallToActionController : public engine::Component {
 public:
  // Keys of the prompts' texts in the bundle "call-to-action".
  static constexpr std::string_view NONE = "NONE";
  static constexpr std::string_view CLAIM_COIN_BOX_TIME = "ClaimCoinBoxTime";
  static constexpr std::string_view FREE_GIFT_IN_TIME = "FreeGiftInTime";
  static constexpr std::string_view EARN_COIN_WATCH_VIDEO = "EarnCoinWatchVideo";
  static constexpr std::string_view UNLOCK_MISTERY_BOX = "UnlockMisteryBox";
  static constexpr std::string_view NEXT_MISTERY_IN_X_COINS = "NextMisteryInXCoins";
  static constexpr std::string_view NEW_HISCORE = "NewHiScore";
  static constexpr std::string_view COIN_EARNED = "CoinEarned";
  static constexpr std::string_view TWITTER_KILLED_YOU = "TwitterKilledYou";
  static constexpr std::string_view LOGIN = "Login";
  static constexpr std::string_view LOGIN_DESCRIPTION = "LoginDescription";
  static constexpr std::string_view SHARE_DEATH = "ShareDeath";
  static constexpr std::string_view RATE_US = "RateUs";
  static constexpr std::string_view YOU_HAVE_DEFEATED_TWITTER = "YouHaveDefeatedTwitter";
  static constexpr std::string_view FREE_LEGENDARY_CHARACTER = "FreeLegendaryCharacter";
  static constexpr std::string_view SEND_HASHTAG_AND_WIN_COINS = "SendHashtagAndWinCoins";
  static constexpr std::string_view CHARACTER_QUOTES = "CharactersQoutes";
  static constexpr std::string_view MISSION_PROGRESS = "MissionProgress";
  static constexpr std::string_view MISSION_COMPLETED = "MissionCompleted";
  static constexpr std::string_view NEW_MISSION = "NewMission";
  static constexpr std::string_view CHARACTER_MISSION_PROGRESS = "CharacterMissionProgress";
  static constexpr std::string_view COMPLETE_HIS_CHARACTER_MISSION = "CompleteHisCharacterMission";
  static constexpr std::string_view COMPLETE_HER_CHARACTER_MISSION = "CompleteHerCharacterMission";
  static constexpr std::string_view TRY_ME = "TryMe";
  static constexpr std::string_view TRY_ME_DESCRIPTION = "TryMeDescription";
  static constexpr std::string_view CLOCK_MIN_SEC = "ClockMinSec";
  static constexpr std::string_view SEND_HASHTAG = "SendHashtag";

  void Describe(engine::Fields& fields) override;
  void OnCreate() override { SetupGlowImage(); }

  void SetCallToAction(const CallToAction& newCallToAction);
  /// Draws a record and gives it its action, but no particles, animation or analytics.
  void SetDebugCallToAction(const CallToAction& newCallToAction);
  void LoadBackground(const std::string& backgroundName, bool isInteractable, const std::vector<FormatArgument>& args);
  /// These draw the held record's texts again, and start its animation again.
  void SetTexts();
  void SetAnimation();
  void Activate();

  /// Empty before the first record.
  const std::string& Name() const { return ctaName; }
  template <class Action>
  bool HasAction() const {
    return dynamic_cast<const Action*>(ctaAction.get()) != nullptr;
  }

  /// From the tap until the next record is drawn.
  bool used = false;
  engine::Event<> ActionCompleted;

 private:
  using Objects = std::vector<engine::Ref<engine::SceneObject>>;

  std::vector<FormatArgument> Arguments() const;
  void Resize(Objects& objects, size_t count, const engine::SceneObject& original);
  void SetupGlowImage();
  void SetImages();
  void SetAction(const std::string& name);
  void SetParticles(const std::string& name);
  void Beat();
  void OnActionCompleted() { ActionCompleted.Raise(); }

  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::Button> backgroundButton;
  engine::Ref<UITextToEmoji> textToEmoji;
  engine::Ref<engine::SceneObject> backGlow;
  engine::Asset<engine::Sprite> glow;
  /// Their copies are put beside them.
  engine::Ref<engine::SceneObject> imageTemplate;
  engine::Ref<engine::SceneObject> textTemplate;

  std::optional<CallToAction> callToAction;
  std::string ctaName;
  std::shared_ptr<CTAAction> ctaAction;
  /// Its flow goes on when the slot is drawn anew meanwhile, as happens when the app comes back from the background.
  std::shared_ptr<CTAAction> lastActivated;
  Objects texts;
  Objects images;
  engine::Ref<engine::SceneObject> particlesObject;
};

}  // namespace TarvelonRunner
