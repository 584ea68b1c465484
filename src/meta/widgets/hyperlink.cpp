/*
 * Hands the required address to the device's opener and logs a warning if that does not work.
 */
#include "meta/widgets/hyperlink.h"

#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "platform/device.h"

namespace TarvelonRunner {

void Hyperlink::Describe(engine::Fields& fields) {
  fields.Require("url", url);
  fields.Operation("OpenURL", this, &Hyperlink::OpenURL);
}

void Hyperlink::OpenURL() {
  const auto& open = engine::Use<platform::Device>().openUrl;
  // An opener that is not set and one that returns false end in the same warning.
  if (!open || !open(url)) engine::LogWarning("cannot open {}", url);
}

}  // namespace TarvelonRunner
