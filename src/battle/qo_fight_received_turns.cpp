// Received walks (0xD3, 0xD4), turn waits and move ranges (0xD5, 0xC6),
// camps, actions and life (0xD6..0xD9) and the field mark lists (0xD2).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "battle/qm_qo.h"
#include "battle/qo_aiunit.h"
#include "battle/qo_batary.h"
#include "battle/qo_battlecmds.h"
#include "battle/qo_connectunit.h"
#include "battle/qo_fight.h"
#include "battle/qo_fight_received.h"
#include "battle/qo_fight_tick.h"
#include "battle/qo_zoneunit.h"
#include "gamedata/const_records.h"
#include "protocol/requests/combat.h"
#include "protocol/requests/sea.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace Qo_Received {

namespace {

// The worn item that halves the own fighter's move range.
constexpr uint16_t kSlowMoveItem = 27173;

// A life value of the battle: one that a 32-bit field cannot hold is an
// arithmetic failure that ends the message.
int32_t LifeValue(int64_t v) {
  if (v < INT32_MIN || v > INT32_MAX) throw std::overflow_error("life value out of range");
  return static_cast<int32_t>(v);
}

// 0xD3's special cells, tested on side-1 slot 0 before anything moves.
void WalkSpecialCells(TQo_Fight& f) {
  const Human& s0 = f.Players[0];
  const int32_t ownId = OwnCharId();
  const uint16_t map = qm_SceneCtrl ? qm_SceneCtrl->MapId : 0;
  if (map == 1750 || map == 1751) {
    const bool onSupply = (s0.Camp == 1 && s0.Row == 117 && s0.Col == 113) ||
                          (s0.Camp == 2 && s0.Row == 38 && s0.Col == 67) ||
                          (s0.Camp >= 3 && s0.Row == 70 && s0.Col == 54);
    if (onSupply) {
      if (s0.KindId == ownId) {
        if (qm_MsgSender) SendSupplyFieldTransfer(*qm_MsgSender);
      } else {
        AddNote(s0.Name + "传送至补给场", 0);
      }
    }
  }
  if (f.BattleMode == 13 && f.BattleMap == 9601) {
    const bool onExit = s0.Col >= 61 && s0.Col <= 70 &&
                        ((s0.Camp == 1 && s0.Row == 85) || (s0.Camp == 2 && s0.Row == 27));
    if (onExit) {
      if (s0.CharId == ownId) {
        if (qm_MsgSender) SendContestRequest(*qm_MsgSender, 0x1B, "");
      } else {
        AddNote(s0.Name + "逃离战场", 0);
      }
    }
  }
  // The tournament against NPCs: the own fighter holding its camp's goal
  // on the goal cell asks for the win.
  if (f.BattleMode == 11 && s0.CharId == ownId) {
    const bool onGoal = (s0.Camp == 1 && s0.Row == f.GoalRow1 && s0.Col == f.GoalCol1 && s0.KindId == f.GoalHolder1) ||
                        (s0.Camp == 2 && s0.Row == f.GoalRow2 && s0.Col == f.GoalCol2 && s0.KindId == f.GoalHolder2);
    if (onGoal) {
      if (qm_MsgSender) SendContestRequest(*qm_MsgSender, 0x11, "");
      f.ResultCode = 11;
    }
  }
}

// Steps 2.1 to 2.8 of a walk: the fighter leaves its cell and walks to the
// target cell, which it holds at once in the battle object.
// The fighter walks its planned path: the move value map around its cell,
// then the path from there to the target.
void StartWalk(TQo_Fight& f, Human& h, uint8_t row, uint8_t col, uint8_t shape, const BattlePayload& p, uint8_t side,
               int32_t slot) {
  f.BuildMoveRangeMap(h.Row, h.Col, h.Camp, h.MoveRange, 0);
  f.LowerCellScores1(1, h.Row, h.Col, h.Camp, shape);
  if (row != h.Row || col != h.Col) h.LeadValue = 0;
  f.PlanFighterMove(0, row, col, h.Row, h.Col, side, static_cast<uint8_t>(slot));
  const CellRecord& from = f.CellAt(h.Row, h.Col);
  const CellRecord& to = f.CellAt(row, col);
  h.Direction = TQo_Fight::DirectionTo(to.CellPixelX, to.CellPixelY, from.CellPixelX, from.CellPixelY, h.Direction);
  h.Row = row;
  h.Col = col;
  f.CellDrawPosition(row, col, h.MoveTargetX, h.MoveTargetY);
  if (p.Size() == 7) {
    h.MoveExtra = p.Byte(6, "move kind");
    h.PathEnd = 0;
    const double dx = static_cast<double>(h.MoveTargetX) - h.MoveX;
    const double dy = static_cast<double>(h.MoveTargetY) - h.MoveY;
    h.MoveDistance = static_cast<int32_t>(std::lround(std::min(std::sqrt(dx * dx + dy * dy), 2.0e9)));
  }
  h.ActionCode = 0;
  h.ActionKind = 1;
  h.ActionReady = 0;
}

// Adds a mark to a field mark list; a full list drops it with a warning.
void AddFieldMark(TQo_Fight& f, uint8_t list, int32_t key1, int32_t key2, uint16_t value) {
  if (key1 < 0 || key1 > 255 || key2 < 0 || key2 > 255) BattleIndexError();
  const int32_t count = list == 1 ? f.MarkCount1 : list == 2 ? f.MarkCount2 : f.MarkCount3;
  if (count >= TQo_Fight::kListEntries) {
    LogWarning("battle field marks: list " + std::to_string(list) + " is full; the mark at (" + std::to_string(key1) +
               ", " + std::to_string(key2) + ") is dropped");
    return;
  }
  f.EditEntryList(static_cast<uint8_t>(key1), static_cast<uint8_t>(key2), false, value, list);
}

}  // namespace

