/*
 * Answers which grid cells a fighter's command can reach and which it strikes once aimed.
 * RangeTest and AreaTest both start from TermsOf, settle the plain kinds by distance, and send
 * kinds 3 and 27 through a switch on the shape T. They share the shape helpers, so changing one
 * helper moves both answers. The battle object is only read, and no state is kept between calls.
 */
#include "battle/qo_rangeunit.h"

#include <cstdlib>

#include "battle/qo_fight.h"

namespace Qo_RangeUnit {

namespace {

// The acting fighter; a side other than 1 and 2 has no fighter.
const Human* RangeFighter(const TQo_Fight& f, int32_t side, int32_t slot) {
  if (side == 1) return &f.Players[slot];
  if (side == 2) return &f.Npcs[slot];
  return nullptr;
}

// A byte kind above 100 becomes 10..25, as 171 gives 17, so it can land on 17, 19 or 20 but never
// on 3 or 27.
int32_t ReducedKind(int32_t kind) { return kind > 100 ? kind / 10 : kind; }

bool UsesReach(int32_t k) {
  return k == 3 || k == 4 || k == 5 || k == 6 || k == 17 || k == 19 || k == 20 || k == 27;
}

// Unlike UsesReach this has 2, whose reach is fixed, and leaves out 3 and 27, whose cells depend
// on the shape.
bool PlainReachKind(int32_t k) { return k == 2 || k == 4 || k == 5 || k == 6 || k == 17 || k == 19 || k == 20; }

int32_t Dist(int32_t r1, int32_t c1, int32_t r2, int32_t c2) { return std::abs(r1 - r2) + std::abs(c1 - c2); }

// The remainder of a negative odd number is -1 in C++; adding 2 brings it back to 1.
int32_t Parity(int32_t v) { return ((v % 2) + 2) % 2; }

// The numbers every test derives from the fighter and the command.
struct ShapeTerms {
  int32_t K = 0, R = 0, H = 0, E = 0, S = 0, T = 0;
  const Human* h = nullptr;
};

ShapeTerms TermsOf(const TQo_Fight& f, int32_t kind, int32_t side, int32_t slot) {
  ShapeTerms t;
  t.h = RangeFighter(f, side, slot);
  t.K = ReducedKind(kind);
  t.R = RangeOf(f, side, kind, slot);
  t.H = t.R / 2;
  // An odd reach above 1 loses one so that E is twice H: R 5 gives H 2 and E 4.
  t.E = (t.R % 2 == 1 && t.R > 1) ? t.R - 1 : t.R;
  if ((kind == 3 || kind == 27) && t.h) {
    t.S = t.h->EffectSizeB;
    t.T = t.h->EffectKind;
  }
  return t;
}

// The side-2 neighbour rule: the eight cells around the origin.
bool Side2Neighbour(const ShapeTerms& t, int32_t side, int32_t row, int32_t col, int32_t orow, int32_t ocol) {
  // The null test must come before KindId is read. S stays 0 unless the raw kind is 3 or 27, so
  // other kinds fail here.
  if (side != 2 || !t.h || t.h->KindId == 38179 || t.S < 1 || t.T == 4 || t.T == 5) return false;
  if (Dist(row, col, orow, ocol) > 2) return false;
  return row == orow - 1 || col == ocol - 1 || row == orow + 1 || col == ocol + 1;
}

bool Cross(int32_t R, int32_t row, int32_t col, int32_t orow, int32_t ocol) {
  const int32_t d = Dist(row, col, orow, ocol);
  return (row == orow && d <= R) || (col == ocol && d <= R);
}

bool RingShape(const ShapeTerms& t, int32_t row, int32_t col, int32_t orow, int32_t ocol) {
  const int32_t d = Dist(row, col, orow, ocol);
  if (d > t.E) return false;
  // As E is twice H from R 2 up, the first four tests trace the outline of a square: R 4 or 5
  // gives the edge of 5 by 5 cells. The last part adds the eight neighbours; the origin stays out
  // unless H is 0.
  return row == orow - t.H || col == ocol - t.H || row == orow + t.H || col == ocol + t.H ||
         (d <= 2 && (row == orow - 1 || row == orow + 1 || col == ocol - 1 || col == ocol + 1));
}

bool SquareShape(const ShapeTerms& t, int32_t row, int32_t col, int32_t orow, int32_t ocol) {
  if (Dist(row, col, orow, ocol) > t.E) return false;
  // R 1 has H 0, and the box alone would leave just the origin; this lets in its four straight
  // neighbours.
  return t.R == 1 ||
         (orow - t.H <= row && row <= orow + t.H && ocol - t.H <= col && col <= ocol + t.H);
}

// Diagonals count steps, not distance: with R 4 the main one runs 4 steps, to distance 8, and the
// other 3.
bool StarShape(const ShapeTerms& t, int32_t row, int32_t col, int32_t orow, int32_t ocol) {
  return Cross(t.R, row, col, orow, ocol) || OnDiagonal(t.R, row, col, orow, ocol) ||
         OnAntiDiagonal(t.R, row, col, orow, ocol);
}

}  // namespace

int32_t RangeOf(const TQo_Fight& f, int32_t side, int32_t kind, int32_t slot) {
  const Human* h = RangeFighter(f, side, slot);
  const int32_t reach = h ? h->EffectSizeA : 0;
  const int32_t k = ReducedKind(kind);
  if (k == 2) return 2;
  return UsesReach(k) ? reach : 0;
}

int32_t AreaOf(const TQo_Fight& f, int32_t side, int32_t kind, int32_t slot) {
  const Human* h = RangeFighter(f, side, slot);
  const int32_t area = h ? h->EffectSizeB : 0;
  const int32_t k = ReducedKind(kind);
  return UsesReach(k) ? area : 0;
}

bool OnDiagonal(int32_t n, int32_t row, int32_t col, int32_t crow, int32_t ccol) {
  const int32_t k = row - crow;
  return k != 0 && col - ccol == k && std::abs(k) <= n;
}

bool OnAntiDiagonal(int32_t n, int32_t row, int32_t col, int32_t crow, int32_t ccol) {
  const int32_t k = crow - row;
  return k != 0 && col - ccol == k && std::abs(k) <= n / 2 + 1;
}

bool OnRayBeyond(int32_t row, int32_t col, int32_t orow, int32_t ocol, int32_t trow, int32_t tcol) {
  // With the origin at column 10 and the target at 12, columns 11, 12, 13 and on pass, while 10
  // and below fail. A target on the origin, or off its row and column, matches nothing.
  if (row == orow && trow == orow)
    return (ocol < tcol && ocol < col) || (ocol > tcol && ocol > col);
  if (col == ocol && tcol == ocol)
    return (orow < trow && orow < row) || (orow > trow && orow > row);
  return false;
}

bool RangeTest(const TQo_Fight& f, int32_t row, int32_t col, int32_t orow, int32_t ocol, int32_t kind, int32_t side,
               int32_t slot) {
  const ShapeTerms t = TermsOf(f, kind, side, slot);
  const int32_t d = Dist(row, col, orow, ocol);
  bool ok = false;
  if (PlainReachKind(t.K)) ok = d <= t.R;
  // Kind 2 has R 2 and H 1, which trims the diamond to the 3 by 3 block around the origin.
  if (t.K == 2) ok = ok && std::abs(row - orow) <= t.H && std::abs(col - ocol) <= t.H;
  if (t.K != 3 && t.K != 27) return ok;
  if (Side2Neighbour(t, side, row, col, orow, ocol)) ok = true;
  switch (t.T) {
    case 0: case 4: case 5: case 8: case 10: case 11: case 12:
      if (d <= t.R) ok = true;
      break;
    case 1: case 2:
      if (d <= t.R && (row == orow || col == ocol)) ok = true;
      break;
    case 3:
      if (Cross(t.R, row, col, orow, ocol) || OnDiagonal(t.R, row, col, orow, ocol)) ok = true;
      break;
    case 6:
      if (RingShape(t, row, col, orow, ocol)) ok = true;
      break;
    case 7:
      if (SquareShape(t, row, col, orow, ocol)) ok = true;
      break;
    case 9:
      if (StarShape(t, row, col, orow, ocol)) ok = true;
      break;
    default:
      break;
  }
  return ok;
}

bool AreaTest(const TQo_Fight& f, int32_t row, int32_t col, int32_t orow, int32_t ocol, int32_t trow, int32_t tcol,
              int32_t kind, int32_t side, int32_t slot) {
  const ShapeTerms t = TermsOf(f, kind, side, slot);
  const int32_t d = Dist(row, col, orow, ocol);
  const int32_t dt = Dist(row, col, trow, tcol);
  bool ok = false;
  if (PlainReachKind(t.K)) ok = d <= AreaOf(f, side, t.K, slot);
  // Stands before the early return, so it holds for every command kind.
  if (side == 2 && t.h && t.h->KindId >= 50001 && t.h->KindId <= 50005 &&
      Dist(row, col, t.h->AreaRow, t.h->AreaCol) <= 2)
    ok = true;
  if (t.K != 3 && t.K != 27) return ok;
  if (Side2Neighbour(t, side, row, col, orow, ocol)) ok = true;
  bool hit = false;
  switch (t.T) {
    case 0: hit = d <= t.R; break;
    case 1: hit = d <= t.R && OnRayBeyond(row, col, orow, ocol, trow, tcol); break;
    case 2: hit = d <= t.R && (row == orow || col == ocol); break;
    case 3: hit = Cross(t.R, row, col, orow, ocol) || OnDiagonal(t.R, row, col, orow, ocol); break;
    case 4: case 5: hit = d <= t.R && dt <= t.S; break;
    case 6: hit = RingShape(t, row, col, orow, ocol); break;
    case 7: hit = SquareShape(t, row, col, orow, ocol); break;
    case 8: {
      // S of 1 or more gives the 3 by 3 block around the target, S 0 the target alone. The
      // distance from the origin is not tested, so the block may stick out past the reach.
      const int32_t s1 = t.S < 1 ? t.S : 1;
      hit = dt <= 2 && std::abs(row - trow) <= s1 && std::abs(col - tcol) <= s1;
      break;
    }
    case 9: hit = StarShape(t, row, col, orow, ocol); break;
    case 10: hit = d <= t.R && dt <= 2; break;
    case 11:
      // Equal parity keeps the target and its four diagonal neighbours.
      hit = dt <= 2 && std::abs(row - trow) <= 1 && std::abs(col - tcol) <= 1 &&
            Parity(row + col) == Parity(trow + tcol);
      break;
    // The four cells two steps straight from the target join in too, but whatever lies beyond the
    // reach drops out.
    case 12: hit = d <= t.R && dt <= 2 && Parity(row + col) == Parity(trow + tcol); break;
    default: break;
  }
  return ok || hit;
}

}  // namespace Qo_RangeUnit
