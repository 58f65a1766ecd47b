// Code 169 sub-codes 90..94: the ring pair offered to another player, the
// summons to another player's side, their outcomes, and the own role's ring
// values.
#include <string>

#include "base/qm_fieldreader.h"
#include "features/org/drel_npctalk.h"
#include "features/org/org_module.h"
#include "features/org/org_received.h"
#include "features/skills/skills_module.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/notices.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// The player's name, "" for a player not in the players table.
std::string RingPlayerName(int32_t id) {
  const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr;
  return player ? player->GetName() : std::string();
}
bool RingPlayerKnown(int32_t id) { return qm_PlayerManager && qm_PlayerManager->Find(id); }

// The own player cannot come: practising, in a story talk of an NPC, in a
// group, or keeping a stall.
bool SummonedPlayerBusy() {
  if (SkillsModule::Get().IsPracticeShown()) return true;
  if (OrgModule::Get().IsNpcTalkShown()) return true;
  const Tqm_Man* own = OwnMan();
  return own && (own->Group != 0 || (own->StatusFlags1 & 8) != 0);
}

}  // namespace

// 90: a ring of the pair is offered; the answer goes out only while the
// cursor still holds one of the pair's rings.
void OnRingOffered(HandlerContext& ctx, const std::string& rest) {
  const FieldReader r(rest, "ring offered (169/90)");
  const int32_t asker = r.NonNegativeI32(0, "asker id");
  const uint16_t ring = r.U16(4, "ring item");
  if (qm_Cursor) qm_Cursor->UseItemId = ring;
  Tqm_MsgSender* sender = ctx.Sender();
  AskOkCancel(asker, "『" + RingPlayerName(asker) + "』" + "询问你是否愿意接受他的对戒",
              [sender](uint8_t answer, int32_t key) {
                if (!sender || !qm_Cursor || key < 0) return;
                const uint16_t item = qm_Cursor->UseItemId;
                if (item != 23045 && item != 23046) return;
                SendRingAnswer(*sender, static_cast<uint32_t>(key), answer == 1 ? 1 : 2, item);
              });
}

// 91: the outcome of an offered ring.
void OnRingAnswer(const std::string& rest) {
  const FieldReader r(rest, "ring outcome (169/91)");
  const int32_t id = r.NonNegativeI32(0, "player id");
  const uint8_t outcome = r.U8(4, "outcome");
  if (!RingPlayerKnown(id)) return;
  const std::string name = "『" + RingPlayerName(id) + "』";
  if (outcome == 1) AddNote(name + "同意收下你的对戒", 2);
  else if (outcome == 2) AddNote(name + "拒绝收下你的对戒", 2);
}

// 92: a summons; a busy player answers 3 at once, unasked.
void OnSummons(HandlerContext& ctx, const std::string& rest) {
  const int32_t summoner = FieldReader(rest, "summons (169/92)").NonNegativeI32(0, "summoner id");
  if (SummonedPlayerBusy()) {
    if (ctx.Sender()) SendSummonsAnswer(*ctx.Sender(), static_cast<uint32_t>(summoner), 3);
    return;
  }
  Tqm_MsgSender* sender = ctx.Sender();
  AskOkCancel(summoner, "是否愿意接受『" + RingPlayerName(summoner) + "』" + "的召唤",
              [sender](uint8_t answer, int32_t key) {
                if (sender && key >= 0) SendSummonsAnswer(*sender, static_cast<uint32_t>(key), answer == 1 ? 1 : 2);
              });
}

// 93: the outcome of a summons.
void OnSummonsRefused(const std::string& rest) {
  const FieldReader r(rest, "summons outcome (169/93)");
  const int32_t id = r.NonNegativeI32(0, "player id");
  const uint8_t outcome = r.U8(4, "outcome");
  if (!RingPlayerKnown(id)) return;
  const std::string name = "『" + RingPlayerName(id) + "』";
  if (outcome == 2) AddNote(name + "不同意被召唤", 2);
  else if (outcome == 3) AddNote(name + "忙碌中...", 2);
  else if (outcome == 4) AddNote("场景位置不对", 0);
}

// 94: the own role's ring values, stored as they come.
void OnRingValues(const std::string& rest) {
  const FieldReader r(rest, "ring values (169/94)");
  const uint16_t ring = r.U16(0, "ring item");
  const uint16_t value = r.U16(2, "second value");
  const uint8_t flag = r.U8(4, "ring byte");
  if (!qm_Role1) return;
  qm_Role1->RingItem = ring;
  qm_Role1->RingValue = value;
  qm_Role1->RingByte = flag;
}
