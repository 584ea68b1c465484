/*
 * Builds a Title from a folder of JSON files. Load works through the FILES table, lays the
 * matching part of the patch over each file's contents and passes the result to that file's
 * reader, which fills its share of the same Title. Readers check what they take and throw on a bad
 * value. Load catches that and throws a StartError instead, for which Complaint finds the line by
 * searching the file's text for the names in the message.
 */
#include "server/backend/title.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <vector>

#include "server/common/arguments.h"
#include "server/server.h"

namespace server {
namespace {

constexpr std::int64_t MAX_AMOUNT = 1'000'000;

/// The line of a value that a complaint names: "characters: redhead: "speed" must be ..." is the line of "speed"
/// after "redhead" after "characters". Zero when the text has none of them.
int LineOfValue(const std::string& text, std::string_view complaint) {
  // Names are put in quotes so that they match JSON keys and not the same word inside a longer
  // text. The view is shortened piece by piece, which leaves the caller's own view untouched.
  std::vector<std::string> names;
  for (size_t end; (end = complaint.find(": ")) != std::string_view::npos; complaint.remove_prefix(end + 2)) {
    names.push_back(fmt::format("\"{}\"", complaint.substr(0, end)));
  }
  if (const size_t open = complaint.find('"'); open != std::string_view::npos) {
    // The quotes are part of what is cut out: in a piece that starts with "speed", they stand at 0
    // and 6, which gives 7 characters.
    names.emplace_back(complaint.substr(open, complaint.find('"', open + 1) + 1 - open));
  }
  size_t at = 0;
  std::optional<size_t> found;
  for (const std::string& name : names) {
    // Each search starts from the last hit, so the "speed" of an earlier character is not mistaken
    // for that of "redhead". A name that is not found is skipped, and the line of the last one
    // found is used.
    if (const size_t next = text.find(name, at); next != std::string::npos) found = at = next;
  }
  if (!found) return 0;
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(*found), '\n'));
}

/// "file:line: what", or "file: what" where no line can be told, without the JSON library's own error number.
std::string Complaint(const std::filesystem::path& file, std::string_view what) {
  // The prefix ends with "] ", hence the 2: "[json.exception.type_error.302] type must be" becomes
  // "type must be".
  if (what.starts_with("[json.exception.")) what.remove_prefix(std::min(what.find("] ") + 2, what.size()));
  static const std::regex AT_LINE(R"(^parse error at line (\d+), column (\d+): (.*)$)");
  std::match_results<std::string_view::const_iterator> found;
  if (std::regex_match(what.begin(), what.end(), found, AT_LINE)) {
    return fmt::format("{}:{}: {} (column {})", file.string(), found.str(1), found.str(3), found.str(2));
  }
  // The parsed values no longer know their lines, so the text is read again. A file that cannot be
  // opened gives an empty text, and so a complaint without a line.
  std::ifstream stream(file);
  const std::string text{std::istreambuf_iterator<char>(stream), {}};
  const int line = LineOfValue(text, what);
  return line > 0 ? fmt::format("{}:{}: {}", file.string(), line, what) : fmt::format("{}: {}", file.string(), what);
}

/// Puts the entry's place in front of what goes wrong in reading it: "characters: redhead: ...".
template <class Read>
void ReadEntry(const std::string& place, Read read) {
  try {
    read();
  } catch (const std::exception& error) {
    throw std::runtime_error(place + ": " + error.what());
  }
}

void Require(bool holds, const std::string& complaint) {
  if (!holds) throw std::runtime_error(complaint);
}

std::int64_t Amount(const Json& object, const char* key) {
  return Arguments(object).Count(key, MAX_AMOUNT);
}

Range ReadRange(const Json& file, const char* key) {
  const Range range{Amount(file.at(key), "min"), Amount(file.at(key), "max")};
  // Draw hands both ends on to the dice, so their order is settled here. Equal ends are allowed
  // and make a fixed reward.
  Require(range.min <= range.max, fmt::format("\"{}\" has its min above its max.", key));
  return range;
}

void ReadSettings(const Json& file, Title& title) {
  for (const auto& [key, value] : file.items()) {
    // Every setting goes into the data for the game, including those that are read again below.
    // Text is taken as it is, because as JSON it would gain quotes; a number such as 30 becomes
    // "30".
    title.data[key] = value.is_string() ? value.get<std::string>() : ToText(value);
  }
  title.catalogName = Arguments(file).Text("charactersCatalogName");
  title.mysteryBoxCost = Amount(file, "mysteryBoxCost");
  title.trialMinutes = Amount(file, "demoCharacterTimeInMinutes");
}

