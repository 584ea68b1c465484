#pragma once

#include "engine/scene/content_check.h"

namespace pack {

/// Fails for a character's mission that lacks a picture, or names a pool, skin or animation that does not exist.
void CheckMissions(engine::ContentCheck& check);

}  // namespace pack
