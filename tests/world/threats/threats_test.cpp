/*
 * Tests how a table of threats becomes the threats in play: JSON is read into a ThreatTable,
 * Threats::Check reports its faults through a callback, and Threats::Load either takes the table
 * or throws. What Load took is static state, from which ALL, SentAs, WithHashtag and Hashtags
 * answer. It outlasts a test, so each test loads the table it needs before it looks anything up.
 */
#include "world/threats/threats.h"

#include <gmock/gmock.h>

#include "engine/core/errors.h"
#include "engine/scene/fields.h"
#include "world/threats/shipped_table.h"

namespace TarvelonRunner::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

ThreatTable Read(const engine::Json& json) {
  ThreatTable table;
  engine::ReadValue(table, json.At("threats"));
  return table;
}

// The name must be in the table, since what the search finds is dereferenced at once. The
// reference leads into `table`, so writing through it changes the table itself.
ThreatEntry& Entry(ThreatTable& table, const std::string& name) {
  return *std::ranges::find(table, name, &ThreatEntry::name);
}

/// Each line that Check gives, as "place: problem".
std::vector<std::string> Faults(const ThreatTable& table) {
  std::vector<std::string> faults;
  Threats::Check(
      table, [&](const std::string& place, const std::string& problem) { faults.push_back(place + ": " + problem); });
  return faults;
}

// Whatever threats it adds after them.
TEST(ThreatsTest, TheShippedTableDrawsTheGameOwnThreatsFirstInOrderAndReadsViewersTypesByRank) {
  Threats::Load(Read(ShippedThreatTable()));
  // Must hold before the next line, which steps eight places past the beginning.
  ASSERT_GE(Threats::ALL.size(), 8u);
  EXPECT_THAT(std::vector(Threats::ALL.begin(), Threats::ALL.begin() + 8),
              ElementsAre(&Threats::MINEFIELD_THREAT, &Threats::BEAR_TRAP_THREAT, &Threats::CHAINSAW_THREAT,
                          &Threats::KNIGHT_THREAT, &Threats::HALF_GRAVITY_THREAT, &Threats::CHICKEN_STORM_THREAT,
                          &Threats::ACID_RAIN_THREAT, &Threats::ANVIL_THREAT));
  EXPECT_EQ(Threats::ANVIL_THREAT.ChunksName(), "gt1");
  EXPECT_EQ(Threats::HALF_GRAVITY_THREAT.ChunksName(), "gt0");

  // Acid ranks before chainsaw and chainsaw before knight, so "CHAINSAW_ACID" gives acid rain
  // though it begins with another word. Lower-case "anvil" matches nothing, and half gravity has
  // no word for viewers to send.
  const std::pair<const char*, Threat*> types[] = {
      {"ACID", &Threats::ACID_RAIN_THREAT},
      {"CHICKEN_STORM", &Threats::CHICKEN_STORM_THREAT},
      {"CHAINSAW", &Threats::CHAINSAW_THREAT},
      {"A_KNIGHT", &Threats::KNIGHT_THREAT},
      {"MINEFIELD", &Threats::MINEFIELD_THREAT},
      {"ANVIL", &Threats::ANVIL_THREAT},
      {"BEAR_TRAP", &Threats::BEAR_TRAP_THREAT},
      // The first word by rank wins, wherever it stands.
      {"MINE_CHICKEN", &Threats::CHICKEN_STORM_THREAT},
      {"TRAP_ANVIL", &Threats::ANVIL_THREAT},
      {"KNIGHT_CHAINSAW", &Threats::CHAINSAW_THREAT},
      {"CHAINSAW_ACID", &Threats::ACID_RAIN_THREAT},
      {"anvil", nullptr},
      {"HALFGRAVITY", nullptr},
      {"", nullptr},
  };
  for (const auto& [type, threat] : types) EXPECT_EQ(Threats::SentAs(type), threat) << type;
}

