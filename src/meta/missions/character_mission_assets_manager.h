#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace TarvelonRunner {

/// Knows which sheet holds each character's thumbnail, mission picture and mission item, without loading any.
class CharacterMissionAssetsManager : public engine::Component {
 public:
  static constexpr const char* THUMBNAILS_PACKAGE = "characters/thumbnails/gameplay";
  static constexpr const char* TUTORIALS_PACKAGE = "characters/missions/tutorials/gameplay";
  static constexpr const char* ITEMS_PACKAGE = "characters/missions/items/gameplay";

  void OnEnable() override;
  void OnDisable() override;

  /// From the moment that the asset packages are open.
  bool Ready() const { return ready; }
  /// The sheet with the sprite of that name, which is a character's handle; nothing when there is none.
  std::optional<std::string> GetThumbnailGameplayAssetName(const std::string& subAsset) const;
  std::optional<std::string> GetTutorialGameplayAssetName(const std::string& subAsset) const;
  std::optional<std::string> GetItemGameplayAssetName(const std::string& subAsset) const;

 private:
  void BuildIndex();

  std::map<std::string, std::string> infoThumbnailsGameplayAssets, infoTutorialGameplayAssets, infoItemGameplayAssets;
  bool ready = false;
};

}  // namespace TarvelonRunner
