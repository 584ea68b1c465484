#include "meta/photo/replay_recorder.h"

#include <fmt/core.h>

#include <filesystem>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/picture.h"
#include "engine/render/texture.h"
#include "engine/scene/content_check.h"
#include "engine/scene/fields.h"
#include "platform/device.h"
#include "platform/files.h"

namespace TarvelonRunner {
namespace {

/// What is kept between the reloads of the scene. It is a service, so that its texture goes before the graphics device.
struct DeathPhoto {
  // Every photo of this start is kept, each under its own number; those an earlier start left go, so that the cache
  // does not grow from one start to the next.
  DeathPhoto() {
    std::error_code ignored;
    for (const auto& file : std::filesystem::directory_iterator(Folder(), ignored))
      std::filesystem::remove(file, ignored);
  }
  static std::string Folder() { return engine::Use<platform::Device>().cacheFolder + "/screenshots"; }

  // Shared with the texture, which takes its pixels from it.
  std::shared_ptr<const engine::Picture> picture;
  engine::Asset<engine::Texture> texture;
  int id = 0;
};

/// Numbered by the photos saved since the game started.
constexpr const char* filename = "tarvelon-screenshot-{}.png";

DeathPhoto& Photo() {
  DeathPhoto* photo = engine::installedService<DeathPhoto>;
  return photo ? *photo : engine::Use<engine::Engine>().Install<DeathPhoto>();
}

}  // namespace

engine::Asset<engine::Texture> ReplayRecorder::Texture() {
  return Photo().texture;
}

std::string ReplayRecorder::lastFilename() {
  return fmt::format(fmt::runtime(filename), Photo().id);
}

std::string ReplayRecorder::lastImageFullPath() {
  return fmt::format("{}/{}", DeathPhoto::Folder(), lastFilename());
}

void ReplayRecorder::Describe(engine::Fields& fields) {
  fields.Require("screenCamera", screenCamera);
}

void ReplayRecorder::Validate(engine::ContentCheck&) {
  if (screenCamera->pictureSize != engine::Vec2{WIDTH, HEIGHT}) {
    throw engine::ContentError(fmt::format("screenCamera: its pictureSize must be [{}, {}]", WIDTH, HEIGHT));
  }
}

engine::Routine ReplayRecorder::TakeScreenshotInternal(float delay) {
  co_await engine::Seconds{delay};
  co_await engine::EndOfFrame{};
  DeathPhoto& photo = Photo();
  // The last death's photo goes first: it would be wrong for this one should the picture fail, and it is not kept
  // beside the new one while that is taken.
  photo.texture = nullptr;
  photo.picture = nullptr;
  photo.picture = std::make_shared<const engine::Picture>(screenCamera->TakePicture());
  photo.texture = engine::Texture::FromPicture("death photo", photo.picture);
}

void ReplayRecorder::SaveScreenShot() {
  DeathPhoto& photo = Photo();
  if (!photo.texture) {
    engine::LogWarning("there is no photo of the death to save");
    return;
  }
  ++photo.id;
  try {
    // Written aside and renamed: a photo that a full disk cut short would be shared as a broken picture.
    platform::ReplaceFile(lastImageFullPath(), photo.picture->ToPng());
  } catch (const std::exception& error) {
    engine::LogWarning("the photo of the death was not saved: {}", error.what());
  }
}

}  // namespace TarvelonRunner
