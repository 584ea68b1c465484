#include "engine/render/batcher.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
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
  return std::string(R"(#version 300 es
precision highp float;
uniform sampler2D picture;
in vec2 uv;
in vec4 color;
out vec4 result;
void main() { result = color * texture(picture, uv)") +
         (mipmaps ? ", -0.5); }" : "); }");
}

GLuint BuildProgram(const char* fragmentShader) {
  const GLuint program = glCreateProgram();
  for (auto [type, source] : {std::pair(GL_VERTEX_SHADER, VERTEX_SHADER), {GL_FRAGMENT_SHADER, fragmentShader}}) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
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

}  // namespace

Batcher::Batcher() {
  for (bool mipmaps : {false, true}) programs[mipmaps] = BuildProgram(FragmentShader(mipmaps).c_str());
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  glGenBuffers(2, buffers);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, position)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, uv)));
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
  stencilCleared = false;
  const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
  if (size == targetSize && bottomRow == targetBottomRow) return;
  Flush();
  targetSize = size;
  targetBottomRow = bottomRow;
  glViewport(0, bottomRow, width, height);
}

void Batcher::Use(const State& state) {
  const bool clearsStencil = state.mode == Mode::Mask && !stencilCleared;
  if (!clearsStencil && !batches.empty() && batches.back().state == state) return;
  // Now, while the caller can still be blamed for a damaged file.
  state.texture->Handle();
  batches.push_back({state, indices.size(), vertices.size(), clearsStencil});
  stencilCleared = stencilCleared || clearsStencil;
}

void Batcher::Flush() {
  if (batches.empty()) return;
  Merge();
  const auto start = std::chrono::steady_clock::now();
  glBufferData(GL_ARRAY_BUFFER, std::ssize(vertices) * GLsizeiptr{sizeof(Vertex)}, vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(indices) * GLsizeiptr{sizeof(GLuint)}, indices.data(),
               GL_STREAM_DRAW);
  for (size_t i = 0; i < batches.size(); ++i) {
    const size_t first = batches[i].firstIndex;
    const size_t end = i + 1 < batches.size() ? batches[i + 1].firstIndex : indices.size();
    Apply(batches[i]);
    if (calls) calls->push_back({batches[i].state, i == 0});
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(end - first), GL_UNSIGNED_INT, Offset(first * sizeof(GLuint)));
  }
  // Leaves nothing on that would hold back a clear.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(true, true, true, true);

  drawCalls += std::ssize(batches);
  secondsInDevice += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  batches.clear();
  vertices.clear();
  indices.clear();
}

void Batcher::Merge() {
  groups.clear();
  next.assign(batches.size(), NONE);
  for (size_t i = 0; i < batches.size(); ++i) {
    const Batch& batch = batches[i];
    const Rect bounds = Bounds(i);
    Group* joined = nullptr;
    // A mask changes what is drawn after it wherever it lies, so nothing passes one, nor joins it.
    if (batch.state.mode != Mode::Mask) {
      for (size_t back = 0; back < std::min(groups.size(), LOOK_BACK); ++back) {
        Group& group = groups[groups.size() - 1 - back];
        const State& state = batches[group.first].state;
        if (state.mode == Mode::Mask) break;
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
  if (groups.size() == batches.size()) return;

  merged.clear();
  mergedIndices.clear();
  for (const Group& group : groups) {
    merged.push_back({batches[group.first].state, mergedIndices.size(), 0, batches[group.first].clearsStencil});
    for (size_t i = group.first; i != NONE; i = next[i]) {
      const size_t end = i + 1 < batches.size() ? batches[i + 1].firstIndex : indices.size();
      mergedIndices.insert(mergedIndices.end(), indices.begin() + static_cast<std::ptrdiff_t>(batches[i].firstIndex),
                           indices.begin() + static_cast<std::ptrdiff_t>(end));
    }
  }
  batches.swap(merged);
  indices.swap(mergedIndices);
}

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

void Batcher::Apply(const Batch& batch) {
  const State& state = batch.state;
  glUseProgram(programs[state.texture->GetFormat().mipmaps]);
  glBindTexture(GL_TEXTURE_2D, state.texture->Handle());
  Switch(GL_BLEND, state.mode == Mode::Blended || state.mode == Mode::Multiplied);
  glBlendFunc(state.mode == Mode::Multiplied ? GL_DST_COLOR : GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  if (batch.clearsStencil) {
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_STENCIL_BUFFER_BIT);
  }
  const bool isMask = state.mode == Mode::Mask;
  glColorMask(!isMask, !isMask, !isMask, !isMask);
  Switch(GL_STENCIL_TEST, isMask || state.masked);
  glStencilFunc(isMask ? GL_ALWAYS : GL_NOTEQUAL, 1, 1);
  glStencilOp(GL_KEEP, GL_KEEP, isMask ? GL_REPLACE : GL_KEEP);

  Switch(GL_SCISSOR_TEST, state.scissor != State().scissor);
  const Vec2 min = (state.scissor.Min() + Vec2{1, 1}) * targetSize / 2;
  const Vec2 size = state.scissor.Size() * targetSize / 2;
  const auto pixels = [](float value) { return static_cast<GLint>(std::lround(value)); };
  glScissor(pixels(min.x), pixels(min.y) + bottomRow, pixels(size.x), pixels(size.y));
}

}  // namespace engine
