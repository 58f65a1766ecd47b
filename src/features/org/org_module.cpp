/*
 * Carries out what the rest of the game asks of the organisation feature by passing calls on to
 * its windows, tables and free functions. The windows and tables lie in the OrgState that state_
 * owns, while the text input window has a global pointer of its own. A window's pointer doubles as
 * its open flag: null means closed, and several openers return at once when theirs is set.
 * Building the module also builds OrgState, whose constructor ties the feature to the item and
 * social hooks and to the game events.
 */
#include "features/org/org_module.h"

#include <utility>

#include "base/game_events.h"
#include "features/items/items_module.h"
#include "features/org/confession_wall.h"
#include "features/org/drel_askmarry.h"
#include "features/org/drel_bookwedding.h"
#include "features/org/drel_channelsettings.h"
#include "features/org/drel_factionrule.h"
#include "features/org/drel_myfactionfeature.h"
#include "features/org/drel_myfactionform.h"
#include "features/org/drel_myfactionmember.h"
#include "features/org/drel_myfactionrecord.h"
#include "features/org/drel_npctalk.h"
#include "features/org/drel_orgfightday.h"
#include "features/org/drel_orgsnews.h"
#include "features/org/drel_rcvinvit.h"
#include "features/org/drel_readinvit.h"
#include "features/org/drel_sendinvitation.h"
#include "features/org/drel_simulate.h"
#include "features/org/drel_stoplisten.h"
#include "features/org/drel_wedgift.h"
#include "features/org/mib_editmailform.h"
#include "features/org/mib_grouppicform.h"
#include "features/org/mib_listmailform.h"
#include "features/org/mib_mail.h"
#include "features/org/mib_readmailform.h"
#include "features/org/org_state.h"
#include "features/org/pelk_frilistform.h"
#include "features/org/pelk_maillistform.h"
#include "features/org/qm_askjoinorgform.h"
#include "features/org/qm_orgrankform.h"
#include "features/org/qm_orgruleform.h"
#include "features/org/qm_vieworgrankform.h"
#include "features/org/zor_expelgang.h"
#include "graphics/qm_menuhandler.h"
#include "ui/drel_textinputform.h"
#include "ui/qm_commandform.h"
#include "world/qm_orgmanager.h"
#include "world/social_hooks.h"

namespace {

// The game ends: the war, siege, item and conversation windows go, and the
// group strip.
void FreeOrgGameWindows() {
  FreeOrgWarWindows();
  FreeSiegeWindows();
  ItemsModule::Get().CloseItemWindow();
  FreeManagedForm(OrgState::Of(OrgModule::Get()).DrelNpcTalk);
  FreeManagedForm(OrgState::Of(OrgModule::Get()).GroupPicForm);
}

}  // namespace

// Runs inside make_unique in OrgModule's constructor, before state_ is assigned, so nothing here
// may use the module's state. The lambdas capture nothing; those that need the module fetch it
// through OrgModule::Get() when they run.
OrgState::OrgState() {
  // The items' conversation item opens the conversation window.
  ItemsHooks.NpcTalkOpen = [] { return OrgModule::Get().IsNpcTalkOpen(); };
  ItemsHooks.OpenNpcTalk = OpenNpcTalk;
  GameEvent<GameLeaving>::Subscribe(kGameLeavingOrg, [](const GameLeaving&) { FreeOrgGameWindows(); });
  GameEvent<GameLeaving>::Subscribe(kGameLeavingMail, [](const GameLeaving&) { FreeMailWindows(); });
  // A battle's start closes the text window.
  GameEvent<BattleStarted>::Subscribe(kBattleStartedTextWindow, [](const BattleStarted&) {
    RunGuarded("hiding the windows for the battle", [] { OrgModule::Get().CloseTextWindow(); });
  });
  // The organisation's rank command opens the rank editor.
  SocialHooks.EditOrgRank = [] { OrgModule::Get().OpenRankEditor(); };
}

// Defined here and not in the header, because unique_ptr can only delete a complete OrgState and
// the header just forward-declares it.
OrgModule::~OrgModule() = default;

OrgModule::OrgModule() {
  state_ = std::make_unique<OrgState>();
}

void OrgModule::AskText(uint8_t listKind, const std::string& prompt, Answer answer) {
  AskTextInWindow(listKind, prompt, std::move(answer));
}

bool OrgModule::IsTextWindowOpen() const { return DrelTextInputForm != nullptr; }

