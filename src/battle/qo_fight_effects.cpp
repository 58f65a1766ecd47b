// The action effect set-up (effect kind, reach and hit area of an action)
// and the weapon-school rules: plain attack effects, weapon picture rows,
// the skills and school items a weapon allows.
#include <algorithm>
#include <initializer_list>
#include <unordered_map>

#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "gamedata/const_records.h"
#include "gamedata/item_table.h"
#include "graphics/wex_kfmanager.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// The shape code of an effect: the kind the skill data manager reports for
// it (kept in the battle's shape table once asked), 0 without the manager
// for an effect the table does not hold.
int32_t EffectKindOfId(int32_t effectId) {
  if (!qm_Qo) return 0;
  std::unordered_map<int32_t, int32_t>& shapes = qm_Qo->KFEffects.EffectShapes;
  if (const auto it = shapes.find(effectId); it != shapes.end()) return it->second;
  if (!KFManager) return 0;
  int32_t kind = 0;
  KFManager->NewEffect(effectId, kind, 0, 0);
  shapes[effectId] = kind;
  return kind;
}

bool IsFirearm(uint16_t weapon) { return weapon >= 14901 && weapon <= 14911; }

// The effect of a firearm art by the weapon.
int32_t FirearmArtEffect(uint16_t weapon) {
  static constexpr int32_t kEffects[] = {397401, 397501, 397601, 397701, 397801, 397901,
                                         398001, 398101, 401301, 401401, 401501};
  return kEffects[weapon - 14901];
}

// The reach of a firearm art by the weapon.
uint8_t FirearmArtReach(uint16_t weapon) {
  static constexpr uint8_t kReach[] = {2, 5, 8, 11, 5, 12, 2, 12, 11, 11, 11};
  return kReach[weapon - 14901];
}

// The effect of a puppet item, by groups of three items.
int32_t PuppetEffect(int32_t item) {
  static constexpr int32_t kEffects[] = {550001, 550801, 550401, 550101, 550301, 550501,
                                         550701, 551001, 552101, 550201, 550901};
  return kEffects[(item - 58603) / 3];
}

// The school code of the own weapon for the usability rules: the school
// weapons have codes of their own.
uint8_t OwnSchoolCode(uint16_t weapon) {
  switch (weapon) {
    case 15901: return 0;
    case 15902: return 11;
    case 15903: return 14;
    case 15904: return 12;
    case 15905: return 15;
    case 15906: return 13;
    default: return TQo_Fight::WeaponKindCode(weapon);
  }
}

bool PlainSchool(uint8_t code) { return code < 11 || code > 15; }

bool InList(int32_t v, std::initializer_list<int32_t> list) { return std::find(list.begin(), list.end(), v) != list.end(); }

// The own fighter is the own character with a firearm aimed by its art (command kind 3).
bool OwnFirearmArt(const TQo_Fight& f) {
  const Human& own = f.Players[0];
  const Tqm_Man* man = OwnMan();
  return man && static_cast<int32_t>(man->Id) == own.CharId && IsFirearm(own.WeaponId) &&
         f.CurCommand.ChosenKind == 3;
}

}  // namespace

uint8_t TQo_Fight::LevelBand(int32_t level, uint8_t scale) {
  if (scale == 0) {
    if (level < 0) return 8;
    if (level <= 2) return 1;
    if (level <= 4) return 2;
    if (level <= 8) return 3;
    if (level <= 16) return 4;
    if (level <= 32) return 5;
    if (level <= 64) return 6;
    if (level <= 128) return 7;
    return 8;
  }
  if (level < 0) return 8;
  if (level == 0) return 1;
  if (level <= 69) return 2;
  if (level <= 99) return 3;
  if (level <= 129) return 4;
  if (level <= 159) return 5;
  if (level <= 169) return 6;
  if (level <= 179) return 7;
  return 8;
}

uint8_t TQo_Fight::WeaponKindCode(uint16_t item) {
  if (item >= 101 && item <= 105) item = 0;
  if (item == 0) return 0;
  const uint8_t kind = gamedata::ItemRecordOfId(item).Kind();
  return kind >= 1 && kind <= 5 ? static_cast<uint8_t>(10 + kind) : 0;
}

int32_t TQo_Fight::PlainAttackEffect(uint8_t direct, int32_t value) {
  int32_t code = 0;
  if (direct == 0) code = value >= 0 && value <= 0xFFFF ? WeaponKindCode(static_cast<uint16_t>(value)) : 0;
  else code = value == 0 ? 0 : value + 10;
  switch (code) {
    case 11: return 800101;
    case 12: return 800301;
    case 13: return 800501;
    case 14: return 800201;
    case 15: return 800401;
    case 16: return 800701;
    default: return 801201;
  }
}

