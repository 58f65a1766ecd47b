#pragma once

// The org feature's windows and records (organisations, sects, friends,
// mail, weddings, invitations): what its module keeps to itself. Only the
// files of features/org/ (and the tests) reach it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/org/drel_orgfightday.h"
#include "features/org/drel_orgsnews.h"
#include "features/org/mib_editmailform.h"
#include "features/org/org_module.h"
#include "features/org/qm_maillists.h"
#include "graphics/qm_menuhandler.h"

class TDrel_AskMarry;
class TDrel_BookWedding;
class TDrel_ChannelHotKey;
class TDrel_FactionRule;
class TDrel_MessageForm;
class TDrel_MyFactionFeature;
class TDrel_MyFactionForm;
class TDrel_MyFactionMember;
class TDrel_MyFactionRecord;
class TDrel_NpcTalk;
class TDrel_RcvInvit;
class TDrel_ReadInvit;
class TDrel_SelectColor;
class TDrel_SendInvitation;
class TDrel_SetNoteColor;
class TDrel_Simulate;
class TDrel_StopListen;
class TDrel_WedGift;
class TMib_GroupPicForm;
class TMib_ListMailForm;
class TMib_Mail;
class TMib_ReadMailForm;
class TPelk_FriListForm;
class TPelk_MailListForm;
class TZor_ExpelGang;
class Tqm_AskJoinOrgForm;
class Tqm_OrgManOnLine;
class Tqm_OrgRankForm;
class Tqm_OrgRuleForm;
class Tqm_ViewOrgRankForm;

// The feature's windows and state: one object, made when the module is
// built (BuildModules); its constructor subscribes the feature to the game's
// events.
class OrgState {
 public:
  // The state of the module in use (the one the program built, or a
  // test's fresh one), which owns it: only the feature's files reach it.
  OrgState(const OrgState&) = delete;
  OrgState& operator=(const OrgState&) = delete;

  static OrgState& Of(OrgModule& module) { return *module.state_; }
  OrgState();

  // drel_askmarry
  // The open proposal window (null while none is open).
  OwnedForm<TDrel_AskMarry> DrelAskMarry;

  // drel_bookwedding
  // The open booking window (null while none is open).
  OwnedForm<TDrel_BookWedding> DrelBookWedding;

  // drel_channelsettings
  // The open windows (null while closed).
  OwnedForm<TDrel_SetNoteColor> DrelSetNoteColor;
  OwnedForm<TDrel_SelectColor> DrelSelectColor;
  OwnedForm<TDrel_ChannelHotKey> DrelChannelHotKey;

  // drel_factionrule
  // The rules window while it exists (null otherwise).
  OwnedForm<TDrel_FactionRule> FactionRule;

  // drel_myfactionfeature
  // The feature window while it exists (null otherwise).
  OwnedForm<TDrel_MyFactionFeature> MyFactionFeature;

  // drel_myfactionform
  // The sect command window while it exists (null otherwise).
  OwnedForm<TDrel_MyFactionForm> MyFactionForm;

  // drel_myfactionmember
  // The member window while it exists (null otherwise).
  OwnedForm<TDrel_MyFactionMember> MyFactionMember;

  // drel_myfactionrecord
  // The records window while it exists (null otherwise).
  OwnedForm<TDrel_MyFactionRecord> MyFactionRecord;

  // drel_npctalk
  // The open talk (null while none is open).
  OwnedForm<TDrel_NpcTalk> DrelNpcTalk;

  // drel_orgfightday
  // The open windows (null while none is open; the ranking: the newest).
  OwnedForm<TDrel_SetOrgFightDay> DrelSetOrgFightDay;
  OwnedForm<TDrel_ViewOrgFightDay> DrelViewOrgFightDay;
  // Every ranking window open, the newest last (a closed one leaves it;
  // declared before the windows, which leave it as they go).
  std::vector<TDrel_IntegrationRankOrg*> RankOrgWindows{};
  OwnedForm<TDrel_IntegrationRankOrg> DrelIntegrationRankOrg;

  // drel_orgsnews
  // Every war news window open, the newest last (a closed one leaves it;
  // declared before the windows, which leave it as they go).
  std::vector<TDrel_OrgsNews*> OrgsNewsWindows{};
  // The newest war news window (null when none is open); older ones stay
  // until their close button frees them.
  OwnedForm<TDrel_OrgsNews> DrelOrgsNews;
  // The bidding list (null while none is open).
  OwnedForm<TDrel_OrgCompetePrice> DrelOrgCompetePrice;

