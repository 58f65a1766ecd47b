// The automatic movement and wandering of the side-2 fighters, the fleeing
// fighters, and the substitute that stands in for a player.
#include <algorithm>
#include <stdexcept>

#include "base/qm_filelog.h"
#include "battle/qo_aiunit.h"
#include "battle/qo_battlelink.h"
#include "battle/qo_boatunit.h"
#include "battle/qo_chipunit.h"
#include "battle/qo_fight.h"
#include "battle/qo_zoneunit.h"
#include "gamedata/npc_table.h"
#include "graphics/qm_menuhandler.h"
#include "platform/random.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

bool AiMoveKindIn(int32_t k, int32_t first, int32_t last) { return k >= first && k <= last; }

Human& AiMoveFighter(TQo_Fight& f, int32_t slot) {
  if (slot < 0 || slot >= TQo_Fight::kSideSlots) throw std::out_of_range("invalid index");
  return f.Npcs[slot];
}

// A weak ordinary monster of no owner: its NPC record's strength below
// 1,000,000 and its first skill's level below 100.
bool AiWeakPlainMonster(const Human& h) {
  // Owned fighters, kind 50001 and substitutes are never weak, whatever their record says.
  // AutoMoveFighter lets weak ones give up sooner when far from the destination.
  if (h.OwnerId != 0 || h.KindId == 50001 || h.KindId == Qo_AiUnit::kSubstituteKind) return false;
  const int32_t i = h.NpcTableIndex;
  if (i <= 0 || i > static_cast<int32_t>(gamedata::kNpcCapacity)) return true;  // a record of zeros
  const gamedata::NpcRecord& rec = gamedata::NpcTable[static_cast<size_t>(i)];
  return rec.U32(73) < 1000000 && rec.U16(125) < 100;
}

// One coordinate drawn toward the destination within the step limit.
int32_t AiDrawToward(int32_t from, int32_t to, int32_t limit) {
  // The step is 0 to limit - 1 and may overshoot: from 10 toward 12 with limit 6 gives 10..15.
  // Equal coordinates use up no random number. Only the low end is clamped; the caller tests the
  // high end with CellUsable.
  int32_t v = to;
  if (to < from) v = from - platform::Random(limit);
  else if (to > from) v = from + platform::Random(limit);
  return std::max<int32_t>(v, 0);
}

bool AiZoneRules(const TQo_Fight& f) {
  return f.BattleMode == 5 || f.BattleMode == 11 || f.BattleMode == 13 || f.BattleMode == 15 ||
         (f.BattleMap >= 9601 && f.BattleMap <= 9603);
}

int32_t AiOwnMap() {
  const Tqm_Man* own = OwnMan();
  return own ? own->MapNo : 0;
}

}  // namespace

