#pragma once

#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {
class Engine;
struct Picture;
}  // namespace engine

namespace platform {

/// The window with its GLES 3 context, and the fingers, keys and sensors that reach the game through it.
class Window {
 public:
  struct Options {
    std::string title;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    /// Only a context, for taking pictures: needs no display.
    bool headless = false;
  };

  /// Throws a std::runtime_error that names the cause.
  explicit Window(const Options& options);
  Window(const Window&) = delete;
  ~Window();

  bool HasGyroscope() const { return hasGyroscope; }
  void SetIcon(const engine::Picture& premultiplied);
  /// Reports what has happened since the last call, and the window's size, to the engine.
  void DeliverEvents(engine::Engine& engine);
  /// Shows the frame and waits for the next one's turn. Returns the seconds that the frame stands for.
  double Present();

 private:
  void Deliver(const SDL_Event& event, engine::Engine& engine);
  void DeliverKey(const SDL_Event& event);
  double RefreshPeriod() const;

  SDL_Window* window = nullptr;
  void* context = nullptr;
  bool hasGyroscope = false;
  double lastPresented = 0;
  /// Real time that the frames have not stood for yet.
  double drift = 0;
};

/// Tells a player who started the game from a desktop, and so sees no terminal, why it could not start. Does nothing
/// where there is no display.
void ShowStartupError(const std::string& message);

}  // namespace platform
