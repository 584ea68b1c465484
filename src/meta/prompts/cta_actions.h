#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/event.h"

namespace TarvelonRunner {

/// What a tap on a prompt does. The catalogue names an action by its class, and a button makes one each time it draws
/// a prompt.
class CTAAction {
 public:
  virtual ~CTAAction() = default;

  /// The handler lasts as long as `owner`, or until it is unsubscribed.
  virtual void SubscribeActionCompleteEvent(const engine::Tracked* owner, std::function<void()> handler) = 0;
  /// Does nothing for an owner that is not subscribed.
  virtual void UnsubscribeActionCompleteEvent(const engine::Tracked* owner) = 0;
  virtual void Activate() = 0;

  /// An object of the class that the catalogue calls by that name; null when there is none.
  static std::unique_ptr<CTAAction> Create(std::string_view name);
};

/// The base of every action. Only an action that runs a flow of its own reports completion, when that flow has ended;
/// the others are over at once, or hand the player to the play scene.
class CTAActionObject : public CTAAction, public engine::Tracked {
 public:
  void SubscribeActionCompleteEvent(const engine::Tracked* owner, std::function<void()> handler) override {
    OnActionCompleted.Add(owner, std::move(handler));
  }
  void UnsubscribeActionCompleteEvent(const engine::Tracked* owner) override { OnActionCompleted.RemoveAll(owner); }

 protected:
  engine::Event<> OnActionCompleted;
};

class CTANone : public CTAActionObject {
 public:
  void Activate() override {}
};
class CTALogin : public CTANone {};
class CTAShareHashtag : public CTANone {};
class CTAShareHighscore : public CTANone {};
class CTAShareKilled : public CTANone {};

/// Says in the log that it does nothing.
class CTADailyMissionCompleted : public CTAActionObject {
 public:
  void Activate() override;
};
class CTAShareTweet : public CTAActionObject {
 public:
  void Activate() override;
};

// These hand over to the play scene, which refuses what its state does not allow.
class CTADailyMissionProgress : public CTAActionObject {
 public:
  void Activate() override;
};
class CTACoinBox : public CTAActionObject {
 public:
  void Activate() override;
};
class CTAMysteryBox : public CTAActionObject {
 public:
  void Activate() override;
};
/// The main menu's rewarded video.
class CTAVideo : public CTAActionObject {
 public:
  void Activate() override;
};
class CTAPlayGod : public CTAActionObject {
 public:
  void Activate() override;
};
/// Shares the last death's photo, for a reward.
class CTAShareDeath : public CTAActionObject {
 public:
  void Activate() override;
};

/// Sends the player to the store page to rate the game. The reward follows when the app comes back.
class CTARate : public CTAActionObject {
 public:
  void Activate() override;
};

/// Switches to the secret character, once it is unlocked.
class CTASatanin : public CTAActionObject {
 public:
  void Activate() override;
};
/// Switches to the character that the session picked for its unfinished mission.
class CTAUseHisHerCharacter : public CTAActionObject {
 public:
  void Activate() override;
};

/// Lends a locked character for a while, in return for watching a video. Completes when the video is closed, the
/// character is lent or either fails.
class CTATryCharacter : public CTAActionObject {
 public:
  void Activate() override;

 private:
  void Seen();
  void CharacterUnlocked(int handlerHash);
  void Closed();
  void Failed();
  /// Every ending removes all five handlers, whichever of them are still there.
  void Unsubscribe();
};

}  // namespace TarvelonRunner
