/*
 * Keeps a skeleton animated and paints it. Each frame the system at the end calls Advance on the
 * enabled renderers, which moves the animation state on and raises the event. Draw works out the
 * bone matrices from the local poses and paints the slots. Both get the skeleton from Built, which
 * makes it on first need and keeps it until SetData drops it.
 */
#include "engine/skeleton/skeleton_renderer.h"

#include "engine/core/clock.h"
#include "engine/render/painter.h"
#include "engine/scene/fields.h"

namespace engine {

void SkeletonRenderer::Describe(Fields& fields) {
  Renderer::Describe(fields);
  fields.Add("data", data);
  fields.Add("skin", skin);
  fields.Add("animation", animation);
  fields.Add("loop", loop);
  fields.Add("timeScale", timeScale);
  fields.Add("unscaledTime", unscaledTime);
  fields.Operation("Play", this, &SkeletonRenderer::Play);
}

void SkeletonRenderer::Validate(ContentCheck&) {
  // Building throws for an unknown skin or animation.
  if (data) Built();
}

void SkeletonRenderer::OnEnable() {
  Renderer::OnEnable();
  Use<Skeletons>().all.Add(this);
}

void SkeletonRenderer::OnDisable() {
  Renderer::OnDisable();
  Use<Skeletons>().all.Remove(this);
}

void SkeletonRenderer::SetData(Asset<SkeletonData> value) {
  data = std::move(value);
  instance.reset();
}

SkeletonRenderer::Instance& SkeletonRenderer::Built() {
  if (instance) return *instance;
  if (!data) throw std::logic_error(Path() + " has no skeleton");
  instance = std::make_shared<Instance>(data);
  // Speed, skin and animation are read just here, so a later change to these fields waits for the
  // next instance.
  instance->state.timeScale = timeScale;
  if (!skin.empty()) instance->skeleton.SetSkin(skin);
  if (!animation.empty()) instance->state.SetAnimation(0, animation, loop);
  return *instance;
}

void SkeletonRenderer::Advance(float seconds) {
  if (!data) return;
  // Called for its effect: without it the pointer copied below could still be null.
  Built();
  // Held, since a listener may swap the skeleton.
  const std::shared_ptr<Instance> advancing = instance;
  advancing->state.Advance(seconds);
  worldUpdateListeners.Raise();
}

void SkeletonRenderer::Draw(Painter& painter) {
  if (!data) return;
  Skeleton& skeleton = GetSkeleton();
  const float reach = data->reach;
  // A reach of 3 gives a square from -3 to 3 on both axes. Bones that follow transforms may lie
  // outside it, so their skeleton is drawn regardless.
  if (!skeleton.followsTransforms && !painter.Sees({-reach, -reach, 2 * reach, 2 * reach})) return;

  // One pass is enough only while parents stand before their children; otherwise a child would use
  // its parent's matrix from the last draw.
  for (int i = 0; i < skeleton.BoneCount(); ++i) {
    Skeleton::Bone& bone = skeleton.bones[i];
    const Affine& parent = bone.parent < 0 ? GetTransform().DrawnMatrix() : skeleton.bones[bone.parent].drawn;
    // A bone with drawnAt ignores its parent and pose, and its children follow it there.
    bone.drawn = bone.drawnAt ? bone.drawnAt->DrawnMatrix() : parent * skeleton.LocalPose(i);
  }
  const float depth = GetTransform().DrawnPosition().z;
  for (int index : data->drawOrder) {
    const Attachment* attachment = skeleton.GetAttachment(index);
    if (!attachment || !attachment->sprite) continue;
    const SkeletonData::Slot& slot = data->slots[index];
    painter.Place(skeleton.bones[slot.bone].drawn * attachment->placement, depth);
    painter.Draw(*attachment->sprite, Paint() * slot.color.WithAlpha(skeleton.SlotAlpha(index)),
                 slot.additive ? Blend::Additive : Blend::Normal);
  }
}

void Skeletons::OnAnimate() {
  all.ForEach([](SkeletonRenderer& renderer) {
    Guarded(&renderer,
            [&] { renderer.Advance(renderer.unscaledTime ? Time().UnscaledDeltaTime() : Time().DeltaTime()); });
  });
}

}  // namespace engine
