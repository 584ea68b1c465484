#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>

/// The three readers of outside bytes that are fuzzed, each behind one entry point. A fuzzer calls it with each input;
/// the regression test calls it with each saved input. An input that the code refuses cleanly returns; a fault
/// (a wrong answer, an exception that should not escape, an error of the wrong kind) throws Fault, and the sanitizers
/// catch the rest.
namespace fuzz {

/// A folder of the process's own, removed when the process ends.
inline const std::filesystem::path& ScratchFolder() {
  struct Made {
    Made() {
      std::string name = std::filesystem::temp_directory_path() / "tarvelon-fuzz-XXXXXX";
      if (!mkdtemp(name.data())) throw std::runtime_error("cannot create " + name);
      path = name;
    }
    ~Made() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
  };
  static const Made made;
  return made.path;
}

/// A reader that did something that no input may make it do.
class Fault : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// The server with a database of its own and two players signed in. An input is one or more requests, each
/// parted from the next by a line "%%":
///
///     POST /client/script
///     ticket: @                (optional: @ and @@ are the players' tickets, anything else is sent as it is)
///     content-type: form       (optional: the body is a URL-encoded form)
///
///     {"name": "OnClaimReward"}
///
/// A request line "RAW" sends the rest, as it is, to the server's port.
class ServerInputs {
 public:
  ServerInputs();
  ~ServerInputs();
  void Serve(std::string_view input);

 private:
  struct State;
  std::unique_ptr<State> state;
};

/// The real game, connected to its server, whose answer to one request is replaced by the input:
///
///     connect /client/titleData     (what the game does, and the path whose answer is replaced)
///     200                           (the status)
///     {"data": {...}}               (the body, to the end)
///
/// The game does one of: connect, coin-box, chest, mystery-box, kills, daily, advert, share, rate, trial, run, games.
/// The game must take the answer or refuse it with an error in its log, and go on.
class ClientInputs {
 public:
  ClientInputs();
  ~ClientInputs();
  void Answer(std::string_view input);

 private:
  struct State;
  std::unique_ptr<State> state;
};

/// An asset package: the bytes of a package file as they are when they begin with "PK", else files in the form
/// "== NAME\n" and the contents, made into a package here, which must hold the index "index.json". Every entry is
/// read and decoded as its kind says.
void ReadPackage(std::string_view input);

}  // namespace fuzz
