/*
 * Draws each frame to the window, directly or by way of a kept target that is redrawn only where
 * the frame changed, and reads pictures back from the device. OnDraw chooses the way; both go
 * through DrawScreen, which draws the shown camera's world and then the overlays. Pictures use the
 * same drawing code on a target of their own, or on the kept one. The painter holds drawing back
 * until it is flushed or its frame is finished, so the order of binding, drawing and flushing
 * decides which target receives it.
 */
#include "engine/render/graphics.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>

#include "engine/core/clock.h"
#include "engine/core/errors.h"
#include "engine/core/input.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "engine/render/screen_look.h"
#include "engine/render/texture.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

// A frame that differs from the last over more of the screen than this is drawn straight to the window, and the kept
// screen is let go until frames are still again, so that a run does not hold it.
constexpr float MOST_DAMAGE_KEPT = 0.5f;

void Clear(Color color) {
  glClearColor(color.r, color.g, color.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

void ClearMargins(const Screen& screen) {
  glEnable(GL_SCISSOR_TEST);
  // The bands lie below and above the picture: with a margin of 40 and a height of 1000 they start
  // at rows 0 and 1040. The scissor confines the clear, and has to be off again afterwards or it
  // would cut later clears.
  for (int bottom : {0, screen.margin + screen.height}) {
    glScissor(0, bottom, screen.width, screen.margin);
    Clear({0, 0, 0});
  }
  glDisable(GL_SCISSOR_TEST);
}

Color Background(const Camera* shown) {
  return shown ? shown->background : Color{0, 0, 0};
}

}  // namespace

/// A colour and stencil buffer, drawn to while it is bound.
class Graphics::Target {
 public:
  // The new framebuffer stays bound, and DrawOffscreen relies on that. Attach needs it bound too,
  // as it attaches to whatever framebuffer is current.
  Target(int width, int height) : width(width), height(height) {
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(2, buffers);
    Attach(buffers[0], GL_RGBA8, GL_COLOR_ATTACHMENT0, width, height);
    // Nothing is drawn with depth, so the stencil alone takes a byte a pixel rather than four.
    Attach(buffers[1], GL_STENCIL_INDEX8, GL_STENCIL_ATTACHMENT, width, height);
  }
  Target(const Target&) = delete;
  ~Target() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(2, buffers);
  }

  void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer); }
  /// Copies it to the window, which is bound from then on.
  void Show() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  bool Fits(const Screen& screen) const { return width == screen.width && height == screen.height; }

 private:
  static void Attach(GLuint buffer, GLenum format, GLenum attachment, int width, int height) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
  }

  int width, height;
  GLuint framebuffer = 0;
  GLuint buffers[2] = {};
};

void DrawRenderer(Renderer& renderer, Painter& painter) {
  try {
    painter.Place(renderer.GetTransform());
    renderer.Draw(painter);
  } catch (const ContentError& error) {
    // Damaged content aborts the engine, while other exceptions are logged against the renderer,
    // and the caller's loop goes on to the next one.
    Use<Engine>().Abort(error.what());
  } catch (const std::exception& error) {
    LogFailure(&renderer, error);
  }
}

Graphics::Graphics(const Json& sortingLayers) {
  if (!sortingLayers.IsNull()) ReadValue(sortingLayerNames, sortingLayers);
}

// Defined here because Target is complete only in this file, and the unique_ptr has to be able to
// delete it.
Graphics::~Graphics() = default;

void Graphics::Attach() {
  painter = std::make_unique<Painter>();
}

SortingLayer Graphics::FindSortingLayer(std::string_view name) const {
  const auto found = std::ranges::find(sortingLayerNames, name);
  if (found == sortingLayerNames.end()) throw ContentError("unknown sorting layer \"" + std::string(name) + "\"");
  // Layers are numbered from "Default", which is 0: with "Back", "Default", "Front" they are -1, 0
  // and 1.
  return {static_cast<int>(found - std::ranges::find(sortingLayerNames, "Default"))};
}

void Graphics::AddOverlay(RenderGroup& overlay) {
  // Inserting after equal orders keeps overlays of the same sortingOrder in the order they were
  // added, the latest in front.
  overlays.insert(std::ranges::upper_bound(overlays, overlay.sortingOrder, {}, &Renderer::sortingOrder), &overlay);
}

