#pragma once

#include "engine/core/roster.h"
#include "engine/core/services.h"
#include "engine/render/renderer.h"
#include "engine/skeleton/animation_state.h"

namespace engine {

/// Animates and shows a skeleton, in the world or below a canvas.
class SkeletonRenderer : public Renderer {
 public:
  void Describe(Fields& fields) override;
  void Validate(ContentCheck& check) override;
  void OnEnable() override;
  void OnDisable() override;
  void Draw(Painter& painter) override;

  const Asset<SkeletonData>& Data() const { return data; }
  /// Starts over with a new skeleton and a new animation state, to which listeners have to be added again.
  void SetData(Asset<SkeletonData> value);
  /// Both are built on first use, also on an inactive object. They throw while there is no data.
  Skeleton& GetSkeleton() { return Built().skeleton; }
  AnimationState& State() { return Built().state; }

  /// Plays an animation once on track 0.
  void Play(const std::string& name) { State().SetAnimation(0, name, false); }
  /// Poses the skeleton, as every frame does.
  void Advance(float seconds);

  /// Raised each frame when the animations have posed the skeleton; listeners may read bones and pose them anew.
  Event<> worldUpdateListeners;
  bool unscaledTime = false;

 private:
  struct Instance {
    explicit Instance(Asset<SkeletonData> data) : skeleton(std::move(data)), state(skeleton) {}
    Skeleton skeleton;
    AnimationState state;
  };

  Instance& Built();

  Asset<SkeletonData> data;
  std::string skin;
  /// Played on track 0 from the start.
  std::string animation;
  bool loop = true;
  float timeScale = 1;

  std::shared_ptr<Instance> instance;
};

/// Advances every enabled skeleton, after the components' frame updates.
class Skeletons : public System {
 public:
  void OnAnimate() override;

 private:
  friend class SkeletonRenderer;
  Roster<SkeletonRenderer> all;
};

}  // namespace engine
