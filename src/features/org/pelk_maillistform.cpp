/*
 * Lists the saved mails of a writing window and copies the chosen body into that window's memo.
 * OpenSavedMailList makes the form when needed, and Fill ties it to the served window and makes it
 * modal. Titles and bodies are not copied: Draw, MouseDown and Choose read them through Served, so
 * that window has to stay alive while the list is in use. Its SavedMailShown toggle governs both
 * drawing the titles and copying a body, and CloseClick clears it.
 */
#include "features/org/pelk_maillistform.h"

#include <algorithm>

#include "features/org/friendlist_frame.h"
#include "features/org/mib_editmailform.h"
#include "features/org/org_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

namespace {

constexpr int32_t kSavedRowsMax = 11;

}  // namespace

TPelk_MailListForm::TPelk_MailListForm() {
  // At most 10 saved mails: the list never scrolls, the thumb stays at the top.
  const TFriendListFrameParts frame = BuildFriendListFrame(*this, TFriendListFrameLayout{32, 45, 306});
  TrackPicture = frame.TrackPicture;
  CloseButton = frame.Close;
  CloseButton->OnMouseDown = [this] { CloseClick(); };
  SetVisible(true);
}

void TPelk_MailListForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPicture(TrackPicture, Left + 239, Top + 43, true);
  c.DrawText(2, Left + 76, Top + 15, 0, 0x07FF, 0, 200, 24, "存档信件", true);
}

void TPelk_MailListForm::Draw(Tqm_MenuHandler& handler) {
  Tqm_Form::Draw(handler);
  // Titles are drawn after the base class has drawn, so they lie on top of it, and not at all
  // while the toggle is off.
  if (!Visible || !Served || !Served->SavedMailShown) return;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const auto& titles = Served->SavedTitles;
  // The title under the mouse is yellow.
  for (int32_t i = 0; i <= std::min(LastIndex, kSavedRowsMax - 1) && i < static_cast<int32_t>(titles.size()); ++i) {
    const auto width = static_cast<int32_t>(titles[static_cast<size_t>(i)].size());
    // The sensitive width follows the title's byte count: a title of 12 bytes reaches from Left +
    // 10 to Left + 120. MouseDown repeats this rectangle, so both have to change together.
    const bool under = PointInRect(TRect{Left + 10, Top + 70 + 20 * i, Left + 10 * width, Top + 88 + 20 * i},
                                   handler.MouseX, handler.MouseY);
    c.DrawText(0, Left + 10, Top + 70 + 20 * i, 0, under ? 0xFFE0 : 0xFFFF, 0, 240, 18, titles[static_cast<size_t>(i)],
               true);
  }
}

void TPelk_MailListForm::MouseDown(TShiftState, int32_t x, int32_t y) {
  if (!Served) return;
  const auto& titles = Served->SavedTitles;
  // The list never scrolls: its rows start at the first saved mail.
  for (int32_t i = 0; i <= LastIndex && i < kSavedRowsMax && i < static_cast<int32_t>(titles.size()); ++i) {
    const auto width = static_cast<int32_t>(titles[static_cast<size_t>(i)].size());
    const TRect row{Left + 10, Top + 70 + 20 * i, Left + 10 * width, Top + 88 + 20 * i};
    if (PointInRect(row, x, y)) {
      Choose(i);
      return;
    }
  }
}

void TPelk_MailListForm::Fill(TMib_EditMailForm* served) {
  Served = served;
  // An index, not a count: no served window or no saved mail gives -1, and the row loops then do
  // not run.
  LastIndex = served ? served->SavedCount - 1 : -1;
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

void TPelk_MailListForm::Choose(int32_t index) {
  // Checked against the bodies, because the callers' loop is bounded by the titles, a separate
  // list.
  if (!Served || index < 0 || index >= static_cast<int32_t>(Served->SavedBodies.size())) return;
  if (Served->SavedMailShown) Served->Body->SetText(Served->SavedBodies[static_cast<size_t>(index)]);
}

void TPelk_MailListForm::CloseClick() {
  // Cleared first, while Served is at hand; from then on Draw shows no titles and Choose copies
  // nothing.
  if (Served) Served->SavedMailShown = 0;
  if (qm_MenuHandler) {
    if (qm_MenuHandler->ModalRoot == this) qm_MenuHandler->SetModal(false, this);
    qm_MenuHandler->AddOwnedForm(this);
  }
  // Ownership is given up without deleting the form, since this method still runs on it.
  if (OrgState::Of(OrgModule::Get()).PelkMailListForm.get() == this) OrgState::Of(OrgModule::Get()).PelkMailListForm.release();
}

void OpenSavedMailList(TMib_EditMailForm* served) {
  if (!OrgState::Of(OrgModule::Get()).PelkMailListForm) {
    OrgState::Of(OrgModule::Get()).PelkMailListForm.reset(new TPelk_MailListForm());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(OrgState::Of(OrgModule::Get()).PelkMailListForm.get());
  }
  // Runs for an existing list too, which then switches to the window passed in.
  OrgState::Of(OrgModule::Get()).PelkMailListForm->Fill(served);
}
