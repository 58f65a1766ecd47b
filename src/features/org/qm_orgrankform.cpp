/*
 * Lets the user type a name and a value, or pick the value from a small pop-up list, and passes
 * both as one string to a callback. OpenOrgRankForm frees the previous form, makes a new one, lays
 * it out with SetMode and then arms it with OpenWithCallback. The pop-up is a separate form
 * registered with the menu handler, and it finds the editor window through OrgState to write into
 * its value field. OK and Cancel leave the window first and run the callback afterwards.
 */
#include "features/org/qm_orgrankform.h"

#include "base/qm_textutil.h"
#include "features/org/org_state.h"
#include "features/org/qm_orgruleform.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

namespace {

constexpr std::array<const char*, 4> kRankPopRows{"第二位阶", "第三位阶", "第四位阶", "第五位阶"};

Tqm_Editor* RankFormEditor(Tqm_GrBasic* owner, int32_t left, int32_t width) {
  auto* e = new Tqm_Editor(owner);
  e->Enabled = true;
  e->SetBounds(left, 81, width, 17);
  e->CaretPicture = WidgetCanvas().FindPicture("crt002");
  e->TextColor = 0xFFFF;
  e->BackColor = 0;
  e->SetFontSize(0);
  return e;
}

}  // namespace

// ---- the rank pop-up ----------------------------------------------------------------

Tqm_RankPop::Tqm_RankPop() {
  Enabled = true;
  SetBounds(440, 280, 122, 122);
  Picture = WidgetCanvas().FindPicture("org009");
}

// Rows are 18 pixels apart, so the height decides whether they overlap or leave gaps. With the
// pop-up's top at 280, row 1 starts at 288 and row 2 at 306: a click at 302 is below row 1's 11
// pixels and gives -1, while at height 20 it would still be row 1.
int32_t Tqm_RankPop::RowAt(int32_t x, int32_t y, int32_t height) const {
  for (int32_t i = 1; i <= 4; ++i) {
    const int32_t top = Top + 8 + 18 * (i - 1);
    if (PointInRect(TRect{Left + 12, top, Left + 76, top + height}, x, y)) return i;
  }
  return -1;
}

