/*
 * Registers every member of the mission record with `Fields` under the member's own spelling. The
 * strings are the keys of the data, so renaming a member must leave its string as it is.
 */
#include "foundation/profile/daily_mission.h"

#include "engine/scene/fields.h"

namespace TarvelonRunner {

void DailyMissionInfo::Describe(engine::Fields& fields) {
  fields.Add("Type", Type);
  fields.Add("Name", Name);
  fields.Add("Description", Description);
  fields.Add("Progress", Progress);
  fields.Add("Objective", Objective);
  fields.Add("ConditionType", ConditionType);
  fields.Add("ConditionValue", ConditionValue);
  fields.Add("ConditionText", ConditionText);
  fields.Add("Statistic", Statistic);
  fields.Add("Deadline", Deadline);
  fields.Add("Reward", Reward);
  fields.Add("IsNew", IsNew);
  fields.Add("Completed", Completed);
  fields.Add("Claimed", Claimed);
}

}  // namespace TarvelonRunner
