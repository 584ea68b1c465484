#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Pixels in memory: RGBA bytes, top row first.
struct Picture {
  Picture() = default;
  Picture(int width, int height);

  /// Throws a ContentError when the bytes are no PNG.
  static Picture FromPng(std::string_view bytes);
  std::string ToPng() const;
  /// Throws a std::runtime_error that names the file when it cannot be written.
  void SavePng(const std::string& file) const;

  std::uint8_t* At(int x, int y) { return &pixels[4 * (static_cast<size_t>(y) * width + x)]; }
  const std::uint8_t* At(int x, int y) const { return &pixels[4 * (static_cast<size_t>(y) * width + x)]; }
  /// Copies all of `source`, which must fit, to that place.
  void Paste(const Picture& source, int x, int y);

  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

}  // namespace engine
