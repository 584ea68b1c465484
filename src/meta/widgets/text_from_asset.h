#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/assets.h"
#include "engine/scene/component.h"

namespace TarvelonRunner {

/// Fills the Text of its object with a text file, and makes it as high as that needs, for a scroll view.
class TextFromAsset : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

 private:
  engine::Asset<engine::TextAsset> asset;
  /// Set after it, each a page of its own.
  std::vector<engine::Asset<engine::TextAsset>> more;
  /// The file is a machine-readable copyright file, to be shown as a page.
  bool copyright = false;
};

/// The notices and the licence of the files that a copyright file says "Files: *" of, as a page to read: its
/// fields' names and the packaging's own files left out, and the licence's lines joined into paragraphs.
std::string ReadableCopyright(std::string_view file);

}  // namespace TarvelonRunner
