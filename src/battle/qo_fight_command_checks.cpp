// The command screen's checks: whether the own fighter may use a command
// now (and why not, in the message log), the ammunition of hidden-weapon
// arts, the lightness art's range, the reserved items given back, and the
// move marks of an open move command.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "base/qm_filelog.h"
#include "battle/battle_skill_hooks.h"
#include "battle/qm_qo.h"
#include "battle/qo_battlecmds.h"
#include "battle/qo_chipunit.h"
#include "battle/qo_diffunit.h"
#include "battle/qo_fight.h"
#include "battle/qo_fight_tick.h"
#include "battle/qo_zoneunit.h"
#include "gamedata/const_records.h"
#include "gamedata/item_table.h"
#include "graphics/wex_kfmanager.h"
#include "protocol/requests/battle.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"
#include "world/qm_role_levels.h"
#include "world/saved_shortcuts.h"

namespace {

// Compares by value over a short inline list, so a kind missing from the list simply gives false;
// an empty list would match nothing.
bool CheckKindIn(int32_t k, std::initializer_list<int32_t> list) {
  return std::find(list.begin(), list.end(), k) != list.end();
}
bool CheckKindBetween(int32_t k, int32_t low, int32_t high) { return k >= low && k <= high; }

// Before a scene controller exists the map counts as 0, which lies outside the ranges
// DuelStageScene tests, so no duel-stage rule applies then.
int32_t CheckSceneMap() { return qm_SceneCtrl ? qm_SceneCtrl->MapId : 0; }

// The duel-stage scenes of battle mode 10 where no hidden weapon may fly.
bool DuelStageScene(int32_t map) { return (map >= 1706 && map <= 1715) || map == 1717 || map == 1718; }

bool CheckIsFirearm(uint16_t weapon) { return weapon >= 14901 && weapon <= 14911; }

// The refusal of a command whose list is empty, by command kind.
const char* EmptyListRefusal(uint8_t k) {
  // Every kind that CheckCommand passes here has its own text. That matters, because an empty text
  // would count there as no refusal at all.
  switch (k) {
    case 3: case 19: case 27: return "尚未勾选武功或手上武器不符";
    case 4: return "尚未勾选暗器武功";
    case 5: return "尚未学会或未勾选毒术";
    case 6: return "尚未学会或未勾选医术";
    case 16: return "尚未学会或未勾选阵法";
    case 17: return "尚未学会或未勾选内功";
    case 18: return "尚未学会或未勾选轻功";
    default: return "";
  }
}

// The refusal of automatic fighting, by battle mode.
const char* AutoFightRefusal(uint8_t mode) {
  switch (mode) {
    case 5: return "无法于总坛内使用自动功能";
    case 11: return "无法于NPC比武大会中使用自动功能";
    case 13: return "无法于此战役中使用自动功能";
    default: return "";
  }
}

// Pending items that let every command pass at once.
bool FreePassItem(uint16_t item) { return CheckKindIn(item, {28267, 28268, 28271, 28272, 28331, 30004}); }

// With no own role loaded, a shared constant empty role is handed out, so CheckCommand can read
// role fields without testing for null each time.
const Tqm_Role& CheckRole() {
  static const Tqm_Role none;
  return qm_Role1 ? *qm_Role1 : none;
}

// The item record's required art and the level of it that the item asks.
constexpr size_t kAmmoRequiredArt = 158;
// These are byte offsets into the item record, read through its U16 accessor.
constexpr size_t kAmmoRequiredArtLevel = 160;
// The hidden-weapon proficiency the item needs.
constexpr size_t kAmmoRequiredLevel = 170;

// The fixed ammunition of an art (0: the art throws any ordinary hidden weapon).
uint16_t FixedAmmunition(int32_t art) {
  switch (art) {
    case 3607: case 3613: case 3616: return 16020;
    case 2509: return 16016;
    case 1331: case 1337: return 33814;
    case 3309: return 16013;
    case 3833: return 16017;
    default: return 0;
  }
}

bool OrdinaryHiddenWeapon(uint16_t id) {
  // The gaps at 16013, 16016, 16017 and 16020 are items that FixedAmmunition ties to particular
  // arts, so an art that throws ordinary weapons does not pick them up.
  return CheckKindBetween(id, 16001, 16012) || id == 16014 || id == 16015 || id == 16018 || id == 16019 ||
         CheckKindBetween(id, 16021, 16032);
}

// The role knows the art at the level (a level 0 asks only that it is learnt).
bool KnowsArtAt(const Tqm_Role& role, uint16_t art, uint16_t level) {
  // The first entry with the art's id decides, whatever its level; a later duplicate would not be
  // looked at. An art that is not listed fails even for level 0.
  for (int i = 0; i < role.SkillsInUse(); ++i) {
    const RoleSkillRec& s = role.FSkills[static_cast<size_t>(i)];
    if (s.SkillId == art) return s.Level >= level;
  }
  return false;
}

// The lightness art's range by its class and level.
uint8_t LightRangeByClass(int32_t cls, int32_t level) {
  struct Band {
    int32_t low, high;
    uint8_t range;
  };
  // One row for each class 0 to 5, with inclusive bands that meet without gaps. Class 2 at level
  // 35 gives range 3; class 5 gives 6 at level 99 and 8 at level 100. Level 0, or a level above
  // 600, matches no band and gives 0.
  static const std::initializer_list<Band> kBands[] = {
      {{1, 30, 1}, {31, 60, 2}, {61, 600, 3}},
      {{1, 25, 1}, {26, 50, 2}, {51, 75, 3}, {76, 600, 4}},
      {{1, 20, 2}, {21, 50, 3}, {51, 600, 4}},
      {{1, 20, 2}, {21, 50, 3}, {51, 75, 4}, {76, 600, 5}},
      {{1, 20, 2}, {21, 40, 3}, {41, 60, 4}, {61, 600, 5}},
      {{1, 20, 1}, {21, 40, 2}, {41, 60, 3}, {61, 80, 4}, {81, 99, 6}, {100, 600, 8}},
  };
  // Guards the array index and turns the -1 that LightArtClass returns for an unusable record into
  // range 0.
  if (cls < 0 || cls > 5) return 0;
  for (const Band& b : kBands[cls])
    if (level >= b.low && level <= b.high) return b.range;
  return 0;
}

// The class of a lightness art: its attribute record's curve factor,
// rounded, as the map's leap reads it; 1 for the arts 9999 and above, -1
// (no range) for an art without a record.
int32_t LightArtClass(uint16_t art) {
  if (art >= 9999) return 1;
  const int32_t i = KFManager ? KFManager->IndexOfSkill(art) : -1;
  if (i < 0 || static_cast<size_t>(i) >= KFManager->Attributes.size()) return -1;
  const float factor = KFManager->Attributes[static_cast<size_t>(i)].CurveA();
  // NaN, infinity and very large factors are dropped before the cast, since converting a float
  // that does not fit an int32_t is undefined. With the default rounding mode a half goes to the
  // even number, so 2.5 becomes class 2.
  if (!std::isfinite(factor) || std::fabs(factor) > 100.0f) return -1;
  return static_cast<int32_t>(std::nearbyint(factor));
}

}  // namespace

