#pragma once

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/hash.h"
#include "engine/core/random.h"
#include "engine/scene/fields.h"

namespace TarvelonRunner {

/// A read-only view of a map that its creator may still change. Writes through it do not compile.
template <class Key, class Value>
using ImmutableDictionary = const std::map<Key, Value>&;

/// A map that content writes with names as keys, and that is looked up by the names' hashes.
template <class Value>
struct HashedMap : std::map<int, Value> {};

/// Two values that content writes as a list of two.
template <class F, class S>
struct Pair {
  F first{};
  S second{};

  bool operator==(const Pair&) const = default;
};

using FloatFloatPair = Pair<float, float>;
using StringFloatFloatPairPair = Pair<std::string, FloatFloatPair>;
using TransformIntPair = Pair<engine::Ref<engine::Transform>, int>;
using ObjectFloatPair = Pair<engine::Ref<engine::SceneObject>, float>;
using ObjectIntPair = Pair<engine::Ref<engine::SceneObject>, int>;

/// Picks among items in proportion to their weights.
template <class T>
class WeightedRandomizer {
 public:
  static WeightedRandomizer From(const std::map<T, int>& spawnRate) { return WeightedRandomizer(spawnRate); }

  /// When all weights are 0 it gives the last item. Throws when there is none.
  T TakeOne() const {
    std::vector<std::pair<T, int>> sorted(weights.begin(), weights.end());
    if (sorted.empty()) throw std::logic_error("there is nothing to pick from");
    std::ranges::stable_sort(sorted, {}, &std::pair<T, int>::second);
    int sum = 0;
    for (const auto& [item, weight] : sorted) sum += weight;
    int roll = engine::Random().Range(0, sum);
    for (const auto& [item, weight] : sorted) {
      if (roll < weight) return item;
      roll -= weight;
    }
    return sorted.back().first;
  }

 private:
  explicit WeightedRandomizer(const std::map<T, int>& weights) : weights(weights) {}

  const std::map<T, int>& weights;
};

}  // namespace TarvelonRunner

template <class F, class S>
struct engine::FieldCodec<TarvelonRunner::Pair<F, S>> {
  using Pair = TarvelonRunner::Pair<F, S>;

  static void Read(Pair& pair, const Json& json, const ReadContext& context) {
    if (json.Items().size() != 2) throw ContentError("expected a list of two");
    ReadValue(pair.first, json.Items()[0], context);
    ReadValue(pair.second, json.Items()[1], context);
  }
  static void Copy(Pair& to, const Pair& from, const CopyMap& map) {
    CopyValue(to.first, from.first, map);
    CopyValue(to.second, from.second, map);
  }
};

template <class Value>
struct engine::FieldCodec<TarvelonRunner::HashedMap<Value>> {
  static void Read(TarvelonRunner::HashedMap<Value>& map, const Json& json, const ReadContext& context) {
    map.clear();
    for (const Json::Member& member : json.Members()) {
      if (map.contains(Hash(member.key))) throw ContentError(member.key + ": another name has the same hash");
      Within(member.key, [&] { ReadValue(map[Hash(member.key)], member.value, context); });
    }
  }
};
