/*
 * Shows one text at a time and hands control back through DoneCallback. ShowThen stores text and
 * callback and queues the box with the window manager; Confirm, run by the OK button, hides it,
 * ends the modal state and calls the callback last. A second ShowThen before OK replaces the
 * callback too, so the first one never runs.
 */
#include "ui/qm_messageform.h"

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "platform/input.h"

Tqm_MessageForm* qm_MessageForm = nullptr;

Tqm_MessageForm::Tqm_MessageForm() {
  SetBounds(300, 200, 196, 144);
  SetBorder(8);
  LoadBorder3();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("add004");
  OkButton = new Tqm_DoCloseButton(this);
  OkButton->SetBounds(64, 98, 48, 20);
  OkButton->Picture = c.FindPicture("yes001");
  OkButton->OnMouseDown = [this] { Confirm(); };
}

void Tqm_MessageForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, Left + CaptionX, Top + CaptionY, 0, 0x0841, 0, 160, 18, Caption, true);
}

void Tqm_MessageForm::KeyDown(uint16_t& key, TShiftState shift) {
  if (!Visible) return;
  if (key == platform::VK_RETURN) {
    OkButton->MouseDown(shift, 0, 0);
    OkButton->MouseUp(shift, 0, 0);
    key = 0;
  } else if (key == platform::VK_TAB) {
    key = 0;
  }
}

void Tqm_MessageForm::Show(const std::string& text) { ShowThen(text, nullptr); }

void Tqm_MessageForm::ShowThen(const std::string& text, std::function<void()> done) {
  Caption = text;
  const auto length = static_cast<int32_t>(text.size());
  // Centres short texts by their byte count: 8 bytes start at (20 - 8) * 4 + 18 = 66, and 20 or
  // more at 18.
  CaptionX = length < PromptWidth ? (PromptWidth - length) * 4 + 18 : 18;
  CaptionY = 24;
  // A close pending from an earlier OK would hide the new message.
  OkButton->Pressed = 0;
  if (qm_MenuHandler) {
    // Read before SetModal, so it tells whether the box was already the modal window.
    const bool shown = qm_MenuHandler->ModalRoot == this;
    qm_MenuHandler->SetModal(true, this);
    if (shown) {
      // Still the modal window: the box stays, modal, with the new text.
      qm_MenuHandler->RemoveHideForm(this);
      qm_MenuHandler->Modal = true;
      qm_MenuHandler->ModalRoot = this;
    }
    qm_MenuHandler->AddRestoreForm(this);
  }
  DoneCallback = std::move(done);
}

void Tqm_MessageForm::Confirm() {
  SetVisible(false);
  if (qm_MenuHandler) {
    if (qm_MenuHandler->ModalRoot == this) qm_MenuHandler->SetModal(false, this);
    qm_MenuHandler->SetActive(nullptr);
  }
  // Moved out before the call, so a callback that shows another message can store its own without
  // losing it here.
  std::function<void()> done = std::move(DoneCallback);
  DoneCallback = nullptr;
  if (done) done();
}
