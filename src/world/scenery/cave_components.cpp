/*
 * Reacts to two moments in a cave: its rock is coloured when it is enabled, and the camera and
 * sound change when its exit trigger is entered.
 */
#include "world/scenery/cave_components.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"
#include "foundation/profile/session.h"
#include "foundation/sound/audio_snapshots.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"
#include "runner/camera/camera_setter.h"

namespace TarvelonRunner {

void ChangeCave::Describe(engine::Fields& fields) {
  fields.Require("m_Back", m_Back);
  fields.Require("m_Front", m_Front);
}

// Reads the tint at each enabling, so a cave that is enabled again follows the session's current
// environment.
void ChangeCave::OnEnable() {
  m_Back->color = m_Front->color = Tarvelon::Session()->Environment()->CaveTint();
}

void CaveExitCollider::Describe(engine::Fields& fields) {
  fields.Require("m_CameraSetter", m_CameraSetter);
  fields.Add("clip", clip);
}

// Does not look at what entered, and keeps no record, so each entry plays the clip again.
void CaveExitCollider::OnTriggerEnter(engine::Collider&) {
  m_CameraSetter->SetUltraCloseUp(false);
  Tarvelon::SoundEmitter()->PlayOneShot(clip, Tarvelon::Audio()->ObstaclesOutputGroup());
}

}  // namespace TarvelonRunner
