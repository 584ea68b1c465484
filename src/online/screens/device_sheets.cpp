/*
 * Opens sheets when a platform service raises its event, and passes the player's choice back to
 * that service. Each sheet subscribes on creation and fills its labels as it is shown. The sign-in
 * sheet also watches its input field while open, to keep the address and the button in step with
 * it.
 */
#include "online/screens/device_sheets.h"

#include "engine/scene/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "platform/http.h"
#include "platform/services/app_store.h"
#include "platform/services/share_sheet.h"
#include "platform/services/streaming_account.h"

namespace TarvelonRunner {

using engine::Use;
using platform::StreamingAccount;

void StoreSheet::OnCreate() {
  Use<platform::AppStore>().opened.Add(this, [this] { Open(); });
}

// Closing the sheet alone would leave the store service open.
void StoreSheet::Dismiss() {
  Close();
  Use<platform::AppStore>().Close();
}

void SavedPhotoSheet::Describe(engine::Fields& fields) {
  Sheet::Describe(fields);
  fields.Require("saved", saved);
  fields.Require("failed", failed);
  fields.Require("fileLabel", fileLabel);
}

void SavedPhotoSheet::OnCreate() {
  Use<platform::ShareSheet>().opened.Add(this, &SavedPhotoSheet::Show);
}

// An empty name stands for a photo that could not be saved.
void SavedPhotoSheet::Show(const std::string& file) {
  saved->SetActive(!file.empty());
  failed->SetActive(file.empty());
  fileLabel->SetText(file);
  Open();
}

void StreamingSignInSheet::Describe(engine::Fields& fields) {
  Sheet::Describe(fields);
  fields.Require("nameField", nameField);
  fields.Require("addressLabel", addressLabel);
  fields.Require("submitButton", submitButton);
  fields.Operation("Submit", this, &StreamingSignInSheet::Submit);
}

void StreamingSignInSheet::OnCreate() {
  Use<StreamingAccount>().signInOpened.Add(this, &StreamingSignInSheet::Show);
}

void StreamingSignInSheet::Show() {
  Open();
  nameField->SetText(Use<StreamingAccount>().DisplayName());
  nameField->OnClick();
  // The last name is offered; a streamer who types a name means it in its place.
  nameField->SelectAll();
  ShowAddress();
}

// Compares the text each frame with the one last shown, so the address is rebuilt only after a
// change.
void StreamingSignInSheet::OnLateFrame() {
  if (IsOpen() && nameField->GetText() != addressedName) ShowAddress();
}

void StreamingSignInSheet::ShowAddress() {
  addressedName = nameField->GetText();
  addressLabel->SetText(platform::Http::Readable(StreamingAccount::ChannelUrl(addressedName)));
  // A name of which tidying leaves nothing cannot be submitted.
  submitButton->interactable = !StreamingAccount::Tidy(addressedName).empty();
}

// The sheet stays open when the name is not accepted, so the streamer can correct it.
void StreamingSignInSheet::Submit() {
  if (Use<StreamingAccount>().SignIn(nameField->GetText())) Close();
}

void StreamingSignInSheet::Dismiss() {
  Close();
  Use<StreamingAccount>().CancelSignIn();
}

}  // namespace TarvelonRunner
