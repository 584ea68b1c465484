// What losses and burns do to a ragdoll's looks and life.

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/skeleton/skeleton.h"
#include "runner/body/ragdoll.h"
#include "runner/player/player_character_controller.h"

namespace TarvelonRunner {
namespace {

using enum BodySlot;
using Part = BodyParts;

constexpr float DEADLY_INJURY_SECONDS = 3;
// For each burning part, in each physics step.
constexpr float BURN_STOP_CHANCE = 0.002f;
// Includes the chance to stop, as one draw decides both: up to 0.002 the fire goes out, and from
// there to 0.05 the part is hurt, which leaves 4.8 percent for damage.
constexpr float BURN_STOP_OR_HURT_CHANCE = 0.05f;
constexpr int MAX_BURN_DAMAGE = 4;

// Fatal sets dead at once, DeadlyInjury starts the countdown in AdvanceDeadlyInjury, and Lives
// does neither.
enum class Outcome { Lives, DeadlyInjury, Fatal };

struct Loss {
  std::string_view bone;
  Outcome outcome;
  /// The cuts show only while this does: a burnt part has no flesh to cut.
  BodySlot skin;
  // An initializer_list only refers to its elements. They last here because the tables are
  // initialised directly at namespace scope; a row built in a function and returned would refer to
  // elements that are gone.
  std::initializer_list<BodySlot> cuts;
  std::initializer_list<int> partsLostWithIt;
};

// By part number.
const Loss LOSSES[Part::COUNT] = {
    {"head_upper", Outcome::Lives, HeadUpperSkin, {HeadUpperCut, HeadLowerBrain}, {}},
    {"head_lower", Outcome::Fatal, HeadLowerSkin, {HeadLowerCut}, {Part::UPPER_HEAD}},
    {"torso_upper",
     Outcome::Fatal,
     TorsoMidSkin,
     {TorsoMidCut, TorsoUpperHeart},
     {Part::UPPER_HEAD, Part::LOWER_HEAD, Part::LEFT_ARM, Part::RIGHT_ARM}},
    {"torso_mid", Outcome::Fatal, TorsoMidSkin, {TorsoLowerCut}, {Part::LOWER_TORSO, Part::LEFT_LEG, Part::RIGHT_LEG}},
    {"torso_lower", Outcome::DeadlyInjury, TorsoLowerSkin, {TorsoLowerCut}, {Part::LEFT_LEG, Part::RIGHT_LEG}},
    {"l_arm_lower", Outcome::Lives, LArmLowerSkin, {LArmLowerCut}, {}},
    {"r_arm_lower", Outcome::Lives, RArmLowerSkin, {RArmLowerCut}, {}},
    {"l_leg_lower", Outcome::Lives, LLegLowerSkin, {LLegLowerCut}, {}},
    {"r_leg_lower", Outcome::Lives, RLegLowerSkin, {RLegLowerCut}, {}},
};

// Serves both losses and burns. The box doubles as the sign that the limb is still there:
// LoseBodyPart hides it and BurnLimb tests it.
struct Limb {
  /// Hidden once the limb is lost.
  BodySlot box;
  /// Covers the stump.
  BodySlot upperSkin;
  std::initializer_list<BodySlot> lowerSkins;
  std::initializer_list<BodySlot> bones;
};

// By part number, from the left arm on.
const Limb LIMBS[] = {
    {BbLArm, LArmUpperSkin, {LArmLowerSkin}, {LArmLowerBone}},
    {BbRArm, RArmUpperSkin, {RArmLowerSkin}, {RArmLowerBone}},
    {BbLLeg, LLegUpperSkin, {LLegLowerSkin, LLegFeetSkin}, {LLegFeetBone, LLegLowerBoneB}},
    {BbRLeg, RLegUpperSkin, {RLegLowerSkin, RLegFeetSkin}, {RLegFeetBone, RLegLowerBoneA, RLegLowerBoneB}},
};

const Limb* LimbOf(int part) {
  // Relies on the four limbs having the last part numbers, in the order of LIMBS: the left arm
  // gives row 0 and the right leg row 3. Head and torso parts give null.
  return part >= Part::LEFT_ARM ? &LIMBS[part - Part::LEFT_ARM] : nullptr;
}

}  // namespace

void Ragdoll::LoseUpperHead() {
  LoseBodyPart(Part::UPPER_HEAD);
}

void Ragdoll::LoseLowerHead() {
  LoseBodyPart(Part::LOWER_HEAD);
}

void Ragdoll::LoseUpperTorso() {
  LoseBodyPart(Part::UPPER_TORSO);
}

void Ragdoll::LoseMidTorso() {
  LoseBodyPart(Part::MID_TORSO);
}

void Ragdoll::LoseLowerTorso() {
  LoseBodyPart(Part::LOWER_TORSO);
}

void Ragdoll::LoseLeftArm() {
  LoseBodyPart(Part::LEFT_ARM);
}

void Ragdoll::LoseRightArm() {
  LoseBodyPart(Part::RIGHT_ARM);
}

void Ragdoll::LoseLeftLeg() {
  LoseBodyPart(Part::LEFT_LEG);
}

void Ragdoll::LoseRightLeg() {
  LoseBodyPart(Part::RIGHT_LEG);
}

void Ragdoll::LoseBodyPart(int part) {
  const Loss& loss = LOSSES[part];
  // Only sets the flag; the controller hears of it from the next OnFrame.
  if (loss.outcome == Outcome::Fatal) dead = true;
  if (loss.outcome == Outcome::DeadlyInjury) {
    deadlyInjured = true;
    onDeadlyInjury.Raise();
  }

  const Limb* limb = LimbOf(part);
  // Has to be read before any slot changes. For a limb that was burnt before, the skin is already
  // hidden, so no cut appears on bare bone.
  if (slots.IsShown(loss.skin)) {
    slots.Show(loss.cuts);
    if (limb) slots.Hide({limb->upperSkin});
  }
  // Done for a burnt limb as well, so that a later burn finds it gone.
  if (limb) slots.Hide({limb->box});

  controller->DeactivateBodyPart(part);
  // These parts come off through the bone tree in ReleaseBone, but the controller has to be told
  // of each one. Losing the lower torso, for example, deactivates three parts: itself and both
  // legs.
  for (int other : loss.partsLostWithIt) controller->DeactivateBodyPart(other);
  ReleaseBone(GetSkeleton().BoneIndex(loss.bone));
  hurt = true;
}

void Ragdoll::AdvanceDeadlyInjury() {
  // Setting dead ends the countdown, so onDeadlyInjuryEnd is raised only once for a body. A runner
  // who dies of something else first never raises it.
  if (!deadlyInjured || dead) return;
  accumToDie += engine::Time().DeltaTime();
  if (accumToDie <= DEADLY_INJURY_SECONDS) return;
  onDeadlyInjuryEnd.Raise();
  dead = true;
}

void Ragdoll::BurnUpperHead() {
  // Losing an unburnt upper head shows the brain, so a visible brain means that there is no skull
  // left to bare.
  if (!slots.IsShown(HeadLowerBrain)) slots.Show({HeadUpperBone});
  slots.Show({HeadLowerBoneA, HeadLowerBoneB});
  // The death face is not in the list, so a burning corpse keeps it.
  slots.Hide({HeadUpperSkin, HeadLowerSkin, HeadLowerFaceNormal, HeadLowerFaceOh, HeadLowerFacePain});
  QueueBurn(Part::UPPER_HEAD);
}

void Ragdoll::BurnLowerHead() {
  BurnUpperHead();
  QueueBurn(Part::LOWER_HEAD);
}

void Ragdoll::BurnUpperTorso() {
  // The fire spreads before the part itself is queued. With all limbs present the queue gains the
  // left leg, right leg, lower torso, left arm, right arm and upper torso; the head and the middle
  // torso are not queued.
  BurnLowerTorso();
  BurnLeftArm();
  BurnRightArm();
  slots.Show({TorsoUpperBone, LArmUpperBone, RArmUpperBone, HeadLowerCut});
  slots.Hide({TorsoUpperSkin, LArmUpperCut, RArmUpperCut});
  QueueBurn(Part::UPPER_TORSO);
}

void Ragdoll::BurnMidTorso() {
  BurnLowerTorso();
  QueueBurn(Part::MID_TORSO);
}

void Ragdoll::BurnLowerTorso() {
  BurnLeftLeg();
  BurnRightLeg();
  if (slots.IsShown(BodySlot::BbTorsoLower)) {
    slots.Show({LLegLowerBoneA, RLegLowerBoneA, LLegUpperBone, RLegUpperBone, TorsoLowerBone});
  }
  slots.Show({TorsoMidBone, TorsoUpperHeart});
  slots.Hide({LLegUpperSkin, RLegUpperSkin, LLegUpperCut, RLegUpperCut, TorsoLowerSkin, TorsoMidSkin});
  QueueBurn(Part::LOWER_TORSO);
}

void Ragdoll::BurnLeftArm() {
  BurnLimb(Part::LEFT_ARM);
}

void Ragdoll::BurnRightArm() {
  BurnLimb(Part::RIGHT_ARM);
}

void Ragdoll::BurnLeftLeg() {
  BurnLimb(Part::LEFT_LEG);
}

void Ragdoll::BurnRightLeg() {
  BurnLimb(Part::RIGHT_LEG);
}

void Ragdoll::BurnLimb(int part) {
  // Valid only for arms and legs, as LimbOf gives null for the other parts.
  const Limb& limb = *LimbOf(part);
  // A lost limb neither changes its looks nor enters the queue, which lets the torso burns call
  // this without checking.
  if (!slots.IsShown(limb.box)) return;
  slots.Show(limb.bones);
  slots.Hide(limb.lowerSkins);
  slots.Hide({limb.upperSkin});
  QueueBurn(part);
}

void Ragdoll::QueueBurn(int part) {
  bodyPartsToHurtOverTime.push_back(part);
  hurt = true;
}

void Ragdoll::BurnOverTime() {
  // Runs backwards so that erasing skips nothing: removing entry 2 of 5 shifts only entries 3 and
  // 4, which have had their turn. The signed size makes an empty list start at -1 and end at once.
  for (auto i = std::ssize(bodyPartsToHurtOverTime) - 1; i >= 0; --i) {
    const int part = bodyPartsToHurtOverTime[i];
    const float draw = engine::Random().Value();
    if (draw > BURN_STOP_OR_HURT_CHANCE) continue;
    if (draw <= BURN_STOP_CHANCE) {
      controller->StopBurningBodyPart(part);
    } else {
      // The upper bound is one past the largest damage, for draws of 1 to 4.
      controller->HurtBodyPart(part, engine::Random().Range(1, MAX_BURN_DAMAGE + 1));
      // A part that survives the damage stays in the list and goes on burning; one that the damage
      // has finished off is erased below, like one whose fire went out.
      if (controller->BodyPartsActive()[part]) continue;
    }
    bodyPartsToHurtOverTime.erase(bodyPartsToHurtOverTime.begin() + i);
  }
}

void Ragdoll::SetRunFace() {
  if (!ShowsLivingFace()) return;
  // Any loss or burn sets hurt, and only Initialize clears it, so the pain face returns for the
  // rest of this body's life.
  hurt ? PainFace() : NormalFace();
}

void Ragdoll::SetOhFace() {
  if (ShowsLivingFace()) OhFace();
}

bool Ragdoll::ShowsLivingFace() const {
  const auto* player = Object().GetComponent<PlayerCharacterController>();
  // A character without a PlayerCharacterController counts as living. Empty proxies mean that the
  // slots may not be bound yet.
  return !proxies.empty() && !(player && player->IsDead());
}

void Ragdoll::NormalFace() {
  ShowFace(HeadLowerFaceNormal);
}

void Ragdoll::PainFace() {
  ShowFace(HeadLowerFacePain);
}

void Ragdoll::OhFace() {
  ShowFace(HeadLowerFaceOh);
}

void Ragdoll::DeathFace() {
  ShowFace(HeadLowerFaceDeath);
}

void Ragdoll::ShowFace(BodySlot face) {
  // Hiding all four first keeps two faces from showing at once, whichever was shown before.
  slots.Hide({HeadLowerFaceNormal, HeadLowerFaceOh, HeadLowerFacePain, HeadLowerFaceDeath});
  slots.Show({face});
}

}  // namespace TarvelonRunner
