// The handlers of the social tables: the online players,
// the sects, the organisations, the parties and the travelling groups, the
// party invitation, the world-title lists, leaving one's sect and the
// players' values. Every handler reads its payload with the checked reader:
// a short payload ends it with an error, and the records it handled before
// stay (a record is read whole before anything of it is stored).
#include <algorithm>
#include <vector>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "features/items/items_module.h"
#include "features/org/org_received.h"
#include "features/sea/sea_module.h"
#include "features/skills/skills_module.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "platform/random.h"
#include "protocol/requests/combat.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandrules.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_factionmanager.h"
#include "world/qm_groupmanager.h"
#include "world/qm_manmanager.h"
#include "world/qm_manwalk.h"
#include "world/qm_orgmanager.h"
#include "world/qm_partymanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

Tqm_Player* PlayerById(int64_t id) {
  if (!qm_PlayerManager || id < 0 || id > INT32_MAX) return nullptr;
  return qm_PlayerManager->Find(static_cast<int32_t>(id));
}

Tqm_Man* SocialManInView(int64_t id) {
  if (!ManManager || id < 0 || id > UINT32_MAX) return nullptr;
  return ManManager->FindMan(static_cast<uint32_t>(id));
}

void Note(const std::string& text) {
  if (qm_NoteForm) qm_NoteForm->AddNote(text, 0);
}

// Player records (codes 0x40 and 0x60): a player id, then the record. A
// record of an id the table holds updates that record, so that a character's
// record made before never hides the server's newer one; what the record
// does not carry (the sect family's mark, the kid and list flags, the
// server tag) stays as it was.
void ReadPlayers(const std::string& p, const char* what, bool online) {
  std::string rest = p;
  while (!rest.empty()) {
    const FieldReader r(rest, what);
    const int32_t id = r.NonNegativeI32(0, "player id");
    std::string record = rest.substr(4);
    Tqm_Player read;
    read.LoadFromMessage(record);
    rest = std::move(record);
    if (!qm_PlayerManager) continue;
    Tqm_Player* player = qm_PlayerManager->Find(id);
    if (!player) player = qm_PlayerManager->Items(qm_PlayerManager->AddPlayer(id));
    player->Name = std::move(read.Name);
    player->SecondName = std::move(read.SecondName);
    player->Face = read.Face;
    player->Figure = read.Figure;
    player->Sect = read.Sect;
    player->SectName = std::move(read.SectName);
    player->OrgId = read.OrgId;
    player->OrgName = std::move(read.OrgName);
    player->PartyId = read.PartyId;
    StorePlayerInMan(*player);
    if (online && qm_NoteForm) qm_NoteForm->NotifyFriendOnline(id, 1);
  }
}

// Every player record's sect and organisation names from their tables, and
// the characters' records after them.
void RefreshNames() {
  if (!qm_PlayerManager) return;
  for (int32_t i = 0; i < qm_PlayerManager->GetHighWater(); ++i) {
    Tqm_Player* p = qm_PlayerManager->Items(i);
    if (!p) continue;
    p->SetSectName(FactionManager ? FactionManager->NameOf(p->Sect) : std::string());
    p->SetOrgName(qm_OrgManager ? qm_OrgManager->NameOf(p->OrgId) : std::string());
  }
}

// The party of a known player, or null.
Tqm_Party* PartyOf(const Tqm_Player* player) {
  if (!player || player->PartyId == 0 || !qm_PartyManager) return nullptr;
  return qm_PartyManager->FindParty(player->PartyId);
}

// The character leaves its travelling group (nothing without one).
void LeaveGroup(int64_t id) {
  const Tqm_Man* man = SocialManInView(id);
  if (!man || man->Group == 0 || !qm_GroupManager) return;
  if (Tqm_Group* g = qm_GroupManager->GroupOfLeader(static_cast<uint32_t>(man->Group)))
    g->RemoveMember(static_cast<uint32_t>(id));
}

// Every whole character `from` in text (double-byte characters walked as
// pairs) becomes `to`.
std::string ReplaceCharacter(const std::string& text, std::string_view from, std::string_view to) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const size_t n = static_cast<unsigned char>(text[i]) >= 0x80 && i + 1 < text.size() ? 2 : 1;
    if (text.compare(i, n, from) == 0) out += to;
    else out.append(text, i, n);
    i += n;
  }
  return out;
}

// Up to n ids from the rest of the payload; a first id of 0 is kept as 1.
template <size_t N>
void ReadHolders(FieldReader& r, std::array<uint32_t, N>& holders) {
  std::array<uint32_t, N> read{};
  for (size_t i = 0; i < N && r.Remaining() >= 4; ++i) read[i] = r.NextU32("holder");
  if (read[0] == 0) read[0] = 1;
  holders = read;
}

