/*
 * Names the fields through which the prompts' settings are described, and checks that the lists
 * fit together. Prompts stand in one list, `callToActionList`, and the mandatory, default and
 * grouped ones refer to them by position in it. A change in the order of that list therefore
 * changes what all those indices mean.
 */
#include "foundation/settings/call_to_action_data.h"

#include "engine/scene/fields.h"

namespace TarvelonRunner {

void CallToActionPosition::Describe(engine::Fields& fields) {
  fields.Add("x", x);
  fields.Add("y", y);
}

void CallToActionText::Describe(engine::Fields& fields) {
  fields.Add("textKey", textKey);
  fields.Add("updateText", updateText);
  fields.Add("textWidth", textWidth);
  fields.Add("position", position);
}

void CallToActionImage::Describe(engine::Fields& fields) {
  fields.Add("imageName", imageName);
  fields.Add("assetBundleName", assetBundleName);
  fields.Add("position", position);
}

void CallToAction::Describe(engine::Fields& fields) {
  fields.Add("name", name);
  fields.Add("texts", texts);
  fields.Add("textParameters", textParameters);
  fields.Add("images", images);
  fields.Add("interactable", interactable);
  fields.Add("background", background);
  fields.Add("isBig", isBig);
  fields.Add("particles", particles);
  fields.Add("animation", animation);
  fields.Add("ctaAction", ctaAction);
  fields.Add("ctaCondition", ctaCondition);
}

void CallToActionSubGroup::Describe(engine::Fields& fields) {
  // Holds indices of prompts, not the prompts themselves.
  fields.Add("subgroup", subgroup);
}

void CallToActionGroup::Describe(engine::Fields& fields) {
  fields.Add("name", name);
  fields.Add("probabilities", probabilities);
  fields.Add("ctaSubGroup", ctaSubGroup);
}

void CallToActionData::Describe(engine::Fields& fields) {
  fields.Add("callToActionList", callToActionList);
  fields.Add("callToActionGroups", callToActionGroups);
  fields.Add("mandatoryCTA", mandatoryCTA);
  fields.Add("defaultCTA", defaultCTA);
}

// Throws a `ContentError` at the first rule that is broken, so later ones are not reported until
// that is put right.
void CallToActionData::CheckInvariants() const {
  const auto checkFilled = [](const std::string& name, const auto& list) {
    if (list.empty()) throw engine::ContentError(name + " is empty");
  };
  const auto checkIndices = [this](const std::string& name, const std::vector<int>& indices) {
    for (int index : indices) {
      // `ssize` is signed, so it compares properly with an `int`. With 12 prompts, 0 to 11 pass,
      // while -1 and 12 throw.
      if (index >= 0 && index < std::ssize(callToActionList)) continue;
      throw engine::ContentError(name + ": there is no prompt " + std::to_string(index));
    }
  };
  // This list may be empty, unlike the default one: only its indices are checked.
  checkIndices("mandatoryCTA", mandatoryCTA);
  checkFilled("defaultCTA", defaultCTA);
  checkIndices("defaultCTA", defaultCTA);
  checkFilled("callToActionGroups", callToActionGroups);
  // Each group needs at least one subgroup, and each subgroup at least one prompt, so that a
  // choice at either level has something to choose from.
  for (const CallToActionGroup& group : callToActionGroups) {
    checkFilled("ctaSubGroup", group.ctaSubGroup);
    for (const CallToActionSubGroup& subGroup : group.ctaSubGroup) {
      checkFilled("subgroup", subGroup.subgroup);
      checkIndices("subgroup", subGroup.subgroup);
    }
  }
}

}  // namespace TarvelonRunner