void Graphics::Finish() {
  glFinish();
}

void Graphics::OnDraw() {
  if (!painter) return;
  Texture::SendFetched();
  Texture::LetUndrawnGo(Time().FrameCount());
  // The texture calls above run even when frames are not drawn; uploads ahead, below, do not.
  if (!drawsEveryFrame) return;
  const Screen& screen = Use<Screen>();
  if (Keeps(screen)) {
    DrawKept(true);
  } else {
    kept.reset();
    // The picture starts above the lower margin. The flush must come before the row is set back to
    // 0, since DrawScreen may leave drawing unsent.
    painter->SetBottomRow(screen.margin);
    DrawScreen(true);
    painter->Flush();
    painter->SetBottomRow(0);
    if (screen.margin > 0) ClearMargins(screen);
  }

  while (!ahead.empty()) {
    // Textures that are gone are skipped at no cost to the frame; the first live one is uploaded
    // and ends the loop, even if it fails.
    const std::shared_ptr<const Texture> texture = ahead.front().lock();
    ahead.pop_front();
    if (!texture) continue;
    try {
      texture->Handle();
    } catch (const ContentError&) {
      // Its drawing will meet the same fault, and report it where it is seen.
    }
    break;
  }
}

bool Graphics::Keeps(const Screen& screen) const {
  return keepsScreen && screen.margin == 0 && screen.width > 0 && screen.height > 0;
}

const Camera* Graphics::ShownCamera() const {
  const Camera* shown = nullptr;
  for (const Camera* camera : cameras) {
    // Cameras with a picture size are passed over. With >=, the camera enabled last wins among
    // equal priorities.
    if (camera->pictureSize.y == 0 && (!shown || camera->priority >= shown->priority)) shown = camera;
  }
  return shown;
}

void Graphics::DrawScreen(bool clears) {
  const Screen& screen = Use<Screen>();
  const Camera* shown = ShownCamera();
  if (clears) {
    painter->Flush();
    Clear(Background(shown));
  }
  if (shown) DrawWorld(*shown, screen.width, screen.height);
  for (RenderGroup* overlay : overlays) {
    painter->Begin(overlay->OverlayView(), screen.width, screen.height);
    DrawRenderer(*overlay, *painter);
  }
}

