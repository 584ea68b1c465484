/*
 * Draws one prompt record on a button and starts the record's action when the button is tapped.
 * SetCallToAction is the full path: it goes through SetDebugCallToAction, which copies the record
 * and builds background, images, texts and action from that copy, and then adds glow, particles,
 * the beat and analytics. Image and text objects are kept from one record to the next and reused.
 * A tap sets `used` before the action starts, and the action's completion is passed on through
 * ActionCompleted.
 */
#include "meta/prompts/call_to_action_controller.h"

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/fields.h"
#include "engine/scene/object_template.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/packages/asset_package_store.h"
#include "foundation/profile/session.h"
#include "foundation/tarvelon.h"
#include "meta/prompts/ui_text_to_emoji.h"
#include "online/analytics/analytics_backend.h"

namespace TarvelonRunner {
namespace {

using namespace engine;

constexpr const char* BACKGROUNDS = "calltoactions/backgrounds";
constexpr const char* SPRITES = "calltoactions/sprites";
constexpr const char* PARTICLES = "calltoactions/particles";

constexpr float BEAT_SCALE = 1.05f;
constexpr float BEAT_TIME = 1;  // seconds each way
/// A beat waits this long when the button is still sliding.
constexpr float BEAT_PATIENCE = 3;

/// Without arguments a text stands as it is, braces and all.
std::string Filled(const std::string& text, const std::vector<FormatArgument>& args) {
  return args.empty() ? text : FormatText(text, args);
}

}  // namespace

void CallToActionController::Describe(Fields& fields) {
  fields.Require("backgroundImage", backgroundImage);
  fields.Require("backgroundButton", backgroundButton);
  fields.Require("textToEmoji", textToEmoji);
  fields.Add("backGlow", backGlow);
  fields.Add("glow", glow);
  fields.Require("imageTemplate", imageTemplate);
  fields.Require("textTemplate", textTemplate);
  fields.Operation("Activate", this, &CallToActionController::Activate);
}

void CallToActionController::SetupGlowImage() {
  if (!backGlow) return;
  // A sprite given by the scene wins over the package's. Once loaded it stays in `glow`, so later
  // records do not load it again.
  if (!glow) glow = AssetPackageStore::LoadAsset<Sprite>(SPRITES, "glow");
  backGlow->Require<Image>().sprite = glow;
}

void CallToActionController::SetCallToAction(const CallToAction& newCallToAction) {
  ctaName = newCallToAction.name;
  // This has to come before the steps below: they read the stored record, and HasAction looks at
  // the action created from it.
  SetDebugCallToAction(newCallToAction);
  SetupGlowImage();
  SetParticles(callToAction->particles);
  SetAnimation();
  if (HasAction<CTAVideo>()) AnalyticsBackend::RewardedVideoOffered();
  used = false;
  AnalyticsBackend::CTAShown(ctaName);
}

void CallToActionController::SetDebugCallToAction(const CallToAction& newCallToAction) {
  // The copy is stored first because Arguments, SetImages and SetTexts read it. Before the first
  // record the optional is empty, and reading through it would be undefined.
  callToAction = newCallToAction;
  LoadBackground(callToAction->background, callToAction->interactable, Arguments());
  SetImages();
  SetTexts();
  SetAction(callToAction->ctaAction);
}

void CallToActionController::Activate() {
  if (used) return;
  AnalyticsBackend::CTAClicked(ctaName);
  // Set before the action runs, since an action can complete inside its own call, and the manager
  // then hides only slots that are marked used.
  used = true;
  // The second owner keeps a running action alive when SetAction replaces `ctaAction`.
  // CTATryCharacter, for one, is still registered with the backend then.
  lastActivated = ctaAction;
  ctaAction ? ctaAction->Activate() : LogWarning("The prompt \"{}\" has no action", ctaName);
}

std::vector<FormatArgument> CallToActionController::Arguments() const {
  const std::map<int, std::string>& values = Tarvelon::Session()->ctaTexts;
  std::vector<FormatArgument> args;
  for (const std::string& name : callToAction->textParameters) {
    // An empty name takes no place among the arguments, but a name without a value takes one as an
    // empty text, so that those after it do not move up. With the names "a", "" and "b", where "a"
    // is 5 and "b" is unknown, the result is "5" and "".
    if (name.empty()) continue;
    const auto found = values.find(Hash(name));
    if (found == values.end()) LogWarning("The prompt \"{}\" has no value for \"{}\"", callToAction->name, name);
    args.push_back(found == values.end() ? "" : found->second);
  }
  return args;
}

void CallToActionController::LoadBackground(const std::string& backgroundName, bool isInteractable,
                                            const std::vector<FormatArgument>& args) {
  const std::string name = Filled(backgroundName, args);
  backgroundImage->sprite = AssetPackageStore::LoadAsset<Sprite>(BACKGROUNDS, name);
  if (name.empty()) backgroundButton->pressedSprite = nullptr;
  // Without a sprite the button's size, disabled sprite and interactable flag stay as they were.
  if (!backgroundImage->sprite) return;

  backgroundButton->disabledSprite = backgroundImage->sprite;
  // A background "box" is paired with "box_glow" for the pressed state.
  if (auto pressed = AssetPackageStore::LoadAsset<Sprite>(BACKGROUNDS, name + "_glow"))
    backgroundButton->pressedSprite = pressed;
  backgroundButton->interactable = isInteractable;
  backgroundImage->SetNativeSize();
}

void CallToActionController::Resize(Objects& objects, size_t count, const SceneObject& original) {
  // Surplus objects go from the end, and the others are reused: from three to one, the last two
  // are destroyed and the first stays. Callers must therefore set again whatever differs between
  // records.
  for (; objects.size() > count; objects.pop_back()) objects.back()->Destroy();
  while (objects.size() < count) objects.emplace_back(&Instantiate(original, original.Parent()))->SetActive(true);
}

void CallToActionController::SetImages() {
  Resize(images, callToAction->images.size(), *imageTemplate);
  for (size_t i = 0; i < images.size(); ++i) {
    const auto& [imageName, package, position] = callToAction->images[i];
    Image& image = images[i]->Require<Image>();
    image.sprite = AssetPackageStore::LoadAsset<Sprite>(package, Filled(imageName, Arguments()));
    image.SetNativeSize();
    RectTransform::Of(*images[i]).SetAnchoredPosition({position.x, position.y});
  }
}

void CallToActionController::SetTexts() {
  // A change of language can ask for the texts before a record has been drawn.
  if (!callToAction) return;
  Resize(texts, callToAction->texts.size(), *textTemplate);
  for (size_t i = 0; i < texts.size(); ++i) {
    const CallToActionText& record = callToAction->texts[i];
    SceneObject& label = *texts[i];
    // A reused label may still have children from its earlier text, so they are destroyed before
    // the new text is set.
    for (int child = 0; child < label.ChildCount(); ++child) label.Child(child).Destroy();
    // No height: the text takes as many lines as it needs at the width the prompt gives.
    RectTransform& rectangle = RectTransform::Of(label);
    rectangle.SetAnchoredPosition({record.position.x, record.position.y});
    rectangle.SetSize({record.textWidth, 0});
    textToEmoji->SetText(label.Require<Text>(),
                         Filled(Tarvelon::I18N()->CallToActions().Get(record.textKey), Arguments()));
  }
}

void CallToActionController::SetAction(const std::string& name) {
  if (name.empty()) return;
  // An earlier action that is still running through `lastActivated` no longer reports to this slot
  // after this.
  if (ctaAction) ctaAction->UnsubscribeActionCompleteEvent(this);
  std::unique_ptr<CTAAction> action;
  try {
    action = CTAAction::Create(name);
  } catch (const std::exception& error) {
    LogDebug("Catched exception in CallToActionConroller#SetAction(string) with: {}.", name);
    LogDebug("{}", error.what());
    return;
  }
  // A name that is no action leaves the old one held, no longer listened to.
  if (!action) return;
  ctaAction = std::move(action);
  ctaAction->SubscribeActionCompleteEvent(this, [this] { OnActionCompleted(); });
}

void CallToActionController::SetParticles(const std::string& name) {
  if (particlesObject) particlesObject->Destroy();
  const auto original = AssetPackageStore::LoadAsset<ObjectTemplate>(PARTICLES, name);
  // As a child of the button, the effect moves and beats with it.
  particlesObject = original ? &Instantiate(*original, &backgroundButton->Object()) : nullptr;
}

void CallToActionController::SetAnimation() {
  // The beat is the button's own, so that it and the slot's slide never stop each other.
  Transform& button = backgroundButton->GetTransform();
  // Ends a beat that is already running. Otherwise its OnComplete would go on starting beats
  // beside the new one. A beat stopped midway leaves the button enlarged, which is why the scale
  // is set back to 1 below when no new beat starts.
  KillTweens(button);
  if (callToAction && callToAction->animation == "BEAT") return Beat();
  button.SetLocalScale(1);
}

void CallToActionController::Beat() {
  Transform& button = backgroundButton->GetTransform();
  // One beat goes from 1 to 1.05 and back in two seconds, and then starts the next. The delay is
  // therefore decided anew for each beat: 3 seconds if the slot itself is being tweened at that
  // moment, else none.
  Tween::Sequence(button)
      .SetDelay(IsTweening(GetTransform()) ? BEAT_PATIENCE : 0)
      .Append(TweenScale(button, BEAT_SCALE, BEAT_TIME).SetEase(Ease::InOutQuad))
      .Append(TweenScale(button, 1, BEAT_TIME).SetEase(Ease::InOutQuad))
      .OnComplete([this] { Beat(); });
}

}  // namespace TarvelonRunner