void ReadPrompts(const Json& file, Title& title) {
  title.data["callToAction"] = ToText(file);
}

void ReadCharacter(const std::string& handle, const Json& entry, Title& title) {
  const Arguments fields(entry);
  // The multipliers are stored under the keys that GetCatalog sends as "customData". A missing
  // "objective" or "minBuildRequired" becomes 0, and an objective of 0 means that there is no
  // mission.
  title.characters.push_back(CatalogCharacter{
      .handle = handle,
      .name = fields.Text("name"),
      .description = fields.Text("description"),
      .kind = fields.Text("kind"),
      .multipliers = {{"strengthMultiplier", fields.Number("strength", MAX_AMOUNT)},
                      {"jumpMultiplier", fields.Number("jump", MAX_AMOUNT)},
                      {"speedMultiplier", fields.Number("speed", MAX_AMOUNT)},
                      {"minBuildRequired", entry.value("minBuildRequired", 0)}},
      .bloodColor = fields.Text("blood"),
      .missionObjective = fields.Has("objective") ? Amount(entry, "objective") : 0,
      .comingSoon = fields.OptionalFlag("comingSoon"),
  });
}

void ReadCatalog(const Json& file, Title& title) {
  Json objectives = Json::object();
  Json bloodColors = Json::object();
  for (const auto& [handle, entry] : file.at("characters").items()) {
    ReadEntry("characters: " + handle, [&] { ReadCharacter(handle, entry, title); });
    // This is the character just read, since ReadCharacter either appends one or throws.
    const CatalogCharacter& character = title.characters.back();
    // Characters without a mission are absent from the objectives, while blood colors are listed
    // for all.
    if (character.missionObjective > 0) objectives[handle] = character.missionObjective;
    bloodColors[handle] = character.bloodColor;
  }
  title.data["characterMissionsObjectives"] = ToText(objectives);
  title.data["charactersBloodColor"] = ToText(bloodColors);

  title.firstCharacter = Arguments(file).Text("firstCharacter");
  title.secretCharacter = Arguments(file).Text("secretCharacter");
  // Has to come after the loop, because FindCharacter searches the list that the loop fills.
  for (const std::string& handle : {title.firstCharacter, title.secretCharacter}) {
    Require(title.FindCharacter(handle), fmt::format("\"{}\" is not among the characters.", handle));
  }
}

void ReadRewards(const Json& file, Title& title) {
  Rewards& rewards = title.rewards;
  rewards = {
      .coinBox = ReadRange(file, "coinBox"),
      .video = ReadRange(file, "video"),
      .chest = ReadRange(file, "chest"),
      .share = ReadRange(file, "share"),
      .rate = ReadRange(file, "rate"),
      .coinsPerKill = Amount(file, "coinsPerKill"),
      .minutesBetweenCoinBoxes = Amount(file, "minutesBetweenCoinBoxes"),
      .mysteryBoxWeights = file.at("mysteryBoxWeights").get<std::map<std::string, double>>(),
      .mysteryBoxLast = Arguments(file).Texts("mysteryBoxLast"),
  };
  for (const std::string& handle : rewards.mysteryBoxLast) {
    Require(title.FindCharacter(handle), fmt::format("\"{}\" is not in the catalog.", handle));
  }
  // A character has to be reachable in the mystery box, by the weight of its kind or by its place
  // in "mysteryBoxLast". A kind without an entry is added by the brackets with a weight of 0, and
  // so fails the check.
  for (const CatalogCharacter& character : title.characters) {
    Require(std::ranges::count(rewards.mysteryBoxLast, character.handle) > 0 ||
                rewards.mysteryBoxWeights[character.kind] > 0,
            fmt::format("the kind of \"{}\" needs a mystery-box weight above 0.", character.handle));
  }
}

void ReadDailyMissions(const Json& file, Title& title) {
  // The empty key stands for a mission that names no condition. A misspelt condition is found in
  // no row and stops the loading, instead of passing for none.
  const std::map<std::string, MissionCondition> conditions = {
      {"", MissionCondition::NONE},
      {"ownedCharacter", MissionCondition::OWNED_CHARACTER},
      {"ownedKind", MissionCondition::OWNED_KIND},
      {"lockedCharacters", MissionCondition::LOCKED_CHARACTERS},
  };
  for (const auto& [type, entry] : file.items()) {
    const Arguments fields(entry);
    const auto condition = conditions.find(fields.OptionalText("condition"));
    Require(condition != conditions.end(), fmt::format("\"{}\" has an unknown condition.", type));
    const auto objectives = entry.at("objectives").get<std::vector<std::int64_t>>();
    // Emptiness is tested first because std::ranges::min must not be given an empty range.
    Require(!objectives.empty() && std::ranges::min(objectives) > 0,
            fmt::format("\"{}\" needs objectives above 0.", type));
    title.dailyMissions[type] = {fields.Text("name"), fields.Text("description"), condition->second, objectives,
                                 Amount(entry, "reward")};
  }
}

