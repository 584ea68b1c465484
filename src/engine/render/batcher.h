#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Texture;

/// Collects a pass's triangles, and hands them to the graphics device in as few calls as their order allows. A batch
/// is drawn earlier, with an earlier one in the same state, when nothing that it would then pass lies under it, so
/// that interleaved pictures which do not overlap cost one call for each texture rather than one for each switch.
class Batcher {
 public:
  enum class Mode { Opaque, Blended, Multiplied, Mask };

  struct State {
    const Texture* texture = nullptr;
    Mode mode = Mode::Blended;
    /// Leaves out what a mask has covered.
    bool masked = false;
    /// In clip coordinates.
    Rect scissor{-1, -1, 2, 2};

    bool operator==(const State&) const = default;
  };
  struct Vertex {
    Vec2 position;
    Vec2 uv;
    std::uint8_t color[4];
  };

  struct Batch {
    State state;
    size_t firstIndex;
    /// Its vertices follow those of the batch before.
    size_t firstVertex;
    /// The first mask of its pass.
    bool clearsStencil;
  };
  /// Everything that a frame drew, kept so that the next can be drawn only where it differs.
  struct Frame {
    std::vector<Batch> batches;
    /// Of each batch: its texture's revision when it was drawn, and its rectangle in clip coordinates.
    std::vector<std::uint64_t> revisions;
    std::vector<Rect> bounds;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    Color background;
    Vec2 targetSize;
    /// False when it was drawn in more than one flush, and so not kept whole.
    bool whole = false;
  };
  /// At most this many rectangles of damage are drawn; more are joined.
  static constexpr size_t MOST_REGIONS = 4;

  /// Rectangles of the target, in whole pixels from its lower left corner, outside which `now` draws exactly what
  /// `before` did: none when the two are the same, the whole target when they cannot be compared.
  static void FindDamage(const Frame& before, const Frame& now, std::vector<Rect>& damage);

  /// Needs a current GL context, for as long as it lives.
  Batcher();
  Batcher(const Batcher&) = delete;
  ~Batcher();

  /// Starts a pass. Passes onto a target of the same size and row go on in the same batches, so that they cost no
  /// more calls than one; only a mask starts afresh in each.
  void SetTargetSize(int width, int height);
  /// Indices added after this are drawn in that state. They point only at vertices added after it, and before the
  /// next call, for the batches are measured by those.
  void Use(const State& state);
  void Flush();

  /// Starts a frame that is kept, on a target cleared to `background`. A flush before `FinishFrame` clears the target
  /// and draws the frame whole.
  void BeginFrame(Color background);
  /// Where the frame differs from the last one that was finished.
  const std::vector<Rect>& FrameDamage();
  /// Draws the frame within those rectangles, or whole if it was flushed on the way, and keeps it.
  void FinishFrame(std::span<const Rect> regions);
  bool FrameWasFlushed() const { return frameFlushed; }

 private:
  /// The frame being drawn, and the last one that was finished.
  Frame now, last;

 public:
  std::vector<Vertex>& vertices = now.vertices;
  std::vector<std::uint32_t>& indices = now.indices;

  /// The target's row at which the picture starts.
  int bottomRow = 0;

  // Running totals, for the benchmark.
  long drawCalls = 0;
  double secondsInDevice = 0;
  /// A call as it was made; `firstOfFlush` when nothing was sent before it since the last flush.
  struct Call {
    State state;
    bool firstOfFlush;
  };
  /// When set, every call made is added to it, so that the benchmark can say what broke each batch.
  std::vector<Call>* calls = nullptr;

 private:
  /// Batches that are drawn as one, in their order: `first`, then each one's `next`.
  struct Group {
    size_t first, last;
    /// Of all their vertices, in clip coordinates.
    Rect bounds;
  };

  /// Puts each batch into the group it can join, and the indices in the order of the groups, in `merged` and
  /// `mergedIndices`; leaves them empty when no batch joins another.
  void Merge();
  Rect Bounds(size_t batch) const;
  /// Gives the batches that have none yet their rectangles and their textures' revisions.
  void Measure();
  void ClearPending();
  /// Sends the batches, or what they merged into, and draws them within each region, cleared to `background` if
  /// given, or over the whole target when there are none.
  void Draw(std::span<const Rect> regions, const Color* background);
  void Apply(const Batch& batch, const Rect* region);

  std::vector<Batch>& batches = now.batches;
  bool framing = false;
  bool frameFlushed = false;
  std::vector<Rect> damage;
  std::vector<Rect> joined;
  // Kept from one flush to the next, so that merging allocates nothing once the frames have grown to their size.
  std::vector<Group> groups;
  std::vector<size_t> next;
  std::vector<Batch> merged;
  std::vector<Rect> mergedBounds;
  std::vector<std::uint32_t> mergedIndices;
  Vec2 targetSize;
  int targetBottomRow = 0;
  /// Whether the current pass has had its first mask.
  bool stencilCleared = false;
  // For textures without and with mipmaps.
  unsigned programs[2] = {};
  unsigned vertexArray = 0;
  unsigned buffers[2] = {};
};

}  // namespace engine
