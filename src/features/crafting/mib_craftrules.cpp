// The rules both crafting paths share: product sets, the spirit and load
// checks, the belt pouch's stand-in materials and the skill tests.
#include <string>

#include "features/crafting/mib_comchooseform2.h"
#include "gamedata/const_texts.h"
#include "world/qm_role.h"

// Each hook may be unset; callers test it before the call and then go on without it.
TCraftHooks CraftHooks;

namespace craft_rules {

// Written by CraftClick on its way to the star branch; it holds the result for the last product
// that got that far.
uint8_t PracticeFlag = 0;

bool IsPracticeProduct(uint16_t product) {
  return (product >= 61262 && product <= 61531) || (product >= 61544 && product <= 61723);
}

// On false, kind and group are left untouched, so callers must preset them or test the result.
bool PracticeSkillOf(uint16_t product, uint8_t& kind, uint8_t& group) {
  // Blocks of 30 in the order sword forging, tailoring, craftsman (from
  // 61262), smelting, weaving (from 61544), groups 1..3 within each skill.
  static constexpr uint8_t kFirstKinds[] = {8, 4, 2};
  static constexpr uint8_t kSecondKinds[] = {7, 3};
  if (product >= 61262 && product <= 61531) {
    // Product 61395 lies 133 past the start, in block 4: kind is kFirstKinds[1] = 4 and group is
    // 2.
    const int block = (product - 61262) / 30;
    kind = kFirstKinds[block / 3];
    group = static_cast<uint8_t>(block % 3 + 1);
    return true;
  }
  if (product >= 61544 && product <= 61723) {
    // Product 61650 lies 106 past the start, in block 3: kind is kSecondKinds[1] = 3 and group is
    // 1.
    const int block = (product - 61544) / 30;
    kind = kSecondKinds[block / 3];
    group = static_cast<uint8_t>(block % 3 + 1);
    return true;
  }
  return false;
}

bool IsLoadCheckedProduct(uint16_t product) { return product >= 49501 && product <= 49530; }

bool IsMerchantFigure(int figure) { return (figure >= 11 && figure <= 18) || (figure >= 138 && figure <= 145); }

bool InGarmentUpgrades(uint16_t product) {
  static constexpr uint16_t kFirsts[] = {20533, 20632, 20732, 22532, 22632, 22732, 25532, 25632,
                                         25732, 26532, 26632, 26732, 27532, 27633, 27733};
  // Each first id opens a run of four products, such as 20533..20536.
  for (uint16_t f : kFirsts)
    if (product >= f && product <= f + 3) return true;
  return false;
}

namespace {

bool CraftWeaponKind(int kind) { return (kind >= 11 && kind <= 15) || kind == 18; }

}  // namespace

bool InWeaponUpgrades(uint16_t product) {
  // The thousands give the kind and the rest the number: 15320 is kind 15, number 320, and belongs
  // to the set.
  const int r = product % 1000;
  return CraftWeaponKind(product / 1000) && r >= 201 && r <= 500;
}

bool InStarUpgrades(uint16_t product) {
  const int r = product % 1000;
  // Only the upper half of each hundred counts: 11560 is in the set, 11610 isn't.
  return CraftWeaponKind(product / 1000) && ((r >= 551 && r <= 600) || (r >= 651 && r <= 700) || (r >= 751 && r <= 800));
}

// Both limits drop by an eighth of the two attributes' sum. With a sum of 80 the items are used
// below 90 spirit, and at least 20 must be there afterwards.
bool HasEnoughSpirit() {
  if (!qm_Role1) return false;
  Tqm_Role& role = *qm_Role1;
  int64_t a = 0, b = 0;
  role.AttributeValue(32, a);
  role.AttributeValue(33, b);
  const int64_t s = (a + b) / 8;
  if (role.FSpirit < 100 - s) role.AutoUseSpiritItems();
  return role.FSpirit >= 30 - s;
}

// The pouch is the medicine chest: its count of the kind, -1 without one.
int32_t PouchCount(uint16_t itemId) {
  // -1 is below any needed count, so PouchCovers fails without a role or chest.
  if (!qm_Role1 || itemId == 0) return -1;
  return qm_Role1->ChestCount(itemId);
}

bool PouchRecord(uint16_t recordNo) {
  return (recordNo >= 1064 && recordNo <= 1179) || (recordNo >= 1185 && recordNo <= 1195);
}

bool PouchCovers(const ComPosRecipe& recipe) {
  for (const ComPosRecipe::Material& m : recipe.Materials) {
    // A zero count ends the material list; a recipe without materials counts as covered.
    if (m.Count == 0) break;
    if (PouchCount(m.ItemId) < static_cast<int64_t>(m.Count)) return false;
  }
  return true;
}

// Codes below 10000 are martial skills, compared by level. Without a role the check passes.
SkillCheck CheckSkill(int32_t code, uint16_t level) {
  if (!qm_Role1) return SkillCheck::Pass;
  if (code < 10000) return qm_Role1->CompareMartialLevel(static_cast<uint16_t>(code), 0, level) ? SkillCheck::Pass
                                                                                             : SkillCheck::MartialShort;
  // Only the basic life skills have an attribute of the role (190 + 2k);
  // the special codes below them and the advanced skills above them name
  // none, and the server decides those.
  if (code < 190000 || code >= 200000) return SkillCheck::Pass;
  // Code 190030 gives 2 * 3 + 190 = attribute 196. Higher codes in the range can run past 255 and
  // pass unchecked.
  const int32_t attr = 2 * (code / 10 - 19000) + 190;
  if (attr < 21 || attr > 255) return SkillCheck::Pass;
  return qm_Role1->CompareAttribute(static_cast<uint16_t>(attr), 0, level) ? SkillCheck::Pass
                                                                           : SkillCheck::AttributeShort;
}

// Groups 21..23 stand for the stored groups 1..3, while 20 and 24 accept a skill of any group.
bool HasAdvancedSkill(int32_t group, int32_t kind, int32_t level) {
  if (!qm_Role1) return false;
  const bool anyGroup = group == 20 || group == 24;
  const int32_t g = group >= 21 && group <= 23 ? group - 20 : group;
  for (const AdvancedSkillRec& s : qm_Role1->FAdvancedSkills)
    if (s.Kind == kind && (anyGroup || s.Group == g) && s.Points >= level) return true;
  return false;
}

bool RecipeAdvancedTest(const ComPosRecipe& recipe) {
  const int32_t code = recipe.SeriesCode;
  // Code 220030 splits into group 22, which matches stored group 2, and kind 30 / 10 + 1 = 4.
  return HasAdvancedSkill(code / 10000, (code % 1000) / 10 + 1, recipe.NeedSkillLevel);
}

std::string SkillText(int32_t code) {
  const auto name = [](const auto& table, int k) -> std::string {
    // An index outside the name table gives an empty name instead of reading past its end.
    return k >= 0 && k < static_cast<int>(table.size()) ? std::string(table[static_cast<size_t>(k)]) : std::string();
  };
  if (code < 10000) {
    if (code == 1905) return "回春妙手 ";
    if (code == 1906) return "慈悲疗法 ";
    return " ";
  }
  if (code < 190000) {
    if (code == 100081) return "基本毒术 ";
    if (code == 100091) return "基本医术 ";
    return " ";
  }
  if (code < 200000) return name(gamedata::LifeSkillNames, code / 10 - 19000) + " ";
  if (code >= 250000) return name(gamedata::ThirdLifeSkillNames, code / 10 - 25000);
  // The group digits are cut off, so 210030 and 220030 both use name 3 and differ only in the
  // suffix.
  const std::string advanced = name(gamedata::AdvancedLifeSkillNames, (code / 10) % 1000);
  if (code >= 210000 && code < 220000) return advanced + "(日)";
  if (code >= 220000 && code < 230000) return advanced + "(月)";
  if (code >= 230000 && code < 240000) return advanced + "(星)";
  return advanced + " ";
}

}  // namespace craft_rules
