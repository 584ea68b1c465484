/*
 * Turns game happenings into colon-joined event paths and sends them as design events through the
 * platform's analytics client. The fixed paths are built once as constants, while chunk, obstacle
 * and call-to-action names are appended at the moment of the report. Every report goes through
 * Send, which initialises the client before the first event if nobody has done so yet.
 */
#include "online/analytics/analytics_backend.h"

#include "engine/core/services.h"
#include "platform/services/analytics_client.h"

namespace TarvelonRunner {
namespace {

// Path("gameplay", "result") gives "gameplay:result". The word is copied into a string because a
// string_view can't be appended with + here. An empty word would leave a trailing colon, so
// callers filter out a name that may be empty.
std::string Path(const std::string& parent, std::string_view word) {
  return parent + ":" + std::string(word);
}

// The order of these definitions matters. They are initialised from top to bottom, and a child
// reads its parent's finished string, so a parent must stand above all that is built from it.
const std::string GAMEPLAY = "gameplay";
const std::string RESULT = Path(GAMEPLAY, "result");
// Nesting adds one level per call: "gameplay", then "gameplay:result", then
// "gameplay:result:coinsCollected".
const std::string COINSCOLLECTED = Path(RESULT, "coinsCollected");
const std::string METERSRUN = Path(RESULT, "metersRun");
const std::string DIEDINCHUNK = Path(RESULT, "diedInChunk");
const std::string DIEDBYOBSTACLE = Path(RESULT, "diedByObstacle");
const std::string ADRENALINESHOTVIDEO = Path(GAMEPLAY, "adrenalineShotVideo");
const std::string ADRENALINESHOTVIDEOWATCHED = Path(ADRENALINESHOTVIDEO, "Watched");
const std::string ADRENALINESHOTVIDEODISMISSED = Path(ADRENALINESHOTVIDEO, "Dismissed");
const std::string CHESTVIDEO = Path(GAMEPLAY, "chestVideo");
const std::string CHESTVIDEOWATCHED = Path(CHESTVIDEO, "Watched");
const std::string CHESTVIDEODISMISSED = Path(CHESTVIDEO, "Dismissed");
const std::string REWARDEDVIDEO = Path(GAMEPLAY, "rewardedVideo");
const std::string REWARDEDVIDEOOFFERED = Path(REWARDEDVIDEO, "Offered");
const std::string REWARDEDVIDEOWATCHED = Path(REWARDEDVIDEO, "Watched");
const std::string CHUNKSGENERATED = Path(GAMEPLAY, "chunksGenerated");
const std::string SESSION = "session";
const std::string RUN = Path(SESSION, "run");
const std::string DEATHSHARED = Path(SESSION, "deathShared");
const std::string DEADLYTWEET = Path(SESSION, "deadlyTweet");
const std::string COINBOXCLAIMED = Path(SESSION, "coinboxClaimed");
const std::string MYSTERYBOXCLAIMED = Path(SESSION, "mysteryboxClaimed");
const std::string CTA = "cta";
const std::string CTASHOW = Path(CTA, "show");
const std::string CTACLICK = Path(CTA, "click");
const std::string NOTIFICATIONS = "notifications";
const std::string LOCAL = Path(NOTIFICATIONS, "local");
const std::string LAUNCHLOCAL = Path(LOCAL, "launch");
const std::string PUSH = Path(NOTIFICATIONS, "push");
const std::string LAUNCHPUSH = Path(PUSH, "launch");

}  // namespace

// May be called early to have the client ready; otherwise the first Send does it. The flag is set
// only after the client's call has returned, so an exception there leaves the next report to try
// again.
void AnalyticsBackend::Initialize() {
  engine::Use<platform::AnalyticsClient>().Initialize();
  initialized = true;
}

void AnalyticsBackend::Send(const std::string& path, std::optional<float> value) {
  if (!initialized) Initialize();
  engine::Use<platform::AnalyticsClient>().SendDesignEvent(path, value);
}

// Sends three events, or four with an obstacle. Coins and metres travel as numbers, while the
// chunk and the obstacle become the last word of their path, so that each name is counted as an
// event of its own.
void AnalyticsBackend::ReportGameResult(int coinsCollected, float distanceTravelled, std::string_view chunk,
                                        std::string_view obstacle) {
  // Values are sent as float, which holds whole numbers exactly up to 16,777,216; a larger count
  // may be rounded.
  Send(COINSCOLLECTED, static_cast<float>(coinsCollected));
  Send(METERSRUN, distanceTravelled);
  Send(Path(DIEDINCHUNK, chunk));
  if (!obstacle.empty()) Send(Path(DIEDBYOBSTACLE, obstacle));
}

void AnalyticsBackend::ChunksGenerated(const std::vector<std::string>& chunksNames) {
  // A name that occurs twice is sent twice, and an empty list sends nothing.
  for (const std::string& name : chunksNames) Send(Path(CHUNKSGENERATED, name));
}

// clang-format off
void AnalyticsBackend::AdrenalineShotVideoWatched() { Send(ADRENALINESHOTVIDEOWATCHED); }
void AnalyticsBackend::AdrenalineShotVideoDismissed() { Send(ADRENALINESHOTVIDEODISMISSED); }
void AnalyticsBackend::ChestVideoWatched() { Send(CHESTVIDEOWATCHED); }
void AnalyticsBackend::ChestVideoDismissed() { Send(CHESTVIDEODISMISSED); }
void AnalyticsBackend::RewardedVideoOffered() { Send(REWARDEDVIDEOOFFERED); }
void AnalyticsBackend::RewardedVideoWatched() { Send(REWARDEDVIDEOWATCHED); }
void AnalyticsBackend::NewRun() { Send(RUN); }
void AnalyticsBackend::SharedDeath() { Send(DEATHSHARED); }
void AnalyticsBackend::DeadlyTweet() { Send(DEADLYTWEET); }
void AnalyticsBackend::CoinBoxClaimed() { Send(COINBOXCLAIMED); }
void AnalyticsBackend::MysteryBoxClaimed() { Send(MYSTERYBOXCLAIMED); }
// The name is appended unchanged, so "rate" gives "cta:show:rate", and a colon inside a name would
// add a further level.
void AnalyticsBackend::CTAShown(std::string_view name) { Send(Path(CTASHOW, name)); }
void AnalyticsBackend::CTAClicked(std::string_view name) { Send(Path(CTACLICK, name)); }
void AnalyticsBackend::GameLaunchedThroughLocalNotification() { Send(LAUNCHLOCAL); }
void AnalyticsBackend::GameLaunchedThroughPushNotification() { Send(LAUNCHPUSH); }
// clang-format on

}  // namespace TarvelonRunner
