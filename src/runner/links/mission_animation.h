#pragma once

#include <string>

namespace TarvelonRunner {

class CharacterMission;

/// What the obstacle of that name plays when it serves the mission, in the environment of that hash. Empty for nothing.
std::string ChooseMissionAnimation(const CharacterMission& mission, const std::string& obstacleName, int environment);

}  // namespace TarvelonRunner
