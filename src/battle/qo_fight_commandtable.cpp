// The menu lists of the command buttons: the martial skills the own role has
// chosen, each under the button of its slot, filtered by the weapon in hand;
// the unique skills under button 27; the school bar of battle mode 10; the
// title's preset skill of modes 11 and 13; the caption of the peace button.
#include <algorithm>
#include <initializer_list>

#include "battle/qm_qo.h"
#include "battle/qo_diffunit.h"
#include "battle/qo_fight.h"
#include "gamedata/const_records.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

bool TableIdIn(int32_t v, std::initializer_list<int32_t> ids) { return std::find(ids.begin(), ids.end(), v) != ids.end(); }

// The button whose menu a chosen-skill slot feeds (0: the slot feeds none).
int32_t ButtonOfSkillSlot(int32_t slot) {
  switch (slot) {
    case 0: case 1: case 2: case 3: case 4: case 11: return 3;
    case 5: return 17;
    case 6: return 19;
    case 7: return 18;
    case 8: return 5;
    case 9: return 6;
    case 10: return 16;
    case 14: return 4;
    default: return 0;
  }
}

// The slot a school weapon owns (-1 for any other item).
int32_t WeaponOwnSlot(uint16_t item) {
  switch (item) {
    case 15901: return 11;
    case 15902: return 0;
    case 15903: return 1;
    case 15904: return 2;
    case 15905: return 3;
    case 15906: return 4;
    default: return -1;
  }
}

}  // namespace

bool TQo_Fight::IsUniqueSkillForWeapon(int32_t skill, uint8_t type, uint16_t item) {
  if (skill < 5500 || skill > 5532) return false;
  if (TableIdIn(skill, {5500, 5502, 5504, 5508, 5511, 5513, 5515, 5518, 5523, 5524, 5525, 5527, 5529, 5530, 5531, 5532}))
    return type == 0 || type == 18 || item == 15901;
  if (TableIdIn(skill, {5501, 5503, 5505, 5512, 5514, 5516, 5526})) return type == 12 || item == 15904;
  if (skill == 5507 || skill == 5517) return type == 11 || item == 15902;
  if (TableIdIn(skill, {5509, 5519, 5528}))
    return type == 15 && !TableIdIn(item, {15901, 15902, 15903, 15904, 15906});
  if (TableIdIn(skill, {5510, 5520, 5521})) return type == 13 || type == 17 || item == 15906;
  if (skill == 5522) return type == 14 || item == 15903;
  return false;  // 5506: never
}

bool TQo_Fight::SkillBarredInMode10(int32_t skill, int32_t school) const {
  if (BattleMode != 10 || school < 10 || school > 32) return false;
  const int32_t family = skill / 100;
  switch (school) {
    case 12: return TableIdIn(family, {10, 11, 15, 19, 23, 25, 26, 32, 33, 36});
    case 15: return TableIdIn(family, {10, 11, 12, 19, 23, 25, 26, 32, 33, 36});
    case 19: return family != 19;
    case 26: return TableIdIn(family, {10, 11, 12, 15, 19, 23, 25, 32, 33, 36});
    case 32: return TableIdIn(family, {10, 11, 12, 15, 19, 23, 25, 26, 33, 36});
    default: return false;
  }
}

