/*
 * Shows the friend picker and keeps the recipients text of the personal mail in step with the
 * marked rows. OpenFriendPicker makes the form when needed and calls Fill, which copies the friend
 * names and takes the modal state. Clicks pass from MouseDown to ToggleFriend, which edits
 * OrgState's MailRecipientText and then refreshes the mail window. Names and Marks share one
 * index, and TopIndex links the rows on screen to it. CloseClick hands the form to the menu
 * handler and decides whether the recipient line can be typed in.
 */
#include "features/org/pelk_frilistform.h"

#include <algorithm>

#include "features/org/friendlist_frame.h"
#include "features/org/mib_editmailform.h"
#include "features/org/org_state.h"
#include "gamedata/gb_big5.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/qm_gameset.h"

namespace {

constexpr int32_t kFriRowsMax = 12;

}  // namespace

TPelk_FriListForm::TPelk_FriListForm() {
  const TFriendListFrameParts frame = BuildFriendListFrame(*this, TFriendListFrameLayout{});
  TrackPicture = frame.TrackPicture;
  CloseButton = frame.Close;
  UpButton = frame.Up;
  DownButton = frame.Down;
  Thumb = frame.Thumb;
  CloseButton->OnMouseDown = [this] { CloseClick(); };
  UpButton->OnMouseDown = [this] { ScrollUp(); };
  DownButton->OnMouseDown = [this] { ScrollDown(); };
  Thumb->OnMove = [this] { ThumbMoved(); };
  SetVisible(true);
}

void TPelk_FriListForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  // The track is drawn in two pieces that meet: source rows 0 to 40 start at Top + 85, and rows
  // 100 to 296 follow at Top + 125. Skipping rows 40 to 100 shortens the picture to a height of
  // 236.
  c.DrawPictureRect(TrackPicture, Left + 239, Top + 85, TRect{0, 0, 10, 40}, true);
  c.DrawPictureRect(TrackPicture, Left + 239, Top + 125, TRect{0, 100, 10, 296}, true);
  c.DrawText(2, Left + 76, Top + 15, 0, 0x07FF, 0, 200, 24, "线上好友", true);
  c.DrawText(0, Left + 64, Top + 50, 0, 0xFFE0, 0, 100, 16, "姓名", true);
  const int32_t mx = qm_MenuHandler ? qm_MenuHandler->MouseX : -1, my = qm_MenuHandler ? qm_MenuHandler->MouseY : -1;
  for (int32_t r = 0; r < RowsShown && TopIndex + r < RowCount; ++r) {
    const auto i = static_cast<size_t>(TopIndex + r);
    // A marked friend, and the row under the mouse, are yellow on red.
    const bool under = PointInRect(TRect{Left + 10, Top + 80 + 21 * r, Left + 224, Top + 96 + 21 * r}, mx, my);
    const bool lit = Marks[i] != 0 || under;
    c.DrawText(0, Left + 18, Top + 80 + 21 * r, 0, lit ? 0xFFE0 : 0xFFFF, lit ? 0xF800 : 0, 200, 16, Names[i], !lit);
  }
}

void TPelk_FriListForm::Draw(Tqm_MenuHandler& handler) { Tqm_Form::Draw(handler); }

void TPelk_FriListForm::MouseDown(TShiftState, int32_t x, int32_t y) {
  for (int32_t r = 0; r < RowsShown && TopIndex + r < RowCount; ++r) {
    const TRect row{Left + 10, Top + 80 + 21 * r, Left + 224, Top + 96 + 21 * r};
    if (PointInRect(row, x, y)) {
      ToggleFriend(TopIndex + r);
      return;
    }
  }
}

