/*
 * Checks which two prompts the main menu offers, what their labels say and what a tap on them
 * does. Most tests patch the title's prompt catalogue before the menu comes up and then read the
 * manager's upper and lower slot. Numbers in the groups and in the mandatory and default lists are
 * positions in the list of prompts, counted from 0. Other tests ask for the conditions by name, or
 * write a label directly to see where its picture lands.
 */
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/profile/player.h"
#include "foundation/settings/character.h"
#include "foundation/settings/game.h"
#include "foundation/utils/utils.h"
#include "meta/missions/characters_missions_managers.h"
#include "meta/prompts/call_to_action_controller.h"
#include "meta/prompts/call_to_action_manager.h"
#include "meta/prompts/ui_text_to_emoji.h"
#include "support/game_test.h"

namespace TarvelonRunner::test {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

class PromptsTest : public GameTest {
 protected:
  void Menu() { Play("wait-until tappable:menu_main_playButton == true\nwait 0.5"); }
  // The catalogue must be a complete JSON object, since it is pasted in as the value of
  // "call-to-action". The patch has to be set before Menu, as the choice is made from what the
  // title held when the menu came up.
  void Offer(const std::string& catalogue) {
    driver.serverOptions.titlePatch = R"({"call-to-action": )" + catalogue + "}";
    Menu();
  }
  // Looked up anew on every call, so a test never keeps a manager from before a restart.
  CallToActionManager& Manager() { return driver.Find("Prompts")->Require<CallToActionManager>(); }
  // A slot may hold several texts; the last one in its tree is taken as the label.
  static engine::Text& Label(CallToActionController& slot) {
    return *slot.Object().GetComponentsInChildren<engine::Text>().back();
  }
  // Upper slot first, so ElementsAre also checks the places, while UnorderedElementsAre leaves
  // them open.
  std::vector<std::string> Shown() { return {Manager().callToActionUp->Name(), Manager().callToActionDown->Name()}; }
};

TEST_F(PromptsTest, TheWaitsShowWhatIsLeftAfterAClaimAndGiveWayToABoxThatComesDue) {
  // Minimum and maximum are equal to make the reward certain: a new player gets exactly 60 coins,
  // and 150 - 60 leaves 90 to the next mystery box.
  driver.serverOptions.titlePatch = R"({
    "call-to-action": {"defaultCTA": [14],
                       "callToActionGroups": [{"probabilities": 1, "ctaSubGroup": [{"subgroup": [12, 13]}]}]},
    "rewards": {"coinBox": {"min": 60, "max": 60}, "minutesBetweenCoinBoxes": 150},
    "settings": {"mysteryBoxCost": 150}})";
  Menu();
  ASSERT_THAT(Shown(), ElementsAre("CoinBox", "MysteryBoxWait"));
  Play(R"(tap menu_main_callToAction1
          wait-until tappable:coinBox_button == true
          wait 1
          tap coinBox_button
          wait 1
          tap coinBox_button)");
  Menu();
  // The wait is 150 minutes, or 2 h 30 min, and the seconds since the claim have already taken it
  // below the half hour.
  EXPECT_EQ(Label(*Manager().callToActionUp).GetText(), "Next coin box in 2 h 29 min");
  // The 0 after the 90 is the character that stands in for the coin placeholder, with the picture
  // laid over it.
  EXPECT_EQ(Label(*Manager().callToActionDown).GetText(), "90 0 to a new runner");

  Tarvelon::Player()->SetTweetCoins(150);
  // 9000 seconds are the whole 150 minutes, and 150 coins are exactly the price, so both waits end
  // together. The visit to the background makes the menu choose again.
  Play("skip 9000\nbackground\nwait 1");
  EXPECT_THAT(Shown(), UnorderedElementsAre("CoinBox", "MysteryBox"));
}