void OwnTurn(TQo_Fight& f) {
  Human& own = f.Players[0];
  if (own.CharId != OwnCharId()) return;
  // In a flagged-scene battle the own fighter's commands wait for this turn.
  if (IsFlaggedSceneBattle()) own.TurnGranted = 1;
  own.Wait = 1;
  if (f.BattleMode == 15) own.ActionKind = 0;
}

void Marks(TQo_Fight& f, const BattlePayload& p) {
  const uint8_t sub = p.Byte(0, "sub-code");
  const int32_t data = static_cast<int32_t>(p.Size()) - 1;
  switch (sub) {
    case 1: {
      const uint8_t a = p.Byte(1, "a"), b = p.Byte(2, "b");
      const bool special = (b == 35 && a == 32) || (b == 52 && a == 53);
      AddFieldMark(f, 1, b, a, special ? 41131 : 41132);
      return;
    }
    case 2:
      for (int32_t k = 0; k < data / 2; ++k) {
        const uint8_t a = p.Byte(1 + 2 * static_cast<size_t>(k), "a");
        const uint8_t b = p.Byte(2 + 2 * static_cast<size_t>(k), "b");
        for (int32_t i = 0; i < 4; ++i)
          for (int32_t j = 0; j < 4; ++j) AddFieldMark(f, 2, b + j, a + i, 5);
      }
      return;
    case 3:
      for (int32_t k = 0; k < data / 3; ++k) {
        const size_t at = 1 + 3 * static_cast<size_t>(k);
        const uint8_t a = p.Byte(at, "a"), b = p.Byte(at + 1, "b"), flag = p.Byte(at + 2, "f");
        if (flag == 1) AddFieldMark(f, 1, b, a, 0);
        else f.EditEntryList(b, a, true, 0, 1);
      }
      return;
    case 4: {
      size_t at = 1;
      for (int32_t i = 0; i < 4; ++i) {
        if (p.Size() >= at + 4) {
          f.MarkList3[i].Value = p.Long(at, "value");
          at += 4;
        } else {
          f.MarkList3[i].Value = 0;
        }
      }
      return;
    }
    case 5: {
      const int32_t id = p.Long(1, "fighter id");
      const int32_t value = p.Long(5, "maximum life");
      if (id >= kNpcIdBase) return;
      for (int32_t i = 0; i < f.SideCapacity && i < TQo_Fight::kSideSlots; ++i)
        if (f.Players[i].Present && f.Players[i].CharId == id) f.Players[i].MaxLife = value;
      return;
    }
    default:
      return;
  }
}