std::vector<uint32_t> ReadIds(FieldReader& r) {
  std::vector<uint32_t> ids;
  while (r.Remaining() >= 4) ids.push_back(r.NextU32("id"));
  return ids;
}

}  // namespace

void OnPlayers(const std::string& p) { ReadPlayers(p, "players (0x40)", false); }

void OnFriendsOnline(const std::string& p) { ReadPlayers(p, "friends online (0x60)", true); }

void OnPlayerValue(const std::string& p) {
  const FieldReader r(p, "player value (0x96)");
  const uint32_t id = r.U32(0, "player id");
  const uint16_t value = r.U16(4, "value");
  if (Tqm_Player* player = PlayerById(id)) player->Value150 = value;
}

void OnSects(const std::string& p) {
  const FieldReader r(p, "sects (0x43)");
  const uint16_t count = r.U16(0, "count");
  if (FactionManager) FactionManager->LoadList(count, r.Rest(2, "sect records"));
  RefreshNames();
}

void OnOrganisations(const std::string& p) {
  std::string rest = p;
  const bool simplified = IsSimplifiedMode(false);
  while (!rest.empty()) {
    const FieldReader r(rest, "organisations (0x44)");
    const uint16_t id = r.U16(0, "organisation id");
    std::string record = rest.substr(2);
    Tqm_Organization read;
    read.LoadFromMessage(record);
    rest = std::move(record);
    if (!qm_OrgManager) continue;
    Tqm_Organization* org = qm_OrgManager->Items(qm_OrgManager->AddSlot(id));
    read.Id = id;
    if (simplified) read.Name = ReplaceCharacter(read.Name, "扛", "百").substr(0, 20);
    *org = std::move(read);
  }
  RefreshNames();
}

void OnParties(const std::string& p) {
  FieldReader r(p, "parties (0x45)");
  while (r.Remaining() > 0) {
    const uint16_t id = r.NextU16("party id");
    const int32_t leader = r.NextI32("leader id");
    const uint8_t n = r.NextU8("name length");
    const std::string_view name = r.NextBytes(n, "name");
    if (!qm_PartyManager) continue;
    Tqm_Party* party = qm_PartyManager->Items(qm_PartyManager->AddParty(id));
    party->Init(PlayerById(leader) ? leader : 0, name);
  }
  if (qm_GroupManager) qm_GroupManager->RebuildFromParties();
}

void OnPartyFormed(const std::string& p) {
  const FieldReader r(p, "party formed (0x2A)");
  const uint32_t leader = r.U32(0, "leader id");
  const uint16_t id = r.U16(4, "party id");
  const std::string_view name = r.Rest(6, "name");
  if (!qm_PartyManager) return;
  Tqm_Party* party = qm_PartyManager->Items(qm_PartyManager->AddParty(id));
  party->Init(0, name);
  if (Tqm_Player* player = PlayerById(leader)) {
    party->LeaderId = player->Id;
    player->PartyId = id;
    StorePlayerInMan(*player);
  }
  if (SocialManInView(leader) && qm_GroupManager && !qm_GroupManager->GroupOfLeader(leader))
    qm_GroupManager->AddGroup(leader, party->Name);
}

void OnPartyDisbanded(const std::string& p) {
  const FieldReader r(p, "party disbanded (0x2B)");
  const uint32_t leader = r.U32(0, "leader id");
  if (const Tqm_Player* player = PlayerById(leader); player && qm_PartyManager)
    qm_PartyManager->DeleteParty(player->PartyId);
  if (SocialManInView(leader) && qm_GroupManager) qm_GroupManager->DeleteGroup(leader);
}

namespace {
void PartyMemberGoes(const std::string& p, bool left) {
  const FieldReader r(p, left ? "party leave (0x2D)" : "party kick (0x2C)");
  const uint32_t member = r.U32(0, "member id");
  const Tqm_Player* player = PlayerById(member);
  if (Tqm_Party* party = PartyOf(player)) {
    if (left && party->LeaderId == player->Id) qm_PartyManager->DeleteParty(party->Id);
    else party->RemoveMember(player->Id);
  }
  LeaveGroup(member);
  if (static_cast<int64_t>(member) == OwnManOrRoleId()) Note(left ? "你已经离开队伍" : "你已被踢出队伍");
}
}  // namespace

void OnPartyKick(const std::string& p) { PartyMemberGoes(p, false); }

void OnPartyLeave(const std::string& p) { PartyMemberGoes(p, true); }

