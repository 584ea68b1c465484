#pragma once

#include <string>

#include "engine/scene/component.h"

namespace TarvelonRunner {

/// Opens an address in the browser.
class Hyperlink : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OpenURL();

 private:
  std::string url;
};

}  // namespace TarvelonRunner
