// What a test looks at of the org module in use (the one the test's fresh
// modules built), and what it puts in place that no message reaches in a
// unit test.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/org/drel_channelsettings.h"
#include "features/org/drel_factionrule.h"
#include "features/org/drel_myfactionfeature.h"
#include "features/org/drel_myfactionform.h"
#include "features/org/drel_myfactionmember.h"
#include "features/org/drel_myfactionrecord.h"
#include "features/org/drel_npctalk.h"
#include "features/org/drel_orgfightday.h"
#include "features/org/drel_orgsnews.h"
#include "features/org/drel_simulate.h"
#include "features/org/drel_stoplisten.h"
#include "features/org/mib_editmailform.h"
#include "features/org/mib_listmailform.h"
#include "features/org/mib_mail.h"
#include "features/org/mib_readmailform.h"
#include "features/org/org_module.h"
#include "features/org/org_state.h"
#include "features/org/qm_askjoinorgform.h"
#include "features/org/qm_orgrankform.h"
#include "features/org/qm_orgruleform.h"
#include "features/org/qm_vieworgrankform.h"
#include "features/org/zor_expelgang.h"
#include "support/views/hand_over.h"

class OrgView {
 public:
  explicit OrgView(OrgModule& module = OrgModule::Get()) : state_(OrgState::Of(module)) {}

