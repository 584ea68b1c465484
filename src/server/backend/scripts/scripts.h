#pragma once

#include <span>
#include <stdexcept>

#include "server/backend/call.h"

namespace server {

/// Something that the game asks the back end to do by name. `run` gets the request's "args" as its arguments.
struct Script {
  std::string_view name;
  Json (*run)(PlayerCall& call);
};

/// Thrown by a script whose request is well formed but against the rules. Whatever it had changed is undone.
class Refusal : public std::runtime_error {
 public:
  Refusal(const char* name, const std::string& message) : std::runtime_error(message), name(name) {}

  const char* name;
};

// Far beyond any real run; larger numbers are rejected as absurd.
constexpr std::int64_t MAX_RUN_METRES = 100'000;
constexpr std::int64_t MAX_RUN_COUNT = 100'000;  // coins, or steps of a mission

std::span<const Script> RewardScripts();
std::span<const Script> CharacterScripts();
std::span<const Script> DailyMissionScripts();
std::span<const Script> ProfileScripts();

/// Uses up one reported video, or refuses.
void SpendVideo(Player& player);

/// Pays `reward` and gives the usual answer. Scripts differ in how they spell its key.
Json Pay(Player& player, const char* rewardKey, std::int64_t reward);

/// Grants the secret character when every character mission is complete.
void GrantSecretCharacterIfEarned(PlayerCall& call);

void AddScriptRoute(Router& router, const Services& services);

}  // namespace server
