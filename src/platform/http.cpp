/*
 * Runs HTTP requests on curl's multi interface without a thread of its own, and turns addresses
 * into readable text. Send queues a Transfer, Poll advances the network and marks transfers
 * finished, and Deliver calls their callbacks. OnFrameStart does both steps each frame, so
 * callbacks come from there or from Drain, never from inside Send. A Transfer must stay at one
 * address while curl works on it, since curl holds pointers into it.
 */
#include "platform/http.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "engine/scene/component.h"

namespace platform {
namespace {

constexpr size_t MAX_ANSWER_SIZE = 8 << 20;
constexpr float QUIT_GRACE = 1;  // seconds
constexpr int POLL_MILLISECONDS = 20;

std::string UrlPart(const std::string& url, CURLUPart which) {
  const std::unique_ptr<CURLU, void (*)(CURLU*)> parsed(curl_url(), curl_url_cleanup);
  char* part = nullptr;
  // An address that does not parse, or lacks the part, yields an empty string, which matches
  // neither a permitted scheme nor a loopback host.
  if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) || curl_url_get(parsed.get(), which, &part, 0))
    return "";
  const std::string text = part;
  curl_free(part);
  return text;
}

bool IsLoopback(const std::string& url) {
  const std::string host = UrlPart(url, CURLUPART_HOST);
  in_addr address{};
  return host == "localhost" || host == "[::1]" ||
         (inet_pton(AF_INET, host.c_str(), &address) == 1 && ntohl(address.s_addr) >> 24 == IN_LOOPBACKNET);
}

size_t Append(char* bytes, size_t, size_t count, void* to) {
  std::string& body = *static_cast<std::string*>(to);
  // Returning less than curl offered makes it abort the transfer, so an answer above 8 MiB ends as
  // an error rather than filling memory.
  if (body.size() + count > MAX_ANSWER_SIZE) return 0;
  body.append(bytes, count);
  return count;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// Whether a letter can be shown in an address unescaped: it can be seen, and does not reorder what follows.
bool IsShownInAddress(char32_t c) {
  constexpr std::pair<char32_t, char32_t> HIDDEN[] = {
      {0xA0, 0xA0},     {0xAD, 0xAD},     {0x34F, 0x34F},     {0x61C, 0x61C},     {0x115F, 0x1160}, {0x1680, 0x1680},
      {0x17B4, 0x17B5}, {0x180B, 0x180F}, {0x2000, 0x200F},   {0x2028, 0x202F},   {0x205F, 0x206F}, {0x3000, 0x3000},
      {0x3164, 0x3164}, {0xD800, 0xDFFF}, {0xE000, 0xF8FF},   {0xFDD0, 0xFDEF},   {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF},
      {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFFF}, {0xE0000, 0xE0FFF}, {0xF0000, 0x10FFFF}};
  // ASCII stays escaped, because decoding "%2F" or "%26" would change how the address reads. The
  // mask catches the last two code points of every plane, such as 0x1FFFF, which are not
  // characters.
  if (c < 0x80 || c > 0x10FFFF || (c & 0xFFFE) == 0xFFFE) return false;
  return std::ranges::none_of(HIDDEN, [c](auto range) { return c >= range.first && c <= range.second; });
}

/// The length of the UTF-8 letter at the start of `bytes` if it is well formed and shown, else 0.
std::size_t ShownLetterLength(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || bytes.size() < length || lead > 0xF4) return 0;
  // Keeps the payload bits of the lead byte. For C3 A9 the length is 2 and the mask 0x1F, leaving
  // 3; the next byte adds 0x29, which gives 0xE9, "é".
  char32_t letter = lead & (0x7F >> length);
  for (std::size_t at = 1; at < length; ++at) {
    const auto next = static_cast<unsigned char>(bytes[at]);
    if ((next & 0xC0) != 0x80) return 0;
    letter = letter << 6 | (next & 0x3F);
  }
  // Indexed by length, the least value that needs so many bytes. It rejects overlong forms: C0 AF
  // decodes to 0x2F, below 0x80.
  constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
  return letter >= SMALLEST[length] && IsShownInAddress(letter) ? length : 0;
}

}  // namespace

struct Http::Transfer {
  // The header list is freed after the handle that refers to it, since curl does not copy it. Both
  // pointers are null in a refused request, which curl accepts.
  ~Transfer() {
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }

  engine::Life owner;
  Callback callback;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpResponse response;
  bool finished = false;
};

Http::Http() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi = curl_multi_init();
}

Http::~Http() {
  Drain(QUIT_GRACE);
  // Transfers still open after the grace period are dropped without a callback. Their handles must
  // go before the multi handle.
  transfers.clear();
  curl_multi_cleanup(multi);
  curl_global_cleanup();
}

bool Http::IsSafeUrl(const std::string& url) {
  const std::string scheme = UrlPart(url, CURLUPART_SCHEME);
  return scheme == "https" || (scheme == "http" && IsLoopback(url));
}

