// Running the command of a pressed button, choosing from a command's list,
// and the own fighter's move on the field.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "base/qm_frameclock.h"
#include "battle/qm_qo.h"
#include "battle/qo_batary.h"
#include "battle/qo_battlecmds.h"
#include "battle/qo_battlelink.h"
#include "battle/qo_chipunit.h"
#include "battle/qo_diffunit.h"
#include "battle/qo_fight.h"
#include "battle/qo_fight_tick.h"
#include "battle/qo_zoneunit.h"
#include "graphics/wex_kfmanager.h"
#include "platform/random.h"
#include "protocol/requests/battle.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

bool RunKindIn(int32_t k, std::initializer_list<int32_t> list) {
  return std::find(list.begin(), list.end(), k) != list.end();
}

bool RunIsFirearm(uint16_t weapon) { return weapon >= 14901 && weapon <= 14911; }

// Both the id match and the id limit must hold. When this is false, the firearm rules and the
// mode-specific escape rules are skipped.
bool RunOwnIsOwnCharacter(const TQo_Fight& f) {
  const Tqm_Man* man = OwnMan();
  return man && static_cast<int32_t>(man->Id) == f.Players[0].CharId && f.Players[0].CharId < 100000000;
}

// The effect grade of an own skill, by the role's level in it (the first
// grade while the skill data is not there).
int32_t OwnEffectGrade(int32_t skill) { return KFManager ? KFManager->GetEffectGrade(skill) : 1; }

uint16_t OwnSkillLevel(int32_t skill) {
  // Rejects ids that do not fit 16 bits, since the cast would turn 70000 into 4464 and read
  // another skill's level.
  if (!qm_Role1 || skill < 0 || skill > 0xFFFF) return 0;
  return qm_Role1->GetMartialLevel(static_cast<uint16_t>(skill));
}

// The skill at position SkillCount of the button's list (the list's last).
int32_t LastListSkill(const TableStructure& b) { return b.Skills[std::min<size_t>(b.SkillCount, 16)].SkillId; }

// A school skill's effect, chosen at random by its level band.
int32_t SchoolSkillVariant(int32_t s, int32_t level, int32_t current) {
  // The wide group has five variants in each level band, skill 5508 has three. Other skills, or a
  // level of 0, keep the current effect.
  const bool wide = (s >= 5500 && s <= 5505) || s == 5507 || s == 5509 || s == 5510 || (s >= 5519 && s <= 5530);
  if (level <= 0 || !(wide || s == 5508)) return current;
  const int32_t n = wide ? 5 : 3;
  const int32_t r = platform::Random(n);
  // With skill 5500 and r = 2, level 100 gives 550003, level 190 gives 550013 and level 200 gives
  // 550008, so the top band's numbers lie between the other two.
  if (level < 180) return s * 100 + r + 1;
  if (level < 200) return s * 100 + r + (wide ? 11 : 7);
  return s * 100 + r + (wide ? 6 : 4);
}

// The weapons whose pill effects 30..33 are sent, and those of the schools.
bool PillWeapon(uint16_t w) {
  return (w >= 11180 && w <= 11184) || (w >= 12181 && w <= 12185) || (w >= 13105 && w <= 13109) ||
         (w >= 14095 && w <= 14099) || (w >= 15119 && w <= 15123) || (w >= 18120 && w <= 18124);
}
bool SchoolPillWeapon(uint16_t w) { return w >= 15901 && w <= 15906; }

}  // namespace