// Turns the own fighter's role type, a row number counted from 1, into the fighter type of the
// mode's table. It gives 0 outside modes 11 and 13 and for a number outside the table, and
// CheckCommand's class rules refuse nothing for 0.
uint8_t TQo_Fight::OwnRoleTypeClass() {
  if (BattleMode != 11 && BattleMode != 13) return 0;
  const uint8_t t = Players[0].RoleType;
  const size_t rows = BattleMode == 11 ? gamedata::ZOR_NpcMartial.size() : gamedata::Eminent_Fight.size();
  if (t < 1 || t > rows) {
    // The check can run on each command press, so the flag keeps the log to one warning until
    // something clears it.
    if (!RoleTypeWarned) {
      LogWarning("battle mode " + std::to_string(BattleMode) + ": the own fighter's role type " + std::to_string(t) +
                 " names no row of the role table; no role rule applies");
      RoleTypeWarned = 1;
    }
    return 0;
  }
  return BattleMode == 11 ? gamedata::ZOR_NpcMartial[t - 1].fighterType : gamedata::Eminent_Fight[t - 1].fighterType;
}

// Tests CurCommand.Kind, so the caller must set it first, and SubKind too for a list row. The
// rules run in a fixed order: an early true skips all later ones, including the fighter's states.
// It is not a pure query: it can write notes, flip a toggle, clear SubKind or send a message.
bool TQo_Fight::CheckCommand() {
  const uint8_t k = CurCommand.Kind;
  Human& own = Players[0];
  const Tqm_Role& role = CheckRole();
  const uint8_t mode = BattleMode;
  const int32_t map = CheckSceneMap();
  // Returns false so that a rule can refuse in one statement; with an empty text it refuses
  // without a note.
  auto refuse = [](const std::string& text) {
    if (!text.empty()) AddNote(text, 0);
    return false;
  };
  // 1..4: spectators, the puppet item, a decided non-lethal battle, the arena's toggles.
  if (ViewMode == 6) return refuse("观战中无法使用");
  if (PuppetItemId != 0 && CheckKindIn(k, {4, 5, 6, 16, 17, 19, 20}))
    return refuse("绝学泥偶效用仍在,不得使用此指令");
  if (Setup.OutcomeRules[0].NonLethal && ResultCode != 0 && own.Life <= 1 && (CheckKindBetween(k, 2, 9) || k == 27))
    return refuse("胜败已定,无法使用此功能");
  // Kinds 28 and 29 end here on these scenes: 28 flips the panel toggle and 29 does nothing. Both
  // return false, so AttackCommand has nothing left to run.
  if (IsOnMap1750Or1751() && (k == 28 || k == 29)) {
    if (k == 28) PanelViewToggle = PanelViewToggle ? 0 : 1;
    return false;
  }
  // 5..6: free passes and the rules of the battle mode.
  if (FreePassItem(own.PendingItemId)) return true;
  switch (mode) {
    case 5:
      // These two side roles skip every later rule, the fighter's states included. AttackCommand
      // gives them a fixed effect for kinds 3 and 27.
      if (own.SideRole == 1 || own.SideRole == 2) return true;
      break;
    case 10:
      if (k == 4 && DuelStageScene(map)) return false;
      break;
    case 11:
    case 13: {
      const uint8_t t = OwnRoleTypeClass();
      std::string text;
      // Classes 1 and 2 may use kind 3, classes 3 to 5 kind 4, and class 6 kind 6. Class 0 passes
      // all three tests.
      if (k == 3 && CheckKindBetween(t, 3, 6)) text = "只有攻击型,防御型角色可以使用";
      else if (k == 4 && (t == 1 || t == 2 || t == 6)) text = "只有暗器型角色可以使用";
      else if (k == 6 && CheckKindBetween(t, 1, 5)) text = "只有医疗型角色可以使用";
      // Asked only when the class rule has not already refused. The least inner power is 1 in mode
      // 11 and 10 in mode 13.
      if (text.empty() && CheckKindBetween(k, 3, 6) && own.InternalPower < (mode == 11 ? 1 : 10))
        text = "内力不足,无法使用";
      if (k == 27) text = "无法使用绝学";
      if (!text.empty()) return refuse(text);
      break;
    }
    case 14:
      if (BattleMap == 211400 && (CheckKindBetween(k, 2, 13) || CheckKindBetween(k, 15, 21) || k == 27 ||
                                  (qm_ControlForm && qm_ControlForm->BattleFlag == 1)))
        return false;
      break;
    case 19:
      // Mode 19 accepts whatever kind got past the general tests above; AttackCommand has already
      // dropped kinds 12 to 33 in this mode.
      return true;
    case 23:
    case 31:
      if (k == 4 || k == 16) return false;
      break;
    case 26:
      if (k == 34) {
        // The next of the event battle's modes after the one the server set
        // on the command panel (peace, service, all).
        const uint8_t current = qm_CommandForm ? qm_CommandForm->BattleModeByte : 0;
        // Steps 0 to 1, 1 to 2 and 2 back to 0; any larger value also wraps to 0. Only the request
        // is sent, the panel's own byte is not changed here.
        const uint8_t next = current + 1 >= 3 ? 0 : static_cast<uint8_t>(current + 1);
        if (qm_MsgSender) SendBattlePeaceChoice(*qm_MsgSender, next);
        return false;
      }
      // Kind 1 stays allowed inside the band, so the fighter can still walk out of it.
      if (k != 1 && Qo_ZoneUnit::InMoveOnlyBand(*this, own.Row, own.Col)) return false;
      break;
    default:
      break;
  }
  // 7: the zone battles.
  if (IsZoneBattle()) {
    if (OutcomeDecided && (CheckKindBetween(k, 2, 5) || k == 10 || k == 12 || CheckKindBetween(k, 16, 20) || k == 27))
      return refuse("总坛攻防结束,胜败已定,无法使用此功能");
    if (Qo_ZoneUnit::InSafeArea(*this, own.Row)) {
      std::string text;
      // ChooseListEntry copies the chosen row into SubKind before calling, so rows 4 to 6 of kind
      // 17 can be refused here while its other rows go on.
      if (k == 17 && CheckKindBetween(CurCommand.SubKind, 4, 6)) {
        text = "安全区域中无法攻击";
        // The refused row is cleared so that it does not linger in the command and get tested
        // again at the next press.
        CurCommand.SubKind = 0;
      }
      if (CheckKindBetween(k, 2, 5) || k == 19 || k == 20 || k == 27) text = "安全区域中无法攻击";
      if (k == 16) text = "安全区域内无法布阵";
      if (!text.empty()) return refuse(text);
    }
  }
  // 8: the commands' own rules.
  std::string text;
  // The index is capped at kButtonCount, so a larger kind reads the last entry instead of running
  // past the table.
  const TableStructure& button = CommandTable[std::min<int32_t>(k, kButtonCount)];
  // Picks the same entry as LastListSkill in the run code, the one at position SkillCount capped
  // at 16, so the skill checked is the one a list of a single entry runs.
  const int32_t listSkill = button.Skills[std::min<size_t>(button.SkillCount, 16)].SkillId;
  switch (k) {
    case 4:
      if (mode == 10 && DuelStageScene(map)) return false;
      break;
    case 5:
      // Both values need a thirteenth of their maximum and at least 20. With a maximum of 390 the
      // limit is 30; below a maximum of 260 the fixed 20 decides.
      if (role.FEssence < role.FMaxEssence / 13 || role.FSpirit < role.FMaxSpirit / 13 || role.FEssence < 20 ||
          role.FSpirit < 20)
        text = "精或神不足,无法使用";
      break;
    case 6:
      if (role.FEssence < role.FMaxEssence / 6 || role.FSpirit < role.FMaxSpirit / 6) text = "精或神不足,无法使用";
      break;
    case 8:
      if (IsZoneBattle() && own.GroupMarked) text = "持有虎符无法闪躲";
      break;
    case 9:
      if (own.Status[Human::Bleeding] != 0) text = "流血状态无法使用";
      break;
    case 11:
      if (mode == 5 || mode == 11 || mode == 13) text = AutoFightRefusal(mode);
      break;
    case 16:
      // A placed array is kept as art times 100 plus 1, so art 40 matches 4001. Only the array
      // that already stands is refused here; changing to another one is not.
      if (listSkill * 100 + 1 == own.PlacedArray) {
        text = "布阵己经完成";
      } else if (ArrayCheckFlag && own.PlacedArray == 0) {
        // Starts at 1 because slot 0 is the own fighter, and stops at kSideSlots should the count
        // be larger than the array.
        for (int32_t i = 1; i < PlayerCount && i < kSideSlots; ++i)
          if (Players[i].Present && Players[i].Camp == own.Camp && Players[i].PlacedArray != 0) {
            text = "此阵营己经有人布阵";
            break;
          }
      }
      break;
    case 21:
      // The index counts from 1, with 0 for no mercenary; ChooseListEntry subtracts 1 before it
      // uses it.
      if (role.FMercenaryIndex == 0) return refuse("你没有携带佣兵");
      break;
    case 26:
      return false;
    case 27:
      // The school skill's own needs: its level, inner force and evil aura.
      if (qm_Role1 && BattleSkillHooks.SchoolSkillRefusal)
        text = BattleSkillHooks.SchoolSkillRefusal(*qm_Role1, this, static_cast<uint16_t>(listSkill),
                                                   qm_Role1->GetMartialLevel(static_cast<uint16_t>(listSkill)));
      break;
    case 30: case 31: case 32: case 33:
      // Kinds 30 to 33 map to entries 1 to 4, the same offset AttackCommand uses for
      // ExtraCommandUsed.
      if (EffectBusy[k - 29]) text = "功效尚未结束无法使用";
      break;
    default:
      break;
  }
  // 9..11: arts and lists.
  if (CheckKindBetween(k, 3, 6) || CheckKindBetween(k, 16, 19) || k == 27) {
    // Kind 18 needs 5 points of inner force, the others 1. An empty list is tested next and
    // overwrites this text, so the log names the missing art first.
    if (CheckKindIn(k, {3, 4, 17, 18, 19}) && role.FForce < (k == 18 ? 5 : 1)) text = "内力不足,无法使用";
    if (button.SkillCount == 0) text = EmptyListRefusal(k);
    if (k != 16 && !text.empty() && mode == 10) text += ",门派比武须用限用武功";
  }
  // Drops the refusals gathered since the zone rules for certain modes and weapons. Kinds 5, 16,
  // 17 and 18 are not in the list, so their refusals stand. The class and power refusals of modes
  // 11 and 13 have already returned and cannot be waived.
  if (!text.empty() && CheckKindIn(k, {3, 4, 6, 19, 27})) {
    if (mode == 11 || mode == 13 || mode == 15) text.clear();
    else if ((k == 3 || k == 19) && CheckIsFirearm(own.WeaponId)) text.clear();
    else if (k == 27 && !KnowsUniqueSkill()) text.clear();
  }
  if (!text.empty()) return refuse(text);
  // 12: the own fighter's states.
  if (own.Status[Human::Paralysed] != 0) text = "麻痹状态下无法使用";
  else if (own.Status[Human::Stunned] != 0) text = "昏迷状态下无法使用";
  else if (own.Status[Human::Confused] != 0) text = "混乱状态下无法使用";
  // These three states stop the remaining kinds as well: the text is kept and refused at the end.
  // The kinds named here leave early because their note can be muted by the hook.
  if (!text.empty() && (CheckKindBetween(k, 2, 9) || CheckKindBetween(k, 16, 20) || k == 27)) {
    if (!(BattleRuleHooks.AssistantNotesOff && BattleRuleHooks.AssistantNotesOff())) AddNote(text, 0);
    return false;
  }
  // From here each state overwrites the text of the one before, so a fighter with several is told
  // the last that applies, in the order inner injury, deviation, sealed, fracture.
  if (own.Status[Human::InnerInjury] != 0 && CheckKindIn(k, {3, 9, 27})) text = "内伤状态无法使用";
  if (own.Status[Human::Deviation] != 0 && CheckKindIn(k, {3, 9, 17, 27})) text = "走火入魔状态无法使用";
  if (own.Status[Human::Sealed] != 0 && (CheckKindBetween(k, 2, 9) || k == 16 || CheckKindBetween(k, 18, 20) || k == 27))
    text = "封穴状态下无法使用";
  // Fracture counts only above 150: a value of 150 still passes, 151 refuses.
  if (own.Status[Human::Fracture] > 150 && (CheckKindIn(k, {2, 3, 4, 6, 27}) || CheckKindBetween(k, 16, 19)))
    text = "骨折状态无法使用";
  if (!text.empty()) return refuse(text);
  return true;
}

