/*
 * Keeps the state of one stream between requests and works out, from the times passed in, who is
 * still there. The streamer's calls go through Touch, which renews the channel or empties it after
 * too long a silence. A viewer gets a token from Join, and later calls find the viewer by that
 * token's hash. Viewers fill one queue of threats, which the streamer's game empties by id, and
 * votes are told apart by a rising number. Nothing here locks or reads a clock, so the caller must
 * let in one thread at a time.
 */
#include "server/streaming/channel.h"

#include <fmt/format.h>

#include <algorithm>

#include "server/common/errors.h"
#include "server/common/secrets.h"

namespace server {
namespace {

constexpr Milliseconds CHANNEL_TIMEOUT = MINUTE;
// A streamer goes back to the menu after every run, signs in again and may stop to look at the results first.
constexpr Milliseconds CHANNEL_KEPT_FOR = 10 * MINUTE;
constexpr Milliseconds VIEWER_ABSENT_AFTER = MINUTE;
// Later than that, because the game drops a god only on seeing the viewer listed without the title.
constexpr Milliseconds VIEWER_FORGOTTEN_AFTER = 10 * MINUTE;
constexpr Milliseconds THREAT_COOL_DOWN = 20 * SECOND;
constexpr std::size_t MAX_VIEWERS = 500;
constexpr std::size_t MAX_THREATS = 256;
// A household watching together, one in sixty of a full channel; as many votes; a sixteenth of the queue.
constexpr std::size_t MAX_VIEWERS_PER_NETWORK = 8;
constexpr int MAX_VOTES_PER_NETWORK = 8;
constexpr std::size_t MAX_THREATS_PER_NETWORK = 16;
constexpr std::size_t THREATS_SHOWN_TO_VIEWERS = 5;
constexpr std::size_t TOKEN_BYTES = 16;

}  // namespace

// The bound is strict: a viewer last seen exactly a minute ago is already absent, and Join then
// gives the name to whoever asks for it.
bool Channel::Viewer::IsPresent(Milliseconds now) const {
  return now - lastSeen < VIEWER_ABSENT_AFTER;
}

bool Channel::IsLive(Milliseconds now) const {
  return now - lastHeard < CHANNEL_TIMEOUT;
}

// Outlasts IsLive. Two minutes after the last poll a channel is no longer live, yet it is still
// kept, with its viewers and its queue.
bool Channel::IsKept(Milliseconds now) const {
  return now - lastHeard < CHANNEL_KEPT_FOR;
}

void Channel::Touch(Milliseconds now) {
  // Must be tested before lastHeard is renewed, or the channel would always seem kept. After
  // eleven silent minutes this empties it. The vote's number may go back to 0 only because the
  // viewers, who remember the numbers they voted in, go at the same time.
  if (!IsKept(now)) {
    viewers.clear();
    threats.clear();
    vote = {};
  }
  lastHeard = now;
  std::erase_if(viewers, [&](const Viewer& viewer) { return now - viewer.lastSeen >= VIEWER_FORGOTTEN_AFTER; });
}

// Starting a run closes an open vote without reporting its result. Ending a run leaves the vote as
// it is, so a caller that wants it closed must also call StopVote.
void Channel::SetRunning(bool value) {
  running = value;
  if (running) vote.open = false;  // in case the request that should have closed it was lost
}

// An id that is not in the queue is no error, so the game may repeat a request whose answer it did
// not get.
void Channel::RemoveThreat(std::int64_t id) {
  std::erase_if(threats, [&](const Threat& threat) { return threat.id == id; });
}

// Replaces the whole vote, so the counts and the shares of the networks start from zero, even if
// the last vote was still open. The higher number alone lets everyone vote again: a viewer with
// votedIn 3 does not match vote 4.
void Channel::StartVote() {
  vote = {.number = vote.number + 1, .open = true};
}

// Only the call that closes an open vote can return true; a second one returns false. A tie
// returns false as well. The counts stay, so ViewFor can go on showing the result.
bool Channel::StopVote() {
  return std::exchange(vote.open, false) && vote.Revives();
}

// Takes from the front, so a limit keeps the threats that have waited longest. The sender's
// network is left out, since this list goes to the game and to viewers.
Json Channel::ThreatList(std::size_t limit) const {
  Json list = Json::array();
  for (const Threat& threat : threats) {
    if (list.size() == limit) break;
    list.push_back({{"id", threat.id}, {"type", threat.type}, {"fromDisplayName", threat.sender}});
  }
  return list;
}

// Restored reads these same keys, so the two must change together. Of the vote only the number is
// kept, because the viewers' votedIn refers to it: were it to restart at 0, a viewer who had voted
// in vote 3 would be refused at the third vote after the restart.
Json Channel::Saved() const {
  Json saved = {{"streamer", streamer}, {"network", network},       {"lastHeard", lastHeard},  {"running", running},
                {"vote", vote.number},  {"viewers", Json::array()}, {"threats", Json::array()}};
  for (const Viewer& viewer : viewers) {
    saved["viewers"].push_back({{"name", viewer.name},
                                {"network", viewer.network},
                                {"tokenHash", viewer.tokenHash},
                                {"lastSeen", viewer.lastSeen},
                                {"nextThreatTime", viewer.nextThreatTime},
                                {"lastThreatType", viewer.lastThreatType},
                                {"votedIn", viewer.votedIn}});
  }
  for (const Threat& threat : threats) {
    saved["threats"].push_back(
        {{"id", threat.id}, {"type", threat.type}, {"sender", threat.sender}, {"network", threat.network}});
  }
  return saved;
}

// A missing key or a value of the wrong type throws. A key added here with at() therefore rejects
// records saved without it, and StreamingService::Restore drops such channels.
Channel Channel::Restored(const Json& saved) {
  Channel channel(saved.at("streamer"), saved.at("network"), saved.at("lastHeard"));
  channel.running = saved.at("running");
  channel.vote.number = saved.at("vote");
  for (const Json& viewer : saved.at("viewers")) {
    channel.viewers.push_back({.name = viewer.at("name"),
                               .network = viewer.at("network"),
                               .tokenHash = viewer.at("tokenHash"),
                               .lastSeen = viewer.at("lastSeen"),
                               .nextThreatTime = viewer.at("nextThreatTime"),
                               .lastThreatType = viewer.at("lastThreatType"),
                               .votedIn = viewer.at("votedIn")});
  }
  for (const Json& threat : saved.at("threats")) {
    channel.threats.push_back({threat.at("id"), threat.at("type"), threat.at("sender"), threat.at("network")});
  }
  return channel;
}

Json Channel::Record(Milliseconds now) const {
  Json users = Json::array();
  for (const Viewer& viewer : viewers) {
    // A viewer who has sent a threat loses the title on falling absent but stays in the list with
    // a null god. Showing up again with the same token brings the title back, as lastThreatType is
    // not cleared.
    const bool isGod = !viewer.lastThreatType.empty() && viewer.IsPresent(now);
    users.push_back(
        {{"displayName", viewer.name}, {"god", isGod ? Json{{"threatType", viewer.lastThreatType}} : Json()}});
  }
  return {{"streamer", {{"displayName", streamer}, {"god", nullptr}}},
          {"threats", ThreatList(MAX_THREATS)},
          {"viewers", users}};
}

std::string Channel::Join(const std::string& name, const std::string& from, Milliseconds now) {
  // A name held by an absent viewer can be taken over. The entry is then reused, so cool-down,
  // title and votedIn carry over and rejoining does not reset them.
  auto viewer = std::ranges::find(viewers, name, &Viewer::name);
  if (viewer != viewers.end() && viewer->IsPresent(now)) {
    throw ApiError(errors::ID_TAKEN, "Someone here already has that name.");
  }
  // Leaves out the entry of the same name, which is about to be reused and must be neither counted
  // twice nor erased below.
  const auto fromThere = [&](const Viewer& other) { return other.network == from && other.name != name; };
  if (static_cast<std::size_t>(std::ranges::count_if(viewers, fromThere)) >= MAX_VIEWERS_PER_NETWORK) {
    // Those who left make room first: someone who reloads the page comes back under a new name or token.
    std::erase_if(viewers, [&](const Viewer& other) { return fromThere(other) && !other.IsPresent(now); });
    if (static_cast<std::size_t>(std::ranges::count_if(viewers, fromThere)) >= MAX_VIEWERS_PER_NETWORK) {
      throw ApiError(errors::FULL,
                     fmt::format("{} viewers here are on your network already.", MAX_VIEWERS_PER_NETWORK));
    }
  }
  // Searched for again because erasing may have moved the entries and left the first iterator
  // invalid.
  viewer = std::ranges::find(viewers, name, &Viewer::name);
  if (viewer == viewers.end()) {
    if (viewers.size() >= MAX_VIEWERS)
      std::erase_if(viewers, [&](const Viewer& other) { return !other.IsPresent(now); });
    if (viewers.size() >= MAX_VIEWERS) throw ApiError(errors::FULL, "This channel is full.");
    viewer = viewers.insert(viewers.end(), Viewer{.name = name});
  }
  std::string token = RandomToken(TOKEN_BYTES);
  viewer->network = from;
  // Only the hash is stored, so the token can be handed out just this once. Overwriting the hash
  // also ends the use of any earlier token for this name.
  viewer->tokenHash = HashSecret(token);
  viewer->lastSeen = now;
  return token;
}

// Any call with a known token counts as a sign of life, even if the action is then refused. The
// pointer leads into the vector, so it must not be used after viewers are added or erased.
Channel::Viewer* Channel::FindViewer(const std::string& token, Milliseconds now) {
  const auto viewer = std::ranges::find(viewers, HashSecret(token), &Viewer::tokenHash);
  if (viewer == viewers.end()) return nullptr;
  viewer->lastSeen = now;
  return &*viewer;
}

Channel::Viewer& Channel::RequireViewer(const std::string& token, Milliseconds now) {
  Viewer* viewer = FindViewer(token, now);
  if (!viewer) throw ApiError(errors::NOT_SIGNED_IN, "Enter your name first.");
  return *viewer;
}

void Channel::SendThreat(const std::string& token, const std::string& type, const std::vector<std::string>& types,
                         const std::string& from, Milliseconds now, const std::function<std::int64_t()>& takeId) {
  Viewer& viewer = RequireViewer(token, now);
  if (!std::ranges::count(types, type)) throw ApiError(errors::INVALID_PARAMETERS, "There is no such threat.");
  if (now < viewer.nextThreatTime) throw ApiError(errors::TOO_SOON, "Wait a moment before you send another.");
  if (static_cast<std::size_t>(std::ranges::count(threats, from, &Threat::network)) >= MAX_THREATS_PER_NETWORK) {
    throw ApiError(errors::FULL,
                   fmt::format("{} threats from your network are waiting already.", MAX_THREATS_PER_NETWORK));
  }
  if (threats.size() >= MAX_THREATS) throw ApiError(errors::FULL, "Too many threats are waiting already.");
  // The id is taken after every check has passed, so a refused threat uses none up. If takeId
  // throws, nothing is queued and the cool-down below does not start.
  threats.push_back({takeId(), type, viewer.name, from});
  viewer.lastThreatType = type;
  // A threat sent at second 100 allows the next at second 120 exactly.
  viewer.nextThreatTime = now + THREAT_COOL_DOWN;
}

void Channel::CastVote(const std::string& token, bool respawn, const std::string& from, Milliseconds now) {
  Viewer& viewer = RequireViewer(token, now);
  if (!vote.open) throw ApiError(errors::WRONG_MOMENT, "No vote is open.");
  // A new viewer's votedIn is 0 and an open vote's number is at least 1, so nobody seems to have
  // voted before doing so.
  if (viewer.votedIn == vote.number) throw ApiError(errors::WRONG_MOMENT, "You have voted already.");
  // Counted apart from the viewers, who may come and go while the vote lasts.
  int& fromThere = vote.votesByNetwork[from];
  if (fromThere >= MAX_VOTES_PER_NETWORK) {
    throw ApiError(errors::FULL, fmt::format("{} votes from your network are in already.", MAX_VOTES_PER_NETWORK));
  }
  ++fromThere;
  viewer.votedIn = vote.number;
  ++(respawn ? vote.yes : vote.no);
}

Json Channel::Summary(Milliseconds now) const {
  const auto present = std::ranges::count_if(viewers, [&](const Viewer& viewer) { return viewer.IsPresent(now); });
  // The running flag keeps its last value when the game falls silent, so it is shown only while
  // the channel is live.
  const bool live = IsLive(now);
  return {{"streamer", streamer}, {"live", live}, {"running", live && running}, {"viewerCount", present}};
}

Json Channel::ViewFor(const std::string& token, Milliseconds now) {
  // Comes before Summary so that the viewer who asks is counted as present, even when coming back
  // after more than a minute. An unknown token is no error and leaves "viewer" null.
  const Viewer* viewer = FindViewer(token, now);
  Json view = Summary(now);
  view["threatCount"] = threats.size();
  view["nextThreats"] = ThreatList(THREATS_SHOWN_TO_VIEWERS);
  view["vote"] = nullptr;
  view["viewer"] = nullptr;
  if (vote.number > 0) {
    view["vote"] = {{"open", vote.open}, {"yes", vote.yes}, {"no", vote.no}, {"respawn", vote.Revives()}};
  }
  if (viewer) {
    view["viewer"] = {{"name", viewer->name},
                      {"coolDown", std::max<Milliseconds>(viewer->nextThreatTime - now, 0)},
                      {"voted", vote.number > 0 && viewer->votedIn == vote.number}};
  }
  return view;
}

}  // namespace server
