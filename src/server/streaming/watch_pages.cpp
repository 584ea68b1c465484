/*
 * Loads a fixed table of pages and assets from one folder at start-up and registers a GET route
 * for each, which then answers from memory. Later changes to the files on the disk do not show
 * until the function runs again.
 */
#include "server/streaming/watch_pages.h"

#include <fstream>
#include <iterator>

#include "server/common/router.h"
#include "server/server.h"

namespace server {
namespace {

struct Page {
  const char* path;
  const char* file;
  const char* contentType;
};

constexpr const char* HTML = "text/html; charset=utf-8";
constexpr const char* SCRIPT = "text/javascript; charset=utf-8";
constexpr const char* SVG = "image/svg+xml";

// The public path and the file name need not match, as for threats.svg. File names are relative to
// the folder that AddWatchPages is given.
constexpr Page PAGES[] = {
    {"/watch", "channels.html", HTML},
    {"/watch/", "channel.html", HTML},
    {"/static/watch.css", "watch.css", "text/css; charset=utf-8"},
    {"/static/common.js", "common.js", SCRIPT},
    {"/static/channels.js", "channels.js", SCRIPT},
    {"/static/channel.js", "channel.js", SCRIPT},
    {"/static/texts.js", "texts.js", SCRIPT},
    {"/static/icons.svg", "icons.svg", SVG},
    {"/static/threats.svg", "tweet-display.svg", SVG},
    {"/static/logo.svg", "logo.svg", SVG},
    {"/static/backdrop.svg", "backdrop.svg", SVG},
    {"/static/chase.svg", "chase.svg", SVG},
    {"/static/font.otf", "font.otf", "font/otf"},
};

}  // namespace

void AddWatchPages(Router& router, const std::filesystem::path& folder) {
  for (const Page& page : PAGES) {
    // Binary mode keeps the bytes as they are, which the font needs on platforms that translate
    // line ends.
    std::ifstream stream(folder / page.file, std::ios::binary);
    // One unreadable file ends the start, rather than leaving a page that fails later.
    if (!stream) throw StartError((folder / page.file).string() + ": the file cannot be read.");
    Response response{.body = {std::istreambuf_iterator<char>(stream), {}}, .contentType = page.contentType};
    // Each answer is fixed at start-up, so nothing needs a lock.
    router.Add(
        "GET", page.path, [response = std::move(response)](const Request&) { return response; }, Router::Guard::OWN);
  }
}

}  // namespace server