  // ---- what a test looks at ----
  // The open proposal window (null while none is open).
  TDrel_AskMarry* DrelAskMarry() const { return state_.DrelAskMarry.get(); }
  // The open booking window (null while none is open).
  TDrel_BookWedding* DrelBookWedding() const { return state_.DrelBookWedding.get(); }
  // The open windows (null while closed).
  TDrel_SetNoteColor* DrelSetNoteColor() const { return state_.DrelSetNoteColor.get(); }
  TDrel_SelectColor* DrelSelectColor() const { return state_.DrelSelectColor.get(); }
  TDrel_ChannelHotKey* DrelChannelHotKey() const { return state_.DrelChannelHotKey.get(); }
  // The rules window while it exists (null otherwise).
  TDrel_FactionRule* FactionRule() const { return state_.FactionRule.get(); }
  // The feature window while it exists (null otherwise).
  TDrel_MyFactionFeature* MyFactionFeature() const { return state_.MyFactionFeature.get(); }
  // The sect command window while it exists (null otherwise).
  TDrel_MyFactionForm* MyFactionForm() const { return state_.MyFactionForm.get(); }
  // The member window while it exists (null otherwise).
  TDrel_MyFactionMember* MyFactionMember() const { return state_.MyFactionMember.get(); }
  // The records window while it exists (null otherwise).
  TDrel_MyFactionRecord* MyFactionRecord() const { return state_.MyFactionRecord.get(); }
  // The open talk (null while none is open).
  TDrel_NpcTalk* DrelNpcTalk() const { return state_.DrelNpcTalk.get(); }
  // The open windows (null while none is open; the ranking: the newest).
  TDrel_SetOrgFightDay* DrelSetOrgFightDay() const { return state_.DrelSetOrgFightDay.get(); }
  TDrel_ViewOrgFightDay* DrelViewOrgFightDay() const { return state_.DrelViewOrgFightDay.get(); }
  // Every ranking window open, the newest last (a closed one leaves it;
  // declared before the windows, which leave it as they go).
  const std::vector<TDrel_IntegrationRankOrg*>& RankOrgWindows() const { return state_.RankOrgWindows; }
  // The window while it is open, else null.
  TDrel_IntegrationRankOrg* DrelIntegrationRankOrg() const { return state_.DrelIntegrationRankOrg.get(); }
  // Every war news window open, the newest last (a closed one leaves it;
  // declared before the windows, which leave it as they go).
  const std::vector<TDrel_OrgsNews*>& OrgsNewsWindows() const { return state_.OrgsNewsWindows; }
  // The newest war news window (null when none is open); older ones stay
  // until their close button frees them.
  TDrel_OrgsNews* DrelOrgsNews() const { return state_.DrelOrgsNews.get(); }
  // The bidding list (null while none is open).
  TDrel_OrgCompetePrice* DrelOrgCompetePrice() const { return state_.DrelOrgCompetePrice.get(); }
  // The open result list (null while none is open).
  TDrel_RcvInvit* DrelRcvInvit() const { return state_.DrelRcvInvit.get(); }
  // The open invitation card (null while none is open).
  TDrel_ReadInvit* DrelReadInvit() const { return state_.DrelReadInvit.get(); }
  // The open send window (null while none is open).
  TDrel_SendInvitation* DrelSendInvitation() const { return state_.DrelSendInvitation.get(); }
  // The guide and its final message window while they exist (null otherwise).
  TDrel_Simulate* DrelSimulate() const { return state_.DrelSimulate.get(); }
  TDrel_MessageForm* DrelMessageForm() const { return state_.DrelMessageForm.get(); }
  // The open lists window (null while none is open).
  TDrel_StopListen* DrelStopListen() const { return state_.DrelStopListen.get(); }
  // The open gift window (null while none is open).
  TDrel_WedGift* DrelWedGift() const { return state_.DrelWedGift.get(); }
  // The writing window of each kind (null when none is open): personal (also
  // the service centre), organisation, sect, love letter.
  TMib_EditMailForm* PersonalMailForm() const { return state_.PersonalMailForm.get(); }
  TMib_EditMailForm* OrgMailForm() const { return state_.OrgMailForm.get(); }
  TMib_EditMailForm* SectMailForm() const { return state_.SectMailForm.get(); }
  TMib_EditMailForm* LoveLetterMailForm() const { return state_.LoveLetterMailForm.get(); }
  // The body of the last send (a new window starts with it); cleared by a close.
  const std::string& LastMailBody() const { return state_.LastMailBody; }
  // The recipients the friend picker builds, each name followed by ",".
  const std::string& MailRecipientText() const { return state_.MailRecipientText; }
  // Set while the personal window writes to the service centre.
  uint8_t ServiceCentreMail() const { return state_.ServiceCentreMail; }
  // The strip of the game stage; null outside it.
  TMib_GroupPicForm* GroupPicForm() const { return state_.GroupPicForm.get(); }
  // The mailbox list while it exists (null otherwise).
  TMib_ListMailForm* MibListMailForm() const { return state_.MibListMailForm.get(); }
  // The mailbox list (code 62; null until the first list, and again after the
  // mailbox window is destroyed) and the mail being read (code 70; null until
  // the first mail, and again after the reading window is destroyed).
  TMib_Mail* MailListStore() const { return state_.MailListStore.get(); }
  TMib_Mail* MailReadStore() const { return state_.MailReadStore.get(); }
  // The reading window while it exists (null otherwise).
  TMib_ReadMailForm* MibReadMailForm() const { return state_.MibReadMailForm.get(); }
  // The picker while it is open (null otherwise).
  TPelk_FriListForm* PelkFriListForm() const { return state_.PelkFriListForm.get(); }
  // The list while it is open (null otherwise).
  TPelk_MailListForm* PelkMailListForm() const { return state_.PelkMailListForm.get(); }
  // The invitation and the member list while open (null otherwise).
  Tqm_AskJoinOrgForm* AskJoinOrgForm() const { return state_.AskJoinOrgForm.get(); }
  Tqm_OrgManOnLine* OrgManOnLine() const { return state_.OrgManOnLine.get(); }
  // The mail tables of the running game.
  const Tqm_MailLists& MailLists() const { return state_.MailLists; }
  // The rank editor opened last, while it is open (null otherwise).
  Tqm_OrgRankForm* OrgRankForm() const { return state_.OrgRankForm.get(); }
  // The rule window while one is open (null otherwise).
  Tqm_OrgRuleForm* OrgRuleForm() const { return state_.OrgRuleForm.get(); }
  // The rank view while one is open (null otherwise).
  Tqm_ViewOrgRankForm* ViewOrgRankForm() const { return state_.ViewOrgRankForm.get(); }
  // The form while open (null otherwise).
  TZor_ExpelGang* ExpelGangForm() const { return state_.ExpelGangForm.get(); }
  // The character whose partner invitation is asked (code 179 sub-code 1).
  uint32_t PartnerInviterId() const { return state_.PartnerInviterId; }
  // The three contested positions of map 2800 as received (45 bytes each:
  // byte 28 the holding side 0..2, bytes 29..44 the holder's name as a
  // short text), and the ranking entries 1..3 (element 0 unused) they give:
  // the holder's name and the side of its statue (1 or 2; 0 none).
  const std::array<std::array<uint8_t, 45>, 3>& ContestedPositions() const { return state_.ContestedPositions; }
  const std::array<OrgState::RankEntry, 4>& RankEntries() const { return state_.RankEntries; }

