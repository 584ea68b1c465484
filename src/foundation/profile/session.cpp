/*
 * Tracks the state of the app and of the current run: races, game mode, launch count and scenery.
 * Races are announced through events after `isRunning` has changed, so listeners read the new
 * state. The launch count and the environment are worked out on demand and then kept.
 */
#include "foundation/profile/session.h"

#include "engine/core/random.h"
#include "engine/scene/fields.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "online/backend.h"
#include "online/streaming/trap_backend.h"
#include "online/streaming/twitch.h"
#include "platform/device.h"
#include "platform/stored_settings.h"

namespace TarvelonRunner {
namespace {

constexpr const char* LAUNCH_COUNT_SETTING = "sc";

}  // namespace

void Session::Describe(engine::Fields& fields) {
  fields.Add("lowSpecsDevice", lowSpecsDevice);
}

void Session::OnStart() {
  ctaTexts.clear();
  supportsGyroscope = engine::Use<platform::Device>().rotationRate.has_value();
  // A weak device spends nothing on tilting the camera.
  if (!lowSpecsDevice) engine::Use<platform::Device>().gyroscopeOn = true;
}

void Session::StartRace() {
  isRunning = true;
  ++raceCounts;
  raceStartedListeners.Raise();
}

void Session::EndRace() {
  isRunning = false;
  raceEndedListeners.Raise();
}

void Session::PushGameResult(int coins, int score) {
  lastScore = score;
  ctaTexts[COINS_COLLECTED_LAST_RUN] = std::to_string(coins);
}

void Session::SetCurrentGameMode(GameMode mode) {
  if (mode == GameMode::CHALLENGE) {
    Twitch::StartStream();
  } else if (currentGameMode == GameMode::CHALLENGE) {
    // `currentGameMode` still holds the old mode here, so the streams stop only on leaving
    // CHALLENGE; going from RUNNER to GOD touches neither.
    Twitch::StopStream();
    Tarvelon::Backend()->GetThreatBackend()->StopChannel();
  }
  currentGameMode = mode;
}

int Session::Count() {
  // A negative count means that this launch is not yet recorded. The stored number is raised once,
  // and later calls return the kept value.
  if (count < 0) {
    count = engine::Use<platform::StoredSettings>().AddToCount(LAUNCH_COUNT_SETTING);
  }
  return count;
}

const TerrainEnvironment& Session::NewEnvironment() {
  const std::vector<TerrainEnvironment>& all = Tarvelon::Game()->Environments();
  const int total = static_cast<int>(all.size());
  if (total == 0) throw engine::ContentError("the title data has no environment");
  if (environmentIndex < 0 || total == 1) {
    environmentIndex = engine::Random().Range(0, total);
  } else {
    // Draws from one fewer and steps over the current index. With 4 environments and index 1, a
    // draw of 0, 1 or 2 becomes 0, 2 or 3.
    const int drawn = engine::Random().Range(0, total - 1);
    environmentIndex = drawn >= environmentIndex ? drawn + 1 : drawn;
  }
  return environment.emplace(all[environmentIndex]);
}

}  // namespace TarvelonRunner
