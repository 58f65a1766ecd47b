// The automatic action decision of a side-2 fighter with a target, and the
// behaviour records of the side-2 slots.
#include <algorithm>
#include <stdexcept>

#include "battle/qo_aiunit.h"
#include "battle/qo_battlelink.h"
#include "battle/qo_fight.h"
#include "battle/qo_zoneunit.h"
#include "gamedata/npc_table.h"
#include "gamedata/wex_kfdata.h"
#include "graphics/wex_kfmanager.h"
#include "platform/random.h"
#include "world/qm_role.h"

namespace {

bool AiActKindIn(int32_t k, int32_t first, int32_t last) { return k >= first && k <= last; }

Human& AiActFighter(TQo_Fight& f, int32_t slot) {
  if (slot < 0 || slot >= TQo_Fight::kSideSlots) throw std::out_of_range("invalid index");
  return f.Npcs[slot];
}

// The fighter's NPC record; a fighter without one reads zeros.
const gamedata::NpcRecord& AiNpcRecord(const Human& h) {
  // One shared record of zeros stands in for a missing one, so callers can read fields without a
  // test. AiChooseAction then counts no skills and falls back to action kind 2.
  static const gamedata::NpcRecord kNone{};
  const int32_t i = h.NpcTableIndex;
  // The table is used from 1: index 0 means no record, and kNpcCapacity itself is still a valid
  // index.
  return i > 0 && i <= static_cast<int32_t>(gamedata::kNpcCapacity) ? gamedata::NpcTable[static_cast<size_t>(i)]
                                                                     : kNone;
}

// The cell of a target by its part: 1 and 2 an AllFighters entry, 3 a
// field object, 4 a field area. False for an index outside its table.
bool AiTargetCell(const TQo_Fight& f, uint8_t part, int32_t t, int32_t& row, int32_t& col) {
  // Both limits are inclusive, 0..1500 here and 0..255 for areas. On false, row and col keep what
  // the caller put in them, and a part other than 3 or 4 is looked up as a fighter.
  if (part == 3) {
    if (t < 0 || t > 1500) return false;
    row = f.FieldObjects[t].Row;
    col = f.FieldObjects[t].Col;
    return true;
  }
  if (part == 4) {
    if (t < 0 || t > 255) return false;
    row = f.FieldAreas[t].LastRow;
    col = f.FieldAreas[t].LastCol;
    return true;
  }
  if (t < 0 || t >= TQo_Fight::kAllSlots) return false;
  row = f.AllFighters[t].Row;
  col = f.AllFighters[t].Col;
  return true;
}

// In these battle modes DecideAction also tests the safe area for the fighter's row and its
// target's row.
bool AiSafeRowModes(uint8_t m) {
  switch (m) {
    case 5: case 11: case 13: case 15: case 19: case 22: case 23: case 24: case 25: case 26: case 31:
      return true;
    default:
      return false;
  }
}

// The skill list of command kind 3 (the own martial arts).
const TableStructure& AiSkillList(const TQo_Fight& f) { return f.CommandTable[3]; }

int32_t AiGradeAt(int32_t skill, int32_t level) { return Wex_KFManager::GetEffectGradeForLevel(skill, level); }

// The class of a skill's effect: 1 for a player-made skill, else byte 4 of
// its attribute record (0 when unknown).
uint8_t AiSkillClass(int32_t effectId) {
  if (effectId > 999999) return 1;
  if (!KFManager) return 0;
  // An effect id is skill * 100 + grade, so the division gives the skill back: 301001 is skill
  // 3010 at grade 1. The test above for ids over 999999 therefore picks skill numbers from 10000
  // up.
  const int32_t i = KFManager->IndexOfSkill(effectId / 100);
  if (i < 0 || i >= static_cast<int32_t>(KFManager->Attributes.size())) return 0;
  return KFManager->Attributes[static_cast<size_t>(i)].BattleByte();
}

// Step D: the action of a fighter that may choose one.
void AiChooseAction(TQo_Fight& f, int32_t slot, Human& h, int32_t d) {
  // ActionKind is drawn first and then overwritten by one rule after another, so the last rule
  // that applies wins and their order matters. A fighter of kind 44003 is put on 3, for instance,
  // but goes back to 2 if it has an inner injury. The effect is chosen only after these rules.
  const int32_t k = h.KindId;
  const Human& own = f.Players[0];
  const bool ownSubstitute = k == Qo_AiUnit::kSubstituteKind && h.OwnerId == own.CharId;
  const bool ownHelper = ownSubstitute || (k == 38520 && h.OwnerId == own.CharId);
  const TableStructure& list = AiSkillList(f);
  const gamedata::NpcRecord& rec = AiNpcRecord(h);
  h.ActionTicks = 0;
  h.ActionKind = static_cast<uint8_t>(platform::Random(2) + 2);
  // This reads the slot's entry in BehaviourRecs, while DecideAction tests the fighter's own
  // Behaviour copy. The two agree only after the caller has copied the record over.
  if (f.BehaviourRecs[slot].Reach > 2 && d > 2 && h.TargetPart != 3) h.ActionKind = 3;
  if (k == 44001 || k == 44002) h.ActionKind = 2;
  if (ownSubstitute) {
    // ObjectIndex may be -1 for a substitute with no linked player; the internal power test is
    // then skipped and only the empty skill list counts.
    const Human* owner = h.ObjectIndex >= 0 && h.ObjectIndex < TQo_Fight::kSideSlots ? &f.Players[h.ObjectIndex] : nullptr;
    if (list.SkillCount == 0 || (owner && owner->InternalPower <= 0)) h.ActionKind = 2;
    // Three draws out of four give the plain attack. The draw is made only while the own fighter
    // is confused, so an unconfused one uses up no random number.
    if (own.Status[Human::Confused] != 0 && platform::Random(4) <= 2) h.ActionKind = 2;
  }
  if (AiActKindIn(k, 44003, 44999) || AiActKindIn(k, 41391, 41399)) h.ActionKind = 3;
  if (h.Status[Human::InnerInjury] != 0) h.ActionKind = 2;
  if (ownSubstitute && list.SkillCount == 0) h.ActionKind = 2;
  // Counts the filled skill entries at offsets 123, 127 and 131 and stops at the first zero. A
  // count above 0 thus guarantees that the first entry is filled, which the fallback inside the
  // loop below relies on. With none, even the kinds forced to 3 above end on 2.
  int32_t skills = 0;
  while (skills < 3 && rec.U16(123 + 4 * skills) != 0) ++skills;
  if (skills == 0) h.ActionKind = 2;

  bool settled = false;  // a class-1 skill or effect 301001 was reached
  if (h.ActionKind == 3) {
    // Up to three skills are tried, each overwriting EffectId and EffectLevel. The first one that
    // settles is kept; if none does, the ability values further down may pick another kind of
    // action.
    for (int32_t t = 0; t < 3 && !settled; ++t) {
      if (ownHelper) {
        const int32_t count = std::min<int32_t>(list.SkillCount, 16);
        // The skill list is used from 1, so the draw gives entries 1..count, with at most the
        // first 16 taking part. Each try draws anew and may hit the same skill again.
        const int32_t s = count > 0 ? list.Skills[platform::Random(count) + 1].SkillId : 0;
        h.EffectId = s * 100 + (KFManager ? KFManager->GetEffectGrade(s) : 1);
        h.EffectLevel = qm_Role1 ? qm_Role1->GetMartialLevel(static_cast<uint16_t>(s)) : 0;
      } else if ((AiActKindIn(k, 44003, 44999) && k != 44008) || AiActKindIn(k, 41391, 41399)) {
        // These kinds use their first skill on every try, whatever t is.
        const int32_t s = rec.U16(123), level = rec.U16(125);
        h.EffectId = s * 100 + AiGradeAt(s, level);
        h.EffectLevel = static_cast<uint16_t>(level);
      } else {
        // An empty entry falls back to the first one. With only one skill in the record, t = 1 and
        // t = 2 both read offsets 123 and 125 again.
        const int32_t at = rec.U16(123 + 4 * t) != 0 ? t : 0;
        const int32_t s = rec.U16(123 + 4 * at), level = rec.U16(125 + 4 * at);
        const int32_t grade = TQo_Fight::IsOnMap1750Or1751() ? 1 : AiGradeAt(s, level);
        h.EffectId = s * 100 + grade;
        h.EffectLevel = static_cast<uint16_t>(level);
      }
      if (h.EffectId == 301001) {
        settled = true;
        break;
      }
      // The tried skill's effect is made ready under the fighter's number.
      if (KFManager) {
        int32_t kind = 0;
        // The effect is requested for every skill tried, even one that a later try replaces. The
        // number slot + 1000 ties it to this side-2 fighter.
        KFManager->NewEffect(h.EffectId, kind, 0, slot + 1000);
      }
      if (AiSkillClass(h.EffectId) == 1) settled = true;
    }
  }
  if (!settled) {
    // Reached with kind 2 as well as with unsettled kind 3. The tests run in turn, so on a tie the
    // later one wins: a = b = c = 50 ends on 2 for kinds up to 56000 and on 4 above that. Above
    // 56000, a strictly largest b changes nothing, so kind 3 stays with the last skill tried.
    const int32_t a = rec.U16(109), b = rec.U16(119), c = rec.U16(121);
    if (a >= b && a >= c) h.ActionKind = 5;
    if (c >= b && c >= a) h.ActionKind = 4;
    if (k <= 56000 && b >= a && b >= c) h.ActionKind = 2;
  }
  if (h.ActionKind == 2) {
    // The own helpers fight with the item the player's role has in equipment entry 5, the others
    // with byte 81 of their record. This replaces any effect id left over from the skill tries.
    if (ownHelper) h.EffectId = TQo_Fight::PlainAttackEffect(0, qm_Role1 ? qm_Role1->Equip[5].ItemId : 0);
    else h.EffectId = TQo_Fight::PlainAttackEffect(1, rec.U8(81));
  } else if (h.ActionKind == 4) {
    h.EffectId = 801401;
  } else if (h.ActionKind == 5) {
    h.EffectId = 800901;
  }
  // The setup comes after the last possible change of ActionKind and EffectId; moved further up,
  // it would run before the fallbacks had replaced them.
  f.SetupActionEffect(1, slot);
  h.LeadValue = 0;
  h.ActionLevel = 1;
}

}  // namespace

