/*
 * Keeps a list of runs in memory and mirrors it to a JSON file, which is rewritten after each
 * change and deleted when the list is empty. The constructor reads back what an earlier start
 * left, run by run, so that one bad entry does not cost the others. Trouble with the file is
 * logged and the game goes on.
 */
#include "online/backend/unsent_runs.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "platform/files.h"
#include "platform/services/secret_ids.h"

namespace TarvelonRunner {
namespace {

using engine::Json;

// The flag for an earlier start keeps its default of true here, while Add passes false. The
// score's test is written with a negation so that NaN, which fails every comparison, is refused
// too.
UnsentRuns::Run ReadRun(const Json& item) {
  UnsentRuns::Run run{.id = item.At("id").AsString(),
                      .account = item.At("account").AsString(),
                      .tweetCoins = item.At("tweetCoins").AsInt(),
                      .highScore = item.At("highScore").AsDouble()};
  if (run.id.empty() || run.tweetCoins < 0 || !(run.highScore >= 0)) throw engine::ContentError("it is no run");
  return run;
}

}  // namespace

UnsentRuns::UnsentRuns(std::string path) : file(std::move(path)) {
  if (!std::filesystem::exists(file)) return;
  // What cannot be read is kept aside for the player to send in, since the next save writes the file anew.
  try {
    const std::string text = platform::ReadFile(file).value_or("");
    const Json items = Json::Parse(text);
    bool keptAside = false;
    for (size_t index = 0; index < items.Items().size(); ++index) {
      const Json& item = items.Items()[index];
      try {
        runs.push_back(ReadRun(item));
      } catch (const engine::ContentError& error) {
        // A run is found in the text by its id, where it has one.
        const Json* id = item.IsObject() ? item.Find("id") : nullptr;
        const int line = id && id->IsString() ? platform::LineOf(text, id->Dump()) : 0;
        // The file is kept aside for the first bad run only, since one copy holds them all.
        const std::string aside = keptAside ? "" : platform::KeepAside(file, true).string();
        engine::LogWarning("{}{}: run {} cannot be read ({}), and is left out{}.", file,
                           line > 0 ? fmt::format(":{}", line) : "", index + 1, error.what(),
                           aside.empty() ? "" : "; the file is kept as " + aside);
        keptAside = true;
      }
    }
  } catch (const engine::ContentError& error) {
    const std::string aside = platform::KeepAside(file).string();
    engine::LogWarning("{}: the runs that were not sent cannot be read ({}). The file is kept as {}.", file,
                       error.what(), aside);
  }
}

// The reference holds only until the list next changes.
const UnsentRuns::Run& UnsentRuns::Add(std::string account, int tweetCoins, double highScore) {
  runs.push_back({platform::RandomHex(12), std::move(account), tweetCoins, highScore, false});
  Save();
  return runs.back();
}

// The pointer is good only until a run is added or removed, so callers look the run up again by
// its id.
UnsentRuns::Run* UnsentRuns::Find(const std::string& id) {
  const auto found = std::ranges::find(runs, id, &Run::id);
  return found == runs.end() ? nullptr : &*found;
}

// An id that is already gone is ignored, and the file is not written.
void UnsentRuns::Remove(const std::string& id) {
  if (std::erase_if(runs, [&](const Run& run) { return run.id == id; }) > 0) Save();
}

void UnsentRuns::Save() const {
  std::vector<Json> items;
  for (const Run& run : runs) {
    items.push_back(Json::Object(
        {{"id", run.id}, {"account", run.account}, {"tweetCoins", run.tweetCoins}, {"highScore", run.highScore}}));
  }
  try {
    // With no file left, the next start returns from the constructor at once.
    if (runs.empty()) {
      std::filesystem::remove(file);
    } else {
      platform::ReplaceFile(file, Json::Array(std::move(items)).Dump(2) + "\n");
    }
  } catch (const std::exception& error) {
    // They still go out from memory; only a game that ends before the server answers loses them.
    engine::LogWarning("The runs that the server is yet to count cannot be kept on the device: {}", error.what());
  }
}

}  // namespace TarvelonRunner
