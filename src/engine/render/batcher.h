#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Texture;

/// Collects a pass's triangles, and hands them to the graphics device in as few calls as their order allows.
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
  /// Indices added after this are drawn in that state.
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
    /// The first mask of its pass.
    bool clearsStencil;
  };

  void Apply(const Batch& batch);

  std::vector<Batch> batches;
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
