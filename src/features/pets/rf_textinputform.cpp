/*
 * Asks for one line of text and hands it to a callback. AskText resets the window, stores the
 * callback and makes the window modal; Confirm and Cancel both end in Answer, which takes the
 * modal state down, empties OnAnswer and then calls back. A filled OnAnswer is what marks a
 * question as open. ToggleList builds the names list on first use and refills it at each opening,
 * and a picked entry is copied into the editor. The static answer functions at the end are
 * callbacks that turn the text into server requests.
 */
#include "features/pets/rf_textinputform.h"

#include <utility>

#include "features/pets/pets_state.h"
#include "gamedata/gbbig5_convert.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/qm_accountfiles.h"
#include "protocol/requests/group.h"
#include "ui/qm_noteform.h"
#include "ui/registries.h"
#include "world/qm_orgmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

Trf_TextInputForm::Trf_TextInputForm() {
  SetBounds(300, 200, 194, 195);
  SetBorder(8);
  LoadBorder3();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("add001");
  Editor = new Tqm_Editor(this);
  Editor->SetBounds(20, 107, 140, 32);
  Editor->TextColor = 0xFFE0;
  Editor->Picture = c.FindPicture("yes003");
  Editor->CaretPicture = c.FindPicture("crt007");
  Editor->SetMaxLength(16);
  DropButton = new Tqm_Button(this);
  DropButton->SetBounds(161, 114, 16, 20);
  DropButton->Picture = c.FindPicture("lvr006");
  DropButton->OnMouseDown = [this] { ToggleList(); };
  OkButton = new Tqm_ModalButton(this);
  OkButton->SetBounds(30, 149, 48, 20);
  OkButton->Picture = c.FindPicture("yes001");
  OkButton->TextColor = 0xFFE0;
  OkButton->OnMouseDown = [this] { Confirm(); };
  // Enter presses OK as a click would: the answer, and the window leaves
  // with the button's release (nothing while it is still pressed).
  Editor->OnEnter = [this] { OkButton->MouseDown(0, 0, 0); };
  CancelButton = new Tqm_ModalButton(this);
  CancelButton->SetBounds(112, 149, 48, 20);
  CancelButton->Picture = c.FindPicture("yes002");
  CancelButton->TextColor = 0xFFE0;
  CancelButton->OnMouseDown = [this] { Cancel(); };
  CancelButton->Tag = 9;  // the close buttons' tag: Esc cancels wherever the focus is
  SetVisible(false);
}

Trf_TextInputForm::~Trf_TextInputForm() {
  // When the window is deleted from elsewhere, the global pointer still holds it; releasing it
  // here keeps that pointer from deleting the window a second time.
  if (PetsState::Of(PetsModule::Get()).RfTextInputForm.get() == this) PetsState::Of(PetsModule::Get()).RfTextInputForm.release();
  delete NamesList;  // leaves the window manager as it goes
}

void Trf_TextInputForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  const auto n = static_cast<int32_t>(Prompt.size());
  // Centres a short prompt: each byte below PromptWidth moves the start 4 pixels right. With the
  // default width of 20, a prompt of 12 bytes starts at 18 + 4 * 8 = 50; one of 20 bytes or more
  // starts at 18.
  const int32_t x = n < PromptWidth ? 18 + 4 * (PromptWidth - n) : 18;
  c.DrawText(0, Left + x, Top + 24, 0, PromptColor, 0, 160, 18, Prompt, true);  // no background
}

void Trf_TextInputForm::ResetList() {
  ListShown = 0;
  if (!NamesList) return;
  NamesList->Selected = 0;
  NamesList->TopEntry = 0;
  NamesList->PlaceThumb();
}

void Trf_TextInputForm::AskText(const std::string& prompt, uint8_t listMode, Callback callback) {
  // A question still waiting is replaced: only the new one hears the answer.
  ResetList();
  if (NamesList) NamesList->Hide();
  Editor->SetAlignment(0);
  Editor->SetDigitsOnly(0);
  Editor->Clear();
  // A flag still set from the last question would make the button ignore the next press, Enter
  // included.
  OkButton->Pressed = 0;
  CancelButton->Pressed = 0;
  OnAnswer = std::move(callback);
  Prompt = prompt;
  ListMode = listMode;
  Editor->SetLeft(listMode == 1 ? 20 : 12);
  SetVisible(true);
  DropButton->SetVisible(listMode != 1);
  if (qm_MenuHandler) {
    qm_MenuHandler->RemoveHideForm(this);
    qm_MenuHandler->SetActive(Editor);
    qm_MenuHandler->SetModal(true, this);
  }
}