void OrgModule::CloseTextWindow() { FreeManagedForm(DrelTextInputForm); }

bool OrgModule::IsNpcTalkOpen() const { return state_->DrelNpcTalk != nullptr; }

// The leading :: picks the free function; without it the name would find this member again and
// recurse without end.
void OrgModule::OpenNpcTalk(uint8_t kind, std::string_view text, uint8_t value) { ::OpenNpcTalk(kind, text, value); }

bool OrgModule::IsNpcTalkShown() const {
  // A conversation window can exist and be hidden, so the pointer is tested first and Visible
  // after it.
  return state_->DrelNpcTalk && state_->DrelNpcTalk->Visible;
}

void OrgModule::ShowItemStocks(std::string_view stocks) {
  ItemsModule::Get().ShowItemStocks(stocks);
}

bool OrgModule::IsStopListenOpen() const { return state_->DrelStopListen != nullptr; }

void OrgModule::ApplyRefuseMailResult(const std::string& result) {
  // A result that arrives while the window is closed is dropped.
  if (state_->DrelStopListen) state_->DrelStopListen->ApplyRefuseMailResult(result);
}

void OrgModule::SaveAndCloseStopListen() {
  if (state_->DrelStopListen) state_->DrelStopListen->CloseAndSave();
}

const Tqm_MailLists& OrgModule::MailTables() const { return state_->MailLists; }

void OrgModule::LoadMailTable(std::string_view records) { state_->MailLists.LoadMails(records); }

void OrgModule::LoadNoteTable(std::string_view records) { state_->MailLists.LoadNotes(records); }

void OrgModule::ForgetConfessionCounts() {
  // Only the counts go to zero; the stored records are not cleared here, so readers must go by the
  // counts.
  state_->MailLists.MailCount = 0;
  state_->MailLists.NoteCount = 0;
}

void OrgModule::SetUpGroupStrip() {
  if (state_->GroupPicForm) return;
  state_->GroupPicForm.reset(new TMib_GroupPicForm());
  // The menu handler gets a plain pointer, while state_ keeps the ownership.
  if (qm_MenuHandler) qm_MenuHandler->AddForm(state_->GroupPicForm.get());
}

bool OrgModule::IsJoinInvitationOpen() const { return state_->AskJoinOrgForm != nullptr; }

void OrgModule::OpenJoinInvitation(std::string_view card, Answer answer) {
  // There is no test for an open window here, unlike in OpenOrgRules; a caller that must not reuse
  // one asks IsJoinInvitationOpen first.
  EnsureManagedForm(state_->AskJoinOrgForm).Open(card, std::move(answer));
}

bool OrgModule::IsRankViewOpen() const { return state_->ViewOrgRankForm != nullptr; }

void OrgModule::OpenRankView(uint16_t figure1, int64_t figure2, uint16_t figure3, std::string_view entries,
                             std::function<int32_t()> feedingAmount, int32_t seaBeastValue, Answer answer) {
  Tqm_ViewOrgRankForm& form = EnsureManagedForm(OrgState::Of(OrgModule::Get()).ViewOrgRankForm);
  // The callback is stored before the opening requests go out, and the three figures before Open
  // receives the entries, so both steps find the form already holding them.
  form.FeedingAmount = std::move(feedingAmount);
  form.SendOpeningRequests(seaBeastValue);
  form.Figure1 = figure1;
  form.Figure2 = figure2;
  form.Figure3 = figure3;
  form.Open(entries, std::move(answer));
}

void OrgModule::OpenOrgRules(std::string_view payload, Answer answer) {
  // While the rules are open the whole call is dropped: the payload is ignored and the answer is
  // not called.
  if (state_->OrgRuleForm) return;
  EnsureManagedForm(state_->OrgRuleForm).Open(payload, std::move(answer));
}

void OrgModule::OpenMembersOnline(std::string_view payload) {
  if (state_->OrgManOnLine) return;
  EnsureManagedForm(state_->OrgManOnLine).Open(payload);
}

void OrgModule::OpenSectFeatures(uint8_t templateNumber, std::string_view payload) {
  if (state_->MyFactionFeature) return;
  EnsureManagedForm(state_->MyFactionFeature);
  state_->MyFactionFeature->ShowFeatures(templateNumber, payload);
}

