// The scripts that record runs, tutorials and preferences, and the one that makes two accounts one.

#include "server/backend/accounts.h"
#include "server/backend/scripts/scripts.h"

namespace server {
namespace {

constexpr std::size_t MAX_RUN_ID_BYTES = 64;

// The cast drops any fraction, so 1234.9 metres count as 1234.
std::int64_t ReadScore(const Call& call) {
  return static_cast<std::int64_t>(call.arguments.Number("highScore", MAX_RUN_METRES));
}

// Add returns the new total, and the average is worked out afresh from both totals: 3 runs and
// 1000 metres in all give 333, rounded down. Averages are never averaged themselves, which would
// be wrong when two accounts with different numbers of runs are merged. The check keeps two
// accounts without any run from dividing by zero.
void AddRuns(Player& player, std::int64_t runs, std::int64_t metres) {
  const std::int64_t allRuns = player.Add(counters::RUNS, runs);
  const std::int64_t allMetres = player.Add(counters::ACCUMULATED_SCORE, metres);
  if (allRuns > 0) player.Set(counters::AVERAGE_SCORE, allMetres / allRuns);
}

/// A game that got no answer sends its run again under the same "runId", which counts only once.
Json PushGameResults(PlayerCall& call) {
  const std::int64_t coins = call.arguments.Count("tweetCoins", MAX_RUN_COUNT);
  const std::int64_t score = ReadScore(call);
  // A run without an id skips this block and is counted as it comes, so only games that send one
  // are protected from double counting. Ids are looked up per account, so two players may use the
  // same one.
  if (const std::string run = call.arguments.OptionalText("runId", MAX_RUN_ID_BYTES); !run.empty()) {
    if (call.database.FindInteger("SELECT 1 FROM reported_runs WHERE account = ? AND id = ?", call.player.Id(), run)) {
      throw Refusal("AlreadyCounted", "That run has been counted already.");
    }
    call.database.Run("INSERT INTO reported_runs VALUES (?, ?)", call.player.Id(), run);
  }
  AddRuns(call.player, 1, score);
  // Raise keeps the higher value: a run of 900 leaves a record of 1200 alone.
  call.player.Raise(counters::HIGH_SCORE, score);
  return {{"TweetCoins", call.player.Add(counters::COINS, coins)}};
}

/// "handler" is the caller's custom id, a secret: scores are shown under generated names instead.
Json ReportHighScore(PlayerCall& call) {
  // The value is read only so that a request without it is turned down; nothing is done with it.
  call.arguments.Text("handler");
  call.player.Raise(counters::HIGH_SCORE, ReadScore(call));
  return Json::object();
}

Json SetFlag(PlayerCall& call, std::string_view flag, bool value) {
  call.player.Set(flag, value);
  return Json::object();
}

// The index is a template parameter because Script::run is a plain function pointer, which has no
// room for a captured value.
template <std::size_t INDEX>
Json CompleteTutorial(PlayerCall& call) {
  return SetFlag(call, counters::TUTORIALS[INDEX], true);
}

Json RestartTutorials(PlayerCall& call) {
  for (const std::string_view tutorial : counters::TUTORIALS) call.player.Set(tutorial, 0);
  return Json::object();
}

// Adds what the other account has to the caller's. It reads the other account's counters and
// characters, so it has to run before MergeAccounts deletes that account.
void Absorb(PlayerCall& call, const Player& other) {
  Player& player = call.player;
  // The shared run is counted among the runs, so it moves along with them.
  const bool shared = player.Get(counters::LAST_SHARED_RUN) == player.Get(counters::RUNS);
  // "shared" is worked out before this call because AddRuns changes RUNS. With 5 runs, the last
  // one shared, and 3 from the other account, both counters end at 8; were the mark left at 5,
  // ClaimShareReward would see a new run and pay for it.
  AddRuns(player, other.Get(counters::RUNS), other.Get(counters::ACCUMULATED_SCORE));
  if (shared) player.Set(counters::LAST_SHARED_RUN, player.Get(counters::RUNS));

  // What is held adds up; of records, flags and times the higher counts. The daily mission stays the caller's.
  Rows rows =
      call.database.Query("SELECT name, value FROM counters WHERE account = ? AND name NOT IN (?, ?, ?)", other.Id(),
                          counters::AVERAGE_SCORE, counters::LAST_SHARED_RUN, counters::DAILY_MISSION_PROGRESS);
  // The rows are read out in full first, since the loop below writes to the table that the query
  // reads.
  std::map<std::string, std::int64_t> values;
  while (rows.Next()) values[rows.Text(0)] = rows.Integer(1);
  for (const auto& [name, value] : values) {
    // Kills with an empty service gives the beginning that the kill counters share, so those of
    // both services match.
    if (name == counters::COINS || name.starts_with(counters::Kills(""))) {
      player.Add(name, value);
    } else {
      // Runs and accumulated metres come through here too, but AddRuns has already added them: a
      // total of 8 is not raised by the other account's 3.
      player.Raise(name, value);
    }
  }

  for (const HeldCharacter& held : other.Characters(call.now)) {
    // Characters on trial are left behind; only those held for good move over.
    if (!held.trialEnd) player.Grant(held.handle);
  }
  // This comes last because it judges by the mission progress just raised: missions that each
  // account had finished only in part of the set may now complete it.
  GrantSecretCharacterIfEarned(call);
}

/// The request's ticket proves the primary account, and "secondaryTicket" the one that is given up.
Json MergeAccounts(PlayerCall& call) {
  const std::string primaryId = call.arguments.Text("primaryPlayFabId");
  const std::string secondaryId = call.arguments.Text("secondaryPlayFabId");
  const Credential customId = Credential::Custom(call.arguments);
  const Player secondary = Authenticate(call, call.arguments.OptionalText("secondaryTicket"));
  // Three things have to agree: the caller's ticket with the primary id, the second ticket with
  // the secondary id, and the custom id with the primary account. Nothing has been changed up to
  // this point.
  if (primaryId != call.player.Id() || secondaryId != secondary.Id() ||
      customId.FindAccount(call.database) != primaryId) {
    throw Refusal("NotProven", "The tickets and the custom id do not belong to those accounts.");
  }
  // Without this check the account would absorb its own coins and runs, and the DELETE at the end
  // would then remove it.
  if (primaryId == secondaryId) throw Refusal("SameAccount", "An account cannot be merged with itself.");

  Absorb(call, secondary);
  // Rows are moved before the account is deleted, so that logins which led to the secondary
  // account now lead to the primary one.
  call.database.Run("UPDATE credentials SET account = ? WHERE account = ?", primaryId, secondaryId);
  // OR IGNORE skips a row that would clash with one the primary account already has, and goes on
  // with the others. Where both have the same entry, the primary's stays.
  call.database.Run("UPDATE OR IGNORE generic_ids SET account = ? WHERE account = ?", primaryId, secondaryId);
  call.database.Run("UPDATE OR IGNORE victims SET account = ? WHERE account = ?", primaryId, secondaryId);
  // Keeps a run that was reported before the merge from counting a second time when it is sent
  // again afterwards.
  call.database.Run("UPDATE OR IGNORE reported_runs SET account = ? WHERE account = ?", primaryId, secondaryId);
  // A game that still holds a ticket of the secondary account carries on as the primary one.
  call.database.Run("UPDATE tickets SET account = ? WHERE account = ?", primaryId, secondaryId);
  call.database.Run("DELETE FROM accounts WHERE id = ?", secondaryId);
  return Json::object();
}

// The numbers of CompleteTutorial are positions in counters::TUTORIALS, so a change to the order
// of that list has to be matched here, or a script sets another tutorial's flag.
constexpr Script SCRIPTS[] = {
    {"OnPushGameResults", PushGameResults},
    {"OnNewHighScore", ReportHighScore},
    {"OnRunningTutorialCompleted", CompleteTutorial<0>},
    {"OnRewardTutorialCompleted", CompleteTutorial<1>},
    {"OnChestTutorialCompleted", CompleteTutorial<2>},
    {"OnMysteryBoxTutorialCompleted", CompleteTutorial<3>},
    {"OnTwitterTutorialCompleted", CompleteTutorial<4>},
    {"OnTutorialsRestarted", RestartTutorials},
    {"OnGameRatedOnPlayStore", [](PlayerCall& call) { return SetFlag(call, counters::RATED, true); }},
    {"EnablePushNotifications", [](PlayerCall& call) { return SetFlag(call, counters::PUSH_ENABLED, true); }},
    {"DisablePushNotifications", [](PlayerCall& call) { return SetFlag(call, counters::PUSH_ENABLED, false); }},
    {"MergeAccounts", MergeAccounts},
};

}  // namespace

std::span<const Script> ProfileScripts() {
  return SCRIPTS;
}

}  // namespace server