TEST_F(PromptsTest, APromptThatStillAppliesKeepsItsPlaceWhenAMandatoryOneComesDue) {
  Offer(R"({"mandatoryCTA": [1],
            "callToActionGroups": [{"probabilities": 1, "ctaSubGroup": [{"subgroup": [14, 9]}]}]})");
  ASSERT_THAT(Shown(), ElementsAre("Satanin", "CharacterMissionProgress"));
  Play("tap menu_settingsButton\nwait 1");
  // Enough coins for the mandatory prompt to come due while the settings are open; on the way back
  // the two shown prompts still apply and must not be pushed out.
  Tarvelon::Player()->SetTweetCoins(9999);
  Play("back\nwait 1");
  EXPECT_THAT(Shown(), ElementsAre("Satanin", "CharacterMissionProgress"));
}

TEST_F(PromptsTest, TheLastDefaultIsNeverThePromptOfTheOtherSlot) {
  // Only "Holds" passes its condition, as "CTAWho" is unknown and counts as false. "Fails" is
  // shown nonetheless, because the last default fills a slot for which nothing else is left.
  Offer(R"({"defaultCTA": [0, 1],
            "callToActionGroups": [{"probabilities": 1, "ctaSubGroup": [{"subgroup": [2]}]}],
            "callToActionList": [{"name": "Holds"}, {"name": "Fails", "ctaCondition": "CTAWho"},
                                 {"name": "Never", "ctaCondition": "CTAWho"}]})");
  // Choosing may involve chance, so one right result would prove little.
  for (int i = 0; i < 12; ++i) {
    Manager().SetCallToActions();
    EXPECT_THAT(Shown(), ElementsAre("Holds", "Fails"));
  }
}

TEST_F(PromptsTest, TheChoicePassesOverWhatFailsOrClashesAndABrokenPromptDoesNoHarm) {
  // "Unknown" fails its condition, "Big" takes the first slot and "AlsoBig" clashes with it, being
  // big too. The group of "Weightless" has probability 0, so the second slot falls to "Broken",
  // the one prompt left in the other group.
  Offer(R"({"mandatoryCTA": [0, 1, 2, 0], "defaultCTA": [0],
            "callToActionGroups": [{"probabilities": 0, "ctaSubGroup": [{"subgroup": [4]}]},
                                   {"probabilities": 1, "ctaSubGroup": [{"subgroup": [0]}, {"subgroup": [1, 2, 3]}]}],
            "callToActionList": [{"name": "Unknown", "ctaCondition": "CTAWho"},
                                 {"name": "Big", "isBig": true, "background": "gold"},
                                 {"name": "AlsoBig", "isBig": true},
                                 {"name": "Broken", "ctaAction": "", "background": "gold", "textParameters": ["what"],
                                  "texts": [{"textKey": "TryMe"}]},
                                 {"name": "Weightless"}]})");
  for (int i = 0; i < 10; ++i) {
    Manager().SetCallToActions();
    EXPECT_THAT(Shown(), ElementsAre("Big", "Broken"));
  }
  // The empty action leads nowhere, but the tap still marks the slot as used.
  Play("tap menu_main_callToAction2\nexpect state == MAIN_MENU");
  EXPECT_TRUE(Manager().callToActionDown->used);
}

TEST_F(PromptsTest, ATrialSurvivesAVisitToTheBackgroundAndBringsItsOwnMission) {
  Offer(R"({"mandatoryCTA": [3]})");
  Play("tap menu_main_callToAction1\nwait 1\nbackground\nwait-until character != redhead 6");
  Player& player = *Tarvelon::Player();
  // Compares addresses: the manager must follow the very mission of the lent character, not that
  // of the one played before.
  EXPECT_EQ(Tarvelon::CharactersMissions()->Current(), &player.CurrentCharacter()->Mission());

  const int lent = player.DemoCharacterHandlerHash();
  // A character that the player now owns can no longer be on loan, so the trial has to pass to
  // another.
  player.UnlockCharacter(lent, std::nullopt, true);
  EXPECT_NE(player.DemoCharacterHandlerHash(), lent);
}