// Draws a cell toward the destination, lets special rules replace it, checks it against the
// battle's rules and falls back to the fighter's own cell if it fails. The destination is recorded
// in any case, but the move itself is carried out and sent only when ActionReady is set.
void TQo_Fight::AutoMoveFighter(int32_t slot, int32_t destRow, int32_t destCol) {
  Human& h = AiMoveFighter(*this, slot);
  const int32_t k = h.KindId;
  BuildMoveRangeMap(h.Row, h.Col, h.Camp, h.MoveRange, 0);
  const int32_t d0 = CellDistance(h.Row, h.Col, destRow, destCol);
  // Close to the destination, a fast fighter takes shorter steps. With MoveRange 8 the limit is 4
  // at distance 6 but 8 at distance 7.
  const int32_t s = d0 < 7 && h.MoveRange >= 5 ? 4 : h.MoveRange;
  const bool weak = AiWeakPlainMonster(h);
  const bool lineRule = h.EffectKind != 0 && h.EffectKind != 5 && h.TargetPart == 1 && h.TargetSlot != -1 &&
                        h.TargetSlot >= 0 && h.TargetSlot < kAllSlots;
  auto within = [&](int32_t r, int32_t c) { return CellDistance(h.Row, h.Col, r, c) <= s; };

  int32_t r = h.Row, c = h.Col;
  int32_t tries = 0;
  bool found = false;
  do {
    // With the line rule, up to eleven draws look for a cell in the target's row or column, and
    // the eleventh is used even if it is in neither. Otherwise one draw is enough.
    for (int32_t draw = 0; draw < 11; ++draw) {
      c = AiDrawToward(h.Col, destCol, s);
      r = AiDrawToward(h.Row, destRow, s);
      if (!lineRule) break;
      const Human& t = AllFighters[h.TargetSlot];
      if (c == t.Col || r == t.Row) break;
    }
    // Guardian coordinates of 0, 0 mean that none is set. The guardian's cell replaces the drawn
    // one only when it lies within the step limit.
    if (BattleMode == 5 && (k == 47001 || k == 48001 || k == 49001) && (GuardianRow != 0 || GuardianCol != 0) &&
        within(GuardianRow, GuardianCol)) {
      r = GuardianRow;
      c = GuardianCol;
    }
    // Setting found ends the loop after this pass, even if the escape cell fails the range test;
    // it then only has to be usable and not refused below. Ending here also matters because
    // TargetSlot is now -1, while lineRule, worked out earlier, would still index AllFighters with
    // it.
    Qo_AiUnit::FleeDestination(*this, slot, found, r, c);
    if (BattleMode == 8 && AiMoveKindIn(k, 50001, 50005)) Qo_BoatUnit::AdjustSiegeDestination(*this, slot, r, c);
    if (AiMoveKindIn(k, 43002, 43999) && h.OwnerId != 0 && h.ObjectIndex >= 0 && h.ObjectIndex < kSideSlots) {
      const Human& owner = Players[h.ObjectIndex];
      uint8_t orow = owner.Row, ocol = owner.Col;
      // Under order 5 the fighter heads for the cell in front of its owner, but only if both row
      // and column differ from its own. Orders 4, 6 and 7 take an open cell found for the owner's
      // position. If the cell is beyond the step limit, the drawn one stays.
      if (h.MercenaryOrder == 5) {
        Qo_ChipUnit::StepCellInDirection(*this, owner.Direction, orow, ocol);
        if (within(orow, ocol) && orow != h.Row && ocol != h.Col) {
          r = orow;
          c = ocol;
        }
      } else if (h.MercenaryOrder == 4 || h.MercenaryOrder == 6 || h.MercenaryOrder == 7) {
        Qo_ChipUnit::FindOpenCellInReach(*this, static_cast<uint8_t>(slot), orow, ocol);
        if (within(orow, ocol)) {
          r = orow;
          c = ocol;
        }
      }
    }
    // A weak fighter far away uses up one to three tries per pass. Only a cell accepted while
    // tries is at most 3 is kept, so such a fighter stays where it is more often.
    if (d0 > 5 && weak) tries += platform::Random(3);
    ++tries;
    // A cell off the field is unusable.
    if (CellUsable(r, c)) {
      if (MoveValueAt(r, c) <= h.MoveRange && CampInfluence(r, c, h.Camp) <= h.MoveRange) break;
    }
  } while (!found && tries < 4);

  // The cells the battle's rules keep the fighter from.
  const uint8_t m = BattleMode;
  const int32_t map = BattleMap;
  bool refused = false;
  // A fighter must not step onto the cell of the fighter it is after, which the approach in
  // DecideAction can aim at.
  if ((h.TargetPart == 1 || h.TargetPart == 2) && h.TargetSlot >= 0 && h.TargetSlot < kAllSlots &&
      AllFighters[h.TargetSlot].Row == r && AllFighters[h.TargetSlot].Col == c)
    refused = true;
  if (m == 14) {
    if ((map == 645500 || map == 645600 || map == 819100) && Qo_ZoneUnit::IsListedCellB(*this, r, c)) refused = true;
    if ((map == 430200 || map == 460000 || map == 480200) && k != 58120 && Qo_ZoneUnit::IsListedCellA(*this, r, c))
      refused = true;
  }
  if (m == 19) {
    const int32_t own = AiOwnMap();
    if (Qo_ZoneUnit::IsGuardedCellForAi(*this, own, r, c)) refused = true;
    // Kind 60850 is kept at row 52 or below in number, kind 60851 at row 68 or above.
    if ((own == 17128 && k == 60850 && r > 52) || (own == 17129 && k == 60851 && r < 68)) refused = true;
  }
  if (m == 26 && Qo_ZoneUnit::InMoveOnlyBand(*this, r, c)) refused = true;
  if (m == 5) {
    if (map >= 9606 && map <= 9613 && Qo_ZoneUnit::InHallInterior(*this, r, c)) refused = true;
    if (k == Qo_AiUnit::kSubstituteKind && h.Camp == 3 && h.OwnerId >= 1 && h.OwnerId <= 99999999 &&
        Qo_ZoneUnit::InBufferArea(*this, r) && r > h.Row)
      refused = true;
  }
  if (AiZoneRules(*this)) {
    // The safe area is closed only to a move that raises the row; moving within a row or toward
    // lower rows is still allowed.
    if (Qo_ZoneUnit::InSafeArea(*this, r) && r > h.Row) refused = true;
    if (k == 44001 || k == 44002 || k == 44008 || AiMoveKindIn(k, 47001, 49999)) {
      // Camp 1 heading for lower rows and the other camps heading for higher ones are turned back
      // in four draws out of five. The draw comes last in the condition, so no random number is
      // used when the rows do not apply.
      if (h.Camp == 1 && h.Row < 85 && r < h.Row && platform::Random(5) != 0) refused = true;
      else if (h.Camp != 1 && h.Row >= 36 && r > h.Row && platform::Random(5) != 0) refused = true;
    }
    if (h.TargetPart == 3 && CellDistance(h.Row, h.Col, r, c) < 2) refused = true;
    if (h.ObjectIndex != -1 && h.Camp == 1 && Qo_ZoneUnit::InBufferArea(*this, r)) refused = true;
  }
  // A refusal uses the same fallback as running out of tries: the fighter's own cell becomes the
  // destination.
  if (refused) tries = 4;
  if (tries > 3 || !CellUsable(r, c)) {
    r = h.Row;
    c = h.Col;
  }
  // The destination is stored combined with the cell key, so a reader must apply the same key
  // again to get it back. Row and Col are stored as they are.
  const uint8_t key = CellKey();
  h.DestRow = static_cast<uint8_t>(r ^ key);
  h.DestCol = static_cast<uint8_t>(c ^ key);
  const bool staying = r == h.Row && c == h.Col;
  if (staying) {
    h.LeadValue = weak && d0 >= 6 ? 0 : 43;
  } else {
    h.LeadValue = 0;
    h.ActionKind = 1;
  }
  // Until the fighter is ready only the destination, LeadValue and perhaps ActionKind have
  // changed; position and cell scores are untouched.
  if (!h.ActionReady) return;
  const CellRecord& from = CellAt(h.Row, h.Col);
  const CellRecord& to = CellAt(r, c);
  h.MoveDirection = DirectionTo(to.CellPixelX, to.CellPixelY, from.CellPixelX, from.CellPixelY, h.Direction);
  CellDrawPosition(r, c, h.MoveTargetX, h.MoveTargetY);
  // The scores are lowered for the old cell before Row and Col change and raised for the new one
  // afterwards. The two calls belong together, also for a fighter that stays, so nothing may
  // return between them.
  LowerCellScores1(1, h.Row, h.Col, h.Camp, h.BodyKind);
  if (!(staying && h.Direction == h.MoveDirection)) {
    // Needs both the old and the new cell, so it must run before Row and Col are overwritten.
    PlanFighterMove(0, static_cast<uint8_t>(r), static_cast<uint8_t>(c), h.Row, h.Col, 2, static_cast<uint8_t>(slot));
    h.Col = static_cast<uint8_t>(c);
    h.Row = static_cast<uint8_t>(r);
    h.Direction = h.MoveDirection;
    // The player's own substitute moves on behalf of the player: the hidden own fighter is brought
    // to the new cell first, and the move is then sent for player slot 0 instead of the side-2
    // slot.
    if (k == Qo_AiUnit::kSubstituteKind && h.OwnerId == Players[0].CharId) {
      Qo_AiUnit::CopySubstituteToOwn(*this, slot);
      SendBattleCommand(0xD3, 0, 0);
    } else {
      SendBattleCommand(0xD4, 1, slot);
    }
  }
  RaiseCellScores2(1, h.Row, h.Col, h.Camp, h.BodyKind);
  NpcsMoved = 1;
  h.ActionReady = 0;
}