// Runs the button in ChosenKind. A kind with several list entries only opens its list, and
// ChooseListEntry finishes it; the rest run at once. The flag matters only to the note of kind 9.
void TQo_Fight::AttackCommand(uint8_t flag) {
  Human& own = Players[0];
  const uint8_t chosen = CurCommand.ChosenKind;
  // Without a granted turn only kinds 12 to 15 work in such a battle; the others are dropped
  // without a note.
  if (IsFlaggedSceneBattle() && !(chosen >= 12 && chosen <= 15) && !own.TurnGranted) return;
  // A charge level of 50 ends the charging here, before the test below that would block the
  // command.
  if (own.ChargeLevel == 50) own.SchoolCharging = 0;
  bool firearmArt = false;
  if (RunOwnIsOwnCharacter(*this) && RunIsFirearm(own.WeaponId)) {
    // Kind 3 with a firearm breaks off the charging instead of being blocked by it.
    if (chosen == 3) {
      own.SchoolCharging = 0;
      firearmArt = true;
    } else if (chosen == 2) {
      AddNote("火枪,无法用于(一般攻击)", 0);
      return;
    }
  }
  if (own.SchoolCharging && !firearmArt) {
    AddNote("门技集气状态中..", 0);
    return;
  }
  if (BattleMode == 19 && chosen >= 12 && chosen <= 33) return;
  // Set before the check because CheckCommand reads the kind from CurCommand, not from an
  // argument.
  CurCommand.Kind = chosen;
  // The range is tested first, so CheckCommand and the table see only valid kinds. A refusal also
  // ends continuous action and clears the queued entry, so the refused command does not stay
  // pending.
  if (chosen < 1 || chosen > kButtonCount || !CheckCommand()) {
    CancelContinuousAction();
    CurCommand.Kind = 0;
    CurCommand.QueuedCommand[3] = 0;
    return;
  }
  const uint8_t k = CurCommand.Kind;
  const TableStructure& button = CommandTable[k];
  // With more than one entry the player must choose, so only the stage moves on. With a single
  // entry LastListSkill picks it directly.
  if (button.SkillCount > 1) {
    ++CurCommand.Stage;
    return;
  }
  CurCommand.Visible = 0;
  CurCommand.PanelOpened = 0;
  const int32_t s = LastListSkill(button);
  // Reads EffectSizeA and EffectKind from the fighter, so each case must have settled them before
  // calling.
  auto markAttack = [&] {
    Qo_ChipUnit::BuildAttackValueMap(*this, own.Row, own.Col, own.Camp, own.EffectSizeA,
                                     static_cast<uint8_t>(own.EffectKind));
    Qo_DiffUnit::MarkReach(*this, 2, 0);
    Qo_DiffUnit::MarkReach(*this, 5, 0);
  };
  // The code is not an argument of SendBattleCommand, so ActionCode is set before the send.
  auto sendCode = [&](uint8_t code) {
    own.ActionCode = code;
    SendBattleCommand(0xDE, 0, 0);
    FinishOwnCommand(false);
  };
  switch (k) {
    case 1:
      MarkMoveRange();
      break;
    case 2:
      own.EffectId = PlainAttackEffect(0, own.WeaponId);
      Qo_ChipUnit::BuildAttackValueMap(*this, own.Row, own.Col, own.Camp, 2, 7);
      own.EffectSizeA = 2;
      own.EffectSizeB = 0;
      Qo_DiffUnit::MarkReach(*this, 2, 0);
      Qo_DiffUnit::MarkReach(*this, 5, 0);
      break;
    case 3:
    case 27: {
      // In mode 15 only a request with the fighter's cell goes out; no effect is set up locally,
      // and the pending items are handed back.
      if (BattleMode == 15) {
        if (!Qo_ZoneUnit::InSafeArea(*this, own.Row)) {
          if (qm_MsgSender) SendZoneArt(*qm_MsgSender, own.Row, own.Col);
          ReturnPendingItems();
        } else {
          AddNote("安全区域范围攻击无效", 0);
        }
        break;
      }
      if (RunOwnIsOwnCharacter(*this) && RunIsFirearm(own.WeaponId) && own.ShotTimer) {
        KTime& t = *own.ShotTimer;
        // A firearm waits EffectSeconds after EffectStart, so 3 seconds means 3000 ticks of the
        // clock; a negative value counts as no wait. Once EffectOn is 1 the wait is not tested.
        if (t.EffectOn == 0 && qm_NowTime - t.EffectStart < static_cast<uint32_t>(std::max(0, t.EffectSeconds)) * 1000u) {
          AddNote("火枪准备中", 0);
          break;
        }
        t.EffectOn = 1;
        const uint16_t word = qm_Role1 ? qm_Role1->Equip[5].Word : 0;
        // The rounds are the low byte of the weapon's word divided by 4: 3 gives 0 and is refused,
        // 4 gives 1. Weapons 14909 to 14911 skip this test, and a missing role counts as empty.
        if (own.WeaponId <= 14908 && (word & 0xFF) / 4 == 0) {
          AddNote("已无弹药,请装填..", 0);
          break;
        }
        own.ShotArmed = 0;
      }
      if (BattleMode == 19) {
        // Mode 19 uses the EffectId already on the fighter, not one made from the button's list.
        if (own.EffectId == 801201) {
          own.EffectKind = 8;
          own.EffectSizeB = 1;
        }
        own.EffectLevel = 200;
      } else {
        // An effect id is the skill times 100 plus its grade: skill 3607 at grade 2 gives 360702.
        own.EffectId = s * 100 + OwnEffectGrade(s);
        own.EffectLevel = OwnSkillLevel(s);
      }
      // Has to follow the level assignment, because the level picks the band of variants.
      if (k == 27) own.EffectId = SchoolSkillVariant(s, own.EffectLevel, own.EffectId);
      if (BattleMode == 5 && (own.SideRole == 1 || own.SideRole == 2)) {
        own.EffectId = 100601;
        own.EffectKind = 1;
        own.EffectSizeA = own.EffectSizeB = own.SideRole == 1 ? 2 : 8;
        own.EffectLevel = own.SideRole == 1 ? 10 : 300;
      }
      // Dividing by 100 takes the grade off again, so 360702 hands over skill 3607. It comes after
      // every replacement of EffectId above, so the array is applied to the final skill.
      Qo_BatAryUnit::ApplyArrayToSkill(*this, own.EffectId / 100);
      SetupActionEffect(0, 0);
      // These items passed CheckCommand without the list being looked at, so their effect replaces
      // whatever the list gave. It is set after SetupActionEffect so that these values are the
      // ones markAttack reads.
      if (RunKindIn(own.PendingItemId, {28267, 28268, 28271, 28272, 28331})) {
        own.EffectId = 801001;
        own.EffectKind = 8;
        own.EffectSizeA = 2;
        own.EffectSizeB = 1;
      } else if (own.PendingItemId == 30004) {
        own.EffectId = 801001;
        own.EffectKind = 5;
        own.EffectSizeA = 8;
        own.EffectSizeB = 4;
      }
      if (BattleMode == 19 && own.EffectId == 801201) {
        own.EffectKind = 8;
        own.EffectSizeB = 1;
        own.EffectLevel = 200;
      }
      markAttack();
      break;
    }
    case 4: {
      if (BattleMode == 15) {
        if (qm_MsgSender) SendZoneHiddenWeapon(*qm_MsgSender);
        ReturnPendingItems();
        break;
      }
      own.PendingItemCount = 1;
      // Modes 11 and 13 skip the bag and keep the count of 1 set above. Elsewhere a failed search
      // undoes the command just as a failed check does.
      if (BattleMode != 11 && BattleMode != 13 && !PrepareAmmunition(s)) {
        CancelContinuousAction();
        CurCommand.Kind = 0;
        CurCommand.QueuedCommand[3] = 0;
        break;
      }
      own.EffectId = s * 100 + OwnEffectGrade(s);
      own.EffectLevel = OwnSkillLevel(s);
      SetupActionEffect(0, 0);
      if ((BattleMode == 5 || BattleMode == 11 || BattleMode == 13) && (s == 3941 || s == 3942)) {
        Qo_ChipUnit::BuildPlainAttackValueMap(*this, own.Row, own.Col, own.Camp, own.EffectSizeA,
                                              static_cast<uint8_t>(own.EffectKind));
        Qo_DiffUnit::MarkReach(*this, 2, 0);
        Qo_DiffUnit::MarkReach(*this, 5, 0);
      } else {
        markAttack();
      }
      break;
    }
    case 5:
    case 6:
    case 19:
      // Firearms 14901 to 14908 do nothing with this kind, although CheckCommand waives its list
      // refusal for them.
      if (k == 19 && RunOwnIsOwnCharacter(*this) && own.WeaponId >= 14901 && own.WeaponId <= 14908) break;
      own.EffectId = s * 100 + OwnEffectGrade(s);
      own.EffectLevel = OwnSkillLevel(s);
      SetupActionEffect(0, 0);
      markAttack();
      break;
    case 7:
    case 8:
      sendCode(k);
      break;
    case 9:
      if (BattleMode == 12 && ViewMode == 3 && BattleMap == 100) {
        if (IsOnMap2807() && flag) AddNote("生死擂台无法休息", 0);
        break;
      }
      // These modes send the rest at once, without the essence and spirit test below.
      if (BattleMode == 11 || BattleMode == 13 || BattleMode == 15) {
        sendCode(9);
        break;
      }
      // A fifth of each maximum is needed. Multiplying avoids the rounding of a division: with a
      // maximum of 503, 100 is refused and 101 passes. A maximum of 0 needs its own test, as 0 * 5
      // < 0 is false.
      if (qm_Role1 && (qm_Role1->FMaxEssence == 0 || qm_Role1->FMaxSpirit == 0 ||
                       qm_Role1->FEssence * 5 < qm_Role1->FMaxEssence || qm_Role1->FSpirit * 5 < qm_Role1->FMaxSpirit)) {
        AddNote("精或神不足无法休息", 0);
        break;
      }
      sendCode(9);
      break;
    case 10:
      RunEscape();
      break;
    case 11:
      own.ActionCode = 11;
      AutoFight = 1;
      SendBattleCommand(0xDE, 0, 0);
      FinishOwnCommand(false);
      AddNote("自动功能开启", 0);
      break;
    case 12:
      if (qm_Role1) qm_Role1->PackItems();
      CurCommand.PanelOpened = 1;
      if (BattleRuleHooks.PressPanelWindow) BattleRuleHooks.PressPanelWindow(3, MouseX, MouseY);
      break;
    case 13:
    case 14:
    case 15:
      if (BattleRuleHooks.PressPanelWindow) BattleRuleHooks.PressPanelWindow(k == 13 ? 1 : k == 14 ? 5 : 2, MouseX, MouseY);
      break;
    case 16:
      Qo_BatAryUnit::SelectArt(*this);
      break;
    case 18:
      SetLightRange();
      BuildMoveRangeMap(own.Row, own.Col, own.Camp, own.MoveRange, 1);
      Qo_DiffUnit::MarkReach(*this, 8, 0);
      break;
    case 20:
      // Kind 20 uses the fixed skill 3899 at level 5, whatever the list or the role's level; grade
      // 1 gives effect 389901.
      own.EffectId = 3899 * 100 + OwnEffectGrade(3899);
      own.EffectLevel = 5;
      SetupActionEffect(0, 0);
      markAttack();
      break;
    case 30: case 31: case 32: case 33:
      own.ActionCode = k;
      ExtraCommandUsed[k - 29] = 1;
      // A weapon in neither group sends nothing, yet the entry is marked used and the command
      // finishes all the same.
      if (qm_MsgSender && PillWeapon(own.WeaponId)) SendBattlePillEffect(*qm_MsgSender, static_cast<uint8_t>(k - 29));
      else if (qm_MsgSender && SchoolPillWeapon(own.WeaponId))
        SendBattleSchoolPillEffect(*qm_MsgSender, static_cast<uint8_t>(k - 29));
      FinishOwnCommand(false);
      break;
    default:
      break;
  }
  // A break above only leaves its switch, so cases that stopped early come here too. k is a copy,
  // so this also holds where CurCommand.Kind was set to 0. Kinds 17 and 22 to 25 have no case and
  // do only this.
  if (RunKindIn(k, {2, 3, 4, 5, 6, 17, 19, 20, 22, 23, 24, 25, 27})) {
    if (BattleRuleHooks.RecomputeTargetMarks) BattleRuleHooks.RecomputeTargetMarks(*this);
    if (CurCommand.QueuedCommand[3] == 0) CenterViewOnOwnFighter(own.PixelX, own.PixelY);
  }
}

