#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/json.h"
#include "engine/scene/component.h"

namespace engine {

class CopyMap;
class ReadContext;
template <class T>
struct FieldCodec;

/// An event to which content can bind operations, besides the handlers that code adds. Content gives one binding or
/// a list of them, each "reference.Operation" or "reference.Operation(JSON argument)":
///   "onClick": ["#Controller.ShowTutorial(1)", "#Hint.SetActive(false)"]
/// The operation is that of the first component of the object that lists it. Every object has `SetActive`.
class BoundEvent : private Event<> {
 public:
  using Event<>::Add;
  using Event<>::Remove;
  using Event<>::RemoveAll;
  /// Removes the handlers that code added; the content's bindings stay.
  using Event<>::Clear;

  /// The content's bindings first, then the handlers.
  void Raise() const;
  bool IsEmpty() const { return bindings.empty() && Event<>::IsEmpty(); }

 private:
  friend struct FieldCodec<BoundEvent>;

  struct Binding {
    Ref<Component> target;
    std::string operation;
    Json argument;
  };
  std::vector<Binding> bindings;
};

template <>
struct FieldCodec<BoundEvent> {
  static void Read(BoundEvent& event, const Json& json, const ReadContext& context);
  static void Copy(BoundEvent& to, const BoundEvent& from, const CopyMap& map);
};

/// The call of an operation that the component lists in `Describe`; empty when it lists none of that name.
/// Throws a ContentError when the argument does not fit.
std::function<void()> BindOperation(Component& target, std::string_view operation, const Json& argument = {});

}  // namespace engine
