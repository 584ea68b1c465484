/*
 * Gathers triangles into batches by drawing state and turns them into GL draw calls, repainting
 * only the changed parts of a frame where it can. `Use` opens a batch, the caller appends to
 * `vertices` and `indices`, and `Flush` or `FinishFrame` hands what is pending to `Draw`, which
 * measures, merges, uploads and then issues the calls through `Apply`. A kept frame runs from
 * `BeginFrame` through `FrameDamage` to `FinishFrame`, which swaps `now` into `last` for the next
 * comparison. A flush in between clears the pending batches, so that frame is then drawn whole and
 * the one after it has nothing to compare with.
 */
#include "engine/render/batcher.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr const char* VERTEX_SHADER = R"(#version 300 es
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uvIn;
layout(location = 2) in vec4 colorIn;
out vec2 uv;
out vec4 color;
void main() { uv = uvIn; color = colorIn; gl_Position = vec4(position, 0.0, 1.0); })";

// The bias holds on to the larger mipmap for as long as plain filtering can shrink it cleanly.
std::string FragmentShader(bool mipmaps) {
  // The raw string ends at the first parenthesis followed by a quote, so its text stops right
  // after `uv`. Both endings below must therefore close the call to `texture` themselves.
  return std::string(R"(#version 300 es
precision highp float;
uniform sampler2D picture;
in vec2 uv;
in vec4 color;
out vec4 result;
void main() { result = color * texture(picture, uv)") +
         (mipmaps ? ", -0.5); }" : "); }");
}

// Compile errors are not asked for separately: a shader that failed to compile makes the link
// fail, and the link status is what decides here.
GLuint BuildProgram(const char* fragmentShader) {
  const GLuint program = glCreateProgram();
  for (auto [type, source] : {std::pair(GL_VERTEX_SHADER, VERTEX_SHADER), {GL_FRAGMENT_SHADER, fragmentShader}}) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // An attached shader is only marked for deletion, and goes when the program does.
    glDeleteShader(shader);
  }
  glLinkProgram(program);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked) return program;
  char log[512] = "";
  glGetProgramInfoLog(program, sizeof log, nullptr, log);
  throw std::runtime_error(std::string("the graphics driver refused a shader: ") + log);
}

/// How many groups back a batch looks for one in its state, past those that it does not overlap.
constexpr size_t LOOK_BACK = 32;
// Stands for no index: in `Tidy` that no pair was found, in `next` that a group's chain ends.
constexpr size_t NONE = SIZE_MAX;

