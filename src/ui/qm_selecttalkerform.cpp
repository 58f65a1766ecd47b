/*
 * Builds a form with a name editor and three buttons, and passes the typed name on to whichever
 * window takes it. Enter in the editor is turned into a press of OkButton, whose handler is
 * Confirm, so both ways share one path. The form stays hidden until ClearInput resets and shows
 * it.
 */
#include "ui/qm_selecttalkerform.h"

#include "graphics/memsur.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "ui/qm_controlform.h"
#include "ui/qm_talkerpop.h"

Tqm_SelectTalkerForm* qm_SelectTalkerForm = nullptr;

Tqm_SelectTalkerForm::Tqm_SelectTalkerForm() {
  SetBounds(300, 150, 205, 142);
  SetBorder(0);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("ivt002");
  const bool simplified = IsSimplifiedMode(false);
  NameEdit = new Tqm_Editor(this);
  NameEdit->SetBounds(43, 50, 100, 20);
  NameEdit->SetMaxLength(16);
  NameEdit->TextColor = 0xFFE0;
  NameEdit->OnEnter = [this] { EnterPressed(); };
  OkButton = new Tqm_ModalButton(this);
  OkButton->SetBounds(46, 93, 48, 20);
  OkButton->Picture = c.FindPicture(simplified ? "ivt003s" : "ivt003");
  OkButton->OnMouseDown = [this] { Confirm(); };
  CancelButton = new Tqm_ModalButton(this);
  CancelButton->SetBounds(115, 93, 48, 20);
  CancelButton->Picture = c.FindPicture(simplified ? "ivt004s" : "ivt004");
  RecentButton = new Tqm_Button(this);
  RecentButton->SetBounds(148, 50, 20, 17);
  RecentButton->Picture = c.FindPicture("ivt005");
  RecentButton->OnMouseDown = [this] { ShowRecent(); };
  for (Tqm_GrBasic* w : {static_cast<Tqm_GrBasic*>(NameEdit), static_cast<Tqm_GrBasic*>(OkButton),
                         static_cast<Tqm_GrBasic*>(CancelButton), static_cast<Tqm_GrBasic*>(RecentButton)}) {
    w->SetEnabled(true);
    w->SetVisible(true);
  }
  SetVisible(false);
}

void Tqm_SelectTalkerForm::ClearInput() {
  NameEdit->Clear();
  // EnterPressed sends a press without a matching release, so the pressed state is cleared at each
  // opening.
  OkButton->Pressed = 0;
  // Without a window manager the field is still emptied, but nothing is shown or focused.
  if (!qm_MenuHandler) return;
  qm_MenuHandler->ShowForm(this, true);
  qm_MenuHandler->SetActive(NameEdit);
}

void Tqm_SelectTalkerForm::EnterPressed() {
  // A key press carries no mouse position, so the manager's last one stands in, or 0, 0 without a
  // manager.
  const int32_t x = qm_MenuHandler ? qm_MenuHandler->MouseX : 0, y = qm_MenuHandler ? qm_MenuHandler->MouseY : 0;
  OkButton->MouseDown(0, x, y);
}

void Tqm_SelectTalkerForm::ShowRecent() {
  if (qm_TalkerPop) qm_TalkerPop->Popup(0, 0);
}

void Tqm_SelectTalkerForm::Confirm() {
  // A copy, so the name stays the same even if the hook clears the editor.
  const std::string name = NameEdit->Text;
  if (OtherChatWindowTakes && OtherChatWindowTakes(name)) return;
  if (qm_ControlForm && qm_ControlForm->Visible) qm_ControlForm->WhisperToName(true, name);
}

void Tqm_SelectTalkerForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, Left + 40, Top + 24, 1, 0x0841, 0, 200, 18, "请输入传音对象", true);
}

void Tqm_SelectTalkerForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  // Only opaque pixels of the background make the form the hover target. The children are drawn
  // after this test, so they lie over the background and can take Hover from the form.
  if (WidgetCanvas().IsOpaqueAt(Picture, handler.MouseX - Left, handler.MouseY - Top)) handler.Hover = this;
  DrawChildren(handler);
}
