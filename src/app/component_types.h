#pragma once

namespace TarvelonRunner {

/// Registers every component of the game that content can name.
void RegisterGameComponents();

}  // namespace TarvelonRunner