  // ---- what a test puts in place ----
  // (each named for what it arranges; a window handed over is the module's from then on)
  // Hands over the MailListStore as made (the module's from then on); answers it.
  template <class Made = TMib_Mail>
  Made& PlaceMailListStore(std::unique_ptr<Made> made) { return test_views::HandOver(state_.MailListStore, std::move(made)); }
  // Hands over the MailReadStore as made (the module's from then on); answers it.
  template <class Made = TMib_Mail>
  Made& PlaceMailReadStore(std::unique_ptr<Made> made) { return test_views::HandOver(state_.MailReadStore, std::move(made)); }
  // Set while the personal window writes to the service centre.
  void SetServiceCentreMail(uint8_t value) { state_.ServiceCentreMail = value; }
  // No MailLists recorded, as before the first message that gives them.
  void ClearMailLists() { state_.MailLists = {}; }
  // The AskJoinOrgForm made when there is none and registered with the window
  // manager, as its opening does; answers it.
  Tqm_AskJoinOrgForm& EnsureAskJoinOrgForm() { return EnsureManagedForm(state_.AskJoinOrgForm); }
  // The DrelSimulate made when there is none and registered with the window
  // manager, as its opening does; answers it.
  TDrel_Simulate& EnsureDrelSimulate() { return EnsureManagedForm(state_.DrelSimulate); }
  // The MyFactionForm made when there is none and registered with the window
  // manager, as its opening does; answers it.
  TDrel_MyFactionForm& EnsureMyFactionForm() { return EnsureManagedForm(state_.MyFactionForm); }
  // The MyFactionRecord made when there is none and registered with the window
  // manager, as its opening does; answers it.
  TDrel_MyFactionRecord& EnsureMyFactionRecord() { return EnsureManagedForm(state_.MyFactionRecord); }
  // The OrgManOnLine made when there is none and registered with the window
  // manager, as its opening does; answers it.
  Tqm_OrgManOnLine& EnsureOrgManOnLine() { return EnsureManagedForm(state_.OrgManOnLine); }
  // The OrgRuleForm made when there is none and registered with the window
  // manager, as its opening does; answers it.
  Tqm_OrgRuleForm& EnsureOrgRuleForm() { return EnsureManagedForm(state_.OrgRuleForm); }
  // The ViewOrgRankForm made when there is none and registered with the window
  // manager, as its opening does; answers it.
  Tqm_ViewOrgRankForm& EnsureViewOrgRankForm() { return EnsureManagedForm(state_.ViewOrgRankForm); }