void Tqm_RankPop::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, false);
  const int32_t mx = MenuMouseX(), my = MenuMouseY();
  for (int32_t i = 1; i <= 4; ++i) {
    const int32_t top = Top + 8 + 18 * (i - 1);
    const bool lit = PointInRect(TRect{Left + 12, top, Left + 76, top + 20}, mx, my);
    c.DrawText(0, Left + 12, top, 0, lit ? 0x07E0 : 0x0841, lit ? 0xF800 : 0, 64, 15,
               kRankPopRows[static_cast<size_t>(i - 1)], true);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void Tqm_RankPop::MouseDown(TShiftState, int32_t, int32_t) {
  const int32_t row = RowAt(MenuMouseX(), MenuMouseY(), 11);
  // The first row stands for rank 2, hence row + 1: a click on row 4 writes 5. A click between
  // rows, or with no editor window open, changes nothing.
  if (row > 0 && OrgState::Of(OrgModule::Get()).OrgRankForm)
    OrgState::Of(OrgModule::Get()).OrgRankForm->ValueEditor->SetText(std::to_string(row + 1));
}

// ---- the editor window -------------------------------------------------------------------

Tqm_OrgRankForm::Tqm_OrgRankForm() {
  Enabled = true;
  NameEditor = RankFormEditor(this, 39, 147);
  NameEditor->SetMaxLength(16);
  ValueEditor = RankFormEditor(this, 226, 87);
  OkButton = org_windows::PlacedButton<Tqm_ModalButton>(this, org_windows::ModePicture("org007"), 0, 117, 48, 20);
  CancelButton =
      org_windows::PlacedButton<Tqm_ModalButton>(this, org_windows::ModePicture("org008"), 0, 117, 48, 20);
  CancelButton->Tag = 9;  // the close buttons' tag: Esc presses it
  RankPop = new Tqm_RankPop();
  if (qm_MenuHandler) qm_MenuHandler->AddForm(RankPop);
  LoadBorder2();
}

Tqm_OrgRankForm::~Tqm_OrgRankForm() {
  // The holder must let go of the pointer without deleting it, as this object is already being
  // destroyed; otherwise it would be deleted twice.
  if (OrgState::Of(OrgModule::Get()).OrgRankForm.get() == this) OrgState::Of(OrgModule::Get()).OrgRankForm.release();
  FreeManagedForm(RankPop);
}

void Tqm_OrgRankForm::SetMode(uint8_t mode) {
  Mode = mode;
  if (mode != kTitleMode && mode != kRankMode) return;
  const bool rank = mode == kRankMode;
  SetBorder(0);
  SetBounds(220, 180, 352, 160);
  Picture = WidgetCanvas().FindPicture(org_windows::ModePicture(rank ? "org012" : "org013"));
  ValueEditor->SetMaxLength(rank ? 1 : 10);
  OkButton->SetBounds(rank ? 137 : 117, 117, 48, 20);
  CancelButton->SetBounds(rank ? 206 : 186, 117, 48, 20);
  OkButton->OnMouseDown = [this] { OkClick(); };
  CancelButton->OnMouseDown = [this] { CancelClick(); };
  NameEditor->OnEnter = [this] { NameEnter(); };
  // Made once, on the first switch to rank mode; Draw hides it in other modes.
  if (rank && !ArrowButton) {
    ArrowButton = org_windows::PlacedButton<Tqm_Button>(this, "org010", 320, 80, 16, 20);
    ArrowButton->OnMouseDown = [this] { ArrowClick(); };
  }
}

void Tqm_OrgRankForm::OpenWithCallback(TResult callback) {
  for (Tqm_Editor* e : {NameEditor, ValueEditor}) {
    e->SetAlignment(0);
    e->SetDigitsOnly(0);
    e->SetText("");
  }
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(NameEditor);
    qm_MenuHandler->SetModal(true, this);
  }
  RankPop->SetVisible(false);
  OnResult = std::move(callback);
}

// Nothing separates name from value, so the byte length in front tells where the name ends. It is
// taken after trimming: " Bob " with value 3 gives 3@#@Bob3.
std::string Tqm_OrgRankForm::ResultText() const {
  const std::string name = TrimBlanks(NameEditor->Text);
  return std::to_string(name.size()) + "@#@" + name + TrimBlanks(ValueEditor->Text);
}

void Tqm_OrgRankForm::Paint() { WidgetCanvas().DrawPicture(Picture, Left, Top, true); }

void Tqm_OrgRankForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  if (ArrowButton) ArrowButton->Visible = Mode == kRankMode;
  DrawChildren(handler);
}

void Tqm_OrgRankForm::NameEnter() {
  if (qm_MenuHandler && qm_MenuHandler->Active == NameEditor) qm_MenuHandler->SetActive(ValueEditor);
}

void Tqm_OrgRankForm::ArrowClick() { RankPop->Popup(0, 0); }

// The text and the callback are copied to locals first, because leaving the window gives up the
// holder's form and no member may be read after that.
void Tqm_OrgRankForm::OkClick() {
  const std::string text = ResultText();
  TResult result = OnResult;
  if (OrgState::Of(OrgModule::Get()).OrgRankForm.get() == this) org_windows::LeaveWindow(OrgState::Of(OrgModule::Get()).OrgRankForm);
  if (result) result(true, text);
}

void Tqm_OrgRankForm::CancelClick() {
  TResult result = OnResult;
  if (OrgState::Of(OrgModule::Get()).OrgRankForm.get() == this) org_windows::LeaveWindow(OrgState::Of(OrgModule::Get()).OrgRankForm);
  if (result) result(false, "");
}

Tqm_OrgRankForm& OpenOrgRankForm(uint8_t mode, Tqm_OrgRankForm::TResult callback) {
  FreeManagedForm(OrgState::Of(OrgModule::Get()).OrgRankForm);
  Tqm_OrgRankForm& form = EnsureManagedForm(OrgState::Of(OrgModule::Get()).OrgRankForm);
  form.SetMode(mode);
  form.OpenWithCallback(std::move(callback));
  return form;
}
