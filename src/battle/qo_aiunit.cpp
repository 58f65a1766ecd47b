// The automatic-fighting cycle, the random gate, the rest tests and the
// target choice of the side-2 fighters.
#include "battle/qo_aiunit.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "battle/qo_battlelink.h"
#include "battle/qo_boatunit.h"
#include "battle/qo_fight.h"
#include "battle/qo_zoneunit.h"
#include "platform/random.h"
#include "world/qm_role.h"

namespace {

bool AiKindIn(int32_t k, int32_t first, int32_t last) { return k >= first && k <= last; }

// The bounds check for the functions below that take a slot: anything outside 0 to kSideSlots - 1
// throws instead of reading past Npcs.
Human& AiFighter(TQo_Fight& f, int32_t slot) {
  if (slot < 0 || slot >= TQo_Fight::kSideSlots) throw std::out_of_range("invalid index");
  return f.Npcs[slot];
}

// The own substitute: the substitute kind standing in for the own character.
bool AiIsOwnSubstitute(const TQo_Fight& f, const Human& h) {
  return h.KindId == Qo_AiUnit::kSubstituteKind && h.OwnerId == f.Players[0].CharId;
}

// The AllFighters entries the scans visit.
int32_t AiScanCount(const TQo_Fight& f) { return std::min<int32_t>(f.SideCapacity, TQo_Fight::kAllSlots); }

// Gives 0 when the role or an attribute is missing or the whole is 0. The caller compares with
// 0.2, so a missing value counts as too low.
double AiRoleRatio(uint16_t part, uint16_t whole) {
  int64_t a = 0, b = 0;
  if (!qm_Role1 || !qm_Role1->AttributeValue(part, a) || !qm_Role1->AttributeValue(whole, b) || b == 0) return 0;
  return static_cast<double>(a) / static_cast<double>(b);
}

// best is the distance after the deduction for large kinds, so it can be less than the true one;
// choice is an AllFighters index, or the value passed in when nothing was accepted.
struct OrdinaryScan {
  int32_t best, choice;
};

// The ordinary target scan: the nearest enemy the rules let the fighter go
// for, the later entry on a tie (kinds 50001/50002 count 8 cells nearer,
// 50003 three). It runs over every fighter of the battle for every
// decision, so an enemy first only has its cell distance compared: an entry
// the rules accept is never more than 8 nearer than that, so one farther
// than the best so far plus 8 is passed over without the remaining tests.
OrdinaryScan AiPlainScan(const TQo_Fight& f, const Human& h, int32_t n, bool lifeRule, int32_t safeRow,
                         bool bands, int32_t best, int32_t choice) {
  const int32_t row = h.Row, col = h.Col;
  const uint8_t camp = h.Camp;
  const Human* const all = &f.AllFighters[0];
  int32_t found = choice, least = best;
  // With least at 10, reach is 18: a 50001 at distance 18 counts as 10 and still wins the tie. The
  // 8 must cover the largest deduction below, and reach has to follow least whenever that shrinks.
  int32_t reach = least + 8;
  constexpr int32_t kAhead = 16;
  for (int32_t i = 0; i < n; ++i) {
    const Human& o = all[i];
    // The records are large and only their heads are read: the heads of
    // later ones are asked for now, so that their misses overlap.
    if (i + kAhead < n) __builtin_prefetch(&all[i + kAhead]);
    if (!o.Present || o.Fallen || o.Hidden || o.Camp == 0 || o.Camp == camp) continue;
    const int32_t dr = o.Row - row, dc = o.Col - col;
    if ((dr < 0 ? -dr : dr) + (dc < 0 ? -dc : dc) > reach) [[likely]]
      continue;
    // Both rules reject without a call; the band test comes after them and is skipped altogether
    // when the battle has no bands.
    if ((lifeRule && o.Life < 2) || o.Row >= safeRow) continue;
    if (bands && Qo_ZoneUnit::InMoveOnlyBand(f, o.Row, o.Col)) continue;
    int32_t di = TQo_Fight::CellDistance(row, col, o.Row, o.Col);
    const int32_t ok = o.KindId;
    if (ok == 50001 || ok == 50002) di -= 8;
    else if (ok == 50003) di -= 3;
    // The comparison includes equality, so a later entry wins a tie and an enemy exactly at the
    // starting distance is accepted.
    if (di <= least) {
      least = di;
      found = i;
      reach = least + 8;
    }
  }
  return {least, found};
}

using ScanIndex = TQo_Fight::TargetScanIndex;

// Numbers the squares row by row. Row and column must lie within the grid of kSquares by kSquares
// squares, as the result is used directly as an array index.
int32_t AiSquareOf(int32_t row, int32_t col) {
  return row / ScanIndex::kSquareCells * ScanIndex::kSquares + col / ScanIndex::kSquareCells;
}

// The index of the first n entries: the standing ones of a camp other than
// 0, square by square.
void AiMakeIndex(const TQo_Fight& f, ScanIndex& x, int32_t n) {
  // A counting sort in two passes: count the entries of each square, turn the counts into start
  // positions, then place the entries. Counts of 2, 0 and 3 give starts 0, 2, 2 and 5, so square q
  // occupies SquareStart[q] up to, but not including, SquareStart[q + 1].
  auto standing = [](const Human& o) { return o.Present && !o.Fallen && !o.Hidden && o.Camp != 0; };
  std::array<uint16_t, ScanIndex::kSquares * ScanIndex::kSquares> count{};
  for (int32_t i = 0; i < n; ++i) {
    const Human& o = f.AllFighters[i];
    if (standing(o)) ++count[static_cast<size_t>(AiSquareOf(o.Row, o.Col))];
  }
  x.SquareStart[0] = 0;
  for (size_t q = 0; q < count.size(); ++q) x.SquareStart[q + 1] = static_cast<uint16_t>(x.SquareStart[q] + count[q]);
  x.Entries.resize(x.SquareStart.back());
  // A working copy of the starts, moved on as entries are placed; SquareStart itself must stay
  // unchanged for the scans.
  std::array<uint16_t, ScanIndex::kSquares * ScanIndex::kSquares> at{};
  std::copy_n(x.SquareStart.begin(), at.size(), at.begin());
  for (int32_t i = 0; i < n; ++i) {
    const Human& o = f.AllFighters[i];
    if (!standing(o)) continue;
    const int32_t k = o.KindId;
    ScanIndex::Entry& e = x.Entries[at[static_cast<size_t>(AiSquareOf(o.Row, o.Col))]++];
    e.Row = o.Row;
    e.Col = o.Col;
    e.Camp = o.Camp;
    // The same deductions as in AiPlainScan, and both places must agree, or the choice would
    // depend on whether a turn is open. A deduction above 8 would also need a larger kMostNearer.
    e.Nearer = static_cast<uint8_t>(k == 50001 || k == 50002 ? 8 : k == 50003 ? 3 : 0);
    // Only noted here; whether low life excludes an entry is decided by lifeRule at each scan, so
    // one index serves both cases.
    e.LifeOk = o.Life >= 2 ? 1 : 0;
    e.Index = static_cast<uint16_t>(i);
  }
  x.Count = n;
  x.Made = true;
}

// The ordinary scan through the index of an open turn: the same choice as
// the plain scan, as the nearest with the latest entry on a tie. The
// squares go ring by ring around the fighter's own, until a ring lies too
// far for any enemy in it to come as near as the best so far (as near: a
// later entry would win the tie).
OrdinaryScan AiIndexScan(TQo_Fight& f, const Human& h, int32_t n, bool lifeRule, int32_t safeRow, bool bands,
                         int32_t best, int32_t choice) {
  ScanIndex& x = f.TargetIndex;
  // Made on the first scan and again when the number of entries differs. The entries are copies,
  // so a move or a fall after that is seen only once Made has been cleared.
  if (!x.Made || x.Count != n) AiMakeIndex(f, x, n);
  const int32_t row = h.Row, col = h.Col;
  const uint8_t camp = h.Camp;
  constexpr int32_t kCells = ScanIndex::kSquareCells, kSquares = ScanIndex::kSquares, kMostNearer = 8;
  const int32_t sr = row / kCells, sc = col / kCells;
  int32_t least = best, found = choice;
  auto visit = [&](int32_t qr, int32_t qc) {
    const size_t q = static_cast<size_t>(qr * kSquares + qc);
    for (uint16_t e = x.SquareStart[q], stop = x.SquareStart[q + 1]; e < stop; ++e) {
      const ScanIndex::Entry& o = x.Entries[e];
      if (o.Camp == camp || (lifeRule && !o.LifeOk) || o.Row >= safeRow) continue;
      const int32_t di = TQo_Fight::CellDistance(row, col, o.Row, o.Col) - o.Nearer;
      // Squares are not visited in index order, so a tie has to be settled by comparing indexes:
      // the higher one wins, as in the plain scan. With found at -1, an enemy exactly at the
      // starting distance is accepted.
      if (di > least || (di == least && o.Index < found)) continue;
      // Asked last, so only for an entry that would otherwise become the new choice.
      if (bands && Qo_ZoneUnit::InMoveOnlyBand(f, o.Row, o.Col)) continue;
      least = di;
      found = o.Index;
    }
  };
  // Rings grow outwards from the fighter's square. With least at 5, the search ends at the first
  // ring where (ring - 1) * kCells is more than 12, because even the full deduction of 8 could not
  // bring an enemy there down to 5.
  for (int32_t ring = 0; ring < kSquares; ++ring) {
    // A square of this ring lies at least ring - 1 whole squares away.
    if (ring >= 1 && (ring - 1) * kCells + 1 - kMostNearer > least) break;
    for (int32_t qr = sr - ring; qr <= sr + ring; ++qr) {
      if (qr < 0 || qr >= kSquares) continue;
      // The top and bottom rows of a ring are walked in full, the rows between only at their two
      // ends. Ring 0 counts as an edge row, which keeps the step at 1; a step of 2 * ring would be
      // 0 there and the loop would not end.
      const bool edge = qr == sr - ring || qr == sr + ring;
      for (int32_t qc = sc - ring; qc <= sc + ring; qc += edge ? 1 : 2 * ring)
        if (qc >= 0 && qc < kSquares) visit(qr, qc);
    }
  }
  return {least, found};
}

}  // namespace