bool TQo_Fight::IsOnMap2807() { return qm_SceneCtrl && qm_SceneCtrl->MapId == 2807; }

void TQo_Fight::RunEscape() {
  Human& own = Players[0];
  // Finishes the command in each outcome, also when the cell is no way out and only a note
  // appears.
  auto leave = [&](bool canLeave, bool exitRequest) {
    if (!canLeave) AddNote("此处非逃离点", 0);
    else if (exitRequest && qm_MsgSender) SendZoneExit(*qm_MsgSender);
    else if (!exitRequest) SendBattleCommand(0xF9, 0, 0);
    FinishOwnCommand(false);
    own.ActionCode = 0;
  };
  // This refusal returns before leave runs, so unlike a wrong cell it does not finish the command.
  if (CarriesEscortToken()) {
    AddNote("你太逊了吧,有没有搞错呀,劫镖者还想逃亡,休想!", 0);
    return;
  }
  const bool ownCharacter = RunOwnIsOwnCharacter(*this);
  // Two fixed cells are the exits in this mode. On map 9601, or when the fighter is not the own
  // character, the general rule at the end applies.
  if (BattleMode == 13 && BattleMap != 9601 && ownCharacter) {
    leave((own.Row == 27 && own.Col == 32) || (own.Row == 26 && own.Col == 20), true);
    return;
  }
  if (RunKindIn(BattleMode, {23, 24, 25, 28, 29, 31}) && ownCharacter) {
    leave(Qo_ZoneUnit::IsEscapeCellOfMap(*this, own.Row, own.Col) ||
              Qo_ZoneUnit::IsEscapeZone(*this, own.Row, own.Col, BattleMode, 2),
          false);
    return;
  }
  // CellUsable goes first so that Grid is not indexed with a cell outside the field.
  const bool escapeCell = CellUsable(own.Row, own.Col) && Grid(own.Row, own.Col).EscapeCell == 1;
  bool anywhere = false;
  if (qm_Role1) {
    // Item 26029 in equipment slot 7, or the art in battle slot 8 at level 20 or more, allows
    // escape from any cell.
    anywhere = qm_Role1->Equip[7].ItemId == 26029 || qm_Role1->GetMartialLevel(qm_Role1->BattleSkillSlots[8]) >= 20;
  }
  leave(escapeCell || anywhere, false);
}

