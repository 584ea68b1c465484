#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {
class PathTerrain;
}

namespace TarvelonRunner {

/// A spawn point: each time its chunk is laid, it draws one of its candidates from that one's pool. It is a child of
/// one of the chunk's layers, whose sorting and colour it can pass on.
class ChunkObject : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void Validate(engine::ContentCheck& check) override;
  void OnCreate() override;

  void Setup();
  /// Every pool that `Setup` can draw from, each once.
  std::vector<std::string> Candidates() const;
  /// Null when the pool has nothing to give.
  engine::SceneObject* Place(int pool);
  void FreeInstance();
  void UpdateRenderers(engine::SceneObject& object) const;

 private:
  /// The pool of what to place; none leaves the point empty.
  std::optional<int> ChoosePool() const;
  void Dress(engine::SceneObject& instance) const;

  /// The candidates, by pool name. One that is listed twice comes twice as often.
  std::vector<std::string> objects;
  std::vector<std::string> rareObjects;
  std::vector<std::string> legendaryObjects;
  /// The obstacles of character missions that may take this place.
  std::vector<std::string> specialObjects;
  /// The same lists as the pools' keys, made once when the point is created.
  std::vector<int> objectsHashes;
  std::vector<int> rareObjectsHashes;
  std::vector<int> legendaryObjectsHashes;
  std::vector<int> specialObjectsHashes;

  /// The point's y counts from the surface of its layer.
  bool onGround = true;
  /// What it places gets the depth `z`.
  bool parallax = false;
  float z = 0;
  bool sort = false;
  bool tint = false;
  /// Each of the three values below is taken from the layer at every setup unless its flag is set.
  bool customOrder = false;
  int sortingOrder = 0;
  bool customLayer = false;
  engine::SortingLayer sortingLayerName;
  bool customTint = false;
  engine::Color tintColor;

  engine::Ref<engine::PathTerrain> terrain;
};

}  // namespace TarvelonRunner