// Returns 0 when an item was found, 1 when art 3941 or 3942 lacks its own item, and 2 for every
// other failure. The outputs mean something only with 0, since count may be written before a
// search fails.
uint8_t TQo_Fight::PickAmmunition(int32_t art, uint16_t& item, uint16_t& count, uint8_t& state, uint16_t& word) {
  if (!qm_Role1) return 2;
  Tqm_Role& role = *qm_Role1;
  constexpr size_t bag = 0;  // the first item container
  auto& slots = role.Bags[bag];
  const int32_t used = std::clamp(role.UsedSlots[bag], 0, Tqm_Role::kContainerSlots);
  if (art == 3941 || art == 3942) {
    const uint16_t own = art == 3941 ? 16050 : 16051;
    for (int32_t i = 0; i < used; ++i) {
      const RoleItemRec& s = slots[static_cast<size_t>(i)];
      if (s.ItemId != own) continue;
      item = own;
      word = s.Word;
      state = s.ItemByte;
      count = 1;
      return 0;
    }
    return 1;
  }
  // The role's hidden-weapon proficiency: the level of its basic hidden-weapon
  // art.
  const uint16_t proficiency = BasicHiddenWeaponLevel(role);
  const uint16_t fixed = FixedAmmunition(art);
  if (fixed == 0) {
    // The number thrown grows with both levels and is at least 1: proficiency 45 and art level 32
    // give 77 / 10 + 1 = 8.
    count = static_cast<uint16_t>((proficiency + role.GetMartialLevel(static_cast<uint16_t>(art))) / 10 + 1);
    for (int32_t i = 0; i < used; ++i) {
      const RoleItemRec& s = slots[static_cast<size_t>(i)];
      if (!OrdinaryHiddenWeapon(s.ItemId)) continue;
      // An item that asks too much proficiency is passed over, not refused, so a weaker one in a
      // later slot can still be taken. Bag order decides among those that fit.
      if (gamedata::ItemRecordOfId(s.ItemId).U16(kAmmoRequiredLevel) > proficiency) continue;
      item = s.ItemId;
      word = s.Word;
      state = s.ItemByte;
      return 0;
    }
    return 2;
  }
  role.PackItems();
  // Packing may change how many slots are in use, so the count is read again; slots is a reference
  // and already shows the packed bag.
  const int32_t packed = std::clamp(role.UsedSlots[bag], 0, Tqm_Role::kContainerSlots);
  for (int32_t i = 0; i < packed; ++i) {
    const RoleItemRec& s = slots[static_cast<size_t>(i)];
    if (s.ItemId != fixed) continue;
    const gamedata::ItemDataRec& rec = gamedata::ItemRecordOfId(fixed);
    if (rec.U16(kAmmoRequiredLevel) > proficiency) continue;
    const uint16_t needArt = rec.U16(kAmmoRequiredArt), needLevel = rec.U16(kAmmoRequiredArtLevel);
    // No required art means no test. Art 1337 may stand in for 1331, and 3616 for 3607, at the
    // same level; FixedAmmunition gives each pair the same item.
    const bool artOk = needArt == 0 || KnowsArtAt(role, needArt, needLevel) ||
                       (needArt == 1331 && KnowsArtAt(role, 1337, needLevel)) ||
                       (needArt == 3607 && KnowsArtAt(role, 3616, needLevel));
    if (!artOk) continue;
    item = fixed;
    word = s.Word;
    state = s.ItemByte;
    count = 1;
    return 0;
  }
  return 2;
}

