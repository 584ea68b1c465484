#include <zip.h>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/package.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/ogg_decoder.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/ui/font.h"
#include "entries/inputs.h"

namespace fuzz {
namespace {

constexpr std::string_view FILE_MARK = "== ";
constexpr const char* PACKAGE = "fuzz";
constexpr size_t SAMPLES_AT_ONCE = 4096;

struct File {
  std::string name;
  std::string_view bytes;
};

/// The files of an input in the form "== NAME\n", then the bytes, to the next such line.
std::vector<File> SplitFiles(std::string_view input) {
  std::vector<File> files;
  if (!input.starts_with(FILE_MARK)) return files;
  while (!input.empty()) {
    input.remove_prefix(FILE_MARK.size());
    const size_t end = input.find('\n');
    if (end == std::string_view::npos) break;
    const std::string name(input.substr(0, end));
    input.remove_prefix(end + 1);
    const size_t next = input.find(std::string("\n").append(FILE_MARK));
    files.push_back({name, input.substr(0, next)});
    input.remove_prefix(next == std::string_view::npos ? input.size() : next + 1);
  }
  return files;
}

/// A zip file with those files, each stored as it is.
void WriteArchive(const std::filesystem::path& path, const std::vector<File>& files) {
  int code = 0;
  zip* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) throw std::runtime_error("cannot write " + path.string());
  for (const File& file : files) {
    zip_source_t* source = zip_source_buffer(archive, file.bytes.data(), file.bytes.size(), 0);
    if (!source || zip_file_add(archive, file.name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      zip_source_free(source);
    }
  }
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    throw std::runtime_error("cannot write " + path.string());
  }
}

/// Loads one entry as the game would, and decodes it as on its first use.
void Load(engine::Assets& assets, const engine::AssetEntry& entry) {
  const std::string address = std::string(PACKAGE) + "/" + entry.name;
  if (entry.kind == engine::Texture::KIND) {
    assets.Load<engine::Texture>(address)->Decode();
  } else if (entry.kind == engine::Sprite::KIND) {
    assets.Load<engine::Sprite>(address);
  } else if (entry.kind == engine::AudioClip::KIND) {
    assets.Load<engine::AudioClip>(address)->Length();
    // As a voice plays it, which needs a device here.
    engine::OggDecoder decoder(assets.Open(PACKAGE).Read(entry.file));
    std::vector<short> samples(SAMPLES_AT_ONCE);
    while (decoder.Read(samples) > 0) {
    }
  } else if (entry.kind == engine::Font::KIND) {
    assets.Load<engine::Font>(address);
  } else if (entry.kind == engine::SkeletonData::KIND) {
    assets.Load<engine::SkeletonData>(address);
  } else if (entry.kind == engine::TextAsset::KIND) {
    assets.Load<engine::TextAsset>(address);
  } else {
    // Objects and scenes are read by the components that they name, which a package alone cannot test.
    assets.ReadDocument(address, entry.kind);
  }
}

/// Makes `assets` the service that assets reach for the assets that they refer to, until it ends.
class Installed {
 public:
  explicit Installed(engine::Assets& assets)
      : previous(std::exchange(engine::installedService<engine::Assets>, &assets)) {}
  Installed(const Installed&) = delete;
  ~Installed() { engine::installedService<engine::Assets> = previous; }

 private:
  engine::Assets* previous;
};

}  // namespace

void ReadPackage(std::string_view input) {
  const std::filesystem::path file = ScratchFolder() / (std::string(PACKAGE) + engine::Package::FILE_ENDING);
  if (input.starts_with("PK")) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(input.data(), std::ssize(input));
  } else {
    WriteArchive(file, SplitFiles(input));
  }
  engine::Assets assets(ScratchFolder());
  const Installed installed(assets);
  try {
    for (const engine::AssetEntry& entry : assets.Open(PACKAGE).Entries()) {
      try {
        Load(assets, entry);
      } catch (const engine::ContentError&) {
        // A damaged entry is refused with a reason, and the others can still be read.
      }
    }
  } catch (const engine::ContentError&) {
    // So is a damaged package.
  }
  std::filesystem::remove(file);
}

}  // namespace fuzz
