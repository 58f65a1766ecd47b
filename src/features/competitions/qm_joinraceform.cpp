/*
 * Puts an account and a password on screen and holds the player there until the button is pressed.
 * Show writes both values into child labels and makes the window the menu handler's modal one;
 * OnOk, run by the button, hides it and ends that state. Paint draws just the picture and the
 * fixed captions, while the two values appear when Draw paints the children after it.
 */
#include "features/competitions/qm_joinraceform.h"

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_label.h"

Tqm_JoinRaceForm::Tqm_JoinRaceForm() {
  SetBounds(300, 200, 196, 144);
  SetBorder(8);
  LoadBorder3();
  Picture = WidgetCanvas().FindPicture("add004");
  CaptionX = 50;
  CaptionY = 18;
  OkButton = new Tqm_DoCloseButton(this);
  OkButton->SetBounds(64, 100, 48, 20);
  OkButton->Picture = WidgetCanvas().FindPicture("yes001");
  OkButton->OnMouseDown = [this] { OnOk(); };
  const auto label = [this](int32_t top) {
    auto* l = new Tqm_FixedLabel(this);
    l->SetBounds(84, top, 128, 15);
    l->SetTextColor(0x0841);
    l->SetBackColor(0x0000);
    return l;
  };
  AccountLabel = label(54);
  PasswordLabel = label(76);
}

void Tqm_JoinRaceForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, Left + 30, Top + 18, 0, 0x0841, 0, 142, 18, "报名成功！请记好帐号密码", true);
  c.DrawText(0, Left + 20, Top + 62, 0, 0x0841, 0, 160, 15, "比赛帐号 ", true);
  c.DrawText(0, Left + 20, Top + 84, 0, 0x0841, 0, 160, 15, "比赛密码 ", true);
}

void Tqm_JoinRaceForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void Tqm_JoinRaceForm::Show(const std::string& account, const std::string& password) {
  AccountLabel->SetCaption(account);
  PasswordLabel->SetCaption(password);
  // Without a menu handler nothing can be made modal, so the window is merely shown, and OnOk
  // likewise stops after hiding it.
  if (!qm_MenuHandler) return SetVisible(true);
  qm_MenuHandler->SetModal(true, this);
  qm_MenuHandler->AddRestoreForm(this);
}

void Tqm_JoinRaceForm::OnOk() {
  SetVisible(false);
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetModal(false, nullptr);
  qm_MenuHandler->ClearFocus();
}