void Trf_TextInputForm::Answer(bool ok) {
  // The modal state is given up only while this window holds it, so another window that has taken
  // it over keeps it.
  if (qm_MenuHandler && qm_MenuHandler->ModalRoot == this) qm_MenuHandler->SetModal(false, this);
  if (NamesList) NamesList->Hide();
  ListShown = 0;
  std::string answer;
  if (ok) {
    // In simplified mode the editor shows a picked name converted; the name
    // as the list holds it is the answer.
    answer = IsSimplifiedMode(false) && !PickedName.empty() ? PickedName : Editor->Text;
  }
  PickedName.clear();
  // The exchange empties OnAnswer before the call. A callback that asks again stores its own
  // callback there, and nothing overwrites it afterwards.
  if (Callback callback = std::exchange(OnAnswer, nullptr)) callback(ok, answer);
}

void Trf_TextInputForm::Confirm() {
  // OK does nothing once the question is answered, since Answer has emptied OnAnswer by then.
  if (Asking()) Answer(true);
}

void Trf_TextInputForm::Cancel() {
  if (Asking()) Answer(false);
}

void Trf_TextInputForm::FillNames() {
  if (!NamesList) return;
  // Entries and SecondColumn run in parallel, so each name pushed needs its second column text,
  // even an empty one. Both are emptied first, so a missing organisation manager leaves an empty
  // list.
  NamesList->Entries.clear();
  NamesList->SecondColumn.clear();
  if (ListMode == 2) {
    NamesList->SecondColumnShown = 0;
    if (!qm_OrgManager) return;
    for (int32_t i = 0; i < qm_OrgManager->GetHighWater(); ++i)
      if (const Tqm_Organization* org = qm_OrgManager->Items(i); org && !org->Name.empty()) {
        NamesList->Entries.push_back(org->Name);
        NamesList->SecondColumn.emplace_back();
      }
    return;
  }
  // The friend and refusal lists window takes its friend list, hidden.
  ui_registry::OpenWindow(ui_registry::FeatureWindow::FriendLists);
  NamesList->SecondColumnShown = 1;
  bool complete = true;
  for (const std::string& stored : accountfiles::OwnFriendFileNames(&complete)) {
    const Tqm_Player* online = OnlinePlayer(stored);
    // Online players with an id up to 300 are left out of the list; a stored name that is offline
    // has no id to test and stays.
    if (online && online->Id <= 300) continue;
    NamesList->Entries.push_back(stored);
    NamesList->SecondColumn.push_back(online ? "[上线中]" : "");
  }
  if (!complete) AddNote("读档不完整", 0);
}

void Trf_TextInputForm::ToggleList() {
  ListShown ^= 1;
  if (!ListShown) {
    if (NamesList) NamesList->Hide();
    return;
  }
  if (!NamesList) {
    NamesList = new Trf_AirLightList("add007");
    NamesList->SetVisible(false);
    NamesList->OnPick = [this](uint8_t mode, int32_t entry) {
      // The list is opened with Show(3), so picks of another mode are ignored. The index is
      // checked against the entries before it is used.
      if (mode != 3 || entry < 0 || entry >= static_cast<int32_t>(NamesList->Entries.size())) return;
      const std::string& name = NamesList->Entries[static_cast<size_t>(entry)];
      if (IsSimplifiedMode(false)) {
        std::string shown;
        TGBBIG5Convert::ConvertBig5ToGb(name, shown);
        Editor->SetText(shown);
        // The editor gets the converted text while PickedName keeps the stored bytes, which Answer
        // prefers in simplified mode.
        PickedName = name;
      } else {
        Editor->SetText(name);
        PickedName.clear();
      }
      ListShown = 0;
      NamesList->Hide();
    };
    if (qm_MenuHandler) qm_MenuHandler->AddForm(NamesList);
  }
  // The list is placed anew at each opening, relative to this window: at 300, 200 it opens at 500,
  // 100.
  NamesList->SetLeft(Left + 200);
  NamesList->SetTop(Top - 100);
  NamesList->Rows = 16;
  FillNames();
  // Showing the list ends the modal state, so that the list takes presses.
  NamesList->Show(3);
}

void Trf_TextInputForm::MergeAnswer(bool ok, const std::string& name) {
  if (!ok) return;
  // Without a role or a known own organisation the name comparison is skipped and the request
  // still goes out.
  const uint16_t own = qm_Role1 ? qm_Role1->GetOwnOrgId() : 0;
  const Tqm_Organization* org = qm_OrgManager ? qm_OrgManager->FindOrg(own) : nullptr;
  if (org && org->Name == name) {
    AddNote("你耍我呀,自己的组织怎么合并?!", 0);
    return;
  }
  if (qm_MsgSender) SendOrgMerge(*qm_MsgSender, 4, name, 0);
}

void Trf_TextInputForm::DissolveAnswer(bool ok, const std::string& password) {
  if (ok && qm_MsgSender) SendDissolveWithPassword(*qm_MsgSender, password);
}
