/*
 * Ties SDL to the engine: each frame `DeliverEvents` turns waiting SDL events into touches, keys
 * and text for `Input`, then refreshes the `Screen` size, and `Present` swaps buffers and measures
 * the time. Mouse and space bar pose as fingers with negative numbers. Pointer positions become
 * fractions of the visible picture, which depend on the `Screen` last stored.
 */
#include "platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/core/input.h"
#include "engine/engine.h"
#include "engine/render/picture.h"
#include "platform/device.h"

namespace platform {
namespace {

using engine::Input;
using engine::Use;

// Real fingers are numbered from 0.
constexpr int MOUSE_FINGER = -1;
constexpr int SPACE_FINGER = -2;
constexpr int MIN_WIDTH = 320;
constexpr int MIN_HEIGHT = 240;
// In anything narrower the menu's controls would lie on each other.
constexpr float MIN_ASPECT = 4.f / 3;

// Keeps a tall window's picture at about 4:3 with equal bars above and below. A window of 1000 by
// 1000 gets a margin of (1000 - 750 - 1) / 2 = 124 and a height of 752; one of 1280 by 720 gets no
// margin. Height plus both margins is always the full window, which `ViewportPoint` relies on.
engine::Screen Letterboxed(int width, int height) {
  const int margin = std::max(0, (height - static_cast<int>(static_cast<float>(width) / MIN_ASPECT) - 1) / 2);
  return {width, height - 2 * margin, margin};
}

/// From fractions of the window, counted from its top left corner.
engine::Vec2 ViewportPoint(float x, float y) {
  // Here y is turned to count upwards and measured against the picture without its bars. With 752
  // of 1000 rows visible, the window's top edge gives about 1.16 and the picture's top edge 1, so
  // a touch on a bar falls outside 0 to 1.
  const engine::Screen& screen = Use<engine::Screen>();
  const float stretch = static_cast<float>(screen.height + 2 * screen.margin) / static_cast<float>(screen.height);
  return {x, 0.5f + (0.5f - y) * stretch};
}

// A steady clock, so a change of the system time cannot disturb the frame times.
double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

[[noreturn]] void Fail(const std::string& what) {
  // Copied before SDL_Quit, which may wipe it. Quitting is needed here because a constructor that
  // throws never reaches `~Window`.
  const std::string reason = SDL_GetError();
  SDL_Quit();
  throw std::runtime_error(what + ": " + reason);
}

bool OpenGyroscope() {
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return false;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    // The handle is not kept: the sensor stays open, and sends its events, until SDL_Quit.
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_GYRO && SDL_SensorOpen(i)) return true;
  }
  return false;
}

}  // namespace

Window::Window(const Options& options) {
  // Hints only work here if set before SDL_Init. This one overrides even a driver named in the
  // environment.
  if (options.headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, options.headless ? "1" : "0");
  // Otherwise SDL would report a touch a second time as a mouse click, and the game would see two
  // fingers.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) Fail("cannot open the display");
  // Without a display SDL would fall back to a window that nobody can see.
  if (!options.headless && !std::getenv("SDL_VIDEODRIVER") && SDL_GetCurrentVideoDriver() == std::string("offscreen")) {
    SDL_SetError("neither DISPLAY nor WAYLAND_DISPLAY names one that answers");
    Fail("cannot open the display");
  }

  // SDL reads these attributes when it creates the window and context, so they have to be set
  // before.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                            options.height, flags);
  if (window) context = SDL_GL_CreateContext(window);
  if (!context) Fail("cannot get a window with OpenGL ES 3.0");

  SDL_SetWindowMinimumSize(window, MIN_WIDTH, MIN_HEIGHT);
  SDL_GL_SetSwapInterval(1);
  hasGyroscope = !options.headless && OpenGyroscope();
  lastPresented = Now();
}

Window::~Window() {
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
}

void Window::SetIcon(const engine::Picture& premultiplied) {
  engine::Picture icon = premultiplied;
  // SDL wants colours that are not multiplied by alpha, so each is divided again: 64 at alpha 128
  // becomes 127. `i | 3` is the alpha byte of the pixel that byte i belongs to.
  for (size_t i = 0; i < icon.pixels.size(); ++i) {
    const int alpha = icon.pixels[i | 3];
    if (i % 4 != 3 && alpha > 0) icon.pixels[i] = static_cast<std::uint8_t>(icon.pixels[i] * 255 / alpha);
  }
  // The surface only borrows the pixels of `icon`, which therefore has to live until the surface
  // is freed.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                            4 * icon.width, SDL_PIXELFORMAT_RGBA32);
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

void Window::DeliverEvents(engine::Engine& engine) {
  for (SDL_Event event; SDL_PollEvent(&event);) Deliver(event, engine);

  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window, &width, &height);
  // A window without an area keeps the last size, so `ViewportPoint` does not divide by zero.
  if (width > 0 && height > 0) Use<engine::Screen>() = Letterboxed(width, height);
  if (const bool wanted = Use<Input>().wantsText; wanted != bool(SDL_IsTextInputActive())) {
    wanted ? SDL_StartTextInput() : SDL_StopTextInput();
  }
}