// A side-1 fighter in a formation of its camp takes the formation's cells
// along: the old ones are released and the five around its cell marked.
void WalkFormation(TQo_Fight& f, int32_t id) {
  for (int32_t i = 0; i < f.SideCapacity && i < TQo_Fight::kSideSlots; ++i) {
    Human& h = f.Players[i];
    if (!h.Present || h.CharId != id || h.FormationId == 0 || h.Camp != f.Players[0].Camp) continue;
    const int32_t kind = h.FormationId / 100 - 4126;
    // A formation number of no known kind names no cells to move.
    if (kind < 1 || kind > 4) return;
    for (int s = 1; s <= 5; ++s) {
      const Human::FormationCell& cell = h.FormationCells[static_cast<size_t>(s)];
      int32_t& count = f.CellAt(cell.Row, cell.Col).FormationCount[static_cast<size_t>(kind)];
      if (count > 0) --count;
    }
    Qo_BatAryUnit::JoinFormation(f, i, static_cast<uint8_t>(kind));
    return;
  }
}

void Walk(TQo_Fight& f, const BattlePayload& p, bool side2) {
  const int32_t id = p.Long(0, "fighter id");
  if (!side2) WalkSpecialCells(f);
  const uint8_t row = p.Byte(4, "target row");
  const uint8_t col = p.Byte(5, "target column");
  if (side2) {
    if (id < kNpcIdBase) return;
    Human& h = f.Npcs[NpcSlotOfId(id)];
    if (!h.Present || h.CharId != id) return;
    StartWalk(f, h, row, col, h.BodyKind, p, 2, NpcSlotOfId(id));
    if (!h.Fallen) f.RaiseCellScores2(1, h.Row, h.Col, h.Camp, h.BodyKind);
    f.NpcsMoved = 1;
    return;
  }
  // Slot 0, the own fighter, walks by its own commands, never by this message.
  for (int32_t i = 1; i < f.PlayerCount && i < TQo_Fight::kSideSlots; ++i) {
    Human& h = f.Players[i];
    if (!h.Present || h.CharId != id) continue;
    StartWalk(f, h, row, col, 0, p, 1, i);
    // The fighter's substitute follows it.
    Qo_AiUnit::SubstituteFollowOwner(f, i);
    if (!h.Fallen) f.RaiseCellScores2(1, h.Row, h.Col, h.Camp, 0);
    f.PlayersMoved = 1;
    break;
  }
  WalkFormation(f, id);
}

