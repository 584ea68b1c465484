#pragma once

#include <string_view>

namespace TarvelonRunner {

/// Whether a prompt may be shown now. Conditions hold no state, so each is a function.
using CTACondition = bool (*)();

/// The condition that the catalogue calls by that name; null when there is none.
CTACondition FindCondition(std::string_view name);

}  // namespace TarvelonRunner
