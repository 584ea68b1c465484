#pragma once

#include <string>
#include <vector>

namespace TarvelonRunner {

/// The runs whose result the server has not answered yet. They are kept on the device, so that a server that is down
/// or a game that ends first loses none; each goes out under an id of its own, which the server counts only once.
class UnsentRuns {
 public:
  struct Run {
    std::string id;
    /// Only this account's login sends it.
    std::string account;
    int tweetCoins = 0;
    double highScore = 0;
    /// Kept by an earlier start of the game, so the profile that the server gave at this start lacks it.
    bool earlier = true;
    /// On its way; not sent again until it fails.
    bool sending = false;
  };

  /// What cannot be read of the file is left out, with a line in the log that names the file, which is kept aside.
  explicit UnsentRuns(std::string file);

  const Run& Add(std::string account, int tweetCoins, double highScore);
  /// Null once the run is gone.
  Run* Find(const std::string& id);
  void Remove(const std::string& id);
  std::vector<Run>& All() { return runs; }

 private:
  void Save() const;

  std::string file;
  std::vector<Run> runs;
};

}  // namespace TarvelonRunner