TEST_F(PromptsTest, ATrialWithTheServerAwaySaysSoAndLendsNobody) {
  Offer(R"({"mandatoryCTA": [3]})");
  // The tap must end in a dialog within 8 seconds, and closing it must give the menu back with the
  // player's own character.
  Play(R"(server stop
          tap menu_main_callToAction1
          wait-until dialog == true 8
          wait 0.6
          tap dialog_firstButton
          wait-until tappable:menu_main_playButton == true 2
          expect character == redhead)");
}

TEST_F(PromptsTest, TheConditionsTurnAtTheirThresholds) {
  Boot();
  Player& player = *Tarvelon::Player();
  const auto holds = [](const char* name) { return CallToActionManager::CheckCondition(name); };
  EXPECT_FALSE(holds(""));
  EXPECT_FALSE(holds("CTAWho"));
  EXPECT_FALSE(holds("CTACheckNewHighScore")) << "no run since the start";

  // Asks from a high score of 200 or from three unlocked characters, but not once the game is
  // rated. The rows never lower the number unlocked, since the loop below can only add.
  const struct {
    int highScore;
    size_t unlocked;
    bool rated;
    bool asks;
  } RATE[] = {{200, 1, false, true}, {199, 2, false, false}, {199, 3, false, true}, {200, 3, true, false}};
  for (const auto& [highScore, unlocked, rated, asks] : RATE) {
    for (const auto& [hash, character] : Tarvelon::Game()->Characters()) {
      if (player.UnlockedCharactersHandlersHashes().size() < unlocked)
        player.UnlockCharacter(hash, std::nullopt, false);
    }
    ASSERT_EQ(player.UnlockedCharactersHandlersHashes().size(), unlocked);
    player.SetStatistics(highScore, 1, highScore);
    player.SetGameRated(rated);
    EXPECT_EQ(holds("CTACheckRate"), asks) << highScore << " with " << unlocked << (rated ? ", rated" : "");
  }

  const std::int64_t now = DateTimeExtensions::CurrentTimeMillis();
  // A box due at this very moment can be claimed; one due a millisecond later is still waited for.
  for (const std::int64_t due : {now, now + 1}) {
    player.SetNextRewardTime(due);
    EXPECT_EQ(holds("CTACheckClaimCoinBox"), due == now);
    EXPECT_EQ(holds("CTACheckTimeToClaimNextCoinBox"), due != now);
  }

  for (const int coins : {0, 99999}) {
    player.SetTweetCoins(coins);
    // Exactly one of the two holds, the box or the wait for it, as long as there is someone left
    // to unlock.
    EXPECT_NE(holds("CTACheckMysteryBox"), holds("CTACheckCoinsToNextMysteryBox")) << coins << " coins";
  }
  for (const auto& [hash, character] : Tarvelon::Game()->Characters())
    player.UnlockCharacter(hash, std::nullopt, false);
  for (const int coins : {0, 99999}) {
    player.SetTweetCoins(coins);
    EXPECT_FALSE(holds("CTACheckMysteryBox") || holds("CTACheckCoinsToNextMysteryBox")) << "all unlocked, " << coins;
  }
}

TEST_F(PromptsTest, AnEmojiSitsOnItsPlaceholderAlsoAfterAccents) {
  Menu();
  engine::Text& label = Label(*Manager().callToActionUp);
  // Each accented letter takes two bytes in UTF-8, so the placeholder starts at byte 6 but at
  // character 3, where its 0 must be found. The unknown "(zz)" and the unclosed "(co" stay as
  // text, which leaves one picture.
  Manager().Object().Require<UITextToEmoji>().SetText(label, "éèà(co) (zz) (co");
  const auto pictures = label.Object().GetComponentsInChildren<engine::RawImage>();
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0]->GetTransform().LocalPosition().XY(), label.CharacterQuad(3).value().Center());
  EXPECT_EQ(label.GetText(), "éèà0 (zz) (co");
}

}  // namespace
}  // namespace TarvelonRunner::test