void TurnWaits(TQo_Fight& f, const BattlePayload& p) {
  // Records past the payload's end all read the same (id 0): one of them
  // stands for the rest.
  const int32_t n = std::min<int32_t>(p.Word(0, "count"), static_cast<int32_t>(p.Size() / 6) + 1);
  for (int32_t k = 0; k < n; ++k) {
    const size_t at = 2 + 6 * static_cast<size_t>(k);
    const int32_t id = p.Long(at, "fighter id");
    if (id < kNpcIdBase) {
      int32_t s = -1;
      for (int32_t i = 0; i < f.SideCapacity && i < TQo_Fight::kSideSlots && s < 0; ++i)
        if (f.Players[i].Present && f.Players[i].CharId == id) s = i;
      if (s < 0) continue;
      Human& h = f.Players[s];
      // A team member's hero is the fighter's role type.
      if (const Tqm_SceneCtrl::HeroChoice* c = qm_SceneCtrl ? qm_SceneCtrl->HeroChoiceOf(id) : nullptr)
        h.RoleType = static_cast<uint8_t>(c->Hero);
      h.Wait = p.Byte(at + 4, "turn wait");
      h.WaitCarry = 0;
      h.WaitSaved = h.Wait;
      // The automatic charge keeps the own fighter's gauge at its fastest;
      // the role keeps the wait it had.
      if (h.KindId == OwnCharId() && BattleRuleHooks.AutoChargeOn && BattleRuleHooks.AutoChargeOn()) {
        if (qm_Role1) qm_Role1->SavedChargePace = f.Players[0].Wait;
        f.Players[0].Wait = 1;
      }
      const uint8_t range = p.Byte(at + 5, "move range");
      // The fighter owns its two timers: the ones an earlier message made
      // are released here.
      h.KeepTimer = std::make_shared<KTime>();
      h.ShotTimer = std::make_shared<KTime>();
      h.ShotTimer->Start();
      // The firearm is ready 5 s after the turn's wait, and again 5 s
      // after each shot.
      h.ShotTimer->EffectStart = qm_NowTime;
      h.ShotTimer->EffectSeconds = 5;
      switch (f.BattleMode) {
        case 11:
          // The move range stands in the martial role table by RoleType.
          if (h.RoleType == 0 || h.RoleType > gamedata::ZOR_NpcMartial.size()) BattleIndexError();
          h.Wait = 20;
          h.MoveRange = gamedata::ZOR_NpcMartial[h.RoleType - 1u].value;
          break;
        case 15:
          h.MaxLife = 1000;
          h.Wait = 20;
          h.MoveRange = 4;
          break;
        case 13:
          // Only the fighter's hero in the scene's player heroes sets its values.
          if (const Tqm_SceneCtrl::HeroAssign* a = qm_SceneCtrl ? qm_SceneCtrl->HeroAssignOf(id) : nullptr) {
            h.RoleType = static_cast<uint8_t>(a->Hero);
            h.EminentRank = a->Rank;
            if (h.RoleType == 0 || h.RoleType > gamedata::Eminent_Fight.size()) BattleIndexError();
            const gamedata::Eminent_FightRec& row = gamedata::Eminent_Fight[h.RoleType - 1u];
            h.MaxLife = row.value;
            h.Wait = 20;
            h.MoveRange = row.speed;
          }
          break;
        case 5:
          if (h.SideRole == 1 || h.SideRole == 2) {
            h.Wait = 45;
            h.MoveRange = 6;
            break;
          }
          // The other fighters of the headquarters battle walk as in any
          // other battle.
          [[fallthrough]];
        default:
          h.MoveRange = range;
          // Item 27173 worn: the own fighter walks half as far; the range
          // it had is kept for when the item comes off.
          if (s == 0 && h.CharId == OwnCharId() && qm_Role1 && qm_Role1->Equip[2].ItemId == kSlowMoveItem &&
              BattleRuleHooks.SlowEffectOn && BattleRuleHooks.SlowEffectOn()) {
            if (BattleRuleHooks.KeepMoveRange) BattleRuleHooks.KeepMoveRange(h.MoveRange);
            if (h.MoveRange > 1) h.MoveRange = static_cast<uint8_t>(h.MoveRange / 2);
          }
          break;
      }
      if (s == 0 && h.FighterTimer) h.FighterTimer->Start();
      continue;
    }
    Human& h = f.Npcs[NpcSlotOfId(id)];
    if (!h.Present || h.CharId != id) continue;
    const int32_t kind = h.KindId;
    h.Wait = p.Byte(at + 4, "turn wait");
    h.MoveRange = p.Byte(at + 5, "move range");
    if (f.BattleMode == 14 && kind >= 60718 && kind <= 60723) h.Wait = 1;
    if (f.BattleMode == 24 && kind >= 60681 && kind <= 60695) h.Wait = 1;
    if (f.BattleMode == 15 && ((kind >= 41391 && kind <= 41393) || (kind >= 44003 && kind <= 44007) ||
                               (kind >= 44016 && kind <= 44018)))
      h.MaxLife = 100000;
    if (f.BattleMode == 29 && kind == 60991) h.Wait = 24;
    // A summoned fighter takes its owner's maximum life from the control
    // panel's owner pairs.
    TQo_Fight::ApplyOwnerPairs(h);
    if (f.BattleMode == 13) {
      if (kind >= 58058 && kind <= 58059) h.MoveRange = 6, h.EffectSizeA = 6;
      else if (kind >= 58066 && kind <= 58072) h.MoveRange = 5, h.EffectSizeA = 6;
      else if (kind >= 58088 && kind <= 58097) h.MoveRange = 5, h.EffectSizeA = 5;
      else if (kind >= 58128 && kind <= 58135) h.MoveRange = 6, h.EffectSizeA = 6;
    }
    // The event battles of maps 19002 and 19003 outside the summit's field
    // make the computer fighters' behaviour again once the waits are known.
    const uint8_t summitField = qm_Qo ? qm_Qo->EventFieldFlag : 0;
    if (f.BattleMode == 3 && summitField == 0 && (f.BattleMap == 19002 || f.BattleMap == 19003)) {
      const int32_t s = NpcSlotOfId(id);
      Qo_AiUnit::InitFighterAi(f, s);
      h.Behaviour = f.BehaviourRecs[s];
    }
    if (h.FighterTimer) h.FighterTimer->Start();
  }
}