TEST(ThreatsTest, ATableThatTheGameCannotPlayIsRefusedWholeWithEachFaultInItsPlace) {
  // Each change yields exactly one fault. Some lean on the shipped ranks: minefield must hold 5,
  // and chainsaw must come before knight. "CHAINSAWS" is refused for knight because SentAs takes
  // the first word by rank, so that type would go to chainsaw instead.
  const struct {
    void (*spoil)(ThreatTable&);
    const char* fault;
  } CASES[] = {
      {[](ThreatTable& t) { t.clear(); }, "threats: the table has no threat"},
      {[](ThreatTable& t) { std::erase_if(t, [](auto& e) { return e.name == "knight"; }); },
       "threats: the game's own threat knight is missing"},
      {[](ThreatTable& t) { t.push_back({.name = "knight", .chunks = "knight"}); },
       "knight: the table has two threats of this name"},
      {[](ThreatTable& t) { t.push_back({.name = "Spikes", .chunks = "spikes"}); },
       "Spikes: the name \"Spikes\" is not lower-case letters, digits and hyphens"},
      {[](ThreatTable& t) { Entry(t, "knight").chunks.clear(); }, "knight: chunks: it names no set of chunks"},
      {[](ThreatTable& t) { Entry(t, "anvil").behaviour = ThreatBehaviour::ACID_RAIN; },
       "anvil: behaviour: the game's anvil is anvil"},
      {[](ThreatTable& t) { Entry(t, "knight").behaviour = ThreatBehaviour::HALF_GRAVITY; },
       "knight: behaviour: the game's knight is one-chunk"},
      {[](ThreatTable& t) { t.push_back({.name = "hail", .chunks = "gt1", .behaviour = ThreatBehaviour::ANVIL}); },
       "hail: behaviour: a threat that the table adds can only be one-chunk"},
      {[](ThreatTable& t) {
         // Anvil's viewers bring a full set of labels; the word and rank are then changed, or
         // their clash with anvil would be reported beside the fault wanted here.
         ThreatViewers viewers = *Entry(t, "anvil").viewers;
         viewers.word = "GRAVITY";
         viewers.rank = 99;
         Entry(t, "halfgravity").viewers = viewers;
       },
       "halfgravity: viewers: the game's halfgravity only comes by chance"},
      {[](ThreatTable& t) { Entry(t, "knight").viewers->word = "Knight"; },
       "knight: viewers: word: \"Knight\" is not upper-case letters, digits and underscores"},
      {[](ThreatTable& t) { Entry(t, "knight").viewers->rank = 5; },
       "knight: viewers: rank: minefield has this rank too"},
      {[](ThreatTable& t) { Entry(t, "knight").viewers->word = "CHAINSAWS"; },
       "knight: viewers: word: \"CHAINSAWS\" holds CHAINSAW, the word of chainsaw, which ranks before it"},
      {[](ThreatTable& t) { Entry(t, "knight").viewers->label.erase("pt"); },
       "knight: viewers: label: there are no words in the language pt"},
      {[](ThreatTable& t) { Entry(t, "knight").viewers->label["nl"] = "Ridders"; },
       "knight: viewers: label: the game speaks no language nl"},
  };
  const ThreatTable shipped = Read(ShippedThreatTable());
  Threats::Load(shipped);
  EXPECT_THAT(Faults(shipped), testing::IsEmpty());
  for (const auto& [spoil, fault] : CASES) {
    // A fresh copy, so that the changes do not add up from case to case.
    ThreatTable table = shipped;
    spoil(table);
    EXPECT_THAT(Faults(table), ElementsAre(fault));
    EXPECT_THAT([&] { Threats::Load(table); }, testing::ThrowsMessage<engine::ContentError>(HasSubstr(fault)));
    // A refused load must leave the earlier threats in play: the first case's table is empty and
    // the second's has no knight, yet the count and the knight stay as they were.
    EXPECT_EQ(Threats::ALL.size(), shipped.size());
    EXPECT_EQ(Threats::SentAs("KNIGHT"), &Threats::KNIGHT_THREAT);
    EXPECT_EQ(Threats::KNIGHT_THREAT.ChunksName(), "knight");
  }
}

TEST(ThreatsTest, ATableAddsOneChunkThreatsWhoseObjectsOutliveIt) {
  Threats::Load(Read(TableWithAStar()));
  Threat* star = Threats::WithHashtag("gold-star");
  // A cast of null gives null, so this also fails when the name is not found. It has to stop the
  // test, as `star` is dereferenced below.
  ASSERT_TRUE(dynamic_cast<OneChunkThreat*>(star));
  EXPECT_EQ(Threats::ALL.back(), star);
  EXPECT_EQ(star->ChunksHash(), Threats::BEAR_TRAP_THREAT.ChunksHash());
  EXPECT_EQ(Threats::SentAs("STAR"), star);
  EXPECT_EQ(Threats::Hashtags().back(), "gold-star");

  Threats::Load(Read(ShippedThreatTable()));
  EXPECT_EQ(Threats::WithHashtag("gold-star"), nullptr);
  EXPECT_EQ(Threats::SentAs("STAR"), nullptr);
  EXPECT_EQ(Threats::ALL.size(), Read(ShippedThreatTable()).size());
  Threats::Load(Read(TableWithAStar()));
  // The same address as at the first load: the object was kept while the table in play did not
  // name it.
  EXPECT_EQ(Threats::WithHashtag("gold-star"), star);
}

}  // namespace
}  // namespace TarvelonRunner::test
