#pragma once

#include <string>
#include <vector>

namespace engine {
class Fields;
}

namespace TarvelonRunner {

/// A place on a prompt's button, which title data writes as {"x", "y"}.
struct CallToActionPosition {
  void Describe(engine::Fields& fields);

  float x = 0;
  float y = 0;
};

struct CallToActionText {
  void Describe(engine::Fields& fields);

  /// In the bundle "call-to-action".
  std::string textKey = "NONE";
  bool updateText = false;
  float textWidth = 600;
  CallToActionPosition position;
};

struct CallToActionImage {
  void Describe(engine::Fields& fields);

  std::string imageName;
  std::string assetBundleName = "calltoactions/sprites";
  CallToActionPosition position;
};

/// One prompt of the main menu.
struct CallToAction {
  void Describe(engine::Fields& fields);

  std::string name = "NewCallToAction";
  std::vector<CallToActionText> texts;
  /// Names of the session's values that stand for {0}, {1}, ... in the texts, image names and background.
  std::vector<std::string> textParameters;
  std::vector<CallToActionImage> images;
  bool interactable = true;
  std::string background = "box";
  bool isBig = false;
  std::string particles;
  std::string animation;
  /// Class names.
  std::string ctaAction = "CTANone";
  std::string ctaCondition = "CTATrue";
};

struct CallToActionSubGroup {
  void Describe(engine::Fields& fields);

  std::vector<int> subgroup;
};

struct CallToActionGroup {
  void Describe(engine::Fields& fields);

  std::string name;
  /// The group's weight.
  int probabilities = 0;
  std::vector<CallToActionSubGroup> ctaSubGroup;
};

/// The prompt catalogue. Every number in its lists is an index into `callToActionList`.
struct CallToActionData {
  void Describe(engine::Fields& fields);
  /// Throws a ContentError for a catalogue that a prompt cannot always be picked from.
  void CheckInvariants() const;

  std::vector<CallToAction> callToActionList;
  std::vector<CallToActionGroup> callToActionGroups;
  std::vector<int> mandatoryCTA;
  std::vector<int> defaultCTA;
};

}  // namespace TarvelonRunner
