#pragma once

#include "online/streaming/trap_backend.h"

namespace engine {
class Text;
}

namespace TarvelonRunner {

class AnimationController;

/// One god's name.
class GodCellView : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  void Initialize(const TrapBackend::UserData& userData);

 private:
  engine::Ref<engine::Text> godNameLabel;
};

/// Lists the viewers who act as gods, for a few seconds, when a streamed run starts and whenever they change in it.
class GodListViewController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override;

  void Show();
  void RefreshUi(const std::vector<TrapBackend::UserData>& gods);
  void OnGodListChanged(const std::vector<TrapBackend::UserData>& gods);

 private:
  engine::Ref<engine::SceneObject> godCellViewTemplateGo;
  engine::Ref<engine::Transform> godCellParentTransform;
  engine::Ref<AnimationController> viewAnimationController;
  float timeToHide = 0;
};

}  // namespace TarvelonRunner
