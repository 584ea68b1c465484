#pragma once

#include <array>
#include <span>

#include "engine/physics/physics.h"

namespace TarvelonRunner {

/// Feels for the ground around a round foot, and smooths its slope from one probe to the next.
class FloorProbe {
 public:
  /// By overlap. Gives the contacts that count as ground, which last until the next probe.
  std::span<const engine::Hit> Touch(engine::Vec2 center, float radius, engine::LayerMask layers);
  /// By a fan of rays, for a floor that the foot may have sunk into.
  void Scan(engine::Vec2 center, float radius, engine::LayerMask layers);
  /// By one ray straight down.
  void LookDown(engine::Vec2 center, float reach, engine::LayerMask layers);

  bool IsOnFloor() const { return onFloor; }
  /// On the floor, or nearly.
  bool IsCloseFloor() const { return closeToFloor; }
  /// Zero while no floor is known.
  engine::Vec2 GroundNormal() const { return groundNormal; }

 private:
  void Settle(engine::Vec2 normalSum, int count);

  std::array<engine::Hit, 5> floorHits;
  engine::Vec2 groundNormal;
  bool onFloor = false;
  bool closeToFloor = false;
};

}  // namespace TarvelonRunner