bool TQo_Fight::PrepareAmmunition(int32_t art) {
  uint16_t item = 0, count = 0, word = 0;
  uint8_t state = 0;
  const uint8_t found = PickAmmunition(art, item, count, state, word);
  if (found != 0) {
    // Result 1 stays silent, as do arts from 8000 up; the caller still sees the failure.
    if (found == 2 && art < 8000 && art != 3941 && art != 3942) AddNote("暗器数量不足", 0);
    return false;
  }
  Human& own = Players[0];
  own.PendingItemId = item;
  own.PendingItemWord = word;
  own.PendingItemState = state;
  // The field is one byte, so the count is capped: 300 is stored as 255 instead of wrapping to 44.
  own.PendingItemCount = static_cast<uint8_t>(std::min<uint16_t>(count, 255));
  own.PendingItemKind = gamedata::ItemRecordOfId(item).Kind();
  return true;
}

void TQo_Fight::SetLightRange() {
  Human& own = Players[0];
  // Cleared first, so leaving early without a role gives range 0 and not the last art's range.
  own.LightRange = 0;
  if (!qm_Role1) return;
  const uint16_t art = qm_Role1->BattleSkillSlots[8];
  const int32_t level = qm_Role1->GetMartialLevel(art);
  uint8_t range = LightRangeByClass(LightArtClass(art), level);
  // The slow effect halves the range rounding down, so 3 becomes 1 and 8 becomes 4. A range of 1
  // is left alone, as halving would make it 0.
  if (BattleRuleHooks.SlowEffectOn && BattleRuleHooks.SlowEffectOn() && range >= 2) range = static_cast<uint8_t>(range / 2);
  own.LightRange = range;
}

