/*
 * Lets the player pick one of ten shares and apply it to the own role. OpenInpowerForm makes the
 * window once and has Prepare load Choice from the role at each opening, so a pick that was not
 * confirmed is forgotten. MouseDown changes only Choice; ConfirmClick passes it on and stores it
 * in PowerShare. Painting and hit testing share OptionRect, which is relative to the window's
 * corner.
 */
#include "ui/qm_inpowerform.h"

#include <string>

#include "gamedata/const_texts.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/combat.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

Tqm_InpowerForm* InpowerForm = nullptr;

Tqm_InpowerForm::Tqm_InpowerForm() {
  SetBounds(290, 220, 238, 200);
  SetBorder(8);
  LoadBorder3();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("add003");
  ConfirmButton = new Tqm_ModalButton(this);
  ConfirmButton->SetBounds(50, 155, 48, 20);
  ConfirmButton->Picture = c.FindPicture("yes001");
  ConfirmButton->OnMouseDown = [this] { ConfirmClick(); };
  CancelButton = new Tqm_ModalButton(this);
  CancelButton->SetBounds(135, 155, 48, 20);
  CancelButton->Picture = c.FindPicture("yes002");
  Visible = false;
}

TRect Tqm_InpowerForm::OptionRect(int32_t k) {
  // Options run left to right, then down: 4 is column 1, row 1, the rectangle 130, 65 to 226, 81.
  const int32_t column = (k - 1) % 2, row = (k - 1) / 2;
  return TRect{20 + 110 * column, 45 + 20 * row, 116 + 110 * column, 61 + 20 * row};
}

int32_t Tqm_InpowerForm::OptionAt(int32_t x, int32_t y) {
  for (int32_t k = 1; k <= kOptions; ++k)
    if (PointInRect(OptionRect(k), x, y)) return k;
  return 0;
}

TPoint Tqm_InpowerForm::MousePoint() const {
  // This point lies outside the options, so none is lit or picked without a menu handler.
  if (!qm_MenuHandler) return TPoint{-1, -1};
  return TPoint{qm_MenuHandler->MouseX - Left, qm_MenuHandler->MouseY - Top};
}

void Tqm_InpowerForm::MouseDown(TShiftState, int32_t, int32_t) {
  const TPoint p = MousePoint();
  // A click beside the options gives 0 and leaves Choice alone; option 7 stores 70.
  if (const int32_t k = OptionAt(p.X, p.Y)) Choice = static_cast<uint8_t>(10 * k);
}

void Tqm_InpowerForm::Prepare() {
  if (qm_Role1) Choice = qm_Role1->PowerShare;
}

void Tqm_InpowerForm::ConfirmClick() {
  if (!qm_Role1 || Choice == qm_Role1->PowerShare) return;
  // The choice is the role's share or a multiple of 10 from an option.
  if (Choice < 10 || Choice > 100 || Choice % 10 != 0) return;
  if (qm_MsgSender) SendInpowerShare(*qm_MsgSender, Choice);
  // The range check above keeps the index within the names: 10 gives 0 and 100 gives 9.
  AddNote("设定内力为" + std::string(gamedata::InpowerShareNames[static_cast<size_t>(Choice / 10 - 1)]), 0);
  // From here on, confirming the same choice again returns at the first check.
  qm_Role1->PowerShare = Choice;
}

void Tqm_InpowerForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, Left + 20, Top + 25, 0, 0x0841, 0, 96, 18, "设定内力成数", true);
  const TPoint m = MousePoint();
  for (int32_t k = 1; k <= kOptions; ++k) {
    const TRect r = OptionRect(k);
    const std::string_view text = gamedata::InpowerShareNames[static_cast<size_t>(k - 1)];
    if (PointInRect(r, m.X, m.Y))
      c.DrawText(0, Left + r.Left, Top + r.Top, 0, 0x001F, 0x07E0, 128, 18, text, true);
    else
      c.DrawText(0, Left + r.Left, Top + r.Top, 0, k == Choice / 10 ? 0xF800 : 0x0841, 0, 128, 18, text, true);
  }
}

void Tqm_InpowerForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  const TPoint m{handler.MouseX - Left, handler.MouseY - Top};
  // Set before the children are drawn, which leaves them the last word on Hover.
  if (m.X >= 0 && m.Y >= 0 && m.X < Width && m.Y < Height) handler.Hover = this;
  DrawChildren(handler);
}

void OpenInpowerForm() {
  if (!qm_MenuHandler) return;
  if (!InpowerForm) {
    InpowerForm = new Tqm_InpowerForm();
    qm_MenuHandler->AddForm(InpowerForm);
  }
  InpowerForm->Prepare();
  qm_MenuHandler->AddRestoreForm(InpowerForm);
}
