/*
 * Collects the names of invitation guests and hands them to SendWeddingInvitations. A name arrives
 * by typing or through the pick list, which only fills the editor; OkClick then sends it. A press
 * on the friends line instead sends to as many friends as CountCards allows. OpenSendInvitation is
 * the way in and keeps a single window in OrgState. The pick list is a separate form with its own
 * registration, so closing and destruction must deal with it explicitly.
 */
#include "features/org/drel_sendinvitation.h"

#include <algorithm>

#include "base/qm_textutil.h"
#include "features/org/org_state.h"
#include "features/org/wedding_common.h"
#include "gamedata/gb_big5.h"
#include "graphics/memsur.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/table.h"
#include "ui/pelk_searchfripop.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

// Relative to the window. Its top left corner matches where Paint draws the friends line, so the
// two must move together.
constexpr TRect kFriendsLine{43, 70, 158, 86};

}  // namespace

TDrel_SendInvitation::TDrel_SendInvitation() {
  SetBounds(300, 170, 254, 240);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("ash002");
  FramePicture = c.FindPicture("yes003");
  NameEditor = new Tqm_Editor(this);
  NameEditor->SetBounds(48, 114, 136, 20);
  NameEditor->TextColor = 0xFFE0;
  NameEditor->CaretPicture = c.FindPicture("crt007");
  // The same 16 that FriendsToInvite uses as its limit in bytes.
  NameEditor->SetMaxLength(16);
  NameEditor->OnEnter = [this] { OkClick(); };
  PickButton = new Tqm_Button(this);
  PickButton->SetBounds(189, 114, 17, 20);
  PickButton->Picture = c.FindPicture("ivt005");
  PickButton->OnMouseDown = [this] { PickClick(); };
  OkButton = new Tqm_Button(this);
  OkButton->SetBounds(58, 172, 48, 20);
  OkButton->Picture = c.FindPicture("yes001");
  OkButton->TextColor = 0xFFE0;
  OkButton->OnMouseDown = [this] { OkClick(); };
  CancelButton = new Tqm_Button(this);
  CancelButton->SetBounds(145, 172, 48, 20);
  CancelButton->Picture = c.FindPicture("yes002");
  CancelButton->TextColor = 0xFFE0;
  CancelButton->OnMouseDown = [this] { CloseForm(); };
  CancelButton->Tag = 9;  // the close buttons' tag: Esc presses it
  PickList = new TPelk_SearchFriPop();
  // The pick list reports an index into FriendNames, not a name; PickFriend looks it up.
  PickList->OnPick = [this](int32_t entry) { PickFriend(entry); };
  if (qm_MenuHandler) qm_MenuHandler->AddForm(PickList);
  PickList->SetCount(qm_GameSet ? static_cast<int32_t>(qm_GameSet->FriendNames.size()) : 0);
  Enabled = true;
  SetVisible(false);
}

TDrel_SendInvitation::~TDrel_SendInvitation() {
  if (OrgState::Of(OrgModule::Get()).DrelSendInvitation.get() == this) OrgState::Of(OrgModule::Get()).DrelSendInvitation.release();
  // Null once CloseForm has run, so this branch serves a window destroyed without being closed.
  // The manager has to drop its pointers before the delete.
  if (PickList) {
    if (qm_MenuHandler) {
      qm_MenuHandler->RemoveForm(PickList);
      qm_MenuHandler->Forget(PickList);
    }
    delete PickList;
  }
}

void TDrel_SendInvitation::ShowForm() {
  SetVisible(true);
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(NameEditor);
  qm_MenuHandler->SetModal(true, this);
}

int32_t TDrel_SendInvitation::CountCards() {
  if (!qm_Role1) return 0;
  int32_t n = 0;
  for (int i = 0; i < qm_Role1->UsedOf(3); ++i)
    if (qm_Role1->Slot(3, i).ItemId == kCardItem) ++n;
  return n;
}

std::vector<std::string> TDrel_SendInvitation::FriendsToInvite(int32_t cards) {
  std::vector<std::string> names;
  if (!qm_GameSet) return names;
  const int32_t most = std::min(cards, kMostNames);
  for (const std::string& name : qm_GameSet->FriendNames) {
    // Tested before the skip below, so a blank or overlong name uses up no card: with 2 cards, the
    // friends "A", " ", "B", "C" give "A" and "B". Zero or fewer cards give an empty list.
    if (static_cast<int32_t>(names.size()) >= most) break;
    if (TrimBlanks(name).empty() || name.size() > 16) continue;
    names.push_back(name);
  }
  return names;
}

