/*
 * Turns JSON descriptions into the objects of a scene. Flattener first resolves "extends" and
 * merges overrides until a description is plain; Builder then creates the objects and components
 * from it and keeps the component fields aside. These are read only when all roots stand, so that
 * a reference may lead to an object described later, even under another root.
 */
#include "engine/scene/object_loader.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/object_template.h"

namespace engine {
namespace {

/// Lays the members of `overrides` over those of `base`. Objects merge, null removes, anything else replaces.
void MergeMembers(Json& base, Json overrides) {
  // With base {"a": {"x": 1, "y": 2}, "b": 3} and overrides {"a": {"y": 5}, "b": null}, the result
  // is {"a": {"x": 1, "y": 5}}. Arrays are replaced whole.
  for (auto& [key, value] : overrides.Members()) {
    Json* old = base.Find(key);
    if (value.IsNull()) {
      base.Erase(key);
    } else if (old && old->IsObject() && value.IsObject()) {
      MergeMembers(*old, std::move(value));
    } else {
      base.Set(key, std::move(value));
    }
  }
}

/// Turns descriptions that extend others into plain ones.
class Flattener {
 public:
  /// Lays `description`, and what it extends, over `base`, which is plain already.
  void Overlay(Json& base, Json description) {
    if (const Json* extends = description.Find("extends")) {
      const Json inherited = Inherit(extends->AsString());
      // The inherited description goes in before the members of this one, so that the latter win.
      // A base that already has content, such as an inherited child, is merged with it rather than
      // replaced.
      base.IsNull() ? void(base = inherited) : Overlay(base, inherited);
      description.Erase("extends");
    }
    if (base.IsNull()) base = Json::Object();
    // Children are matched by name and taken out here, since MergeMembers would replace the whole
    // inherited array.
    if (Json* children = description.Find("children")) {
      OverlayChildren(base, std::move(children->Items()));
      description.Erase("children");
    }
    MergeMembers(base, std::move(description));
  }

 private:
  /// A child with the name of an inherited one changes that one; the others are added.
  void OverlayChildren(Json& base, std::vector<Json> children) {
    std::vector<Json>& all =
        (base.Find("children") ? *base.Find("children") : base.Set("children", Json::Array())).Items();
    // Only children present at the start are candidates. With Arm inherited, the list Arm, Leg,
    // Leg changes Arm and adds two separate Legs.
    const auto inherited = std::ssize(all);
    for (Json& child : children) {
      const Json name = child["name"];
      // Computed anew for each child, because emplace_back can move the array and invalidate
      // iterators.
      const auto end = all.begin() + inherited;
      const auto same = std::find_if(all.begin(), end, [&](const Json& old) { return old["name"] == name; });
      // The IsString test keeps a nameless child from matching an inherited nameless one, as their
      // null names would compare equal. A new entry starts out null, and Overlay makes it an
      // object.
      Json& target = same != end && name.IsString() ? *same : all.emplace_back();
      Within(name.IsString() ? name.AsString() : "a child", [&] { Overlay(target, std::move(child)); });
    }
  }

  const Json& Inherit(const std::string& address) {
    // The entry is null while its description is being flattened, so meeting a null one again
    // means a cycle. Nested calls add entries to the same map, which is sound because std::map
    // keeps iterators and references valid on insertion.
    const auto [slot, isNew] = flattened.try_emplace(address);
    if (!isNew) {
      if (slot->second.IsNull()) throw ContentError(fmt::format("\"{}\" extends itself", address));
      return slot->second;
    }
    Assets& assets = Use<Assets>();
    Json description =
        assets.ReadDocument(address, assets.Has(address, FRAGMENT_KIND) ? FRAGMENT_KIND : ObjectTemplate::KIND);
    Json plain;
    Within(address, [&] {
      // The last part of the address is the default name: "props/Crate" gives "Crate". Without a
      // slash, rfind yields npos, adding 1 wraps it to 0, and the whole address is used.
      if (!description.Find("name")) description.Set("name", address.substr(address.rfind('/') + 1));
      Overlay(plain, std::move(description));
    });
    return slot->second = std::move(plain);
  }

