#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "entries/inputs.h"

namespace fuzz {
namespace {

/// The saved inputs of one reader: those that once found a fault, and a few of each kind that the reader takes.
std::vector<std::pair<std::string, std::string>> SavedInputs(const char* reader) {
  std::vector<std::pair<std::string, std::string>> inputs;
  for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(SAVED_INPUTS) / reader)) {
    std::ostringstream bytes;
    bytes << std::ifstream(file.path(), std::ios::binary).rdbuf();
    inputs.emplace_back(file.path().filename(), bytes.str());
  }
  std::ranges::sort(inputs);
  return inputs;
}

TEST(SavedInputs, TheServerAnswersEachRequestWithAResultOrAClearError) {
  for (const auto& [name, input] : SavedInputs("server")) {
    ServerInputs server;
    EXPECT_NO_THROW(server.Serve(input)) << name;
  }
}

TEST(SavedInputs, TheGameTakesEachAnswerOrRefusesItAndGoesOn) {
  ClientInputs game;
  for (const auto& [name, input] : SavedInputs("client")) EXPECT_NO_THROW(game.Answer(input)) << name;
}

TEST(SavedInputs, APackageIsReadOrRefusedWithAReason) {
  for (const auto& [name, input] : SavedInputs("package")) EXPECT_NO_THROW(ReadPackage(input)) << name;
}

}  // namespace
}  // namespace fuzz