void TQo_Fight::RebuildCommandTable() {
  for (int32_t i = 1; i <= kButtonCount; ++i) CommandTable[i].SkillCount = 0;
  const Tqm_Man* man = OwnMan();
  const int32_t ownManId = man ? static_cast<int32_t>(man->Id) : 0;
  const int32_t school = man ? man->SchoolNo : 0;
  if (qm_Role1) {
    const Tqm_Role& role = *qm_Role1;
    const uint16_t item = role.Equip[5].ItemId;  // equipment slot 6: the weapon in hand
    const uint8_t type = WeaponKindCode(item);
    for (int32_t s = 0; s < Tqm_Role::kSpecialSkillCount; ++s) {
      const int32_t w = role.FSpecialSkills[static_cast<size_t>(s)];
      if (w == 0) continue;
      const int32_t button = ButtonOfSkillSlot(s);
      if (button == 0) continue;
      const bool unique = IsUniqueSkillForWeapon(w, type, item);
      const bool taken = (s == 0 && type == 11) || (s == 1 && type == 14) || (s == 2 && type == 12) ||
                         (s == 4 && type == 13) ||
                         (s == 3 && type == 15 && !TableIdIn(item, {15901, 15902, 15903, 15904, 15906})) ||
                         TableIdIn(s, {5, 7, 8, 9, 10, 14}) || s == WeaponOwnSlot(item) || unique ||
                         ((s == 6 || s == 11) && (type == 0 || type == 18 || item == 15901));
      if (!taken) continue;
      TableStructure& target = CommandTable[unique ? 27 : button];
      bool listed = false;
      for (int32_t k = 1; k <= target.SkillCount && k < static_cast<int32_t>(target.Skills.size()); ++k)
        listed = listed || target.Skills[static_cast<size_t>(k)].SkillId == w;
      // A menu shows at most 16 entries; a further skill is left out.
      if (!listed && !SkillBarredInMode10(w, school) && target.SkillCount < 16) {
        WugonRd& e = target.Skills[static_cast<size_t>(target.SkillCount + 1)];
        e.SkillId = w;
        ++target.SkillCount;
      }
      if (!unique && button == 17) {
        CommandTable[17].SkillCount = HasDeveloperInnerPowerMenu(ownManId) ? 9 : 7;
      }
    }
  }
  CommandTable[21].SkillCount = 10;
  CommandTableChanged = 1;
  // In the title battles of modes 11 and 13 every menu's last entry (entry 0
  // of an empty menu) is the own title's preset skill.
  if ((BattleMode == 11 || BattleMode == 13) && ViewMode != 6) {
    const uint8_t t = Players[0].RoleType;
    int32_t preset = -1;
    if (BattleMode == 11 && t >= 1 && t <= gamedata::ZOR_NpcMartial.size())
      preset = gamedata::ZOR_NpcMartial[t - 1u].presetSkill;
    if (BattleMode == 13 && t >= 1 && t <= gamedata::Eminent_Fight.size())
      preset = gamedata::Eminent_Fight[t - 1u].presetSkill;
    if (preset >= 0)
      for (int32_t i = 1; i <= kButtonCount; ++i) {
        TableStructure& b = CommandTable[i];
        b.Skills[static_cast<size_t>(std::clamp<int32_t>(b.SkillCount, 0, 16))].SkillId = preset;
      }
  }
  if (BoostFlagA) ResumePendingSpecialAttack();
  if (BoostFlagB) ResumePendingUniqueSkill();
}

void TQo_Fight::ResumePendingCommand(uint8_t command) {
  // The bytes of the own fighter's record after its special state (which
  // nothing sets) go, and the special item in use with them.
  Human& own = Players[0];
  own.GroupMarked = 0;
  own.Highlighted = 0;
  own.Score = 0;
  own.DeathStep = 0;
  PendingItemUse = 0;
  // The marks the last command left in the reach go first.
  CurCommand.Kind = 0;
  CurCommand.Stage = 0;
  Qo_DiffUnit::MarkReach(*this, 3, 0);
  CurCommand.Stage = 1;
  CurCommand.Kind = command;
  CurCommand.ChosenKind = command;
  AttackCommand(1);
}

void TQo_Fight::ResumePendingSpecialAttack() {
  ResumePendingCommand(3);
  BoostFlagA = 0;
}

void TQo_Fight::ResumePendingUniqueSkill() {
  ResumePendingCommand(27);
  BoostFlagB = 0;
}

void TQo_Fight::SetPeaceCaption(uint8_t panelMode) {
  static constexpr const char* kPeaceCaptions[] = {"和平(L)", "服务(L)", "全体(L)"};
  if (panelMode <= 2) CommandTable[34].Caption = kPeaceCaptions[panelMode];
}
