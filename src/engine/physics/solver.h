#pragma once

// What the physics module's own sources share. Nothing outside the module includes this.

#include <box2d/box2d.h>

#include "engine/core/math.h"

namespace engine {

class Collider;

inline b2Vec2 ToSolver(Vec2 v) {
  return {v.x, v.y};
}

inline Vec2 FromSolver(b2Vec2 v) {
  return {v.x, v.y};
}

inline Collider& ColliderOf(b2Fixture* fixture) {
  return *reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

/// Calls `visit(fixture, child)` for each shape, or edge of a chain, whose box meets `box`.
template <class Visit>
void ForEachShapeIn(b2World& world, const b2AABB& box, Visit visit) {
  // The world's own query would not say which edge of a chain it found.
  struct Query {
    const b2BroadPhase& tree;
    Visit& visit;

    bool QueryCallback(int32 id) {
      const auto& proxy = *static_cast<b2FixtureProxy*>(tree.GetUserData(id));
      visit(proxy.fixture, proxy.childIndex);
      return true;
    }
  } query{world.GetContactManager().m_broadPhase, visit};
  query.tree.Query(&query, box);
}

}  // namespace engine
