/*
 * Starts Chromium as a child process and exchanges JSON messages with it, each ended by a zero
 * byte, over one socket pair. The constructor opens a blank page and attaches to it, and later
 * calls carry that session's id. Every action goes through Call(), which sends one request and
 * reads until its answer comes, so a Browser serves one thread at a time. Click() and
 * WaitForText() ask the page repeatedly until their condition holds.
 */
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/json.h"
#include "support/temporary_folder.h"

namespace test_support {

/// A page in headless Chromium, driven through its debugging pipe. Whatever does not happen in time throws.
class Browser {
 public:
  using Json = engine::Json;

  Browser() {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) throw std::runtime_error("no socket pair");
    pipe = ends[0];
    // Above the two numbers that it is about to be copied to.
    const int theirs = fcntl(ends[1], F_DUPFD_CLOEXEC, 10);
    close(ends[1]);
    Spawn(theirs);
    // With this copy left open, the pipe would never report its end if Chromium died, and
    // Receive() would wait out its full patience.
    close(theirs);
    // The session is still null here, so these two calls address the browser itself and not a
    // page.
    const Json target = Call("Target.createTarget", Json::Object({{"url", "about:blank"}}))["targetId"];
    session = Call("Target.attachToTarget", Json::Object({{"targetId", target}, {"flatten", true}}))["sessionId"];
  }
  Browser(const Browser&) = delete;
  ~Browser() {
    // The negative number addresses the whole process group, which takes Chromium's helper
    // processes along.
    kill(-process, SIGKILL);
    // Waiting here also means that the main process is gone before `profile`, destroyed after this
    // body, removes its folder.
    waitpid(process, nullptr, 0);
    close(pipe);
  }

  void Open(const std::string& url) { Call("Page.navigate", Json::Object({{"url", url}})); }
  // The text goes to whatever has the focus, so Click() on the field first.
  void Type(const std::string& text) { Call("Input.insertText", Json::Object({{"text", text}})); }
  /// Waits until the element can be seen and used.
  void Click(const std::string& selector) {
    // Dumping the selector as JSON gives a quoted and escaped JavaScript string, so quotes in it
    // do no harm.
    const std::string element = "document.querySelector(" + Json(selector).Dump() + ")";
    WaitFor(element + "?.offsetParent && !" + element + ".disabled");
    // A scripted click does not move the focus, so that is done separately for Type().
    Evaluate(element + ".focus(); " + element + ".click()");
  }
  void WaitForText(const std::string& text) { WaitFor("document.body?.innerText.includes(" + Json(text).Dump() + ")"); }

 private:
  static constexpr std::chrono::seconds PATIENCE{90};

  void Spawn(int theirs) {
    std::vector<std::string> words = {"chromium",
                                      "--headless",
                                      "--disable-gpu",
                                      "--disable-quic",
                                      "--no-first-run",
                                      "--disable-background-networking",
                                      "--disable-component-update",
                                      "--disable-sync",
                                      "--no-proxy-server",
                                      "--remote-debugging-pipe",
                                      "--user-data-dir=" + profile.path.string()};
    // Chromium refuses to run as root with its sandbox on.
    if (geteuid() == 0) words.push_back("--no-sandbox");
    std::vector<char*> arguments;
    // These pointers lead into `words`, which must not change from here until the process is
    // started.
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Chromium reads commands from descriptor 3 and writes answers to 4. A socket works both ways,
    // so one end serves as both.
    for (int descriptor : {3, 4}) posix_spawn_file_actions_adddup2(&files, theirs, descriptor);
    for (int descriptor : {1, 2}) posix_spawn_file_actions_addopen(&files, descriptor, "/dev/null", O_WRONLY, 0);
    // A process group of its own, so that all of it can be ended.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    const int error = posix_spawnp(&process, arguments[0], &files, &attributes, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) throw std::runtime_error("cannot start chromium");
  }

  Json Call(const std::string& method, Json params) {
    Json request = Json::Object({{"id", ++lastId}, {"method", method}, {"params", std::move(params)}});
    if (!session.IsNull()) request.Set("sessionId", session);
    const std::string text = request.Dump();
    // The extra byte is the string's closing zero, which marks the end of the message.
    if (send(pipe, text.c_str(), text.size() + 1, MSG_NOSIGNAL) < 0) throw std::runtime_error("chromium is gone");
    for (;;) {
      const Json message = Receive();
      // Events and other messages without this id are dropped.
      if (message["id"] == lastId) return message["result"];
    }
  }

  Json Receive() {
    std::string text;
    // Reading single bytes never takes any of the next message, so nothing has to be kept between
    // calls.
    for (char byte = 0;; text += byte) {
      pollfd readable{pipe, POLLIN, 0};
      if (poll(&readable, 1, std::chrono::milliseconds(PATIENCE).count()) <= 0 || read(pipe, &byte, 1) != 1) {
        throw std::runtime_error("chromium does not answer");
      }
      if (byte == 0) return Json::Parse(text);
    }
  }

  Json Evaluate(const std::string& script) {
    return Call("Runtime.evaluate", Json::Object({{"expression", script}}))["result"]["value"];
  }

  void WaitFor(const std::string& condition) {
    const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
    // Boolean() turns any truthy value into true. A script that fails, perhaps because the page is
    // still loading, gives no true and is tried again.
    while (Evaluate("Boolean(" + condition + ")") != true) {
      if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the page never had " + condition);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  TemporaryFolder profile;
  pid_t process = 0;
  int pipe = -1;
  int lastId = 0;
  Json session;
};

}  // namespace test_support
