#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"

namespace engine {

/// Finds what the references in content point to, from the object that is being loaded. A reference is a path:
///   "."  the object itself    ".."  its parent    "Arm/Hand"  a descendant
///   "#Name"  the nearest object of that name: below this object, else below its parent, and so on up to the scene
/// A path may go on after any step ("#Menu/Title"), and ":Type" at its end picks one of several components.
class ReadContext {
 public:
  /// Without an object, as in an asset's fields, every reference is an error.
  explicit ReadContext(SceneObject* object = nullptr) : object(object) {}

  /// For data from a server, which may be newer than this program: members that no field has are passed over.
  static ReadContext Tolerant() {
    ReadContext context;
    context.tolerant = true;
    return context;
  }
  bool IsTolerant() const { return tolerant; }

  SceneObject& FindObject(std::string_view reference) const;
  Component& FindComponent(std::string_view reference, const std::type_info& type, bool (*fits)(Component&)) const;

 private:
  SceneObject* object;
  bool tolerant = false;
};

/// Leads from the objects and components of an original to those of its copy.
class CopyMap {
 public:
  void Add(const Tracked& original, Tracked& copy) { copies[&original] = &copy; }
  /// What lies outside the original is shared with the copy.
  template <class T>
  T* operator()(T* original) const {
    return static_cast<T*>(Find(original));
  }

 private:
  Tracked* Find(Tracked* original) const;

  std::map<const Tracked*, Tracked*> copies;
};

/// How a field of type T is read from content, and copied. Specialise it, with a static `Read` and, if the type holds
/// references, a `Copy`, to allow another type of field.
template <class T>
struct FieldCodec;

template <class T>
void ReadValue(T& value, const Json& json, const ReadContext& context = ReadContext()) {
  FieldCodec<T>::Read(value, json, context);
}

template <class T>
void CopyValue(T& to, const T& from, const CopyMap& map) {
  if constexpr (requires { FieldCodec<T>::Copy(to, from, map); }) {
    FieldCodec<T>::Copy(to, from, map);
  } else {
    to = from;
  }
}

/// The list that `Describe` fills. A field can be a bool, number, string, Vec2 or Vec3 ([x, y, z]), Rect, Color
/// ("#rrggbbaa"), Layer, Json, Ref, Asset, BoundEvent, an enumeration with `EnumNames`, a struct with a `Describe` of
/// its own, or a vector, optional or string-keyed map of these.
class Fields {
 public:
  /// Takes the operation's argument, null if it has none, and gives the call.
  using Binder = std::function<std::function<void()>(const Json& argument)>;

  Fields() = default;
  /// A list that also looks out for the operation of that name.
  explicit Fields(std::string_view wantedOperation) : wantedOperation(wantedOperation) {}

  /// A field that content may leave out; it then keeps its default.
  template <class T>
  void Add(std::string_view name, T& value) {
    list.push_back({name, &value, &ReadAs<T>, &CopyAs<T>, false});
  }
  /// A field that content must give.
  template <class T>
  void Require(std::string_view name, T& value) {
    list.push_back({name, &value, &ReadAs<T>, &CopyAs<T>, true});
  }

  /// A method, with at most one argument, that buttons and events in content can call by name.
  template <class T, class Owner, class Result, class... Params>
  void Operation(std::string_view name, T* target, Result (Owner::*method)(Params...)) {
    static_assert(sizeof...(Params) <= 1);
    if (name != wantedOperation) return;
    operation = [target, method](const Json& argument) -> std::function<void()> {
      if (sizeof...(Params) == 0 && !argument.IsNull()) throw ContentError("the operation takes no argument");
      return [target, method, ... values = Argument<std::remove_cvref_t<Params>>(argument)] {
        (target->*method)(values...);
      };
    };
  }

  /// Sets the fields that the JSON object gives. Throws a ContentError that names an unknown or malformed one.
  void Read(const Json& json, const ReadContext& context) const;
  /// `original` must describe the same type.
  void CopyFrom(const Fields& original, const CopyMap& map) const;
  /// Empty when the wanted operation was not listed.
  const Binder& FoundOperation() const { return operation; }

 private:
  struct Field {
    std::string_view name;
    void* value;
    void (*read)(void*, const Json&, const ReadContext&);
    void (*copy)(void*, const void*, const CopyMap&);
    bool required;
  };

  template <class T>
  static void ReadAs(void* value, const Json& json, const ReadContext& context) {
    ReadValue(*static_cast<T*>(value), json, context);
  }
  template <class T>
  static void CopyAs(void* to, const void* from, const CopyMap& map) {
    CopyValue(*static_cast<T*>(to), *static_cast<const T*>(from), map);
  }
  template <class T>
  static T Argument(const Json& json) {
    T value{};
    ReadValue(value, json);
    return value;
  }

