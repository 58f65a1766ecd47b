/*
 * Runs a small modal form that takes a member's name, checks it as far as local data allows and
 * sends the expulsion. Enter and the confirm button share ConfirmClick, while a click on the text
 * link asks for the member list instead. MemberListPending in the scene controller is cleared when
 * the form is built and set by the link. The single instance lives in OrgState.
 */
#include "features/org/zor_expelgang.h"

#include "features/org/org_state.h"
#include "graphics/memsur.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/group.h"
#include "protocol/requests/org.h"
#include "scene/qm_scenectrl.h"
#include "ui/gang_expulsion.h"
#include "ui/qm_noteform.h"
#include "world/qm_orgmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

TZor_ExpelGang::TZor_ExpelGang() {
  Enabled = true;
  SetBorder(8);
  SetBounds(300, 200, 238, 200);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("add003");
  NameEditor = new Tqm_Editor(this);
  NameEditor->Enabled = true;
  NameEditor->SetBounds(30, 45, 140, 32);
  NameEditor->SetMaxLength(16);
  NameEditor->Picture = c.FindPicture("yes003");
  NameEditor->TextColor = 0xFFE0;
  NameEditor->BackColor = 0;
  NameEditor->OnEnter = [this] { ConfirmClick(); };
  const bool simplified = IsSimplifiedMode(false);
  ConfirmButton = NewPictureButton(this, simplified ? "flw002s" : "flw002", 30, 92, 48, 20);
  ConfirmButton->OnMouseDown = [this] { ConfirmClick(); };
  CancelButton = NewPictureButton(this, simplified ? "flw003s" : "flw003", 112, 92, 48, 20);
  CancelButton->OnMouseDown = [] { CloseExpelGang(); };
  CancelButton->Tag = 9;  // the close buttons' tag: Esc cancels too
  if (qm_SceneCtrl) qm_SceneCtrl->MemberListPending = 0;
}

void TZor_ExpelGang::ConfirmClick() {
  const std::string name = NameEditor->Text;
  // An empty name counts as cancelling: the form closes and nothing is sent.
  if (name.empty()) return CloseExpelGang();
  const Tqm_Player* p = OnlinePlayer(name);
  // A null result skips both checks, and the request goes out with the typed name and no player.
  if (p) {
    const uint16_t own = qm_Role1 ? qm_Role1->GetOwnOrgId() : 0;
    if (p->OrgId != own) return AddNote("此人不是帮内人", 0);
    // Without the organisation's entry no ranked place can be checked: the
    // server decides.
    const Tqm_Organization* org = qm_OrgManager ? qm_OrgManager->FindOrg(own) : nullptr;
    // RankOf gives 0 or more for someone in a ranked place, who is refused here. A refusal returns
    // before the close, so the form stays open for another name.
    if (org && org->RankOf(static_cast<uint32_t>(p->Id)) >= 0) return AddNote("此人不是帮众", 0);
  }
  SendGangExpulsion(p, name);
  CloseExpelGang();
}

void TZor_ExpelGang::MouseDown(TShiftState, int32_t x, int32_t y) {
  // The rectangle is in screen coordinates and matches the 192 by 12 text that Draw puts at 350,
  // 350; move both together.
  if (!PointInRect(kLinkRect, x, y)) return;
  if (qm_SceneCtrl) qm_SceneCtrl->MemberListPending = 1;
  if (qm_MsgSender) SendExpelListRequest(*qm_MsgSender);
  CloseExpelGang();
}

void TZor_ExpelGang::Paint() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  WidgetCanvas().DrawText(0, Left + 20, Top + 20, 0, 0x001F, 0, 264, 12, "请输入要开除的帮众名称", true);
}

void TZor_ExpelGang::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  // Tested on every frame, so the link changes colours as soon as the pointer enters or leaves it.
  const bool over = PointInRect(kLinkRect, MenuMouseX(), MenuMouseY());
  WidgetCanvas().DrawText(0, 350, 350, 0, over ? 0x001F : 0xF800, over ? 0x07E0 : 0, 192, 12, "列出所有帮众名单", true);
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void ShowExpelGang() {
  TZor_ExpelGang& form = EnsureManagedForm(OrgState::Of(OrgModule::Get()).ExpelGangForm);
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(&form);
  qm_MenuHandler->SetModal(true, &form);
}

void CloseExpelGang() {
  // The modal state goes first, while the form still exists.
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  FreeManagedForm(OrgState::Of(OrgModule::Get()).ExpelGangForm);
}
