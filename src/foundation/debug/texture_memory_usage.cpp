/*
 * Counts down by frame time and then logs the names, number and summed size of the uploaded
 * textures.
 */
#include "foundation/debug/texture_memory_usage.h"

#include <set>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace TarvelonRunner {
namespace {

constexpr float REPORT_PERIOD = 30;  // seconds

}  // namespace

void TextureMemoryUsage::OnFrame() {
  time -= engine::Time().DeltaTime();
  if (time > 0) return;
  time = REPORT_PERIOD;

  // Textures that share a name each keep their entry, so the size of the set is their number.
  std::multiset<std::string> names;
  size_t bytes = 0;
  engine::Texture::Uploaded().ForEach([&](const engine::Texture& texture) {
    names.insert(texture.Name());
    bytes += texture.MemorySize();
  });
  std::string list;
  for (const std::string& name : names) list += name + "\n";
  engine::LogInfo("TextureList \n{}", list);
  // 2,500,000 bytes are logged as 2.5.
  engine::LogInfo("Total texture in memory: {} -  Memory: {}", names.size(), static_cast<float>(bytes) / 1e6f);
}

}  // namespace TarvelonRunner
