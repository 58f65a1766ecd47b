// The in-place sub-codes of the life-skill family (code 189): fighter
// status marks, offline practice, the slot machine, the money lock, the
// load bonus.
#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

#include "base/qm_fieldreader.h"
#include "battle/qo_fight.h"
#include "features/lottery/lottery_module.h"
#include "features/skills/skills_received.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

// 20: statuses of fighters of the running battle: 9-byte records (kind,
// fighter id, value) to the end, each into one of the fighter's four status
// entries (its status words, mark and flags stay as they are). A
// first-side fighter takes kinds 1, 2, 3 and 24 into entries 1 to 4, on,
// with the value in both value fields (other kinds change nothing); ids
// from 100,000,000 on name a second-side fighter by its slot ((id mod
// 100,000,000) div 100,000), which takes any kind into entry 1, off, with
// the kind and the value in its first value field. Without a battle the
// statuses have nowhere to go and are dropped.
void OnFighterStatusMarks(const std::string& rest) {
  if (!QoFight) return;
  TQo_Fight& fight = *QoFight;
  FieldReader r(rest, "fighter statuses (189/20)");
  for (size_t at = 0; at < rest.size(); at += 9) {
    const uint8_t kind = r.U8(at, "kind");
    const int32_t id = r.I32(at + 1, "fighter id");
    const uint32_t value = r.U32(at + 5, "value");
    if (id >= 100000000) {
      const int32_t slot = (id % 100000000) / 100000;
      if (slot >= TQo_Fight::kSideSlots) continue;
      Human& fighter = fight.Npcs[static_cast<size_t>(slot)];
      if (!fighter.Present || fighter.CharId != id) continue;
      FighterStatusEntry& entry = fighter.StatusEntries[0];
      entry.Mark = '!';
      entry.Kind = kind;
      entry.On = 0;
      entry.Value1 = value;
      continue;
    }
    struct Entry {
      uint8_t kind;
      char mark;
    };
    static constexpr Entry kEntries[] = {{1, '!'}, {2, '"'}, {3, '#'}, {24, ';'}};
    const Entry* e =
        std::find_if(std::begin(kEntries), std::end(kEntries), [kind](const Entry& x) { return x.kind == kind; });
    if (e == std::end(kEntries)) continue;
    const int32_t index = fight.FindSide1ById(id);
    if (index < 0 || index >= TQo_Fight::kSideSlots) continue;
    FighterStatusEntry& entry =
        fight.Players[static_cast<size_t>(index)].StatusEntries[static_cast<size_t>(e - kEntries)];
    entry.Mark = e->mark;
    entry.On = 1;
    entry.Value1 = value;
    entry.Value2 = value;
  }
}

// 61: the offline-practice setting result.
void OnOfflinePracticeResult(const std::string& rest) {
  const uint8_t result = FieldReader(rest, "offline practice (189/61)").U8(0, "result");
  if (result == 1) AddNote(std::string("离线练功") + "设定成功", 0);
  if (result == 2) AddNote(std::string("离线练功") + "设定失败", 0);
}

// 62: the own role's slot-machine flag.
void OnSlotMachineFlag(const std::string& rest) {
  const uint8_t flag = FieldReader(rest, "slot-machine flag (189/62)").U8(0, "flag");
  if (qm_Role1) qm_Role1->SlotMachineFlag = flag;
}

// 65: a 32-bit value of the own role.
void OnOwnRoleValue65(const std::string& rest) {
  const int32_t value = FieldReader(rest, "role value (189/65)").I32(0, "value");
  if (qm_Role1) qm_Role1->Value65 = value;
}

// 71: the money lock; 0 and 1 are told, other values only stored.
void OnMoneyLockState(const std::string& rest) {
  const uint8_t state = FieldReader(rest, "money lock (189/71)").U8(0, "state");
  if (qm_Role1) qm_Role1->MoneyLock = state;
  if (state == 0) AddNote("钱庄已开锁", 3);
  if (state == 1) AddNote("钱庄已上锁", 3);
}

// 72: the slot machine's bonus spin and the prize it will give; the line
// comes with or without the window.
void OnSlotBonusChance(const std::string& rest) {
  const uint16_t prize = FieldReader(rest, "slot bonus (189/72)").U16(0, "prize item");
  LotteryModule::Get().GiveSlotMachineBonusPrize(prize);
  AddNote("恭喜获得\"拉霸加码送\"一次机会", 0);
}

// 74: the own role's load bonus (attribute 53: added to the maximum load).
void OnLoadBonus(const std::string& rest) {
  const uint16_t bonus = FieldReader(rest, "load bonus (189/74)").U16(0, "bonus");
  if (qm_Role1) qm_Role1->FLoadBonus = bonus;
}
