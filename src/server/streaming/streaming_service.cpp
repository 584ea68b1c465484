/*
 * Answers the requests of streamers' games and of viewers' pages, and owns the channels that both
 * work on. Games reach a channel by a secret id, of which only the hash is kept as the key, while
 * viewers reach it by the streamer's name. One mutex covers the channels for the whole of a
 * request, since Channel has no lock of its own. Restore and Save carry the channels over a
 * restart through the database, which has a separate mutex shared with the router.
 */
#include "server/streaming/streaming_service.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "server/common/address.h"
#include "server/common/errors.h"
#include "server/common/secrets.h"
#include "server/store/database.h"

namespace server {
namespace {

constexpr std::size_t MAX_CHANNELS = 100;
// A household with two streamers, and one more, of a hundred.
constexpr std::size_t MAX_CHANNELS_PER_NETWORK = 3;
constexpr std::int64_t THREAT_IDS_PER_RESERVATION = 256;

// The whole text must be a number: "12x" stops early, an empty text does not parse, 2147483648 is
// out of range and "-1" is negative, so all four are refused.
std::int64_t ReadThreatId(const Arguments& form) {
  const std::string text = form.Text("threatId");
  std::int32_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (error != std::errc() || end != text.data() + text.size() || id < 0) {
    throw ApiError(errors::INVALID_PARAMETERS, "\"threatId\" must be a threat's id in decimal.");
  }
  return id;
}

}  // namespace

// The routes keep a pointer to this object, so it must stay where it is for as long as the router
// may call them.
StreamingService::StreamingService(Router& router, Database& database, std::function<Milliseconds()> clock,
                                   const std::vector<ThreatKind>& kinds)
    : database(database), databaseMutex(router.DatabaseMutex()), clock(std::move(clock)) {
  for (const ThreatKind& kind : kinds) threatTypes.push_back(kind.type);
  AddStreamerRoutes(router);
  AddViewerRoutes(router, kinds);
}

void StreamingService::AddStreamerRoutes(Router& router) {
  // The inner function copies the handler, because it runs long after this helper has gone.
  // Handlers run with the mutex held and must not take it again; those that leave the answer alone
  // send an empty object.
  const auto add = [this, &router](const std::string& name, auto handler) {
    router.AddJson(
        "POST", "/channel/" + name,
        [this, handler](const Request& request) {
          const Json fields = request.form;
          Json answer = Json::object();
          const std::lock_guard lock(mutex);
          handler(Arguments(fields), AddressGroup(request.peer), answer);
          return answer;
        },
        Router::Guard::OWN);
  };
  add("create", [this](const Arguments& form, const std::string& from, Json&) { Create(form, from); });
  add("update",
      [this](const Arguments& form, const std::string&, Json& answer) { answer = OwnChannel(form).Record(clock()); });
  // OwnChannel runs before the id is read, so even a request with a bad id counts as a sign of
  // life.
  add("removeThreat",
      [this](const Arguments& form, const std::string&, Json&) { OwnChannel(form).RemoveThreat(ReadThreatId(form)); });
  add("startRun", [this](const Arguments& form, const std::string&, Json&) { OwnChannel(form).SetRunning(true); });
  add("endRun", [this](const Arguments& form, const std::string&, Json&) { OwnChannel(form).SetRunning(false); });
  add("startRespawnVote", [this](const Arguments& form, const std::string&, Json&) { OwnChannel(form).StartVote(); });
  add("stopRespawnVote", [this](const Arguments& form, const std::string&, Json& answer) {
    answer["respawn"] = OwnChannel(form).StopVote();
  });
  // Does not go through the helper above, which would already hold the mutex that ListLive takes.
  router.AddJson(
      "GET", "/channel/streaming", [this](const Request&) { return ListLive(&Channel::Record); }, Router::Guard::OWN);
}

void StreamingService::AddViewerRoutes(Router& router, const std::vector<ThreatKind>& kinds) {
  // Every action answers with the viewer's new view of the channel, and the token that it was made for.
  const auto add = [this, &router](const std::string& name, auto action) {
    router.AddJson(
        "POST", "/viewer/" + name,
        [this, action](const Request& request) {
          const Json body = Arguments::Parse(request.body);
          const Arguments arguments(body);
          const std::string streamer = arguments.Text("channel");
          const std::string from = AddressGroup(request.peer);
          const std::lock_guard lock(mutex);
          // A name that ToDisplayName cannot convert is looked up as it was sent, and ends in
          // NOT_FOUND unless a channel has exactly that name.
          Channel& channel = LiveChannel(ToDisplayName(streamer).value_or(streamer));
          std::string token = arguments.OptionalText("token");
          // The token is passed by reference: join replaces it, so the view below is already that
          // of the new viewer. An action that throws sends no view at all.
          action(channel, arguments, from, token);
          Json view = channel.ViewFor(token, clock());
          view["token"] = token;
          return view;
        },
        Router::Guard::OWN);
  };
  // Does nothing of its own. Building the view is what marks the viewer as seen, so a page that
  // polls this stays present.
  add("state", [](Channel&, const Arguments&, const std::string&, std::string&) {});
  add("join", [this](Channel& channel, const Arguments& arguments, const std::string& from, std::string& token) {
    token = channel.Join(arguments.DisplayName("name"), from, clock());
  });
  add("threat", [this](Channel& channel, const Arguments& arguments, const std::string& from, std::string& token) {
    // The id is fetched with the channels' mutex held, and TakeThreatId may then take the
    // database's. This order, channels first, is the one to keep everywhere.
    channel.SendThreat(token, arguments.Text("type"), threatTypes, from, clock(), [this] { return TakeThreatId(); });
  });
  add("vote", [this](Channel& channel, const Arguments& arguments, const std::string& from, std::string& token) {
    channel.CastVote(token, arguments.Flag("respawn"), from, clock());
  });
  // The page's buttons, which the table of threats decides.
  Json threats = Json::array();
  for (const ThreatKind& kind : kinds) {
    threats.push_back({{"type", kind.type}, {"icon", kind.icon}, {"label", kind.label}});
  }
  // Built once and copied into the handler, so it needs no lock.
  router.AddJson(
      "GET", "/viewer/threats", [answer = Json{{"threats", threats}}](const Request&) { return answer; },
      Router::Guard::OWN);
  router.AddJson(
      "GET", "/viewer/channels", [this](const Request&) { return ListLive(&Channel::Summary); }, Router::Guard::OWN);
}

// Keeps each name to one channel, on which LiveChannel relies. The same name with the same id
// resumes the channel, a name kept under another id is refused, and otherwise a new channel is
// made if the limits allow.
void StreamingService::Create(const Arguments& form, const std::string& from) {
  const std::string streamer = form.DisplayName("streamer");
  const std::string key = HashSecret(form.Text("channelId"));
  const Milliseconds now = clock();

  const auto namesake =
      std::ranges::find_if(channels, [&](auto& entry) { return entry.second.Streamer() == streamer; });
  if (namesake != channels.end() && namesake->first == key) {
    // Viewers, their tokens and the queue survive here if the streamer was away for less than ten
    // minutes. Touch must come first, as it decides that by the old time.
    namesake->second.Touch(now);
    // The game may have been closed in the middle of a run or a vote.
    namesake->second.SetRunning(false);
    // Called only to close the vote, which SetRunning(false) leaves open; the result is of no use
    // any more.
    namesake->second.StopVote();
    return;
  }
  if (namesake != channels.end()) {
    if (namesake->second.IsKept(now)) throw ApiError(errors::ID_TAKEN, "Someone is streaming under that name.");
    channels.erase(namesake);
  }
  // The same id under a new name gives up its old channel. It goes before the count below, so that
  // it does not take up one of its own network's places, and because emplace would not replace an
  // existing key.
  channels.erase(key);
  // A channel that waits for its streamer holds its name, so it counts as much as a live one.
  const auto heldFromThere = [&](auto& entry) { return entry.second.Network() == from && entry.second.IsKept(now); };
  if (static_cast<std::size_t>(std::ranges::count_if(channels, heldFromThere)) >= MAX_CHANNELS_PER_NETWORK) {
    throw ApiError(errors::FULL,
                   fmt::format("{} channels from your network are open already.", MAX_CHANNELS_PER_NETWORK));
  }
  // Only when all 100 places are taken do channels lose their time of grace: one that has been
  // silent for two minutes survives at 99 channels but is dropped at 100.
  if (channels.size() >= MAX_CHANNELS) std::erase_if(channels, [&](auto& entry) { return !entry.second.IsLive(now); });
  if (channels.size() >= MAX_CHANNELS) throw ApiError(errors::FULL, "Too many channels are live.");
  channels.emplace(key, Channel(streamer, from, now));
}

// Every request that gets its channel here also renews it, so polling keeps a channel live. The
// reference is good only while the mutex is held, since another request may erase the channel.
Channel& StreamingService::OwnChannel(const Arguments& form) {
  const auto found = channels.find(HashSecret(form.Text("channelId")));
  if (found == channels.end()) throw ApiError(errors::NOT_FOUND, "There is no such channel.");
  found->second.Touch(clock());
  return found->second;
}

Channel& StreamingService::LiveChannel(const std::string& streamer) {
  for (auto& [key, channel] : channels) {
    // Tests IsKept rather than IsLive, so viewers can still act while the game is quiet between
    // runs, when ListLive no longer shows the channel.
    if (channel.Streamer() == streamer && channel.IsKept(clock())) return channel;
  }
  throw ApiError(errors::NOT_FOUND, "Nobody is streaming under that name.");
}

Json StreamingService::ListLive(Json (Channel::*describe)(Milliseconds) const) {
  const std::lock_guard lock(mutex);
  const Milliseconds now = clock();
  // Sorts the list by streamer, as the channels themselves go by hashed key. The pointers hold
  // because the mutex is held until the list is built.
  std::map<std::string, const Channel*> byName;
  for (const auto& [key, channel] : channels) {
    if (channel.IsLive(now)) byName[channel.Streamer()] = &channel;
  }
  Json list = Json::array();
  for (const auto& [name, channel] : byName) list.push_back((channel->*describe)(now));
  return {{"channels", list}};
}

void StreamingService::Restore() {
  // Takes both mutexes together without risk of deadlock against a request that holds the first
  // and waits for the second.
  const std::scoped_lock lock(mutex, databaseMutex);
  const Milliseconds now = clock();
  Transaction transaction(database);
  for (Rows rows = database.Query("SELECT key, record FROM kept_channels"); rows.Next();) {
    try {
      Channel channel = Channel::Restored(Json::parse(rows.Text(1)));
      // The time that the server was down counts too: a channel silent for four minutes at the
      // stop and restored seven minutes later is past its ten and is left out.
      if (channel.IsKept(now)) channels.insert_or_assign(rows.Text(0), std::move(channel));
    } catch (const Json::exception&) {
      // Not a record that a stop wrote: that streamer starts afresh.
    }
  }
  // Only a clean stop writes them again; a crash must not bring back what the channels were before.
  database.Run("DELETE FROM kept_channels");
  transaction.Commit();
}

// Replaces all the saved rows, in one transaction. Changes made to a channel after this are not in
// its record, so it belongs after the last request.
void StreamingService::Save() {
  const std::scoped_lock lock(mutex, databaseMutex);
  const Milliseconds now = clock();
  Transaction transaction(database);
  database.Run("DELETE FROM kept_channels");
  for (const auto& [key, channel] : channels) {
    if (channel.IsKept(now)) database.Run("INSERT INTO kept_channels VALUES (?, ?)", key, ToText(channel.Saved()));
  }
  transaction.Commit();
}

// Must be called with the channels' mutex held, which is all that guards the two counters in
// memory.
std::int64_t StreamingService::TakeThreatId() {
  // A game ignores an id that it has seen before. Ids are reserved on the disk a block at a time, so that
  // neither a crash repeats one nor a crowd of viewers waits for a sync each.
  if (nextThreatId == reservedThreatIdsEnd) {
    const std::lock_guard lock(databaseMutex);
    Transaction transaction(database);
    // With 1 stored, 257 is written back and ids 1 to 256 are handed out from memory. After a
    // crash at id 10 the next start reads 257, so 11 to 256 are skipped but none is repeated.
    const std::int64_t first = database.FindInteger("SELECT next FROM sequences WHERE name = 'threat'").value();
    database.Run("UPDATE sequences SET next = ? WHERE name = 'threat'", first + THREAT_IDS_PER_RESERVATION);
    transaction.Commit();
    // Set only after the commit, so that no id is handed out from a block that the disk does not
    // yet show as taken.
    nextThreatId = first;
    reservedThreatIdsEnd = first + THREAT_IDS_PER_RESERVATION;
  }
  return nextThreatId++;
}

}  // namespace server
