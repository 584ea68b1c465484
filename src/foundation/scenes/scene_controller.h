#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace TarvelonRunner {

/// Plays a scene's entrance and exit for the sequencer. It sits on the object tagged "SceneManager".
class SceneController : public engine::Component {
 public:
  static constexpr const char* TAG = "SceneManager";

  /// Raises `introListeners` when it is over.
  virtual void Intro() = 0;
  /// Raises `outroListeners` when it is over.
  virtual void Outro() = 0;

  engine::Event<> introListeners;
  engine::Event<> outroListeners;
};

/// The controller of a scene that is shown while another loads.
class PreloaderController : public SceneController {
 public:
  /// The desired scene may start loading.
  virtual bool IsReady() = 0;
  /// The switch to it may happen.
  virtual bool IsDone() = 0;
};

}  // namespace TarvelonRunner
