#include "foundation/state_machine.h"

#include <gtest/gtest.h>

namespace TarvelonRunner {
namespace {

struct Diary : engine::Tracked {
  std::string text;
};

struct NamedState : State<Diary> {
  explicit NamedState(std::string name) : name(std::move(name)) {}
  void Enter(Diary& diary) override {
    diary.text += " +" + name;
    if (onEnter) onEnter();
  }
  void Update(Diary& diary) override { diary.text += " " + name; }
  void Exit(Diary& diary) override { diary.text += " -" + name; }

  std::string name;
  std::function<void()> onEnter;
};

struct OtherState : NamedState {
  using NamedState::NamedState;
};

class StateMachineTest : public ::testing::Test {
 protected:
  Diary diary;
  NamedState a{"a"}, b{"b"}, global{"g"};
  OtherState x{"x"};
};

TEST_F(StateMachineTest, ChangesExitEnterAndNotifyInOrderAlsoWhenNested) {
  DefaultStateMachine<Diary, NamedState> machine(&diary, &a, &global);
  machine.changedStateListeners.Add(
      &diary, [&](NamedState* from, NamedState* to) { diary.text += " (" + from->name + to->name + ")"; });
  EXPECT_FALSE(machine.RevertToPreviousState());
  EXPECT_TRUE(machine.IsInState(&b));
  EXPECT_FALSE(machine.IsInState(&x) || machine.IsInState(nullptr));

  machine.Update();
  machine.SetState(&a);
  b.onEnter = [&] { machine.SetState(&x); };
  machine.SetState(&b);
  EXPECT_EQ(diary.text, " +a g a -a +a (aa) -a +b -b +x (bx) (bx)");
}

TEST_F(StateMachineTest, TheStackMachineGoesBackThroughWhatItPushed) {
  StackStateMachine<Diary, NamedState> machine(&diary, &a);
  machine.ChangeState(b);
  machine.ChangeState(x);
  while (machine.RevertToPreviousState()) {
  }
  EXPECT_EQ(diary.text, " +a -a +b -b +x -x +b -b +a");
}

}  // namespace
}  // namespace TarvelonRunner
