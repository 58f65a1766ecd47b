// Acting on the clicked cell (the prepared action, or the own walk), items
// used in battle, and the command routines the battle tick calls.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/qm_frameclock.h"
#include "battle/qm_qo.h"
#include "battle/qo_aiunit.h"
#include "battle/qo_batary.h"
#include "battle/qo_battlecmds.h"
#include "battle/qo_battlelink.h"
#include "battle/qo_chipunit.h"
#include "battle/qo_diffunit.h"
#include "battle/qo_fight.h"
#include "battle/qo_fight_tick.h"
#include "battle/qo_zoneunit.h"
#include "gamedata/item_table.h"
#include "protocol/requests/battle.h"
#include "protocol/requests/pet.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"
#include "world/qm_role_levels.h"

namespace {

// Turns a chosen cell into an action or a walk, prepares items for that choice, and hands out the
// battle's routines as a table of hooks. CommandFromPanel stores the item in the Pending fields of
// Players[0] and marks the cells in reach; ActOnClickedCell later acts on a cell only if it
// carries such a mark, sends the command and empties those fields. NoteSummonItem starts a counter
// that SummonEndStep watches to end the battle. BattleCommandHooks ties these and the helper units
// to the hook table.
bool CellActBetween(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

int32_t CellActOwnMap() {
  const Tqm_Man* man = OwnMan();
  return man ? man->MapNo : 0;
}

// The closed cells of the large battle (mode 19) on the own character's map.
bool LargeBattleClosedCell(const TQo_Fight& f, int32_t map, int32_t r, int32_t c) {
  if (map == 17128) return r == 27 && CellActBetween(c, 59, 63);
  if (map == 17129) return r == 88 && CellActBetween(c, 54, 58);
  // The closed area depends on where the own fighter stands: from row 97 a click on row 98 is
  // refused, but once the fighter is on row 98 or beyond, those rows are open.
  if (map == 17339) return r >= 98 && f.Players[0].Row < 98;
  return false;
}

// The gate cells of mode 26: 1 sends the gate request, 2 does nothing, 0 an
// ordinary cell.
int32_t GateCell(int32_t map, int32_t r, int32_t c) {
  if (map == 17334) {
    if (r == 81 && CellActBetween(c, 36, 86)) return 1;
    if ((r == 80 || r == 79) && CellActBetween(c, 36, 87)) return 2;
  } else if (map == 17336) {
    if (r == 20 && CellActBetween(c, 38, 69)) return 1;
    if ((r == 22 && CellActBetween(c, 36, 71)) || (r == 21 && CellActBetween(c, 37, 70))) return 2;
  }
  return 0;
}

// True only with a ShotTimer present, so a caller may use the timer without a null test of its
// own.
bool OwnCharacterHoldsFirearm(const TQo_Fight& f) {
  const Human& own = f.Players[0];
  const Tqm_Man* man = OwnMan();
  return man && static_cast<int32_t>(man->Id) == own.CharId && own.CharId < 100000000 && own.WeaponId >= 14901 &&
         own.WeaponId <= 14911 && own.ShotTimer;
}

// The quick-use bar entry holding the item is emptied.
void ClearShortcutOfItem(uint16_t item) {
  if (!qm_Role1) return;
  for (int i = 0; i < Tqm_Role::kShortcutEntries; ++i)
    if (qm_Role1->Shortcuts[static_cast<size_t>(i)].ItemId == item) {
      qm_Role1->ClearShortcut(i);
      // Stops at the first match; a second entry holding the same item stays.
      return;
    }
}

// The hit-area size of a thrown item stands in its item record at a place
// the client does not read yet: the item hits its one cell.
uint8_t ThrownItemAreaSize(const gamedata::ItemDataRec& rec) {
  (void)rec;
  return 0;
}

}  // namespace

void TQo_Fight::ActOnClickedCell() {
  Human& own = Players[0];
  const uint8_t r = ClickRow, c = ClickCol;
  // A running ContinuousAction passes without a fresh click and uses the row and column last
  // stored.
  if (!((Clicked && ClickButton == 0) || ContinuousAction)) return;
  if (own.Status[Human::Confused] != 0) return;
  if (BattleMode == 5 && CellActBetween(BattleMap, 9606, 9613) && Qo_ZoneUnit::InHallInterior(*this, r, c)) return;
  const int32_t map = CellActOwnMap();
  if (BattleMode == 19 && LargeBattleClosedCell(*this, map, r, c)) return;
  if (BattleMode == 26) {
    const int32_t gate = GateCell(map, r, c);
    if (gate == 1 && qm_MsgSender) SendBattleGateRequest(*qm_MsgSender);
    // Both gate codes end here, so a gate cell is neither attacked nor walked onto, even when
    // there is no sender for the request.
    if (gate != 0) return;
  }
  // A cell off the field is unusable: nothing to act on.
  if (!CellUsable(r, c)) return;
  CellRecord& cell = CellAt(r, c);
  if (own.ActionKind == 0) {
    Qo_ZoneUnit::NoteSafeAreaAttack(*this, r);
    if (OwnCharacterHoldsFirearm(*this) && CurCommand.Kind == 3) {
      // With the timer's effect off, the shot is dropped and the marks go with it; the return also
      // skips the walk below.
      if (own.ShotTimer->EffectOn == 0) {
        ClearAttackAndAreaMarks();
        own.ShotArmed = 0;
        return;
      }
      own.ShotArmed = 1;
      SetupActionEffect(0, 0);
      Qo_DiffUnit::MarkReach(*this, 2, 0);
      Qo_DiffUnit::MarkReach(*this, 5, 0);
      // Both distances must be 1, so this adds the four diagonal neighbours: from (10, 10) it
      // marks (11, 11) but not (10, 11).
      if (std::abs(r - own.Row) == 1 && std::abs(c - own.Col) == 1) cell.AttackMark = cell.AreaMark = 1;
    }
    // Six cells stand for one target: a click on any of rows 30 to 32, columns 63 to 64, is aimed
    // at (32, 64). Other buildings must be next to the own fighter.
    const bool siegeTarget = BattleMode == 15 && CurCommand.Kind == 2 && CellActBetween(r, 30, 32) &&
                             CellActBetween(c, 63, 64);
    if (BattleMode == 15 && CurCommand.Kind == 2) {
      if (siegeTarget) {
        own.TargetRow = 32;
        own.TargetCol = 64;
        own.EffectId = 800901;
        cell.AttackMark = 1;
      } else if (IsNextToOwnFighter(r, c) && FindBuildingAt(r, c)) {
        own.EffectId = 800901;
        cell.AttackMark = 1;
      }
    }
    // A war skill the own hero of the large battle aims refuses the own cell
    // or a cast slot that still cools down; the plain attack and a watched
    // hero's command are not checked.
    if (cell.AttackMark && BattleMode == 19 && BattleFeatureHooks.WarPanelAimsOwnSkill &&
        BattleFeatureHooks.WarPanelAimsOwnSkill() && !CheckWarSkillTarget(r, c))
      return;
    if (cell.AttackMark) {
      // The first attack after arming uses up ContinuousArm and records the command and cell. An
      // armed shot does not start the series.
      if (own.ShotArmed == 0 && ContinuousArm && !ContinuousAction) {
        ContinuousArm = 0;
        ContinuousLevel = CurCommand.Stage;
        const uint8_t path[5] = {CurCommand.Kind, CurCommand.SubKind, CurCommand.PathRest[0], CurCommand.PathRest[1],
                                 CurCommand.PathRest[2]};
        // ContinuousPath is filled from index 1 while path starts at 0. Stage 3 copies Kind,
        // SubKind and the first PathRest entry; the cap of 5 is the length of path.
        for (int32_t i = 1; i <= std::min<int32_t>(CurCommand.Stage, 5); ++i) ContinuousPath[i] = path[i - 1];
        ContinuousRow = r;
        ContinuousCol = c;
        ContinuousAction = 1;
        AddNote("连续动作开启", 0);
      }
      const uint8_t k = CurCommand.Kind;
      // Kind 27 acts as 3, and kind 17 carries its SubKind along: SubKind 2 gives 172. Other kinds
      // pass unchanged.
      own.ActionKind = k == 27 ? 3 : k == 17 ? static_cast<uint8_t>(170 + CurCommand.SubKind) : k;
      own.AreaRow = own.AreaRow2 = own.TargetRow = r;
      own.AreaCol = own.AreaCol2 = own.TargetCol = c;
      if (k == 2) {
        own.ActionLevel = 2;
        own.ActionCode = 0;
      } else if (k == 3 || k == 27) {
        own.ActionLevel = 1;
        // For these kinds the target is the fighter's own cell, while AreaRow and AreaCol keep the
        // clicked one.
        own.TargetRow = own.Row;
        own.TargetCol = own.Col;
        own.ActionCode = 0;
      } else if (k == 4 || k == 5 || k == 6 || k == 17 || k == 19 || k == 20) {
        own.ActionLevel = 1;
        own.ActionCode = 0;
      }
      // The general assignment above has replaced the siege target with the clicked cell, so it is
      // set again. A click on (30, 63) leaves the area there and the target at (32, 64).
      if (siegeTarget) {
        own.TargetRow = 32;
        own.TargetCol = 64;
      }
      own.ActionTicks = 0;
      FinishOwnCommand(true);
      const CellRecord& here = CellAt(own.Row, own.Col);
      own.Direction = DirectionTo(cell.CellPixelX, cell.CellPixelY, here.CellPixelX, here.CellPixelY, own.Direction);
      own.SingleTargetItem = own.PendingItemId;
      const uint16_t item = own.PendingItemId;
      if (item >= 58027 && item <= 58030) {
        // Five bytes: item id, item word, then state, low byte first in both numbers; 58027 =
        // 0xE2AB goes out as AB E2. This branch sends the pet command in place of 0xD7 and does
        // not advance the action beats.
        std::string payload;
        payload.push_back(static_cast<char>(item & 0xFF));
        payload.push_back(static_cast<char>(item >> 8));
        payload.push_back(static_cast<char>(own.PendingItemWord & 0xFF));
        payload.push_back(static_cast<char>(own.PendingItemWord >> 8));
        payload.push_back(static_cast<char>(own.PendingItemState));
        ItemAnswerPending = 1;
        ClearShortcutOfItem(item);
        if (qm_MsgSender) SendPetCommand(*qm_MsgSender, 45, payload, own.AreaCol, own.AreaRow);
      } else if (item == 58031 || item == 58179) {
        PendingItemUse = 0;
        SendBattleCommand(0xD7, 0, 0);
        ClearShortcutOfItem(item);
        if (qm_Role1) qm_Role1->RemoveItem(item, own.PendingItemWord, own.PendingItemState, 0);
        AdvanceActionBeats(true);
      } else {
        SendBattleCommand(0xD7, 0, 0);
        AdvanceActionBeats(true);
      }
      if (BattleMode == 11 || BattleMode == 13 || BattleMode == 15 ||
          (BattleMode == 12 && CellActBetween(BattleMap, 9601, 9603)))
        HitReported = 0;
      // Emptied last, because the branches above still read these fields. Left filled, they would
      // make the next attack pass for another use of the item.
      own.PendingItemId = own.PendingItemWord = 0;
      own.PendingItemState = own.PendingItemKind = own.PendingItemCount = 0;
    }
  }
  // Reached after an attack as well as when an action is already set, since the branch above does
  // not return on success.
  if (!cell.MoveMark) return;
  if (BattleMode == 19 && Qo_ZoneUnit::IsGuardedCell(*this, map, r, c)) return;
  // A team battle walks only while its panel is in phase 0 (the walk).
  if (BattleMode == 19 && BattleFeatureHooks.WarPanelChoosing && BattleFeatureHooks.WarPanelChoosing()) return;
  // In the siege battle the server marks the cells the own role may not
  // walk onto in the role's field grid.
  if (BattleMode == 15 && qm_Role1 && qm_Role1->FieldGridCellOrEmpty(r, c).Mark != 0) return;
  if (r == own.Row && c == own.Col) return;
  SendMove(r, c);
}

void TQo_Fight::CommandFromPanel(uint16_t item, uint16_t word, uint8_t state) {
  if (!IsLeadValueAtLeast43()) return;
  Human& own = Players[0];
  ContinuousArm = 0;
  ClearAttackAndAreaMarks();
  const gamedata::ItemDataRec& rec = gamedata::ItemRecordOfId(item);
  own.PendingItemId = item;
  own.PendingItemWord = word;
  own.PendingItemState = state;
  own.PendingItemKind = rec.Kind();
  own.PendingItemCount = 1;
  if ((item >= 58027 && item <= 58031) || item == 58179) {
    PendingItemUse = item;
    CurCommand.Kind = 5;
  }
  // Runs after the id test, so the record's kind has the last word. A kind not listed leaves
  // CurCommand.Kind as it was.
  switch (own.PendingItemKind) {
    case 6: CurCommand.Kind = 4; break;
    case 18: case 19: case 20: CurCommand.Kind = 6; break;
    case 32: CurCommand.Kind = 5; break;
    default: break;
  }
  CurCommand.Visible = 0;
  const uint8_t k = CurCommand.Kind;
  own.EffectId = k == 4 ? 801401 : k == 5 ? 800901 : k == 6 ? 801001 : own.EffectId;
  // The effect's level is the role's proficiency for it: the level of its
  // basic art (poison, medicine, hidden weapons).
  if (qm_Role1) {
    if (own.EffectId == 800901) own.EffectLevel = BasicPoisonLevel(*qm_Role1);
    else if (own.EffectId == 801001) own.EffectLevel = BasicMedicineLevel(*qm_Role1);
    else if (own.EffectId == 801401) own.EffectLevel = BasicHiddenWeaponLevel(*qm_Role1);
  }
  // These items wait for no clicked cell: AttackCommand runs at once and the reach marking below
  // is skipped.
  if (item == 28267 || item == 28268 || item == 28271 || item == 28272 || item == 28331 || item == 30004) {
    CurCommand.ChosenKind = 3;
    own.EffectId = 801001;
    AttackCommand(1);
    return;
  }
  SetupActionEffect(0, 0);
  // Raises the reach to a minimum and never lowers it: for kind 4 a size of 1 becomes 3, while 5
  // stays 5. It must precede BuildAttackValueMap, which takes the size.
  if (k == 4) own.EffectSizeA = std::max<uint8_t>(own.EffectSizeA, 3);
  if (k == 5 || k == 6) own.EffectSizeA = std::max<uint8_t>(own.EffectSizeA, 2);
  own.EffectSizeB = ThrownItemAreaSize(rec);
  Qo_ChipUnit::BuildAttackValueMap(*this, own.Row, own.Col, own.Camp, own.EffectSizeA,
                                   static_cast<uint8_t>(own.EffectKind));
  Qo_DiffUnit::MarkReach(*this, 2, 0);
  Qo_DiffUnit::MarkReach(*this, 5, 0);
  if (BattleRuleHooks.RecomputeTargetMarks) BattleRuleHooks.RecomputeTargetMarks(*this);
}

void TQo_Fight::NoteSummonItem(uint16_t item) {
  if (item == 48007) {
    // Starts only from 0, so using the item again does not restart a running count.
    if (ItemEndCounter == 0) ItemEndCounter = 1;
  } else if (item == 48005) {
    if (GuardSummoned) AddNote("贴身护卫己经被召唤", 0);
    else GuardSummoned = 1;
  }
}

// The drawing of the summoning steps the counter (one per drawn frame).
void TQo_Fight::SummonEndStep() {
  // The count starts at 1, so seven steps bring it to 8. Setting it back to 0 keeps the ending
  // from being triggered again on the next call.
  if (ItemEndCounter < 8) return;
  ItemEndCounter = 0;
  ResultCode = 6;
  OutcomeRecheck = 1;
  CheckOutcome();
}

// The lambdas capture nothing and work on the fight passed in, so the table holds no reference to
// a particular battle.
TBattleRuleHooks BattleCommandHooks() {
  TBattleRuleHooks h;
  h.AttackCommand = [](TQo_Fight& f, bool repeat) { f.AttackCommand(repeat ? 1 : 0); };
  h.ChooseListEntry = [](TQo_Fight& f) { f.ChooseListEntry(); };
  h.ActOnClickedCell = [](TQo_Fight& f) { f.ActOnClickedCell(); };
  h.ResetCommandMarks = [](TQo_Fight& f) { f.ResetCommandMarks(); };
  h.SummonEndStep = [](TQo_Fight& f) { f.SummonEndStep(); };
  h.MarkMoveRange = [](TQo_Fight& f) { f.MarkMoveRange(); };
  h.RecomputeTargetMarks = [](TQo_Fight& f) { f.RecomputeTargetMarks(); };
  h.CheckFled = [](TQo_Fight& f, int32_t slot) { Qo_AiUnit::CheckFled(f, slot); };
  h.MayActNow = [](TQo_Fight& f, int32_t slot) { return Qo_AiUnit::MayActNow(f, slot); };
  h.DriveFighter = [](TQo_Fight& f, int32_t slot) { Qo_AiUnit::DriveFighter(f, slot); };
  h.InitFighterAi = [](TQo_Fight& f, int32_t slot) { Qo_AiUnit::InitFighterAi(f, slot); };
  h.ClearArrayPlacement = [](TQo_Fight& f, int32_t slot) { Qo_BatAryUnit::ClearArrayPlacement(f, slot); };
  h.WithdrawOwnArray = [](TQo_Fight& f) { Qo_BatAryUnit::WithdrawOwnArray(f); };
  h.LeaveFormation = [](TQo_Fight& f, int32_t slot) { Qo_BatAryUnit::LeaveFormation(f, slot); };
  h.UpdateArraysStep = [](TQo_Fight& f) { Qo_BatAryUnit::UpdateArrays(f); };
  h.TowersTakeAim = [](TQo_Fight& f) { Qo_ZoneUnit::TowersTakeAim(f); };
  h.MarkObjectsToSeeThrough = [](TQo_Fight& f) { Qo_ZoneUnit::MarkObjectsToSeeThrough(f); };
  h.MarkObjectsNearCore = [](TQo_Fight& f) {
    // Skipped without a qm_Qo object, and no longer needed once its CoreFound is set.
    if (qm_Qo && !qm_Qo->CoreFound) Qo_ZoneUnit::MarkObjectsNearCore(f, *qm_Qo);
  };
  h.TriggerTraps = [](TQo_Fight& f, int32_t row, int32_t col, uint8_t camp) { Qo_ZoneUnit::TriggerTraps(f, row, col, camp); };
  return h;
}
