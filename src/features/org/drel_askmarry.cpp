/*
 * Puts a marriage proposal to the player and sends at most one answer to it. Accepting first
 * checks marriage and sect, which can close the window with a note and no answer, or put a second
 * question in between. Refusing, the time-out in Draw and the second question all end in Answer,
 * which sends and then closes. The closed_ flag guards these paths because the object outlives
 * CloseForm for a while.
 */
#include "features/org/drel_askmarry.h"

#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "features/org/org_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/table.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"
#include "world/qm_rolebonds.h"

namespace {

// The own player's sect, 0 when unknown.
uint16_t AskMarryOwnSect() {
  const Tqm_Man* own = OwnMan();
  const Tqm_Player* player = own && qm_PlayerManager ? qm_PlayerManager->Find(own->Id) : nullptr;
  return player ? player->Sect : 0;
}

bool HoldsExactlyOne(uint16_t itemId) { return qm_Role1 && qm_Role1->CompareItemCount(itemId, 2, 1); }

}  // namespace

TDrel_AskMarry::TDrel_AskMarry() {
  SetBounds(222, 100, 352, 255);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("mag008");
  AcceptButton = new Tqm_Button(this);
  AcceptButton->SetBounds(83, 182, 56, 30);
  AcceptButton->Picture = c.FindPicture("Buy002");
  AcceptButton->OnMouseDown = [this] { AcceptClick(); };
  RefuseButton = new Tqm_Button(this);
  RefuseButton->SetBounds(217, 182, 56, 30);
  RefuseButton->Picture = c.FindPicture("Buy003");
  RefuseButton->OnMouseDown = [this] { RefuseClick(); };
  RefuseButton->Tag = 9;  // the close buttons' tag: Esc refuses
  Enabled = true;
  SetVisible(false);
}

TDrel_AskMarry::~TDrel_AskMarry() {
  // Releases instead of resetting: the object is already being destroyed, and a pointer left in
  // OrgState would delete it again.
  if (OrgState::Of(OrgModule::Get()).DrelAskMarry.get() == this) OrgState::Of(OrgModule::Get()).DrelAskMarry.release();
}

void TDrel_AskMarry::ShowQuestion(const std::string& text) {
  Text = text;
  ShownTime = qm_NowTime;
  RaiseWeddingWindow(this);
}

void TDrel_AskMarry::AcceptClick() {
  if (closed_) return;
  // Either source is enough: the role's spouse id or a spouse name that is not just blanks.
  const bool married = (qm_Role1 && qm_Role1->FSpouse != 0) || !TrimBlanks(RoleBonds.SpouseName).empty();
  if (married) {
    AddNote("你已婚", 0);
    return CloseForm();
  }
  const uint16_t sect = AskMarryOwnSect();
  if (sect == 10 && !HoldsExactlyOne(50060)) {
    AddNote("俗家弟子才能结婚", 0);
    return CloseForm();
  }
  // The window stays open behind this question, and the time since ShownTime goes on counting.
  if ((sect == 19 && !HoldsExactlyOne(50521)) || (sect == 23 && !HoldsExactlyOne(50606))) {
    Question.Ask("贵门派结婚会触发叛派，确定要结婚吗？", [this](uint8_t answer) { DefectAnswer(answer); });
    return;
  }
  Answer(1);
}

void TDrel_AskMarry::RefuseClick() {
  if (!closed_) Answer(2);
}

void TDrel_AskMarry::DefectAnswer(uint8_t answer) {
  // Anything but 1 counts as a refusal, sent as 2.
  if (!closed_) Answer(answer == 1 ? 1 : 2);
}

void TDrel_AskMarry::Answer(uint8_t answer) {
  if (qm_MsgSender) SendMarriageAnswer(*qm_MsgSender, SuitorId, answer);
  CloseForm();
}

void TDrel_AskMarry::CloseForm() {
  if (closed_) return;
  closed_ = true;
  // A question still open would answer a second time for a window that is gone.
  Question.Withdraw();
  // OrgState gives up its pointer before the window is handed over for closing, so the two never
  // both own it.
  if (OrgState::Of(OrgModule::Get()).DrelAskMarry.get() == this) OrgState::Of(OrgModule::Get()).DrelAskMarry.release();
  CloseWeddingWindow(this);
}

void TDrel_AskMarry::Draw(Tqm_MenuHandler& handler) {
  if (!Visible || closed_) return;
  if (MsSince(ShownTime) > kTimeoutMs) return RefuseClick();
  Tqm_Form::Draw(handler);
}

void TDrel_AskMarry::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, Left + 170, Top + 48, 0, 0xFFE0, 0, 144, 20, Text, true);
}
