#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace platform {
struct HttpResponse;
}

namespace TarvelonRunner {

class Threat;

/// The client of the streaming-threats server (docs/protocol.md). It opens the streamer's channel, polls it for the
/// viewers' threats and gods, and runs their respawn vote. Names in its records are outside input.
class TrapBackend : public engine::Component {
 public:
  struct ThreatData {
    int id = 0;
    std::string type;
    std::string fromDisplayName;
  };
  struct GodData {
    std::string threatType;
  };
  struct UserData {
    std::string displayName;
    std::optional<GodData> god;
  };
  struct ChannelData {
    UserData streamer;
    std::vector<ThreatData> threats;
    std::vector<UserData> viewers;
  };
  struct ChannelsData {
    std::vector<ChannelData> channels;
  };
  struct StopVoteResponse {
    bool respawn = false;
  };
  using GodListEvent = engine::Event<const std::vector<UserData>&>;

  void OnCreate() override;

  /// Polling starts after `callback(true)`.
  void CreateChannel(const std::string& streamer, const std::string& channelId, std::function<void(bool)> callback);
  void StopChannel() { update = false; }
  /// Takes the oldest threat from the queue and names its sender in it. Null when there is none, or none that we know.
  Threat* PullThreat();
  /// The callback gets null when the request fails.
  void FindChallengers(std::function<void(const ChannelsData*)> callback);
  void StartRespawnVote() { PostToChannel("/channel/startRespawnVote"); }
  /// Always calls back, once; with false when the server gives no verdict.
  void StopRespawnVote(std::function<void(bool respawn)> callback);
  void StartRun() { PostToChannel("/channel/startRun"); }
  void EndRun() { PostToChannel("/channel/endRun"); }

  const std::vector<UserData>& Gods() const { return gods; }
  GodListEvent GodListChanged;

 private:
  using Form = std::vector<std::pair<const char*, std::string>>;
  using Reply = std::function<void(const platform::HttpResponse&)>;

  void Post(const char* path, const Form& form, Reply reply);
  void PostToChannel(const char* path, Reply reply = {}, Form form = {});
  engine::Routine Poll();
  void MergeGods(const std::vector<UserData>& viewers);
  void MergeThreats(const std::vector<ThreatData>& listed);

  std::deque<ThreatData> threats;
  /// The ids of those handed to the game, each of which plays only once.
  std::set<int> usedThreats;
  std::vector<UserData> gods;
  /// Where every request goes, followed by its path: our server's address, a setting.
  std::string backendURL;
  bool update = false;
  engine::TaskHandle pollLoop;
};

}  // namespace TarvelonRunner