void OrgModule::ShowSectRules(std::string_view rules) {
  // An open window first goes through its own close step. The mode is a constructor argument (1
  // for the head of the sect, 2 for others), so a new window is made for each answer, and reset
  // frees the old one if it is still held.
  if (state_->FactionRule) state_->FactionRule->CloseClick();
  auto* form = new TDrel_FactionRule(sect_windows::OwnIsHead() ? 1 : 2);
  state_->FactionRule.reset(form);
  if (qm_MenuHandler) qm_MenuHandler->AddForm(form);
  form->ShowRules(rules);
}

void OrgModule::ShowSectStatus(std::string_view status) {
  OrgState& s = *state_;
  // While the command window waits for a merger check, the status is the answer to that check: it
  // is used up here and no member window is made.
  if (s.MyFactionForm && s.MyFactionForm->MergeConfirm == 1) {
    s.MyFactionForm->MergeCheck(status);
    return;
  }
  // An open member window is left as it is; the new status is not shown in it.
  if (s.MyFactionMember) return;
  // Mode 1 needs all three conditions: the head on page 1 gets 1, but the head on page 2, or
  // without a command window, gets 2.
  const bool assign = sect_windows::OwnIsHead() && qm_CommandForm && qm_CommandForm->SectPage == 1;
  s.MyFactionMember.reset(new TDrel_MyFactionMember(assign ? 1 : 2));
  if (qm_MenuHandler) qm_MenuHandler->AddForm(s.MyFactionMember.get());
  s.MyFactionMember->ShowMembers(status);
}

void OrgModule::ShowSectRecords(std::string_view records) {
  if (state_->MyFactionRecord) return;
  EnsureManagedForm(state_->MyFactionRecord);
  state_->MyFactionRecord->ShowRecords(records);
}

uint16_t OrgModule::OwnSectId() const { return sect_windows::OwnSectId(); }
bool OrgModule::OwnIsSectHead() const { return sect_windows::OwnIsHead(); }
const char* OrgModule::SectCommandName(int32_t index) const { return sect_windows::SectCommandName(index); }

void OrgModule::OpenOrgMail() { ::OpenOrgMail(); }

bool OrgModule::OpenMailFromBird() { return ::OpenMailFromBird(); }

// Unqualified, so this calls the member OpenNpcTalk, which passes the talk on to the free
// function.
void OrgModule::OpenGuardTalk(uint8_t kind, std::string_view text, uint8_t value) { OpenNpcTalk(kind, text, value); }

void OrgModule::OpenWarDayBooking(std::string_view payload) { OpenSetOrgFightDay(payload); }

void OrgModule::OpenWarDays(std::string_view payload) { OpenViewOrgFightDay(payload); }

void OrgModule::OpenHeadquartersPointsRanking(std::string_view payload) { OpenIntegrationRankOrg(payload); }

// Slots count from 1: slot 1 reads entry 0 and slot 5 reads entry 4. The range is not tested, so
// the caller must keep to it.
std::string_view OrgModule::WarDaySlotText(int slot) const { return SiegeSlotTexts[static_cast<size_t>(slot - 1)]; }

void OrgModule::OpenRankEditor() {
  // The manager is looked up when the answer comes, not when the editor opens, and without one the
  // answer is dropped.
  OpenOrgRankForm(Tqm_OrgRankForm::kRankMode, [](bool ok, const std::string& text) {
    if (qm_OrgManager) qm_OrgManager->OnChangeRank(ok, text);
  });
}

void OrgModule::CountSectOnlineBy(uint32_t (*counter)()) { SectOnlineCounter = counter; }

void OrgModule::AttachConfessionMenu(TDrel_Form& menu) { ::AttachConfessionMenu(menu); }

void OrgModule::ShowHeadquartersBids(uint8_t hq, std::string_view bids) { OpenOrgCompetePrice(hq, bids); }

uint8_t OrgModule::RankingSide(int32_t entry) const {
  // The entry is used as the index without subtracting 1, so entry 1 reads RankEntries[1] and
  // element 0 is not read here. Entries such as 0 or 4 give side 0, the same as no statue.
  return entry >= 1 && entry <= 3 ? state_->RankEntries[static_cast<size_t>(entry)].Side : uint8_t{0};
}

std::string OrgModule::RankingName(int32_t entry) const {
  // Returns a copy of the name, or an empty string outside 1..3.
  return entry >= 1 && entry <= 3 ? state_->RankEntries[static_cast<size_t>(entry)].Name : std::string();
}