void Camps(TQo_Fight& f, const BattlePayload& p) {
  const size_t n = p.Size() / 5;
  for (size_t k = 0; k < n; ++k) {
    Human* h = f.FindFighterById(p.Long(5 * k, "fighter id"));
    if (!h) continue;
    h->Camp = p.Byte(5 * k + 4, "camp");
    f.RaiseCampCount(h->Camp);
  }
  f.CountFightersByCamp();
  f.OutcomeCheck = 1;
  f.FightersChanged = 1;
}

void Action(TQo_Fight& f, const BattlePayload& p) {
  const int32_t id = p.Long(0, "fighter id");
  int32_t slot = -1;
  Human* found = f.FindFighterById(id, &slot);
  if (!found) return;
  Human& h = *found;
  const bool side1 = id < kNpcIdBase;
  if (side1) {
    const int32_t mapGroup = f.BattleMap / 100;
    if (f.BattleMode == 14 && (mapGroup == 3802 || mapGroup == 3803 || mapGroup == 3809)) ++h.MapHitCount;
  }
  if (!side1 || slot != 0) h.ActionCode = 0;
  const uint8_t action = p.Byte(4, "action");
  h.ActionKind = side1 && action == 16 ? 3 : action;
  h.ActionLevel = p.Byte(5, "action byte");
  h.EffectId = p.Long(6, "effect id");
  h.EffectKind = p.Byte(10, "effect kind");
  h.TargetRow = p.Byte(11, "row");
  h.TargetCol = p.Byte(12, "column");
  h.AreaRow = p.Byte(13, "second row");
  h.AreaCol = p.Byte(14, "second column");
  h.Direction = p.Byte(15, "direction");
  if (!side1) h.LeadValue = 0;
  // A hidden player shows itself while it acts.
  if (side1 && h.Hidden != 0) h.RevealPhase = 1;
}

