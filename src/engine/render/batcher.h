#pragma once

#include <cstdint>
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

  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;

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
  struct Batch {
    State state;
    size_t firstIndex;
    /// Its vertices follow those of the batch before.
    size_t firstVertex;
    /// The first mask of its pass.
    bool clearsStencil;
  };
  /// Batches that are drawn as one, in their order: `first`, then each one's `next`.
  struct Group {
    size_t first, last;
    /// Of all their vertices, in clip coordinates.
    Rect bounds;
  };

  /// Puts each batch into the group it can join, and the indices in the order of the groups.
  void Merge();
  Rect Bounds(size_t batch) const;
  void Apply(const Batch& batch);

  std::vector<Batch> batches;
  // Kept from one flush to the next, so that merging allocates nothing once the frames have grown to their size.
  std::vector<Group> groups;
  std::vector<size_t> next;
  std::vector<Batch> merged;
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