void Window::Deliver(const SDL_Event& event, engine::Engine& engine) {
  Input& input = Use<Input>();
  const auto mouseAt = [this](int x, int y) {
    int width = 1, height = 1;
    // Mouse positions come in window units, which on a high-density display are not the pixels of
    // the drawable size.
    SDL_GetWindowSize(window, &width, &height);
    return ViewportPoint(static_cast<float>(x) / static_cast<float>(width),
                         static_cast<float>(y) / static_cast<float>(height));
  };
  // Keeps the low 31 bits, so a real finger can never get the negative number of the mouse or the
  // space bar.
  const auto finger = [&] { return static_cast<int>(event.tfinger.fingerId & SDL_MAX_SINT32); };

  switch (event.type) {
    case SDL_QUIT:
      return engine.Quit();
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.ReportBackground(true);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.ReportBackground(false);
      return;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT)
        input.ReportTouchDown(MOUSE_FINGER, mouseAt(event.button.x, event.button.y));
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.state & SDL_BUTTON_LMASK)
        input.ReportTouchMove(MOUSE_FINGER, mouseAt(event.motion.x, event.motion.y));
      return;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) input.ReportTouchUp(MOUSE_FINGER);
      return;
    case SDL_MOUSEWHEEL:
      return input.ReportWheel({event.wheel.preciseX, event.wheel.preciseY});
    case SDL_FINGERDOWN:
      return input.ReportTouchDown(finger(), ViewportPoint(event.tfinger.x, event.tfinger.y));
    case SDL_FINGERMOTION:
      return input.ReportTouchMove(finger(), ViewportPoint(event.tfinger.x, event.tfinger.y));
    case SDL_FINGERUP:
      return input.ReportTouchUp(finger());
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return DeliverKey(event);
    case SDL_TEXTINPUT:
      return input.ReportText(event.text.text);
    case SDL_SENSORUPDATE:
      if (Use<Device>().gyroscopeOn) {
        Use<Device>().rotationRate = {event.sensor.data[0], event.sensor.data[1], event.sensor.data[2]};
      }
      return;
    default:
      return;
  }
}

void Window::DeliverKey(const SDL_Event& event) {
  Input& input = Use<Input>();
  const SDL_Keycode key = event.key.keysym.sym == SDLK_AC_BACK ? SDL_Keycode{SDLK_ESCAPE} : event.key.keysym.sym;
  if (event.type == SDL_KEYUP) {
    // Reported even while text is wanted, so a press that began before the text field opened still
    // ends.
    if (key == SDLK_SPACE) input.ReportTouchUp(SPACE_FINGER);
  } else if (!event.key.repeat || key == SDLK_BACKSPACE) {
    if (key == SDLK_SPACE && !input.wantsText) input.ReportTouchDown(SPACE_FINGER, Input::OFF_SCREEN);
    input.ReportKey(engine::Key{key});
  }
}

double Window::RefreshPeriod() const {
  // Starts at zero, so a failed query also falls back to 60 frames a second.
  SDL_DisplayMode mode{};
  SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode);
  return 1.0 / (mode.refresh_rate > 0 ? mode.refresh_rate : 60);
}

double Window::Present() {
  SDL_GL_SwapWindow(window);
  // Where swapping does not wait for the display, wait here. A little less than its period never fights one that does.
  const double period = RefreshPeriod();
  std::this_thread::sleep_for(std::chrono::duration<double>(lastPresented + 0.95 * period - Now()));

  const double now = Now();
  // `drift` gathers the measured time and gives up what is returned, so over many frames the
  // returned seconds add up to real time. With a period of 16 ms and a drift of 18, the frame
  // stands for 16.25 and 1.75 is carried over; a drift of 40 is too far off and is returned whole.
  drift += now - std::exchange(lastPresented, now);
  // Frames appear on the display's beat, however unevenly they were measured.
  const double seconds = std::abs(drift - period) < period / 4 ? period + (drift - period) / 8 : drift;
  drift -= seconds;
  return seconds;
}

void ShowStartupError(const std::string& message) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tarvelon Runner", message.c_str(), nullptr);
}

}  // namespace platform
