// The handlers of the organisation messages that keep the
// client's copy of the organisations up to date: recommendations (0x4E),
// founding (0x4F), handing over and recalling the leader (0x50, 0x5B), rank
// changes (0x51), donations (0x52), titles (0x53), join answers (0x55),
// expulsions (0x56) and leaving (0x57). A note that names a player is made
// only for players on the player list; the changes of the message are made
// all the same.
#include <stdexcept>
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "features/org/org_received.h"
#include "graphics/kits/b_listbox.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_orgmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// False while there is no own role, so a true answer also means qm_Role1 is set. The cast matches
// the unsigned character id.
bool IsOwnRole(int32_t id) { return qm_Role1 && static_cast<uint32_t>(id) == qm_Role1->FCharacterId; }

// Null both for a missing player manager and for a player who is not listed, so callers test the
// result before using it.
Tqm_Player* ListedPlayer(int32_t id) { return qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr; }

std::string ListedName(int32_t id) {
  const Tqm_Player* p = ListedPlayer(id);
  return p ? p->GetName() : std::string();
}

// 0 stands for no organisation. Callers therefore check that an id is not 0 before comparing it
// with this one; otherwise a player without an organisation would match a message that carries 0.
uint16_t OwnOrganisation() { return qm_Role1 ? qm_Role1->GetOwnOrgId() : 0; }

// The player's organisation: his record on the list and, for the own role,
// the own player record.
void SetPlayerOrganisation(int32_t id, uint16_t org) {
  if (Tqm_Player* p = ListedPlayer(id)) p->OrgId = org;
  if (IsOwnRole(id) && qm_Role1) qm_Role1->SetOwnOrgId(org);
}

Tqm_Organization* OrganisationOf(uint16_t id) { return qm_OrgManager ? qm_OrgManager->FindOrg(id) : nullptr; }

// Clears member and rank together in every place the member holds. A place whose Member is 0
// counts as free and can be given out again by OnOrgRankChange.
void EmptyPlacesOf(Tqm_Organization& org, int32_t member) {
  for (Tqm_Organization::Place& place : org.Members)
    if (place.Member == static_cast<uint32_t>(member)) place = {};
}

void OrgNote(const std::string& text) { AddNote(text, 0); }

// An i64 as two little-endian words.
int64_t OrgI64(const FieldReader& r, size_t offset, const char* field) {
  // Both halves are widened to 64 bits before the shift, since shifting a 32-bit value by 32 is
  // undefined. A low word of 5 and a high word of 1 give 4294967301.
  const uint64_t low = r.U32(offset, field);
  const uint64_t high = r.U32(offset + 4, field);
  return static_cast<int64_t>(low | (high << 32));
}

}  // namespace

void OnOrgRecommend(const std::string& p) {
  const FieldReader r(p, "organisation recommendation (0x4E)");
  const int32_t recommender = r.NonNegativeI32(0, "recommender id");
  const int32_t recommended = r.NonNegativeI32(4, "recommended id");
  if (!qm_Role1) return;
  if (IsOwnRole(recommender)) {
    OrgNote("推举成功");
  } else if (IsOwnRole(recommended)) {
    // The count stops at 255 instead of going past it; the note is still shown then, with 255.
    if (qm_Role1->RecommendValue < 255) ++qm_Role1->RecommendValue;
    OrgNote("有人推举你，目前举荐值是" + std::to_string(qm_Role1->RecommendValue));
  }
}

void OnOrgFounded(const std::string& p) {
  const FieldReader r(p, "organisation founded (0x4F)");
  const int32_t founder = r.NonNegativeI32(0, "founder id");
  const uint16_t orgId = r.U16(4, "organisation id");
  const std::string name = CutAtCharacter(r.Rest(6, "organisation name"), 20);
  // The own role and the player record are updated before the organisation table is touched, so
  // they keep the new id even when the table is missing or full.
  if (IsOwnRole(founder) && qm_Role1) {
    qm_Role1->SetOwnOrgId(orgId);
    qm_Role1->RecommendValue = 0;
  }
  if (Tqm_Player* player = ListedPlayer(founder)) player->OrgId = orgId;
  if (!qm_OrgManager) return;
  // An organisation already in the table is reused: its name and first place are overwritten, its
  // other places stay as they are.
  Tqm_Organization* org = qm_OrgManager->FindOrg(orgId);
  if (!org) {
    // AddSlot throws when the table is full. Catching it here limits the loss to the table entry
    // and the founding note.
    try {
      org = qm_OrgManager->Items(qm_OrgManager->AddSlot(orgId));
    } catch (const std::length_error&) {
      LogWarning("organisation founded (0x4F): the organisation table is full, " + std::to_string(orgId) + " not kept");
      return;
    }
  }
  if (!org) return;
  org->Name = name;
  // The first place is the leader's, and rank 1 goes with it.
  org->Members[0] = {static_cast<uint32_t>(founder), 1};
  if (ListedPlayer(founder)) OrgNote(ListedName(founder) + "创立" + name + "组织");
}

