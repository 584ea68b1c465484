/*
 * Converts between PNG data and raw RGBA pixels with libpng's simplified API, and copies pictures
 * into one another.
 */
#include "engine/render/picture.h"

#include <png.h>

#include <algorithm>
#include <fstream>

#include "engine/core/errors.h"

namespace engine {
namespace {

// Keeps a decoded picture to 256 MiB at most, at 4 bytes a pixel.
constexpr unsigned MAX_SIDE = 8192;

}  // namespace

// Starting with a size_t makes the whole product one; 30000 by 20000 pixels would overflow an int.
Picture::Picture(int width, int height) : width(width), height(height), pixels(size_t{4} * width * height) {}

Picture Picture::FromPng(std::string_view bytes) {
  png_image image{.version = PNG_IMAGE_VERSION};
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) throw ContentError(image.message);
  if (image.width > MAX_SIDE || image.height > MAX_SIDE) {
    // Only the finishing read frees what the first call set up, so leaving before it has to do so
    // here.
    png_image_free(&image);
    throw ContentError("the picture is too large");
  }
  // Set between the two calls, this makes libpng convert other pixel formats to 8-bit RGBA, which
  // fills the buffer exactly.
  image.format = PNG_FORMAT_RGBA;
  Picture picture(static_cast<int>(image.width), static_cast<int>(image.height));
  if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) throw ContentError(image.message);
  return picture;
}

std::string Picture::ToPng() const {
  png_image image{.version = PNG_IMAGE_VERSION,
                  .width = static_cast<png_uint_32>(width),
                  .height = static_cast<png_uint_32>(height),
                  .format = PNG_FORMAT_RGBA,
                  .flags = PNG_IMAGE_FLAG_FAST};
  // An upper bound for the buffer; writing replaces it with the true size, to which the string is
  // then cut.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr)) {
    throw std::runtime_error(image.message);
  }
  bytes.resize(size);
  return bytes;
}

void Picture::SavePng(const std::string& file) const {
  std::ofstream stream(file, std::ios::binary);
  // Flushing inside the test also catches errors that show only when buffered bytes reach the
  // file.
  if (!(stream << ToPng() << std::flush)) throw std::runtime_error("cannot write " + file);
}

void Picture::Paste(const Picture& source, int x, int y) {
  for (int row = 0; row < source.height; ++row) std::copy_n(source.At(0, row), 4 * source.width, At(x, y + row));
}

}  // namespace engine
