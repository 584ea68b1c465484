/*
 * Puts the Android artwork into the object's Image, and for a button into its pressed look too, at
 * creation. The iOS sprites are described as fields but not applied.
 */
#include "meta/widgets/platform_dependent_image.h"

#include "engine/render/sprite.h"
#include "engine/scene/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace TarvelonRunner {

void PlatformDependentImage::Describe(engine::Fields& fields) {
  fields.Add("androidSprite", androidSprite);
  fields.Add("iOSSprite", iOSSprite);
}

void PlatformDependentImage::OnCreate() {
  auto& image = Object().Require<engine::Image>();
  // Without an Android sprite the image keeps its own, and is still resized to it below.
  if (androidSprite) image.sprite = androidSprite;
  image.SetNativeSize();
}

void PlatformDependentButton::Describe(engine::Fields& fields) {
  PlatformDependentImage::Describe(fields);
  fields.Add("androidPressedSprite", androidPressedSprite);
  fields.Add("iOSPressedSprite", iOSPressedSprite);
}

void PlatformDependentButton::OnCreate() {
  PlatformDependentImage::OnCreate();
  // The Button is required only if there is a pressed sprite to give it.
  if (androidPressedSprite) Object().Require<engine::Button>().pressedSprite = androidPressedSprite;
}

}  // namespace TarvelonRunner
