/*
 * Runs a threat through its states: each public step sets the state first and then calls the
 * private hook of the derived class, which thus already sees the new state.
 */
#include "world/threats/threat.h"

#include "engine/core/hash.h"
#include "engine/core/random.h"
#include "foundation/utils/utils.h"
#include "world/threats/threats.h"

namespace TarvelonRunner {

Threat::Threat(std::string_view hashtag, std::string_view chunksName) : hashtag(hashtag), icon(hashtag) {
  SetChunksName(chunksName);
}

void Threat::SetChunksName(std::string_view name) {
  chunksName = StringUtils::ToLower(std::string(name));
  chunksHash = engine::Hash(chunksName);
}

Threat& Threat::GetRandomThreat() {
  Threat& threat = *engine::Random().Pick(Threats::ALL);
  // The object is shared and may still carry the sender of an earlier use.
  threat.fromUsername.clear();
  return threat;
}

void Threat::Initialize() {
  state = State::READY;
  Setup();
}

void Threat::ActivateInternal() {
  state = State::ACTIVE;
  Activate();
}

void Threat::DeactivateInternal() {
  state = State::DEACTIVE;
  Deactivate();
}

}  // namespace TarvelonRunner