/// Closed, so that pictures which only touch keep their order too.
bool Touches(const Rect& a, const Rect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

Rect Union(const Rect& a, const Rect& b) {
  return Rect::Between({std::min(a.x, b.x), std::min(a.y, b.y)},
                       {std::max(a.x + a.width, b.x + b.width), std::max(a.y + a.height, b.y + b.height)});
}

void Switch(GLenum feature, bool on) {
  on ? glEnable(feature) : glDisable(feature);
}

const void* Offset(size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

float Area(const Rect& rect) {
  return rect.width * rect.height;
}

// Open, unlike `Touches`: rectangles from 0 to 10 and from 10 to 20 do not intersect, as no pixel
// belongs to both.
bool Intersect(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

/// The whole pixels that a rectangle in clip coordinates may touch, with one more around them, within the target.
/// Empty when it is.
Rect ToPixels(const Rect& clipRect, Vec2 target) {
  if (clipRect.width <= 0 && clipRect.height <= 0) return {};
  // Clip coordinates run from -1 to 1. On a target 100 wide, -0.5 to 0.5 becomes 25 to 75, and the
  // extra pixel on either side makes it 24 to 76.
  const auto pixel = [](float clip, float side) { return (clip + 1) / 2 * side; };
  const auto within = [](float value, float side) { return std::clamp(value, 0.0f, side); };
  const Vec2 min{within(std::floor(pixel(clipRect.x, target.x)) - 1, target.x),
                 within(std::floor(pixel(clipRect.y, target.y)) - 1, target.y)};
  const Vec2 max{within(std::ceil(pixel(clipRect.Max().x, target.x)) + 1, target.x),
                 within(std::ceil(pixel(clipRect.Max().y, target.y)) + 1, target.y)};
  return max.x > min.x && max.y > min.y ? Rect::Between(min, max) : Rect{};
}

/// Joins rectangles that overlap, then the pairs that cost least to join, until there are few enough.
void Tidy(std::vector<Rect>& regions, size_t most) {
  constexpr size_t MOST_JOINED_IN_PAIRS = 16;
  // The search below compares all pairs again after every join, so a long list becomes one
  // bounding rectangle instead.
  if (regions.size() > MOST_JOINED_IN_PAIRS) {
    for (const Rect& region : regions) regions.front() = Union(regions.front(), region);
    regions.resize(1);
    return;
  }
  for (;;) {
    size_t best = NONE, other = NONE;
    float bestCost = INFINITY;
    for (size_t i = 0; i < regions.size(); ++i) {
      for (size_t j = i + 1; j < regions.size(); ++j) {
        // The cost is the area that a join would repaint needlessly. Two 10 by 10 squares with a
        // gap of 10 between them in a row cost 300 - 200 = 100. An overlap gets -1, below what any
        // separate pair should cost, so it is joined first.
        const float cost = Intersect(regions[i], regions[j])
                               ? -1
                               : Area(Union(regions[i], regions[j])) - Area(regions[i]) - Area(regions[j]);
        if (cost < bestCost) bestCost = cost, best = i, other = j;
      }
    }
    // Overlapping pairs are joined even when there are few enough regions, and separate ones only
    // while there are more than `most`. An empty list or a single region finds no pair and returns
    // here.
    if (best == NONE || (bestCost >= 0 && regions.size() <= most)) return;
    regions[best] = Union(regions[best], regions[other]);
    regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(other));
  }
}

/// Whether two batches draw the same, given that their states match.
bool SameContent(const Batcher::Frame& a, size_t i, const Batcher::Frame& b, size_t j) {
  // A batch stores only where it starts; it ends where the next one starts, or at the end of the
  // frame's data.
  const auto range = [](const Batcher::Frame& frame, size_t batch) {
    const bool isLast = batch + 1 == frame.batches.size();
    const Batcher::Batch& it = frame.batches[batch];
    return std::pair(
        std::span(frame.vertices)
            .subspan(it.firstVertex,
                     (isLast ? frame.vertices.size() : frame.batches[batch + 1].firstVertex) - it.firstVertex),
        std::span(frame.indices)
            .subspan(it.firstIndex,
                     (isLast ? frame.indices.size() : frame.batches[batch + 1].firstIndex) - it.firstIndex));
  };
  const auto [verticesA, indicesA] = range(a, i);
  const auto [verticesB, indicesB] = range(b, j);
  if (verticesA.size() != verticesB.size() || indicesA.size() != indicesB.size()) return false;
  // Compares bytes, so equal numbers with different bits, such as 0 and -0, count as a change.
  // That costs a redraw but cannot miss one.
  if (!verticesA.empty() && std::memcmp(verticesA.data(), verticesB.data(), verticesA.size_bytes()) != 0) return false;
  // Each batch counts its vertices from its first.
  const auto firstA = static_cast<std::uint32_t>(a.batches[i].firstVertex);
  const auto firstB = static_cast<std::uint32_t>(b.batches[j].firstVertex);
  for (size_t k = 0; k < indicesA.size(); ++k) {
    // Index 102 in a batch that starts at vertex 100 equals index 42 in one that starts at 40:
    // both mean the third vertex. Without the subtraction, one vertex more in an early batch would
    // make all the later ones differ.
    if (indicesA[k] - firstA != indicesB[k] - firstB) return false;
  }
  return true;
}

}  // namespace

// Pairs batches by state from both ends, compares the contents of each pair, and counts what is
// left in the middle as changed. Both frames need `bounds` and `revisions` for each batch, so
// `Measure` has to run first.
void Batcher::FindDamage(const Frame& before, const Frame& now, std::vector<Rect>& damage) {
  damage.clear();
  const Rect whole = Rect::Between({}, now.targetSize);
  if (!before.whole || !now.whole || before.targetSize != now.targetSize || before.background != now.background) {
    damage.push_back(whole);
    return;
  }
  const auto sameState = [&](size_t i, size_t j) {
    const Batch& a = before.batches[i];
    const Batch& b = now.batches[j];
    // The pointer to a texture can stay the same while its revision moves on, so both are
    // compared.
    return a.state == b.state && a.clearsStencil == b.clearsStencil && before.revisions[i] == now.revisions[j];
  };
  // A mask that changes changes what the stencil hides wherever later pictures lie: all of it is drawn again.
  bool masks = false;
  const auto add = [&](const Frame& frame, size_t batch) {
    masks = masks || frame.batches[batch].state.mode == Mode::Mask || frame.batches[batch].clearsStencil;
    const Rect pixels = ToPixels(frame.bounds[batch], frame.targetSize);
    if (Area(pixels) == 0) return;
    // A picture that moves a little, and the parts of one figure, overlap the one before.
    if (!damage.empty() && Intersect(damage.back(), pixels)) {
      damage.back() = Union(damage.back(), pixels);
    } else {
      damage.push_back(pixels);
    }
  };
  // Both places are damaged: the old one must be cleared of the picture, and the new one must show
  // it.
  const auto compare = [&](size_t i, size_t j) {
    if (SameContent(before, i, now, j)) return;
    add(before, i);
    add(now, j);
  };
  // Batches that keep their states keep their order, before and after those that come or go.
  const size_t countBefore = before.batches.size(), countNow = now.batches.size();
  size_t prefix = 0;
  while (prefix < std::min(countBefore, countNow) && sameState(prefix, prefix)) compare(prefix, prefix), ++prefix;
  size_t suffix = 0;
  // Subtracting the prefix keeps a batch from being paired twice. From A B C to A X B C, the
  // prefix is 1 and the suffix 2, which leaves X alone as damage.
  while (suffix < std::min(countBefore, countNow) - prefix &&
         sameState(countBefore - 1 - suffix, countNow - 1 - suffix)) {
    compare(countBefore - 1 - suffix, countNow - 1 - suffix), ++suffix;
  }
  for (size_t i = prefix; i < countBefore - suffix; ++i) add(before, i);
  for (size_t j = prefix; j < countNow - suffix; ++j) add(now, j);
  if (masks) {
    damage.assign(1, whole);
    return;
  }
  Tidy(damage, MOST_REGIONS);
}

Batcher::Batcher() {
  // The flag is the index: 0 without mipmaps, 1 with them. `Apply` picks the program in the same
  // way.
  for (bool mipmaps : {false, true}) programs[mipmaps] = BuildProgram(FragmentShader(mipmaps).c_str());
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  glGenBuffers(2, buffers);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  // The vertex array remembers this binding, and the attribute pointers remember `buffers[0]`.
  // `Draw` uploads without binding anything again, so the vertex array and the array buffer must
  // still be bound when it runs.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, position)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, uv)));
  // Normalized, so that bytes from 0 to 255 reach the shader as 0 to 1.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), Offset(offsetof(Vertex, color)));
  for (GLuint attribute : {0, 1, 2}) glEnableVertexAttribArray(attribute);
  glDisable(GL_DITHER);
}

Batcher::~Batcher() {
  glDeleteBuffers(2, buffers);
  glDeleteVertexArrays(1, &vertexArray);
  for (GLuint program : programs) glDeleteProgram(program);
}

void Batcher::SetTargetSize(int width, int height) {
  // Comes before the early return, so that the first mask of a pass clears the stencil even when
  // its batches go on from the pass before.
  stencilCleared = false;
  const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
  if (size == targetSize && bottomRow == targetBottomRow) return;
  // The pending batches were collected for the old size, and `Draw` turns clip coordinates into
  // pixels with `targetSize`, so they go out before it and the viewport change.
  Flush();
  targetSize = size;
  targetBottomRow = bottomRow;
  glViewport(0, bottomRow, width, height);
}

void Batcher::Use(const State& state) {
  const bool clearsStencil = state.mode == Mode::Mask && !stencilCleared;
  // The first mask of a pass opens a batch even in an unchanged state, because the clear belongs
  // to the start of a batch.
  if (!clearsStencil && !batches.empty() && batches.back().state == state) return;
  // Now, while the caller can still be blamed for a damaged file.
  state.texture->Handle();
  batches.push_back({state, indices.size(), vertices.size(), clearsStencil});
  stencilCleared = stencilCleared || clearsStencil;
}

void Batcher::Flush() {
  if (batches.empty()) return;
  if (!framing) {
    Draw({}, nullptr);
  } else {
    // Something must be sent now, so the frame can no longer be drawn only where it differs.
    Draw({}, frameFlushed ? nullptr : &now.background);
    frameFlushed = true;
    now.whole = false;
  }
  ClearPending();
}

// `revisions` and `bounds` run parallel to `batches`, so they are emptied together; `Measure` goes
// by their sizes. The vectors keep their memory for the next batches.
void Batcher::ClearPending() {
  now.revisions.clear();
  now.bounds.clear();
  batches.clear();
  vertices.clear();
  indices.clear();
}

void Batcher::BeginFrame(Color background) {
  // What was pending before the frame is sent while `framing` is not yet set, so it neither clears
  // the target nor counts as a flush of this frame.
  Flush();
  framing = true;
  frameFlushed = false;
  now.background = background;
  now.whole = true;
}

const std::vector<Rect>& Batcher::FrameDamage() {
  Measure();
  now.targetSize = targetSize;
  if (frameFlushed) {
    damage.assign(1, Rect::Between({}, targetSize));
  } else {
    FindDamage(last, now, damage);
  }
  return damage;
}

void Batcher::FinishFrame(std::span<const Rect> regions) {
  now.targetSize = targetSize;
  if (frameFlushed) {
    // The flush has already cleared the target, so the rest goes on top without a background.
    if (!batches.empty()) Draw({}, nullptr);
  } else if (!regions.empty()) {
    // With no regions nothing is sent and the target stays as it is, but the frame is still kept
    // below. With regions but no batches, `Draw` still clears them.
    Draw(regions, &now.background);
  }
  framing = false;
  // `Draw` may have been skipped, and the next `FindDamage` needs the measurements of this frame.
  Measure();
  // Swaps contents, not objects, so the references `vertices`, `indices` and `batches` still lead
  // into `now`. It then holds the older frame, whose memory is used again once cleared.
  std::swap(now, last);
  ClearPending();
}

void Batcher::Measure() {
  // Batches that are already measured are passed over. Vertices added to the last batch after this
  // would not widen its rectangle, so it must be complete by then.
  for (size_t i = now.bounds.size(); i < batches.size(); ++i) {
    now.bounds.push_back(Bounds(i));
    now.revisions.push_back(batches[i].state.texture->Revision());
  }
}

void Batcher::Draw(std::span<const Rect> regions, const Color* background) {
  Measure();
  Merge();
  const bool isMerged = !merged.empty();
  const std::vector<Batch>& drawn = isMerged ? merged : batches;
  const std::vector<std::uint32_t>& drawnIndices = isMerged ? mergedIndices : indices;
  const std::vector<Rect>& drawnBounds = isMerged ? mergedBounds : now.bounds;

  // Never more calls than the whole frame would take: the regions that cost most in calls are joined.
  if (regions.size() > 1) {
    joined.assign(regions.begin(), regions.end());
    for (;;) {
      size_t count = 0;
      for (const Rect& region : joined) {
        for (size_t i = 0; i < drawn.size(); ++i) {
          // Three batches that reach into both of two regions would take 6 calls instead of 3, so
          // those regions become one. A batch that clears the stencil counts in each region, as it
          // is drawn in each.
          count += drawn[i].clearsStencil || ToPixels(drawnBounds[i], targetSize).Overlaps(region);
        }
      }
      if (count <= drawn.size() || joined.size() == 1) break;
      // Asking for one fewer forces at least one join, so the loop ends at a single region at the
      // latest.
      Tidy(joined, joined.size() - 1);
    }
    regions = joined;
  }

  const auto start = std::chrono::steady_clock::now();
  glBufferData(GL_ARRAY_BUFFER, std::ssize(vertices) * GLsizeiptr{sizeof(Vertex)}, vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(drawnIndices) * GLsizeiptr{sizeof(GLuint)}, drawnIndices.data(),
               GL_STREAM_DRAW);
  const size_t passes = std::max<size_t>(regions.size(), 1);
  for (size_t pass = 0; pass < passes; ++pass) {
    const Rect* region = regions.empty() ? nullptr : &regions[pass];
    if (background) {
      // A clear obeys the scissor but not the viewport: without a region it covers the whole
      // target, including rows below `bottomRow`.
      Switch(GL_SCISSOR_TEST, region != nullptr);
      if (region)
        glScissor(static_cast<GLint>(region->x), static_cast<GLint>(region->y) + bottomRow,
                  static_cast<GLsizei>(region->width), static_cast<GLsizei>(region->height));
      glClearColor(background->r, background->g, background->b, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    for (size_t i = 0; i < drawn.size(); ++i) {
      // A batch that draws nothing within the region is left out, but for the stencil that it clears.
      if (region && !drawn[i].clearsStencil && !ToPixels(drawnBounds[i], targetSize).Overlaps(*region)) continue;
      const size_t first = drawn[i].firstIndex;
      const size_t end = i + 1 < drawn.size() ? drawn[i + 1].firstIndex : drawnIndices.size();
      Apply(drawn[i], region);
      if (calls) calls->push_back({drawn[i].state, i == 0 && pass == 0});
      // With an element buffer bound, the last argument is an offset in bytes: a batch that starts
      // at index 6 starts at byte 24.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(end - first), GL_UNSIGNED_INT, Offset(first * sizeof(GLuint)));
      ++drawCalls;
    }
    // Leaves nothing on that would hold back a clear.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(true, true, true, true);
  }
  // Measures the time this thread spends in the calls. The device may carry them out later.
  secondsInDevice += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Walks back from the newest group to find one in the same state, and stops at the first that the
// batch would wrongly pass. For states A, B, A where the third batch does not touch the second,
// the first and third form one group: 2 calls instead of 3.
void Batcher::Merge() {
  groups.clear();
  merged.clear();
  next.assign(batches.size(), NONE);
  for (size_t i = 0; i < batches.size(); ++i) {
    const Batch& batch = batches[i];
    const Rect bounds = now.bounds[i];
    // Hides the member of the same name, which holds the regions in `Draw`.
    Group* joined = nullptr;
    // A mask changes what is drawn after it wherever it lies, so nothing passes one, nor joins it.
    if (batch.state.mode != Mode::Mask) {
      for (size_t back = 0; back < std::min(groups.size(), LOOK_BACK); ++back) {
        Group& group = groups[groups.size() - 1 - back];
        const State& state = batches[group.first].state;
        if (state.mode == Mode::Mask) break;
        // Tested before the overlap, because joining a group that lies under the batch is
        // harmless: its triangles come after that group's own within the call.
        if (state == batch.state) {
          joined = &group;
          break;
        }
        if (Touches(group.bounds, bounds)) break;
      }
    }
    if (joined) {
      next[joined->last] = i;
      joined->last = i;
      joined->bounds = Union(joined->bounds, bounds);
    } else {
      groups.push_back({i, i, bounds});
    }
  }
  // As many groups as batches means that none joined. `merged` stays empty, which tells `Draw` to
  // use the batches as they are.
  if (groups.size() == batches.size()) return;

  mergedBounds.clear();
  mergedIndices.clear();
  for (const Group& group : groups) {
    // The 0 stands in for a first vertex, which drawing does not read. Vertices stay where they
    // are and indices count from the start of the buffer, so reordering the indices is enough.
    // Masks stay alone in their groups, so the first batch's `clearsStencil` holds for the group.
    merged.push_back({batches[group.first].state, mergedIndices.size(), 0, batches[group.first].clearsStencil});
    mergedBounds.push_back(group.bounds);
    for (size_t i = group.first; i != NONE; i = next[i]) {
      const size_t end = i + 1 < batches.size() ? batches[i + 1].firstIndex : indices.size();
      mergedIndices.insert(mergedIndices.end(), indices.begin() + static_cast<std::ptrdiff_t>(batches[i].firstIndex),
                           indices.begin() + static_cast<std::ptrdiff_t>(end));
    }
  }
}

// Goes by the vertices between this batch's start and the next one's, not by the indices. An index
// to an earlier vertex would draw outside the rectangle that merging and damage rely on.
Rect Batcher::Bounds(size_t batch) const {
  const size_t end = batch + 1 < batches.size() ? batches[batch + 1].firstVertex : vertices.size();
  // Drawing nothing, it could go anywhere; the middle of the target keeps it where it is among most.
  if (end == batches[batch].firstVertex) return {};
  Vec2 min{INFINITY, INFINITY}, max{-INFINITY, -INFINITY};
  for (size_t i = batches[batch].firstVertex; i < end; ++i) {
    const Vec2 position = vertices[i].position;
    min = {std::min(min.x, position.x), std::min(min.y, position.y)};
    max = {std::max(max.x, position.x), std::max(max.y, position.y)};
  }
  return Rect::Between(min, max);
}

void Batcher::Apply(const Batch& batch, const Rect* region) {
  const State& state = batch.state;
  glUseProgram(programs[state.texture->GetFormat().mipmaps]);
  glBindTexture(GL_TEXTURE_2D, state.texture->Handle());
  Switch(GL_BLEND, state.mode == Mode::Blended || state.mode == Mode::Multiplied);
  // Blended expects colors already multiplied by their alpha: 0.25 at alpha 0.5 over 0.8 gives
  // 0.25 + 0.4 = 0.65. Multiplied gives 0.5 at alpha 1 over 0.8 as 0.4, and leaves the target
  // alone where color and alpha are 0.
  glBlendFunc(state.mode == Mode::Multiplied ? GL_DST_COLOR : GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  if (batch.clearsStencil) {
    // The scissor would limit the clear to its rectangle and leave old marks elsewhere. It is set
    // again below.
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_STENCIL_BUFFER_BIT);
  }
  const bool isMask = state.mode == Mode::Mask;
  // A mask writes 1 into the stencil and no color. The shader discards nothing, so its triangles
  // count in full, even where the texture is transparent. Masked batches then draw where the
  // stencil is not 1, and leave it unchanged.
  glColorMask(!isMask, !isMask, !isMask, !isMask);
  Switch(GL_STENCIL_TEST, isMask || state.masked);
  glStencilFunc(isMask ? GL_ALWAYS : GL_NOTEQUAL, 1, 1);
  glStencilOp(GL_KEEP, GL_KEEP, isMask ? GL_REPLACE : GL_KEEP);

  const bool scissors = state.scissor != State().scissor;
  Switch(GL_SCISSOR_TEST, scissors || region);
  // From clip coordinates to pixels: on a target 200 wide, a scissor from x -0.5 with width 1
  // starts at 50 and is 100 wide.
  const Vec2 min = (state.scissor.Min() + Vec2{1, 1}) * targetSize / 2;
  const Vec2 size = state.scissor.Size() * targetSize / 2;
  const auto pixels = [](float value) { return static_cast<GLint>(std::lround(value)); };
  GLint left = scissors ? pixels(min.x) : 0, bottom = scissors ? pixels(min.y) : 0;
  // Rounds the size rather than the far edge, so that a scissor keeps its width in pixels wherever
  // it lies.
  GLint right = scissors ? left + pixels(size.x) : pixels(targetSize.x);
  GLint top = scissors ? bottom + pixels(size.y) : pixels(targetSize.y);
  if (region) {
    left = std::max(left, pixels(region->x));
    bottom = std::max(bottom, pixels(region->y));
    right = std::min(right, pixels(region->Max().x));
    top = std::min(top, pixels(region->Max().y));
  }
  // A scissor and a region that do not meet give a negative size, which GL refuses with an error,
  // keeping the old rectangle; 0 draws nothing.
  glScissor(left, bottom + bottomRow, std::max(0, right - left), std::max(0, top - bottom));
}

}  // namespace engine