namespace Qo_AiUnit {

void Wander(TQo_Fight& f, int32_t slot) {
  Human& h = AiMoveFighter(f, slot);
  if (h.Behaviour.Stationary != 0 || h.Behaviour.Wanders == 0) return;
  int32_t row = h.Row;
  if (h.KindId != 50001) {
    // The step is 0 to MoveRange - 1 in either direction or none: MoveRange 5 at row 20 gives rows
    // 16..24. Kind 50001 skips both draws and wanders along its row only.
    const int32_t span = platform::Random(h.MoveRange);
    row = h.Row + span * (platform::Random(3) - 1);
  }
  const int32_t span = platform::Random(h.MoveRange);
  const int32_t col = h.Col + span * (platform::Random(3) - 1);
  // These kinds always head a full MoveRange toward lower rows. The row draws above are made
  // anyway and thrown away.
  if (AiMoveKindIn(h.KindId, 60725, 60734)) row = h.Row - h.MoveRange;
  // Each coordinate is a byte: a draw past the first row or column aims at
  // the far side (and a draw past 255 at the near one).
  f.AutoMoveFighter(slot, static_cast<uint8_t>(row), static_cast<uint8_t>(col));
}

void FleeDestination(TQo_Fight& f, int32_t slot, bool& found, int32_t& row, int32_t& col) {
  Human& h = AiMoveFighter(f, slot);
  if (h.FleeFlag == 0 || !AiMoveKindIn(h.KindId, 40116, 40122) || h.Fled != 0) return;
  row = h.EscapeRow;
  col = h.EscapeCol;
  h.MercenaryOrder = 7;
  // Without a target, AutoMoveFighter's check against the target's cell no longer applies to the
  // escape cell.
  h.TargetSlot = -1;
  found = true;
}

void CheckFled(TQo_Fight& f, int32_t slot) {
  Human& h = AiMoveFighter(f, slot);
  if (h.FleeFlag == 0 || !AiMoveKindIn(h.KindId, 40116, 40122) || h.OwnerId != 0) return;
  // CellUsable comes first so that Grid is not read for a cell off the field.
  if (!f.CellUsable(h.Row, h.Col) || f.Grid(h.Row, h.Col).EscapeCell != 1) return;
  std::string line = h.Name + "逃跑";
  // The limit counts bytes, and the end of the line goes first when the name is long.
  if (line.size() > 24) line.resize(24);
  AddNote(line, 0);
  // Clearing FleeFlag keeps this from running twice for the same fighter. Present must be 0 before
  // the two recounts, or they would still find the fighter there.
  h.FleeFlag = 0;
  h.Fled = 1;
  h.Present = 0;
  f.RecountSides();
  f.CountFightersByCamp();
  f.PlayersMoved = 1;
  f.OutcomeCheck = 1;
  f.FightersChanged = 1;
}

void AttachSubstitute(TQo_Fight& f, int32_t slot) {
  Human& h = AiMoveFighter(f, slot);
  if (h.KindId != kSubstituteKind) return;
  const int32_t players = std::min<int32_t>(f.PlayerCount, TQo_Fight::kSideSlots);
  for (int32_t k = 0; k < players; ++k) {
    Human& p = f.Players[k];
    if (p.KindId != h.OwnerId) continue;
    // The link is kept on both sides, ObjectIndex here and SubstituteSlot on the player;
    // ReleaseSubstitute undoes both.
    h.ObjectIndex = k;
    p.SubstituteSlot = slot;
    h.Row = p.Row;
    h.Col = p.Col;
    break;
  }
  Human& own = f.Players[0];
  // For the own player the substitute is shown and the fighter hidden; for any other player it is
  // the other way round, so only one of the pair is drawn.
  if (h.OwnerId == own.CharId) {
    h.Wait = own.Wait;
    h.MoveRange = own.MoveRange;
    own.Hidden = 1;
  } else {
    h.Hidden = 1;
  }
}

void ReleaseSubstitute(TQo_Fight& f, int32_t slot) {
  Human& h = AiMoveFighter(f, slot);
  Human& own = f.Players[0];
  // The substitute has been doing the walking, so its cell, direction and pixel position are
  // handed back and the own fighter appears where it stood. Another player's substitute is only
  // unlinked.
  if (h.OwnerId == own.CharId) {
    h.Hidden = 1;
    own.Hidden = 0;
    own.LeadValue = h.LeadValue;
    own.Row = h.Row;
    own.Col = h.Col;
    own.Direction = h.Direction;
    own.PixelX = h.PixelX;
    own.PixelY = h.PixelY;
    f.CellDrawPosition(own.Row, own.Col, own.MoveTargetX, own.MoveTargetY);
    f.RaiseCellScores2(1, own.Row, own.Col, own.Camp, 0);
  }
  // The player's side of the link has to go first, since ObjectIndex is what finds the player.
  // OwnerId is cleared last because the test above needs it.
  if (h.ObjectIndex >= 0 && h.ObjectIndex < TQo_Fight::kSideSlots) f.Players[h.ObjectIndex].SubstituteSlot = -1;
  h.ObjectIndex = -1;
  h.OwnerId = 0;
}

void SubstituteFollowOwner(TQo_Fight& f, int32_t playerSlot) {
  if (playerSlot < 0 || playerSlot >= TQo_Fight::kSideSlots) throw std::out_of_range("invalid index");
  const Human& p = f.Players[playerSlot];
  const int32_t s = p.SubstituteSlot;
  // A player without a substitute is normal and ends quietly here, unlike a bad player slot. The
  // kind is tested as well, because the slot number alone does not show that a substitute is in
  // it.
  if (s < 0 || s >= TQo_Fight::kSideSlots || f.Npcs[s].KindId != kSubstituteKind) return;
  Human& h = f.Npcs[s];
  h.Row = p.Row;
  h.Col = p.Col;
  h.Direction = p.Direction;
  // Only the move target is set, not the pixel position, and ActionKind 1 marks a move, as in
  // AutoMoveFighter.
  f.CellDrawPosition(h.Row, h.Col, h.MoveTargetX, h.MoveTargetY);
  h.ActionKind = 1;
  h.ActionReady = 0;
}

void CopySubstituteToOwn(TQo_Fight& f, int32_t slot) {
  const Human& h = AiMoveFighter(f, slot);
  Human& own = f.Players[0];
  own.Row = h.Row;
  own.Col = h.Col;
  own.Direction = h.Direction;
  f.CellDrawPosition(h.Row, h.Col, own.MoveTargetX, own.MoveTargetY);
  // Pixel position and move target are made equal, so the hidden fighter has no distance left to
  // walk.
  own.PixelX = own.MoveTargetX;
  own.PixelY = own.MoveTargetY;
}

void CancelAutoFight(TQo_Fight& f) {
  Human& own = f.Players[0];
  // Nothing changes unless a linked substitute is really there. Only the flag is cleared here; the
  // substitute keeps its place until ReleaseSubstitute is called.
  if (own.Status[Human::Confused] != 0 || f.AutoFight == 0) return;
  const int32_t s = own.SubstituteSlot;
  if (s < 0 || s >= TQo_Fight::kSideSlots || f.Npcs[s].KindId != kSubstituteKind) return;
  f.AutoFight = 0;
  AddNote("自动功能取消", 0);
}

}  // namespace Qo_AiUnit
