#include "battle/qm_qo.h"

#include <algorithm>

#include "battle/battle_skill_hooks.h"
#include "battle/qo_fight.h"
#include "graphics/wex_kfmanager.h"
#include "protocol/request_hooks.h"
#include "protocol/requests/combat.h"
#include "protocol/requests/sender.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

TQo* qm_Qo = nullptr;

bool TQo::IsTeamMember(int32_t id) const {
  return id != 0 && (TeamEntries[1].PlayerId == id || TeamEntries[2].PlayerId == id || TeamEntries[3].PlayerId == id);
}

namespace {
// An arts request clears the battle screen's value through this.
[[maybe_unused]] const bool kBattleScreenRequestHooksSet = [] {
  RequestHooks.ClearArtsValue = [](uint8_t slot) {
    if (qm_Qo) qm_Qo->ArtsValues[slot] = 0;
  };
  return true;
}();
}  // namespace

namespace {

// The hot keys choose no skill while a target is being picked (commands 12
// to 15), while the own fighter moves or acts, in battle modes 9 and 19 and
// under a command lock.
bool SkillHotkeysOpen(const TQo_Fight& f) {
  const Human& own = f.Players[0];
  const uint8_t current = f.CurCommand.Kind;
  return !(current >= 12 && current <= 15) && own.ActionKind == 0 && f.BattleMode != 9 && f.BattleMode != 19 &&
         own.SideRole != 1 && own.SideRole != 2;
}

// The skill hot-key set of a weapon: the martial-skill panel's category of
// its arts (0, 1, 2, 3, 4 or 6 for the weapon kinds, 11 for any other),
// which is the row of the weapon picture strip.
uint8_t WeaponHotkeySet(uint16_t weapon) { return TQo_Fight::WeaponPictureRow(weapon); }

// The school technique of hot-key slot 0..49 of the quick-skill list: its
// id when the own weapon suits it, 0 for an empty slot, -1 when the weapon
// does not suit it.
int32_t SchoolHotkeySkill(const TQo_Fight& f, int32_t slot) {
  if (slot < 0 || slot >= static_cast<int32_t>(f.QuickSkills.size())) return 0;
  if (f.QuickSkills[static_cast<size_t>(slot)] == 0) return 0;
  const int32_t usable = f.QuickSkillUsable(slot);
  return usable != 0 ? usable : -1;
}

uint16_t WeaponInHand(const TQo_Fight& f) { return qm_Role1 ? qm_Role1->Equip[5].ItemId : f.Players[0].WeaponId; }

std::string HotkeySkillName(int32_t id) { return KFManager ? KFManager->GetSkillName(id, 0) : std::string(); }

}  // namespace

// Ctrl+F1..F12 (SelectSkillByHotkey): the skill of that row of the
// martial-skill panel's category of the weapon in hand is put in hand (the
// note "选用" and its name, the request with the set as the slot) and
// command 3 is armed for the command table's rebuild; an empty row notes
// "无此武功热键".
void TQo::BattleHotkeyAssign(uint16_t key) {
  if (!QoFight || key < 112 || key > 123) return;
  TQo_Fight& f = *QoFight;
  if (!SkillHotkeysOpen(f)) return;
  const size_t slot = key - 112u;
  const uint8_t set = WeaponHotkeySet(WeaponInHand(f));
  const uint16_t skill = PanelSkill(set, slot);
  if (skill == 0) {
    AddNote("无此武功热键", 0);
    return;
  }
  AddNote("选用" + HotkeySkillName(skill), 0);
  if (qm_MsgSender) SendSelectWugon(*qm_MsgSender, set, skill);
  f.BoostFlagA = 1;
}

// Alt+F1..F12 (mode 0) or the assistant's modes 1..3 (slots 0..2): the
// school technique of that slot of the panel's list is put in hand (slot
// byte 16) and command 27 is armed; an empty slot notes "无此武功热键", a
// technique the weapon in hand does not suit "手上武器不符".
void SelectWugonByHotkey(uint16_t key, int32_t mode) {
  if (!qm_Qo || !QoFight) return;
  TQo_Fight& f = *QoFight;
  if (!SkillHotkeysOpen(f) || !f.KnowsUniqueSkill()) return;
  int32_t slot = 0;
  if (mode == 0) {
    if (key < 112 || key > 123) return;
    slot = key - 112;
  } else if (mode >= 1 && mode <= 3) {
    slot = mode - 1;
  } else {
    return;
  }
  // The school techniques as the martial-skill panel lists them.
  f.QuickSkills.fill(0);
  const size_t n = std::min<size_t>(PanelSkillCount(kPanelUniqueCategory), f.QuickSkills.size());
  for (size_t i = 0; i < n; ++i) f.QuickSkills[i] = PanelSkill(kPanelUniqueCategory, i);
  const int32_t skill = SchoolHotkeySkill(f, slot);
  if (skill == 0) {
    AddNote("无此武功热键", 0);
    return;
  }
  if (skill < 0) {
    AddNote("手上武器不符", 0);
    return;
  }
  AddNote("选用" + HotkeySkillName(skill), 0);
  if (qm_MsgSender) SendSelectWugon(*qm_MsgSender, 16, static_cast<uint16_t>(skill));
  f.BoostFlagB = 1;
}