void OnOrgLeaderHandover(const std::string& p) {
  const FieldReader r(p, "organisation leader handover (0x50)");
  const int32_t oldLeader = r.NonNegativeI32(0, "old leader id");
  const int32_t newLeader = r.NonNegativeI32(4, "new leader id");
  Tqm_Organization* org = OrganisationOf(r.U16(8, "organisation id"));
  if (!org) return;
  // The new leader's former place is vacated before he is seated; the other way round, this loop
  // would also wipe the seat just given. With 7 in place 0 and 9 in place 3, a handover to 9
  // leaves 9 in place 0 and place 3 free.
  for (Tqm_Organization::Place& place : org->Members)
    if (place.Member == static_cast<uint32_t>(newLeader)) place.Member = 0;
  // Only the member is replaced, so the first place keeps its rank.
  org->Members[0].Member = static_cast<uint32_t>(newLeader);
  if (ListedPlayer(oldLeader) && ListedPlayer(newLeader))
    OrgNote("「" + org->Name + "」" + "的" + ListedName(oldLeader) + "将帮主的位置让给" + ListedName(newLeader));
}

void OnOrgRankChange(const std::string& p) {
  const FieldReader r(p, "organisation rank change (0x51)");
  const int32_t member = r.NonNegativeI32(0, "member id");
  const uint8_t rank = r.U8(4, "rank");
  const uint16_t orgId = r.U16(5, "organisation id");
  // Done before the note's check below: if the own role is the member, OwnOrganisation() then
  // already returns the new id.
  SetPlayerOrganisation(member, orgId);
  Tqm_Organization* org = OrganisationOf(orgId);
  if (org) {
    bool listed = false;
    for (Tqm_Organization::Place& place : org->Members) {
      if (place.Member != static_cast<uint32_t>(member)) continue;
      // Set for rank 5 too, so that the member whose place is emptied is not seated again by the
      // search below.
      listed = true;
      if (rank == 5)
        place = {};
      else
        place.Rank = rank;
    }
    if (!listed) {
      // A member without a place takes the first free one; if none is free, the table stays
      // unchanged.
      for (Tqm_Organization::Place& place : org->Members)
        if (place.Member == 0) {
          place = {static_cast<uint32_t>(member), rank};
          break;
        }
    }
  }
  if (orgId != 0 && orgId == OwnOrganisation()) {
    // A member who is not on the player list is named from the scene's MemberName, or left blank
    // without a scene.
    const std::string name = ListedPlayer(member) ? ListedName(member) : (qm_SceneCtrl ? qm_SceneCtrl->MemberName : "");
    OrgNote(name + "在帮里的位阶改变");
  }
}

void OnOrgDonation(const std::string& p) {
  const FieldReader r(p, "organisation donation (0x52)");
  const uint32_t money = r.U32(0, "money left");
  const int64_t orgMoney = OrgI64(r, 4, "organisation money left");
  // The message carries the balance left, not the amount given, so the value replaces the old one
  // and nothing is subtracted.
  if (qm_Role1) qm_Role1->SetAttribute(60, money);
  OrgNote("目前尚余：" + std::to_string(money) + " " + "组织尚余：" + std::to_string(orgMoney));
}

void OnOrgTitle(const std::string& p) {
  const FieldReader r(p, "organisation title (0x53)");
  const int32_t giver = r.NonNegativeI32(0, "giver id");
  const int32_t receiver = r.NonNegativeI32(4, "receiver id");
  // The title has no length byte; it runs from offset 8 to the end of the message. It is only
  // shown, not stored.
  const std::string title(r.Rest(8, "title"));
  if (ListedPlayer(giver) && ListedPlayer(receiver))
    OrgNote(ListedName(giver) + "赠与" + ListedName(receiver) + "'" + title + "'" + "封号");
}