void TQo_Fight::ChooseListEntry() {
  Human& own = Players[0];
  // Copied before the check, because CheckCommand reads SubKind for its safe-area rule.
  CurCommand.SubKind = CurCommand.ChosenRow;
  if (!CheckCommand()) {
    CancelContinuousAction();
    CurCommand.Stage = 0;
    CurCommand.Kind = 0;
    CurCommand.QueuedCommand[3] = 0;
    // A spectator's refusal leaves CommandDone untouched; for the others the refused choice ends
    // the command.
    if (ViewMode != 6) CommandDone = 1;
    return;
  }
  const uint8_t k = CurCommand.Kind;
  if (k < 1 || k > kButtonCount) return;
  const TableStructure& list = CommandTable[k];
  const uint8_t row = CurCommand.SubKind;
  auto beyondList = [&] {
    CenterViewOnOwnFighter(own.PixelX, own.PixelY);
    ResetCommandMarks();
  };
  // The list's last row (its cancel row) chooses nothing.
  const bool lastRow = row >= list.SkillCount;
  if (k == 21) {
    if (row > 9 || lastRow) {
      beyondList();
      return;
    }
    if (row >= 1 && row <= 8 && qm_Role1 && qm_Role1->FMercenaryIndex != 0) {
      const size_t m = static_cast<size_t>(qm_Role1->FMercenaryIndex - 1);
      // Rows 1 to 8 become orders 0 to 7, so row 3 stores 2. The same value goes to the role's
      // record here and to the fighter on the field below.
      if (m < qm_Role1->FMercenaries.size()) qm_Role1->FMercenaries[m].Mode = static_cast<uint8_t>(row - 1);
      for (int32_t i = 0; i < NpcCount && i < kSideSlots; ++i) {
        Human& n = Npcs[i];
        if (!n.Present || n.OwnerId != own.CharId) continue;
        n.MercenaryOrder = static_cast<uint8_t>(row - 1);
        // The order must be stored before the hook runs, and Behaviour is copied after it so that
        // it takes the record as the hook left it. Only the first fighter with this owner is
        // changed.
        if (BattleRuleHooks.InitFighterAi) BattleRuleHooks.InitFighterAi(*this, i);
        n.Behaviour = BehaviourRecs[i];
        break;
      }
    } else if (row == 9) {
      // Player control takes the own mercenary alone out of the automatic
      // fighting: the own substitute and summoned allies go on acting.
      const int32_t m = own.MercenarySlot;
      if (m >= 0 && m < kSideSlots && Npcs[m].Present) Npcs[m].MercenaryMarked = 1;
    }
    FinishOwnCommand(false);
    return;
  }
  if (k == 17) {
    if (row > 6 || lastRow) {
      beyondList();
      return;
    }
    // For kind 17 the rows are actions of one art, so the art is read from entry 1 and not from
    // the row.
    const int32_t art = list.Skills[1].SkillId;
    // Arts from 9999 up get an empty mask, which InternalActionAllowed turns down for every row.
    const uint16_t v = art >= 9999 ? 0 : InternalArtMask(art);
    if (!InternalActionAllowed(row, v)) return;
    if (row == 4 && (!qm_Role1 || qm_Role1->FMaxForce < 250)) {
      AddNote("最大内力须大于250", 0);
      return;
    }
    // CheckCommand leaves kind 17 out of its sealed rule because it depends on the row: rows 1 and
    // 3 to 6 are barred here, row 2 is not.
    if (own.Status[Human::Sealed] != 0 && (row == 1 || (row >= 3 && row <= 6))) {
      AddNote("封穴状态下无法使用", 0);
      return;
    }
  } else if (row < 1 || row > std::min<uint8_t>(list.SkillCount, 16)) {
    // A row outside the list leaves it open, since the stage and visibility have not been touched
    // yet.
    return;
  }
  CurCommand.Visible = 0;
  const int32_t s = k == 17 ? list.Skills[1].SkillId : list.Skills[std::min<size_t>(row, 16)].SkillId;
  own.EffectId = s * 100 + OwnEffectGrade(s);
  own.EffectLevel = OwnSkillLevel(s);
  SetupActionEffect(0, 0);
  Qo_ChipUnit::BuildAttackValueMap(*this, own.Row, own.Col, own.Camp, own.EffectSizeA,
                                   static_cast<uint8_t>(own.EffectKind));
  Qo_DiffUnit::MarkReach(*this, 2, 0);
  Qo_DiffUnit::MarkReach(*this, 5, 0);
  CenterViewOnOwnFighter(own.PixelX, own.PixelY);
  if (BattleRuleHooks.RecomputeTargetMarks) BattleRuleHooks.RecomputeTargetMarks(*this);
}

