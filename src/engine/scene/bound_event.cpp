/*
 * Ties events in content to operations of components. Reading splits each text into reference,
 * operation and argument, finds the component that has the operation, and stores all three. Raise
 * then looks the operation up again by name through Describe and calls it.
 */
#include "engine/scene/bound_event.h"

#include <fmt/core.h>

#include "engine/scene/fields.h"

namespace engine {
namespace {

// The views point into the text given to Split, so Read copies the operation before it keeps it.
struct BindingText {
  std::string_view reference;
  std::string_view operation;
  Json argument;
};

BindingText Split(std::string_view text) {
  const size_t open = text.find('(');
  const std::string_view call = text.substr(0, open);
  // Searched only before the parenthesis, so a dot in the argument, as in "#A.Wait(0.5)", does not
  // count. The last dot splits, so the reference may hold dots itself.
  const size_t dot = call.rfind('.');
  if (dot == std::string_view::npos || (open != std::string_view::npos && !text.ends_with(')'))) {
    throw ContentError(fmt::format("\"{}\" is no binding (reference.Operation)", text));
  }
  BindingText binding{dot == 0 ? "." : call.substr(0, dot), call.substr(dot + 1)};
  // Empty parentheses leave the argument as if there were none.
  if (open != std::string_view::npos && open + 2 < text.size()) {
    binding.argument = Json::Parse(text.substr(open + 1, text.size() - open - 2));
  }
  return binding;
}

// Binds once on trial and drops the call, so that an unknown operation fails on reading, not when
// the event is raised. A reference with a colon names one component, and no other is tried.
Component& FindTarget(const BindingText& binding, const ReadContext& context) {
  if (binding.reference.find(':') != std::string_view::npos) {
    Component& named = context.FindComponent(binding.reference, typeid(Component), [](Component&) { return true; });
    if (BindOperation(named, binding.operation, binding.argument)) return named;
  } else {
    SceneObject& object = context.FindObject(binding.reference);
    for (const auto& component : object.Components()) {
      if (BindOperation(*component, binding.operation, binding.argument)) return *component;
    }
    if (BindOperation(object.GetTransform(), binding.operation, binding.argument)) return object.GetTransform();
  }
  throw ContentError(fmt::format("\"{}\" has no operation \"{}\"", binding.reference, binding.operation));
}

}  // namespace

std::function<void()> BindOperation(Component& target, std::string_view operation, const Json& argument) {
  Fields fields(operation);
  target.Describe(fields);
  // Offered on the transform alone, which FindTarget tries after the object's components, so an
  // operation of theirs with this name wins.
  if (&target == &target.GetTransform()) fields.Operation("SetActive", &target.Object(), &SceneObject::SetActive);
  if (!fields.FoundOperation()) return {};
  return Within(operation, [&] { return fields.FoundOperation()(argument); });
}

void BoundEvent::Raise() const {
  for (const Binding& binding : bindings) {
    if (binding.target) BindOperation(*binding.target, binding.operation, binding.argument)();
  }
  Event<>::Raise();
}

void FieldCodec<BoundEvent>::Read(BoundEvent& event, const Json& json, const ReadContext& context) {
  event.bindings.clear();
  const Json list = json.IsString() ? Json::Array({json}) : json;
  for (const Json& text : list.Items()) {
    const BindingText binding = Split(text.AsString());
    event.bindings.push_back({&FindTarget(binding, context), std::string(binding.operation), binding.argument});
  }
}

void FieldCodec<BoundEvent>::Copy(BoundEvent& to, const BoundEvent& from, const CopyMap& map) {
  to.bindings = from.bindings;
  // The copied bindings still point at the source's targets; the map gives those that belong to
  // the copy. Handlers added by code are not copied.
  for (BoundEvent::Binding& binding : to.bindings) binding.target = map(binding.target.Get());
}

}  // namespace engine
