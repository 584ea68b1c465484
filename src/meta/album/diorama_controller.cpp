/*
 * Runs the album page, where a character's sticker shows once that character's mission is
 * complete. On creation it counts the missions and compares the current character's progress with
 * the stored one; if the mission has just been completed, it opens itself and flies the sticker
 * into place, and otherwise it hides. Open and PlaceSticker start tweens that share one timeline,
 * and the last of these seats the sticker. Close undoes the view and hands out the final character
 * when all missions are complete.
 */
#include "meta/album/diorama_controller.h"

#include "engine/render/particle_system.h"
#include "engine/scene/content_check.h"
#include "engine/scene/fields.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/settings/game.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"
#include "meta/tutorial/tutorial_manager.h"
#include "meta/widgets/character_ragdoll_ui.h"
#include "platform/stored_settings.h"
#include "runner/body/character_controller.h"

namespace TarvelonRunner {

namespace {

using engine::Ease;

constexpr const char* SATANIN = "satanin";
constexpr int sataninHash = engine::Hash(SATANIN);
constexpr std::string_view PROGRESS_KEY = "cmpp";
constexpr std::string_view TUTORIAL_KEY = "cmTut";

/// One move of a longer animation; its delay counts from that animation's start.
struct Beat {
  // With a start of 4.5, PRESS begins at 8.8 seconds.
  engine::Tween Time(engine::Tween tween, float start = 0) const { return tween.SetEase(ease).SetDelay(start + delay); }