  // ---- what a test takes away ----
  // The AskJoinOrgForm goes (freed, out of the window manager first).
  void FreeAskJoinOrgForm() { state_.AskJoinOrgForm.reset(); }
  // The DrelChannelHotKey goes (freed, out of the window manager first).
  void FreeDrelChannelHotKey() { state_.DrelChannelHotKey.reset(); }
  // The DrelIntegrationRankOrg goes (freed, out of the window manager first).
  void FreeDrelIntegrationRankOrg() { state_.DrelIntegrationRankOrg.reset(); }
  // The DrelMessageForm goes (freed, out of the window manager first).
  void FreeDrelMessageForm() { state_.DrelMessageForm.reset(); }
  // The DrelNpcTalk goes (freed, out of the window manager first).
  void FreeDrelNpcTalk() { state_.DrelNpcTalk.reset(); }
  // The DrelOrgCompetePrice goes (freed, out of the window manager first).
  void FreeDrelOrgCompetePrice() { state_.DrelOrgCompetePrice.reset(); }
  // The DrelOrgsNews goes (freed, out of the window manager first).
  void FreeDrelOrgsNews() { state_.DrelOrgsNews.reset(); }
  // The DrelSetOrgFightDay goes (freed, out of the window manager first).
  void FreeDrelSetOrgFightDay() { state_.DrelSetOrgFightDay.reset(); }
  // The DrelSimulate goes (freed, out of the window manager first).
  void FreeDrelSimulate() { state_.DrelSimulate.reset(); }
  // The DrelStopListen goes (freed, out of the window manager first).
  void FreeDrelStopListen() { state_.DrelStopListen.reset(); }
  // The DrelViewOrgFightDay goes (freed, out of the window manager first).
  void FreeDrelViewOrgFightDay() { state_.DrelViewOrgFightDay.reset(); }
  // The ExpelGangForm goes (freed, out of the window manager first).
  void FreeExpelGangForm() { state_.ExpelGangForm.reset(); }
  // The FactionRule goes (freed, out of the window manager first).
  void FreeFactionRule() { state_.FactionRule.reset(); }
  // The LoveLetterMailForm goes (freed, out of the window manager first).
  void FreeLoveLetterMailForm() { state_.LoveLetterMailForm.reset(); }
  // The MailListStore goes (freed).
  void FreeMailListStore() { state_.MailListStore.reset(); }
  // The MailReadStore goes (freed).
  void FreeMailReadStore() { state_.MailReadStore.reset(); }
  // The MibListMailForm goes (freed, out of the window manager first).
  void FreeMibListMailForm() { state_.MibListMailForm.reset(); }
  // The MibReadMailForm goes (freed, out of the window manager first).
  void FreeMibReadMailForm() { state_.MibReadMailForm.reset(); }
  // The MyFactionFeature goes (freed, out of the window manager first).
  void FreeMyFactionFeature() { state_.MyFactionFeature.reset(); }
  // The MyFactionForm goes (freed, out of the window manager first).
  void FreeMyFactionForm() { state_.MyFactionForm.reset(); }
  // The MyFactionMember goes (freed, out of the window manager first).
  void FreeMyFactionMember() { state_.MyFactionMember.reset(); }
  // The MyFactionRecord goes (freed, out of the window manager first).
  void FreeMyFactionRecord() { state_.MyFactionRecord.reset(); }
  // The OrgManOnLine goes (freed, out of the window manager first).
  void FreeOrgManOnLine() { state_.OrgManOnLine.reset(); }
  // The OrgRankForm goes (freed, out of the window manager first).
  void FreeOrgRankForm() { state_.OrgRankForm.reset(); }
  // The OrgRuleForm goes (freed, out of the window manager first).
  void FreeOrgRuleForm() { state_.OrgRuleForm.reset(); }
  // The PersonalMailForm goes (freed, out of the window manager first).
  void FreePersonalMailForm() { state_.PersonalMailForm.reset(); }
  // The ViewOrgRankForm goes (freed, out of the window manager first).
  void FreeViewOrgRankForm() { state_.ViewOrgRankForm.reset(); }

 private:
  OrgState& state_;
};