namespace {

// The answer to a party invitation: no, or yes while riding, answers 0
// (riding with its line); a yes to an inviter who rides a cart on the map
// sends nothing; any other yes answers 1 and closes the martial-skill study
// window, whose action then ends.
void AnswerTeamInvite(Tqm_MsgSender* sender, uint8_t answer, uint32_t inviter) {
  if (answer != 1) {
    if (sender) SendPartyAnswer(*sender, 0, inviter);
    return;
  }
  if (cmdrule::IsRiding()) {
    if (sender) SendPartyAnswer(*sender, 0, inviter);
    AddNote("骑马不可组队", 0);
    return;
  }
  if (SocialManInView(inviter) && SeaModule::Get().RidingCart(inviter) != 0) return;
  if (sender) SendPartyAnswer(*sender, 1, inviter);
  if (!SkillsModule::Get().CloseStudyWindow()) return;
  if (qm_SceneCtrl) qm_SceneCtrl->NextAction();
}

}  // namespace

void OnPartyInvite(HandlerContext& ctx, const std::string& p) {
  const FieldReader r(p, "party invitation (0x2E)");
  const uint32_t inviter = r.U32(0, "inviter id");
  if (!ManWalk || !ManWalk->CanReachMan(inviter)) {
    if (ctx.Sender()) SendPartyAnswer(*ctx.Sender(), 0, inviter);
    return;
  }
  const Tqm_Man* own = OwnMan();
  if (own && ((own->Figure >= 11 && own->Figure <= 18) || (own->Figure >= 138 && own->Figure <= 145))) return;
  const Tqm_Man* man = SocialManInView(inviter);
  if (!man) return;
  const Tqm_Player* player = PlayerById(inviter);
  if ((qm_SceneCtrl && qm_SceneCtrl->NoInvites) || ItemsModule::Get().IsBlockingWindowOpen()) {
    Note((player ? player->GetName() : man->Name) + "邀你加入队伍失败");
    return;
  }
  if (!man->GroupLeader || !qm_GroupManager) return;
  const Tqm_Group* group = qm_GroupManager->GroupOfLeader(inviter);
  if (!group) return;
  const std::string prompt =
      group->Name + "小队队长" + (player ? player->GetName() : man->Name) + " 想邀你加入队伍，接受吗？";
  Tqm_MsgSender* sender = ctx.Sender();
  // The question stands at a random place of its range.
  if (qm_OKCancelForm) {
    qm_OKCancelForm->SetLeft(150 + platform::Random(350));
    qm_OKCancelForm->SetTop(100 + platform::Random(200));
  }
  AskOkCancel(static_cast<int32_t>(inviter), prompt,
              [sender](uint8_t answer, int32_t key) { AnswerTeamInvite(sender, answer, static_cast<uint32_t>(key)); });
}