  std::vector<Field> list;
  std::string_view wantedOperation;
  Binder operation;
};

void ReadPlain(bool& value, const Json& json);
void ReadPlain(int& value, const Json& json);
void ReadPlain(std::int64_t& value, const Json& json);
void ReadPlain(float& value, const Json& json);
void ReadPlain(double& value, const Json& json);
void ReadPlain(std::string& value, const Json& json);
/// One number serves for both axes.
void ReadPlain(Vec2& value, const Json& json);
/// The depth may be left out.
void ReadPlain(Vec3& value, const Json& json);
void ReadPlain(Rect& value, const Json& json);
void ReadPlain(Color& value, const Json& json);
void ReadPlain(Layer& value, const Json& json);
void ReadPlain(Json& value, const Json& json);

template <class T>
requires requires(T& value, const Json& json) {
  ReadPlain(value, json);
}
struct FieldCodec<T> {
  static void Read(T& value, const Json& json, const ReadContext&) { ReadPlain(value, json); }
};

/// The index of the JSON text among the space-separated `names`. Throws a ContentError that lists them.
int ReadEnumIndex(std::string_view names, const Json& json);

/// An enumeration numbered from 0 is read by name when its namespace declares, for example,
///   constexpr std::string_view EnumNames(Facing) { return "left right"; }
/// (as a `friend` if the enumeration lies in a class).
template <class T>
requires std::is_enum_v<T>
struct FieldCodec<T> {
  static void Read(T& value, const Json& json, const ReadContext&) {
    value = static_cast<T>(ReadEnumIndex(EnumNames(T{}), json));
  }
};

template <class T>
requires requires(T& value, Fields& fields) {
  value.Describe(fields);
}
struct FieldCodec<T> {
  static Fields Of(const T& value) {
    Fields fields;
    const_cast<T&>(value).Describe(fields);
    return fields;
  }
  static void Read(T& value, const Json& json, const ReadContext& context) { Of(value).Read(json, context); }
  static void Copy(T& to, const T& from, const CopyMap& map) { Of(to).CopyFrom(Of(from), map); }
};

template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(Ref<T>& value, const Json& json, const ReadContext& context) {
    if (json.IsNull()) {
      value = nullptr;
    } else if constexpr (std::same_as<T, SceneObject>) {
      value = &context.FindObject(json.AsString());
    } else {
      const auto fits = [](Component& component) { return std::same_as<T, Component> || dynamic_cast<T*>(&component); };
      value = &dynamic_cast<T&>(context.FindComponent(json.AsString(), typeid(T), fits));
    }
  }
  static void Copy(Ref<T>& to, const Ref<T>& from, const CopyMap& map) { to = map(from.Get()); }
};

template <class T>
struct FieldCodec<Asset<T>> {
  static void Read(Asset<T>& value, const Json& json, const ReadContext&) {
    value = json.IsNull() ? nullptr : LoadAsset<T>(json.AsString());
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(std::vector<T>& value, const Json& json, const ReadContext& context) {
    value.clear();
    for (const Json& item : json.Items()) {
      T element{};
      Within("item " + std::to_string(value.size() + 1), [&] { ReadValue(element, item, context); });
      value.push_back(std::move(element));
    }
  }
  static void Copy(std::vector<T>& to, const std::vector<T>& from, const CopyMap& map) {
    to.clear();
    to.reserve(from.size());
    for (const T& original : from) {
      T element{};
      CopyValue(element, original, map);
      to.push_back(std::move(element));
    }
  }
};

template <class T>
struct FieldCodec<std::optional<T>> {
  static void Read(std::optional<T>& value, const Json& json, const ReadContext& context) {
    value.reset();
    if (!json.IsNull()) ReadValue(value.emplace(T{}), json, context);
  }
  static void Copy(std::optional<T>& to, const std::optional<T>& from, const CopyMap& map) {
    to.reset();
    if (from) CopyValue(to.emplace(T{}), *from, map);
  }
};

template <class T, class Less>
struct FieldCodec<std::map<std::string, T, Less>> {
  using Map = std::map<std::string, T, Less>;

  static void Read(Map& value, const Json& json, const ReadContext& context) {
    value.clear();
    for (const Json::Member& member : json.Members()) {
      Within(member.key, [&] { ReadValue(value[member.key], member.value, context); });
    }
  }
  static void Copy(Map& to, const Map& from, const CopyMap& map) {
    to.clear();
    for (const auto& [key, original] : from) CopyValue(to[key], original, map);
  }
};

}  // namespace engine
