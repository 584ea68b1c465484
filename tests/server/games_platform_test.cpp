/*
 * Drives the achievement and leaderboard endpoints under /games over HTTP. Each player signs in by
 * device id and sends the ticket it gets with its later calls. The first test starts the server
 * again on the same database to see that progress lasts; the second sets one player against thirty
 * rivals.
 */
#include "server/harness.h"

namespace server::test {
namespace {

class GamesPlatform : public ServerTest {
 protected:
  Client SignIn(const std::string& deviceId, const std::string& from = "") {
    Client client = Anonymous(from);
    client.ticket = client.Post("/games/signIn", {{"titleId", "tarvelon"}, {"deviceId", deviceId}}).json.at("ticket");
    return client;
  }
};

TEST_F(GamesPlatform, AchievementsCountUnlockOnceAndAreKept) {
  patch["games-platform"]["achievements"] = {{"tooHot", {{"steps", 3}}}, {"bbq", {{"hidden", true}}}};
  Start();
  Client player = SignIn("one");
  // This and `listed` hold `player` by reference, so after the restart they use the ticket of the
  // new sign-in.
  const auto increment = [&](int steps) {
    return player.Post("/games/achievements/increment", {{"id", "tooHot"}, {"steps", steps}}).json;
  };
  const auto listed = [&](const char* id) {
    const Json list = player.Post("/games/achievements").json["achievements"];
    return *std::find_if(list.begin(), list.end(), [&](const Json& each) { return each["id"] == id; });
  };
  EXPECT_EQ(increment(2)["unlocked"], false);
  // 2 + 2 steps pass the 3 needed, so this call unlocks; the progress is held at 3, which the
  // check after the restart reads.
  EXPECT_EQ(increment(2)["newlyUnlocked"], true);
  EXPECT_EQ(increment(1)["newlyUnlocked"], false);

  EXPECT_EQ(listed("bbq")["hidden"], true);
  player.Post("/games/achievements/reveal", {{"id", "bbq"}});
  EXPECT_EQ(listed("bbq")["hidden"], false);
  EXPECT_EQ(listed("bbq")["unlocked"], false);
  player.Post("/games/achievements/unlock", {{"id", "bbq"}});
  EXPECT_EQ(player.Post("/games/achievements/unlock", {{"id", "unknown"}}).status, 404);

  Start();
  player = SignIn("one");
  EXPECT_EQ(listed("tooHot")["progress"], 3);
  EXPECT_EQ(listed("bbq")["unlocked"], true);
}

TEST_F(GamesPlatform, TheLeaderboardRanksBestScoresAndShowsAPlayerBeyondItsTop) {
  const auto submit = [](const Client& client, int score) {
    client.Post("/games/leaderboard/submit", {{"id", "scoreGlobal"}, {"score", score}});
  };
  for (int rival = 1; rival <= 30; ++rival) submit(SignIn(std::to_string(rival), Neighbour(rival)), 100 + rival);
  const Client player = SignIn("one");
  const auto board = [&] { return player.Post("/games/leaderboard", {{"id", "scoreGlobal"}}).json; };
  EXPECT_TRUE(board()["player"].is_null());

  submit(player, 103);
  submit(player, 50);
  const Json name = Player("one").Post("/client/account").json["name"];
  // Rivals score 101 to 130. The 27 from 104 up are ahead, so 103 ranks 28th, level with rival 3
  // and outside the top 25; the later 50 did not replace the better score.
  EXPECT_EQ(board()["player"], (Json{{"rank", 28}, {"name", name}, {"score", 103}, {"isPlayer", true}}));
  EXPECT_EQ(board()["top"].size(), 25u);
  EXPECT_EQ(board()["top"][0]["score"], 130);
  EXPECT_EQ(board()["top"][0]["isPlayer"], false);
}

}  // namespace
}  // namespace server::test