void TPelk_FriListForm::Fill() {
  Names = qm_GameSet ? qm_GameSet->FriendNames : std::vector<std::string>();
  // One mark per name, so an index that is valid for Names is valid for Marks too.
  Marks.assign(Names.size(), 0);
  RowCount = static_cast<int32_t>(Names.size());
  RowsShown = std::min(RowCount, kFriRowsMax);
  TopIndex = 0;
  // Has to follow the assignments above, because the thumb's place is worked out from RowCount and
  // TopIndex.
  PlaceThumb();
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

void TPelk_FriListForm::ToggleFriend(int32_t index) {
  if (index < 0 || index >= RowCount) return;
  const auto i = static_cast<size_t>(index);
  // Turns 0 into 1 and 1 into 0; the new value decides whether the name is added or removed.
  Marks[i] ^= 1;
  if (Marks[i])
    OrgState::Of(OrgModule::Get()).MailRecipientText += Names[i] + ",";
  else
    OrgState::Of(OrgModule::Get()).MailRecipientText = WithoutMailRecipient(OrgState::Of(OrgModule::Get()).MailRecipientText, Names[i]);
  // Only the displayed copy is converted for simplified mode. The stored text stays as it is, so a
  // later removal still compares it with the unconverted name.
  if (OrgState::Of(OrgModule::Get()).PersonalMailForm)
    OrgState::Of(OrgModule::Get()).PersonalMailForm->Recipient->SetText(
        IsSimplifiedMode(false) ? Big5ToGb(OrgState::Of(OrgModule::Get()).MailRecipientText) : OrgState::Of(OrgModule::Get()).MailRecipientText);
}

void TPelk_FriListForm::CloseClick() {
  if (qm_MenuHandler) {
    // Modality is given up only if this form holds it, so another window's modal state survives.
    if (qm_MenuHandler->ModalRoot == this) qm_MenuHandler->SetModal(false, this);
    qm_MenuHandler->AddOwnedForm(this);
  }
  Names.clear();
  // release() gives up ownership without deleting the form, whose own click handler is still
  // running; the menu handler was given the form just before.
  if (OrgState::Of(OrgModule::Get()).PelkFriListForm.get() == this) OrgState::Of(OrgModule::Get()).PelkFriListForm.release();
  if (OrgState::Of(OrgModule::Get()).PersonalMailForm)
    OrgState::Of(OrgModule::Get()).PersonalMailForm->Recipient->Editable =
        OrgState::Of(OrgModule::Get()).PersonalMailForm->Recipient->Text.empty() ? 1 : 0;
}

void TPelk_FriListForm::ScrollUp() {
  if (TopIndex > 0) --TopIndex;
  PlaceThumb();
}

void TPelk_FriListForm::ScrollDown() {
  // With 15 friends TopIndex stops at 3, which shows the last twelve.
  if (RowCount - kFriRowsMax > TopIndex) ++TopIndex;
  PlaceThumb();
}

void TPelk_FriListForm::PlaceThumb() {
  const int32_t low = Thumb->MinPos, high = Thumb->MaxPos;
  // With 12 rows or fewer the thumb rests at its low end, which also avoids a division by zero at
  // exactly 12. With 20 friends and TopIndex 4 it stands at 4/8 of its travel.
  Thumb->Top = RowCount < kFriRowsMax + 1 ? low : low + (high - low) * TopIndex / (RowCount - kFriRowsMax);
}

void TPelk_FriListForm::ThumbMoved() {
  // The reverse of PlaceThumb, rounded down to a whole row; the thumb's two limits must differ.
  if (RowCount > kFriRowsMax)
    TopIndex = (Thumb->Top - Thumb->MinPos) * (RowCount - kFriRowsMax) / (Thumb->MaxPos - Thumb->MinPos);
}

void OpenFriendPicker() {
  if (!OrgState::Of(OrgModule::Get()).PelkFriListForm) {
    OrgState::Of(OrgModule::Get()).PelkFriListForm.reset(new TPelk_FriListForm());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(OrgState::Of(OrgModule::Get()).PelkFriListForm.get());
  }
  OrgState::Of(OrgModule::Get()).PelkFriListForm->Fill();
}

std::string WithoutMailRecipient(const std::string& text, const std::string& name) {
  size_t start = 0;
  while (start < text.size()) {
    const size_t comma = text.find(',', start);
    const size_t end = comma == std::string::npos ? text.size() : comma;
    // Whole entries are compared, so "Ann" does not match inside "Joann,". Only the first match
    // goes: "Ann,Bob,Ann," without "Ann" becomes "Bob,Ann,". A last piece with no comma is never
    // removed.
    if (comma != std::string::npos && text.compare(start, end - start, name) == 0)
      return text.substr(0, start) + text.substr(comma + 1);
    start = end + 1;
  }
  return text;
}
