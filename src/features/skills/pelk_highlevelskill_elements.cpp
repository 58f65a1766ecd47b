// The own role's element attack and defence values (sun, moon, star and
// ice): summed from the worn equipment's effects and gems, the charms
// carried, the equipment sets, two martial arts, the potion timers and the
// levels the server sends; and their panel on the character sheet.
#include <algorithm>
#include <cstdio>

#include "features/skills/pelk_highlevelskill.h"
#include "gamedata/const_texts.h"
#include "gamedata/item_groups.h"
#include "gamedata/item_table.h"
#include "graphics/widgets/qm_canvas.h"
#include "ui/qm_commandform.h"
#include "world/qm_role.h"

namespace {

// Keeps two running totals, ElementValues for sun, moon, star and plain values and IceValues for
// ice, and formats them for the character sheet. Each sum starts from zero and adds item effects,
// gems, carried items, potion timers and server levels, so it can be repeated without drifting.
// The series lie in attack and defence pairs, which lets the code address a value as series * 2 +
// side. Drawing reads the finished totals and lays the stance bonuses over them without storing
// them.
constexpr size_t kSunAttack = 0, kSunDefence = 1, kMoonAttack = 2, kMoonDefence = 3, kStarAttack = 4,
                 kStarDefence = 5, kPlainAttack = 6, kPlainDefence = 7;

// Adds one item effect to the element values (ice effects aside).
void AddElementEffect(std::array<int32_t, 8>& v, int32_t code, int32_t value) {
  switch (code) {
    case 2101: v[kSunAttack] += value; break;
    case 2102: v[kSunDefence] += value; break;
    case 2201: v[kMoonAttack] += value; break;
    case 2202: v[kMoonDefence] += value; break;
    case 2301: v[kStarAttack] += value; break;
    case 2302: v[kStarDefence] += value; break;
    case 47: v[kPlainAttack] += value; break;
    case 48: v[kPlainDefence] += value; break;
    case 2401:
    case 2601:
      v[kSunAttack] += value, v[kMoonAttack] += value, v[kStarAttack] += value;
      break;
    case 2402:
    case 2602:
      v[kSunDefence] += value, v[kMoonDefence] += value, v[kStarDefence] += value;
      break;
    default: break;
  }
}

void AddToDefences(std::array<int32_t, 8>& v, int32_t amount) {
  v[kSunDefence] += amount, v[kMoonDefence] += amount, v[kStarDefence] += amount;
}

// The three gem codes of a socket word.
struct GemCodes {
  uint8_t g1, g2, g3;
};
// The gems sit in the upper three groups of four bits, first gem highest; bits 2 and 3 hold the
// socket count that ApplyGemBonus reads.
GemCodes GemsOf(uint16_t word) {
  return {static_cast<uint8_t>((word >> 12) & 0xF), static_cast<uint8_t>((word >> 8) & 0xF),
          static_cast<uint8_t>((word >> 4) & 0xF)};
}

bool ArtIn(uint16_t id, std::initializer_list<uint16_t> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

// Adds the gems of one item, or takes them off when removing is not 0. Kinds 0 to 9 raise attack,
// 10 to 17 defence, higher ones nothing. Example for a weapon with word 0x426C: three sockets and
// gems 4, 2 and 6 give sun attack 15 + 20, moon attack 5 and sun defence 100.
void TPelk_HighLevelSkill::ApplyGemBonus(uint16_t itemId, uint16_t socketWord, uint8_t removing) {
  const uint8_t kind = gamedata::ItemRecordOfId(itemId).Kind();
  const bool weapon = kind <= 9;
  if (!weapon && kind > 17) return;
  const int32_t sign = removing == 0 ? 1 : -1;
  const size_t side = weapon ? 0 : 1;  // attack or defence of a series
  const auto add = [&](size_t series, int32_t amount) { ElementValues[series * 2 + side] += sign * amount; };
  const int sockets = (socketWord >> 2) & 3;
  const GemCodes g = GemsOf(socketWord);
  // A gem counts only when its socket exists, so stray codes beyond the socket count have no
  // effect.
  if (sockets >= 1) {
    if (g.g1 >= 1 && g.g1 <= 3) add(g.g1 - 1u, 5);
    else if (g.g1 >= 4 && g.g1 <= 6) add(g.g1 - 4u, 15);
  }
  if (sockets >= 2 && g.g2 >= 1 && g.g2 <= 3) add(g.g2 - 1u, 5);
  if (sockets >= 3) {
    if (g.g3 >= 1 && g.g3 <= 3) {
      add(g.g3 - 1u, 5);
    } else if (g.g3 >= 6 && g.g3 <= 8 && weapon) {
      const size_t series = g.g3 - 6u;
      // This gem works on both sides of its series, so it bypasses add, which is bound to the side
      // of the item.
      ElementValues[series * 2] += sign * 20;
      ElementValues[series * 2 + 1] += sign * 100;
    }
  }
  if (removing != 0)
    for (size_t i = 0; i < 6; ++i) ElementValues[i] = std::max(ElementValues[i], 0);
}

// Rebuilds the totals from zero; without a role they stay zero. The argument is ignored.
void TPelk_HighLevelSkill::SumEquipElementValues(uint8_t) {
  ElementValues = {};
  const Tqm_Role* role = qm_Role1;
  if (!role) return;
  for (const RoleEquipRec& e : role->Equip) {
    if (e.ItemId == 0 || gamedata::ItemIdGroupA(e.ItemId) == 1) continue;
    const gamedata::ItemDataRec& rec = gamedata::ItemRecordOfId(e.ItemId);
    for (int k = 0; k < 3; ++k)
      AddElementEffect(ElementValues, static_cast<int32_t>(rec.EffectCode(k)), static_cast<int32_t>(rec.EffectAmount(k)));
    // The gems of the items worn always count: the sum starts from nothing,
    // so taking the gems of the remaining items away would undo them.
    if (rec.U8(176) == 11) ApplyGemBonus(e.ItemId, e.Word, 0);
  }
  if (role->WearsEquipSet(1)) AddToDefences(ElementValues, 400);
  if (role->WearsEquipSet(2)) AddToDefences(ElementValues, 30);
  if (role->CompareItemCount(58396, 0, 1)) ElementValues[kSunDefence] += 100;
  if (role->CompareItemCount(58397, 0, 1)) ElementValues[kMoonDefence] += 100;
  if (role->CompareItemCount(58398, 0, 1)) ElementValues[kStarDefence] += 100;
  // These tests are independent, so the bonuses stack: all three together give 200 + 250 + 300 =
  // 750 on each defence.
  if (role->CompareItemCount(58404, 0, 1)) AddToDefences(ElementValues, 200);
  if (role->CompareItemCount(58405, 0, 1)) AddToDefences(ElementValues, 250);
  if (role->CompareItemCount(58406, 0, 1)) AddToDefences(ElementValues, 300);
  // Has to come after the reset and run once per sum, since it only adds to what is already there.
  AddSkillAndPotionBonus();
}

void TPelk_HighLevelSkill::AddSkillAndPotionBonus() {
  const Tqm_Role* role = qm_Role1;
  // Without the command panel the chosen arts are all 0, which matches neither test below, and
  // only the potions and server levels count.
  if (!role) return;
  // The arts of the automatic practice (the command panel's): the parry art
  // (kind C) and the ultimate internal force (kind B).
  const std::array<uint16_t, 3> chosen = qm_CommandForm ? qm_CommandForm->PracticeSkills : std::array<uint16_t, 3>{};
  const uint16_t first = chosen[2];
  if (ArtIn(first, {3827, 4010, 4018, 4019, 4020, 4021, 4247})) {
    for (int i = 0; i < role->SkillsInUse(); ++i) {
      const RoleSkillRec& s = role->FSkills[static_cast<size_t>(i)];
      if (s.SkillId != first || s.Level <= 100) continue;
      // The bonus begins at level 101 and grows by 1 every two levels: 101 and 102 give 1, 103
      // gives 2, 200 gives 50.
      AddToDefences(ElementValues, (s.Level - 101) / 2 + 1);
      break;
    }
  }
  const uint16_t second = chosen[1];
  if (second == 2202 || second == 3843 || (second >= 4023 && second <= 4032))
    AddToDefences(ElementValues, role->GetMartialLevel(second));
  // The index picks the defence of sun, moon and star in turn; a start time of 0 means no potion
  // is running. Entry 3 of both arrays belongs to ice and is used in SumEquipIceValues.
  for (size_t i = 0; i < 3; ++i) {
    if (DefencePillStart[i] != 0) ElementValues[i * 2 + 1] += 200;
    ElementValues[i * 2 + 1] += DefenceLevels[i] * 100;
  }
}

// Works in two passes, item effects first and gems second, because the gem pass can return early
// and must not cut off the effects. IceValues[0] is attack, [1] defence.
void TPelk_HighLevelSkill::SumEquipIceValues() {
  IceValues = {};
  const Tqm_Role* role = qm_Role1;
  if (!role) return;
  for (const RoleEquipRec& e : role->Equip) {
    if (e.ItemId == 0) continue;
    const gamedata::ItemDataRec& rec = gamedata::ItemRecordOfId(e.ItemId);
    for (int k = 0; k < 3; ++k) {
      const auto code = static_cast<int32_t>(rec.EffectCode(k));
      const auto value = static_cast<int32_t>(rec.EffectAmount(k));
      if (code == 2501 || code == 2601) IceValues[0] += value;
      if (code == 2502 || code == 2602) IceValues[1] += value;
    }
  }
  if (role->CompareItemCount(37147, 0, 1)) IceValues[1] += 100;
  if (DefencePillStart[3] != 0) IceValues[1] += 200;
  for (size_t pos = 0; pos < role->Equip.size(); ++pos) {
    const RoleEquipRec& e = role->Equip[pos];
    const int group = gamedata::ItemIdGroupA(e.ItemId);
    if (group >= 1 && group <= 3) continue;
    // These items end the ice sum before the level is added.
    if (ArtIn(e.ItemId, {11179, 12180, 13104, 14094, 29212, 32213})) return;
    if (e.ItemId == 0) continue;
    const GemCodes g = GemsOf(e.Word);
    // The place worn decides between attack and defence here, whereas ApplyGemBonus goes by the
    // kind of the item.
    const bool weaponPlace = pos == 5;
    int32_t& target = IceValues[weaponPlace ? 0 : 1];
    if (g.g1 == 11) target += 5;
    else if (g.g1 == 12) target += 15;
    if (g.g2 == 12) target += 5;
    if (g.g3 == 11) target += 5;
    else if (g.g3 == 12 && weaponPlace) IceValues[0] += 20, IceValues[1] += 100;
  }
  IceValues[1] += DefenceLevels[3] * 50;
}

// Reads pairs of a series code (1 to 4, ice last) and a level. Bytes 1, 3, 4, 2 set sun to 3 and
// ice to 2, worth 300 and 100 defence at the next sum. Series not named keep their level, unknown
// codes are skipped and an odd last byte is dropped.
void TPelk_HighLevelSkill::SetDefenceLevels(std::string_view payload) {
  for (size_t at = 0; at + 1 < payload.size(); at += 2) {
    const auto code = static_cast<uint8_t>(payload[at]);
    if (code >= 1 && code <= 4) DefenceLevels[code - 1u] = static_cast<uint8_t>(payload[at + 1]);
  }
}

// Steps by level within 70 to 200 and gives 0 outside it, also without a role. Level 120 gives 70,
// and 210 for the two arts counted threefold.
uint16_t TPelk_HighLevelSkill::MartialArtElementBonus(uint16_t skillId) {
  const uint16_t level = qm_Role1 ? qm_Role1->GetMartialLevel(skillId) : 0;
  uint16_t value = 0;
  if (level < 70 || level > 200) value = 0;
  else if (level <= 100) value = 50;
  else if (level <= 130) value = 70;
  else if (level <= 160) value = 80;
  else if (level <= 199) value = 90;
  else value = 100;
  return skillId == 4127 || skillId == 4130 ? static_cast<uint16_t>(value * 3) : value;
}

// Returns the texts in the fixed order that DrawElementPanel places them. The stance works on
// local copies, so drawing repeatedly never piles up its bonus.
std::array<std::string, 10> TPelk_HighLevelSkill::ElementPanelTexts(const ElementStance& stance) const {
  const auto& labels = gamedata::ElementLabels;
  char buf[64];
  const auto element = [&](size_t label, int32_t value) {
    // Copied into a string because the %s of snprintf needs a terminated text.
    const std::string l(labels[label]);
    std::snprintf(buf, sizeof buf, "%-4s%4s", l.c_str(), std::to_string(value).c_str());
    return std::string(buf);
  };
  const auto plain = [&](size_t label, int64_t value) {
    const std::string l(labels[label]);
    std::snprintf(buf, sizeof buf, "%-2s%5s", l.c_str(), std::to_string(value).c_str());
    return std::string(buf);
  };
  const Tqm_Role* role = qm_Role1;
  const int64_t attack = role ? role->FAttr41 : 0, defence = role ? role->FAttr42 : 0;
  std::array<int64_t, 3> defences = {ElementValues[kSunDefence], ElementValues[kMoonDefence], ElementValues[kStarDefence]};
  int64_t shownAttack = attack, shownDefence = defence;
  if (stance.Active) {
    // With art 4127 at level 120, stance level 5 and defence 300 this shows 210 + 300 + 15 = 525.
    // The 412801 stance adds its level once, not threefold.
    if (stance.Code == 412701) shownDefence = MartialArtElementBonus(4127) + defence + 3 * stance.Level;
    if (stance.Code == 412801)
      for (int64_t& d : defences) d = MartialArtElementBonus(4128) + d + stance.Level;
    if (stance.Code == 413001) shownAttack = MartialArtElementBonus(4130) + attack + 3 * stance.Level;
  }
  return {element(0, ElementValues[kSunAttack]),
          element(1, ElementValues[kMoonAttack]),
          element(2, ElementValues[kStarAttack]),
          element(3, static_cast<int32_t>(defences[0])),
          element(4, static_cast<int32_t>(defences[1])),
          element(5, static_cast<int32_t>(defences[2])),
          plain(6, shownAttack),
          plain(7, shownDefence),
          "冰攻" + std::to_string(IceValues[0]),
          "冰防" + std::to_string(IceValues[1])};
}

void TPelk_HighLevelSkill::DrawElementPanel(int32_t x, int32_t y, uint8_t flagA, uint8_t flagB,
                                            const ElementStance& stance) const {
  struct Place {
    uint16_t colour;
    int16_t ax, ay, bx, by, cx, cy;  // flag A = 1; flag B set; otherwise
  };
  // Row i belongs to text i of ElementPanelTexts; reordering one without the other puts values in
  // the wrong place and colour.
  static constexpr Place kPlaces[10] = {
      {0x001F, 82, 75, 82, 82, 82, 338},      {0xFFFF, 154, 75, 154, 82, 154, 338},
      {0x07E0, 227, 75, 227, 82, 227, 338},   {0x001F, 82, 103, 82, 110, 82, 366},
      {0xFFFF, 154, 103, 154, 110, 154, 366}, {0x07E0, 227, 103, 227, 110, 227, 366},
      {0xF800, 320, 316, 320, 361, 320, 361}, {0xFFE0, 387, 316, 387, 361, 387, 361},
      {0x07FF, 82, 316, 82, 338, 82, 110},    {0x07FF, 154, 316, 154, 338, 154, 110},
  };
  const std::array<std::string, 10> texts = ElementPanelTexts(stance);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  for (size_t i = 0; i < texts.size(); ++i) {
    const Place& p = kPlaces[i];
    // Flag A equal to 1 wins over flag B.
    const int32_t px = flagA == 1 ? p.ax : flagB != 0 ? p.bx : p.cx;
    const int32_t py = flagA == 1 ? p.ay : flagB != 0 ? p.by : p.cy;
    // The ice texts, 8 and 9, have no entry among the labels, so the index is held at 7; their
    // wrap width is the fixed 150.
    const auto labelBytes = static_cast<int32_t>(gamedata::ElementLabels[std::min<size_t>(i, 7)].size());
    const int32_t wrap = i < 6 ? 20 * labelBytes : i < 8 ? 40 * labelBytes : 150;
    canvas.DrawText(0, x + px, y + py, 0, p.colour, 0, wrap, 16, texts[i], true);
  }
}