void TQo_Fight::ReturnPendingItems() {
  Human& own = Players[0];
  const bool hold = qm_Qo && qm_Qo->TalkPause != 0;
  // Nothing is given back while an action is under way or talk has paused the fight; the pending
  // fields stay for a later call.
  if (own.ActionKind != 0 || !IsLeadValueAtLeast43() || hold) return;
  const uint8_t kind = own.PendingItemKind;
  // Other item kinds keep their pending fields; only the command's marks are reset.
  if (!CheckKindIn(kind, {6, 18, 19, 20, 32})) {
    if (CurCommand.Kind != 0) ResetCommandMarks();
    return;
  }
  if (kind != 6 && own.PendingItemId != 16050 && own.PendingItemId != 16051) {
    // On the arena scenes 1750 and 1751 the item came from the saved
    // shortcut pages and goes back there; elsewhere it goes back to the bag.
    if (IsOnMap1750Or1751())
      AddShortcutEntry(own.PendingItemId, own.PendingItemWord, own.PendingItemState);
    else if (qm_Role1)
      for (int32_t i = 0; i < own.PendingItemCount; ++i)
        qm_Role1->AddItem(own.PendingItemId, own.PendingItemWord, own.PendingItemState, 0);
  }
  // Clearing the kind also stops a second call from giving the same items back, because kind 0 is
  // not in the list above.
  own.PendingItemId = own.PendingItemWord = 0;
  own.PendingItemState = own.PendingItemKind = own.PendingItemCount = 0;
  if (CurCommand.Kind != 0) ResetCommandMarks();
}

// Redraws the marks of a move command that is already open. Other kinds are left as they are, and
// kind 18 keeps the LightRange last set by SetLightRange.
void TQo_Fight::MarkMoveRange() {
  Human& own = Players[0];
  if (CurCommand.Kind == 1) {
    BuildMoveRangeMap(own.Row, own.Col, own.Camp, own.MoveRange, 0);
    Qo_DiffUnit::MarkReach(*this, 1, 0);
  } else if (CurCommand.Kind == 18) {
    BuildMoveRangeMap(own.Row, own.Col, own.Camp, own.MoveRange, 1);
    Qo_DiffUnit::MarkReach(*this, 8, 0);
  }
}