std::string Http::Escape(std::string_view text) {
  // The explicit length keeps zero bytes inside the text, which would otherwise end it.
  char* escaped = curl_easy_escape(nullptr, std::string(text).c_str(), static_cast<int>(text.size()));
  const std::string result = escaped;
  curl_free(escaped);
  return result;
}

std::string Http::Readable(std::string_view url) {
  std::string shown;
  for (std::size_t at = 0; at < url.size();) {
    // A run of escaped bytes, beside the text that escapes them.
    std::string bytes;
    std::vector<std::string_view> escapes;
    for (; at + 2 < url.size() && url[at] == '%' && HexDigit(url[at + 1]) >= 0 && HexDigit(url[at + 2]) >= 0; at += 3) {
      bytes += static_cast<char>(HexDigit(url[at + 1]) * 16 + HexDigit(url[at + 2]));
      escapes.push_back(url.substr(at, 3));
    }
    for (std::size_t byte = 0; byte < bytes.size();) {
      // Letters are judged over a whole run of escapes because one letter can span several.
      // "%C3%A9%20" gives "é", and then the space fails the test and its own "%20" is put back.
      if (const std::size_t length = ShownLetterLength(std::string_view(bytes).substr(byte))) {
        shown += bytes.substr(byte, length);
        byte += length;
      } else {
        shown += escapes[byte++];
      }
    }
    if (at < url.size() && escapes.empty()) shown += url[at++];
  }
  return shown;
}

void Http::Send(HttpRequest request, const engine::Tracked& owner, Callback callback) {
  Transfer& transfer = *transfers.emplace_back(new Transfer{owner.GetLife(), std::move(callback)});
  if (!IsSafeUrl(request.url)) {
    // A refused request still gets its callback, at the next Deliver, so callers handle it like
    // any other failure.
    transfer.response.error = "only https is spoken to other machines";
    transfer.finished = true;
    return;
  }
  CURL* easy = transfer.easy = curl_easy_init();
  for (const std::string& header : request.headers)
    transfer.headers = curl_slist_append(transfer.headers, header.c_str());
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout * 1000));
  // Keeps curl from using signals for its timeouts, which would affect the whole process.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer.response.body);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
  // On a reused connection that drops, curl would send the request a second time by itself.
  curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
  // An empty proxy also overrides the proxy variables of the environment, which could send local
  // requests to another machine.
  if (IsLoopback(request.url)) curl_easy_setopt(easy, CURLOPT_PROXY, "");
  // Setting a body makes this a POST; without one it is a GET. The copying option is needed
  // because the request is gone when Send returns.
  if (request.body) curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body->c_str());
  curl_multi_add_handle(multi, easy);
}

bool Http::Poll(int milliseconds) {
  int running = 0;
  curl_multi_perform(multi, &running);
  int left = 0;
  while (const CURLMsg* message = curl_multi_info_read(multi, &left)) {
    Transfer* transfer = nullptr;
    long status = 0;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
    // An HTTP error such as 404 still counts as an answer here and keeps its body. A transport
    // failure replaces the whole response, so no partial body is left.
    if (message->data.result == CURLE_OK) {
      transfer->response.status = static_cast<int>(status);
    } else {
      transfer->response = {.error = curl_easy_strerror(message->data.result)};
    }
    transfer->finished = true;
    // Removing the handle invalidates the message, so everything needed from it is read first.
    curl_multi_remove_handle(multi, transfer->easy);
  }
  // Waits only while something is in progress, and returns early when there is activity on a
  // socket.
  if (running > 0 && milliseconds > 0) curl_multi_poll(multi, nullptr, 0, milliseconds, nullptr);
  return running > 0;
}

void Http::Deliver() {
  // Set aside first: callbacks send further requests.
  const auto unfinished =
      std::ranges::stable_partition(transfers, [](const auto& transfer) { return transfer->finished; });
  // Moved to a local list because a callback that calls Send grows transfers, which would break a
  // loop over it. The partition keeps the requests in the order they were sent.
  const std::vector finished(std::move_iterator(transfers.begin()), std::move_iterator(unfinished.begin()));
  transfers.erase(transfers.begin(), unfinished.begin());
  for (const auto& transfer : finished) {
    // Tested just before each call, since an earlier callback may have destroyed a later one's
    // owner. An empty callback means that the sender wants no answer.
    if (!transfer->owner.IsAlive() || !transfer->callback) continue;
    engine::Guarded(nullptr, [&] { transfer->callback(transfer->response); });
  }
}

void Http::OnFrameStart() {
  if (transfers.empty()) return;
  // Normally a single step that does not block. With waitsForAnswers the frame is held until no
  // transfer is running, so their answers arrive in this same frame.
  while (Poll(waitsForAnswers ? POLL_MILLISECONDS : 0) && waitsForAnswers) {
  }
  Deliver();
}

void Http::Drain(float seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
  // Callbacks may send more requests, which are then awaited too, but only until the deadline.
  while (!transfers.empty() && std::chrono::steady_clock::now() < deadline) {
    Poll(POLL_MILLISECONDS);
    Deliver();
  }
}

}  // namespace platform
