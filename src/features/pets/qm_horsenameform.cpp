/*
 * Draws a two-entry menu, remembers the pick in Selected and, on OK, puts a follow-up question
 * whose answer arrives later through a callback. Paint and MouseDown both find the entry with
 * EntryAt, so the hover colour and the press agree. Confirm sends nothing itself: the request
 * leaves from RenameAnswer or AbandonAnswer, and only while qm_MsgSender is set. The form sits in
 * PetsState, where OpenHorseNameForm puts it before showing it.
 */
#include "features/pets/qm_horsenameform.h"

#include "features/pets/pets_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/travel.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_textinputform.h"

namespace {

constexpr const char* kHorseMenuEntries[Tqm_HorseNameForm::kEntries] = {"更改马匹姓名", "丢弃马匹"};

Tqm_ModalButton* HorseMenuButton(Tqm_GrBasic* owner, const char* picture, int32_t left) {
  auto* b = new Tqm_ModalButton(owner);
  b->SetBounds(left, 165, 48, 20);
  b->Picture = WidgetCanvas().FindPicture(picture);
  return b;
}

// In window coordinates. Rows start 20 pixels apart and are 16 high, so entry 0 spans y 45 to 61
// and entry 1 y 65 to 81; at y 63 neither is hit and EntryAt gives -1.
TRect HorseEntryRect(int i) {
  const int32_t length = static_cast<int32_t>(std::string_view(kHorseMenuEntries[i]).size());
  return TRect{40, 45 + 20 * i, 40 + 16 * length, 61 + 20 * i};
}

}  // namespace

Tqm_HorseNameForm::Tqm_HorseNameForm() {
  SetBounds(290, 180, 238, 210);
  Picture = WidgetCanvas().FindPicture("add005");
  OkButton = HorseMenuButton(this, "yes001", 50);
  OkButton->OnMouseDown = [this] { Confirm(); };
  HorseMenuButton(this, "yes002", 135);
}

int32_t Tqm_HorseNameForm::EntryAt(int32_t x, int32_t y) {
  for (int i = 0; i < kEntries; ++i)
    if (PointInRect(HorseEntryRect(i), x, y)) return i;
  return -1;
}

void Tqm_HorseNameForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, Left + 20, Top + 20, 0, 0x0841, 0, 320, 18, "请选择项目", true);
  const int32_t under = EntryAt(MenuMouseX() - Left, MenuMouseY() - Top);
  for (int i = 0; i < kEntries; ++i) {
    // Same row spacing as HorseEntryRect; changing one alone would part the text from its hit
    // area.
    const int32_t y = Top + 45 + 20 * i;
    if (i == under) c.DrawText(0, Left + 40, y, 0, 0x001F, 0x07E0, 320, 18, kHorseMenuEntries[i], false);
    else c.DrawText(0, Left + 40, y, 0, i == Selected ? 0xF800 : 0x0841, 0, 320, 18, kHorseMenuEntries[i], true);
  }
}

void Tqm_HorseNameForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void Tqm_HorseNameForm::MouseDown(TShiftState, int32_t, int32_t) {
  const int32_t entry = EntryAt(MenuMouseX() - Left, MenuMouseY() - Top);
  // A press beside the entries keeps the earlier pick.
  if (entry >= 0) Selected = entry;
}

void Tqm_HorseNameForm::ShowForm() {
  SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->RemoveHideForm(this);
    qm_MenuHandler->SetActive(OkButton);
  }
}

void Tqm_HorseNameForm::Confirm() {
  if (Selected == 0) {
    // The lambda captures no form pointer and looks the form up when the answer comes, so an
    // answer after the form is gone does nothing.
    AskTextPlain("请输入新名字", [](bool ok, const std::string& text) {
      if (PetsState::Of(PetsModule::Get()).HorseNameForm) PetsState::Of(PetsModule::Get()).HorseNameForm->RenameAnswer(ok, text);
    });
  } else if (Selected == 1) {
    AskOkCancel(0, "确定要丢弃马匹吗？", [](uint8_t answer, int32_t) {
      if (PetsState::Of(PetsModule::Get()).HorseNameForm) PetsState::Of(PetsModule::Get()).HorseNameForm->AbandonAnswer(answer);
    });
  }
}

void Tqm_HorseNameForm::RenameAnswer(bool ok, const std::string& text) {
  if (ok && qm_MsgSender) SendHorseRename(*qm_MsgSender, text);
}

void Tqm_HorseNameForm::AbandonAnswer(uint8_t answer) {
  if (answer == 1 && qm_MsgSender) SendHorseAbandon(*qm_MsgSender);
}

void OpenHorseNameForm() {
  EnsureManagedForm(PetsState::Of(PetsModule::Get()).HorseNameForm);
  PetsState::Of(PetsModule::Get()).HorseNameForm->ShowForm();
}
