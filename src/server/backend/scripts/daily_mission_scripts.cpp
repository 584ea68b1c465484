// The daily mission: handed out at login, counted during the day, paid once.

#include <algorithm>
#include <limits>

#include "server/backend/scripts/scripts.h"

namespace server {
namespace {

// The progress is not held here but in the player's DAILY_MISSION_PROGRESS counter, so whoever
// replaces the mission must reset that counter as well.
struct DailyMission {
  std::string type;  // empty: none
  std::string conditionValue;
  std::int64_t objective = 0;
  std::int64_t reward = 0;
  Milliseconds deadline = 0;
  bool claimed = false;
};

// An account without a row gets the defaults. Their deadline of 0 has long passed, so the first
// login draws a mission.
DailyMission LoadMission(PlayerCall& call) {
  Rows row = call.database.Query(
      "SELECT type, condition_value, objective, reward, deadline, claimed FROM daily_missions WHERE account = ?",
      call.player.Id());
  if (!row.Next()) return {};
  return {row.Text(0), row.Text(1), row.Integer(2), row.Integer(3), row.Integer(4), row.Integer(5) != 0};
}

void SaveMission(PlayerCall& call, const DailyMission& mission) {
  call.database.Run("REPLACE INTO daily_missions VALUES (?, ?, ?, ?, ?, ?, ?)", call.player.Id(), mission.type,
                    mission.conditionValue, mission.objective, mission.reward, mission.deadline, mission.claimed);
}

bool IsAccomplished(const PlayerCall& call, const DailyMission& mission) {
  // The test for an empty type is needed because no mission has the objective 0, which a progress
  // of 0 would already meet.
  return !mission.type.empty() && call.player.Get(counters::DAILY_MISSION_PROGRESS) >= mission.objective;
}

/// The parameters with which this player can do a mission; none when they cannot.
std::vector<std::string> PossibleConditionValues(const PlayerCall& call, const MissionTemplate& mission) {
  // Each owned character adds its handle and its kind, so a kind appears once for each character
  // owned of it. Owned characters that are still marked as coming soon are left out of both lists
  // and are not counted as locked.
  std::vector<std::string> handles;
  std::vector<std::string> kinds;
  std::int64_t locked = 0;
  for (const CatalogCharacter& character : call.title.characters) {
    if (!call.player.Owns(character.handle)) {
      ++locked;
    } else if (!character.comingSoon) {
      handles.push_back(character.handle);
      kinds.push_back(character.kind);
    }
  }
  switch (mission.condition) {
    case MissionCondition::OWNED_CHARACTER:
      return handles;
    case MissionCondition::OWNED_KIND:
      return kinds;
    case MissionCondition::LOCKED_CHARACTERS:
      // The objective is drawn later, so there must be enough locked characters for the largest
      // one. With objectives of 1, 2 and 3 and two characters locked, the mission is not offered.
      if (locked < std::ranges::max(mission.objectives)) return {};
      break;
    case MissionCondition::NONE:
      break;
  }
  // One empty text means that the mission is possible and has no parameter; an empty list would
  // rule it out.
  return {""};
}

DailyMission DrawMission(PlayerCall& call, const std::string& previousType) {
  // The start of the next day: at day 5, 18:00, the division gives 5 and the deadline is the start
  // of day 6. At exactly midnight it is a full day away.
  const Milliseconds midnight = (call.now / DAY + 1) * DAY;
  std::vector<DailyMission> possible;
  for (const auto& [type, mission] : call.title.dailyMissions) {
    const std::vector<std::string> values = PossibleConditionValues(call, mission);
    if (values.empty()) continue;
    possible.push_back({type, call.dice.Pick(values), call.dice.Pick(mission.objectives), mission.reward, midnight});
  }
  // Yesterday's type is dropped only if another remains, so a lone possible mission may come twice
  // in a row.
  if (possible.size() > 1) std::erase_if(possible, [&](const auto& mission) { return mission.type == previousType; });
  // With nothing possible, an empty mission is still given a deadline, so that further logins on
  // the same day do not draw again.
  return possible.empty() ? DailyMission{.deadline = midnight} : call.dice.Pick(possible);
}

Json OnLogin(PlayerCall& call) {
  // The version is only checked for its range; nothing below uses it.
  if (call.arguments.Has("version")) call.arguments.Count("version", std::numeric_limits<std::int32_t>::max());

  DailyMission mission = LoadMission(call);
  // The deadline itself belongs to the next day. Increment draws the line at the same instant, so
  // a mission is either counted or replaced, not both.
  const bool isNew = call.now >= mission.deadline;
  if (isNew) {
    mission = DrawMission(call, mission.type);
    SaveMission(call, mission);
    call.player.Set(counters::DAILY_MISSION_PROGRESS, 0);
  }

  const auto found = call.title.dailyMissions.find(mission.type);
  // The texts are not saved with the mission but looked up at each login. They stay empty if there
  // is no mission or the title no longer has its type.
  const MissionTemplate texts = found == call.title.dailyMissions.end() ? MissionTemplate{} : found->second;
  // The game expects a text that holds the record, not the record itself.
  return ToText({
      {"Type", mission.type},
      {"Name", texts.name},
      {"Description", texts.description},
      {"Progress", std::to_string(call.player.Get(counters::DAILY_MISSION_PROGRESS))},
      {"Objective", mission.objective},
      {"ConditionType", ""},
      {"ConditionValue", mission.conditionValue},
      {"ConditionText", ""},
      {"Statistic", counters::DAILY_MISSION_PROGRESS},
      {"Deadline", mission.deadline},
      {"Reward", mission.reward},
      {"IsNew", isNew && !mission.type.empty()},
      {"Completed", IsAccomplished(call, mission)},
      {"Claimed", mission.claimed},
  });
}

Json Increment(PlayerCall& call) {
  const std::string type = call.arguments.Text("missionId");
  const std::int64_t increment = call.arguments.Count("statIncrement", MAX_RUN_COUNT);
  const DailyMission mission = LoadMission(call);
  if (type != mission.type || call.now >= mission.deadline) throw Refusal("NoMission", "That is not today's mission.");

  // Progress stops at the objective: 8 plus 5 towards 10 gives 10.
  const auto progress = std::min(call.player.Get(counters::DAILY_MISSION_PROGRESS) + increment, mission.objective);
  call.player.Set(counters::DAILY_MISSION_PROGRESS, progress);
  return {{"missionAccomplished", IsAccomplished(call, mission)}, {"statResult", progress}};
}

/// A mission accomplished before midnight can still be claimed after it, until a login replaces it.
Json Claim(PlayerCall& call) {
  DailyMission mission = LoadMission(call);
  if (!IsAccomplished(call, mission)) throw Refusal("NotAccomplished", "The daily mission is not accomplished.");
  if (mission.claimed) throw Refusal("AlreadyPaid", "The daily mission's reward has been claimed.");
  // The flag is kept in the mission's row, so a second claim is refused until a login draws a new
  // mission, which starts unclaimed.
  mission.claimed = true;
  SaveMission(call, mission);
  return Pay(call.player, "rewardValue", mission.reward);
}

constexpr Script SCRIPTS[] = {
    {"OnLogin", OnLogin},
    {"IncrementDailyMission", Increment},
    {"OnClaimDailyMission", Claim},
};

}  // namespace

std::span<const Script> DailyMissionScripts() {
  return SCRIPTS;
}

}  // namespace server
