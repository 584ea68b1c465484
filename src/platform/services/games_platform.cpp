/*
 * Reports achievements and scores through a session of its own, apart from the back end's, and
 * turns fetched answers into rows for the screens. Everything but signing in waits in that
 * session's line, so a fetch is posted only after the reports before it were answered or have
 * failed. `settled` links the reports: answers that say an achievement is unlocked add its id, and
 * later reports that would only repeat the unlock are dropped without a request. Failures are
 * logged, and a waiting caller gets false or no rows.
 */
#include "platform/services/games_platform.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/services.h"
#include "platform/services/backend_client.h"
#include "platform/services/secret_ids.h"

namespace platform {
namespace {

using engine::Json;

void LogFailure(const ServiceError& error) {
  engine::LogInfo("Games platform: {}", error.message);
}

// Makes a reply that gives `callback` the rows, or nothing after a failure. An answer that `read`
// cannot make sense of counts as a failure too.
template <class Row>
Reply ReplyWithRows(const engine::Tracked& owner, GamesPlatform::Rows<Row> callback,
                    std::vector<Row> (*read)(const Json&)) {
  const auto onResult = [=](const Json& answer) {
    std::optional<std::vector<Row>> rows;
    try {
      rows = read(answer);
    } catch (const engine::ContentError& error) {
      LogFailure({.message = error.what()});
    }
    // Outside the `try`, so that an error thrown by the callback itself is not logged as a bad
    // answer.
    callback(rows);
  };
  return {&owner, onResult, [=](const ServiceError& error) {
            LogFailure(error);
            callback({});
          }};
}

std::vector<GamesPlatform::Achievement> ReadAchievements(const Json& answer) {
  std::vector<GamesPlatform::Achievement> rows;
  for (const Json& row : answer.At("achievements").Items()) {
    rows.push_back({row.At("id").AsString(), row.At("steps").AsInt(), row.At("progress").AsInt(),
                    row.At("unlocked").AsBool(), row.At("hidden").AsBool()});
  }
  return rows;
}

std::vector<GamesPlatform::Score> ReadScores(const Json& answer) {
  std::vector<GamesPlatform::Score> rows;
  const auto add = [&](const Json& row) {
    rows.push_back(
        {row.At("rank").AsInt(), row.At("name").AsString(), row.At("score").AsInt(), row.At("isPlayer").AsBool()});
  };
  std::ranges::for_each(answer.At("top").Items(), add);
  // A player ranked 40th is added below a top ten, while one ranked 3rd is there already and is
  // not listed twice.
  if (!answer["player"].IsNull() && std::ranges::none_of(rows, &GamesPlatform::Score::isPlayer)) add(answer["player"]);
  return rows;
}

}  // namespace

void GamesPlatform::Authenticate(const engine::Tracked& owner, std::function<void(bool)> callback) {
  // The server refuses an empty title, so a staged failure takes the way of a real one.
  const std::string titleId = fails ? "" : engine::Use<BackendClient>().titleId;
  session.SignIn("/games/signIn", Json::Object({{"titleId", titleId}, {"deviceId", DeviceId()}}),
                 {&owner, [=](const Json&) { callback(true); },
                  [=](const ServiceError& error) {
                    LogFailure(error);
                    callback(false);
                  }});
}

void GamesPlatform::IncrementAchievement(const std::string& id, int steps) {
  // Further steps cannot change an unlocked achievement, so they cost no request.
  if (settled.contains(id)) return;
  session.SendInOrder("/games/achievements/increment", Json::Object({{"id", id}, {"steps", steps}}),
                      {this, [this](const Json& answer) { OnReported(answer); }, LogFailure});
}

void GamesPlatform::ReportProgress(const std::string& id, double percent) {
  const Json body = Json::Object({{"id", id}});
  // At 99.9 this still only reveals. The answer needs no handler, as a reveal settles nothing.
  if (percent < 100) return session.SendInOrder("/games/achievements/reveal", body, {this, {}, LogFailure});
  // Marked before the answer comes, so that reports made in the meantime are not sent again. A
  // failure takes the mark away, and the next report tries once more.
  if (!settled.insert(id).second) return;
  session.SendInOrder("/games/achievements/unlock", body,
                      {this, [this](const Json& answer) { OnReported(answer); },
                       [this, id](const ServiceError& error) {
                         LogFailure(error);
                         settled.erase(id);
                       }});
}

void GamesPlatform::OnReported(const Json& achievement) {
  if (achievement["unlocked"] != true) return;
  settled.insert(achievement.At("id").AsString());
  // An achievement that had been unlocked before is settled above, but is not announced a second
  // time.
  if (achievement["newlyUnlocked"] == true) achievementUnlocked.Raise(achievement.At("id").AsString());
}

void GamesPlatform::ReportScore(int score, const std::string& leaderboard) {
  session.SendInOrder("/games/leaderboard/submit", Json::Object({{"id", leaderboard}, {"score", score}}),
                      {this, {}, LogFailure});
}

void GamesPlatform::FetchAchievements(const engine::Tracked& owner, Rows<Achievement> callback) {
  session.SendInOrder("/games/achievements", Json::Object(), ReplyWithRows(owner, callback, ReadAchievements));
}

void GamesPlatform::FetchScores(const std::string& leaderboard, const engine::Tracked& owner, Rows<Score> callback) {
  session.SendInOrder("/games/leaderboard", Json::Object({{"id", leaderboard}}),
                      ReplyWithRows(owner, callback, ReadScores));
}

}  // namespace platform
