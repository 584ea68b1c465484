#include "online/backend/unsent_runs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "platform/files.h"
#include "support/temporary_folder.h"

namespace TarvelonRunner {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A file of runs that the server is yet to count is the player's coins: what cannot be read of it is named with the
// file, and stays on the device beside the new one.
TEST(UnsentRunsTest, ADamagedFileIsNamedAndKeptAsideWhileTheRunsThatCanBeReadGoOn) {
  const struct {
    const char *text, *complaint;
    size_t runs;
  } CASES[] = {
      {"[{\"id\": \"a1\", \"account\": \"p\", \"tweetCoins\": 3, \"highScore\": 10},\n\n {\"id\": \"b2\"}]",
       ":3: run 2 cannot be read", 1},
      {R"([{"id": "a1", "account": "p",)", ": the runs that were not sent cannot be read (parse error at line 1", 0},
      {R"({"id": "a1"})", ": the runs that were not sent cannot be read (expected a list", 0},
  };
  for (const auto& [text, complaint, count] : CASES) {
    SCOPED_TRACE(text);
    test_support::TemporaryFolder folder;
    const fs::path file = folder.path / "unsent-runs.json";
    platform::ReplaceFile(file, text);
    std::vector<std::string> warnings;
    const engine::LogSink before = engine::SetLogSink([&](engine::LogLevel level, std::string_view message) {
      if (level == engine::LogLevel::Warning) warnings.emplace_back(message);
    });
    UnsentRuns runs(file.string());
    runs.Add("p", 1, 2);
    engine::SetLogSink(before);

    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr(file.string() + complaint));
    EXPECT_THAT(warnings[0], HasSubstr("kept as " + file.string() + ".damaged"));
    EXPECT_EQ(platform::ReadFile(file.string() + ".damaged"), text);
    EXPECT_EQ(UnsentRuns(file.string()).All().size(), count + 1);
  }
}

}  // namespace
}  // namespace TarvelonRunner