bool TQo_Fight::InternalActionAllowed(uint8_t action, uint16_t mask) {
  if (action < 1 || action > 8) return false;
  // Action n is bit n - 1, so a mask of 5 allows actions 1 and 3. The range test above keeps the
  // shift from going negative.
  return (mask >> (action - 1)) & 1;
}

uint16_t TQo_Fight::InternalArtMask(int32_t art) const {
  // The art's use mask is the word at byte 64 of its attribute record; an
  // art without a record allows nothing.
  if (!KFManager) return 0;
  const int32_t index = KFManager->IndexOfSkill(art);
  if (index < 0 || static_cast<size_t>(index) >= KFManager->Attributes.size()) return 0;
  return static_cast<uint16_t>(KFManager->Attributes[static_cast<size_t>(index)].ZoneValue());
}

void TQo_Fight::SendMove(uint8_t row, uint8_t col) {
  BeatCounter = 1;
  // The move starts on the own screen before the message goes out, without waiting for an answer.
  StartOwnMove(row, col, LightMoveKind());
  SendBattleCommand(0xD3, row, col);
}

void TQo_Fight::StartOwnMove(uint8_t row, uint8_t col, uint8_t arc) {
  Human& own = Players[0];
  if (!CellUsable(row, col)) return;
  Qo_ZoneUnit::NoteZoneMove(*this, row, col);
  // Needs the old cell, so it must run before MoveOwnOnGrid overwrites Row and Col.
  PlanFighterMove(0, row, col, own.Row, own.Col, 1, 0);
  const CellRecord& cell = CellAt(row, col);
  // Turns the cell's pixel into a screen position for the figure: cell x 500 with a view origin of
  // 100 gives 500 - 81 - 100 = 319.
  own.MoveTargetX = cell.CellPixelX - 81 - ViewOriginX;
  own.MoveTargetY = cell.CellPixelY - 91 - ViewOriginY;
  own.MoveExtra = arc;
  // A move with an arc drops the planned path and goes straight, so its length is the direct
  // distance: 30 across and 40 down give 50.
  if (arc != 0) {
    own.PathEnd = 0;
    const double dx = own.MoveTargetX - own.MoveX, dy = own.MoveTargetY - own.MoveY;
    own.MoveDistance = static_cast<int32_t>(std::lround(std::sqrt(dx * dx + dy * dy)));
  }
  if (BattleRuleHooks.WithdrawOwnArray) BattleRuleHooks.WithdrawOwnArray(*this);
  own.ActionCode = 0;
  FinishOwnCommand(false);
  // Set after FinishOwnCommand so that this value stands. While it is not 0, ReturnPendingItems
  // does nothing.
  own.ActionKind = 1;
  MoveOwnOnGrid(row, col);
}

void TQo_Fight::MoveOwnOnGrid(uint8_t row, uint8_t col) {
  Human& own = Players[0];
  // ActionReady is cleared at the end, so a second call does nothing until it is set again.
  if (!own.ActionReady || !CellUsable(row, col)) return;
  const CellRecord& from = CellAt(own.Row, own.Col);
  const CellRecord& to = CellAt(row, col);
  // The direction is taken while Row and Col still name the old cell; the current direction is
  // passed along as well.
  own.Direction = DirectionTo(to.CellPixelX, to.CellPixelY, from.CellPixelX, from.CellPixelY, own.Direction);
  own.MoveTargetX = to.CellPixelX - 81 - ViewOriginX;
  own.MoveTargetY = to.CellPixelY - 91 - ViewOriginY;
  // The scores are lowered around the old cell before Row and Col change and raised around the new
  // one after. In another order the old cell would keep the fighter's share.
  LowerCellScores1(1, own.Row, own.Col, own.Camp, 0);
  Qo_DiffUnit::MarkReach(*this, 1, 0);
  own.Col = col;
  own.Row = row;
  RaiseCellScores2(1, own.Row, own.Col, own.Camp, 0);
  own.ActionReady = 0;
  PlayersMoved = 1;
}