namespace Qo_AiUnit {

// Opens the target index for as long as the scope lives. Only the outermost scope discards an
// older index; a nested one goes on using the index already made.
TurnScope::TurnScope(TQo_Fight& f) : f_(f), wasOpen_(f.TargetIndex.Open) {
  if (!wasOpen_) f.TargetIndex.Made = false;
  f.TargetIndex.Open = true;
}

// Restores the earlier state. When the outermost scope ends the index is dropped, so positions
// from this turn cannot serve a later one.
TurnScope::~TurnScope() {
  f_.TargetIndex.Open = wasOpen_;
  if (!wasOpen_) f_.TargetIndex.Made = false;
}

// The draw must give 0 or 1, so a larger n makes acting rarer. By default n grows with the crowd,
// which spreads the actions out: 30 NPCs give 30 / 10 + 5 = 8, and fewer than 10 give 5. Certain
// kinds in certain battles get a fixed n instead.
bool MayActNow(TQo_Fight& f, int32_t slot) {
  const int32_t k = AiFighter(f, slot).KindId;
  int32_t n = f.NpcCount / 10 + 5;
  switch (f.BattleMode) {
    case 14:
      // On this map the kind never acts, whatever the draw.
      if (f.BattleMap == 1739900 && k == 38779) return false;
      if (f.BattleMap == 1713400 && AiKindIn(k, 60735, 60738)) n = 8;
      if (f.BattleMap == 1713400 && AiKindIn(k, 60725, 60734)) n = 3;
      break;
    case 19:
      if (k == 60266 || k == 60268 || k == 60272) n = 8;
      if (AiKindIn(k, 60318, 60326)) n = 20;
      break;
    case 20:
    case 27:
      if (AiKindIn(k, 60393, 60399) || k == 60979) n = 8;
      break;
    case 21:
      if (AiKindIn(k, 60450, 60455)) n = 8;
      break;
    // No draw in this mode: kind 60991 may act at each call and the others never.
    case 29:
      return k == 60991;
    default:
      break;
  }
  return platform::Random(n) <= 1;
}

// For the substitute kind only. While the own character is not confused, its linked substitute
// rests without any draw; everything below the second test applies only while the own character is
// confused.
bool SubstituteWantsRest(TQo_Fight& f, int32_t slot) {
  const Human& h = AiFighter(f, slot);
  if (h.KindId != kSubstituteKind) return false;
  const Human& own = f.Players[0];
  if (h.OwnerId == own.CharId && h.ObjectIndex != -1 && own.Status[Human::Confused] == 0) return true;
  if (own.Status[Human::Confused] == 0) return false;
  if (platform::Random(10) != 0) return false;
  if (AiRoleRatio(22, 21) < 0.2 || AiRoleRatio(26, 25) < 0.2) return false;
  if (platform::Random(2) != 0) return false;
  // ObjectIndex comes from the fighter's record and can be -1, so it is checked before it is used
  // as an index.
  if (h.ObjectIndex < 0 || h.ObjectIndex >= TQo_Fight::kAllSlots) return false;
  const Human& owner = f.AllFighters[h.ObjectIndex];
  // The lower the life, the likelier the rest: MaxLife 1000 and Life 249 give 1000 / 250 = 4, so
  // draws 0 to 2 pass. At full life the quotient is 0 and no draw does. The + 1 avoids dividing by
  // zero.
  return platform::Random(5) + 1 < owner.MaxLife / (owner.Life + 1);
}

// Excluded kinds, among them all of 40000 to 40999, and fighters with an inner injury or bleeding
// do not rest. For the others the chance rises as life falls.
bool WantsRest(TQo_Fight& f, int32_t slot) {
  const Human& h = AiFighter(f, slot);
  const int32_t k = h.KindId;
  if (k == kSubstituteKind || k == 48004 || AiKindIn(k, 44003, 44007) || AiKindIn(k, 44009, 44999) ||
      AiKindIn(k, 41391, 41399) || k / 1000 == 40)
    return false;
  if (h.Status[Human::InnerInjury] != 0 || h.Status[Human::Bleeding] != 0) return false;
  // A mercenary under order 3 skips this draw and goes straight to the life test.
  if (h.MercenaryOrder != 3 && platform::Random(6) != 0) return false;
  // Integer division again: MaxLife 600 and Life 99 give 6, so draws 0 to 4 pass.
  return platform::Random(9) + 1 < h.MaxLife / (h.Life + 1);
}

// Sends the rest command and spends the lead value. The action code is not an argument of the
// send, so it is put into the fighter's record before the call and returned to 0 after it.
void Rest(TQo_Fight& f, int32_t slot) {
  Human& h = AiFighter(f, slot);
  const int32_t k = h.KindId;
  // The substitute rests on behalf of the own character: the command goes out for the player, and
  // both lose their lead value.
  if (k == kSubstituteKind) {
    Human& own = f.Players[0];
    own.ActionCode = 9;
    SendBattleCommand(0xDE, 0, 0);
    own.ActionCode = 0;
    h.LeadValue = 0;
    own.LeadValue = 0;
    return;
  }
  // These fighters send nothing and keep their lead value; DriveFighter still ends its pass after
  // the call.
  if (k == 44001 || k == 44002 || k == 44008 || f.BattleMode == 19) return;
  h.ActionCode = 9;
  SendBattleCommand(0xDE, 1, slot);
  h.ActionCode = 0;
  h.LeadValue = 0;
}

// One decision for one fighter: check whether it is driven here and able to act, perhaps rest,
// then choose a target and act on it or wander.
void DriveFighter(TQo_Fight& f, int32_t slot) {
  Human& h = AiFighter(f, slot);
  const int32_t k = h.KindId;
  if (h.MercenaryMarked != 0 || k == 42102 || f.ResultCode == 6) return;
  // NPCs are driven only while DrivesNpcs is set. A substitute is the exception: it is driven here
  // exactly when it belongs to the own character and that character has at least 2 life.
  if (!(f.DrivesNpcs != 0 && k != kSubstituteKind)) {
    if (!(k == kSubstituteKind && AiIsOwnSubstitute(f, h) && f.Players[0].Life >= 2)) return;
  }
  // Under rule 1 a fighter below 2 life is out and the listed results stop the fighting. Rule 0
  // adds no condition; with another value nobody acts.
  const uint8_t nonLethal = f.Setup.OutcomeRules[0].NonLethal;
  if (nonLethal == 1) {
    const uint16_t r = f.ResultCode;
    if (h.Life < 2 || r == 11 || r == 22 || r == 111 || r == 222) return;
  } else if (nonLethal != 0) {
    return;
  }
  // Tested before the random gate, so a fighter that is not ready uses up no draw.
  if (h.LeadValue < 43) return;
  if (!MayActNow(f, slot)) return;
  if (SubstituteWantsRest(f, slot) || WantsRest(f, slot)) {
    Rest(f, slot);
    return;
  }
  // The guards of headquarters go for buildings first, the siege kinds for
  // fighters first, the large fighters of mode 8 for field areas first.
  int32_t d = 0;
  // -1 means no target. Whichever chooser runs last also leaves its distance in d, which
  // DecideAction receives.
  int32_t t = -1;
  if (k == 44001 || k == 44002 || k == 44008) {
    t = Qo_ZoneUnit::ChooseObjectTarget(f, slot, d);
    if (t == -1) t = ChooseTarget(f, slot, d);
  } else if (AiKindIn(k, 47001, 49999)) {
    t = ChooseTarget(f, slot, d);
    if (t == -1) t = Qo_ZoneUnit::ChooseObjectTarget(f, slot, d);
  } else if (AiKindIn(k, 50001, 50005)) {
    t = Qo_BoatUnit::ChooseAreaTarget(f, slot, d);
    if (t == -1) t = ChooseTarget(f, slot, d);
  } else {
    t = ChooseTarget(f, slot, d);
  }
  // These kinds always wander. The choice above has still run, with its changes to the fighter's
  // record.
  if (AiKindIn(k, 60725, 60734)) t = -1;
  if (t != -1) DecideAction(f, slot, t, d);
  else Wander(f, slot);
  // Stored last: ChooseTarget reads TargetSlot as the target of the previous pass and may fall
  // back on it.
  h.TargetSlot = t;
}

// Returns an AllFighters index or -1, with a distance in d. An ordinary choice within sight comes
// first, then the scripted rules of single battles may replace it, then the previous target is
// considered, and at the end the chase range can still reject the result.
int32_t ChooseTarget(TQo_Fight& f, int32_t slot, int32_t& d) {
  Human& h = AiFighter(f, slot);
  const int32_t k = h.KindId;
  const int32_t n = AiScanCount(f);
  const uint8_t nonLethal = f.Setup.OutcomeRules[0].NonLethal;
  auto dist = [&](const Human& o) { return TQo_Fight::CellDistance(h.Row, h.Col, o.Row, o.Col); };
  auto enemy = [&](const Human& o) {
    return o.Present && !o.Fallen && !o.Hidden && o.Camp != 0 && h.Camp != 0 && o.Camp != h.Camp;
  };
  auto eligible = [&](const Human& o) { return nonLethal == 0 || (nonLethal == 1 && o.Life >= 2); };
  auto standing = [](const Human& o) { return o.Present && !o.Fallen && !o.Hidden; };
  int32_t best = h.Behaviour.SightRange;
  int32_t choice = -1;
  // Used by the scripted rules: takes the entry whatever the sight range and measures its true
  // distance, without the deduction for large kinds.
  auto take = [&](int32_t i) {
    choice = i;
    best = dist(f.AllFighters[i]);
  };

  if (k == 44001 || k == 44002 || k == 44008) {
    // Players come first in AllFighters, so going backwards looks at the NPCs before them. With a
    // choice in hand, the first entry from PlayerCount downwards that gets through the filters
    // ends the pass. On a tie the lower index wins here.
    for (int32_t i = n - 1; i >= 0; --i) {
      const Human& o = f.AllFighters[i];
      if (!enemy(o) || !eligible(o) || Qo_ZoneUnit::InSafeArea(f, o.Row)) continue;
      const int32_t ok = o.KindId;
      if (o.CharId > 100000000 && (ok == kSubstituteKind || ok == 38286 || AiKindIn(ok, 44003, 44007) ||
                                   AiKindIn(ok, 44009, 44999) || AiKindIn(ok, 41391, 41399)))
        continue;
      const int32_t di = dist(o);
      if (di <= best) {
        best = di;
        choice = i;
      }
      if (i <= f.PlayerCount && choice != -1) break;
    }
  } else if (h.MercenaryOrder != 1 && h.MercenaryOrder != 2) {
    // The zone rules of the battle, looked up once for the whole scan.
    const int32_t safeRow = Qo_ZoneUnit::SafeAreaFirstRow(f);
    const bool bands = Qo_ZoneUnit::HasMoveOnlyBands(f);
    // A fighter of camp 0, or a battle whose non-lethal rule is neither 0
    // nor 1, sees no enemy at all.
    if (h.Camp != 0 && nonLethal <= 1) {
      // The index is used only inside an open turn, where TurnScope sees to it that it is dropped
      // again; a call outside one reads the fighters directly.
      const OrdinaryScan scan = f.TargetIndex.Open
                                    ? AiIndexScan(f, h, n, nonLethal == 1, safeRow, bands, best, choice)
                                    : AiPlainScan(f, h, n, nonLethal == 1, safeRow, bands, best, choice);
      best = scan.best;
      choice = scan.choice;
    }
  } else {
    // Order 1 prefers low life, order 2 high life. An entry replaces the held one only if it is no
    // farther and also no worse in life: with one held at distance 5 and life 300 under order 1,
    // distance 4 and life 200 replaces it, distance 7 and life 100 does not.
    const bool weakest = h.MercenaryOrder == 1;
    int32_t life = weakest ? 999999999 : 0;
    for (int32_t i = 0; i < n; ++i) {
      const Human& o = f.AllFighters[i];
      if (!enemy(o) || !eligible(o) || Qo_ZoneUnit::InSafeArea(f, o.Row)) continue;
      const int32_t di = dist(o);
      if (di <= best && (weakest ? o.Life <= life : o.Life >= life)) {
        best = di;
        life = o.Life;
        choice = i;
      }
    }
  }

  // The scripted targets of the story battles.
  if (f.BattleMode == 13 && f.BattleMap == 136 && h.Camp != 1 && k != 58130) {
    for (int32_t i = 0; i < n; ++i)
      if (standing(f.AllFighters[i]) && f.AllFighters[i].KindId == f.Players[0].KindId) {
        take(i);
        break;
      }
  }
  // These two kinds go for the fighter whose CharId is their OwnerId, unless IgnoresOwner is set;
  // if it is not in the list, the ordinary choice stands.
  if ((k == 60236 || k == 60237) && h.IgnoresOwner == 0) {
    for (int32_t i = 0; i < n; ++i)
      if (!f.AllFighters[i].Fallen && f.AllFighters[i].CharId == h.OwnerId) {
        take(i);
        break;
      }
  }
  const uint8_t m = f.BattleMode;
  if (m == 23 || m == 27 || m == 28 || m == 29 || m == 31) {
    // The first enemy player in list order, not the nearest. Ids below 100000000 are players.
    for (int32_t i = 0; i < n; ++i) {
      const Human& o = f.AllFighters[i];
      if (o.Present && !o.Fallen && o.Camp != h.Camp && o.CharId < 100000000) {
        take(i);
        break;
      }
    }
  }
  if (k == 60442 || k == 60443) {
    const int32_t t = f.IndexOfKind(60445);
    if (t != -1) {
      // Within 8 cells of the 60445 the fighter keeps its ordinary choice; farther away it heads
      // for the 60445 and HoldsAction is set. The flag goes into both copies, because
      // ApplyMercenaryMode copies the record over the fighter's own.
      const bool near = dist(f.AllFighters[t]) < 9;
      if (!near) take(t);
      h.Behaviour.HoldsAction = near ? 0 : 1;
      f.BehaviourRecs[slot].HoldsAction = h.Behaviour.HoldsAction;
    }
  } else if (k == 60444) {
    const int32_t t = f.IndexOfKind(60442);
    if (t != -1) take(t);
  }
  if (m == 14) {
    struct Pair {
      int32_t map, first, last, target;
    };
    // Fixed opponents by map and range of kinds: on map 127501, 58189 goes for 58191, that one for
    // 58192, and that one for 58190. If the wanted kind is not found, the earlier choice stays.
    static constexpr Pair kPairs[] = {
        {1739900, 25038, 25038, 34024}, {1739900, 34024, 34024, 25038}, {211600, 60703, 60703, 60696},
        {211600, 60704, 60706, 60698},  {211600, 60712, 60716, 60701},  {127505, 58189, 58189, 58198},
        {127501, 58189, 58189, 58191},  {127501, 58191, 58191, 58192},  {127501, 58192, 58192, 58190},
        {127502, 58203, 58203, 58198},  {127502, 58189, 58189, 58197},  {127502, 58204, 58204, 58197},
    };
    for (const Pair& p : kPairs)
      if (f.BattleMap == p.map && AiKindIn(k, p.first, p.last)) {
        const int32_t t = f.IndexOfKind(p.target);
        if (t != -1) take(t);
      }
    const int32_t map = f.BattleMap;
    if (map == 1713400 && AiKindIn(k, 60725, 60734)) choice = -1;
    if ((map == 380200 || map == 380300 || map == 380900) && h.Camp != 1) {
      // Takes the player with the highest MapHitCount. Starting from 0 with a strict comparison, a
      // player without hits is never taken and the earlier one wins a tie. The result replaces the
      // ordinary choice even when it is -1. The Players index serves as an AllFighters index
      // because the players stand first there.
      int32_t most = 0, found = -1;
      for (int32_t i = 0; i < std::min<int32_t>(f.PlayerCount, TQo_Fight::kSideSlots); ++i) {
        const Human& p = f.Players[i];
        if (standing(p) && p.MapHitCount > most) {
          most = p.MapHitCount;
          found = i;
        }
      }
      choice = found;
      if (found != -1) best = dist(f.Players[found]);
    }
    if ((map == 645500 || map == 645600 || map == 819100) && h.Camp != 1 &&
        (k == 58153 || k == 58158 || k == 58161)) {
      for (int32_t i = 0; i < n; ++i)
        if (standing(f.AllFighters[i]) && f.AllFighters[i].KindId == 58143) {
          take(i);
          break;
        }
    }
  }
  if (m == 3 && (f.BattleMap == 19002 || f.BattleMap == 19003) && h.Camp != 1) {
    for (int32_t i = 0; i < n; ++i) {
      const Human& o = f.AllFighters[i];
      if (o.Present && !o.Fallen && o.GroupMarked) {
        take(i);
        break;
      }
    }
  }

  d = best;
  // The remembered target counts only with a valid index and a part of 1 or 2; the lines below
  // index AllFighters on the strength of this test.
  const bool previous = h.TargetSlot >= 0 && h.TargetSlot < TQo_Fight::kAllSlots &&
                        (h.TargetPart == 1 || h.TargetPart == 2);
  if (choice == -1 && previous && f.AllFighters[h.TargetSlot].Present && !f.AllFighters[h.TargetSlot].Fallen)
    choice = h.TargetSlot;
  // A fallen previous target gives up this pass even if a new choice was found; the fighter
  // chooses afresh at its next decision.
  if (previous && f.AllFighters[h.TargetSlot].Fallen) {
    h.TargetSlot = -1;
    return -1;
  }
  if (h.Behaviour.SeeksTargets == 0) return -1;
  if (choice != -1) {
    // Measured anew as the true distance, so scripted and remembered targets are held to the chase
    // range too.
    if (dist(f.AllFighters[choice]) > h.Behaviour.ChaseRange) return -1;
    // Records the side of the target: with a PlayerCount of 5, index 4 is a player and gives 1,
    // index 5 gives 2.
    h.TargetPart = choice < f.PlayerCount ? 1 : 2;
  }
  return choice;
}

}  // namespace Qo_AiUnit