// Works in two halves: the frame is first recorded, which yields its damage, and then finished on
// the target that the damage calls for. After a large change the kept target is released, and the
// next frame with little enough damage creates a new one, drawn whole.
void Graphics::DrawKept(bool toWindow) {
  // The device's work, which binding and copying targets may wait for, is counted as the batcher's.
  const auto inDevice = [this](auto call) {
    const auto start = std::chrono::steady_clock::now();
    call();
    painter->CountTimeInDevice(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  };
  const auto bind = [&](bool toKept) {
    inDevice([&] {
      if (toKept && !kept) kept = std::make_unique<Target>(Use<Screen>().width, Use<Screen>().height);
      toKept ? kept->Bind() : glBindFramebuffer(GL_FRAMEBUFFER, 0);
    });
  };
  const Screen& screen = Use<Screen>();
  if (kept && !kept->Fits(screen)) inDevice([&] { kept.reset(); });
  // A guess at the target, needed in case the painter has to send the frame before its end.
  bind(kept || !toWindow);
  const bool wasKept = kept && keptHoldsLast;
  // Cleared until the frame is finished, so that if drawing throws, the next frame is drawn whole
  // instead of trusting a half-drawn target.
  keptHoldsLast = false;

  painter->BeginFrame(Background(ShownCamera()));
  DrawScreen(false);
  const std::vector<Rect>& damage = painter->FrameDamage();
  float damaged = 0;
  for (const Rect& region : damage) damaged += region.width * region.height;
  const Rect whole{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
  bool keeps = kept != nullptr;
  // A frame already sent is on the target bound above, so the choice is open only if nothing was
  // flushed. On a 1000 by 600 screen, damage of up to 300000 pixels stays on the kept target; a
  // frame without a window to go to always does.
  if (!painter->FrameWasFlushed()) {
    keeps = !toWindow || damaged <= MOST_DAMAGE_KEPT * whole.width * whole.height;
    bind(keeps);
  }
  // A new target holds nothing yet, and the window never holds the last frame.
  painter->FinishFrame(keeps && wasKept ? std::span<const Rect>(damage) : std::span<const Rect>(&whole, 1));
  keptHoldsLast = keeps;
  if (!toWindow) return;
  inDevice([&] { keeps ? kept->Show() : kept.reset(); });
}

void Graphics::DrawWorld(const Camera& camera, int width, int height) {
  painter->Begin(camera.DrawnView(), width, height);

  sorted.clear();
  renderers.ForEach([&](Renderer& renderer) {
    if (!camera.Shows(renderer.Object().GetLayer())) return;
    // Compared field by field, in this order. Depth is negated so that farther things come first:
    // z 10 gives -10, before -5 for z 5. The arrival number settles ties by roster order, so the
    // comparison never gets as far as the pointer.
    sorted.push_back({renderer.sortingLayer.number, renderer.sortingOrder, renderer.renderQueue,
                      -renderer.GetTransform().DrawnPosition().z, sorted.size(), &renderer});
  });
  std::sort(sorted.begin(), sorted.end());
  for (const Sorted& next : sorted) DrawRenderer(*next.renderer, *painter);

  constexpr float LINE_WIDTH = 0.04f;
  for (const auto& [from, to, color] : debugLines) {
    const Vec2 along = (to - from).XY();
    // The line's own x axis runs from its start towards its end, so the quad is as long as the
    // line and centred across it.
    painter->Place(Affine::From(from.XY(), along.Angle(), {1, 1}), from.z);
    painter->Quad(painter->White(), {0, -LINE_WIDTH / 2, along.Length(), LINE_WIDTH}, {}, color);
  }
  for (const ScreenLook* look : looks) look->Apply(*painter);
}

template <class Draw>
Picture Graphics::DrawOffscreen(int width, int height, Draw draw) {
  if (!painter) throw std::runtime_error("there is no graphics device to take a picture with");
  // Sends what is pending to the target bound so far; after the next line it would land in the
  // picture.
  painter->Flush();
  const Target target(width, height);
  draw();
  painter->Flush();
  // The pixels are read before the target is destroyed. Deleting a bound framebuffer makes the
  // window's current again.
  return ReadPicture(width, height);
}

Picture Graphics::ReadPicture(int width, int height) {
  Picture picture(width, height);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
  // The device counts rows from the bottom.
  for (int row = 0; row < height / 2; ++row) {
    // Swaps rows from both ends towards the middle: of 5 rows, 0 and 1 trade places with 4 and 3,
    // and row 2 stays.
    std::swap_ranges(picture.At(0, row), picture.At(0, row + 1), picture.At(0, height - 1 - row));
  }
  return picture;
}

Picture Graphics::Screenshot() {
  if (!painter) throw std::runtime_error("there is no graphics device to take a picture with");
  const Screen& screen = Use<Screen>();
  // As a player sees it a few frames on, once the finest levels that it samples have come.
  if (Keeps(screen)) {
    painter->Flush();
    // Without the window DrawKept leaves the kept target bound, so it is what ReadPicture reads;
    // the window is bound again afterwards. The frame is redrawn as long as more texture levels
    // arrive.
    DrawKept(false);
    while (Texture::SendFetched(true)) DrawKept(false);
    Picture picture = ReadPicture(screen.width, screen.height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return picture;
  }
  return DrawOffscreen(screen.width, screen.height, [this] {
    DrawScreen(true);
    painter->Flush();
    while (Texture::SendFetched(true)) {
      DrawScreen(true);
      painter->Flush();
    }
  });
}

Picture Graphics::Photograph(const Camera& camera) {
  // A camera without a picture size is photographed at the size of the screen.
  const Vec2 size = camera.pictureSize.y > 0 ? camera.pictureSize : Use<Screen>().Size();
  const int width = static_cast<int>(size.x);
  const int height = static_cast<int>(size.y);
  return DrawOffscreen(width, height, [&] {
    Clear(camera.background);
    DrawWorld(camera, width, height);
  });
}

}  // namespace engine