uint8_t TQo_Fight::WeaponPictureRow(uint16_t weapon) {
  switch (weapon) {
    case 15901: return 11;
    case 15902: return 0;
    case 15903: return 1;
    case 15904: return 2;
    case 15905: return 3;
    case 15906: return 4;
    default: break;
  }
  switch (WeaponKindCode(weapon)) {
    case 11: return 0;
    case 12: return 2;
    case 13: return 4;
    case 14: return 1;
    case 15: return 3;
    case 16: return 6;
    default: return 11;
  }
}

int32_t TQo_Fight::QuickSkillUsable(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(QuickSkills.size())) return 0;
  const int32_t skill = QuickSkills[static_cast<size_t>(index)];
  const uint8_t code = OwnSchoolCode(Players[0].WeaponId);
  bool usable = false;
  if (InList(skill, {5500, 5502, 5504, 5508, 5511, 5513, 5515, 5518, 5523, 5524, 5525, 5527, 5529, 5530, 5531, 5532}))
    usable = PlainSchool(code);
  else if (InList(skill, {5501, 5503, 5505, 5512, 5514, 5516, 5526})) usable = code == 12;
  else if (InList(skill, {5507, 5517})) usable = code == 11;
  else if (InList(skill, {5509, 5519, 5528})) usable = code == 15;
  else if (InList(skill, {5510, 5520, 5521})) usable = code == 13;
  else if (skill == 5522) usable = code == 14;
  return usable ? skill : 0;
}

bool TQo_Fight::SchoolItemUsable(uint16_t item) const {
  // The weapon in the own role's hand (the fighter's record without a role).
  const uint16_t weapon = qm_Role1 ? qm_Role1->Equip[5].ItemId : Players[0].WeaponId;
  const uint8_t code = OwnSchoolCode(weapon);
  if ((item >= 58603 && item <= 58611) || (item >= 58630 && item <= 58632)) return PlainSchool(code);
  if (item >= 58612 && item <= 58620) return code == 12;
  if (item >= 58621 && item <= 58623) return code == 11;
  if (item >= 58624 && item <= 58629) return code == 13;
  if (item >= 58633 && item <= 58635) return code == 15;
  return false;
}

