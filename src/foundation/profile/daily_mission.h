#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Fields;
}

namespace TarvelonRunner {

/// The daily mission as the login script answers it; the fields bear the names of its JSON members.
struct DailyMissionInfo {
  void Describe(engine::Fields& fields);

  std::string Type;
  std::string Name;
  std::string Description;
  std::string Progress;
  int Objective = 0;
  std::string ConditionType;
  std::string ConditionValue;
  std::string ConditionText;
  std::string Statistic;
  std::int64_t Deadline = 0;
  int Reward = 0;
  bool IsNew = false;
  bool Completed = false;
  bool Claimed = false;
};

/// The player's mission of the day. Its type is "" when there is none, and its deadline is in UTC milliseconds.
class DailyMission {
 public:
  DailyMission() = default;
  explicit DailyMission(DailyMissionInfo info) : info(std::move(info)) {}

  const std::string& Type() const { return info.Type; }
  const std::string& Name() const { return info.Name; }
  const std::string& Description() const { return info.Description; }
  const std::string& Progress() const { return info.Progress; }
  int Objective() const { return info.Objective; }
  const std::string& ConditionType() const { return info.ConditionType; }
  const std::string& ConditionValue() const { return info.ConditionValue; }
  const std::string& ConditionText() const { return info.ConditionText; }
  const std::string& Statistic() const { return info.Statistic; }
  std::int64_t Deadline() const { return info.Deadline; }
  int Reward() const { return info.Reward; }
  bool IsNew() const { return info.IsNew; }
  bool Completed() const { return info.Completed; }
  bool Claimed() const { return info.Claimed; }

  void SetIsNew(bool value) { info.IsNew = value; }
  void SetCompleted(bool value) { info.Completed = value; }
  void SetClaimed(bool value) { info.Claimed = value; }

 private:
  DailyMissionInfo info;
};

}  // namespace TarvelonRunner