void OnOrgJoinAnswer(const std::string& p) {
  const FieldReader r(p, "organisation join answer (0x55)");
  const int32_t player = r.NonNegativeI32(0, "player id");
  const uint8_t answer = r.U8(4, "answer");
  const uint16_t orgId = r.U16(5, "organisation id");
  // A refusal changes no record. The organisation id has been read by then, so a refusal must
  // carry it as well.
  if (answer == 0) {
    if (ListedPlayer(player)) OrgNote(ListedName(player) + "拒绝加入组织");
    return;
  }
  // Set before the comparison, so that the own role's joining is noted too: its organisation is
  // already the new one.
  SetPlayerOrganisation(player, orgId);
  if (orgId != 0 && orgId == OwnOrganisation() && ListedPlayer(player))
    OrgNote(ListedName(player) + "同意加入组织");
}

void OnOrgExpel(const std::string& p) {
  const FieldReader r(p, "organisation expulsion (0x56)");
  const int32_t expelling = r.NonNegativeI32(0, "expelling player id");
  const int32_t expelled = r.NonNegativeI32(4, "expelled player id");
  // The message holds no organisation id; the expelling player's record supplies it, so an
  // unlisted one brings no note.
  const Tqm_Player* by = ListedPlayer(expelling);
  if (by && by->OrgId != 0 && by->OrgId == OwnOrganisation()) {
    if (ListedPlayer(expelled))
      OrgNote(ListedName(expelling) + "将" + ListedName(expelled) + "逐出组织");
    else if (IsOwnRole(expelling))
      OrgNote(ListedName(expelling) + "将" + (qm_SceneCtrl ? qm_SceneCtrl->MemberName : "") + "逐出组织");
  }
  // Cleared after the note: if the own role is the one expelled, OwnOrganisation() would already
  // be 0 above and the note would be lost. It runs whether or not a note was made.
  SetPlayerOrganisation(expelled, 0);
}

void OnOrgLeave(const std::string& p) {
  const FieldReader r(p, "organisation leave (0x57)");
  const int32_t leaving = r.NonNegativeI32(0, "leaving player id");
  Tqm_Player* player = ListedPlayer(leaving);
  // Only the player's record tells which organisation he leaves, so nothing can be done for an
  // unlisted player.
  if (!player) return;
  // Copied first, because the table lookup and the note both need the id that the last step sets
  // to 0.
  const uint16_t orgId = player->OrgId;
  if (Tqm_Organization* org = OrganisationOf(orgId)) EmptyPlacesOf(*org, leaving);
  if (orgId != 0 && orgId == OwnOrganisation()) OrgNote(player->GetName() + "已经脱离组织");
  SetPlayerOrganisation(leaving, 0);
}

void OnOrgLeaderRecalled(const std::string& p) {
  const FieldReader r(p, "organisation leader recalled (0x5B)");
  const int32_t oldLeader = r.NonNegativeI32(0, "old leader id");
  const int32_t newLeader = r.NonNegativeI32(4, "new leader id");
  Tqm_Organization* org = OrganisationOf(r.U16(8, "organisation id"));
  if (!org) return;
  // The new leader's old place is emptied before he takes over the other one; in reverse order
  // this loop could clear the place he was just given.
  for (Tqm_Organization::Place& place : org->Members)
    if (place.Member == static_cast<uint32_t>(newLeader)) {
      place = {};
      break;
    }
  // The leader's place is found by the old leader's id, not by position, and is rewritten with
  // rank 1. With {7, 1} in place 0 and {9, 3} in place 4, replacing 7 by 9 leaves {9, 1} in place
  // 0 and place 4 empty.
  for (Tqm_Organization::Place& place : org->Members)
    if (place.Member == static_cast<uint32_t>(oldLeader)) {
      place = {static_cast<uint32_t>(newLeader), 1};
      break;
    }
  if (ListedPlayer(oldLeader) && ListedPlayer(newLeader))
    OrgNote(ListedName(oldLeader) + "的帮主位置被罢免，由" + ListedName(newLeader) + "来继任");
}
