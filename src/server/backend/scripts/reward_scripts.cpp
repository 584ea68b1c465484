// The scripts that pay coins, and the reports that make a payment due.

#include "server/backend/scripts/scripts.h"
#include "server/common/errors.h"

namespace server {
namespace {

// Both ends can be drawn, so a range from 5 to 5 gives 5. Title::Load has already turned down
// ranges whose min is above their max.
std::int64_t Draw(Call& call, Range range) {
  return call.dice.Between(range.min, range.max);
}

Json ClaimCoinBox(PlayerCall& call) {
  const Rewards& rewards = call.title.rewards;
  // The box is due from the exact moment on: with 60 minutes between boxes, a claim 59 minutes
  // after the last is refused and one at 60 is paid.
  if (call.now < call.player.Get(counters::LAST_COIN_BOX_TIME) + rewards.minutesBetweenCoinBoxes * MINUTE) {
    throw Refusal("NotDue", "The next coin box is not due yet.");
  }
  // The wait starts from this claim and not from when the box fell due, so boxes do not pile up
  // while the player is away.
  call.player.Set(counters::LAST_COIN_BOX_TIME, call.now);
  Json result = Pay(call.player, "RewardValue", Draw(call, rewards.coinBox));
  // Despite its key this is the time of the claim being answered, and the next value is the full
  // wait in minutes that starts now.
  result["RewardPreviousClaimTimestamp"] = call.now;
  result["TimeUntilNextReward"] = rewards.minutesBetweenCoinBoxes;
  return result;
}

// Pays nothing by itself. Reports add up, and SpendVideo uses them one by one, so two reported
// videos allow two claims.
Json ReportVideo(PlayerCall& call) {
  call.player.Set(counters::LAST_VIDEO_TIME, call.now);
  call.player.Add(counters::UNSPENT_VIDEOS, 1);
  return Json::object();
}

Json ClaimForVideo(PlayerCall& call, Range reward) {
  SpendVideo(call.player);
  return Pay(call.player, "RewardValue", Draw(call, reward));
}

// Pays once for all runs since the last share: with 5 runs and the mark at 3, the claim pays once
// and moves the mark to 5. The next one needs a sixth run.
Json ClaimShareReward(PlayerCall& call) {
  const std::int64_t run = call.player.Get(counters::RUNS);
  if (run <= call.player.Get(counters::LAST_SHARED_RUN)) throw Refusal("AlreadyPaid", "There is no new run to share.");
  call.player.Set(counters::LAST_SHARED_RUN, run);
  return Pay(call.player, "RewardValue", Draw(call, call.title.rewards.share));
}

Json ClaimRateReward(PlayerCall& call) {
  // The payment has a flag of its own because "OnGameRatedOnPlayStore" sets RATED without paying.
  // A player marked as rated can therefore still claim once.
  if (call.player.Get(counters::RATE_REWARD_PAID)) throw Refusal("AlreadyPaid", "Rating is rewarded only once.");
  call.player.Set(counters::RATE_REWARD_PAID, 1);
  call.player.Set(counters::RATED, 1);
  return Pay(call.player, "rewardValue", Draw(call, call.title.rewards.rate));
}

/// The one script that changes another player's account: the caller died, and credits the killer.
Json ReportKill(PlayerCall& call, std::string_view service, const char* victimKey) {
  Player killer(call.database, call.arguments.Text("playFabId"));
  const std::string victim =
      call.arguments.OptionalText(victimKey).empty() ? "" : call.arguments.DisplayName(victimKey);
  // Comes before the first write, so that no kills are stored for an id without an account. An
  // ApiError is not a Refusal, so RunScript does not turn it into a script's answer but lets it
  // through.
  if (!call.database.FindInteger("SELECT 1 FROM accounts WHERE id = ?", killer.Id())) {
    throw ApiError(errors::ACCOUNT_NOT_FOUND, "No account has that id.");
  }
  if (killer.Id() == call.player.Id()) throw Refusal("OwnKill", "Dying by one's own threat earns nothing.");
  killer.Add(counters::Kills(service), 1);
  // The kills box needs someone to name, also when the victim was not streaming.
  killer.AddVictim(service, victim.empty() ? call.player.Name() : victim);
  return Json::object();
}

Json CashInKills(PlayerCall& call, std::string_view service) {
  // With none left this pays 0 and does not refuse: a game that missed the first answer offers its
  // kills box again and again until a claim succeeds.
  const std::int64_t kills = call.player.Get(counters::Kills(service));
  // The count and the list of victims are emptied together, as both describe kills not yet paid.
  // The count was read beforehand: 7 kills at 10 coins each pay 70 and leave 0.
  call.player.Set(counters::Kills(service), 0);
  call.player.ClearVictims(service);
  return Pay(call.player, "rewardValue", kills * call.title.rewards.coinsPerKill);
}

// The lambdas fix the service, the argument's key or the range, so that one function serves
// several scripts and still fits a plain function pointer.
constexpr Script SCRIPTS[] = {
    {"OnClaimReward", ClaimCoinBox},
    {"OnVideoAdWatched", ReportVideo},
    {"OnVideoAdRewardRequest", [](PlayerCall& call) { return ClaimForVideo(call, call.title.rewards.video); }},
    {"OnClaimChest", [](PlayerCall& call) { return ClaimForVideo(call, call.title.rewards.chest); }},
    {"OnShareDeath", ClaimShareReward},
    {"PlayerRatedApp", ClaimRateReward},
    {"OnDeathByGod", [](PlayerCall& call) { return ReportKill(call, STREAMING_SERVICE, "twitchHandler"); }},
    {"OnDeathByTweet", [](PlayerCall& call) { return ReportKill(call, MESSAGING_SERVICE, "twitterHandler"); }},
    {"CashInTwitchKills", [](PlayerCall& call) { return CashInKills(call, STREAMING_SERVICE); }},
    {"CashInTweetKills", [](PlayerCall& call) { return CashInKills(call, MESSAGING_SERVICE); }},
};

}  // namespace

std::span<const Script> RewardScripts() {
  return SCRIPTS;
}

void SpendVideo(Player& player) {
  // Checked before the subtraction, which keeps the count from falling below 0.
  if (player.Get(counters::UNSPENT_VIDEOS) == 0) throw Refusal("NoVideo", "No video has been watched for this.");
  player.Add(counters::UNSPENT_VIDEOS, -1);
}

// Building the answer is what makes the payment, so it must be called once per reward. With 100
// coins held and a reward of 25, it stores 125 and reports both 25 and 125.
Json Pay(Player& player, const char* rewardKey, std::int64_t reward) {
  return {{rewardKey, reward}, {"newTweetCoinAmount", player.Add(counters::COINS, reward)}};
}

}  // namespace server