  float seconds;
  Ease ease;
  float delay;
};
constexpr Beat FADE{0.3f, Ease::OutQuad, 0};
constexpr Beat WINDOW_IN{0.3f, Ease::OutBack, 0};
constexpr Beat WINDOW_OUT{0.25f, Ease::InBack, 0};
constexpr Beat ZOOM{0.3f, Ease::OutQuad, 0.35f};
// The sticker flies from 2.5 to 3.8, grows from 3.2 to 4.2 and shrinks from 4.3 to 4.6. LIFT must
// end before PRESS begins, as both drive the same scale, and PRESS must end last, as its end seats
// the sticker.
constexpr Beat FLIGHT{1.3f, Ease::InBack, 2.5f};
constexpr Beat SCROLL{0.6f, Ease::InOutQuad, 3};
constexpr Beat LIFT{1, Ease::InOutSine, 3.2f};
constexpr Beat PRESS{0.3f, Ease::InQuad, 4.3f};

// Seconds after the scene has loaded, which let the menu come in first.
constexpr float AUTO_OPEN_DELAY = 4;
constexpr float AUTO_PLACE_DELAY = 4.5f;

constexpr float CLOSED_WINDOW_SCALE = 0.3f;
// ScrollTo also uses this to work out how wide the page is after the zoom.
constexpr float ZOOMED_SCALE = 1.15f;
constexpr float LIFTED_SCALE = 1.2f;
/// For a sticker this far from the middle, the page scrolls that much further, so that it is not left at the edge.
constexpr float OUTER_PART = 0.6f;
constexpr float OUTER_SCROLL_FACTOR = 1.2f;

platform::StoredSettings& Settings() {
  return engine::Use<platform::StoredSettings>();
}

/// -1 for a character without a mission.
int ObjectiveOf(int handlerHash) {
  const Game& game = *Tarvelon::Game();
  return game.HasCharacterMission(handlerHash) ? game.CharacterMissionsObjectives().at(handlerHash) : -1;
}

}  // namespace

void DioramaController::Describe(engine::Fields& fields) {
  fields.Require("m_CanvasGroup", m_CanvasGroup);
  fields.Require("m_Window", m_Window);
  fields.Require("m_Viewport", m_Viewport);
  fields.Require("m_Content", m_Content);
  fields.Add("m_PlacingStartPosition", m_PlacingStartPosition);
  fields.Add("m_FirstClip", m_FirstClip);
  fields.Add("m_Clip", m_Clip);
  fields.Add("m_Output", m_Output);
  fields.Add("m_Particles", m_Particles);
  fields.Require("m_Characters", m_Characters);
  fields.Require("m_Tutorial", m_Tutorial);
  fields.Require("m_CharacterUI", m_CharacterUI);
  fields.Require("m_CharacterController", m_CharacterController);
  fields.Operation("Open", this, &DioramaController::Open);
  fields.Operation("Close", this, &DioramaController::Close);
}

void DioramaController::Validate(engine::ContentCheck& check) {
  const engine::Rect page = m_Content->GetRect();
  for (const auto& container : m_Characters) {
    // OnCreate takes the first child of each container as its sticker.
    if (container->ChildCount() == 0) check.Fail("m_Characters", container->name + " has no sticker");
    // A place beyond the page's edge would show cut, and the page scrolls no further: the page must grow.
    if (const auto* place = container->GetComponent<engine::RectTransform>();
        place && container->Parent() == &m_Content->Object()) {
      const engine::Rect rect = place->GetRect();
      const engine::Vec2 at = container->GetTransform().LocalPosition().XY();
      // With two opposite corners inside, the whole rectangle is inside.
      if (!page.Contains(at + rect.Min()) || !page.Contains(at + rect.Max())) {
        check.Fail("m_Characters", container->name + " lies beyond the page's edge");
      }
    }
    check.Declare("album place", container->name);
    // OnCreate hashes the container's name to find the character's mission, so the name must match
    // one.
    check.Require("m_Characters", "mission", container->name);
  }
}

void DioramaController::OnCreate() {
  const Player& player = *Tarvelon::Player();
  for (const auto& container : m_Characters) {
    const int hash = engine::Hash(container->name);
    const int objective = ObjectiveOf(hash);
    const bool complete = objective >= 0 && player.GetCharacterMissionProgress(hash) >= objective;
    // Adds 1 for a container with a mission and 0 for one without, so the latter never holds back
    // the reward in Close.
    target += objective >= 0;
    count += complete;
    containers[hash] = container;
    stickers[hash] = &engine::RectTransform::Of(container->Child(0));
    container->Child(0).SetActive(complete);
  }

  const int current = player.CurrentCharacter()->HandlerHash();
  const int progress = player.GetCharacterMissionProgress(current);
  const int objective = ObjectiveOf(current);
  // True only when the objective was crossed since the last stored value. With an objective of 3,
  // stored 2 and progress 3 pass; at the next load the stored value is 3 and the test fails.
  const bool justCompleted =
      prevProgress() < objective && progress >= objective && Tarvelon::Session()->RaceCounts() >= 1;
  // Stored after the comparison, which would otherwise see no change, and before the return, so
  // that the same completion is not celebrated twice.
  SetPrevProgress(progress);
  if (!justCompleted || !stickers.contains(current)) return Object().SetActive(false);
  Open(AUTO_OPEN_DELAY);
  PlaceSticker(*stickers.at(current), AUTO_PLACE_DELAY);
}

void DioramaController::OnEnable() {
  Tarvelon::Player()->characterChangedListeners.Add(this, &DioramaController::OnCharacterChanged);
}

void DioramaController::OnDisable() {
  // The player may already be gone when this component is disabled.
  if (const auto player = Tarvelon::Player()) player->characterChangedListeners.RemoveAll(this);
  // A run may start before the album has shown itself; it must not be heard then.
  engine::KillTweens(*m_Window);
  // The sticker's last tween ends in StickerLanded, which plays a clip too.
  if (flyingSticker) engine::KillTweens(*flyingSticker);
}

void DioramaController::OnFrame() {
  // Repeated in each frame, because the tutorial may become active while the album is open. Close
  // shows it again.
  if (isOpen && Tarvelon::Tutorial()->IsActive()) Tarvelon::Tutorial()->Hide();
}

int DioramaController::prevProgress() const {
  return Settings().GetInt(PROGRESS_KEY);
}

void DioramaController::SetPrevProgress(int progress) {
  if (progress != prevProgress()) Settings().SetInt(PROGRESS_KEY, progress);
}

// The store holds a single number, for the current character only. Left at 2 from another
// character, it would make a mission finished long ago, at 5 of 5, look newly completed.
void DioramaController::OnCharacterChanged(const Character& character) {
  SetPrevProgress(Tarvelon::Player()->GetCharacterMissionProgress(character.HandlerHash()));
}

// Restarts the opening from its first state. Old tweens are killed before values are set, or they
// would overwrite them; alpha 0 keeps the window unseen during the delay.
void DioramaController::Open(float delay) {
  isOpen = true;
  Object().SetActive(true);

  engine::KillTweens(*m_CanvasGroup);
  m_CanvasGroup->alpha = 0;
  FADE.Time(engine::TweenAlpha(*m_CanvasGroup, 1, FADE.seconds), delay);

  engine::KillTweens(*m_Window);
  m_Window->SetLocalScale(CLOSED_WINDOW_SCALE);
  WINDOW_IN.Time(engine::TweenScale(*m_Window, 1.0f, WINDOW_IN.seconds), delay).OnComplete([this] {
    Tarvelon::SoundEmitter()->PlayOneShot(m_FirstClip, m_Output);
  });

  MeasureWidths();
  engine::KillTweens(*m_Content);
  m_Content->SetAnchoredPosition({});
  // Fits the page's width into the viewport but never enlarges it: 800 over 1600 gives 0.5, while
  // 800 over 600 stays at 1. The zoom then starts from this scale.
  m_Content->GetTransform().SetLocalScale(std::min(m_ViewportWidth / m_ContentWidth, 1.0f));
  ZOOM.Time(engine::TweenScale(m_Content->GetTransform(), ZOOMED_SCALE, ZOOM.seconds), delay);
}

void DioramaController::PlaceSticker(engine::RectTransform& sticker, float delay) {
  // The fields can track one flying sticker, so an earlier one is put back first.
  SeatSticker();
  flyingSticker = &sticker;
  flyingStickerContainer = sticker.Object().Parent();
  // The sticker flies as a child of the page, so its goal is the container's position there.
  const engine::Vec2 home = engine::RectTransform::Of(*flyingStickerContainer).AnchoredPosition();
  sticker.Object().SetParent(&m_Content->Object(), engine::Keep::LocalPose);
  sticker.SetAnchoredPosition(m_PlacingStartPosition);

  FLIGHT.Time(engine::TweenAnchoredPosition(sticker, home, FLIGHT.seconds), delay);
  LIFT.Time(engine::TweenScale(sticker.GetTransform(), LIFTED_SCALE, LIFT.seconds), delay);
  PRESS.Time(engine::TweenScale(sticker.GetTransform(), 1.0f, PRESS.seconds), delay).OnComplete([this] {
    StickerLanded();
  });
  ScrollTo(home.x, delay);
}

// Again at every opening: the window may have been resized since the last.
void DioramaController::MeasureWidths() {
  m_ViewportWidth = m_Viewport->Size().x;
  m_ContentWidth = m_Content->Size().x;
  m_ContentHalfWidth = m_ContentWidth / 2;
}

void DioramaController::ScrollTo(float contentX, float delay) {
  // A width of 0 means that nothing has been measured yet, and the next line would divide by 0.
  if (m_ContentWidth == 0) MeasureWidths();
  // Runs from -1 at the page's left edge to 1 at its right edge, with 0 in the middle.
  float side = contentX / m_ContentHalfWidth;
  if (std::abs(side) >= OUTER_PART) side *= OUTER_SCROLL_FACTOR;
  // Negative when the zoomed page is wider than the viewport: 800 - 1000 * 1.15 = -350. A sticker
  // at x = 350 has side 0.7, raised to 0.84, which scrolls to 0.92 * -350 = -322.
  const float range = m_ViewportWidth - m_ContentWidth * ZOOMED_SCALE;
  SCROLL.Time(engine::TweenAnchoredX(*m_Content, engine::Clamp01((side + 1) / 2) * range, SCROLL.seconds), delay);
}

// Puts the flying sticker back into its container at rest, wherever it is on its way. Landing,
// closing and a new flight all use it, and it does nothing when no sticker is flying.
void DioramaController::SeatSticker() {
  if (!flyingSticker) return;
  // A flight still running would move the sticker away from its container again.
  engine::KillTweens(*flyingSticker);
  flyingSticker->Object().SetParent(flyingStickerContainer.Get(), engine::Keep::LocalPose);
  flyingSticker->SetAnchoredPosition({});
  flyingSticker->GetTransform().SetLocalScale(1);
  flyingSticker = nullptr;
}

void DioramaController::StickerLanded() {
  Tarvelon::SoundEmitter()->PlayOneShot(m_Clip, m_Output);
  SeatSticker();
  for (const auto& particles : m_Particles) particles->Play();
  // The hint appears once: the stored 1 below stops it from then on.
  if (count < 1 || Settings().GetInt(TUTORIAL_KEY) > 0) return;
  m_Tutorial->SetActive(true);
  m_CharacterUI->SetSkeleton(SATANIN);
  Settings().SetInt(TUTORIAL_KEY, 1);
}

void DioramaController::Close() {
  isOpen = false;
  // While the hint is showing, closing dismisses only the hint; the album itself needs another
  // call.
  if (m_Tutorial->IsActiveSelf()) return m_Tutorial->SetActive(false);
  if (Tarvelon::Tutorial()->IsActive()) Tarvelon::Tutorial()->Show();

  SeatSticker();
  engine::KillTweens(*m_Window);
  WINDOW_OUT.Time(engine::TweenScale(*m_Window, 0.0f, WINDOW_OUT.seconds));
  engine::KillTweens(*m_CanvasGroup);
  // The object stays active until the fade is over. The window's 0.25 seconds fit within the
  // fade's 0.3, so its shrinking is seen to the end.
  FADE.Time(engine::TweenAlpha(*m_CanvasGroup, 0, FADE.seconds)).OnComplete([this] { Object().SetActive(false); });
  for (const auto& particles : m_Particles) particles->Stop();

  Player& player = *Tarvelon::Player();
  // The reward needs every mission counted in OnCreate to be complete, and is given only while the
  // character is still locked.
  if (count < target || player.IsCharacterUnlocked(sataninHash)) return;
  player.UnlockCharacter(sataninHash, std::nullopt, true);
  player.SetCurrentCharacter(sataninHash, true);
  // Runs after the switch, so that the controller is set up with the new current character.
  m_CharacterController->Initialize(player.CurrentCharacter());
}

}  // namespace TarvelonRunner
