/*
 * Runs a snapping strip of character thumbnails. Setup records each thumbnail's x, and SetCurrent
 * jumps to the character in use. In each frame OnFrame shades the items by their distance from the
 * centre and finds the nearest, then OnLateFrame glides towards the target and announces it once
 * settled. The target follows the nearest item until a step or an announcement pins it, and a new
 * drag releases it. Indices are shared with the game's list of character hashes, so the thumbnails
 * must come in that same order.
 */
#include "meta/selector/carousel.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/clock.h"
#include "engine/render/sprite.h"
#include "engine/scene/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_tweens.h"
#include "foundation/profile/player.h"
#include "foundation/settings/game.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"
#include "foundation/utils/interpolation.h"
#include "meta/selector/characters_selector_controller.h"

namespace TarvelonRunner {
namespace {

using namespace engine;

constexpr float MEDAL_DISTANCE = 15;
constexpr float MEDAL_FADE = 0.2f;
constexpr float ARROW_TIME = 0.1f;

// The upper bound is tested first, so equal bounds give a plain step and never a division by zero.
// Ramp(0.6, 0.2, 1) is 0.5.
float Ramp(float value, float from, float to) {
  return value >= to ? 1 : value < from ? 0 : (value - from) / (to - from);
}

}  // namespace

void Carousel::Describe(Fields& fields) {
  fields.Require("charactersSelectorController", charactersSelectorController);
  fields.Require("scrollRect", scrollRect);
  fields.Require("content", content);
  fields.Require("medalImage", medalImage);
  fields.Add("alphaCeroScale", alphaCeroScale);
  fields.Add("alphaOneScale", alphaOneScale);
  fields.Add("backColorScale", backColorScale);
  fields.Add("frontColorScale", frontColorScale);
  fields.Add("backColor", backColor);
  fields.Add("frontColor", frontColor);
  fields.Add("snapVelocity", snapVelocity);
  fields.Add("backwardButton", backwardButton);
  fields.Add("forwardButton", forwardButton);
  fields.Add("limitsDistance", limitsDistance);
  fields.Add("limitsSprite", limitsSprite);
  fields.Add("tickClip", tickClip);
  fields.Add("tickClipOutput", tickClipOutput);
  fields.Operation("StartDrag", this, &Carousel::StartDrag);
  fields.Operation("Drag", this, &Carousel::Drag);
  fields.Operation("EndDrag", this, &Carousel::EndDrag);
  fields.Operation("BackwardButtonDown", this, &Carousel::BackwardButtonDown);
  fields.Operation("BackwardButtonUp", this, &Carousel::BackwardButtonUp);
  fields.Operation("ForwardButtonDown", this, &Carousel::ForwardButtonDown);
  fields.Operation("ForwardButtonUp", this, &Carousel::ForwardButtonUp);
}

void Carousel::OnCreate() {
  rectTransform = &RectTransform::Of(Object());
}

void Carousel::OnEnable() {
  if (backwardButton) backwardButton->onClick.Add(this, &Carousel::GoLeft);
  if (forwardButton) forwardButton->onClick.Add(this, &Carousel::GoRight);
  // Forgetting both indices makes the strip announce its item again after being switched back on,
  // without a tick for the first one.
  lastAnouncedTarget = prevIndex = -1;
}

void Carousel::OnDisable() {
  // Undoes the subscriptions of OnEnable; without this, every switching on would add another
  // handler and one tap would move several steps.
  for (const Ref<Button>& arrow : {backwardButton, forwardButton}) {
    if (arrow) arrow->onClick.RemoveAll(this);
  }
}

void Carousel::Setup(const std::vector<SceneObject*>& thumbnails) {
  childrenRectInOrder.clear();
  // An empty roster leaves an empty strip, which shows nothing.
  if (thumbnails.empty()) return;
  minPosition = std::numeric_limits<float>::infinity();
  maxPosition = -minPosition;
  for (SceneObject* thumbnail : thumbnails) {
    // The index is taken before the item is pushed, so it equals the thumbnail's place in the
    // vector.
    thumbnail->Require<Button>().onClick.Add(
        this, [this, index = static_cast<int>(childrenRectInOrder.size())] { Tapped(index); });
    const float x = RectTransform::Of(*thumbnail).AnchoredPosition().x;
    childrenRectInOrder.push_back({&thumbnail->Require<Image>(), x});
    minPosition = std::min(minPosition, x);
    maxPosition = std::max(maxPosition, x);
  }
  const auto addLimit = [this](float x) {
    SceneObject& marker = SceneObject::Create("Limit", &content->Object());
    RectTransform::Of(marker).SetAnchoredPosition({x, 0});
    Image& image = marker.AddComponent<Image>();
    image.sprite = limitsSprite;
    image.SetNativeSize();
    childrenRectInOrder.push_back({&image, x});
    return &marker;
  };
  // The markers go in after all thumbnails, which keeps thumbnail indices equal to roster indices
  // and lets ThumbnailCount subtract 2.
  frontLimit = addLimit(minPosition - limitsDistance);
  rearLimit = addLimit(maxPosition + limitsDistance);
}

void Carousel::SetCurrent() {
  if (childrenRectInOrder.empty()) return;
  const std::vector<int>& order = Tarvelon::Game()->CharactersHandlersHashes();
  const auto current = std::ranges::find(order, Tarvelon::Player()->CurrentCharacter()->HandlerHash());
  // A character missing from the roster leaves the earlier index in place.
  if (current != order.end()) activeIndex = static_cast<int>(current - order.begin());
  target = activeIndex;
  prevIndex = -1;
  // Leftover scrolling speed would carry the strip away from the item it is about to centre.
  scrollRect->velocity = {};
  MoveTo(childrenRectInOrder[activeIndex].x);
}

bool Carousel::IsShowing() const {
  return !childrenRectInOrder.empty() && childrenRectInOrder.front().image && content->Object().IsActive();
}

float Carousel::Offset() const {
  // The content moves against the view: at x = -300 it shows the item at 300 in the centre.
  return -content->AnchoredPosition().x;
}

void Carousel::MoveTo(float offset) {
  // With limits 100 away and thumbnails from 0 to 900, the offset stays between -20 and 920.
  // Within that range an end thumbnail is always nearer than its marker. Hitting a bound also
  // stops the scroll view's speed, which would keep pushing outwards.
  const float slack = limitsDistance / 5;
  const float inside = Clamp(offset, minPosition - slack, maxPosition + slack);
  if (inside != offset) scrollRect->velocity = {};
  content->SetAnchoredPosition({-inside, content->AnchoredPosition().y});
}

void Carousel::OnFrame() {
  if (!IsShowing()) return;
  // Kept in order, so that the fade and the tint each run from the far items to the near ones.
  alphaCeroScale = Clamp(alphaCeroScale, 0.0f, alphaOneScale);
  alphaOneScale = Clamp(alphaOneScale, alphaCeroScale, 1.0f);
  backColorScale = Clamp(backColorScale, 0.0f, frontColorScale);
  frontColorScale = Clamp(frontColorScale, backColorScale, 1.0f);
  const auto distanceOf = [offset = Offset()](const Item& item) { return std::abs(offset - item.x); };
  for (const Item& item : childrenRectInOrder) Shade(*item.image, distanceOf(item));
  activeIndex =
      static_cast<int>(std::ranges::min_element(childrenRectInOrder, {}, distanceOf) - childrenRectInOrder.begin());
  if (!manualTarget) target = activeIndex;
  // Everything below runs only when the nearest item changes, not in each frame.
  if (activeIndex == prevIndex) return;

  if (prevIndex >= 0) Tarvelon::SoundEmitter()->PlayOneShot(tickClip, tickClipOutput);
  prevIndex = activeIndex;
  // This changes only the order in the scene; the vector keeps its own, so the indices stay valid.
  childrenRectInOrder[activeIndex].image->Object().SetAsLastSibling();
  indexListeners.Raise(activeIndex);
  // At either end the arrow that leads nowhere goes away; with a single thumbnail both do.
  activeIndex != 0 ? EnableBackwardButton() : DisableBackwardButton();
  activeIndex != ThumbnailCount() - 1 ? EnableForwardButton() : DisableForwardButton();
}

void Carousel::Shade(Image& image, float distance) const {
  // The scale depends on the distance as a share of half the strip's width: in a strip 600 wide,
  // an item 150 away is halfway along the curve, and one 300 or more away is at its end. Tint and
  // alpha then follow from the scale, not from the distance.
  const float scale = Interpolation::Exp5In(1, 0, Clamp01(distance / (rectTransform->Size().x / 2)));
  image.GetTransform().SetLocalScale(scale);
  image.tint = Lerp(backColor, frontColor, Interpolation::Exp5Out(0, 1, Ramp(scale, backColorScale, frontColorScale)));
  image.tint.a *= Interpolation::Exp5In(0, 1, Ramp(scale, alphaCeroScale, alphaOneScale));
}

void Carousel::OnLateFrame() {
  if (!IsShowing()) return;
  target = std::clamp(target, 0, ThumbnailCount() - 1);
  float offset = Offset();
  if (!dragging) {
    // Each frame covers a share of the remaining way, so the glide slows as it arrives: at 0.02
    // seconds and a snapVelocity of 5, an item 100 away is 90 away afterwards.
    offset = Interpolation::Linear(offset, childrenRectInOrder[target].x, Time().DeltaTime() * snapVelocity);
    if (std::abs(offset - childrenRectInOrder[target].x) < tolerance &&
        std::abs(scrollRect->velocity.x) < velocityTolerance) {
      // Pins the target, so that OnFrame stops replacing it with the nearest item until the next
      // drag. The exchange below announces a target once, however many frames the strip rests on
      // it.
      manualTarget = true;
      if (std::exchange(lastAnouncedTarget, target) != target) characterChangeListeners.Raise(target);
    }
  }
  // Runs during a drag too, when the offset is unchanged, to keep the strip within its bounds.
  MoveTo(offset);
  UpdateMedal();
}

void Carousel::UpdateMedal() {
  const bool centred = std::abs(Offset() - childrenRectInOrder[target].x) <= MEDAL_DISTANCE;
  // While a drag lasts the medal may fade out but not in. Without a change there is nothing to do,
  // which keeps the fade from restarting in every frame.
  if (centred == showingMedal || (centred && dragging)) return;
  showingMedal = centred;
  const int hash = Tarvelon::Game()->CharactersHandlersHashes().at(target);
  // A fade still under way would compete with the new one for the same alpha.
  KillTweens(*medalImage);
  TweenAlpha(*medalImage, centred && CharactersSelectorController::HasCompletedMission(hash) ? 1 : 0, MEDAL_FADE);
}

void Carousel::StartDrag() {
  dragging = true;
  manualTarget = false;
}

void Carousel::Step(int by) {
  manualTarget = true;
  // Counts from the target, not from the nearest item, so quick taps add up: two steps forward
  // from 3 lead to 5 even while the strip is still near 3.
  target = std::clamp(target + by, 0, ThumbnailCount() - 1);
}

void Carousel::Tapped(int index) {
  // A tap on the centred thumbnail chooses it. Any other moves the target a single step towards
  // that side, however far away the tapped one is.
  index == activeIndex ? charactersSelectorController->Choose() : Step(index < activeIndex ? -1 : 1);
}

void Carousel::EnableArrow(Ref<Button> arrow, bool enable) {
  // The button's interactable flag doubles as the record of whether the arrow is shown, so
  // repeated calls do not restart the tween. Arrows are optional, hence the null test.
  if (!arrow || arrow->interactable == enable) return;
  arrow->interactable = enable;
  TweenScale(arrow->GetTransform(), enable ? 1 : 0, ARROW_TIME);
}

void Carousel::ScaleArrow(Ref<Button> arrow, float scale) {
  // A disabled arrow is left alone; otherwise letting go of it after reaching the end would bring
  // it back to full size.
  if (arrow && arrow->interactable) TweenScale(arrow->GetTransform(), scale, ARROW_TIME);
}

}  // namespace TarvelonRunner
