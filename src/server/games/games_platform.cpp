/*
 * Answers sign-in, achievement and leaderboard requests. Progress, reveal marks and best scores
 * are all counters of a player, told apart by a prefix before the id. Ids from a request are
 * looked up in the title's lists before they become part of a counter's name. Achievement changes
 * answer through Describe, so they have the same shape as the entries of the list.
 */
#include "server/games/games_platform.h"

#include <algorithm>

#include "server/backend/accounts.h"
#include "server/backend/scripts/scripts.h"
#include "server/common/errors.h"

namespace server {
namespace {

constexpr std::int64_t LEADERBOARD_ROWS = 25;

using NamedAchievement = std::pair<std::string, Achievement>;

// The prefix is part of the stored name: changing it would leave existing progress unread.
std::string ProgressCounter(const std::string& id) {
  return "achievement:" + id;
}

std::string RevealedCounter(const std::string& id) {
  return "revealed:" + id;
}

/// A login of its own, since the game signs in here while its back-end login is still under way.
Json SignIn(Call& call) {
  const Login login = LogIn(call, Credential::Device(call.arguments), /*createAccount=*/true);
  return {{"ticket", login.ticket}, {"name", login.player.Name()}};
}

// The reference points into the title's own list, so it is valid only as long as that list is
// unchanged.
const NamedAchievement& ReadAchievement(const Call& call) {
  const auto found = std::ranges::find(call.title.achievements, call.arguments.Text("id"), &NamedAchievement::first);
  if (found == call.title.achievements.end()) throw ApiError(errors::NOT_FOUND, "There is no such achievement.");
  return *found;
}

Json Describe(const Player& player, const NamedAchievement& named) {
  const auto& [id, achievement] = named;
  // Capped, so that a count stored above the present number of steps still reads as complete: 12
  // stored for 10 steps gives progress 10 and unlocked.
  const std::int64_t progress = std::min(player.Get(ProgressCounter(id)), achievement.steps);
  const bool unlocked = progress == achievement.steps;
  return {{"id", id},
          {"steps", achievement.steps},
          {"progress", progress},
          {"unlocked", unlocked},
          {"hidden", achievement.hidden && !unlocked && !player.Get(RevealedCounter(id))}};
}

Json ListAchievements(PlayerCall& call) {
  Json list = Json::array();
  for (const NamedAchievement& named : call.title.achievements) list.push_back(Describe(call.player, named));
  return {{"achievements", list}};
}

Json Advance(Player& player, const NamedAchievement& named, std::int64_t steps) {
  const std::string counter = ProgressCounter(named.first);
  // Read ahead of the raise, since newlyUnlocked needs the old value. With 10 steps, 8 + 5 is
  // capped at 10 and reports true; the next call starts from 10 and reports false.
  const std::int64_t before = player.Get(counter);
  player.Raise(counter, std::min(before + steps, named.second.steps));
  Json answer = Describe(player, named);
  answer["newlyUnlocked"] = before < named.second.steps && before + steps >= named.second.steps;
  return answer;
}

Json IncrementAchievement(PlayerCall& call) {
  return Advance(call.player, ReadAchievement(call), call.arguments.Count("steps", MAX_RUN_COUNT));
}

Json UnlockAchievement(PlayerCall& call) {
  const NamedAchievement& named = ReadAchievement(call);
  // Adding the full number of steps reaches the goal from any progress, and Advance caps the
  // excess: 3 of 10 becomes min(13, 10) = 10.
  return Advance(call.player, named, named.second.steps);
}

Json RevealAchievement(PlayerCall& call) {
  const NamedAchievement& named = ReadAchievement(call);
  call.player.Set(RevealedCounter(named.first), 1);
  return Describe(call.player, named);
}

std::string ReadLeaderboardCounter(const Call& call) {
  const std::string id = call.arguments.Text("id");
  if (!std::ranges::count(call.title.leaderboards, id))
    throw ApiError(errors::NOT_FOUND, "There is no such leaderboard.");
  return "leaderboard:" + id;
}

Json SubmitScore(PlayerCall& call) {
  const std::string counter = ReadLeaderboardCounter(call);
  call.player.Raise(counter, call.arguments.Count("score", MAX_RUN_METRES));
  // Read back from the counter, so the answer is the stored best and not simply the score just
  // sent.
  return {{"best", call.player.Get(counter)}};
}

/// Equal scores share a rank.
Json LeaderboardRow(PlayerCall& call, const std::string& counter, const Player& player) {
  const std::int64_t score = player.Get(counter);
  // Counts strictly higher scores only, so 90, 80, 80, 70 rank 1, 2, 2, 4. A count yields a row
  // even when nothing matches, which makes the top rank 0 + 1.
  const auto better =
      call.database.FindInteger("SELECT count(*) FROM counters WHERE name = ? AND value > ?", counter, score);
  return {{"rank", better.value() + 1},
          {"name", player.Name()},
          {"score", score},
          {"isPlayer", player.Id() == call.player.Id()}};
}

Json GetLeaderboard(PlayerCall& call) {
  const std::string counter = ReadLeaderboardCounter(call);
  Json top = Json::array();
  // The rowid settles the order of equal scores, so that ties do not change places between calls.
  // Each row then runs a count of its own for the rank.
  Rows rows = call.database.Query("SELECT account FROM counters WHERE name = ? ORDER BY value DESC, rowid LIMIT ?",
                                  counter, LEADERBOARD_ROWS);
  while (rows.Next()) top.push_back(LeaderboardRow(call, counter, Player(call.database, rows.Text(0))));
  // A player with no score above 0 gets null here instead of a rank.
  return {{"top", top}, {"player", call.player.Get(counter) > 0 ? LeaderboardRow(call, counter, call.player) : Json()}};
}

}  // namespace

void AddGamesPlatformRoutes(Router& router, const Services& services) {
  AddOpenRoute(router, services, "/games/signIn", SignIn);
  AddPlayerRoute(router, services, "/games/achievements", ListAchievements);
  AddPlayerRoute(router, services, "/games/achievements/increment", IncrementAchievement);
  AddPlayerRoute(router, services, "/games/achievements/unlock", UnlockAchievement);
  AddPlayerRoute(router, services, "/games/achievements/reveal", RevealAchievement);
  AddPlayerRoute(router, services, "/games/leaderboard", GetLeaderboard);
  AddPlayerRoute(router, services, "/games/leaderboard/submit", SubmitScore);
}

}  // namespace server
