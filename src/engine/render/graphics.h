#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/roster.h"
#include "engine/core/services.h"
#include "engine/render/picture.h"
#include "engine/render/renderer.h"

namespace engine {

class Camera;
class ScreenLook;
struct Screen;
class Texture;

/// Draws the frame: one camera's view of the world, the screen looks, then the overlays. Until `Attach` it needs no
/// graphics device and draws nothing.
class Graphics : public System {
 public:
  /// `sortingLayers` names them from back to front, "Default" among them; it may be null.
  explicit Graphics(const Json& sortingLayers);
  ~Graphics() override;

  /// Starts using the current GLES 3 context, which must outlive the engine.
  void Attach();
  /// Off, frames cost no drawing, and pictures can still be taken.
  bool drawsEveryFrame = true;
  /// On, the screen is kept between frames and drawn again only where it changes; off, every frame is drawn whole.
  bool keepsScreen = true;

  void OnDraw() override;
  void OnFrameStart() override { debugLines.clear(); }
  /// What the screen would show now.
  Picture Screenshot();
  Picture Photograph(const Camera& camera);

  /// Waits until the device has done all its drawing, so that it can be timed.
  void Finish();

  /// Sends the texture to the device after a coming frame, one texture a frame, so that its first drawing, which may
  /// fall in the middle of a run, does not decode it then. Forgotten if nothing else holds it by then.
  void UploadAhead(const std::shared_ptr<const Texture>& texture) {
    // Frames that are not drawn send nothing, so what has gone since is dropped here rather than kept for good.
    std::erase_if(ahead, [](const std::weak_ptr<const Texture>& queued) { return queued.expired(); });
    ahead.push_back(texture);
  }

  /// Shows a line in the world for this frame.
  void DebugLine(Vec3 from, Vec3 to, Color color) { debugLines.push_back({from, to, color}); }

  SortingLayer FindSortingLayer(std::string_view name) const;
  /// From back to front.
  const std::vector<RenderGroup*>& Overlays() const { return overlays; }
  /// Null until attached.
  Painter* GetPainter() const { return painter.get(); }

 private:
  friend class Camera;
  friend class Renderer;
  friend class ScreenLook;

  struct Line {
    Vec3 from, to;
    Color color;
  };
  struct Sorted {
    int layer, order, queue;
    float nearness;
    size_t arrival;
    Renderer* renderer;

    auto operator<=>(const Sorted&) const = default;
  };

  class Target;

  void AddOverlay(RenderGroup& overlay);
  void RemoveOverlay(RenderGroup& overlay) { std::erase(overlays, &overlay); }
  /// Whether frames on that screen are drawn on the kept one.
  bool Keeps(const Screen& screen) const;
  /// The camera that fills the screen, if any.
  const Camera* ShownCamera() const;
  /// Draws the frame onto the bound target, cleared first or not; what was drawn may not have been sent yet.
  void DrawScreen(bool clears);
  /// Draws the frame on the kept screen, only where it differs from the last, and copies that to the window if
  /// `toWindow`; a frame that differs over most of the screen goes straight to the window instead, and lets it go.
  void DrawKept(bool toWindow);
  /// The world as the camera sees it, onto the bound target, which is cleared already.
  void DrawWorld(const Camera& camera, int width, int height);
  template <class Draw>
  Picture DrawOffscreen(int width, int height, Draw draw);
  /// What the bound target shows.
  static Picture ReadPicture(int width, int height);

  std::vector<std::string> sortingLayerNames{"Default"};
  std::unique_ptr<Painter> painter;
  Roster<Renderer> renderers;
  std::vector<RenderGroup*> overlays;
  std::vector<Camera*> cameras;
  std::vector<ScreenLook*> looks;
  std::vector<Line> debugLines;
  std::vector<Sorted> sorted;
  std::deque<std::weak_ptr<const Texture>> ahead;
  /// The screen as last drawn, while frames are drawn on it rather than on the window.
  std::unique_ptr<Target> kept;
  bool keptHoldsLast = false;
};

/// Draws one renderer with the painter placed at it. A damaged package ends the program with its message.
void DrawRenderer(Renderer& renderer, Painter& painter);

}  // namespace engine