  std::map<std::string, Json> flattened;
};

/// What an object's description holds beside its components and children.
struct ObjectHeader {
  void Describe(Fields& fields) {
    // Listed so that the member is not rejected as unknown; BuildStructure has already given the
    // name to CreateObject.
    fields.Add("name", name);
    fields.Add("tag", tag);
    fields.Add("layer", layer);
    fields.Add("active", active);
    fields.Add("position", position);
    fields.Add("rotation", rotation);
    fields.Add("scale", scale);
  }

  std::string name;
  std::string tag;
  Layer layer;
  bool active = true;
  Vec3 position;
  float rotation = 0;
  Vec2 scale{1, 1};
};

// Removes the member as well as returning it, so that a later strict read of the rest does not
// meet a key it has no field for. `otherwise` serves only when the key is absent; an explicit null
// is returned as null.
Json Take(Json& object, std::string_view key, Json otherwise) {
  if (Json* found = object.Find(key)) otherwise = std::move(*found);
  object.Erase(key);
  return otherwise;
}

/// Builds objects in two passes, so that references can point forwards.
class Builder {
 public:
  explicit Builder(Scene& scene) : scene(scene) {}

  void BuildStructure(Json description, SceneObject* parent) {
    Json components = Take(description, "components", Json::Object());
    Json children = Take(description, "children", Json::Array());
    SceneObject& object =
        scene.CreateObject(description["name"].IsString() ? description["name"].AsString() : "", parent);
    Within(object.Path(), [&] {
      // Components and children have been taken out by now, so any member left that ObjectHeader
      // does not list is an error.
      ReadHeader(object, description);
      for (auto& [key, fields] : components.Members()) {
        // "BoxCollider#2" is a second component of one type.
        const ComponentType& type = Use<ComponentRegistry>().Named(std::string_view(key).substr(0, key.find('#')));
        pending.push_back({&object.AddComponent(type), std::move(fields)});
      }
    });
    for (Json& child : children.Items()) BuildStructure(std::move(child), &object);
  }

  void ReadFields() {
    for (Pending& next : pending) {
      Within(next.component->Path(), [&] {
        // "enabled" belongs to every component and not to its own fields, so it is taken out
        // before they are read.
        next.component->SetEnabled(Take(next.fields, "enabled", true).AsBool());
        ReadValue(*next.component, next.fields, ReadContext(&next.component->Object()));
      });
    }
    // Runs after all fields are read, so that OnPlaced can rely on those of other components too.
    for (Pending& next : pending) next.component->OnPlaced(Keep::LocalPose);
  }

 private:
  struct Pending {
    Component* component;
    Json fields;
  };

  static void ReadHeader(SceneObject& object, const Json& description) {
    ObjectHeader header;
    ReadValue(header, description);
    object.tag = header.tag;
    object.SetLayer(header.layer);
    object.SetActive(header.active);
    object.GetTransform().SetLocalPosition(header.position);
    object.GetTransform().SetLocalRotation(header.rotation);
    object.GetTransform().SetLocalScale(header.scale);
  }

  Scene& scene;
  std::vector<Pending> pending;
};

}  // namespace

void LoadObjects(const Json& descriptions, Scene& scene) {
  // Shared by the whole list, so a description that several objects extend is read and flattened
  // once.
  Flattener flattener;
  Builder builder(scene);
  for (const Json& description : descriptions.Items()) {
    Json plain;
    flattener.Overlay(plain, description);
    builder.BuildStructure(std::move(plain), nullptr);
  }
  builder.ReadFields();
}

void LoadSceneObjects(Scene& scene) {
  const Json document = Use<Assets>().ReadDocument(scene.Name(), SCENE_KIND);
  Within(scene.Name(), [&] { LoadObjects(document.At("objects"), scene); });
}

}  // namespace engine
