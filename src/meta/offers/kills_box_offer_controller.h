#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Text;
}

namespace TarvelonRunner {

class I18NBundle;

/// Writes whom the player's threats have killed, on the offer of their reward.
class KillsBoxOfferController : public engine::Component {
 public:
  /// Names two victims at most, and counts the rest.
  static std::string Sentence(const I18NBundle& texts, int kills, const std::vector<std::string>& names);

  void Describe(engine::Fields& fields) override;
  void Set();

 private:
  engine::Ref<engine::Text> text;
};

}  // namespace TarvelonRunner
