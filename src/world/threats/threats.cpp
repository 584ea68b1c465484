#include "world/threats/threats.h"

#include <algorithm>

#include "world/threats/falling_threats.h"
#include "world/threats/half_gravity_threat.h"

namespace TarvelonRunner {
namespace {

OneChunkThreat minefield("minefield");
OneChunkThreat bearTrap("beartrap");
OneChunkThreat chainsaw("chainsaw");
OneChunkThreat knight("knight");
HalfGravityThreat halfGravity;
ChickenStormThreat chickenStorm;
AcidRainThreat acidRain;
AnvilThreat anvil;

}  // namespace

Threat& Threats::MINEFIELD_THREAT = minefield;
Threat& Threats::BEAR_TRAP_THREAT = bearTrap;
Threat& Threats::CHAINSAW_THREAT = chainsaw;
Threat& Threats::KNIGHT_THREAT = knight;
Threat& Threats::HALF_GRAVITY_THREAT = halfGravity;
Threat& Threats::CHICKEN_STORM_THREAT = chickenStorm;
Threat& Threats::ACID_RAIN_THREAT = acidRain;
Threat& Threats::ANVIL_THREAT = anvil;

const std::array<Threat*, 8> Threats::ALL = {&minefield,   &bearTrap,     &chainsaw, &knight,
                                             &halfGravity, &chickenStorm, &acidRain, &anvil};

Threat* Threats::WithHashtag(std::string_view hashtag) {
  const auto found = std::ranges::find(ALL, hashtag, &Threat::Hashtag);
  return found == ALL.end() ? nullptr : *found;
}

}  // namespace TarvelonRunner
