#pragma once

#include "engine/scene/component.h"

namespace TarvelonRunner {

/// A marker without behaviour.
class UIRefreshCTAValues : public engine::Component {};

}  // namespace TarvelonRunner
