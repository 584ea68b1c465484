/*
 * Switches the parts of one character's skeleton on and off by changing what its slots hold. Bind
 * turns the names into slot indices and notes the attachment in each, and the other methods work
 * from that table, so it has to come first. Showing a slot puts the noted attachment back, and
 * hiding it sets null. Whether a slot is shown is read from the skeleton itself, not kept here.
 */
#include "runner/body/ragdoll_slots.h"

#include "engine/skeleton/skeleton.h"

namespace TarvelonRunner {
namespace {

// clang-format off
constexpr std::string_view NAMES[] = {
    "head_upper_skin", "head_lower_skin", "torso_upper_skin", "torso_mid_skin", "torso_lower_skin",
    "l_arm_upper_skin", "l_arm_lower_skin", "r_arm_upper_skin", "r_arm_lower_skin",
    "l_leg_upper_skin", "l_leg_lower_skin", "l_leg_feet_skin", "r_leg_upper_skin", "r_leg_lower_skin", "r_leg_feet_skin",
    "l_arm_upper_cut", "r_upper_arm_skin_cut", "l_leg_upper_cut", "r_leg_upper_skin_cut",
    "bb_head_upper", "bb_head_lower", "bb_torso_upper", "bb_torso_mid", "bb_torso_lower",
    "bb_l_arm", "bb_r_arm", "bb_l_leg", "bb_r_leg",
    "head_upper_bone", "head_lower_bone_a", "head_lower_bone_b", "torso_upper_bone", "torso_mid_bone", "torso_lower_bone",
    "l_arm_upper_bone", "l_arm_lower_bone", "r_arm_upper_bone", "r_arm_lower_bone",
    "l_leg_upper_bone", "l_leg_lower_bone_a", "l_leg_lower_bone_b", "l_leg_feet_bone",
    "r_leg_upper_bone", "r_leg_lower_bone_a", "r_leg_lower_bone_b", "r_leg_feet_bone",
    "head_lower_brain", "torso_upper_heart",
    "head_upper_cut", "head_lower_cut", "torso_mid_cut", "torso_lower_cut",
    "l_arm_lower_cut", "r_arm_lower_cut", "l_leg_lower_cut", "r_leg_lower_cut",
    "head_lower_face_normal", "head_lower_face_oh", "head_lower_face_pain", "head_lower_face_death",
};
// clang-format on
static_assert(std::size(NAMES) == static_cast<size_t>(BodySlot::Count));

}  // namespace

void RagdollSlots::Bind(engine::Skeleton& target) {
  skeleton = &target;
  // NAMES and BodySlot are matched by position alone, and the static_assert compares just their
  // lengths, so a slot moved in one must move in the other.
  for (size_t i = 0; i < attachmentsBySlots.size(); ++i) {
    const int index = skeleton->SlotIndex(NAMES[i]);
    attachmentsBySlots[i] = {index, skeleton->GetAttachment(index)};
    // Comes after the attachment is noted, or there would be nothing to put back later. The first
    // 28 slots, up to BbRLeg, keep what they hold.
    if (static_cast<BodySlot>(i) >= BodySlot::HeadUpperBone) skeleton->SetAttachment(index, nullptr);
  }
}

bool RagdollSlots::IsShown(BodySlot slot) const {
  return skeleton->GetAttachment(Index(slot)) != nullptr;
}

// A slot that was empty when bound stays empty even when shown is true.
void RagdollSlots::SetShown(BodySlot slot, bool shown) {
  const Entry& entry = attachmentsBySlots[static_cast<size_t>(slot)];
  skeleton->SetAttachment(entry.index, shown ? entry.attachment : nullptr);
}

void RagdollSlots::Show(std::initializer_list<BodySlot> slots) {
  for (BodySlot slot : slots) SetShown(slot, true);
}

void RagdollSlots::Hide(std::initializer_list<BodySlot> slots) {
  for (BodySlot slot : slots) SetShown(slot, false);
}

}  // namespace TarvelonRunner
