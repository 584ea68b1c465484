#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/hash.h"
#include "engine/core/random.h"
#include "engine/scene/fields.h"

namespace TarvelonRunner {

/// A read-only view of a map that its creator may still change; what it changes shows through. The view has no
/// writes, so a write through it does not compile. Reads behave as the map's: a missing key in `operator[]` throws
/// std::out_of_range.
template <class TKey, class TValue>
class ImmutableDictionary {
 public:
  using Map = std::map<TKey, TValue>;

  /// Not a copy: the map must outlive the view. Implicit, so that an owner can hand out its map as the view.
  ImmutableDictionary(const Map& wrapped) : dictionary(&wrapped) {}

  const TValue& operator[](const TKey& key) const { return dictionary->at(key); }
  std::size_t Count() const { return dictionary->size(); }
  static constexpr bool IsReadOnly() { return true; }
  /// In key order, as are the values.
  std::vector<TKey> Keys() const {
    std::vector<TKey> keys;
    for (const auto& entry : *dictionary) keys.push_back(entry.first);
    return keys;
  }
  std::vector<TValue> Values() const {
    std::vector<TValue> values;
    for (const auto& entry : *dictionary) values.push_back(entry.second);
    return values;
  }
  /// The key with that very value.
  bool Contains(const std::pair<TKey, TValue>& item) const {
    const auto found = dictionary->find(item.first);
    return found != dictionary->end() && found->second == item.second;
  }
  bool ContainsKey(const TKey& key) const { return dictionary->contains(key); }
  /// Sets `value` to the key's, or to a default value when the key is missing.
  bool TryGetValue(const TKey& key, TValue& value) const {
    const auto found = dictionary->find(key);
    value = found == dictionary->end() ? TValue{} : found->second;
    return found != dictionary->end();
  }
  /// Throws std::out_of_range, and copies nothing, when the pairs do not fit from `arrayIndex` on.
  void CopyTo(std::span<std::pair<TKey, TValue>> array, std::size_t arrayIndex) const {
    if (arrayIndex > array.size() || array.size() - arrayIndex < dictionary->size()) {
      throw std::out_of_range("the array is too short for the dictionary");
    }
    std::ranges::copy(*dictionary, array.begin() + static_cast<std::ptrdiff_t>(arrayIndex));
  }

  // The standard names as well, so that loops and the standard algorithms take the view as they take the map.
  auto begin() const { return dictionary->begin(); }
  auto end() const { return dictionary->end(); }
  std::size_t size() const { return Count(); }
  const TValue& at(const TKey& key) const { return (*this)[key]; }
  bool contains(const TKey& key) const { return ContainsKey(key); }
  auto find(const TKey& key) const { return dictionary->find(key); }

 private:
  const Map* dictionary;
};

/// A map that content writes with names as keys, and that is looked up by the names' hashes.
template <class Value>
struct HashedMap : std::map<int, Value> {};

/// Two values that content writes as a list of two.
template <class F, class S>
struct Pair {
  F first{};
  S second{};

  /// Member by member, each by its own equality, except that two floats that are not numbers count as equal.
  bool Equals(const Pair& other) const { return Same(first, other.first) && Same(second, other.second); }
  bool operator==(const Pair& other) const { return Equals(other); }

 private:
  template <class T>
  static bool Same(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
      return a == b || (std::isnan(a) && std::isnan(b));
    } else if constexpr (requires { a.Equals(b); }) {
      return a.Equals(b);
    } else {
      return a == b;
    }
  }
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