void TDrel_SendInvitation::OkClick() {
  if (closed_) return;
  const std::string text = NameEditor->Text;
  // The trimmed copy serves only this test; the text is sent as typed.
  if (TrimBlanks(text).empty()) return AddNote("姓名不能空白", 0);
  // Inviting oneself is ignored without a note, and the window stays open.
  if (text == WeddingOwnName()) return;
  if (qm_MsgSender) SendWeddingInvitations(*qm_MsgSender, std::vector<std::string>{text});
  CloseForm();
}

void TDrel_SendInvitation::PickClick() {
  // Opens the list directly below the editor, whose bottom edge is at 114 + 20 = 134.
  if (!closed_ && PickList) PickList->Popup(Left + 50, Top + 134);
}

void TDrel_SendInvitation::PickFriend(int32_t entry) {
  // The list's row count was set when the window was made, so the index is checked against the
  // friend names as they are now.
  if (closed_ || !qm_GameSet || entry < 0 || entry >= static_cast<int32_t>(qm_GameSet->FriendNames.size())) return;
  const std::string& name = qm_GameSet->FriendNames[static_cast<size_t>(entry)];
  NameEditor->SetText(IsSimplifiedMode(false) ? Big5ToGb(name) : name);
}

void TDrel_SendInvitation::SendToFriends() {
  if (closed_) return;
  // Cards are counted at the moment of sending, not when the window was opened.
  if (qm_MsgSender) SendWeddingInvitations(*qm_MsgSender, FriendsToInvite(CountCards()));
  CloseForm();
}

void TDrel_SendInvitation::CloseForm() {
  if (closed_) return;
  closed_ = true;
  if (PickList) {
    if (qm_MenuHandler) {
      qm_MenuHandler->RemoveForm(PickList);
      qm_MenuHandler->Forget(PickList);
      // Ownership passes to the manager after the old registration is removed; without a manager
      // the list is deleted here. Either way PickList becomes null, so the destructor does not
      // touch it again.
      qm_MenuHandler->AddOwnedForm(PickList);
    } else {
      delete PickList;
    }
    PickList = nullptr;
  }
  if (OrgState::Of(OrgModule::Get()).DrelSendInvitation.get() == this) OrgState::Of(OrgModule::Get()).DrelSendInvitation.release();
  CloseWeddingWindow(this);
}

void TDrel_SendInvitation::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPictureRect(FramePicture, Left + 43, Top + 108, TRect{0, 0, 130, 32}, true);
  // The frame is put together from two pieces, 130 and 40 pixels wide, to span 170. Source columns
  // 118 to 129 appear in both.
  c.DrawPictureRect(FramePicture, Left + 173, Top + 108, TRect{118, 0, 158, 32}, true);
  c.DrawText(0, Left + 46, Top + 25, 0, 0x0841, 0, 180, 20, "请输入收喜帖人的名字", true);
  const bool on = PointInRect(kFriendsLine, MenuMouseX() - Left, MenuMouseY() - Top);
  c.DrawText(0, Left + 43, Top + 70, 0, on ? 0xFFFF : 0x0015, on ? 0x0015 : 0, 128, 20, "(从好友名单寄出)", !on);
}

void TDrel_SendInvitation::MouseDown(TShiftState, int32_t x, int32_t y) {
  const int32_t mx = (qm_MenuHandler ? qm_MenuHandler->MouseX : x) - Left;
  const int32_t my = (qm_MenuHandler ? qm_MenuHandler->MouseY : y) - Top;
  if (PointInRect(kFriendsLine, mx, my)) SendToFriends();
}

TDrel_SendInvitation* OpenSendInvitation() {
  // The card test comes first, so a role without cards gets null even while a window is open.
  if (TDrel_SendInvitation::CountCards() == 0) {
    AddNote("身上没有喜帖", 0);
    return nullptr;
  }
  if (OrgState::Of(OrgModule::Get()).DrelSendInvitation) return OrgState::Of(OrgModule::Get()).DrelSendInvitation.get();
  auto* form = new TDrel_SendInvitation();
  // Stored before it is shown, so a later call finds this window instead of making a second one.
  OrgState::Of(OrgModule::Get()).DrelSendInvitation.reset(form);
  if (qm_MenuHandler) qm_MenuHandler->AddForm(form);
  form->ShowForm();
  return form;
}