  // drel_rcvinvit
  // The open result list (null while none is open).
  OwnedForm<TDrel_RcvInvit> DrelRcvInvit;

  // drel_readinvit
  // The open invitation card (null while none is open).
  OwnedForm<TDrel_ReadInvit> DrelReadInvit;

  // drel_sendinvitation
  // The open send window (null while none is open).
  OwnedForm<TDrel_SendInvitation> DrelSendInvitation;

  // drel_simulate
  // The guide and its final message window while they exist (null otherwise).
  OwnedForm<TDrel_Simulate> DrelSimulate;
  OwnedForm<TDrel_MessageForm> DrelMessageForm;

  // drel_stoplisten
  // The open lists window (null while none is open).
  OwnedForm<TDrel_StopListen> DrelStopListen;

  // drel_wedgift
  // The open gift window (null while none is open).
  OwnedForm<TDrel_WedGift> DrelWedGift;

  // mib_editmailform
  // The writing window of each kind (null when none is open): personal (also
  // the service centre), organisation, sect, love letter.
  OwnedForm<TMib_EditMailForm> PersonalMailForm;
  OwnedForm<TMib_EditMailForm> OrgMailForm;
  OwnedForm<TMib_EditMailForm> SectMailForm;
  OwnedForm<TMib_EditMailForm> LoveLetterMailForm;
  // The body of the last send (a new window starts with it); cleared by a close.
  std::string LastMailBody{};
  // The recipients the friend picker builds, each name followed by ",".
  std::string MailRecipientText{};
  // Set while the personal window writes to the service centre.
  uint8_t ServiceCentreMail = 0;

  // mib_grouppicform
  // The strip of the game stage; null outside it.
  OwnedForm<TMib_GroupPicForm> GroupPicForm;

  // mib_listmailform
  // The mailbox list while it exists (null otherwise).
  OwnedForm<TMib_ListMailForm> MibListMailForm;

  // mib_mail
  // The mailbox list (code 62; null until the first list, and again after the
  // mailbox window is destroyed) and the mail being read (code 70; null until
  // the first mail, and again after the reading window is destroyed).
  std::unique_ptr<TMib_Mail> MailListStore;
  std::unique_ptr<TMib_Mail> MailReadStore;

  // mib_readmailform
  // The reading window while it exists (null otherwise).
  OwnedForm<TMib_ReadMailForm> MibReadMailForm;

  // pelk_frilistform
  // The picker while it is open (null otherwise).
  OwnedForm<TPelk_FriListForm> PelkFriListForm;

  // pelk_maillistform
  // The list while it is open (null otherwise).
  OwnedForm<TPelk_MailListForm> PelkMailListForm;

  // qm_askjoinorgform
  // The invitation and the member list while open (null otherwise).
  OwnedForm<Tqm_AskJoinOrgForm> AskJoinOrgForm;
  OwnedForm<Tqm_OrgManOnLine> OrgManOnLine;

  // qm_maillists
  // The mail tables of the running game.
  Tqm_MailLists MailLists{};

  // qm_orgrankform
  // The rank editor opened last, while it is open (null otherwise).
  OwnedForm<Tqm_OrgRankForm> OrgRankForm;

  // qm_orgruleform
  // The rule window while one is open (null otherwise).
  OwnedForm<Tqm_OrgRuleForm> OrgRuleForm;

  // qm_vieworgrankform
  // The rank view while one is open (null otherwise).
  OwnedForm<Tqm_ViewOrgRankForm> ViewOrgRankForm;

  // zor_expelgang
  // The form while open (null otherwise).
  OwnedForm<TZor_ExpelGang> ExpelGangForm;

  // org_received_partner
  // The character whose partner invitation is asked (code 179 sub-code 1).
  uint32_t PartnerInviterId = 0;

  // org_received_windows
  // The money of one feeding unit of the organisation's holy beast (the
  // rank view shows it).
  int32_t BeastFeedingPerUnit = 0;

  // org_received_positions
  // The three contested positions of map 2800 as received (45 bytes each:
  // byte 28 the holding side 0..2, bytes 29..44 the holder's name as a
  // short text), and the ranking entries 1..3 (element 0 unused) they give:
  // the holder's name and the side of its statue (1 or 2; 0 none).
  std::array<std::array<uint8_t, 45>, 3> ContestedPositions{};
  struct RankEntry {
    std::string Name;
    uint8_t Side = 0;
  };
  std::array<RankEntry, 4> RankEntries{};
};