void TQo_Fight::SetupActionEffect(uint8_t side, int32_t slot) {
  if (side != 0) {
    if (slot < 0 || slot >= kSideSlots) return;
    Human& n = Npcs[slot];
    if (n.KindId == 44008) {
      n.EffectId = 380601;
      n.EffectLevel = 1;
      n.Name.clear();
    }
    n.EffectKind = EffectKindOfId(n.EffectId);
    const int32_t k = n.KindId;
    uint8_t g = LevelBand(n.EffectLevel, 1);
    if ((k >= 44003 && k <= 44999 && k != 44008) || (k >= 41391 && k <= 41399)) g = 17;
    if (k == 38520) {
      g = LevelBand(n.EffectLevel, 0);
      BehaviourRecs[slot].Reach = g;
    }
    n.EffectSizeA = g;
    n.EffectSizeB = 0;
    if (n.PendingItemId == 0) {
      const int32_t kind = n.EffectKind;
      const bool plainShape = (kind >= 0 && kind <= 3) || kind == 6 || kind == 7;
      const bool substitute = k == 38179 && n.ObjectIndex != -1;
      if (n.ActionKind == 4) n.EffectSizeB = 1;
      else if (n.ActionKind == 3 && plainShape) n.EffectSizeB = n.EffectSizeA;
      else if (n.EffectLevel < 60 && !substitute) n.EffectSizeB = 0;
      else n.EffectSizeB = 1;
    }
    return;
  }

  Human& own = Players[0];
  const bool firearmArt = OwnFirearmArt(*this);
  if (firearmArt) {
    own.EffectId = FirearmArtEffect(own.WeaponId);
    own.EffectLevel = 1;
  }
  const bool puppet = PuppetItemId >= 58603 && PuppetItemId <= 58635;
  if (puppet) {
    SavedEffectId = own.EffectId;
    SavedEffectLevel = own.EffectLevel;
    SavedEffectKind = EffectKindOfId(own.EffectId);
    own.EffectId = PuppetEffect(PuppetItemId);
    own.EffectLevel = static_cast<uint16_t>(200 + 50 * ((PuppetItemId - 58603) % 3));
  }
  own.EffectKind = EffectKindOfId(own.EffectId);
  uint8_t g = LevelBand(own.EffectLevel, 0);
  if (puppet) {
    g = 8;
    own.EffectKind = 0;
  }
  if (own.EffectId == 398001) {
    own.EffectKind = 8;
    own.EffectLevel = 10;
  }
  int32_t a = own.EffectSizeA;
  int32_t b = 0;
  const uint8_t t = own.RoleType;
  if (BattleMode == 11) {
    own.EffectKind = t >= 1 && t <= 24 ? 10 : (t == 30 || t == 33) ? 0 : 4;
    own.EffectLevel = 100;
    a = (t == 30 || (t >= 33 && t <= 36)) ? 5 : 7;
  } else if (BattleMode == 13) {
    own.EffectKind = ((t >= 1 && t <= 9) || (t >= 13 && t <= 19) || t == 22 || t == 23) ? 10 : 4;
    own.EffectLevel = 100;
    // The reach stands in the last byte of the fighter's row of the
    // eminent-fight table; a row outside it leaves the level's band.
    a = t >= 1 && static_cast<size_t>(t) <= gamedata::Eminent_Fight.size() ? gamedata::Eminent_Fight[t - 1].attackRange : g;
  } else if (BattleMode == 19) {
    own.EffectKind = 8;
  } else {
    a = g;
  }
  const int32_t d = own.EffectId / 100;
  const int32_t level = own.EffectLevel;
  if (own.PendingItemId == 0) {
    if (InList(own.EffectId, {101901, 111301, 230601, 261501, 190701, 121201, 361101, 212301, 223301})) {
      own.EffectKind = 5;
      a = std::min(2 * a, 10);
      b = 4;
    } else if (InList(d, {1905, 1906, 1322, 1314})) {
      if (qm_Role1 && (qm_Role1->FSpecialSchoolMarker == 19 || qm_Role1->FSchoolFlagByte == 1)) {
        b = level < 10 ? 0 : level < 40 ? 1 : level < 80 ? 2 : level < 120 ? 3 : level <= 600 ? 4 : b;
      } else if (level >= 61 && d != 1905 && d != 1314) {
        b = 1;
      } else {
        a = 0;
        b = 0;
      }
    } else {
      const uint8_t kind = CurCommand.Kind;
      const int32_t shape = own.EffectKind;
      if (kind == 19) {
        a = g / 2 + 1;
        b = 0;
      } else if (kind == 17) {
        a = g / 2 + 1;
        b = 0;
        if ((CurCommand.SubKind == 1 &&
             InList(d, {1000, 1101, 2202, 2300, 2600, 2702, 2801, 3004, 3200, 3402, 3900, 3909})) ||
            (CurCommand.SubKind == 2 &&
             InList(d, {1200, 1500, 1900, 1905, 2202, 2300, 2500, 2702, 2801, 2802, 3004, 3402, 3910, 3921})))
          a = 0;
      } else if ((kind == 3 || kind == 27) && ((shape >= 0 && shape <= 3) || shape == 6 || shape == 7 || shape == 9)) {
        b = a;
      } else if (kind == 20) {
        b = 0;
      } else {
        b = level > 8 && kind != 4 ? 1 : 0;
      }
    }
  }
  const uint8_t mode = BattleMode;
  if ((d == 2613 || d == 3306) && level > 8 && mode != 11 && mode != 13 && mode != 15) {
    b = 1;
    a = std::min(2 * a, 8);
  }
  if (firearmArt) a = FirearmArtReach(own.WeaponId);
  if ((mode == 11 || mode == 13) && InList(d, {3926, 2107, 3306, 2509, 3833, 2613, 2930, 3827, 3957})) {
    b = 1;
    a = std::min(a, 8);
  }
  if (mode == 15) {
    own.EffectKind = 5;
    own.EffectId = 800901;
    own.EffectLevel = 300;
    a = 1;
    b = 0;
  }
  if (mode == 5 && (own.SideRole == 1 || own.SideRole == 2)) {
    own.EffectId = 100601;
    own.EffectKind = 1;
    a = b = own.SideRole == 1 ? 2 : 8;
    own.EffectLevel = own.SideRole == 1 ? 10 : 300;
  }
  if (mode == 19 && CurCommand.ChosenKind == 3) {
    // The team battle's command of the own hero, armed by the war window with
    // its effect (the war-mode attack or the chosen art): the shape, reach and
    // area the window worked out for it.
    own.EffectKind = War19AreaShape;
    a = War19Range;
    b = static_cast<int32_t>(std::min<uint32_t>(War19AreaSize, 255));
  }
  own.EffectSizeA = static_cast<uint8_t>(std::clamp(a, 0, 255));
  own.EffectSizeB = static_cast<uint8_t>(std::clamp(b, 0, 255));
}
