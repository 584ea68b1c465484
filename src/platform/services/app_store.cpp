/*
 * Opening a page reports the engine as in the background before `opened` is raised, and closing
 * it, if one is open, reports it back.
 */
#include "platform/services/app_store.h"

#include "engine/engine.h"

namespace platform {

void AppStore::Open(const std::string& url) {
  if (fails) return;
  openUrl = url;
  engine.ReportBackground(true);
  opened.Raise();
}

void AppStore::Close() {
  if (openUrl.empty()) return;
  openUrl.clear();
  engine.ReportBackground(false);
}

}  // namespace platform
