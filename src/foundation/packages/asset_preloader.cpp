/*
 * Waits until the asset bundles are loaded and every frame is drawn, then warms up two lists of
 * packages. Those in `held` go first, in one go, with their textures loaded but no handle asked
 * for. Those in `packages` follow, one texture or clip per frame. Both end in `kept`, whose shared
 * pointers keep the assets alive as long as the component does.
 */
#include "foundation/packages/asset_preloader.h"

#include "engine/assets/package.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "engine/scene/fields.h"
#include "foundation/packages/asset_bundle_loader.h"
#include "foundation/tarvelon.h"

namespace TarvelonRunner {

using namespace engine;

void AssetPreloader::Describe(Fields& fields) {
  fields.Require("packages", packages);
  fields.Add("held", held);
}

void AssetPreloader::Validate(ContentCheck&) {
  for (const std::string& name : packages) Within("packages", [&] { Use<Assets>().Open(name); });
  for (const std::string& name : held) Within("held", [&] { Use<Assets>().Open(name); });
}

Routine AssetPreloader::Preload() {
  // Where frames are not drawn, nobody sees a stall.
  while (!Tarvelon::AssetBundlesLoader()->BundlesLoaded() || !Use<Graphics>().drawsEveryFrame) co_await NextFrame{};
  for (const std::string& name : held) {
    const Package& package = Use<Assets>().Open(name);
    for (const AssetEntry& entry : package.Entries()) {
      if (entry.kind == Texture::KIND) kept.push_back(LoadAsset<Texture>(AssetSource{package, entry}.Address()));
    }
  }
  for (const std::string& name : packages) {
    const Package& package = Use<Assets>().Open(name);
    for (const AssetEntry& entry : package.Entries()) {
      const std::string address = AssetSource{package, entry}.Address();
      if (entry.kind == Texture::KIND) {
        const Asset<Texture> texture = LoadAsset<Texture>(address);
        // Called for its effect alone: asking for the handle does the costly work now instead of
        // at first use.
        texture->Handle();
        kept.push_back(texture);
      } else if (entry.kind == AudioClip::KIND) {
        const Asset<AudioClip> clip = LoadAsset<AudioClip>(address);
        clip->Preload();
        kept.push_back(clip);
      } else {
        continue;
      }
      // Reached only after a texture or a clip; other kinds are passed over without spending a
      // frame.
      co_await NextFrame{};
    }
  }
}

}  // namespace TarvelonRunner
