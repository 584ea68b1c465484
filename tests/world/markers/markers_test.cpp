/*
 * Checks the markers that stand along the track at scores and round distances: the hundred-metre
 * board, the dancer at the high score and the corpses at other players' scores. Tests report
 * metres by hand or move the runner, and then look at which markers exist, where they stand and
 * what they say. Scores and chances must be in place before the bare track is built with the
 * bonuses, as the markers take them from there.
 */
#include <gmock/gmock.h>

#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "foundation/settings/game.h"
#include "world/bonus_test.h"

namespace TarvelonRunner::test {
namespace {

using Markers = BonusTest;

TEST_F(Markers, TheBoardCheersAtItsHundredAndOutlivesAGapAndKeepsOutOfADitch) {
  // At 1/0.6 units to the metre, 100 m lies at 166.7 on the floor at -3. 200 m lies at 333.3, over
  // the gap from 330 to 490, and 300 m at 500, down in the ditch. For that one the board is
  // expected at 508, on the higher ground behind.
  BuildTrack("[[[-50, 0], [50, 0]], [[150, -3], [330, -3]], [[490, -9], [505, -9], [506, 4], [5000, 4]]]", BONUSES);
  const engine::SceneObject* board = driver.Find("HundredMetersBoard");
  const auto text = [&] { return board->GetComponentInChildren<engine::Text>()->GetText(); };
  for (int metres = 1; metres <= 105; ++metres) Report(metres);
  EXPECT_EQ(text(), "100m");
  EXPECT_NEAR((PlaceOf(board) - engine::Vec2{100 * UNITS_PER_METRE, -3}).Length(), 0, 0.01);
  EXPECT_EQ(TimesPlayed("sounds/world/milestone"), 1);
  driver.Wait(3);

  for (int metres = 106; metres <= 300; ++metres) Report(metres);
  EXPECT_EQ(text(), "300m");
  EXPECT_NEAR((PlaceOf(board) - engine::Vec2{508, 4}).Length(), 0, 0.01);
  // Two cheers and not three, although three hundreds have been reported by now.
  EXPECT_EQ(TimesPlayed("sounds/world/milestone"), 2);
}

TEST_F(Markers, TheDancerShowsOnlyAroundAHighScoreWorthBeating) {
  BuildTrack();
  // The dancer shows from 89 metres before the high score to 30 after it: for 1200, from 1111 to
  // 1230. A score of 179 is too low, and its bounds of 0 match no metre, as the reports begin at
  // 1.
  for (const auto& [highScore, first, last] : {std::tuple{179, 0, 0}, {180, 91, 210}, {1200, 1111, 1230}}) {
    Tarvelon::Player()->SetStatistics(highScore, 1, highScore);
    BuildTrack(LEVEL, BONUSES);
    for (int metres = 1; metres < 1300; ++metres) {
      Report(metres);
      ASSERT_EQ(driver.Find("AirDancer") != nullptr, metres >= first && metres <= last) << highScore << " " << metres;
      // Gives the dancer time to leave before the next metre expects it gone.
      if (metres == last) driver.Wait(1.5);
    }
  }
  EXPECT_EQ(TimesPlayed("sounds/world/air-dancer"), 2);
}

TEST_F(Markers, CorpsesLieAtTheirScoresButNotByTheDancerAndNoGapHoldsThemUp) {
  driver.serverOptions.titlePatch = R"({"settings": {"corpsesChances": 1}})";
  BuildTrack();
  std::multimap<int, std::string> byScore;
  // Sorted by score, so the lowest, the next higher and the highest can be picked out below for
  // three different roles.
  for (const auto& [handle, score] : Tarvelon::Game()->RandomGlobalHighScores()) byScore.emplace(score, handle);
  ASSERT_GE(byScore.size(), 3u);
  const auto [overGap, lost] = *byScore.begin();
  const auto [further, found] = *byScore.upper_bound(overGap);
  const auto [best, rival] = *byScore.rbegin();
  // The player's own score puts the dancer around the best of the others: by the range tested
  // above, from 29 metres before that score to 90 after it. The rival's corpse must therefore be
  // left out.
  Tarvelon::Player()->SetStatistics(best + 60, 1, best);
  const float gapX = static_cast<float>(overGap) * UNITS_PER_METRE;
  // Cuts a gap of 6 units, centred on the lowest score, and the ground beyond it lies 2 lower.
  BuildTrack(fmt::format("[[[-50, 0], [{}, 0]], [[{}, -2], [50000, -2]]]", gapX - 3, gapX + 3), BONUSES);
  EXPECT_FALSE(driver.Find("Corpse of " + rival));

  runner->GetTransform().SetPosition(engine::Vec2{gapX + 51, -2});
  driver.Wait(2);
  // The corpse over the gap is given up for good, and the next one still appears at its own score.
  EXPECT_FALSE(driver.Find("Corpse of " + lost));
  const engine::SceneObject* anchor = driver.Find("Corpse of " + found);
  ASSERT_TRUE(anchor);
  EXPECT_NEAR((PlaceOf(anchor) - engine::Vec2{static_cast<float>(further) * UNITS_PER_METRE, -2}).Length(), 0, 0.01);
  EXPECT_TRUE(anchor->Find("Corpse")->IsActive());
  EXPECT_EQ(anchor->GetComponentInChildren<engine::Text>()->GetText(), "@" + found);
}

TEST_F(Markers, TheCorpsesPicturesAreOnTheDeviceBeforeTheFirstComesIntoView) {
  driver.serverOptions.titlePatch = R"({"settings": {"corpsesChances": 1}})";
  BuildTrack(LEVEL, BONUSES);
  // As in a window: the test's frames are drawn only for its pictures.
  engine::Use<engine::Graphics>().drawsEveryFrame = true;
  driver.Wait(1);
  bool anyShown = false;
  int corpses = 0;
  engine::Use<engine::World>().ForEachObject([&](const engine::SceneObject& object) {
    if (!object.name.starts_with("Corpse of ")) return;
    ++corpses;
    const engine::SceneObject* body = object.Find("Corpse");
    anyShown |= body && body->IsActive();
  });
  // Without any corpses the next check would pass for nothing. Together they show that a picture
  // was uploaded while every body was still hidden.
  ASSERT_GT(corpses, 0);
  ASSERT_FALSE(anyShown);
  std::vector<std::string> uploaded;
  engine::Texture::Uploaded().ForEach([&](const engine::Texture& texture) { uploaded.push_back(texture.Name()); });
  EXPECT_THAT(uploaded, ::testing::Contains(::testing::HasSubstr("sharedassets/corpse/")));
}

}  // namespace
}  // namespace TarvelonRunner::test
