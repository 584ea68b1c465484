#pragma once

namespace engine {
class Image;
}

namespace TarvelonRunner {

/// Fades a mark in after `fadeDelay`, a little too large, and presses it down after `pressDelay` (seconds).
void Stamp(engine::Image& mark, float fadeDelay, float pressDelay);

}  // namespace TarvelonRunner