void Life(TQo_Fight& f, const BattlePayload& p) {
  if (p.Size() == 0) return;
  const size_t n = (p.Size() - 1) / 8;
  auto takeLife = [](Human& h, int32_t life, bool side1) {
    h.LifeDropBlink = h.Life > life ? 1 : h.LifeDropBlink;
    h.LifeRaiseBlink = h.Life < life ? 1 : h.LifeRaiseBlink;
    int64_t delta = static_cast<int64_t>(h.Life) - life;
    if (side1)
      for (size_t i = 0; i < h.PendingHitFlag.size(); ++i)
        if (h.PendingHitFlag[i]) {
          delta -= h.PendingHitAmount[i];
          h.PendingHitAmount[i] = 0;
        }
    h.LifeDelta = LifeValue(delta);
    h.Life = life;
    if (side1 && h.Life > h.MaxLife) h.MaxLife = h.Life;
    h.LifeChanged = 1;
  };
  for (size_t k = 0; k < n; ++k) {
    const size_t at = 1 + 8 * k;
    const int32_t id = p.Long(at, "fighter id");
    const int32_t life = p.Long(at + 4, "life");
    // A game master's battle log keeps the computer fighters' lives, once a
    // record, under the id the slot holds.
    if (id >= kNpcIdBase && Qo_ConnectUnit::GmBattleLogOption != 0 && BattleHooks.DebugInfoOn &&
        BattleHooks.DebugInfoOn() && Qo_ConnectUnit::DebugOutputOn())
      Qo_ConnectUnit::AppendDebugLog(std::to_string(f.Npcs[NpcSlotOfId(id)].CharId) + " " + std::to_string(life));
    int32_t slot = -1;
    Human* found = f.FindFighterById(id, &slot);
    if (!found) continue;
    Human& h = *found;
    const bool side1 = id < kNpcIdBase;
    if (side1 && life == 0) {
      if (f.BattleMode == 26) {
        for (int32_t i = 0; i < f.SideCapacity && i < TQo_Fight::kAllSlots; ++i) {
          Human& a = f.AllFighters[i];
          if (!a.Present || a.Fallen || a.Hidden || a.CharId <= kNpcIdBase || a.TargetSlot < 0) continue;
          if (f.AllFighters[a.TargetSlot].KindId != h.CharId) continue;
          a.TargetSlot = -1;
          a.TargetPart = 0;
          break;
        }
      }
      if (f.BattleMode == 31) return;
    }
    if (h.Life > 0) {
      takeLife(h, life, side1);
      if (h.LinkState == 20) {
        h.LinkToggle ^= 1;
        if (h.LinkToggle == 0) {
          h.LinkState = 0;
          const int32_t all = f.IndexOfAllFighters(h.CharId);
          if (all >= 0) f.AllFighters[all].LinkState = 0;
        }
      }
      if (!side1) {
        // A core's fighter carries its building's life; a boss may turn wild.
        Qo_ZoneUnit::SetObjectLifeStage(f, slot, life);
        Qo_ZoneUnit::EnrageAtLowLife(f, slot);
      }
      // A fighter whose life is used up falls.
      f.MarkFighterFallen(slot, side1 ? 1 : 2);
    }
    if (side1) {
      if (slot == 0 && f.BattleMode != 11 && f.BattleMode != 13 && f.BattleMode != 15) {
        if (qm_Role1) qm_Role1->FQi = life;
        if (Tqm_Man* own = OwnMan()) own->Qi = life;
      }
      f.OwnStatusChanged = 1;
    }
  }
  Human& s0 = f.Players[0];
  if (qm_Role1 && s0.MoneySeen > 0 && static_cast<uint32_t>(s0.MoneySeen) < qm_Role1->FMoney && !s0.Fallen) {
    AddNote("得到金钱" + std::to_string(qm_Role1->FMoney - static_cast<uint32_t>(s0.MoneySeen)) + "两", 0);
    s0.MoneySeen = static_cast<int32_t>(std::min<uint32_t>(qm_Role1->FMoney, INT32_MAX));
  }
  if (!f.IsZoneBattle()) f.OutcomeCheck = 1;
}

void Values(TQo_Fight& f, const BattlePayload& p) {
  if (p.Size() == 0) return;
  const size_t n = (p.Size() - 1) / 8;
  for (size_t k = 0; k < n; ++k) {
    // Looked up and decoded; the client keeps nothing of it.
    f.FindFighterById(p.Long(1 + 8 * k, "fighter id"));
    (void)p.Long(5 + 8 * k, "value");
  }
}

}  // namespace Qo_Received
