/*
 * Browses the character selector with arrows, drags and flings, and checks which name is shown,
 * what may be chosen and which textures remain. Characters are named by their index in the game's
 * list of handler hashes, which is also the order of the strip, so a test can tell how far a
 * gesture went.
 */
#include "engine/render/texture.h"
#include "foundation/profile/player.h"
#include "foundation/settings/game.h"
#include "support/game_test.h"

namespace TarvelonRunner::test {
namespace {

class SelectorTest : public GameTest {
 protected:
  // Boots at once, because the tests read the roster before their first script line.
  SelectorTest() { Boot(); }

  // The list of hashes gives the order and the hash then finds the character; an index outside the
  // list throws.
  static const Character& At(int index) {
    return *Tarvelon::Game()->Characters().at(Tarvelon::Game()->CharactersHandlersHashes().at(index));
  }
  void Open() { Play("wait 4\ntap menu_main_character_button\nwait 2\nexpect state == CHARACTER_SELECTOR"); }
  std::string ShownName() { return scenario.Read("text:menu_characters_name").AsString(); }
};

TEST_F(SelectorTest, ArrowsAndDragsReachACharacterWhichCanBeChosenOnlyIfOwned) {
  // On trial, so that the server is not asked to save what it does not own.
  for (int index : {2, 3}) Tarvelon::Player()->UnlockCharacter(At(index).HandlerHash(), std::int64_t{1} << 42, false);
  Open();
  Play("expect tappable:backwardButton == false\ntap forwardButton\nwait 1\ntap selector_chooseButton\nwait 1");
  // The choose button was tapped as well, but character 1 is not unlocked here, so the selector
  // stays open on it.
  EXPECT_EQ(ShownName(), At(1).Name());
  // The strip ticks past each thumbnail, and the runner shown refuses a tap while it is not owned.
  Play(
      "expect played:sounds/ui/tick == 1\ntap menu_characters_chooseTranspearentArea\nexpect played:sounds/ui/denied "
      "== 1\n"
      "expect played:sounds/ui/select == 0");
  Play("expect state == CHARACTER_SELECTOR\ntap forwardButton\nwait 1");
  EXPECT_EQ(ShownName(), At(2).Name());

  // A slow drag of one thumbnail's width, begun between two of them.
  Play("drag 0.55 0.13 0.44 0.13 1.5\nwait 1.5");
  // The drag covers 0.55 - 0.44 = 0.11 of the width and moves the strip by one, from 2 to 3.
  EXPECT_EQ(ShownName(), At(3).Name());
  Play("touch 0.5 0.13 0.1\nwait 1\nexpect state == MAIN_MENU\nexpect character == " + At(3).Handler() +
       "\nexpect played:sounds/ui/select == 1\nexpect played:sounds/runner/change > 0");
}

TEST_F(SelectorTest, ARosterThatChangesWhileItIsOpenIsShownFromTheCurrentCharacter) {
  Open();
  Play("tap forwardButton\nwait 1\ntap forwardButton\nwait 1");
  EXPECT_EQ(ShownName(), At(2).Name());
  // Announces a change without making one. The strip starts over from the current character at
  // index 0, so one step forward shows 1 and not 3.
  Tarvelon::Game()->charactersListeners.Raise();
  Play("wait 2\nexpect tappable:menu_backButton == true\ntap forwardButton\nwait 1");
  EXPECT_EQ(ShownName(), At(1).Name());
}

TEST_F(SelectorTest, AFlingGoesOnAndStopsAtTheEndAndBrowsingLeavesNoTexturesBehind) {
  // Counts only the selector's own kinds of texture, the spines and the small pictures.
  const auto characterTextures = [] {
    int count = 0;
    engine::Texture::Uploaded().ForEach([&](const engine::Texture& texture) {
      count +=
          texture.Name().starts_with("characters/spines/") || texture.Name().starts_with("characters/thumbnails/ui");
    });
    return count;
  };
  // Ends in a line break so that it can close any script. Each shot has a frame drawn, which is
  // when textures are put to use.
  const std::string shot = "shot " + driver.options.game.dataDirectory + "/selector.png\n";
  Open();
  Play("drag 0.7 0.13 0.5 0.13 0.1\nwait 3\n" + shot);
  // At 0.11 for each thumbnail, the drag of 0.2 alone covers less than two; to get past index 2
  // the strip has to glide on.
  for (int index : {0, 1, 2}) EXPECT_NE(ShownName(), At(index).Name());
  for (int i = 0; i < 6; ++i) Play("drag 0.8 0.13 0.2 0.13 0.15\nwait 3\n" + shot);
  // Six more flings would run beyond the list, and the strip stops at its last entry.
  EXPECT_EQ(ShownName(), At(static_cast<int>(Tarvelon::Game()->CharactersHandlersHashes().size()) - 1).Name());

  Play("back\nwait 3\nexpect character == redhead\n" + shot);
  // After leaving without a choice, a single one of these textures is still uploaded.
  EXPECT_EQ(characterTextures(), 1);
}

}  // namespace
}  // namespace TarvelonRunner::test
