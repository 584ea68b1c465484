/*
 * Shows the achievements and the scores of the games platform in scrolling lists, and announces a
 * new achievement in a toast. A platform event starts a load, which empties the list, shows the
 * gears and opens the sheet before it fetches. The answer hides the gears, then shows a failure or
 * empty label or fills the list with copies of row templates. The request object handed to a fetch
 * lives until the next load or until the sheet is dismissed.
 */
#include "online/screens/games_platform_sheets.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/render/sprite.h"
#include "engine/scene/content_check.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "online/screens/cells.h"
#include "online/screens/toast.h"

namespace TarvelonRunner {
namespace {

using engine::RectTransform;
using engine::SceneObject;
using platform::GamesPlatform;

// Throws instead of giving null, so a template that lacks a part is reported with the row's path.
SceneObject& PartOf(const SceneObject& row, const char* path) {
  if (SceneObject* part = row.Find(path)) return *part;
  throw engine::ContentError(row.Path() + " has no " + path);
}

void SetText(const SceneObject& row, const char* path, std::string_view text) {
  PartOf(row, path).Require<engine::Text>().SetText(text);
}

// The id "secret" and the part "title" give "achievement-secret-title". Validate and Show both
// build their keys here, so the texts checked are the ones shown.
std::string AchievementKey(const std::string& id, const char* part) {
  return fmt::format("achievement-{}-{}", id, part);
}

}  // namespace

void ListSheet::Describe(engine::Fields& fields) {
  Sheet::Describe(fields);
  fields.Require("list", list);
  fields.Require("gears", gears);
  fields.Require("failedLabel", failedLabel);
  fields.Require("emptyLabel", emptyLabel);
}

void ListSheet::Dismiss() {
  Clear();
  Close();
}

// Also puts the list back to its top, so a new load does not start at the old scroll position.
void ListSheet::Clear() {
  request.reset();
  DestroyCells(list->content->Object());
  list->content->SetAnchoredPosition({});
  for (const auto& label : {failedLabel, emptyLabel}) label->SetActive(false);
}

const engine::Tracked& ListSheet::BeginLoading() {
  Clear();
  gears->SetActive(true);
  Open();
  return *(request = std::make_unique<engine::Tracked>());
}

// A failure wins over an empty list, so at most one of the two labels shows.
void ListSheet::EndLoading(bool failed, bool empty) {
  gears->SetActive(false);
  failedLabel->SetActive(failed);
  emptyLabel->SetActive(!failed && empty);
}

SceneObject& ListSheet::AddRow(const SceneObject& rowTemplate) {
  SceneObject& row = Instantiate(rowTemplate, &list->content->Object());
  // Switched on here, so the template itself can stay inactive in the scene.
  row.SetActive(true);
  return row;
}

// The rows are arranged first, because those just added have no final position yet. A row at -900
// in a view 600 high asks for an offset of 600, but a list 1000 high can scroll by 400 at most, so
// it gets 400. A list shorter than its view stays at 0.
void ListSheet::ScrollTo(const SceneObject& row) {
  RectTransform& rows = *list->content;
  rows.Object().Require<engine::LayoutGroup>().Arrange();
  const float viewHeight = RectTransform::Of(*rows.Object().Parent()).Size().y;
  const float centred = -row.GetTransform().LocalPosition().y - viewHeight / 2;
  rows.SetAnchoredPosition({0, std::clamp(centred, 0.0f, std::max(0.0f, rows.Size().y - viewHeight))});
}

void AchievementsSheet::Describe(engine::Fields& fields) {
  ListSheet::Describe(fields);
  fields.Require("icons", icons);
  fields.Require("secretIcon", secretIcon);
  fields.Require("lockedRow", lockedRow);
  fields.Require("unlockedRow", unlockedRow);
  fields.Require("toast", toast);
  fields.Add("unlockedSound", unlockedSound);
}

void AchievementsSheet::Validate(engine::ContentCheck& check) {
  for (const char* part : {"title", "description"}) {
    check.Require("secretIcon", "text", "ui/" + AchievementKey("secret", part));
    for (const auto& [id, icon] : icons) check.Require("icons", "text", "ui/" + AchievementKey(id, part));
  }
  check.Require("toast", "text", "ui/achievementUnlocked");
}

void AchievementsSheet::OnCreate() {
  engine::Use<GamesPlatform>().achievementsOpened.Add(this, &AchievementsSheet::Load);
  engine::Use<GamesPlatform>().achievementUnlocked.Add(this, &AchievementsSheet::Announce);
}

void AchievementsSheet::Load() {
  engine::Use<GamesPlatform>().FetchAchievements(BeginLoading(), [this](const auto& achievements) {
    EndLoading(!achievements, achievements && achievements->empty());
    if (!achievements) return;
    // Two passes put the unlocked achievements first and keep the platform's order within each
    // group. An achievement without an icon is passed over, which Show relies on when it looks the
    // icon up.
    for (const bool unlocked : {true, false}) {
      for (const GamesPlatform::Achievement& achievement : *achievements) {
        if (achievement.unlocked == unlocked && icons.contains(achievement.id)) Show(achievement);
      }
    }
  });
}

void AchievementsSheet::Show(const GamesPlatform::Achievement& achievement) {
  SceneObject& row = AddRow(achievement.unlocked ? *unlockedRow : *lockedRow);
  row.name = achievement.id;
  // A hidden achievement keeps its name, icon and progress to itself until it is unlocked, and
  // borrows the texts of the "secret" id.
  const bool secret = achievement.hidden && !achievement.unlocked;
  const std::string id = secret ? "secret" : achievement.id;
  PartOf(row, "Icon").Require<engine::Image>().sprite = secret ? secretIcon : icons.at(id);
  SetText(row, "Title", Translate(AchievementKey(id, "title")));
  SetText(row, "Description", Translate(AchievementKey(id, "description")));
  PartOf(row, "Done").SetActive(achievement.unlocked);

  // A single step has no progress worth a bar.
  PartOf(row, "Bar").SetActive(!achievement.unlocked && !secret && achievement.steps > 1);
  SetText(row, "Bar/Count", fmt::format("{} / {}", achievement.progress, achievement.steps));
  // Three of 12 steps fill a quarter. The divisor is at least 1, so an achievement with no steps
  // does not divide by zero.
  FillBar(RectTransform::Of(PartOf(row, "Bar/Fill")),
          static_cast<float>(achievement.progress) / static_cast<float>(std::max(1, achievement.steps)));
}

void AchievementsSheet::Announce(const std::string& id) {
  if (!icons.contains(id)) return;
  toast->Show({icons.at(id), Translate(AchievementKey(id, "title")), Translate("achievementUnlocked"), unlockedSound});
}

void LeaderboardSheet::Describe(engine::Fields& fields) {
  ListSheet::Describe(fields);
  fields.Require("medals", medals);
  fields.Require("row", row);
  fields.Require("playerRow", playerRow);
}

void LeaderboardSheet::OnCreate() {
  engine::Use<GamesPlatform>().leaderboardOpened.Add(this, &LeaderboardSheet::Load);
}

void LeaderboardSheet::Load(const std::string& id) {
  engine::Use<GamesPlatform>().FetchScores(id, BeginLoading(), [this](const auto& scores) {
    EndLoading(!scores, scores && scores->empty());
    if (!scores) return;
    const SceneObject* own = nullptr;
    for (const GamesPlatform::Score& score : *scores) {
      const SceneObject& shown = Show(score);
      if (score.isPlayer) own = &shown;
    }
    // Waits until all the rows are in, since the scroll range depends on the height of the whole
    // list.
    if (own) ScrollTo(*own);
  });
}

SceneObject& LeaderboardSheet::Show(const GamesPlatform::Score& score) {
  SceneObject& shown = AddRow(score.isPlayer ? *playerRow : *row);
  SetText(shown, "Rank", std::to_string(score.rank));
  SetText(shown, "Name", score.name);
  SetText(shown, "Score", fmt::format("{} m", score.score));
  // Ranks count from 1 and medals from 0: with three medals, rank 3 takes the last and rank 4 gets
  // no sprite. The lower bound keeps a rank of 0 from reading before the first.
  const bool hasMedal = score.rank >= 1 && score.rank <= std::ssize(medals);
  PartOf(shown, "Medal").Require<engine::Image>().sprite = hasMedal ? medals[score.rank - 1] : nullptr;
  return shown;
}

}  // namespace TarvelonRunner
