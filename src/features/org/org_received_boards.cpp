// Boards, lists and small notices of the server.
#include <algorithm>
#include <array>
#include <string>

#include "base/qm_fieldreader.h"
#include "features/competitions/competitions_module.h"
#include "features/org/org_module.h"
#include "features/org/org_received.h"
#include "features/pets/pets_module.h"
#include "gamedata/item_table.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// The line of a failed escort or delivery, by the goods taken away.
const char* EscortFailureLine(uint16_t id) {
  if (IdIn(id, 47001, 47036) || IdIn(id, 47091, 47114) || id == 47163) return "代送镖局包裹失败！";
  if (IdIn(id, 47037, 47072) || IdIn(id, 47085, 47090) || IdIn(id, 47115, 47138) || IdIn(id, 47147, 47161))
    return "保镖失败！";
  if (IdIn(id, 47073, 47084) || IdIn(id, 47139, 47146) || id == 47162) return "代送驿站信件失败！";
  if (IdIn(id, 51019, 51054) || IdIn(id, 51204, 51209) || IdIn(id, 51283, 51320) || id == 51501)
    return "保护雇主失败！";
  return nullptr;
}

}  // namespace

void OnEscortFailed(const std::string& p) {
  FieldReader r(p, "items taken away (0x6B)");
  while (r.Remaining() > 0) {
    const uint16_t id = r.NextU16("item id");
    const uint16_t word = r.NextU16("second word");
    const uint8_t itemByte = r.NextU8("item byte");
    const uint8_t count = r.NextU8("count");
    if (qm_Role1)
      for (int i = 0; i < count; ++i) qm_Role1->RemoveTakenItem(id, word, itemByte);
    if (const char* line = EscortFailureLine(id)) AddNote(line, 2);
  }
  PetsModule::Get().RefreshPetItems();
}

// Code 116: the bounty-hunter licence asked for (1 given, 2 already carried,
// 3 refused).
void OnBountyLicence(const std::string& p) {
  const uint8_t result = FieldReader(p, "bounty licence (0x74)").U8(0, "result");
  if (result == 1) {
    AddNote("您已成功领取赏金猎人执照", 0);
    // The licence carries the item table's default byte, as the server's copy.
    const uint8_t itemByte = gamedata::ItemIndexOfId(40147) != 0 ? gamedata::ItemRecordOfId(40147).U8(173) : 0;
    if (qm_Role1) qm_Role1->AddItem(40147, 0, itemByte, 0);
  } else if (result == 2) {
    AddNote("您身上已经有赏金猎人执照了", 0);
  } else if (result == 3) {
    AddNote("无法领取", 0);
  }
  CompetitionsModule::Get().EndPrizeHunterDialogs();  // the licence's answer ends the hunter's dialogs
}

// Code 145: a vote for an excellent mentor; the own role's count of votes
// (attribute 246) goes down for its own vote and up for a vote it gets. The
// line needs both names: it is left out when either player is not known.
void OnMentorVote(const std::string& p) {
  const FieldReader r(p, "mentor vote (0x91)");
  const int32_t voter = r.I32(0, "voter id");
  const int32_t mentor = r.I32(4, "mentor id");
  if (qm_Role1) {
    const auto own = static_cast<int64_t>(qm_Role1->FCharacterId);
    if (voter == own) --qm_Role1->FAttr246;
    if (mentor == own) ++qm_Role1->FAttr246;
  }
  const Tqm_Player* a = qm_PlayerManager ? qm_PlayerManager->Find(voter) : nullptr;
  const Tqm_Player* b = qm_PlayerManager ? qm_PlayerManager->Find(mentor) : nullptr;
  if (a && b) AddNote(a->GetName() + "崩滤" + b->GetName() + "为优良导师", 0);
}

// Code 152: the mail to the whole organisation (1 its price: the mail
// window opens addressed to every member, 2 the organisation's money does
// not reach, 3 sent to that many members). An empty payload does nothing.
void OnOrgMail(const std::string& p) {
  if (p.empty()) return;
  const FieldReader r(p, "organisation mail (0x98)");
  const uint8_t sub = r.U8(0, "sub-code");
  const int32_t value = r.I32(1, "value");
  switch (sub) {
    case 1:
      OrgModule::Get().OpenOrgMail();
      if (qm_ControlForm) qm_ControlForm->MailKind = 3;
      AddNote("寄信给全组织人员，共需花费：" + std::to_string(value), 0);
      break;
    case 2:
      AddNote("组织里的钱不够，需花费：" + std::to_string(value), 0);
      if (qm_ControlForm && qm_ControlForm->MailKind == 3) qm_ControlForm->MailKind = 0;
      break;
    case 3: AddNote("已经成功寄给" + std::to_string(value) + "人", 0); break;
    default: break;
  }
}

// 57: the top-ten board of a list the notice board asked for (ignored while
// one is open): the category, then up to ten names (length byte and bytes)
// each with a 64-bit number; a name that ends the message keeps 0, and a
// name longer than the rest of the message takes that rest.
void OnTopTenBoard(const std::string& payload) {
  if (CompetitionsModule::Get().IsTenBoardOpen()) return;
  // The whole message is read before the board is made: a broken one
  // raises its error and leaves no half-filled board behind.
  FieldReader r(payload, "top-ten board (57)");
  const uint8_t category = r.NextU8("category");
  std::array<std::string, 10> names;
  std::array<int64_t, 10> values{};
  for (size_t i = 0; i < 10 && r.Remaining() > 0; ++i) {
    const uint8_t n = r.NextU8("name length");
    names[i] = std::string(r.NextBytes(std::min<size_t>(n, r.Remaining()), "name"));
    if (r.Remaining() == 0) break;
    const uint64_t low = r.NextU32("value");
    const uint64_t high = r.NextU32("value");
    values[i] = static_cast<int64_t>(high << 32 | low);
  }
  CompetitionsModule::Get().ShowTopTenBoard(category, names, values);
}
