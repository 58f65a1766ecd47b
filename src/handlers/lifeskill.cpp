// Code 189: the one-line sub-codes of the life-skill family (offline
// practice, the slot machine, the money lock, the load bonus).
#include <string>

#include "base/qm_fieldreader.h"
#include "features/amusement/drel_laba.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

// 61: the offline-practice setting result.
void Tqm_StageCtrl::OnOfflinePracticeResult(const std::string& rest) {
  const uint8_t result = FieldReader(rest, "offline practice (189/61)").U8(0, "result");
  if (result == 1) AddNote(std::string("离线练功") + "设定成功", 0);
  if (result == 2) AddNote(std::string("离线练功") + "设定失败", 0);
}

// 62: the own role's slot-machine flag.
void Tqm_StageCtrl::OnSlotMachineFlag(const std::string& rest) {
  const uint8_t flag = FieldReader(rest, "slot-machine flag (189/62)").U8(0, "flag");
  if (qm_Role1) qm_Role1->SlotMachineFlag = flag;
}

// 65: a 32-bit value of the own role.
void Tqm_StageCtrl::OnOwnRoleValue65(const std::string& rest) {
  const int32_t value = FieldReader(rest, "role value (189/65)").I32(0, "value");
  if (qm_Role1) qm_Role1->Value65 = value;
}

// 71: the money lock; 0 and 1 are told, other values only stored.
void Tqm_StageCtrl::OnMoneyLockState(const std::string& rest) {
  const uint8_t state = FieldReader(rest, "money lock (189/71)").U8(0, "state");
  if (qm_Role1) qm_Role1->MoneyLock = state;
  if (state == 0) AddNote("钱庄已开锁", 3);
  if (state == 1) AddNote("钱庄已上锁", 3);
}

// 72: bonus chances of the slot machine; the line comes with or without
// the window.
void Tqm_StageCtrl::OnSlotBonusChance(const std::string& rest) {
  const uint16_t count = FieldReader(rest, "slot bonus (189/72)").U16(0, "chances");
  if (Drel_Laba) Drel_Laba->SetBonusCount(count);
  AddNote("恭喜获得\"拉霸加码送\"一次机会", 0);
}

// 74: the own role's load bonus (attribute 53: added to the maximum load).
void Tqm_StageCtrl::OnLoadBonus(const std::string& rest) {
  const uint16_t bonus = FieldReader(rest, "load bonus (189/74)").U16(0, "bonus");
  if (qm_Role1) qm_Role1->FLoadBonus = bonus;
}
