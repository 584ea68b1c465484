#pragma once

#include "online/screens/sheet.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

namespace TarvelonRunner {

/// The game's page in the store. The game is in the background until it is closed.
class StoreSheet : public Sheet {
 public:
  void OnCreate() override;
  void Dismiss() override;
};

/// Says where a shared photo was saved, or that it could not be.
class SavedPhotoSheet : public Sheet {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

 private:
  void Show(const std::string& file);

  engine::Ref<engine::SceneObject> saved;
  engine::Ref<engine::SceneObject> failed;
  engine::Ref<engine::Text> fileLabel;
};

/// Asks a streamer for a display name, and shows the address that viewers will open.
class StreamingSignInSheet : public Sheet {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnLateFrame() override;
  void Dismiss() override;

  void Submit();

 private:
  void Show();
  void ShowAddress();

  engine::Ref<engine::InputField> nameField;
  engine::Ref<engine::Text> addressLabel;
  engine::Ref<engine::Button> submitButton;
  std::string addressedName;
};

}  // namespace TarvelonRunner
