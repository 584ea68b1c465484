#pragma once

#include <typeinfo>
#include <vector>

#include "engine/core/event.h"

namespace TarvelonRunner {

/// One state of an owner of type E. It gets the owner in each call, so one object can serve every owner.
template <class E>
class State : public engine::Tracked {
 public:
  virtual void Enter(E& owner) = 0;
  virtual void Update(E& owner) = 0;
  virtual void Exit(E& owner) = 0;
};

/// A state that overrides only what it needs.
template <class E>
class StateAdapter : public State<E> {
 public:
  void Enter(E&) override {}
  void Exit(E&) override {}
  void Update(E&) override {}
};

/// A current state, and a global one that is stepped before it but never entered or left. It owns neither.
template <class E, class S>
class StateMachine {
 public:
  virtual ~StateMachine() = default;

  E* Owner() const { return owner; }
  void SetOwner(E* value) { owner = value; }
  S* State() const { return state; }
  void SetState(S* value) { ChangeState(value); }
  S* GlobalState() const { return globalState; }
  void SetGlobalState(S* value) { globalState = value; }

  /// Compares classes, not objects.
  bool IsInState(const S* other) const { return state && other ? typeid(*state) == typeid(*other) : state == other; }
  virtual void Update() = 0;

  /// (previous, current)
  engine::Event<S*, S*> changedStateListeners;

 protected:
  virtual void ChangeState(S* newState) = 0;

  E* owner = nullptr;
  S* state = nullptr;
  S* globalState = nullptr;
};

/// The machine that the game uses. A change to the current state leaves and enters it again.
template <class E, class S = State<E>>
class DefaultStateMachine : public StateMachine<E, S> {
 public:
  explicit DefaultStateMachine(E* owner = nullptr, S* initialState = nullptr, S* globalState = nullptr) {
    this->owner = owner;
    SetInitialState(initialState);
    this->globalState = globalState;
  }

  S* PreviousState() const { return previousState; }

  void Update() override {
    if (this->globalState) this->globalState->Update(*this->owner);
    if (this->state) this->state->Update(*this->owner);
  }

  bool RevertToPreviousState() {
    if (!previousState) return false;
    ChangeState(previousState);
    return true;
  }

 protected:
  void ChangeState(S* newState) override {
    // The fields are read afresh at each step: Exit and Enter may change the state again.
    previousState = this->state;
    this->state = newState;
    if (previousState) previousState->Exit(*this->owner);
    if (this->state) this->state->Enter(*this->owner);
    this->changedStateListeners.Raise(previousState, this->state);
  }

 private:
  void SetInitialState(S* initialState) {
    previousState = nullptr;
    DefaultStateMachine::ChangeState(initialState);
  }

  S* previousState = nullptr;
};

/// Also remembers the states left by its own `ChangeState`, to go back through them. `SetState` leaves that stack
/// alone.
template <class E, class S = State<E>>
class StackStateMachine : public DefaultStateMachine<E, S> {
 public:
  using DefaultStateMachine<E, S>::DefaultStateMachine;

  // Stays visible beside the overload below, and is what `SetState` calls.
  using DefaultStateMachine<E, S>::ChangeState;

  void ChangeState(S& newState) {
    if (this->state) stateStack.push_back(this->state);
    Replace(newState);
  }

  bool RevertToPreviousState() {
    if (stateStack.empty()) return false;
    S& previous = *stateStack.back();
    stateStack.pop_back();
    Replace(previous);
    return true;
  }

  S* GetPreviousState() const { return stateStack.empty() ? nullptr : stateStack.back(); }

 private:
  void Replace(S& newState) {
    if (this->state) this->state->Exit(*this->owner);
    this->state = &newState;
    newState.Enter(*this->owner);
    this->changedStateListeners.Raise(GetPreviousState(), this->state);
  }

  std::vector<S*> stateStack;
};

}  // namespace TarvelonRunner