void OnPartyAndTitles(const std::string& p) {
  FieldReader r(p, "party answers and titles (0x2F)");
  const uint8_t sub = r.NextU8("sub-code");
  switch (sub) {
    case 1: {
      const uint32_t joinerId = r.NextU32("joiner id");
      const uint32_t leaderId = r.NextU32("leader id");
      const Tqm_Player* leader = PlayerById(leaderId);
      const uint16_t partyId = leader ? leader->PartyId : 0;
      Tqm_Player* joiner = PlayerById(joinerId);
      if (joiner) {
        joiner->PartyId = partyId;
        if (Tqm_Party* party = PartyOf(joiner)) party->AddMember(joiner->Id);
      }
      Tqm_Man* joinerMan = SocialManInView(joinerId);
      const bool joined = joinerMan && SocialManInView(leaderId) && qm_GroupManager &&
                          qm_GroupManager->AddMemberToGroup(leaderId, *joinerMan) >= 0;
      if (static_cast<int64_t>(joinerId) == OwnManOrRoleId()) Note("你已经加入队伍");
      else if (joined && qm_GroupManager->OwnGroupLeader == leaderId && joiner)
        Note(joiner->GetName() + " 加入你方队伍");
      break;
    }
    case 2: {
      const uint32_t refuserId = r.NextU32("refuser id");
      const uint32_t leaderId = r.NextU32("leader id");
      const Tqm_Player* refuser = PlayerById(refuserId);
      if (refuser && static_cast<int64_t>(leaderId) == OwnManOrRoleId()) Note(refuser->GetName() + " 拒绝加入你的队伍");
      break;
    }
    case 3: {
      const uint16_t id = r.NextU16("organisation id");
      if (qm_OrgManager) qm_OrgManager->FirstOrgId = id;
      break;
    }
    case 4:
      if (qm_PlayerManager) ReadHolders(r, qm_PlayerManager->TitleHolders1);
      break;
    case 5:
      if (FactionManager) FactionManager->LoadSchoolPosts(r.Rest(1, "school posts"));
      break;
    case 6: {
      const uint8_t v = r.NextU8("switch");
      if (FactionManager && (v == 1 || v == 2)) FactionManager->HomeCheckOff = v == 1 ? 1 : 0;
      break;
    }
    case 7: {
      const uint8_t v = r.NextU8("switch");
      const uint16_t sect = r.NextU16("sect number");
      if (!FactionManager) break;
      Tqm_FactionManager::Entry* e = FactionManager->Switch(sect);
      if (!e) throw TFieldError("party answers and titles (0x2F): sect " + std::to_string(sect) + " has no switch");
      if (v == 1 || v == 2) e->UniformFlag = v == 1 ? 1 : 0;
      break;
    }
    case 8: {
      const uint8_t on = r.NextU8("switch");
      if (!qm_PlayerManager) break;
      Tqm_PlayerManager& pm = *qm_PlayerManager;
      Tqm_Player* holder = PlayerById(pm.TitleHolders1[0]);
      if (on == 1) {
        if (holder && pm.SavedFigure == 0) pm.SavedFigure = holder->Figure;
        pm.TitleFigureId = pm.TitleHolders1[0];
      } else if (on == 0) {
        if (holder && pm.SavedFigure != 0) holder->Figure = pm.SavedFigure;
        pm.TitleFigureId = 0;
        pm.SavedFigure = 0;
      }
      break;
    }
    case 9:
      if (qm_PlayerManager) ReadHolders(r, qm_PlayerManager->TitleHolders2);
      break;
    case 10:
      if (qm_PlayerManager) ReadHolders(r, qm_PlayerManager->TitleHolders3);
      break;
    case 11:
      if (qm_PlayerManager) qm_PlayerManager->ListA = ReadIds(r);
      break;
    case 12: {
      if (!qm_PlayerManager) break;
      qm_PlayerManager->SetListB(ReadIds(r));
      break;
    }
    default:
      // Only sub-codes 1..12 carry a meaning.
      LogWarning("message 47 sub-code " + std::to_string(sub) + " without a meaning: ignored");
      break;
  }
}

namespace {

// Takes one carried item of each id 53818..53842 (the sect's items).
void RemoveSectItems() {
  if (!qm_Role1) return;
  for (uint16_t id = 53818; id <= 53842; ++id) qm_Role1->RemoveItemsById(id, 0, 1);
}

}  // namespace

void OnLeaveSect(const std::string& p) {
  const FieldReader r(p, "leave sect (0x7C)");
  const uint8_t result = r.U8(0, "result");
  Tqm_Role* role = qm_Role1;
  // Leaving costs inner power and skill levels: the school-bound skills go,
  // the others keep numerator / denominator of their levels.
  const auto scale = [role](uint8_t numerator, uint8_t denominator) {
    if (role) role->ScaleSkillLevels(numerator, denominator);
    SkillsModule::Get().RefreshSkillPanel();
  };
  const auto leave = [&](bool scaled) {
    if (role) role->RemoveItemsById(58137, 0, 4);  // the sect token
    Note("你已经脱离门派");
    RemoveSectItems();
    if (scaled) scale(1, 2);
    if (Tqm_Player* own = PlayerById(OwnManOrRoleId())) {
      own->Sect = 0;
      own->SectName.clear();
      StorePlayerInMan(*own);
    }
    if (role) {
      role->SetOwnSchool(0);
      role->FRankByte = 0;
    }
  };
  switch (result) {
    case 1: leave(true); break;
    case 2: Note("无法背叛门派"); return;
    case 3: scale(4, 5); break;
    case 4:
      scale(1, 2);
      RemoveSectItems();
      Note("你已经脱离门派");
      break;
    case 5: leave(false); break;
    default: return;
  }
  if (FactionManager) FactionManager->ApprenticeFlag = 0;
}

void OnRoleUpdate(const std::string& p) {
  FieldReader r(p, "role update (0x8A)");
  const uint8_t kind = r.NextU8("kind");
  // The server's regular ticks of the own role: items wear (timed tasks
  // run out), vital values recover.
  if (kind == 1 || kind == 2) {
    if (qm_Role1) kind == 1 ? qm_Role1->WearTick() : qm_Role1->RecoverTick();
    return;
  }
  if (kind != 3) {
    // Only kinds 1..3 carry a meaning.
    LogWarning("message 138 kind " + std::to_string(kind) + " without a meaning: ignored");
    return;
  }
  while (r.Remaining() >= 8) {
    const uint32_t id = r.NextU32("player id");
    const uint32_t value = r.NextU32("value");
    if (Tqm_Player* player = PlayerById(id)) player->Value138 = value;
  }
}
