/*
 * Registers the organisation feature's commands and windows with the shared UI registry, keyed by
 * command number or window kind. AddUiEntries stores the handlers; the Run functions and lambdas
 * do their work later, when a command is run. Commands with a condition test it first and answer a
 * refusal with a Note, then open a window or a text question. The answer comes back through a
 * callback to the command form or the organisation manager. Window state lives in OrgState and is
 * looked up again at the time of each call.
 */
#include "features/org/org_module.h"

#include <cstdint>
#include <string>

#include "features/lists/lists_module.h"
#include "features/org/drel_channelsettings.h"
#include "features/org/drel_myfactionform.h"
#include "features/org/drel_sendinvitation.h"
#include "features/org/drel_simulate.h"
#include "features/org/drel_stoplisten.h"
#include "features/org/mib_editmailform.h"
#include "features/org/org_state.h"
#include "features/org/qm_orgrankform.h"
#include "features/org/zor_expelgang.h"
#include "graphics/qm_menuhandler.h"
#include "ui/drel_textinputform.h"
#include "ui/qm_commandform.h"
#include "ui/qm_commandrules.h"
#include "ui/registries.h"
#include "world/qm_orgmanager.h"
#include "world/qm_role.h"

namespace {

// Rank 1 is the leader; rank 2 and any other value fail this test.
bool OrgEntriesLeader() { return cmdrule::OwnOrgRank() == 1; }

// 5007 alliance, 5008 the end of an alliance.
void RunOrgAllianceCommand(Tqm_CommandForm& form, int32_t id) {
  // The identity test applies to making an alliance (5007) but not to ending one (5008). When it
  // returns true the command stops here without a Note of its own.
  if (id == 5007 && cmdrule::IdTestC()) return;
  if (!OrgEntriesLeader()) return cmdrule::Note("非帮主");
  // A text question that is already open is left alone: the command ends silently, so the pending
  // question keeps its own callback.
  if (DrelTextInputForm) return;
  TDrel_TextInputForm* input = OpenDrelTextInput(1);
  // Both callbacks hold the command form by reference, so that form has to outlive the open
  // question.
  if (id == 5007)
    input->AskText("请输入欲结盟的组织名字", [&form](bool ok, const std::string& text) { form.AnswerAlliance(ok, text); });
  else
    input->AskText("请输入欲解除结盟的组织名字",
                   [&form](bool ok, const std::string& text) { form.AnswerEndAlliance(ok, text); });
}

void RunOrgRankCommand(Tqm_CommandForm&, int32_t) {  // 5009: set a rank
  if (cmdrule::IdTestC()) return;
  if (!OrgEntriesLeader()) return cmdrule::Note("第一位阶才能指定");
  // The manager is looked up when the answer arrives, not when the window opens, because it may be
  // gone by then. In that case the answer is dropped.
  OpenOrgRankForm(Tqm_OrgRankForm::kRankMode, [](bool ok, const std::string& text) {
    if (qm_OrgManager) qm_OrgManager->OnChangeRank(ok, text);
  });
}

void RunOrgTitleCommand(Tqm_CommandForm&, int32_t) {  // 5012: grant a title
  if (cmdrule::IdTestC()) return;
  if (!OrgEntriesLeader()) return cmdrule::Note("第一位阶才能赠与封号");
  // The same form as for 5009, opened in title mode; the mode and the callback have to match,
  // since the answer goes to OnGrantTitle here.
  OpenOrgRankForm(Tqm_OrgRankForm::kTitleMode, [](bool ok, const std::string& text) {
    if (qm_OrgManager) qm_OrgManager->OnGrantTitle(ok, text);
  });
}

void RunOrgWeddingInvitations(Tqm_CommandForm&, int32_t) {  // 8009
  if (!Tqm_CommandForm::HasWeddingCard()) return cmdrule::Note("身上没有喜帖");
  OpenSendInvitation();
}

void RunOrgAuctionLookUp(Tqm_CommandForm& form, int32_t) {  // 8011: look an auction item up
  // Exactly 10000 is enough, 9999 is refused, and a missing role counts as having no money. The
  // test comes before the question, so it also applies to a player who means to enter 0.
  if (!qm_Role1 || qm_Role1->FMoney < 10000) return cmdrule::Note("钱不够");
  OpenDrelTextInput(4)->AskText(
      "请输入要查询的拍卖物品名称(若某拍卖频道正在拍卖你要查询的物品，系统会通知你，效用直到下线，费用一万。输入0取消上次查询，不收费)",
      [&form](bool ok, const std::string& text) { form.AuctionLookUpAnswer(ok, text); });
}

void RunOrgExpelMember(Tqm_CommandForm&, int32_t) {  // 5014: expel a member
  const int32_t rank = cmdrule::OwnOrgRank();
  // Ranks 1 to 4 may expel. Rank 5 and above are refused, and so are 0 and negative values.
  if (rank < 1 || rank > 4) return cmdrule::Note("无权开除帮众");
  ShowExpelGang();
}

}  // namespace