namespace Qo_AiUnit {

// Works in three stages: story rules may change the fighter's target, the distance is measured
// again, and then the fighter either acts or approaches, never both in one call. Since d is a
// reference, the caller sees the new distance.
void DecideAction(TQo_Fight& f, int32_t slot, int32_t t, int32_t& d) {
  Human& h = AiActFighter(f, slot);
  const int32_t k = h.KindId;
  // The cap keeps every scan below inside AllFighters, even if SideCapacity is larger than the
  // table.
  const int32_t n = std::min<int32_t>(f.SideCapacity, TQo_Fight::kAllSlots);
  const uint8_t m = f.BattleMode;
  const int32_t map = f.BattleMap;
  auto standing = [](const Human& o) { return o.Present && !o.Fallen && !o.Hidden; };
  auto aim = [&](uint8_t part, int32_t i) {
    h.TargetPart = part;
    h.TargetSlot = i;
  };

  // A: the scripted targets of the story battles.
  if (m == 13 && map == 136 && h.Camp != 1 && k != 58130) aim(1, 0);
  // These two kinds go for their own owner. InitFighterAi gives them HoldsAction and a reach of 1
  // under the same condition, so they follow the owner up to the next cell without choosing an
  // action against it.
  if ((k == 60236 || k == 60237) && h.IgnoresOwner == 0) {
    for (int32_t i = 0; i < n; ++i)
      if (!f.AllFighters[i].Fallen && f.AllFighters[i].CharId == h.OwnerId) {
        aim(1, i);
        break;
      }
  }
  // With the target dropped to -1, stage B does not measure, and d stays as the caller passed it.
  if ((k == 60442 || k == 60443) && h.TargetSlot >= 0 && h.TargetSlot < TQo_Fight::kAllSlots &&
      f.AllFighters[h.TargetSlot].KindId == 60445)
    h.TargetSlot = -1;
  if (m == 23 || m == 31) {
    for (int32_t i = 0; i < n; ++i) {
      const Human& o = f.AllFighters[i];
      if (standing(o) && o.Camp != h.Camp && o.CharId < 100000000) {
        aim(1, i);
        break;
      }
    }
  }
  if (m == 14 && h.Camp != 1) {
    if (map == 380200 || map == 380300 || map == 380900) {
      // The fighter with the highest MapHitCount is taken, and on a tie the earlier entry. Kinds
      // 56963..56968 serve only while no one with a hit has been seen, the last such one counting.
      // Counts of 0, 3, 3, 5 aim at the second entry and then at the fourth.
      int32_t most = 0;
      for (int32_t i = 0; i < n; ++i) {
        const Human& o = f.AllFighters[i];
        if (!standing(o) || o.Camp != 1) continue;
        if (most == 0 && AiActKindIn(o.KindId, 56963, 56968)) aim(2, i);
        if (o.MapHitCount > most) {
          aim(1, i);
          most = o.MapHitCount;
        }
      }
    }
    if (map == 1713400) {
      // Without such a fighter the target stays as it was.
      for (int32_t i = 0; i < n; ++i) {
        const Human& o = f.AllFighters[i];
        if (standing(o) && o.Camp == 1 && AiActKindIn(o.KindId, 60725, 60734)) {
          aim(2, i);
          break;
        }
      }
    }
  }
  if (m == 3 && (map == 19002 || map == 19003) && h.Camp != 1) {
    for (int32_t i = 0; i < n; ++i) {
      const Human& o = f.AllFighters[i];
      if (o.Present && !o.Fallen && o.GroupMarked) {
        aim(1, i);
        break;
      }
    }
  }
  if (m == 14) {
    struct Pair {
      int32_t map, first, last, target;
    };
    // Each row holds the map, the first and last kind it applies to, and the kind to go for. No
    // map and kind match two rows, so the loop needs no break. On map 127501, for example, 58189
    // goes for 58191, which goes for 58192, which goes for 58190.
    static constexpr Pair kActPairs[] = {
        {211600, 60703, 60703, 60696}, {211600, 60704, 60706, 60698}, {211600, 60712, 60716, 60701},
        {127505, 58189, 58189, 58198}, {127501, 58189, 58189, 58191}, {127501, 58191, 58191, 58192},
        {127501, 58192, 58192, 58190}, {127502, 58203, 58203, 58198}, {127502, 58189, 58189, 58197},
        {127502, 58204, 58204, 58197},
    };
    for (const Pair& p : kActPairs)
      if (map == p.map && AiActKindIn(k, p.first, p.last)) {
        const int32_t i = f.IndexOfKind(p.target);
        // When no fighter of that kind is found, the target chosen before stays.
        if (i != -1) aim(2, i);
      }
    if (map == 1713200 && AiActKindIn(k, 60720, 60723)) {
      // Kinds 60720..60723 map to entries 0..3, so 60722 reads entry 2. The range test above keeps
      // the index valid.
      const int32_t leader = f.LeaderTable[static_cast<size_t>(k - 60720)].LeaderId;
      for (int32_t i = 0; i < n; ++i) {
        const Human& o = f.AllFighters[i];
        // The test for kind 0 keeps an unset leader id of 0 from matching an entry without a kind.
        if (o.Present && !o.Fallen && o.KindId != 0 && o.KindId == leader) {
          aim(1, i);
          break;
        }
      }
    }
  }

  // B: the distance to the target.
  int32_t row = 0, col = 0;
  if (h.TargetSlot != -1 && AiTargetCell(f, h.TargetPart, h.TargetSlot, row, col))
    d = TQo_Fight::CellDistance(h.Row, h.Col, row, col);

  // C: act or approach.
  const BehaviourRec& b = h.Behaviour;
  // Effect kinds 0 and 5 need only the distance. Any other also needs the target in the fighter's
  // own row or column, which is why AutoMoveFighter favours such cells for these effects.
  const bool plainShape = h.EffectKind == 0 || h.EffectKind == 5;
  bool act = false;
  // A fleeing fighter of this shape never acts here and falls through to the approach, where
  // FleeDestination may replace the destination. A reach of 0 can never pass either, since d must
  // be above 0.
  if (d > 0 && d <= b.Reach && h.FleeFlag == 0 && plainShape) {
    act = true;
    // One end standing in the safe area is enough to forbid the action. The second test below
    // cannot bring it back, as it is only for the other effect shapes.
    if (AiSafeRowModes(m)) {
      if (Qo_ZoneUnit::InSafeArea(f, h.Row)) act = false;
      if (t != -1 && (h.TargetPart == 1 || h.TargetPart == 2) && t < TQo_Fight::kAllSlots &&
          Qo_ZoneUnit::InSafeArea(f, f.AllFighters[t].Row))
        act = false;
    }
  }
  if (!act && d <= b.Reach && !plainShape && h.TargetSlot != -1 &&
      AiTargetCell(f, h.TargetPart, h.TargetSlot, row, col) && (col == h.Col || row == h.Row))
    act = true;

  int32_t aimRow = 0, aimCol = 0;
  const bool aimed = AiTargetCell(f, h.TargetPart, t, aimRow, aimCol);
  if (act) {
    // No new action is chosen while one is already set. ActsWhenHit 0 puts no condition on it, 1
    // requires LifeDropBlink to be running, and any other value blocks the choice.
    const bool skip = b.HoldsAction != 0 || (b.ActsWhenHit != 0 && (b.ActsWhenHit != 1 || h.LifeDropBlink == 0)) ||
                      h.ActionKind != 0;
    if (!skip) {
      AiChooseAction(f, slot, h, d);
      // E: aiming the new action.
      h.AreaRow = h.AreaRow2 = static_cast<uint8_t>(aimRow);
      h.AreaCol = h.AreaCol2 = static_cast<uint8_t>(aimCol);
      // A kind 3 action starts from the fighter's own cell while its area lies at the target; the
      // other kinds have both at the target.
      if (h.ActionKind == 3) {
        h.TargetRow = h.Row;
        h.TargetCol = h.Col;
      } else {
        h.TargetRow = static_cast<uint8_t>(aimRow);
        h.TargetCol = static_cast<uint8_t>(aimCol);
      }
    }
    if (aimed) {
      // Objects and areas have no pixel position of their own here, so the cell's position is
      // brought to the view and compared with a point offset from the fighter's. Two fighters can
      // be compared directly.
      if (h.TargetPart == 3 || h.TargetPart == 4) {
        const CellRecord& cell = f.CellAt(aimRow, aimCol);
        h.Direction = TQo_Fight::DirectionTo(cell.CellPixelX - f.ViewOriginX, cell.CellPixelY - f.ViewOriginY,
                                             h.PixelX + 81, h.PixelY + 91, h.Direction);
      } else {
        const Human& o = f.AllFighters[t];
        h.Direction = TQo_Fight::DirectionTo(o.PixelX, o.PixelY, h.PixelX, h.PixelY, h.Direction);
      }
    }
    // Sent for an action set earlier too, not only for one chosen in this call. A fighter that
    // holds back with kind 0, or is moving with kind 1, sends nothing.
    if (h.ActionKind >= 2 && h.ActionKind <= 6) SendBattleCommand(0xD7, 1, slot);
    return;
  }

  // F: the approach, to a random cell next to the target; each coordinate
  // is a byte, so one step past the field's first row or column wraps to 255.
  if (b.Stationary != 0 || !aimed) return;
  // The column is drawn before the row, which matters for repeating a seeded run. Both offsets can
  // be 0, which aims at the target's own cell; AutoMoveFighter then turns the move down if a
  // targeted fighter stands there.
  const int32_t dc = platform::Random(3) - 1;
  const int32_t dr = platform::Random(3) - 1;
  f.AutoMoveFighter(slot, static_cast<uint8_t>(aimRow + dr), static_cast<uint8_t>(aimCol + dc));
}

// The record is built in layers, each overwriting the one before: defaults, NPC record, battle
// mode, kind, MercenaryOrder and finally mode 29. A new rule must go into the layer whose later
// ones may override it. Besides the record, some rules write the fighter's MercenaryOrder or
// MoveRange directly.
void InitFighterAi(TQo_Fight& f, int32_t slot) {
  Human& h = AiActFighter(f, slot);
  BehaviourRec r = BehaviourRec::Defaults();
  const gamedata::NpcRecord& rec = AiNpcRecord(h);
  const int32_t k = h.KindId;
  const uint8_t m = f.BattleMode;
  const int32_t map = f.BattleMap;
  r.Reach = rec.U32(73) >= 10000 ? 2 : 1;
  int32_t sum = 0;
  // Adds the fifteen 16-bit values at offsets 93 to 121. The division drops the remainder, so a
  // sum of 449 gives 29 and misses the limit of 30 below, while 450 meets it.
  for (int i = 0; i < 15; ++i) sum += rec.U16(93 + 2 * i);
  const int32_t average = sum / 15;
  // An empty skill entry still counts as a third: levels 200, 190 and 0 give 130, just enough for
  // the longer reach.
  const int32_t level = (rec.U16(125) + rec.U16(129) + rec.U16(133)) / 3;
  if (average >= 30 && level >= 130) r.Reach = TQo_Fight::LevelBand(level, 1);
  // Sets every field the rules use except ActsWhenHit, which keeps its value unless a rule writes
  // it separately.
  auto set = [&r](uint8_t sight, uint8_t wanders, uint8_t reach, uint8_t stationary, uint8_t holds, uint8_t seeks,
                  uint8_t chase) {
    r.SightRange = sight;
    r.Wanders = wanders;
    r.Reach = reach;
    r.Stationary = stationary;
    r.HoldsAction = holds;
    r.SeeksTargets = seeks;
    r.ChaseRange = chase;
  };
  // A fighter on post neither acts, walks nor seeks: reach 0 fails the distance test in
  // DecideAction, and Stationary ends the approach.
  auto post = [&] { set(1, 0, 0, 1, 1, 0, 1); };

  if (m == 14 && k == 58120) {
    h.MercenaryOrder = 8;
  } else if (m == 13) {
    if (AiActKindIn(k, 58058, 58059) || AiActKindIn(k, 58066, 58072) || AiActKindIn(k, 58088, 58097)) {
      r = BehaviourRec::Defaults();
      set(35, 1, 5, 0, 0, 1, 30);
      // Order 1 has no case in the switch at the end, so the values just set are not replaced
      // there. Order 0, set further down for kinds 58136..58143, works the same way.
      h.MercenaryOrder = 1;
    }
    if (k == 57015 || k == 57017 || k == 57020) {
      set(1, 0, 1, 1, 1, 1, 1);
      r.ActsWhenHit = 0;
    }
  }
  if (m == 14) {
    if (k == 60701 && map == 211600) r.Stationary = r.HoldsAction = 1;
    if (AiActKindIn(k, 60725, 60734) && map == 1713400) r.HoldsAction = 1;
    if (AiActKindIn(k, 60735, 60738) && map == 1713400) {
      r.Reach = 5;
      r.SightRange = 40;
      r.ChaseRange = 30;
    }
    if (AiActKindIn(k, 58136, 58143)) {
      h.MercenaryOrder = 0;
      r.Stationary = 1;
      r.SightRange = 20;
      r.Reach = 8;
    }
  } else if (m == 19) {
    if (k == 60852 || k == 60853) r.Stationary = r.HoldsAction = 1;
    if (k == 60880 || k == 60881) post();
  }

  auto reachSight = [&r](uint8_t reach, uint8_t sight) {
    r.Reach = reach;
    r.SightRange = sight;
  };
  auto reachSightWanderChase = [&r](uint8_t reach, uint8_t sight, uint8_t wanders, uint8_t chase) {
    r.Reach = reach;
    r.SightRange = sight;
    r.Wanders = wanders;
    r.ChaseRange = chase;
  };
  // Only the first matching branch runs, so narrow kinds must be kept out of wider ranges: 44001,
  // 44002 and 44008 are excluded from 44003..44999 and its companions because they have branches
  // of their own below.
  if (AiActKindIn(k, 39035, 39037)) {
    r.SeeksTargets = 0;
    r.ActsWhenHit = 1;
    h.MoveRange = 2;
  } else if (k == 42102 || k == 60882) {
    r.Stationary = r.HoldsAction = 1;
  } else if ((AiActKindIn(k, 44003, 44999) && k != 44008 && k != 44001 && k != 44002) || AiActKindIn(k, 41391, 41399)) {
    r.Stationary = 1;
    r.Reach = 17;
  } else if (k == 60272 || k == 60318 || k == 60319 || k == 60324 || k == 60325 || k == 60326) {
    reachSightWanderChase(5, 60, 1, 30);
  } else if (AiActKindIn(k, 60450, 60455)) {
    r.Reach = 5;
  } else if (AiActKindIn(k, 60328, 60332) || k == 60445 || AiActKindIn(k, 60677, 60680)) {
    post();
  } else if (AiActKindIn(k, 40117, 40122)) {
    if (h.OwnerId != 0) {
      r.Stationary = 1;
      r.Reach = 2;
      r.ActsWhenHit = 1;
    }
  } else if (k == 38520) {
    const TableStructure& list = AiSkillList(f);
    const int32_t count = std::min<int32_t>(list.SkillCount, 16);
    // The reach follows the last skill listed, at most the 16th, since the list starts at 1: with
    // five skills it is entry 5. AiChooseAction draws its skill at random from the same entries.
    const int32_t skill = count > 0 ? list.Skills[count].SkillId : 0;
    const int32_t lvl = qm_Role1 ? qm_Role1->GetMartialLevel(static_cast<uint16_t>(skill)) : 0;
    r.Reach = TQo_Fight::LevelBand(lvl, 0);
  } else if (k == Qo_AiUnit::kSubstituteKind) {
    reachSight(1, 30);
  } else if (k == 38286) {
    reachSight(2, 30);
  } else if (k == 39783) {
    reachSight(6, 30);
    r.Stationary = 1;
  } else if (((k == 60236 || k == 60237) && h.IgnoresOwner == 0) || k == 60444) {
    reachSight(1, 30);
    r.HoldsAction = 1;
  } else if (k == 60442 || k == 60443) {
    reachSight(8, 10);
  } else if (k == 44001 || k == 44002) {
    reachSight(3, 60);
    r.ChaseRange = 10;
  } else if (k == 44008) {
    reachSight(6, 60);
    r.ChaseRange = 10;
  } else if (AiActKindIn(k, 47001, 49999)) {
    reachSight(1, 40);
    r.ChaseRange = 10;
  } else if (k == 50001 || k == 50003) {
    if (map == 990200) reachSightWanderChase(25, 25, 1, 25);
    if (map == 990300) reachSightWanderChase(20, 22, 1, 22);
  } else if (k == 50002) {
    if (map == 990200) reachSightWanderChase(23, 23, 1, 23);
    if (map == 990300) reachSightWanderChase(20, 20, 1, 20);
  } else if (k == 22074) {
    reachSightWanderChase(12, 13, 0, 30);
  } else if (k == 22075 || k == 22076) {
    reachSightWanderChase(12, 15, 0, 30);
  } else if (AiActKindIn(k, 22077, 22081) || AiActKindIn(k, 22086, 22090)) {
    reachSightWanderChase(10, 15, 0, 30);
  } else if (AiActKindIn(k, 22082, 22085)) {
    reachSightWanderChase(12, 14, 0, 30);
  } else if (AiActKindIn(k, 22091, 22108)) {
    r.SightRange = 40;
    r.ChaseRange = 20;
  }

  // Most orders pass Stationary and HoldsAction back unchanged, so what the kind rules decided
  // survives. Kind 42102 under order 2 gets sight 30 and reach 2 but still stands still and holds
  // its action. Order 6 is the one that clears Stationary.
  switch (h.MercenaryOrder) {
    case 2:
      set(30, 1, 2, r.Stationary, r.HoldsAction, 1, 30);
      break;
    case 3:
      set(5, 1, 1, r.Stationary, r.HoldsAction, 1, 8);
      break;
    case 4:
      r.Reach = 0;
      r.HoldsAction = 1;
      break;
    case 5:
      r.SightRange = 4;
      r.Reach = 1;
      r.ChaseRange = 4;
      break;
    case 6:
      set(2, 1, 1, 0, r.HoldsAction, r.SeeksTargets, 2);
      r.ActsWhenHit = 1;
      break;
    case 7:
      set(20, 1, 0, r.Stationary, 1, 0, 20);
      break;
    case 8:
      set(20, 0, 0, r.Stationary, 1, 0, 1);
      break;
    default:
      break;
  }
  // Placed last so that it beats the orders: a sight of 4 from order 5 becomes 40 here.
  if (m == 29) {
    r.SightRange = 40;
    r.ChaseRange = 40;
  }
  // Only the table entry changes; the fighter goes on with its old Behaviour until the caller
  // copies this record.
  f.BehaviourRecs[slot] = r;
}

}  // namespace Qo_AiUnit
