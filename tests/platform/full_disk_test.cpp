#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "foundation/profile/player.h"
#include "foundation/tarvelon.h"
#include "meta/photo/replay_recorder.h"
#include "online/backend.h"
#include "support/game_test.h"

namespace TarvelonRunner::test {
namespace {

/// Until it ends, every write that would make a file larger fails, as on a full disk, and the game is told so by the
/// error of the write rather than by a signal.
class FullDisk {
 public:
  FullDisk() : usualHandler(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit full{0, usual.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
  }
  FullDisk(const FullDisk&) = delete;
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, usualHandler);
  }

 private:
  rlimit usual{};
  void (*usualHandler)(int);
};

class FullDiskTest : public GameTest {
 protected:
  FullDiskTest() {
    Play("fail advert-load on");
    Boot();
    Play("include tests/scenarios/steps/menu.steps");
    Backend& backend = *Tarvelon::Backend();
    backend.successfulCoinBoxListeners.Add(&listener, [this](int reward) { heard.push_back(std::to_string(reward)); });
    backend.failedCoinBoxListeners.Add(&listener, [this] { heard.push_back("failed"); });
  }
  /// What a claim of the coin box ended in: its reward, or "failed".
  std::string ClaimCoinBox() {
    heard.clear();
    Tarvelon::Backend()->ClaimCoinBox();
    driver.Wait(0.5);
    return heard.empty() ? "nothing" : heard.back();
  }

  engine::Tracked listener;
  std::vector<std::string> heard;
};

TEST_F(FullDiskTest, ADiskThatFillsDuringPlayFailsEachWriteCleanlyAndLosesNothing) {
  Play(R"(remember coins serverCoins
          remember events analytics:)");
  const int coins = Tarvelon::Player()->TweetCoins();
  const std::filesystem::path photo = ReplayRecorder::lastImageFullPath();
  {
    const FullDisk full;
    // What cannot be written is reported, and the game goes on.
    driver.ExpectErrors("The settings were not saved");
    Play(R"(include tests/scenarios/steps/short-run.steps
            tap menu_settingsButton
            wait 1.5
            tap menu_settings_button01
            tap menu_backButton
            include tests/scenarios/steps/menu.steps
            expect serverCoins == $coins)");
    EXPECT_EQ(ClaimCoinBox(), "failed");
    EXPECT_EQ(Tarvelon::Player()->TweetCoins(), coins);
  }
  // A photo is whole or not there at all, so that it is never shared half-written.
  std::error_code absent;
  const auto photoSize = std::filesystem::file_size(ReplayRecorder::lastImageFullPath(), absent);
  EXPECT_TRUE(absent || photoSize > 0) << ReplayRecorder::lastImageFullPath();

  const std::string reward = ClaimCoinBox();
  ASSERT_NE(reward, "failed");
  Play(R"(include tests/scenarios/steps/short-run.steps
          expect analytics: > $events
          remember afterwards serverCoins
          expect coins == $afterwards
          restart
          wait-until scene == PLAY_SCENE
          include tests/scenarios/steps/menu.steps
          expect serverCoins == $afterwards)");
  EXPECT_GE(scenario.Read("serverCoins").AsInt(), coins + std::stoi(reward));
}
}  // namespace
}  // namespace TarvelonRunner::test
