#pragma once

#include <string>

#include "engine/core/event.h"

namespace platform {

/// Shares a photo. With no other apps to hand it to, it saves a copy among the user's pictures and says where.
class ShareSheet {
 public:
  /// False, with a warning in the log, when the photo cannot be read or saved. The sheet opens either way.
  bool Share(const std::string& photoFile);

  /// For the sheet's screen: the saved file, which is empty after a failure.
  engine::Event<const std::string&> opened;
  /// Makes saving fail.
  bool fails = false;
};

}  // namespace platform
