#include "engine/scene/content_check.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "foundation/profile/player.h"
#include "foundation/settings/game.h"
#include "meta/album/diorama_controller.h"
#include "meta/album/hell_controller.h"
#include "online/backend.h"
#include "support/game_test.h"

namespace TarvelonRunner::test {
namespace {

class Album : public GameTest {
 protected:
  void ReachTheMenu() { Play("wait-until tappable:menu_main_playButton == true\nwait 1"); }

  /// A run in which those missions get completed, up to the reload that follows it.
  void RunAndComplete(const std::map<int, int>& objectives) {
    Play("tap menu_main_playButton\nwait-until state == RUNNING\nwait 1");
    for (const auto& [hash, objective] : objectives) {
      Tarvelon::Player()->SetCharacterMissionProgress(hash, objective);
      Tarvelon::Backend()->CharacterMissionProgress(hash, objective);
    }
    const engine::Ref<engine::SceneObject> scene = driver.Find("PlayScene");
    Play("kill");
    ASSERT_TRUE(driver.WaitUntil(
        [&] {
          if (driver.WhyNotTappable("revive_dismissButton").empty()) driver.Tap("revive_dismissButton");
          return !scene && driver.Find("PlayScene");
        },
        30));
  }

  static std::map<int, int> Objectives() {
    const auto objectives = Tarvelon::Game()->CharacterMissionsObjectives();
    return {objectives.begin(), objectives.end()};
  }
};

TEST_F(Album, PlacesANewStickerOnceAndIntroducesTheSecretCharacter) {
  ReachTheMenu();
  Play("tap menu_main_dioramaButton\nwait 1\nexpect active:Sticker == false");
  EXPECT_EQ(driver.Find("Album")->Require<DioramaController>().target, std::ssize(Objectives()));
  Play("back\nwait 0.5\nexpect active:Album == false\nexpect dialog == false\nexpect character == redhead");

  RunAndComplete({*Objectives().find(engine::Hash("redhead"))});
  Play("wait-until active:album_secret == true 10\nwait 0.3");
  const engine::SceneObject* sticker = driver.Find("Album/Window/Viewport/Page/redhead/Sticker");
  ASSERT_TRUE(sticker);
  EXPECT_TRUE((engine::Rect{0.1f, 0, 0.8f, 1}).Contains(engine::Canvas::ViewportRect(*sticker).Center()));
  Play("tap album_secretButton\nwait 0.5\ntap album_closeButton\nwait 0.5\nexpect active:Album == false");

  RunAndComplete({});
  Play("wait 1\nexpect active:Album == false");
}

TEST_F(Album, GivesTheSecretCharacterForGoodWhenItIsFull) {
  ReachTheMenu();
  RunAndComplete(Objectives());
  Play("wait-until active:album_secret == true 10\ntap album_secretButton\nwait 0.5\nexpect character == redhead");
  Play("expect active:Hell == false\ntap album_closeButton\nwait 1.1\nexpect character == satanin");
  EXPECT_EQ(driver.Find("Hell")->Require<HellController>().GetWeight(), 1);

  Play("restart\nwait-until scene == PLAY_SCENE\nwait 1\nexpect character == satanin\nexpect active:Hell == true");
  Play("expect active:Album == false");
  Tarvelon::Player()->SetCurrentCharacter(engine::Hash("redhead"), false);
  Play("wait 1.1\nexpect active:Hell == false");
}

// The 32nd place would have to go past the last frame; the build refuses it until the page grows.
TEST_F(Album, RefusesAPlaceBeyondThePagesEdge) {
  ReachTheMenu();
  Play("tap menu_main_dioramaButton\nwait 1");
  const auto beyond = [this] {
    engine::ContentCheck check;
    driver.Find("Album")->Require<DioramaController>().Validate(check);
    std::vector<std::string> found;
    for (const std::string& problem : check.Problems()) {
      if (problem.find("beyond") != std::string::npos) found.push_back(problem);
    }
    return found;
  };
  EXPECT_THAT(beyond(), ::testing::IsEmpty());
  engine::RectTransform& geisha = engine::RectTransform::Of(*driver.Find("Album/Window/Viewport/Page/geisha"));
  geisha.SetAnchoredPosition(geisha.AnchoredPosition() + engine::Vec2{102, 0});
  EXPECT_THAT(beyond(), ::testing::ElementsAre(::testing::HasSubstr("geisha lies beyond the page's edge")));
}

}  // namespace
}  // namespace TarvelonRunner::test
