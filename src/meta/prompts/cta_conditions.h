#pragma once

#include <memory>
#include <string_view>

namespace TarvelonRunner {

/// Whether a prompt may be shown now. The catalogue names a condition by its class, and a fresh object of that class
/// is made for every test, so conditions hold no state.
class CTACondition {
 public:
  virtual ~CTACondition() = default;
  virtual bool CheckCondition() const = 0;

  /// An object of the class that the catalogue calls by that name; null when there is none.
  static std::unique_ptr<CTACondition> Create(std::string_view name);
};

class CTATrue : public CTACondition {
 public:
  bool CheckCondition() const override { return true; }
};
/// The game runs on Android.
class CTAAndroid : public CTATrue {};

class CTAFalse : public CTACondition {
 public:
  bool CheckCondition() const override { return false; }
};
class CTAiOS : public CTAFalse {};
class CTACheckAchievementUnlocked : public CTAFalse {};
class CTACheckKilledByATweetChunk : public CTAFalse {};
class CTACheckIsInRunnerGameMode : public CTAFalse {};

/// The coin box can be claimed.
class CTACheckClaimCoinBox : public CTACondition {
 public:
  bool CheckCondition() const override;
};
class CTACheckTimeToClaimNextCoinBox : public CTACondition {
 public:
  bool CheckCondition() const override;
};

/// This device has not logged in before.
class CTACheckFirstLogin : public CTACondition {
 public:
  bool CheckCondition() const override;
};
class CTACheckIsLogged : public CTACondition {
 public:
  bool CheckCondition() const override;
};

/// The mystery box is affordable, and some character is still locked.
class CTACheckMysteryBox : public CTACondition {
 public:
  bool CheckCondition() const override;
};
class CTACheckCoinsToNextMysteryBox : public CTACondition {
 public:
  bool CheckCondition() const override;
};
/// Some character is still locked.
class CTACheckRandomCharacter : public CTACondition {
 public:
  bool CheckCondition() const override;
};

class CTACheckRewardedAdVideo : public CTACondition {
 public:
  bool CheckCondition() const override;
};
/// A video can lend a locked character, and none is on trial now.
class CTACheckTryMe : public CTACondition {
 public:
  bool CheckCondition() const override;
};

/// The last run since the app started set the high score.
class CTACheckNewHighScore : public CTACondition {
 public:
  bool CheckCondition() const override;
};
class CTACheckIsNotTheFirstRun : public CTACondition {
 public:
  bool CheckCondition() const override;
};
/// The game is not rated yet, and the player has come far enough to be asked.
class CTACheckRate : public CTACondition {
 public:
  bool CheckCondition() const override;
};

/// The daily mission has made no progress yet.
class CTACheckMissionDescription : public CTACondition {
 public:
  bool CheckCondition() const override;
};
/// The daily mission has made progress since the values were last refreshed.
class CTACheckMissionProgress : public CTACondition {
 public:
  bool CheckCondition() const override;
};
/// The daily mission was completed since the values were last refreshed.
class CTACheckMissionCompleted : public CTACondition {
 public:
  bool CheckCondition() const override;
};

/// The current character's mission is open.
class CTACheckCharacterMissionNotCompleted : public CTACondition {
 public:
  bool CheckCondition() const override;
};
/// The unlocked character that the session picked for its unfinished mission still has it open.
class CTACheckHisCharacterMission : public CTACondition {
 public:
  bool CheckCondition() const override;
};
class CTACheckHerCharacterMission : public CTACheckHisCharacterMission {};

}  // namespace TarvelonRunner
