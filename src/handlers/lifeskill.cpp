// Code 189: the in-place sub-codes of the life-skill family (fighter
// status marks, offline practice, the slot machine, the money lock, the
// load bonus).
#include <algorithm>
#include <stdexcept>
#include <string>

#include "base/qm_fieldreader.h"
#include "battle/qo_fight.h"
#include "features/lottery/lottery_module.h"
#include "handlers/handler_stage.h"
#include "handlers/handlers.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

// 20: status marks of fighters of the running battle: 9-byte records
// (kind, fighter id, value) to the end. On a first-side fighter kinds 1, 2,
// 3 and 24 set that status word (other kinds change nothing); ids from
// 100,000,000 on name a second-side fighter by its slot ((id mod
// 100,000,000) div 100,000) and kind id (id mod 100,000), which takes every
// kind into its first status word. Without a battle the marks have nowhere
// to go and are dropped.
void OnFighterStatusMarks(HandlerContext&, const std::string& rest) {
  if (!QoFight) return;
  TQo_Fight& fight = *QoFight;
  FieldReader r(rest, "fighter status marks (189/20)");
  for (size_t at = 0; at < rest.size(); at += 9) {
    const uint8_t kind = r.U8(at, "kind");
    const int32_t id = r.I32(at + 1, "fighter id");
    const uint32_t value = r.U32(at + 5, "value");
    Human* fighter = nullptr;
    int word = kind;
    if (id >= 100000000) {
      const int32_t slot = (id % 100000000) / 100000;
      if (slot < TQo_Fight::kSideSlots && fight.Npcs[slot].Present && fight.Npcs[slot].KindId == id % 100000)
        fighter = &fight.Npcs[slot];
      word = 1;
    } else {
      if (kind != 1 && kind != 2 && kind != 3 && kind != 24) continue;
      const int32_t index = fight.FindSide1ById(id);
      if (index >= 0 && index < TQo_Fight::kSideSlots) fighter = &fight.Players[index];
    }
    if (!fighter) continue;
    // The record's value is 32 bits, the status word 16: a larger one keeps
    // the word at its top, and the records after it still apply.
    fighter->Status[static_cast<size_t>(word)] = static_cast<uint16_t>(std::min<uint32_t>(value, 0xFFFF));
  }
}

// 61: the offline-practice setting result.
void OnOfflinePracticeResult(HandlerContext&, const std::string& rest) {
  const uint8_t result = FieldReader(rest, "offline practice (189/61)").U8(0, "result");
  if (result == 1) AddNote(std::string("离线练功") + "设定成功", 0);
  if (result == 2) AddNote(std::string("离线练功") + "设定失败", 0);
}

// 62: the own role's slot-machine flag.
void OnSlotMachineFlag(HandlerContext&, const std::string& rest) {
  const uint8_t flag = FieldReader(rest, "slot-machine flag (189/62)").U8(0, "flag");
  if (qm_Role1) qm_Role1->SlotMachineFlag = flag;
}

// 65: a 32-bit value of the own role.
void OnOwnRoleValue65(HandlerContext&, const std::string& rest) {
  const int32_t value = FieldReader(rest, "role value (189/65)").I32(0, "value");
  if (qm_Role1) qm_Role1->Value65 = value;
}

// 71: the money lock; 0 and 1 are told, other values only stored.
void OnMoneyLockState(HandlerContext&, const std::string& rest) {
  const uint8_t state = FieldReader(rest, "money lock (189/71)").U8(0, "state");
  if (qm_Role1) qm_Role1->MoneyLock = state;
  if (state == 0) AddNote("钱庄已开锁", 3);
  if (state == 1) AddNote("钱庄已上锁", 3);
}

// 72: the slot machine's bonus spin and the prize it will give; the line
// comes with or without the window.
void OnSlotBonusChance(HandlerContext&, const std::string& rest) {
  const uint16_t prize = FieldReader(rest, "slot bonus (189/72)").U16(0, "prize item");
  LotteryModule::Get().GiveSlotMachineBonusPrize(prize);
  AddNote("恭喜获得\"拉霸加码送\"一次机会", 0);
}

// 74: the own role's load bonus (attribute 53: added to the maximum load).
void OnLoadBonus(HandlerContext&, const std::string& rest) {
  const uint16_t bonus = FieldReader(rest, "load bonus (189/74)").U16(0, "bonus");
  if (qm_Role1) qm_Role1->FLoadBonus = bonus;
}
