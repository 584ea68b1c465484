/*
 * Owns the threat objects and keeps the listing that the rest of the game searches. Static
 * initialisation makes the game's own threats through Make, which records their defaults and lists
 * them. Load checks a whole table, builds a new listing from it and only then replaces the current
 * one; LoadOwn rebuilds the listing from the recorded defaults. Objects stay in everyThreat even
 * when a later listing leaves them out, so pointers to them remain valid.
 */
#include "world/threats/threats.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <set>

#include "engine/core/errors.h"
#include "world/threats/falling_threats.h"
#include "world/threats/half_gravity_threat.h"

namespace TarvelonRunner {
namespace {

/// A threat of the game's own, with the behaviour that the table must give it, and how viewers send it when the title
/// data holds no table.
struct Own {
  Threat* threat;
  ThreatBehaviour behaviour;
  // The set given at construction, kept because Load overwrites the one in the threat and LoadOwn
  // has to restore it.
  std::string chunks;
  /// Empty for one that only comes by chance.
  std::string word;
  int rank;
};

struct Word {
  std::string word;
  int rank;
  Threat* threat;
};

/// What the last table made of the threats.
struct Listing {
  std::vector<Threat*> all;
  std::vector<std::string> hashtags;
  /// By rank.
  std::vector<Word> words;
};

// Defined before the threats, so that they are there to be filled.
std::vector<std::unique_ptr<Threat>> everyThreat;
std::vector<Own> own;
Listing current;

void List(Listing& listing, Threat& threat, const std::string& word, int rank) {
  listing.all.push_back(&threat);
  listing.hashtags.push_back(threat.Hashtag());
  if (!word.empty()) {
    // Inserting after equal ranks keeps the words sorted and ties in order of arrival. The ranks
    // 5, 7 and 3 of the first three threats end up as 3, 5, 7. A threat without a word is listed
    // but cannot be sent.
    listing.words.insert(std::ranges::upper_bound(listing.words, rank, {}, &Word::rank), {word, rank, &threat});
  }
}

template <class T, class... Arguments>
Threat& Make(ThreatBehaviour behaviour, const char* word, int rank, Arguments... arguments) {
  // The vector holds pointers, so its growth moves no threat and the references handed out stay
  // good.
  Threat& threat = *everyThreat.emplace_back(std::make_unique<T>(arguments...));
  own.push_back({&threat, behaviour, threat.ChunksName(), word, rank});
  List(current, threat, word, rank);
  return threat;
}

std::string NameOf(ThreatBehaviour behaviour) {
  const std::string_view names = EnumNames(behaviour);
  size_t start = 0;
  // Skips one space for each step of the enum, so the names must stand in its order. For
  // CHICKEN_STORM, 2, start goes from 0 to 10 to 23. The last name has no space after it; the huge
  // length that results is cut off by substr at the end.
  for (int index = 0; index < static_cast<int>(behaviour); ++index) start = names.find(' ', start) + 1;
  return std::string(names.substr(start, names.find(' ', start) - start));
}

/// The name, or for an entry without one, its number.
std::string PlaceOf(const ThreatEntry& entry, const ThreatTable& table) {
  // The entry must be an element of this very table, as its number comes from its address; the
  // first is item 1.
  return entry.name.empty() ? fmt::format("item {}", &entry - table.data() + 1) : entry.name;
}

/// What a viewer's word may not be, seen beside the words that rank before it.
void CheckWord(const ThreatEntry& entry, const std::string& place, const std::vector<const ThreatEntry*>& byRank,
               const ThreatFault& fault) {
  const ThreatViewers& viewers = *entry.viewers;
  for (const ThreatEntry* other : byRank) {
    // Stopping at the entry itself compares each pair once, and the fault falls on the later of
    // the two.
    if (other == &entry) break;
    if (other->viewers->rank == viewers.rank) {
      fault(place + ": viewers: rank", other->name + " has this rank too");
    } else if (viewers.word.find(other->viewers->word) != std::string::npos) {
      // SentAs would never reach such a word: with CHAIN at rank 1 and CHAINSAW at rank 3, a type
      // holding CHAINSAW is already taken by CHAIN.
      fault(place + ": viewers: word", fmt::format("\"{}\" holds {}, the word of {}, which ranks before it",
                                                   viewers.word, other->viewers->word, other->name));
    }
  }
}

}  // namespace

// A viewer's type is read by the first of the words, by rank, that it holds.
Threat& Threats::MINEFIELD_THREAT = Make<OneChunkThreat>(ThreatBehaviour::ONE_CHUNK, "MINE", 5, "minefield");
Threat& Threats::BEAR_TRAP_THREAT = Make<OneChunkThreat>(ThreatBehaviour::ONE_CHUNK, "TRAP", 7, "beartrap");
Threat& Threats::CHAINSAW_THREAT = Make<OneChunkThreat>(ThreatBehaviour::ONE_CHUNK, "CHAINSAW", 3, "chainsaw");
Threat& Threats::KNIGHT_THREAT = Make<OneChunkThreat>(ThreatBehaviour::ONE_CHUNK, "KNIGHT", 4, "knight");
Threat& Threats::HALF_GRAVITY_THREAT = Make<HalfGravityThreat>(ThreatBehaviour::HALF_GRAVITY, "", 0);
Threat& Threats::CHICKEN_STORM_THREAT = Make<ChickenStormThreat>(ThreatBehaviour::CHICKEN_STORM, "CHICKEN", 2);
Threat& Threats::ACID_RAIN_THREAT = Make<AcidRainThreat>(ThreatBehaviour::ACID_RAIN, "ACID", 1);
Threat& Threats::ANVIL_THREAT = Make<AnvilThreat>(ThreatBehaviour::ANVIL, "ANVIL", 6);

// Bound to the member of current, so it shows the new list after each load without being bound
// again.
const std::vector<Threat*>& Threats::ALL = current.all;

Threat* Threats::WithHashtag(std::string_view hashtag) {
  const auto found = std::ranges::find(ALL, hashtag, &Threat::Hashtag);
  return found == ALL.end() ? nullptr : *found;
}

const std::vector<std::string>& Threats::Hashtags() {
  return current.hashtags;
}

Threat* Threats::SentAs(std::string_view type) {
  // The search minds case and takes a word anywhere in the type. With the game's own ranks, "ANVIL
  // MINE" gives the minefield, since 5 comes before 6.
  const auto found =
      std::ranges::find_if(current.words, [&](const Word& word) { return type.find(word.word) != type.npos; });
  return found == current.words.end() ? nullptr : found->threat;
}

void Threats::Check(const ThreatTable& table, const ThreatFault& fault) {
  // Returns at once, or each of the game's own threats would be reported missing as well.
  if (table.empty()) return fault("threats", "the table has no threat");
  std::set<std::string> names;
  std::vector<const ThreatEntry*> byRank;
  for (const ThreatEntry& entry : table) {
    const std::string place = PlaceOf(entry, table);
    entry.Check(place, fault);
    if (!names.insert(entry.name).second) fault(place, "the table has two threats of this name");
    // A name outside the game's own is an addition by the table, which has no code of its own and
    // so must be one-chunk.
    const auto game = std::ranges::find(own, entry.name, [](const Own& each) { return each.threat->Hashtag(); });
    if (game != own.end() && game->word.empty() && entry.viewers) {
      fault(place + ": viewers", "the game's " + entry.name + " only comes by chance");
    }
    if (game != own.end() && game->behaviour != entry.behaviour) {
      fault(place + ": behaviour", "the game's " + entry.name + " is " + NameOf(game->behaviour));
    } else if (game == own.end() && entry.behaviour != ThreatBehaviour::ONE_CHUNK) {
      fault(place + ": behaviour", "a threat that the table adds can only be one-chunk");
    }
    if (entry.viewers) byRank.push_back(&entry);
  }
  // CheckWord relies on this order; a stable sort leaves equal ranks in table order, so the later
  // entry gets the fault.
  std::ranges::stable_sort(byRank, {}, [](const ThreatEntry* entry) { return entry->viewers->rank; });
  for (const ThreatEntry* entry : byRank) CheckWord(*entry, PlaceOf(*entry, table), byRank, fault);
  for (const Own& each : own) {
    if (!names.contains(each.threat->Hashtag())) {
      fault("threats", "the game's own threat " + each.threat->Hashtag() + " is missing");
    }
  }
}

void Threats::Load(const ThreatTable& table) {
  Check(table, [](const std::string& place, const std::string& problem) {
    // Throwing at the first fault leaves Load before it has touched a threat or the listing.
    throw engine::ContentError(place + ": " + problem);
  });
  Listing next;
  for (const ThreatEntry& entry : table) {
    auto made = std::ranges::find(everyThreat, entry.name, [](const auto& threat) { return threat->Hashtag(); });
    // A threat that an earlier table added keeps its object, which a run may still hold.
    Threat& threat =
        made != everyThreat.end() ? **made : *everyThreat.emplace_back(std::make_unique<OneChunkThreat>(entry.name));
    threat.SetChunksName(entry.chunks);
    threat.SetIcon(entry.IconName());
    List(next, threat, entry.viewers ? entry.viewers->word : "", entry.viewers ? entry.viewers->rank : 0);
  }
  // Replaced in one go, so that the list, the hashtags and the words always come from the same
  // table.
  current = std::move(next);
}

void Threats::LoadOwn() {
  Listing next;
  for (const Own& each : own) {
    // Chunks and icon both go back to their defaults, as a table may have changed them.
    each.threat->SetChunksName(each.chunks);
    each.threat->SetIcon(each.threat->Hashtag());
    List(next, *each.threat, each.word, each.rank);
  }
  current = std::move(next);
}

}  // namespace TarvelonRunner
