#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

/// Hears that a transform's world pose has changed. It hears so again only after that pose has been read.
class TransformWatcher {
 public:
  virtual void OnTransformChanged() = 0;

 protected:
  ~TransformWatcher() = default;
};

/// Where an object is: a position in space, a rotation about the view's axis and a flat scale. Depths add up along
/// the hierarchy and are never scaled.
class Transform final : public Component {
 public:
  /// A longer move in one go is a teleport, which is not drawn in between.
  static constexpr float TELEPORT_DISTANCE = 4;

  Vec3 LocalPosition() const { return position; }
  float LocalRotation() const { return rotation; }
  Vec2 LocalScale() const { return scale; }
  void SetLocalPosition(Vec3 value);
  /// Keeps the depth.
  void SetLocalPosition(Vec2 value) { SetLocalPosition({value, position.z}); }
  void SetLocalRotation(float degrees);
  void SetLocalScale(Vec2 value);
  void SetLocalScale(float uniform) { SetLocalScale({uniform, uniform}); }

  Vec3 Position() const { return {Matrix().origin, worldDepth}; }
  float Rotation() const;
  /// The product of the local scales up to the root.
  Vec2 Scale() const;
  void SetPosition(Vec3 value);
  /// Keeps the depth.
  void SetPosition(Vec2 value) { SetPosition({value, Position().z}); }
  void SetRotation(float degrees);
  void Translate(Vec2 worldOffset) { SetPosition(Position().XY() + worldOffset); }

  /// From local to world coordinates.
  const Affine& Matrix() const {
    if (stale) Recompute();
    return matrix;
  }
  Vec2 ToWorld(Vec2 local) const { return Matrix().Point(local); }
  Vec2 ToLocal(Vec2 world) const { return Matrix().InversePoint(world); }

  /// For drawing only: the pose part-way between the last two physics steps.
  const Affine& DrawnMatrix() const;
  Vec3 DrawnPosition() const { return {DrawnMatrix().origin, drawnDepth}; }
  /// Makes the move just made in this physics step a teleport, however short it was.
  void SkipInterpolation() { movedInStep = 0; }
  /// For an object that frame updates place relative to `leader`, which physics steps move: it is then drawn as
  /// far behind its real position as the leader is, and so keeps still against it. Null ends that.
  void DrawAlongWith(Transform* leader);

  void AddWatcher(TransformWatcher* watcher) { watchers.push_back(watcher); }
  void RemoveWatcher(TransformWatcher* watcher) { std::erase(watchers, watcher); }

 private:
  friend class Engine;
  friend class SceneObject;

  /// Where the engine stands among its physics steps.
  struct Stepping {
    std::uint64_t step = 1;
    /// Changes whenever a drawn pose may have.
    std::uint64_t revision = 1;
    /// The part of the last step that is not to be drawn yet.
    float lag = 0;
    bool inStep = false;
  };
  static Stepping stepping;

  const Transform* ParentTransform() const;
  void Invalidate();
  void Recompute() const;
  /// Works out the drawn pose, and whether it is the real one.
  bool DrawnIsReal() const;
  /// Whether moves count towards the current physics step's motion.
  bool RecordsMotion();

  Vec3 position;
  float rotation = 0;
  Vec2 scale{1, 1};

  mutable Affine matrix;
  mutable float worldDepth = 0;
  mutable bool stale = true;
  /// Counts the times that the pose, or one above it, changed while it was up to date.
  std::uint32_t poseChanges = 0;

  std::uint64_t movedInStep = 0;
  std::uint64_t shownInStep = 0;
  Vec3 stepTravel;
  float stepTurn = 0;
  Ref<Transform> drawnAlongWith;
  mutable std::uint64_t drawnRevision = 0;
  mutable Affine drawnMatrix;
  mutable float drawnDepth = 0;
  /// The drawn pose is the real one, since neither it nor any above it was moving in a step, nor drawn with a leader,
  /// when it was worked out; it stays so until the pose changes.
  mutable bool drawnStill = false;
  mutable std::uint32_t drawnAtPoseChanges = 0;

  std::vector<TransformWatcher*> watchers;
};

}  // namespace engine