void ReadGamesPlatform(const Json& file, Title& title) {
  title.leaderboards = Arguments(file).Texts("leaderboards");
  for (const auto& [id, entry] : file.at("achievements").items()) {
    const Achievement achievement{Amount(entry, "steps"), Arguments(entry).OptionalFlag("hidden")};
    // Amount accepts 0, so the lower limit needs a check of its own.
    Require(achievement.steps > 0, fmt::format("\"{}\" needs at least one step.", id));
    title.achievements.emplace_back(id, achievement);
  }
}

void ReadNames(const Json& file, Title& title) {
  title.nameAdjectives = Arguments(file).Texts("adjectives");
  title.nameNouns = Arguments(file).Texts("nouns");
  Require(!title.nameAdjectives.empty() && !title.nameNouns.empty(), "names need adjectives and nouns.");
  const Json& scores = file.at("madeUpScores");
  // The number of entries here also sets how many scores RandomHighScores hands out.
  for (const auto& [name, score] : scores.items()) title.madeUpScores.emplace_back(name, Amount(scores, name.c_str()));
}

void ReadThreats(const Json& file, Title& title) {
  for (const Json& threat : file.at("threats")) {
    // Threats without "viewers" are not offered to viewers, but they stay in the full table that
    // goes to the game below.
    if (!threat.contains("viewers")) continue;
    const Json& viewers = threat.at("viewers");
    const Arguments fields(threat);
    // Without an icon of its own, a threat uses its name. A missing "label" throws and stops the
    // loading.
    title.threatKinds.push_back({Arguments(viewers).Text("word"),
                                 fields.Has("icon") ? fields.Text("icon") : fields.Text("name"), viewers.at("label")});
  }
  // The game reads the whole table, and checks it.
  title.data["threats"] = ToText(file.at("threats"));
}

// The name serves twice: as the file's name without ".json" and as the key of its part in the
// patch.
struct TitleFile {
  const char* name;
  void (*read)(const Json& file, Title& title);
};

// The rewards are checked against the catalog, so they come after it.
constexpr TitleFile FILES[] = {
    {"settings", ReadSettings},
    {"call-to-action", ReadPrompts},
    {"catalog", ReadCatalog},
    {"rewards", ReadRewards},
    {"daily-missions", ReadDailyMissions},
    {"games-platform", ReadGamesPlatform},
    {"names", ReadNames},
    {"threats", ReadThreats},
};

}  // namespace

Title Title::Load(const std::filesystem::path& folder, const std::string& patch) {
  // With exceptions off, broken JSON gives a discarded value, which is no object either. The check
  // below thus catches both unreadable text and valid JSON of another kind, such as a list.
  const Json patches = patch.empty() ? Json::object() : Json::parse(patch, nullptr, /*allow_exceptions=*/false);
  if (!patches.is_object()) throw StartError("The title patch is not a JSON object.");

  Title title;
  for (const TitleFile& file : FILES) {
    const std::filesystem::path path = folder / fmt::format("{}.json", file.name);
    try {
      std::ifstream stream(path);
      Require(stream.is_open(), "the file cannot be read.");
      Json contents = Json::parse(stream);
      // Merged before reading, so patched values pass the same checks. Objects merge key by key, a
      // null removes its key and a list is replaced whole: {"rewards": {"coinsPerKill": 5}}
      // changes that one amount and leaves the other rewards alone.
      if (patches.contains(file.name)) contents.merge_patch(patches[file.name]);
      file.read(contents, title);
    } catch (const std::exception& error) {
      throw StartError(Complaint(path, error.what()));
    }
  }
  return title;
}

// Gives null for an unknown handle. The pointer leads into the vector of characters, so it must
// not be kept while characters are still being added.
const CatalogCharacter* Title::FindCharacter(const std::string& handle) const {
  const auto found = std::ranges::find(characters, handle, &CatalogCharacter::handle);
  return found == characters.end() ? nullptr : &*found;
}

}  // namespace server