// Captureless lambdas and plain functions are registered here, so no handler depends on this
// module object staying at its address.
void OrgModule::AddUiEntries() {
  using ui_registry::RegisterCommand;
  RegisterCommand(1007, [](Tqm_CommandForm&, int32_t) { OpenStopListen(1, ""); });
  RegisterCommand(1008, [](Tqm_CommandForm&, int32_t) { OpenStopListen(2, ""); });
  RegisterCommand(1011, [](Tqm_CommandForm&, int32_t) { OpenChannelHotKey(); });
  // One handler serves both numbers and tells them apart by the id it is passed.
  ui_registry::RegisterCommands({5007, 5008}, RunOrgAllianceCommand);
  RegisterCommand(5009, RunOrgRankCommand);
  RegisterCommand(5012, RunOrgTitleCommand);
  // The sect command window, made and registered once, and the sect guide.
  RegisterCommand(8007, [](Tqm_CommandForm&, int32_t) {
    EnsureManagedForm(OrgState::Of(OrgModule::Get()).MyFactionForm).ShowForm();
  });
  // The guide as a command of its own: no command waits for it.
  RegisterCommand(8008, [](Tqm_CommandForm& form, int32_t) { form.WaitForSectGuide(0, nullptr); });
  // 5029: merge player-founded schools, for a school head only.
  RegisterCommand(5029, [](Tqm_CommandForm&, int32_t) {
    // The head test runs on every use of the command, so a change of position after registration
    // is respected.
    if (!sect_windows::OwnIsHead()) return cmdrule::Note("你不是掌门 无法执行并派");
    ListsModule::Get().ShowSchoolMergeList();
  });
  RegisterCommand(8009, RunOrgWeddingInvitations);
  RegisterCommand(8011, RunOrgAuctionLookUp);
  RegisterCommand(8012, [](Tqm_CommandForm&, int32_t) { OpenServiceCentreMail(); });  // mail to the service desk
  // The empty second argument means that this window has no test for being open, unlike the friend
  // lists below; the last argument opens it.
  ui_registry::RegisterWindow(ui_registry::FeatureWindow::NoteColour, {}, [] { OpenSetNoteColor(); });
  ui_registry::RegisterWindow(ui_registry::FeatureWindow::SectGuide, {}, [] { OpenSectGuide(); });
  // A name question's friend list: the lists window, made and registered
  // when missing, turns to its friend list and is handed to the hide list.
  ui_registry::RegisterWindow(
      ui_registry::FeatureWindow::FriendLists, [] { return OrgState::Of(OrgModule::Get()).DrelStopListen != nullptr; },
      [] {
        // Taken by reference so that reset() below stores the new window in OrgState itself, where
        // the open test above looks for it.
        auto& lists = OrgState::Of(OrgModule::Get()).DrelStopListen;
        if (!lists) {
          lists.reset(new TDrel_StopListen());
          // Added to the menu handler only when newly made, so a window that already exists is not
          // added a second time.
          if (qm_MenuHandler) qm_MenuHandler->AddForm(lists.get());
        }
        lists->ShowList(2, "");
        // Done on every call, for a window that already existed as well as for a new one.
        if (qm_MenuHandler) qm_MenuHandler->AddHideForm(lists.get());
      });
  // This entry and the next two give a test for being open and no function that opens the window.
  ui_registry::RegisterWindow(ui_registry::FeatureWindow::OrgRules, [] { return OrgState::Of(OrgModule::Get()).OrgRuleForm.get() != nullptr; });
  ui_registry::RegisterWindow(ui_registry::FeatureWindow::OrgOnline,
                              [] { return OrgState::Of(OrgModule::Get()).OrgManOnLine != nullptr; });
  ui_registry::RegisterWindow(ui_registry::FeatureWindow::OrgOfficers,
                              [] { return OrgState::Of(OrgModule::Get()).ViewOrgRankForm != nullptr; });
  ui_registry::RegisterCommand(5014, RunOrgExpelMember);
}
