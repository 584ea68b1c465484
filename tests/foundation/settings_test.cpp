/*
 * Checks how title data becomes game settings, and how the player's profile, the session and the
 * texts behave on top of them. Tests of parsing start from the shipped title files, change a few
 * keys and parse the result into a Game of their own. Tests of the profile and the session work on
 * the shared objects behind Tarvelon, so they take their listeners off again. The tests at the end
 * need no game and cover small helpers for formatting, dictionaries, strings, pairs and curves.
 */
#include <climits>

#include "engine/core/json.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/i18n/i18n_text_setter.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/settings/game.h"
#include "foundation/utils/collections.h"
#include "foundation/utils/interpolation.h"
#include "foundation/utils/utils.h"
#include "platform/files.h"
#include "support/game_test.h"
#include "world/threats/shipped_table.h"
#include "world/threats/threats.h"

namespace TarvelonRunner::test {
namespace {

using engine::ContentError;
using engine::Hash;
using engine::Json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// Builds a complete and valid set of title data from the shipped files, so a test can spoil one
// key and know that any error comes from it. All values are texts, so JSON parts are dumped back
// into text.
TitleData RealTitleData() {
  const auto read = [](const char* file) {
    return Json::Parse(*platform::ReadFile(platform::ShareFolder() / "title" / file));
  };
  TitleData data{{"callToAction", read("call-to-action.json").Dump()},
                 {"threats", read("threats.json").At("threats").Dump()},
                 {"randomGlobalHighScores", "[]"}};
  const Json settings = read("settings.json");
  // Strings go in as they are, because dumping them would wrap them in quotes.
  for (const auto& [key, value] : settings.Members()) data[key] = value.IsString() ? value.AsString() : value.Dump();
  // These two are filled in just when the settings file does not have them.
  data.try_emplace("characterMissionsObjectives", "{}");
  data.try_emplace("charactersBloodColor", "{}");
  return data;
}

class SettingsTest : public GameTest {
 protected:
  SettingsTest() { Boot(); }
  // Separate from the game behind Tarvelon::Game(), so parsing here leaves the settings of the
  // booted game as they are.
  Game game;
};

TEST_F(SettingsTest, TitleDataIsReadLenientlyWhereThatIsSafe) {
  TitleData data = RealTitleData();
  // Spaces around the number, a plus sign and a comma between thousands are all accepted.
  data["mysteryBoxCost"] = " +1,200 ";
  data["corpsesChances"] = "2.5e-1";
  // A name that occurs twice keeps its last score, so Ann ends with 3.
  data["randomGlobalHighScores"] = R"([{"Ann": 1, "Bo": 2}, {"Ann": 3}])";
  // The unknown field "newer" is ignored, and the color channels left out become 0, alpha
  // included. The handler is the name in lower case.
  data["environmentsData"] = R"({"environments": [{"name": "Desert", "fogTint": {"r": 1}, "newer": true}]})";
  data["movement"] = R"({"maxSpeed": 9, "oneLegStateInfo": {"speedMultiplier": 0.5}})";
  game.ParseTitleData(data, false);

  EXPECT_EQ(game.MysteryBoxCost(), 1200);
  EXPECT_EQ(game.CorpsesChances(), 0.25);
  EXPECT_EQ(game.RandomGlobalHighScores().at("Ann"), 3);
  EXPECT_EQ(game.Environments().at(0).Handler() + game.Environments().at(0).Name(), "desertDesert");
  EXPECT_EQ(game.Environments().at(0).FogTint(), (engine::Color{1, 0, 0, 0}));
  // A state that is missing altogether gets a multiplier of 1, but one that is present without the
  // field gets 0.
  EXPECT_EQ(game.MovementInfo().NormalStateInfo().JumpForceMultiplier(), 1);
  EXPECT_EQ(game.MovementInfo().OneLegStateInfo().JumpForceMultiplier(), 0);
}

// The error must name the title data key, even when the trouble lies deep inside its JSON. The
// cases include numbers that don't parse, broken JSON, a missing key, an initial speed no lower
// than the maximum, and an index of 1 into a list of one action.
TEST_F(SettingsTest, AKeyThatIsMissingOrUnusableIsNamed) {
  const std::pair<const char*, const char*> CASES[] = {
      {"mysteryBoxCost", "1.5"},
      {"rareObjectsChance", "0,5"},
      {"shieldSpeedMultiplier", "nan"},
      {"hoursToWaitForNotification", "[1,"},
      {"terrainRestTimeInSeconds", nullptr},
      {"movement", R"({"initialSpeed": 9, "maxSpeed": 9})"},
      {"callToAction", R"({"callToActionList": [{}], "defaultCTA": [0]})"},
      {"callToAction",
       R"({"callToActionList": [{}], "defaultCTA": [0], "callToActionGroups": [{"ctaSubGroup": [{"subgroup": [1]}]}]})"},
  };
  for (const auto& [key, text] : CASES) {
    TitleData data = RealTitleData();
    // Null stands for a missing key. The casts to void give both branches the same type, as the
    // conditional operator requires.
    text ? void(data[key] = text) : void(data.erase(key));
    EXPECT_THAT([&] { game.ParseTitleData(data, false); }, ThrowsMessage<ContentError>(HasSubstr(key)));
  }
}

TEST_F(SettingsTest, TheViewersFirstThreatIsTheRunnersUnlessTheTitleTunesItApart) {
  // The tuned value comes first on purpose: the second round parses into the same game, so a 12
  // left over from the first would show up where 300 is due.
  for (const char* viewersFirst : std::initializer_list<const char*>{"12", nullptr}) {
    TitleData data = RealTitleData();
    data["terrainFirstThreatPositionInMeters"] = "300";
    viewersFirst ? void(data["terrainFirstViewerThreatPositionInMeters"] = viewersFirst)
                 : void(data.erase("terrainFirstViewerThreatPositionInMeters"));
    game.ParseTitleData(data, false);
    EXPECT_EQ(game.TerrainInfo().FirstThreatPositionInMeters(), 300);
    EXPECT_EQ(game.TerrainInfo().FirstViewerThreatPositionInMeters(), viewersFirst ? 12 : 300);
  }
  TitleData data = RealTitleData();
  // A value that is present but unreadable is an error and does not fall back on the runner's 300.
  data["terrainFirstViewerThreatPositionInMeters"] = "soon";
  EXPECT_THAT([&] { game.ParseTitleData(data, false); },
              ThrowsMessage<ContentError>(HasSubstr("terrainFirstViewerThreatPositionInMeters")));
}

// An older back end has no table of threats; the game then plays its own, with their sets and their viewers' words.
TEST_F(SettingsTest, ATitleDataWithoutATableOfThreatsGivesTheGameItsOwnEight) {
  TitleData data = RealTitleData();
  data["threats"] = TableWithAStar().At("threats").Dump();
  // Parsing also changes the threats reached through Threats, which are not part of this Game. The
  // star is put there first so that the next parse has something to clear away.
  game.ParseTitleData(data, false);
  ASSERT_NE(Threats::WithHashtag("gold-star"), nullptr);

  data.erase("threats");
  game.ParseTitleData(data, false);
  EXPECT_THAT(game.ThreatHashtags(), ElementsAre("minefield", "beartrap", "chainsaw", "knight", "halfgravity",
                                                 "chickenstorm", "acidrain", "anvil"));
  // Several threats may share one set of chunks, as the last three do with "gt1".
  const std::pair<Threat*, const char*> sets[] = {
      {&Threats::MINEFIELD_THREAT, "minefield"}, {&Threats::BEAR_TRAP_THREAT, "beartrap"},
      {&Threats::CHAINSAW_THREAT, "chainsaw"},   {&Threats::KNIGHT_THREAT, "knight"},
      {&Threats::HALF_GRAVITY_THREAT, "gt0"},    {&Threats::CHICKEN_STORM_THREAT, "gt1"},
      {&Threats::ACID_RAIN_THREAT, "gt1"},       {&Threats::ANVIL_THREAT, "gt1"},
  };
  for (const auto& [threat, set] : sets) {
    EXPECT_EQ(threat->ChunksName(), set);
    EXPECT_EQ(threat->Icon(), threat->Hashtag());
    EXPECT_FALSE(game.threatChunks.at(threat->ChunksHash()).empty()) << set;
  }
  // Viewers send each as the shipped table has it, and a type that holds two words is read by their ranks.
  const Json shipped = ShippedThreatTable();
  for (const Json& entry : shipped.At("threats").Items()) {
    // Entries without viewers cannot be sent by them and are passed over.
    if (const Json* viewers = entry.Find("viewers")) {
      EXPECT_EQ(Threats::SentAs(viewers->At("word").AsString()), Threats::WithHashtag(entry.At("name").AsString()));
    }
  }
  EXPECT_EQ(Threats::SentAs("MINE_CHICKEN"), &Threats::CHICKEN_STORM_THREAT);
  EXPECT_EQ(Threats::SentAs("TRAP_ANVIL"), &Threats::ANVIL_THREAT);
  // The star from the earlier table is no longer known.
  EXPECT_EQ(Threats::SentAs("STAR"), nullptr);
}

TEST_F(SettingsTest, TheRosterIsFilteredAndOrderedByKindWithTheDefaultFirst) {
  const auto item = [](const char* id, const char* itemClass, std::string more = "") {
    // The extra text lands inside the JSON object after its last field, so it has to begin with a
    // comma.
    return CatalogItem{id, itemClass, "", "",
                       R"({"strengthMultiplier": 1, "jumpMultiplier": 1, "speedMultiplier": 1)" + more + "}"};
  };
  // Four of the seven stay. "hat" is not a character, "soon" asks for build 38 where 37 still
  // passes, and "bare" carries no data of its own. The case of the first letter in a class name
  // makes no difference, and the rest run from common through rare to legendary.
  game.SetCharacters({item("hero", "LegendaryCharacter"),
                      item("redhead", "commonCharacter"),
                      item("odd", "Character"),
                      item("hat", "rareItem"),
                      item("soon", "rareCharacter", R"(, "minBuildRequired": 38)"),
                      item("now", "rareCharacter", R"(, "minBuildRequired": 37)"),
                      {"bare", "rareCharacter"}},
                     false);
  EXPECT_THAT(game.CharactersHandlersHashes(), ElementsAre(Hash("redhead"), Hash("odd"), Hash("now"), Hash("hero")));
  // A catalog that leaves no character at all is refused.
  EXPECT_THROW(game.SetCharacters({item("hat", "rareItem")}, false), ContentError);
}

TEST_F(SettingsTest, EachTrialEndsByItselfUnlessItsCharacterIsWon) {
  Player& player = *Tarvelon::Player();
  // Trial ends are absolute times in milliseconds.
  const auto inSeconds = [](int seconds) { return DateTimeExtensions::CurrentTimeMillis() + 1000 * seconds; };
  std::vector<int> locked;
  player.lockedCharacterListeners.Add(&player, std::function<void(int)>([&](int hash) { locked.push_back(hash); }));
  for (const char* handle : {"mole", "yeti", "turtle"}) player.UnlockCharacter(Hash(handle), inSeconds(2), false);
  // Unlocking without an end turns a running trial into ownership, so the end set for it above
  // must no longer lock the character.
  player.UnlockCharacter(Hash("mole"), std::nullopt, false);
  player.UnlockCharacter(Hash("turtle"), std::nullopt, false);
  // The looks at 1.9 and 2.1 seconds lie on either side of the trials' end at 2.
  driver.Wait(1.9);
  EXPECT_TRUE(player.IsCharacterUnlocked(Hash("yeti")));
  driver.Wait(0.2);
  EXPECT_THAT(player.UnlockedCharactersHandlersHashes(), ElementsAre(Hash("redhead"), Hash("mole"), Hash("turtle")));
  // Only a character that was owned is taken away, and said to be.
  player.LockCharacter(Hash("yeti"));
  EXPECT_THAT(locked, ElementsAre(Hash("yeti")));
  // The listener refers to a local vector and the player outlives this body, so it must not stay
  // registered.
  player.lockedCharacterListeners.RemoveAll(&player);
}

// Starting from a best of 50, 3 runs and a total of 100, four runs give 7 runs and 100 + 150 =
// 250. Equalling the best with 50 raises nothing, so the one report is 80 with a gain of 30. A
// score of 0 still counts as a run.
TEST_F(SettingsTest, ARunCountsOnceAndOnlyABetterScoreRaisesTheBest) {
  Player& player = *Tarvelon::Player();
  player.SetStatistics(50, 3, 100);
  std::vector<std::pair<int, int>> raised;
  player.updatedHighScore.Add(
      &player, std::function<void(int, int)>([&](int delta, int best) { raised.emplace_back(delta, best); }));
  for (int score : {20, 50, 80, 0}) player.NewRunResult(score);
  EXPECT_EQ(player.RunsCount(), 7);
  EXPECT_EQ(player.HighScore(), 80);
  EXPECT_EQ(player.AccumulatedScore(), 250);
  EXPECT_THAT(raised, ElementsAre(std::pair{30, 80}));
  player.updatedHighScore.RemoveAll(&player);
}

TEST_F(SettingsTest, AMissionsProgressNeverReadsNegativeNorWrapsAround) {
  Player& player = *Tarvelon::Player();
  player.SetCurrentDailyMissionProgress(-4);
  EXPECT_EQ(player.DailyMissionProgress(), 0);
  player.SetCharacterMissionProgress(Hash("turtle"), -9);
  EXPECT_EQ(player.GetCharacterMissionProgress(Hash("turtle")), 0);
  // Counting goes on from 0 and not from the -9 that was set, which would have given -8.
  EXPECT_EQ(player.IncrementCharacterMissionProgress(Hash("turtle")), 1);
  player.SetCharacterMissionProgress(Hash("turtle"), INT_MAX);
  // The count stays at the largest int, since adding to it would overflow.
  EXPECT_EQ(player.IncrementCharacterMissionProgress(Hash("turtle")), INT_MAX);
}

TEST_F(SettingsTest, AnUnfinishedMissionIsOfAnotherOwnedCharacterWhoseMissionIsOpen) {
  Player& player = *Tarvelon::Player();
  const Game& settings = *Tarvelon::Game();
  // The current character has a mission too, so the answer of no character below shows that it is
  // left out of the search.
  ASSERT_EQ(player.CurrentCharacter()->Handler(), "redhead");
  ASSERT_TRUE(settings.HasCharacterMission(Hash("redhead")));
  EXPECT_EQ(player.GetUnfinishMissionCharacterHandler(), Player::NO_CHARACTER);

  // Two owned characters whose missions are done, and one whose mission is open.
  for (const char* handle : {"mole", "yeti", "turtle"}) player.UnlockCharacter(Hash(handle), std::nullopt, false);
  for (const char* handle : {"mole", "yeti"}) {
    // Progress equal to the objective means that the mission is done; one less, as for the turtle
    // below, leaves it open.
    player.SetCharacterMissionProgress(Hash(handle), settings.CharacterMissionsObjectives().at(Hash(handle)));
  }
  player.SetCharacterMissionProgress(Hash("turtle"), settings.CharacterMissionsObjectives().at(Hash("turtle")) - 1);
  // Repeated because the choice may be drawn at random, and a single draw could hit the right one
  // by luck.
  for (int draw = 0; draw < 10; ++draw) EXPECT_EQ(player.GetUnfinishMissionCharacterHandler(), Hash("turtle"));
  player.SetCharacterMissionProgress(Hash("turtle"), settings.CharacterMissionsObjectives().at(Hash("turtle")));
  EXPECT_EQ(player.GetUnfinishMissionCharacterHandler(), Player::NO_CHARACTER);
}

TEST_F(SettingsTest, TheSessionVariesItsWorldsCountsLaunchesAndFillsThePromptValues) {
  Session& session = *Tarvelon::Session();
  std::string last;
  for (int i = 0; i < 30; ++i) {
    // A new environment may come back later but never twice in a row.
    EXPECT_NE(session.NewEnvironment().Name(), last);
    last = session.Environment()->Name();
  }

  // This is 26 hours, 5 minutes and 30 seconds ahead. The hours shown leave out whole days, so 26
  // becomes 2. The spare 30 seconds keep the minutes at 5 while the test runs.
  Tarvelon::Player()->SetNextRewardTime(DateTimeExtensions::CurrentTimeMillis() + ((26 * 60 + 5) * 60 + 30) * 1000);
  session.RefreshRemainingTimeForReward();
  EXPECT_EQ(session.ctaTexts[Hash("rHs")] + ":" + session.ctaTexts[Hash("rMin")], "2:5");
  session.RefreshLockedCharactersLists();
  session.RefreshRandomTryCharacter();
  EXPECT_EQ(Tarvelon::Game()->Characters().at(session.DemoCharacterHandlerHash())->Kind(), Game::GetRareKind());

  // Reading the count does not raise it: 1 + 1 = 2 here, where a count that grew with each call
  // would give 3. The restart then makes it 2.
  EXPECT_EQ(session.Count() + session.Count(), 2);
  Play("restart");
  Boot();
  EXPECT_EQ(Tarvelon::Session()->Count(), 2);
}

TEST_F(SettingsTest, AWeightedPickFollowsTheWeightsAndFallsBackOnTheHeaviest) {
  const auto count = [](const std::map<std::string, int>& weights, const std::string& item) {
    int picked = 0;
    for (int i = 0; i < 400; ++i) picked += WeightedRandomizer<std::string>::From(weights).TakeOne() == item;
    return picked;
  };
  // A weight of 1 out of 4 should be picked about 100 times in 400. The margin of 30 is more than
  // three standard deviations, so chance alone rarely fails the test.
  EXPECT_NEAR(count({{"a", 1}, {"b", 3}}, "a"), 100, 30);
  // An item of weight 0 is never picked next to one with a positive weight.
  EXPECT_EQ(count({{"a", 0}, {"b", 2}, {"c", 0}}, "b"), 400);
  EXPECT_EQ(count({{"b", 0}, {"a", 0}}, "b"), 400) << "the last after sorting by weight";
  // With no items there is nothing to fall back on, so the pick throws.
  EXPECT_THROW(WeightedRandomizer<int>::From({}).TakeOne(), std::logic_error);
}

TEST_F(SettingsTest, TextsFollowTheLanguageAndItsCasingAndTheChoiceIsKept) {
  using enum I18NBundle::CaseType;
  Tarvelon::I18N()->Setup("de-AT");
  // The language is read back after a restart, which shows that the choice was saved.
  Play("restart");
  Boot();
  const I18NBundle& dialogs = Tarvelon::I18N()->Dialogs();
  // Upper case has to work beyond ASCII, as the Ä shows.
  EXPECT_EQ(dialogs.Get("tryLater", ALL_UPPER), "SPÄTER");
  EXPECT_EQ(dialogs.Get("cancel", FIRST_LETTER_UPPER), "Abbrechen");
  EXPECT_EQ(dialogs.Get("exit", TITLE_CASE), "Spiel Verlassen?");
  EXPECT_THAT([&] { dialogs.Get("nope"); }, ThrowsMessage<ContentError>(HasSubstr("Can't find bundle key nope")));
  // Nested keys are joined with a hyphen, so "b" inside "a" becomes "a-b" and collides with the
  // plain key of that name. That is an error, and neither text silently wins.
  EXPECT_THROW(I18NBundle::Flatten(R"({"a": {"b": "1"}, "a-b": "2"})"), ContentError);
}

TEST_F(SettingsTest, TheScenesTextsAreFilledAgainInANewLanguage) {
  std::vector<std::pair<const engine::Text*, std::string>> texts;
  engine::Use<engine::World>().ForEachObject([&](engine::SceneObject& object) {
    // Just the active texts with a setter are collected, together with the words they show now.
    if (object.IsActive() && object.GetComponent<I18NTextSetter>()) {
      texts.emplace_back(&object.Require<engine::Text>(), object.Require<engine::Text>().GetText());
    }
  });
  ASSERT_GE(texts.size(), 3u);
  const std::string original = Tarvelon::I18N()->CultureInfoName();
  Tarvelon::I18N()->Setup("de-AT");
  const auto changed =
      std::ranges::count_if(texts, [](const auto& text) { return text.first->GetText() != text.second; });
  // More than half must differ, not all, since some texts can read the same in both languages.
  EXPECT_GT(changed * 2, std::ssize(texts));
  Tarvelon::I18N()->Setup(original);
  // Going back must restore the exact words, so filling a text does not use up its key or pattern.
  for (const auto& [text, english] : texts) EXPECT_EQ(text->GetText(), english);
}

// The argument "{0}" appears in the result as it is, because inserted text is not scanned again.
// Doubled braces become single ones, so {{{0:D4}}} turns 7 into {0007}. A placeholder without an
// argument is an error.
TEST(FormatText, FillsPlaceholdersAndNeverReadsArgumentsAsFormats) {
  EXPECT_EQ(FormatText("{1}: {0:000} {{{0:D4}}} {2:0.0} {3:N0}", {7, "{0}", -1.26, 1234567}),
            "{0}: 007 {0007} -1.3 1,234,567");
  EXPECT_THROW(FormatText("{1}", {1}), ContentError);
}

TEST(ImmutableDictionary, ReadsTheMapAsItChangesAndCopiesOnlyWhereThereIsRoom) {
  std::map<int, std::string> names{{1, "a"}, {2, "b"}};
  const ImmutableDictionary<int, std::string> view(names);
  // Added after the view was made, and still seen by it, because the view refers to the map and
  // holds no copy. The map must therefore outlive the view.
  names[3] = "c";
  EXPECT_EQ(view.Count(), 3u);
  EXPECT_THAT(view.Keys(), ElementsAre(1, 2, 3));
  EXPECT_TRUE(view.ContainsKey(3) && view.Contains({2, "b"}) && view.IsReadOnly());
  // Both key and value have to match, and a missing key does not pass for one with an empty value.
  EXPECT_FALSE(view.Contains({2, "c"}) || view.Contains({4, ""}));
  std::string value = "left over";
  EXPECT_FALSE(view.TryGetValue(4, value));
  // A failed lookup clears the output, so nothing from before can be taken for a result.
  EXPECT_EQ(value, "");
  EXPECT_TRUE(view.TryGetValue(3, value));
  EXPECT_EQ(value, "c");
  EXPECT_THROW(view[4], std::out_of_range);

  std::vector<std::pair<int, std::string>> copied(4, {0, "-"});
  // Three entries from index 2 would need five places and there are four. The room is checked
  // before anything is written, so the target stays untouched.
  EXPECT_THROW(view.CopyTo(copied, 2), std::out_of_range);
  EXPECT_THAT(copied, ElementsAre(std::pair(0, "-"), std::pair(0, "-"), std::pair(0, "-"), std::pair(0, "-")));
  // From index 1 the entries fill places 1 to 3, and place 0 keeps what it had.
  view.CopyTo(copied, 1);
  EXPECT_THAT(copied, ElementsAre(std::pair(0, "-"), std::pair(1, "a"), std::pair(2, "b"), std::pair(3, "c")));
}

TEST(StringUtils, ComparisonsAreEqualityThatKeepsAbsentAndEmptyTextsApart) {
  using namespace StringUtils;
  // A difference in each place that the split walk looks, and texts of odd and even length.
  const std::tuple<std::string_view, std::string_view, bool> CASES[] = {
      {"a", "a", true},          {"a", "b", false},         {"abcde", "abcde", true},
      {"xbcde", "abcde", false}, {"abxde", "abcde", false}, {"abcdx", "abcde", false},
      {"abcx", "abcd", false},   {"axcd", "abcd", false},   {"abc", "abcd", false}};
  for (const auto& [s0, s1, equal] : CASES) {
    EXPECT_EQ(CompareNotNulls(s0, s1), equal) << s0 << " " << s1;
    EXPECT_EQ(CompareNotNullsNorEmpties(s0, s1), equal) << s0 << " " << s1;
    EXPECT_EQ(Compare(s0, s1), equal) << s0 << " " << s1;
  }
  EXPECT_TRUE(Compare(std::nullopt, std::nullopt) && CompareNotNulls("", ""));
  // An absent text differs from an empty one, and the strictest comparison says no to two empty
  // texts although they are equal.
  EXPECT_FALSE(Compare("", std::nullopt) || Compare(std::nullopt, "a") || CompareNotNullsNorEmpties("", ""));
}

// The operator == on floats says that NaN differs from itself, so a plain comparison of members
// would fail here. Equals treats two NaNs as the same, also inside a nested pair, but NaN still
// differs from an ordinary number.
TEST(Pair, MembersCompareByTheirOwnEqualityAndNotANumberEqualsItself) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE((FloatFloatPair{nan, 1}.Equals({nan, 1})));
  EXPECT_TRUE((StringFloatFloatPairPair{"hip", {nan, 2}} == StringFloatFloatPairPair{"hip", {nan, 2}}));
  EXPECT_FALSE((StringFloatFloatPairPair{"hip", {0, 2}} == StringFloatFloatPairPair{"hip", {0, 3}}));
  EXPECT_FALSE((FloatFloatPair{nan, 1}.Equals({1, 1})));
}

// The curves run from 10 to 20, so a factor f means 10 + 10 * f. The position is not clamped:
// Linear at 1.5 gives 25. Pow3Out at 0.5 gives 1 - 0.5 * 0.5 * 0.5 = 0.875, thus 18.75, and
// SwingIn dips below the start to 8.75.
TEST(Interpolation, CurvesHaveTheirKnownValues) {
  using namespace Interpolation;
  const std::tuple<float (*)(float, float, float), float, float> CASES[] = {
      {Linear, 1.5f, 1.5f},    {Pow2, 0.75f, 0.875f},     {Pow3Out, 0.5f, 0.875f},  {Exp5In, 0.5f, 0.15022f},
      {Exp5Out, 1, 1},         {CircleOut, 0.5f, 0.866f}, {SwingIn, 0.5f, -0.125f}, {ElasticOut, 0.5f, 0.96875f},
      {BounceOut, 1, 0.9808f}, {Bounce, 0, 0.0096f},      {Bounce, 0.5f, 0.5f},     {Sine, 0.25f, 0.14645f}};
  for (const auto& [curve, a, factor] : CASES)
    EXPECT_NEAR(curve(10, 20, a), 10 + 10 * factor, 1e-3) << a << " " << factor;
}

}  // namespace
}  // namespace TarvelonRunner::test
