#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "server/backend/title.h"
#include "server/common/arguments.h"
#include "server/common/router.h"
#include "server/streaming/channel.h"

namespace server {

class Database;

/// The streaming-threats server: "/channel/" for streamers' games and "/viewer/" for the viewers' page.
/// Channels live in memory; a server that stops cleanly keeps on the disk those that still wait for their streamers,
/// and the next start takes them back. What a request's network may hold is limited, by
/// AddressGroup of its address. Its requests do not wait for the database's lock, which it takes only to reserve
/// threat ids, after its own.
class StreamingService {
 public:
  /// Viewers may send the threats of `kinds`.
  StreamingService(Router& router, Database& database, std::function<Milliseconds()> clock,
                   const std::vector<ThreatKind>& kinds);
  StreamingService(const StreamingService&) = delete;
  StreamingService& operator=(const StreamingService&) = delete;

  /// Takes back the channels that the last stop kept, less those that have expired since. Once the tables are there.
  void Restore();
  /// Keeps the channels that are still kept, for the next start. Once no more requests come.
  void Save();

 private:
  void AddStreamerRoutes(Router& router);
  void AddViewerRoutes(Router& router, const std::vector<ThreatKind>& kinds);

  void Create(const Arguments& form, const std::string& from);
  Channel& OwnChannel(const Arguments& form);
  Channel& LiveChannel(const std::string& streamer);
  /// Takes `mutex` for the read.
  Json ListLive(Json (Channel::*describe)(Milliseconds) const);
  std::int64_t TakeThreatId();

  Database& database;
  std::mutex& databaseMutex;
  std::function<Milliseconds()> clock;
  std::vector<std::string> threatTypes;
  /// By the hash of the channel id. An expired one stays until its name or its room is wanted: a paused game
  /// stops polling, and never creates its channel a second time. One that is only quiet, between runs, keeps
  /// its name and its viewers.
  std::map<std::string, Channel> channels;
  std::int64_t nextThreatId = 0;
  std::int64_t reservedThreatIdsEnd = 0;
  /// Over everything above, which the routes share with no other service.
  std::mutex mutex;
};

}  // namespace server
