#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "server/common/json.h"
#include "server/common/time.h"

namespace server {

/// One streamer's channel: who is watching, the threats that they have sent, and their vote.
/// What breaks a rule throws an ApiError and changes nothing. A network is what AddressGroup makes of an address: no
/// one network may hold more than a small share of the viewers, the queue or a vote.
class Channel {
 public:
  Channel(std::string streamer, std::string network, Milliseconds now)
      : streamer(std::move(streamer)), network(std::move(network)), lastHeard(now) {}

  const std::string& Streamer() const { return streamer; }
  /// The network from which the channel was created.
  const std::string& Network() const { return network; }
  /// Whether the streamer's game is still polling.
  bool IsLive(Milliseconds now) const;
  /// Whether the channel still waits for its streamer: a game goes quiet between runs, and its viewers, their
  /// tokens, cool-downs and threats stay for that long.
  bool IsKept(Milliseconds now) const;

  // The streamer's side.

  /// Notes a sign of life. A channel that was no longer kept starts again with nobody in it.
  void Touch(Milliseconds now);
  void SetRunning(bool value);
  void RemoveThreat(std::int64_t id);
  void StartVote();
  /// True when more viewers voted for a revive than against.
  bool StopVote();
  /// The record that the game reads.
  Json Record(Milliseconds now) const;

  /// Everything that a restart of the server must keep: the viewers with their networks, hashes of their tokens and
  /// cool-downs, the waiting threats, and the number of the last vote, which closes.
  Json Saved() const;
  /// Throws Json's exceptions for a record that Saved did not make.
  static Channel Restored(const Json& saved);

  // The viewers' side.

  /// Returns the token by which the viewer acts from now on.
  std::string Join(const std::string& name, const std::string& from, Milliseconds now);
  /// `types` are those that viewers may send.
  void SendThreat(const std::string& token, const std::string& type, const std::vector<std::string>& types,
                  const std::string& from, Milliseconds now, const std::function<std::int64_t()>& takeId);
  void CastVote(const std::string& token, bool respawn, const std::string& from, Milliseconds now);
  /// What anyone may see.
  Json Summary(Milliseconds now) const;
  /// The summary, the queue, the vote, and the viewer's own standing if the token is known.
  Json ViewFor(const std::string& token, Milliseconds now);

 private:
  struct Viewer {
    bool IsPresent(Milliseconds now) const;

    std::string name;
    std::string network;
    std::string tokenHash;
    Milliseconds lastSeen = 0;
    Milliseconds nextThreatTime = 0;
    std::string lastThreatType;  // empty until the first makes the viewer a god
    std::int64_t votedIn = 0;    // the number of the last vote taken part in
  };

  struct Threat {
    std::int64_t id;
    std::string type;
    std::string sender;
    std::string network;
  };

  struct Vote {
    bool Revives() const { return yes > no; }

    std::int64_t number = 0;  // 0 before the first
    bool open = false;
    int yes = 0;
    int no = 0;
    std::map<std::string, int> votesByNetwork;
  };

  Viewer* FindViewer(const std::string& token, Milliseconds now);
  Viewer& RequireViewer(const std::string& token, Milliseconds now);
  Json ThreatList(std::size_t limit) const;

  std::string streamer;
  std::string network;
  Milliseconds lastHeard;
  bool running = false;
  std::vector<Viewer> viewers;
  std::vector<Threat> threats;  // oldest first
  Vote vote;
};

}  // namespace server
