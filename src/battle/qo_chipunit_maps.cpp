// The move value map and the attack value maps of the battle grid, and two
// small cell routines of the automatic fighting. Each map is rebuilt ring by
// ring around its origin: a cell at distance k takes its value from its
// neighbours at distance k - 1 (the cells at distance k + 1 still hold the
// unreached 99), so every ring cell looks only at its own neighbours, in the
// scan order of rows and then columns. A square (cut by the field's edges
// or not) whose cells are all usable is worked out in the planes themselves;
// another common build a diagonal of sixteen cells at a time (see
// diagonal_map), in AVX-512 where the processor has it, else in AVX2.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <utility>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "battle/qo_chipunit.h"
#include "battle/qo_fight.h"
#include "battle/qo_zoneunit.h"
#include "platform/cpu_features.h"

namespace {

constexpr uint16_t kUnreached = 99;
static_assert(sizeof(BattleGridCell) == 4 && offsetof(BattleGridCell, Usable) == 0 &&
              std::endian::native == std::endian::little);

uint16_t CappedSum(uint32_t a, uint32_t b) { return static_cast<uint16_t>(std::min<uint32_t>(a + b, 65535)); }

// The square of the build, clipped to the field.
struct MapSquare {
  int32_t r0, c0, n, rowLo, rowHi, colLo, colHi;
  MapSquare(const TQo_Fight& f, int32_t row, int32_t col, int32_t range)
      : r0(row), c0(col), n(range),
        rowLo(std::max(0, row - range)), rowHi(std::min<int32_t>(f.GridSize, row + range)),
        colLo(std::max(0, col - range)), colHi(std::min<int32_t>(f.GridSize, col + range)) {}
  bool Holds(int32_t r, int32_t c) const { return r >= rowLo && r <= rowHi && c >= colLo && c <= colHi; }
  int32_t Dist(int32_t r, int32_t c) const { return std::abs(r - r0) + std::abs(c - c0); }
  // Calls visit(r, c) for the cells of the square at distance exactly k,
  // rows ascending, then columns ascending.
  template <class Visit>
  void ForRing(int32_t k, Visit visit) const {
    for (int32_t r = std::max(rowLo, r0 - k); r <= std::min(rowHi, r0 + k); ++r) {
      const int32_t dc = k - std::abs(r - r0);
      if (c0 - dc >= colLo && c0 - dc <= colHi) visit(r, c0 - dc);
      if (dc != 0 && c0 + dc >= colLo && c0 + dc <= colHi) visit(r, c0 + dc);
    }
  }
};

// The four neighbours in scan order: up a row, left, right, down a row.
constexpr int32_t kRingNeighbours[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};

// The pressure on a cell of the camps 0..campCount, all in the near plane:
// their influence together, at most 65535, and that of the camps but camp.
[[gnu::always_inline]] inline CellPressure NearPressure(const NearCampInfluence& influence, size_t campCount,
                                                        uint8_t camp) {
  const auto& v = influence.Values;
  uint32_t total = 0;
  for (size_t i = 0; i <= campCount; ++i) total += v[i];
  total = std::min<uint32_t>(total, 65535);
  const uint32_t own = v[camp];
  return CellPressure{static_cast<uint16_t>(total), static_cast<uint16_t>(total > own ? total - own : 0)};
}

// Calls visit(w, bits) for the words w of a row's marks (bit col + 1 of
// the row for column col) that hold the columns lo - 1..hi - 1, bits
// holding only their marks.
template <class Visit>
[[gnu::always_inline]] inline void ForMarkWords(const uint64_t* marks, size_t lo, size_t hi, Visit visit) {
  for (size_t w = lo / 64; w <= hi / 64; ++w) {
    uint64_t bits = marks[w];
    if (w == lo / 64) bits &= ~uint64_t{0} << (lo % 64);
    if (w == hi / 64 && hi % 64 != 63) bits &= (uint64_t{1} << (hi % 64 + 1)) - 1;
    visit(w, bits);
  }
}

// The pressure of the other camps on the cell (row, col) added to its
// value: its PressureTotal, PressureAgainst and the new MoveValue, given as
// the cell's entries of the planes.
[[gnu::always_inline]] inline uint16_t AddCampPressure(const TQo_Fight& f, uint16_t& move, CellPressure& pressure,
                         const NearCampInfluence& influence, int32_t row, int32_t col, uint8_t camp) {
  constexpr size_t kNear = NearCampInfluence::kNearCamps;
  if (f.CampCount < kNear && camp < kNear) {
    // The camps of the battle all lie in the near plane; most cells have no
    // influence at all, known from their mark without reading the plane.
    if (!f.MayHoldNearInfluence(row, col)) {
      pressure = CellPressure{};
      return move;
    }
    pressure = NearPressure(influence, f.CampCount, camp);
  } else {
    const uint32_t total = f.CampsInfluence(row, col), own = f.CampInfluence(row, col, camp);
    pressure.PressureTotal = static_cast<uint16_t>(total);
    pressure.PressureAgainst = static_cast<uint16_t>(total > own ? total - own : 0);
  }
  move = CappedSum(move, pressure.PressureAgainst);
  return move;
}

// The index of the cell (row, col), row and col -1..250, in the planes of
// the cell table (rows of 252 records side by side, row -1 first).
size_t PlaneIndex(int32_t row, int32_t col) {
  return static_cast<size_t>(row + 1) * 252 + static_cast<size_t>(col + 1);
}

bool OnTable(int32_t row, int32_t col) {
  return row >= 0 && col >= 0 && row <= TQo_Fight::kGridLast && col <= TQo_Fight::kGridLast;
}

// The two row steps of the move map's square that touch every cell of it,
// plain and in AVX2 (chosen once, when the processor has it).
//
// The places of a row of count grid cells: usable where the cell's Usable
// byte is set, off elsewhere; true when every cell is usable.
bool PlaceRowPlain(const BattleGridCell* g, uint32_t* out, int32_t count, uint32_t usable, uint32_t off) {
  uint32_t unusable = 0;
  for (int32_t i = 0; i < count; ++i) {
    // A grid cell read as one word of four bytes, its Usable byte lowest.
    uint32_t word;
    std::memcpy(&word, &g[i], sizeof word);
    out[i] = (word & 0xFF) != 0 ? usable : off;
    unusable |= static_cast<uint32_t>((word & 0xFF) == 0);
  }
  return unusable == 0;
}

// The low 16 bits of count words.
void NarrowRowPlain(const uint32_t* from, uint16_t* to, int32_t count) {
  for (int32_t i = 0; i < count; ++i) to[i] = static_cast<uint16_t>(from[i]);
}

// True when every one of count grid cells of each of rows rows (a grid row
// apart) is usable.
bool SquareUsablePlain(const BattleGridCell* g, int32_t rows, int32_t count) {
  uint32_t unusable = 0;
  for (int32_t r = 0; r < rows; ++r, g += 251)
    for (int32_t i = 0; i < count; ++i) unusable |= static_cast<uint32_t>(g[i].Usable == 0);
  return unusable == 0;
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] bool SquareUsableAvx2(const BattleGridCell* g, int32_t rows, int32_t count) {
  if (count < 8) return SquareUsablePlain(g, rows, count);
  const __m256i usableByte = _mm256_set1_epi32(0xFF);
  // The Usable bytes of a row's cells ANDed: zero somewhere when some cell
  // is unusable.
  __m256i all = _mm256_set1_epi32(-1);
  for (int32_t r = 0; r < rows; ++r, g += 251) {
    for (int32_t i = 0; i + 8 < count; i += 8)
      all = _mm256_and_si256(all, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(g + i)));
    all = _mm256_and_si256(all, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(g + count - 8)));
    // A zero Usable byte stays zero: stop at the first row that has one.
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(all, usableByte), _mm256_setzero_si256())) != 0)
      return false;
  }
  return true;
}
#endif

#if defined(__x86_64__)
// Eight cells at a time, and the last eight again for the rest of a row
// (they come out the same); rows under eight cells go plain.
[[gnu::target("avx2")]] bool PlaceRowAvx2(const BattleGridCell* g, uint32_t* out, int32_t count, uint32_t usable,
                                          uint32_t off) {
  if (count < 8) return PlaceRowPlain(g, out, count, usable, off);
  const __m256i usableByte = _mm256_set1_epi32(0xFF), zero = _mm256_setzero_si256();
  const __m256i onUsable = _mm256_set1_epi32(static_cast<int32_t>(usable));
  const __m256i onOff = _mm256_set1_epi32(static_cast<int32_t>(off));
  int32_t unusable = 0;
  for (int32_t i = 0;; i += 8) {
    i = std::min(i, count - 8);
    // A grid cell is one word of four bytes, its Usable byte lowest.
    const __m256i cells = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(g + i));
    const __m256i offCell = _mm256_cmpeq_epi32(_mm256_and_si256(cells, usableByte), zero);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_blendv_epi8(onUsable, onOff, offCell));
    unusable |= _mm256_movemask_epi8(offCell);
    if (i == count - 8) return unusable == 0;
  }
}

[[gnu::target("avx2")]] void NarrowRowAvx2(const uint32_t* from, uint16_t* to, int32_t count) {
  if (count < 8) return NarrowRowPlain(from, to, count);
  const __m256i low = _mm256_set1_epi32(0xFFFF);
  for (int32_t i = 0;; i += 8) {
    i = std::min(i, count - 8);
    const __m256i words = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i)), low);
    const __m128i halves = _mm_packus_epi32(_mm256_castsi256_si128(words), _mm256_extracti128_si256(words, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), halves);
    if (i == count - 8) return;
  }
}

bool HasAvx2() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}
#endif

// The row steps of this processor, chosen once (a build looks them up
// once, not at each row).
struct RowSteps {
  bool (*place)(const BattleGridCell*, uint32_t*, int32_t, uint32_t, uint32_t);
  void (*narrow)(const uint32_t*, uint16_t*, int32_t);
  bool (*usable)(const BattleGridCell*, int32_t, int32_t);
};

const RowSteps& TheRowSteps() {
#if defined(__x86_64__)
  static const RowSteps steps = HasAvx2() ? RowSteps{PlaceRowAvx2, NarrowRowAvx2, SquareUsableAvx2}
                                          : RowSteps{PlaceRowPlain, NarrowRowPlain, SquareUsablePlain};
#else
  static const RowSteps steps{PlaceRowPlain, NarrowRowPlain, SquareUsablePlain};
#endif
  return steps;
}

// The move map's square while it is worked out: a square of its own with a
// border of one cell, where a usable cell holds its value and every other
// place (unusable, border) kOff, so that a neighbour is one look-up.
class MoveMapWalk {
 public:
  // Above every value of 16 bits; its low 16 bits are the unreached 99, the
  // value an unusable cell gets in the move plane.
  static constexpr uint32_t kOff = 0x10000 | kUnreached;
  // The notes of a row of the square: every cell of it usable; some cell of
  // it marked as holding influence.
  static constexpr uint32_t kOpenRow = 1, kMarkedRow = 2;

  MoveMapWalk(TQo_Fight& f, const MapSquare& sq, uint8_t camp, bool one)
      : f_(f), sq_(sq), camp_(camp), one_(one),
        marked_(f.CampCount < NearCampInfluence::kNearCamps && camp < NearCampInfluence::kNearCamps),
        campCount_(f.CampCount), width_(sq.colHi - sq.colLo + 3),
        pressures_(&f.PressureAt(-1, -1)), influence_(&std::as_const(f).InfluenceAt(-1, -1)),
        grid_(&f.Grid(0, 0)), steps_(TheRowSteps()) {}

  void Build() {
    std::vector<uint32_t>& square = f_.MoveMapSquare;
    const int32_t height = sq_.rowHi - sq_.rowLo + 3;
    // The square's places, then a note of each of its rows (border rows too).
    const size_t places = static_cast<size_t>(width_) * static_cast<size_t>(height);
    // Then the marks of each row's cells (see Fill), two words a row.
    square.resize(places + 3 * static_cast<size_t>(height));
    square_ = square.data();
    notes_ = square_ + places;
    squareMarks_ = notes_ + height;
    std::fill_n(notes_, height, uint32_t{0});
    // The border; Fill sets every other place.
    std::fill_n(square_, width_, kOff);
    std::fill_n(square_ + static_cast<size_t>(height - 1) * static_cast<size_t>(width_), width_, kOff);
    for (int32_t i = 1; i < height - 1; ++i) {
      square_[static_cast<size_t>(i) * static_cast<size_t>(width_)] = kOff;
      square_[static_cast<size_t>(i) * static_cast<size_t>(width_) + static_cast<size_t>(width_) - 1] = kOff;
    }
    Fill();
    First();
    const Rules x = RulesOf();
    for (int32_t r = std::max(sq_.r0, sq_.rowLo); r <= sq_.rowHi; ++r) Row(x, r);
    for (int32_t r = std::min(sq_.r0 - 1, sq_.rowHi); r >= sq_.rowLo; --r) Row(x, r);
    WriteBack();
  }

 private:
  // Row pointers of the walk: the square's row (at its first column), the
  // grid's (column 0) and the planes' (column -1).
  struct RowAt {
    int32_t r;
    // Bit i: the cell of column colLo + i is marked as holding influence
    // (when the marks were read as one word).
    uint64_t squareMarks;
    uint32_t* square;
    const BattleGridCell* grid;
    CellPressure* pressure;
    const NearCampInfluence* influence;
    const uint64_t* marks;
  };

  uint32_t* At(int32_t r, int32_t c) const {
    return square_ + static_cast<size_t>(r - sq_.rowLo + 1) * static_cast<size_t>(width_) +
           static_cast<size_t>(c - sq_.colLo + 1);
  }
  const BattleGridCell* GridAt(int32_t r, int32_t c) const {
    return grid_ + static_cast<size_t>(r) * 251 + static_cast<size_t>(c);
  }
  RowAt RowOf(int32_t r) const {
    uint64_t squareMarks = 0;
    if (windowed_) std::memcpy(&squareMarks, squareMarks_ + 2 * (r - sq_.rowLo + 1), sizeof squareMarks);
    return RowAt{r, squareMarks, At(r, sq_.colLo), GridAt(r, 0), pressures_ + PlaneIndex(r, -1), influence_ + PlaneIndex(r, -1),
                 &f_.NearInfluenceMarks[static_cast<size_t>(r + 1) * TQo_Fight::kMarkWordsPerRow]};
  }

  // Every usable cell of the square unreached (the origin too). The
  // influence of the few cells that have some lies in a plane too large for
  // the cache: asked for first, so that its misses overlap.
  void Fill() {
    const auto lo = static_cast<size_t>(sq_.colLo + 1), hi = static_cast<size_t>(sq_.colHi + 1);
    constexpr size_t kRowBytes = TQo_Fight::kMarkWordsPerRow * sizeof(uint64_t);
    // The eight bytes read: as near to bit lo as the row allows.
    const size_t windowByte = std::min(lo / 8, kRowBytes - sizeof(uint64_t)), windowShift = lo - 8 * windowByte;
    const bool window = windowShift + (hi - lo + 1) <= 64;
    const uint64_t windowMask = hi - lo + 1 >= 64 ? ~uint64_t{0} : (uint64_t{1} << (hi - lo + 1)) - 1;
    windowed_ = window && marked_;
    for (int32_t r = sq_.rowLo; r <= sq_.rowHi; ++r) {
      const BattleGridCell* g = GridAt(r, sq_.colLo);
      uint32_t* out = At(r, sq_.colLo);
      uint32_t& note = notes_[r - sq_.rowLo + 1];
      note = steps_.place(g, out, sq_.colHi - sq_.colLo + 1, kUnreached, kOff) ? kOpenRow : 0;
      if (!marked_) continue;
      // The marks of the row's cells colLo..colHi (bits lo..hi of the row's
      // marks): read as one word when they lie in eight bytes of the row,
      // else a word of 64 cells at a time.
      const uint64_t* marks = &f_.NearInfluenceMarks[static_cast<size_t>(r + 1) * TQo_Fight::kMarkWordsPerRow];
      if (window) {
        uint64_t bits;
        std::memcpy(&bits, reinterpret_cast<const unsigned char*>(marks) + windowByte, sizeof bits);
        bits = bits >> windowShift & windowMask;
        std::memcpy(squareMarks_ + 2 * (r - sq_.rowLo + 1), &bits, sizeof bits);
        if (bits != 0) note |= kMarkedRow;
        for (; bits != 0; bits &= bits - 1)
          __builtin_prefetch(influence_ + static_cast<size_t>(r + 1) * 252 + lo +
                             static_cast<size_t>(__builtin_ctzll(bits)));
        continue;
      }
      ForMarkWords(marks, lo, hi, [&](size_t w, uint64_t bits) {
        if (bits != 0) note |= kMarkedRow;
        for (; bits != 0; bits &= bits - 1)
          __builtin_prefetch(influence_ + static_cast<size_t>(r + 1) * 252 + w * 64 +
                             static_cast<size_t>(__builtin_ctzll(bits)));
      });
    }
  }

  // The usable cells next to the origin take their own step cost.
  void First() {
    static constexpr int32_t kAround[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
    for (const auto& d : kAround) {
      const int32_t r = sq_.r0 + d[0], c = sq_.c0 + d[1];
      if (!sq_.Holds(r, c)) continue;
      const BattleGridCell& g = *GridAt(r, c);
      if (!g.Usable) continue;
      const size_t i = PlaneIndex(r, c);
      uint16_t value = one_ ? 1 : g.CellFlag;
      AddCampPressure(f_, value, pressures_[i], influence_[i], r, c, camp_);
      *At(r, c) = value;
    }
  }

  // What the cells' values depend on, in locals of the walk: the stores of
  // the walk then cannot be taken for changes of them.
  struct Rules {
    const TQo_Fight& f;
    int32_t colLo;
    std::ptrdiff_t width;
    uint32_t campCount;
    uint8_t camp;
    bool one, marked;
  };
  Rules RulesOf() const { return Rules{f_, sq_.colLo, width_, campCount_, camp_, one_, marked_}; }

  // The pressure of the camps 0..CampCount (all in the near plane) on a
  // marked cell written, and added to its value.
  [[gnu::noinline]] static uint32_t Pressed(const Rules& x, const RowAt& row, int32_t c, uint16_t value) {
    CellPressure& pressure = row.pressure[c + 1];
    pressure = NearPressure(row.influence[c + 1], x.campCount, x.camp);
    return CappedSum(value, pressure.PressureAgainst);
  }

  // The value of a reached cell from the neighbour value taken (best), with
  // the pressure of the other camps on it written and added once. Common:
  // known to be a map of step costs (not flag 1) whose camps all lie in the
  // near plane.
  template <bool Common>
  [[gnu::always_inline]] static uint32_t Settle(const Rules& x, const RowAt& row, int32_t c, uint32_t best) {
    const bool one = Common ? false : x.one, marked = Common ? true : x.marked;
    uint16_t value = one ? uint16_t{1} : CappedSum(row.grid[c].CellFlag, best);
    if (!marked) {
      AddCampPressure(x.f, value, row.pressure[c + 1], row.influence[c + 1], row.r, c, x.camp);
      return value;
    }
    // Most cells have no influence, known from their mark.
    if ((row.marks[static_cast<size_t>(c + 1) / 64] >> ((c + 1) % 64) & 1U) != 0) return Pressed(x, row, c, value);
    row.pressure[c + 1] = CellPressure{};
    return value;
  }

  // A neighbour v (kOff: none) taken or not: the state s is kOff while no
  // neighbour has been taken, else the value held. A neighbour is taken
  // when it is lower than the value held, or when the held value is the
  // unreached 99 (a first neighbour replaces the cell's own 99).
  static uint32_t Taken(uint32_t s, uint32_t v) {
    return v != kOff && (s == kUnreached || s == kOff) ? v : std::min(s, v);
  }
  // The same for a neighbour farther from the origin: it holds 99 or is off.
  static uint32_t TakenFarther(uint32_t s, uint32_t v) { return v != kOff ? std::min<uint32_t>(s, kUnreached) : s; }

  // A cell of the origin's column: its neighbours in the order up a row,
  // left, right, down a row.
  template <bool Common>
  static void Reach(const Rules& x, const RowAt& row, int32_t c) {
    uint32_t* const p = row.square + (c - x.colLo);
    if (*p == kOff) return;
    const uint32_t s = Taken(Taken(Taken(p[-x.width], p[-1]), p[1]), p[x.width]);
    if (s != kOff) *p = Settle<Common>(x, row, c, s);
  }

  // The other cells of a row go in runs away from the origin's column (Dir
  // +1 to the right, -1 to the left), first to last. In a run the cell
  // behind is nearer to the origin and the cell ahead farther, the cell
  // above nearer when UpNear, the cell below nearer when DownNear. A nearer
  // neighbour is final; a farther one still holds 99 (or is off). The
  // neighbours go in the same order as in Reach; the cell behind, just
  // worked out, is kept.
  template <int Dir, bool UpNear, bool DownNear, bool Common>
  [[gnu::always_inline]] static void Run(const Rules& x, const RowAt& rowAt, int32_t first, int32_t last) {
    if (Dir > 0 ? first > last : first < last) return;
    const RowAt row = rowAt;  // in registers: not read again after each store of the walk
    const std::ptrdiff_t up = -x.width, down = x.width;
    uint32_t* p = row.square + (first - x.colLo);
    uint32_t behind = p[-Dir];
    for (int32_t c = first;; c += Dir, p += Dir) {
      const uint32_t self = *p;
      if (self == kOff) {
        behind = kOff;
      } else {
        uint32_t s;
        if constexpr (UpNear) s = p[up];  // the first neighbour: taken when it is not off
        else s = p[up] != kOff ? kUnreached : kOff;
        if constexpr (Dir > 0) s = TakenFarther(Taken(s, behind), p[1]);
        else s = Taken(TakenFarther(s, p[-1]), behind);
        if constexpr (DownNear) s = Taken(s, p[down]);
        else s = TakenFarther(s, p[down]);
        if (s != kOff) {
          behind = Settle<Common>(x, row, c, s);
          *p = behind;
        } else {
          behind = self;
        }
      }
      if (c == last) break;
    }
  }

  // A cell at distance k >= 2 takes its value from its neighbours: those at
  // k - 1 are final, those at k + 1 still hold the 99 of the start. So the
  // cells may go in any order that reaches a cell after its nearer
  // neighbours and before its farther ones: the origin's row, then the rows
  // below it and the rows above it, each row from the origin's column to the
  // right and then to the left. The values are those of going ring by ring.
  void Row(const Rules& x, int32_t r) const {
    const int32_t dr = r - sq_.r0, span = sq_.n - std::abs(dr), c0 = sq_.c0;
    if (span < 0) return;
    const RowAt row = RowOf(r);
    const int32_t skip = std::max(1, 2 - std::abs(dr));  // distance 2 and beyond
    const bool centre = std::abs(dr) >= 2 && c0 <= sq_.colHi;
    const int32_t rightFirst = c0 + skip, rightLast = std::min(sq_.colHi, c0 + span);
    const int32_t leftFirst = std::min(c0 - skip, sq_.colHi), leftLast = std::max(sq_.colLo, c0 - span);
    const uint32_t* const note = notes_ + (r - sq_.rowLo + 1);
    const bool markedRow = (note[0] & kMarkedRow) != 0;
    if (!x.one && x.marked && (note[-1] & note[0] & note[1] & kOpenRow) != 0) {
      if (markedRow && windowed_) OpenRuns<true>(x, row, dr, centre, c0, rightFirst, rightLast, leftFirst, leftLast);
      else if (markedRow) Runs<true>(x, row, dr, centre, c0, rightFirst, rightLast, leftFirst, leftLast);
      else OpenRuns<false>(x, row, dr, centre, c0, rightFirst, rightLast, leftFirst, leftLast);
    } else if (!x.one && x.marked) {
      Runs<true>(x, row, dr, centre, c0, rightFirst, rightLast, leftFirst, leftLast);
    } else {
      Runs<false>(x, row, dr, centre, c0, rightFirst, rightLast, leftFirst, leftLast);
    }
  }

  // The runs of a row of the common map whose cells, and those of the rows
  // above and below it, are all usable: no neighbour is off but the border,
  // every farther neighbour holds 99, and the folds of Run come down to
  // minima of the neighbours (the cell at the end of a run next to the
  // border goes by Run). Near: the row of the nearer neighbours, -1 above,
  // +1 below, 0 none (the origin's row). Marked: some cell of the row is
  // marked as holding influence.
  template <int Dir, int Near, bool Marked>
  [[gnu::always_inline]] static void OpenRun(const Rules& x, const RowAt& rowAt, int32_t first, int32_t last) {
    if (Dir > 0 ? first > last : first < last) return;
    const RowAt row = rowAt;
    const std::ptrdiff_t nearRow = Near * x.width;
    uint32_t* p = row.square + (first - x.colLo);
    const bool edge = p[(last - first) + Dir] == kOff;  // the cell ahead of the last is the border
    const int32_t end = edge ? last - Dir : last;
    uint32_t behind = p[-Dir];
    for (int32_t c = first; c != end + Dir; c += Dir, p += Dir) {
      uint32_t s;
      if constexpr (Near < 0) {
        // The cell behind taken last: one step from one cell to the next.
        s = std::min(behind, std::min(p[nearRow], uint32_t{kUnreached}));
      } else if constexpr (Near == 0) {
        s = std::min(behind, uint32_t{kUnreached});
      } else {
        // The nearer cell below comes last and replaces a held 99: after a
        // cell behind of 99 or more to the right (the farther cell ahead
        // made it 99), after one of exactly 99 to the left.
        const bool replaced = Dir > 0 ? behind >= kUnreached : behind == kUnreached;
        s = replaced ? p[nearRow] : std::min(behind, p[nearRow]);
      }
      uint32_t value = std::min<uint32_t>(row.grid[c].CellFlag + s, 65535);
      if (Marked && (row.squareMarks >> (c - x.colLo) & 1U) != 0)
        value = Pressed(x, row, c, static_cast<uint16_t>(value));
      else
        row.pressure[c + 1] = CellPressure{};
      *p = value;
      behind = value;
    }
    if (edge) {
      if constexpr (Near < 0) Run<Dir, true, false, true>(x, row, last, last);
      else if constexpr (Near > 0) Run<Dir, false, true, true>(x, row, last, last);
      else Run<Dir, false, false, true>(x, row, last, last);
    }
  }

  template <bool Marked>
  static void OpenRuns(const Rules& x, const RowAt& row, int32_t dr, bool centre, int32_t c0, int32_t rightFirst,
                       int32_t rightLast, int32_t leftFirst, int32_t leftLast) {
    if (centre) Reach<true>(x, row, c0);
    if (dr > 0) {
      OpenRun<1, -1, Marked>(x, row, rightFirst, rightLast);
      OpenRun<-1, -1, Marked>(x, row, leftFirst, leftLast);
    } else if (dr < 0) {
      OpenRun<1, 1, Marked>(x, row, rightFirst, rightLast);
      OpenRun<-1, 1, Marked>(x, row, leftFirst, leftLast);
    } else {
      OpenRun<1, 0, Marked>(x, row, rightFirst, rightLast);
      OpenRun<-1, 0, Marked>(x, row, leftFirst, leftLast);
    }
  }

  template <bool Common>
  static void Runs(const Rules& x, const RowAt& row, int32_t dr, bool centre, int32_t c0, int32_t rightFirst,
                   int32_t rightLast, int32_t leftFirst, int32_t leftLast) {
    if (centre) Reach<Common>(x, row, c0);
    if (dr > 0) {
      Run<1, true, false, Common>(x, row, rightFirst, rightLast);
      Run<-1, true, false, Common>(x, row, leftFirst, leftLast);
    } else if (dr < 0) {
      Run<1, false, true, Common>(x, row, rightFirst, rightLast);
      Run<-1, false, true, Common>(x, row, leftFirst, leftLast);
    } else {
      Run<1, false, false, Common>(x, row, rightFirst, rightLast);
      Run<-1, false, false, Common>(x, row, leftFirst, leftLast);
    }
  }

  // The square's values into the move plane (99 where the grid is unusable).
  void WriteBack() const {
    uint16_t* const moves = &f_.MoveValueAt(-1, -1);
    for (int32_t r = sq_.rowLo; r <= sq_.rowHi; ++r) {
      const uint32_t* from = At(r, sq_.colLo);
      steps_.narrow(from, moves + PlaneIndex(r, sq_.colLo), sq_.colHi - sq_.colLo + 1);
    }
  }

  TQo_Fight& f_;
  const MapSquare& sq_;
  const uint8_t camp_;
  const bool one_, marked_;
  const uint32_t campCount_;
  const int32_t width_;
  CellPressure* const pressures_;
  const NearCampInfluence* const influence_;
  const BattleGridCell* const grid_;
  const RowSteps steps_;
  uint32_t* square_ = nullptr;
  uint32_t* notes_ = nullptr;
  uint32_t* squareMarks_ = nullptr;
  bool windowed_ = false;  // the rows' marks were read as one word each
};

// count records of 2 or 4 bytes from p on set to value: in groups of 16
// bytes, the last group stored again for the rest (the rows of a map's
// square are short, where a call of memset costs more than the stores).
template <class T>
void FillCells(T* p, int32_t count, const T& value) {
  static_assert(sizeof(T) == 2 || sizeof(T) == 4);
  constexpr int32_t kGroup = 16 / sizeof(T);
  if (count < kGroup) {
    for (int32_t i = 0; i < count; ++i) p[i] = value;
    return;
  }
  std::array<T, kGroup> group;
  group.fill(value);
  for (int32_t i = 0; i + kGroup < count; i += kGroup) std::memcpy(static_cast<void*>(p + i), group.data(), 16);
  std::memcpy(static_cast<void*>(p + count - kGroup), group.data(), 16);
}

// The move map of a common build on an open square: a map of step costs
// whose camps all lie in the near plane, its square (cut by the field's
// edges or not) holding the origin and every cell of it usable. No neighbour is then off, so the walk's
// folds come down to minima (a farther neighbour holds the unreached 99),
// the cells are worked out in the planes themselves, and the square needs
// no copy of its own. Fits tells, changing nothing, whether a build is such
// a one; the others go by MoveMapWalk.
class OpenMoveMap {
 public:
  OpenMoveMap(TQo_Fight& f, const MapSquare& sq, uint8_t camp)
      : f_(f), sq_(sq), camp_(camp), campCount_(f.CampCount) {}

  static bool Fits(const TQo_Fight& f, const MapSquare& sq, uint8_t camp, bool one) {
    constexpr size_t kNear = NearCampInfluence::kNearCamps;
    if (one || f.CampCount >= kNear || camp >= kNear) return false;
    // The marks of a row's cells are read as one word (see Row).
    if (sq.n < 1 || 2 * sq.n + 1 > 57) return false;
    // The square may be cut by the field's edges, but holds the origin.
    if (!sq.Holds(sq.r0, sq.c0)) return false;
    const auto lo = static_cast<size_t>(sq.colLo + 1), width = static_cast<size_t>(sq.colHi - sq.colLo + 1);
    constexpr size_t kRowBytes = TQo_Fight::kMarkWordsPerRow * sizeof(uint64_t);
    if (lo - 8 * std::min(lo / 8, kRowBytes - sizeof(uint64_t)) + width > 64) return false;
    return TheRowSteps().usable(&f.Grid(sq.rowLo, sq.colLo), sq.rowHi - sq.rowLo + 1, static_cast<int32_t>(width));
  }

  void Build() {
    const int32_t r0 = sq_.r0;
    // Every cell of the square unreached (the origin too).
    for (int32_t r = sq_.rowLo; r <= sq_.rowHi; ++r)
      FillCells(&f_.MoveValueAt(r, sq_.colLo), sq_.colHi - sq_.colLo + 1, kUnreached);
    // The origin's row, the rows below it and the rows above it: each
    // takes its nearer neighbours from the row before it.
    Row<0>(r0);
    for (int32_t r = r0 + 1; r <= sq_.rowHi; ++r) Row<1>(r);
    for (int32_t r = r0 - 1; r >= sq_.rowLo; --r) Row<-1>(r);
  }

 private:
  // The cells of row r within the range, but the origin. Side: 0 the
  // origin's row, 1 below it (the nearer cell above), -1 above it (the
  // nearer cell below). In the scan order of the ring-by-ring rules a
  // cell's neighbours come up a row, left, right, down a row; a nearer one
  // holds its final value, a farther one 99; a neighbour is taken when it
  // is lower than the value held or the value held is 99.
  template <int Side>
  void Row(int32_t r) const {
    const int32_t dr = r - sq_.r0, span = sq_.n - std::abs(dr), c0 = sq_.c0;
    // The marks of the row's cells colLo..colHi: bit c - colLo for column c.
    const uint64_t* marks = &f_.NearInfluenceMarks[static_cast<size_t>(r + 1) * TQo_Fight::kMarkWordsPerRow];
    const auto lo = static_cast<size_t>(sq_.colLo + 1);
    constexpr size_t kRowBytes = TQo_Fight::kMarkWordsPerRow * sizeof(uint64_t);
    const size_t byte = std::min(lo / 8, kRowBytes - sizeof(uint64_t));
    uint64_t bits;
    std::memcpy(&bits, reinterpret_cast<const unsigned char*>(marks) + byte, sizeof bits);
    // Those of the cells within the range and the field, left..right.
    const int32_t left = std::max(c0 - span, sq_.colLo), right = std::min(c0 + span, sq_.colHi);
    const auto first = static_cast<size_t>(left - sq_.colLo), count = static_cast<size_t>(right - left + 1);
    bits = bits >> (lo - 8 * byte + first) & ((uint64_t{1} << count) - 1);
    // Their pressure none, but on the marked cells; the origin's is left
    // alone.
    CellPressure* const pressure = &f_.PressureAt(r, 0);
    auto clear = [](CellPressure* from, int32_t cells) { FillCells(from, cells, CellPressure{}); };
    if (Side == 0) {
      clear(pressure + left, c0 - left);
      clear(pressure + c0 + 1, right - c0);
      bits &= ~(uint64_t{1} << (c0 - left));
    } else {
      clear(pressure + left, right - left + 1);
    }
    // A row none of whose cells or their neighbours is cut off by the
    // field's edges (the square's own edges are known to Cells).
    const bool whole = std::max(c0 - span - 1, c0 - sq_.n) >= sq_.colLo && std::min(c0 + span + 1, c0 + sq_.n) <= sq_.colHi &&
                       std::max(r - 1, sq_.r0 - sq_.n) >= sq_.rowLo && std::min(r + 1, sq_.r0 + sq_.n) <= sq_.rowHi;
    if (bits == 0) return whole ? Cells<Side, false>(r, nullptr) : CutCells<Side, false>(r, nullptr);
    // The pressure against the camp on the marked cells, worked out before
    // the walk (it reads none of it): the cells then take it without a
    // branch on their marks. Index c - colLo for column c, none elsewhere.
    std::array<uint32_t, 64> against{};
    const NearCampInfluence* const influence = &std::as_const(f_).InfluenceAt(r, 0);
    const size_t campCount = campCount_;
    for (bits <<= first; bits != 0; bits &= bits - 1) {
      const auto i = static_cast<size_t>(__builtin_ctzll(bits));
      const int32_t c = sq_.colLo + static_cast<int32_t>(i);
      pressure[c] = NearPressure(influence[c], campCount, camp_);
      against[i] = pressure[c].PressureAgainst;
    }
    if (whole) Cells<Side, true>(r, against.data());
    else CutCells<Side, true>(r, against.data());
  }

  // A cell of row r (whose move plane row is moves, grid row grid) by the
  // rules themselves, for the cells a neighbour of which lies beyond the
  // field's edge (or the square's): next to the origin its own step cost;
  // else its neighbours up a row, left, right, down a row, each within the
  // square taken when it is lower than the value held or the value held is
  // 99 (none is held at first). Its value written and given.
  template <bool Marked>
  [[gnu::noinline]] static uint32_t ByRules(const MapSquare& sq, uint16_t* moves, const BattleGridCell* grid,
                                            const uint32_t* against, int32_t r, int32_t c) {
    uint32_t s = 0;
    if (std::abs(r - sq.r0) + std::abs(c - sq.c0) != 1) {
      constexpr uint32_t kNone = 0x10000 | kUnreached;
      s = kNone;
      auto take = [&s](uint32_t v) { s = s == kUnreached || s == kNone ? v : std::min(s, v); };
      if (r > sq.rowLo) take(moves[c - 252]);
      if (c > sq.colLo) take(moves[c - 1]);
      if (c < sq.colHi) take(moves[c + 1]);
      if (r < sq.rowHi) take(moves[c + 252]);
    }
    uint32_t weight = grid[c].CellFlag;
    if constexpr (Marked) weight += against[c - sq.colLo];
    const uint32_t value = std::min<uint32_t>(weight + s, 65535);
    moves[c] = static_cast<uint16_t>(value);
    return value;
  }

  // The steps of a row's walk shared by Cells and CutCells: row r's move
  // values, the values of the row nearer the origin (Side above or below),
  // the cells' step costs and, when Marked, the pressure against the camp on
  // each cell of the square's row (index c - colLo for column c).
  template <int Side, bool Marked>
  struct RowSteps {
    uint16_t* moves;
    const uint16_t* near;
    const BattleGridCell* grid;
    const uint32_t* against;
    int32_t colLo;

    RowSteps(const OpenMoveMap& map, int32_t r, const uint32_t* pressure)
        : moves(&map.f_.MoveValueAt(r, 0)),
          near(moves - Side * static_cast<std::ptrdiff_t>(252)),
          grid(&map.f_.Grid(r, 0)),
          against(pressure),
          colLo(map.sq_.colLo) {}
    // The cell's step cost and the pressure against the camp on it.
    uint32_t Weight(int32_t c) const {
      const uint32_t cost = grid[c].CellFlag;
      if constexpr (!Marked) return cost;
      else return cost + against[c - colLo];
    }
    uint32_t Settle(int32_t c, uint32_t s) const {
      const uint32_t value = std::min<uint32_t>(Weight(c) + s, 65535);
      moves[c] = static_cast<uint16_t>(value);
      return value;
    }
    // The cell of the origin's column (Side != 0) dr rows from it: next to
    // the origin its own step cost; beyond, below the origin the cell above
    // (or 99), above it the cell below (a 99 held from the farther cells is
    // replaced).
    uint32_t Centre(int32_t dr, int32_t c0) const {
      if (dr == 1 || dr == -1) return Settle(c0, 0);
      if constexpr (Side > 0) return Settle(c0, std::min<uint32_t>(near[c0], kUnreached));
      else return Settle(c0, near[c0]);
    }
    // The value the cell in direction Dir (1 right, -1 left) takes after
    // the cell behind it.
    template <int Dir>
    uint32_t Step(int32_t c, uint32_t behind) const {
      constexpr uint32_t kFar = kUnreached;
      uint32_t s;
      if constexpr (Side == 0) {
        s = std::min(behind, kFar);
      } else if constexpr (Side > 0) {
        s = std::min(behind, std::min<uint32_t>(near[c], kFar));
      } else {
        // The nearer cell below comes last: to the right after the farther
        // cell ahead (a held value above 99 becomes 99), to the left after
        // the cell behind.
        const uint32_t held = Dir > 0 ? std::min(behind, kFar) : behind;
        s = held == kFar ? near[c] : std::min<uint32_t>(held, near[c]);
      }
      return Settle(c, s);
    }
  };

  // The cells of row r within the range but the origin, as Row; against:
  // when Marked, the pressure against the camp on each cell of the square's
  // row (index c - colLo for column c).
  template <int Side, bool Marked>
  void Cells(int32_t r, const uint32_t* against) const {
    const int32_t dr = r - sq_.r0, span = sq_.n - std::abs(dr), c0 = sq_.c0;
    const RowSteps<Side, Marked> row(*this, r, against);
    // The cells to the right and to the left, from those at distance k0
    // from the origin's column on: a cell of one side never looks at one of
    // the other, so the two go side by side.
    auto runs = [&](uint32_t right, uint32_t left, int32_t k0) {
      for (int32_t k = k0; k <= span; ++k) {
        right = row.template Step<1>(c0 + k, right);
        left = row.template Step<-1>(c0 - k, left);
      }
    };
    if constexpr (Side == 0) {
      // Next to the origin: the cell's own step cost (the origin itself is
      // not written).
      if (span >= 1) runs(row.Settle(c0 + 1, 0), row.Settle(c0 - 1, 0), 2);
    } else {
      const uint32_t centre = row.Centre(dr, c0);
      runs(centre, centre, 1);
    }
  }

  // The cells of row r of a square cut by the field's edges, as Cells.
  template <int Side, bool Marked>
  void CutCells(int32_t r, const uint32_t* against) const {
    const int32_t dr = r - sq_.r0, span = sq_.n - std::abs(dr), c0 = sq_.c0;
    const RowSteps<Side, Marked> row(*this, r, against);
    const int32_t colLo = sq_.colLo, colHi = sq_.colHi;
    // A cell by the rules themselves, for the cells a neighbour of which
    // lies beyond the field's edge (or the square's): next to the origin
    // its own step cost; else its neighbours up a row, left, right, down a
    // row, each within the square taken when it is lower than the value held
    // or the value held is 99 (none is held at first).
    auto byRules = [&](int32_t c) { return ByRules<Marked>(sq_, row.moves, row.grid, against, r, c); };
    // The cells within the range and the field: c0 - kl..c0 + kr.
    const int32_t kr = std::min(span, colHi - c0), kl = std::min(span, c0 - colLo);
    if (r == sq_.rowLo || r == sq_.rowHi) {
      // The square's first or last row: all by the rules.
      if constexpr (Side != 0) byRules(c0);
      for (int32_t k = 1; k <= kr; ++k) byRules(c0 + k);
      for (int32_t k = 1; k <= kl; ++k) byRules(c0 - k);
      return;
    }
    // The cell of the origin's column; at the field's edge by the rules.
    uint32_t centre = 0;  // the origin (Side 0): not written
    if constexpr (Side != 0) centre = c0 == colLo || c0 == colHi ? byRules(c0) : row.Centre(dr, c0);
    // The cells to the right and to the left, from those at distance k0
    // from the origin's column on: a cell of one side never looks at one of
    // the other, so the two go side by side. A last cell at the square's
    // edge (its farther neighbour beyond it) goes by the rules.
    const bool rightEdge = c0 + kr == colHi, leftEdge = c0 - kl == colLo;
    const int32_t rightLast = rightEdge ? kr - 1 : kr, leftLast = leftEdge ? kl - 1 : kl;
    auto runs = [&](uint32_t right, uint32_t left, int32_t k0) {
      int32_t k = k0;
      for (const int32_t both = std::min(rightLast, leftLast); k <= both; ++k) {
        right = row.template Step<1>(c0 + k, right);
        left = row.template Step<-1>(c0 - k, left);
      }
      for (int32_t j = k; j <= rightLast; ++j) right = row.template Step<1>(c0 + j, right);
      for (int32_t j = k; j <= leftLast; ++j) left = row.template Step<-1>(c0 - j, left);
      if (rightEdge && kr >= k0) byRules(c0 + kr);
      if (leftEdge && kl >= k0) byRules(c0 - kl);
    };
    if constexpr (Side == 0) {
      // Next to the origin: the cell's own step cost.
      const uint32_t right = kr >= 1 ? row.Settle(c0 + 1, 0) : 0, left = kl >= 1 ? row.Settle(c0 - 1, 0) : 0;
      runs(right, left, 2);
    } else {
      runs(centre, centre, 1);
    }
  }

  TQo_Fight& f_;
  const MapSquare& sq_;
  const uint8_t camp_;
  const uint32_t campCount_;
};

// The move map of a common build (a map of step costs whose camps all lie
// in the near plane) by diagonals, in AVX-512. The cells of a quarter of
// the square at one distance k from the origin (a diagonal) depend only on
// those at k - 1 and on whether those at k + 1 are usable (they hold the
// unreached 99), so a diagonal of up to 16 cells is worked out at once: lane
// i of diagonal k of the quarter (SR, SC) is the cell (r0 + SR i, c0 + SC
// (k - i)). A cell of the origin's row or column lies in two quarters and
// comes out the same in both. The values go into a square of words of the
// map's own, marked where reached, and then row by row into the move plane,
// with the pressure of the reached cells into theirs.
#if defined(__x86_64__)
namespace diagonal_map {

// A grid cell is read as one word (Usable its low byte, CellFlag its high
// one), a pressure record written as one (PressureTotal low).
static_assert(offsetof(BattleGridCell, CellFlag) == 3 && sizeof(CellPressure) == 4 &&
              offsetof(CellPressure, PressureAgainst) == 2);

constexpr int32_t kLanes = 16;
// The largest range: the cells at k + 1 of the last diagonal fit the lanes.
constexpr int32_t kMaxRange = kLanes - 1;
constexpr int32_t kSide = 2 * kMaxRange + 1;

// Above every value of 16 bits: the mark of a reached cell beside its value.
constexpr uint32_t kReached = 0x10000;

// The pressure against the camp on the marked cells of the build, by
// quarter, distance and lane; zero elsewhere (put back after each build).
alignas(64) uint32_t gAgainst[4][kLanes][kLanes];
// Squares of the build: (r0 + dr, c0 + dc) at (dr + kMaxRange) kSide + dc +
// kMaxRange. The values while they are worked out (kReached on the reached
// cells); the whole pressure record of the marked cells (total low, against
// high), zero elsewhere (put back after each build).
alignas(64) uint32_t gValues[kSide * kSide + kLanes];
alignas(64) uint32_t gPressure[kSide * kSide + kLanes];

bool gAllowed = true;
// The AVX-512 form where the processor has it (else the AVX2 one).
bool gWide = true;

bool HasAvx512() {
  static const bool has = platform::Avx512Allowed();
  return has;
}

// The lanes 0..k.
inline uint32_t LanesUpTo(int32_t k) { return k >= kLanes - 1 ? 0xFFFFu : (1u << (k + 1)) - 1; }

// The lanes whose v lies in lo..hi.
[[gnu::target("avx512f"), gnu::always_inline]] inline uint32_t Within(__m512i v, __m512i lo, __m512i hi) {
  return static_cast<uint32_t>(_mm512_cmpge_epi32_mask(v, lo) & _mm512_cmple_epi32_mask(v, hi));
}

// A neighbour on the lanes m taken into the values held s (all ones: none
// held yet): when lower than the value held or when that is 99. A farther
// neighbour holds 99.
[[gnu::target("avx512f"), gnu::always_inline]] inline void TakeNearer(__m512i& s, __m512i v, __mmask16 m) {
  const __m512i c99 = _mm512_set1_epi32(kUnreached);
  const __mmask16 replaced = _mm512_mask_cmpeq_epu32_mask(m, s, c99);
  s = _mm512_mask_mov_epi32(_mm512_mask_min_epu32(s, m, s, v), replaced, v);
}
[[gnu::target("avx512f"), gnu::always_inline]] inline void TakeFarther(__m512i& s, __mmask16 m) {
  s = _mm512_mask_min_epu32(s, m, s, _mm512_set1_epi32(kUnreached));
}

// The quarter q = (SR, SC) of the square: its diagonals 1..n.
template <int SR, int SC>
[[gnu::target("avx512f"), gnu::always_inline]] inline void Quarter(TQo_Fight& f, const MapSquare& sq, int q) {
  const __m512i lane = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m512i c99 = _mm512_set1_epi32(kUnreached), none = _mm512_set1_epi32(-1);
  const __m512i cap = _mm512_set1_epi32(65535), usableByte = _mm512_set1_epi32(0xFF);
  const int32_t r0 = sq.r0, c0 = sq.c0, n = sq.n;
  const __m512i rowLo = _mm512_set1_epi32(sq.rowLo), rowHi = _mm512_set1_epi32(sq.rowHi);
  const __m512i colLo = _mm512_set1_epi32(sq.colLo), colHi = _mm512_set1_epi32(sq.colHi);
  const auto* grid = reinterpret_cast<const int*>(&f.Grid(0, 0));
  const __m512i r0v = _mm512_set1_epi32(r0), c0v = _mm512_set1_epi32(c0);
  // Lane i's row, and its column on diagonal 0.
  const __m512i rows = SR > 0 ? _mm512_add_epi32(r0v, lane) : _mm512_sub_epi32(r0v, lane);
  __m512i cols = SC > 0 ? _mm512_sub_epi32(c0v, lane) : _mm512_add_epi32(c0v, lane);
  const uint32_t rowOk = Within(rows, rowLo, rowHi);
  __m512i gridAt = _mm512_add_epi32(_mm512_mullo_epi32(rows, _mm512_set1_epi32(251)), cols);
  __m512i valueAt = _mm512_add_epi32(
      _mm512_mullo_epi32(_mm512_sub_epi32(rows, _mm512_sub_epi32(r0v, _mm512_set1_epi32(kMaxRange))),
                         _mm512_set1_epi32(kSide)),
      _mm512_sub_epi32(cols, _mm512_sub_epi32(c0v, _mm512_set1_epi32(kMaxRange))));
  const __m512i step = _mm512_set1_epi32(SC);

  // Diagonals 1..n + 1: which cells are usable cells of the square, and the
  // step costs with the pressure against the camp of 1..n.
  std::array<uint32_t, kLanes + 2> present{};
  __m512i weight[kLanes];
  for (int32_t k = 1; k <= n + 1; ++k) {
    cols = _mm512_add_epi32(cols, step);
    gridAt = _mm512_add_epi32(gridAt, step);
    const auto valid = static_cast<__mmask16>(rowOk & LanesUpTo(k) & Within(cols, colLo, colHi));
    const __m512i cells = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), valid, gridAt, grid, 4);
    present[static_cast<size_t>(k)] = _mm512_mask_test_epi32_mask(valid, cells, usableByte);
    if (k <= n)
      weight[k] =
          _mm512_add_epi32(_mm512_maskz_srli_epi32(0xFFFF, cells, 24), _mm512_load_si512(gAgainst[q][k]));
  }
  // The usable cells next to the quarter at k + 1 that lie in no diagonal
  // of it: (r0 - SR, c0 + SC k) before lane 0, (r0 + SR k, c0 - SC) beyond
  // lane k; bit k for k = 2..n.
  uint32_t crossRow = 0, crossCol = 0;
  {
    const uint32_t ks = LanesUpTo(n) & ~3u;
    const __m512i row = _mm512_set1_epi32(r0 - SR), col = SC > 0 ? _mm512_add_epi32(c0v, lane) : _mm512_sub_epi32(c0v, lane);
    auto valid = static_cast<__mmask16>(ks & Within(row, rowLo, rowHi) & Within(col, colLo, colHi));
    __m512i at = _mm512_add_epi32(_mm512_mullo_epi32(row, _mm512_set1_epi32(251)), col);
    crossRow = _mm512_mask_test_epi32_mask(valid, _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), valid, at, grid, 4),
                                           usableByte);
    const __m512i col2 = _mm512_set1_epi32(c0 - SC);
    valid = static_cast<__mmask16>(ks & rowOk & Within(col2, colLo, colHi));
    at = _mm512_add_epi32(_mm512_mullo_epi32(rows, _mm512_set1_epi32(251)), col2);
    crossCol = _mm512_mask_test_epi32_mask(valid, _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), valid, at, grid, 4),
                                           usableByte);
  }

  int* const values = reinterpret_cast<int*>(gValues);
  // Diagonal 1: the cell's own step cost.
  const __m512i reachedBit = _mm512_set1_epi32(kReached);
  valueAt = _mm512_add_epi32(valueAt, step);
  __mmask16 reached = static_cast<__mmask16>(present[1]);
  __m512i near = _mm512_mask_mov_epi32(c99, reached, _mm512_maskz_min_epu32(0xFFFF, weight[1], cap));
  _mm512_mask_i32scatter_epi32(values, reached, valueAt, _mm512_maskz_or_epi32(0xFFFF, near, reachedBit), 4);
  uint32_t nearPresent = present[1];
  for (int32_t k = 2; k <= n; ++k) {
    valueAt = _mm512_add_epi32(valueAt, step);
    // The nearer neighbours: lane i - 1 of the last diagonal (along the
    // rows) and lane i (along the columns); the farther ones hold 99.
    const __m512i nearI = _mm512_maskz_alignr_epi32(0xFFFF, near, c99, 15);
    const auto nearIMask = static_cast<__mmask16>(nearPresent << 1 | (crossRow >> k & 1));
    const auto nearJMask = static_cast<__mmask16>(nearPresent | (crossCol >> k & 1) << k);
    const auto farIMask = static_cast<__mmask16>(present[static_cast<size_t>(k + 1)] >> 1);
    const auto farJMask = static_cast<__mmask16>(present[static_cast<size_t>(k + 1)]);
    // The neighbours in the order up a row, left, right, down a row: one is
    // taken when lower than the value held or when that is 99 (none held:
    // all ones).
    __m512i s = none;
    if constexpr (SR > 0) TakeNearer(s, nearI, nearIMask);
    else TakeFarther(s, farIMask);
    if constexpr (SC > 0) TakeNearer(s, near, nearJMask);
    else TakeFarther(s, farJMask);
    if constexpr (SC > 0) TakeFarther(s, farJMask);
    else TakeNearer(s, near, nearJMask);
    if constexpr (SR > 0) TakeFarther(s, farIMask);
    else TakeNearer(s, nearI, nearIMask);
    reached = static_cast<__mmask16>(present[static_cast<size_t>(k)] & _mm512_cmpneq_epu32_mask(s, none));
    const __m512i value = _mm512_maskz_min_epu32(0xFFFF, _mm512_add_epi32(weight[k], s), cap);
    near = _mm512_mask_mov_epi32(c99, reached, value);
    _mm512_mask_i32scatter_epi32(values, reached, valueAt, _mm512_maskz_or_epi32(0xFFFF, near, reachedBit), 4);
    nearPresent = present[static_cast<size_t>(k)];
  }
}

// The marked cells of the square within the range, but the origin: each
// one's pressure into gPressure and its pressure against the camp into the
// diagonals of the quarters (SR, SC) holding it, 0 (+, +), 1 (+, -),
// 2 (-, +), 3 (-, -); the diagonals and rows so written are marked in dirty
// and dirtyRows. The same for both vector widths.
void TakePressures(TQo_Fight& f, const MapSquare& sq, uint8_t camp, uint32_t (&dirty)[4], uint32_t& dirtyRows) {
  const int32_t r0 = sq.r0, c0 = sq.c0, n = sq.n;
  const size_t campCount = f.CampCount;
  const auto lo = static_cast<size_t>(sq.colLo + 1), hi = static_cast<size_t>(sq.colHi + 1);
  for (int32_t r = sq.rowLo; r <= sq.rowHi; ++r) {
    const uint64_t* marks = &f.NearInfluenceMarks[static_cast<size_t>(r + 1) * TQo_Fight::kMarkWordsPerRow];
    ForMarkWords(marks, lo, hi, [&](size_t w, uint64_t bits) {
      for (; bits != 0; bits &= bits - 1) {
        const int32_t c = static_cast<int32_t>(w * 64 + static_cast<size_t>(__builtin_ctzll(bits))) - 1;
        const int32_t dr = r - r0, dc = c - c0, k = std::abs(dr) + std::abs(dc);
        if (k == 0 || k > n) continue;
        const CellPressure pressure = NearPressure(std::as_const(f).InfluenceAt(r, c), campCount, camp);
        const uint32_t total = pressure.PressureTotal, against = pressure.PressureAgainst;
        const auto i = static_cast<size_t>(std::abs(dr));
        for (int q = 0; q < 4; ++q) {
          const int sr = q < 2 ? 1 : -1, sc = q % 2 == 0 ? 1 : -1;
          if (dr * sr < 0 || dc * sc < 0) continue;
          gAgainst[q][k][i] = against;
          dirty[q] |= 1u << k;
        }
        gPressure[(dr + kMaxRange) * kSide + dc + kMaxRange] = total | against << 16;
        dirtyRows |= 1u << (dr + kMaxRange);
      }
    });
  }
}

[[gnu::target("avx512f")]] void Build(TQo_Fight& f, const MapSquare& sq, uint8_t camp) {
  const int32_t r0 = sq.r0, c0 = sq.c0;
  uint32_t dirty[4] = {}, dirtyRows = 0;
  TakePressures(f, sq, camp, dirty, dirtyRows);
  // Every cell of the square unreached (the origin too).
  const int32_t width = sq.colHi - sq.colLo + 1;
  const auto firstHalf = static_cast<__mmask16>(width >= kLanes ? 0xFFFFu : (1u << width) - 1);
  const auto secondHalf = static_cast<__mmask16>(width <= kLanes ? 0u : (1u << (width - kLanes)) - 1);
  const __m512i c99 = _mm512_set1_epi32(kUnreached);
  auto squareRow = [&](int32_t r) { return (r - r0 + kMaxRange) * kSide + (sq.colLo - c0 + kMaxRange); };
  for (int32_t r = sq.rowLo; r <= sq.rowHi; ++r) {
    uint32_t* v = gValues + squareRow(r);
    _mm512_mask_storeu_epi32(v, firstHalf, c99);
    _mm512_mask_storeu_epi32(v + kLanes, secondHalf, c99);
  }
  Quarter<1, 1>(f, sq, 0);
  Quarter<1, -1>(f, sq, 1);
  Quarter<-1, 1>(f, sq, 2);
  Quarter<-1, -1>(f, sq, 3);
  // The values into the move plane, and the pressure of the reached cells
  // (none but on the marked ones) into theirs.
  const __m512i reachedBit = _mm512_set1_epi32(kReached);
  for (int32_t r = sq.rowLo; r <= sq.rowHi; ++r) {
    const int32_t at = squareRow(r);
    uint16_t* moves = &f.MoveValueAt(r, sq.colLo);
    auto* pressure = reinterpret_cast<uint32_t*>(&f.PressureAt(r, sq.colLo));
    for (int half = 0; half < 2; ++half) {
      const __mmask16 m = half == 0 ? firstHalf : secondHalf;
      const __m512i v = _mm512_maskz_loadu_epi32(m, gValues + at + half * kLanes);
      _mm512_mask_cvtepi32_storeu_epi16(moves + half * kLanes, m, v);
      _mm512_mask_storeu_epi32(pressure + half * kLanes, _mm512_mask_test_epi32_mask(m, v, reachedBit),
                               _mm512_maskz_loadu_epi32(m, gPressure + at + half * kLanes));
    }
  }
  for (int q = 0; q < 4; ++q)
    for (uint32_t d = dirty[q]; d != 0; d &= d - 1) _mm512_store_si512(gAgainst[q][__builtin_ctz(d)], _mm512_setzero_si512());
  for (uint32_t d = dirtyRows; d != 0; d &= d - 1) std::fill_n(gPressure + __builtin_ctz(d) * kSide, kSide, 0u);
}


// The same diagonals on a processor without AVX-512 (or with it switched
// off), in AVX2: the sixteen lanes of a diagonal in two registers of eight,
// the masks of lanes as bits as above. A diagonal's values are stored
// whole, by quarter, distance and lane (gDiagonals), not scattered into
// the square; the rows of the square then gather theirs from there.
namespace avx2_lanes {

alignas(32) uint32_t gDiagonals[4][kLanes][kLanes];

struct V16 {
  __m256i lo, hi;
};

[[gnu::target("avx2"), gnu::always_inline]] inline V16 Both(__m256i v) { return V16{v, v}; }
// The lanes of bits (bit i for lane i) as all ones, the others zero.
[[gnu::target("avx2"), gnu::always_inline]] inline V16 MaskOf(uint32_t bits) {
  const __m256i lowBits = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
  const __m256i highBits = _mm256_setr_epi32(256, 512, 1024, 2048, 4096, 8192, 16384, 32768);
  const __m256i b = _mm256_set1_epi32(static_cast<int32_t>(bits));
  return V16{_mm256_cmpeq_epi32(_mm256_and_si256(b, lowBits), lowBits),
             _mm256_cmpeq_epi32(_mm256_and_si256(b, highBits), highBits)};
}
[[gnu::target("avx2"), gnu::always_inline]] inline uint32_t BitsOf(const V16& m) {
  return static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(m.lo))) |
         static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(m.hi))) << 8;
}
// The lanes whose v lies in lo..hi.
[[gnu::target("avx2"), gnu::always_inline]] inline uint32_t Within(const V16& v, int32_t lo, int32_t hi) {
  const __m256i l = _mm256_set1_epi32(lo), h = _mm256_set1_epi32(hi);
  const V16 out{_mm256_or_si256(_mm256_cmpgt_epi32(l, v.lo), _mm256_cmpgt_epi32(v.lo, h)),
                _mm256_or_si256(_mm256_cmpgt_epi32(l, v.hi), _mm256_cmpgt_epi32(v.hi, h))};
  return ~BitsOf(out) & 0xFFFFu;
}
[[gnu::target("avx2"), gnu::always_inline]] inline V16 Add(const V16& a, const V16& b) {
  return V16{_mm256_add_epi32(a.lo, b.lo), _mm256_add_epi32(a.hi, b.hi)};
}
[[gnu::target("avx2"), gnu::always_inline]] inline V16 Min(const V16& a, const V16& b) {
  return V16{_mm256_min_epu32(a.lo, b.lo), _mm256_min_epu32(a.hi, b.hi)};
}
// b on the lanes of m, a elsewhere.
[[gnu::target("avx2"), gnu::always_inline]] inline V16 Select(const V16& a, const V16& b, const V16& m) {
  return V16{_mm256_blendv_epi8(a.lo, b.lo, m.lo), _mm256_blendv_epi8(a.hi, b.hi, m.hi)};
}
[[gnu::target("avx2"), gnu::always_inline]] inline V16 Equal(const V16& a, const V16& b) {
  return V16{_mm256_cmpeq_epi32(a.lo, b.lo), _mm256_cmpeq_epi32(a.hi, b.hi)};
}
[[gnu::target("avx2"), gnu::always_inline]] inline V16 Gather(const int* base, const V16& at, uint32_t bits) {
  // A half of no lane is not gathered (the first diagonals have eight
  // lanes or fewer).
  const V16 m = MaskOf(bits);
  const __m256i zero = _mm256_setzero_si256();
  return V16{(bits & 0xFFu) != 0 ? _mm256_mask_i32gather_epi32(zero, base, at.lo, m.lo, 4) : zero,
             (bits >> 8) != 0 ? _mm256_mask_i32gather_epi32(zero, base, at.hi, m.hi, 4) : zero};
}
// The usable cells among the lanes bits of cells.
[[gnu::target("avx2"), gnu::always_inline]] inline uint32_t UsableOf(const V16& cells, uint32_t bits) {
  const __m256i usableByte = _mm256_set1_epi32(0xFF), zero = _mm256_setzero_si256();
  const V16 off{_mm256_cmpeq_epi32(_mm256_and_si256(cells.lo, usableByte), zero),
                _mm256_cmpeq_epi32(_mm256_and_si256(cells.hi, usableByte), zero)};
  return ~BitsOf(off) & bits;
}
[[gnu::target("avx2"), gnu::always_inline]] inline void TakeNearer(V16& s, const V16& v, uint32_t bits) {
  const V16 m = MaskOf(bits), c99 = Both(_mm256_set1_epi32(kUnreached));
  const V16 replaced{_mm256_and_si256(m.lo, _mm256_cmpeq_epi32(s.lo, c99.lo)),
                     _mm256_and_si256(m.hi, _mm256_cmpeq_epi32(s.hi, c99.hi))};
  s = Select(Select(s, Min(s, v), m), v, replaced);
}
[[gnu::target("avx2"), gnu::always_inline]] inline void TakeFarther(V16& s, uint32_t bits) {
  s = Select(s, Min(s, Both(_mm256_set1_epi32(kUnreached))), MaskOf(bits));
}

// base + by * lane.
[[gnu::target("avx2"), gnu::always_inline]] inline V16 Scaled(int32_t base, int32_t by) {
  const __m256i b = _mm256_set1_epi32(base), m = _mm256_set1_epi32(by);
  return V16{_mm256_add_epi32(b, _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), m)),
             _mm256_add_epi32(b, _mm256_mullo_epi32(_mm256_setr_epi32(8, 9, 10, 11, 12, 13, 14, 15), m))};
}

// Diagonal k of quarter q: the values near, the lanes reached marked.
[[gnu::target("avx2"), gnu::always_inline]] inline void StoreDiagonal(int q, int32_t k, const V16& near, uint32_t reached) {
  const V16 m = MaskOf(reached);
  const __m256i reachedBit = _mm256_set1_epi32(kReached);
  auto* to = reinterpret_cast<__m256i*>(gDiagonals[q][k]);
  _mm256_store_si256(to, _mm256_or_si256(near.lo, _mm256_and_si256(m.lo, reachedBit)));
  _mm256_store_si256(to + 1, _mm256_or_si256(near.hi, _mm256_and_si256(m.hi, reachedBit)));
}

template <int SR, int SC>
[[gnu::target("avx2"), gnu::always_inline]] inline void Quarter(TQo_Fight& f, const MapSquare& sq, int q) {
  const V16 c99 = Both(_mm256_set1_epi32(kUnreached)), none = Both(_mm256_set1_epi32(-1));
  const V16 cap = Both(_mm256_set1_epi32(65535));
  const int32_t r0 = sq.r0, c0 = sq.c0, n = sq.n;
  const auto* grid = reinterpret_cast<const int*>(&f.Grid(0, 0));
  // Lane i's row, and its column on diagonal 0.
  const V16 rows = Scaled(r0, SR);
  V16 cols = Scaled(c0, -SC);
  const uint32_t rowOk = Within(rows, sq.rowLo, sq.rowHi);
  const V16 rowAt = Scaled(r0 * 251, SR * 251);
  const V16 step = Both(_mm256_set1_epi32(SC));
  std::array<uint32_t, kLanes + 2> present{};
  V16 weight[kLanes];
  for (int32_t k = 1; k <= n + 1; ++k) {
    cols = Add(cols, step);
    const uint32_t valid = rowOk & LanesUpTo(k) & Within(cols, sq.colLo, sq.colHi);
    const V16 cells = Gather(grid, Add(rowAt, cols), valid);
    present[static_cast<size_t>(k)] = UsableOf(cells, valid);
    if (k <= n) {
      const V16 against{_mm256_load_si256(reinterpret_cast<const __m256i*>(gAgainst[q][k])),
                        _mm256_load_si256(reinterpret_cast<const __m256i*>(gAgainst[q][k] + 8))};
      weight[k] = Add(V16{_mm256_srli_epi32(cells.lo, 24), _mm256_srli_epi32(cells.hi, 24)}, against);
    }
  }
  uint32_t crossRow = 0, crossCol = 0;
  {
    const uint32_t ks = LanesUpTo(n) & ~3u;
    const int32_t row = r0 - SR;
    const V16 col = Scaled(c0, SC);
    uint32_t valid = ks & (row >= sq.rowLo && row <= sq.rowHi ? 0xFFFFu : 0u) & Within(col, sq.colLo, sq.colHi);
    crossRow = UsableOf(Gather(grid, Add(Both(_mm256_set1_epi32(row * 251)), col), valid), valid);
    const int32_t col2 = c0 - SC;
    valid = ks & rowOk & (col2 >= sq.colLo && col2 <= sq.colHi ? 0xFFFFu : 0u);
    crossCol = UsableOf(Gather(grid, Add(rowAt, Both(_mm256_set1_epi32(col2))), valid), valid);
  }
  // Diagonal 1: the cell's own step cost.
  uint32_t reached = present[1];
  V16 near = Select(c99, Min(weight[1], cap), MaskOf(reached));
  StoreDiagonal(q, 1, near, reached);
  uint32_t nearPresent = present[1];
  const __m256i back = _mm256_setr_epi32(7, 0, 1, 2, 3, 4, 5, 6);
  for (int32_t k = 2; k <= n; ++k) {
    // Lane i - 1 of the last diagonal (99 before lane 0).
    const __m256i rotLo = _mm256_permutevar8x32_epi32(near.lo, back), rotHi = _mm256_permutevar8x32_epi32(near.hi, back);
    const V16 nearI{_mm256_blend_epi32(rotLo, c99.lo, 1), _mm256_blend_epi32(rotHi, rotLo, 1)};
    const uint32_t nearIMask = (nearPresent << 1 | (crossRow >> k & 1)) & 0xFFFFu;
    const uint32_t nearJMask = (nearPresent | (crossCol >> k & 1) << k) & 0xFFFFu;
    const uint32_t farIMask = present[static_cast<size_t>(k + 1)] >> 1;
    const uint32_t farJMask = present[static_cast<size_t>(k + 1)];
    V16 s = none;
    if constexpr (SR > 0) TakeNearer(s, nearI, nearIMask);
    else TakeFarther(s, farIMask);
    if constexpr (SC > 0) TakeNearer(s, near, nearJMask);
    else TakeFarther(s, farJMask);
    if constexpr (SC > 0) TakeFarther(s, farJMask);
    else TakeNearer(s, near, nearJMask);
    if constexpr (SR > 0) TakeFarther(s, farIMask);
    else TakeNearer(s, nearI, nearIMask);
    reached = present[static_cast<size_t>(k)] & ~BitsOf(Equal(s, none)) & 0xFFFFu;
    near = Select(c99, Min(Add(weight[k], s), cap), MaskOf(reached));
    StoreDiagonal(q, k, near, reached);
    nearPresent = present[static_cast<size_t>(k)];
  }
}

[[gnu::target("avx2")]] void Build(TQo_Fight& f, const MapSquare& sq, uint8_t camp) {
  const int32_t r0 = sq.r0, c0 = sq.c0, n = sq.n;
  uint32_t dirty[4] = {}, dirtyRows = 0;
  TakePressures(f, sq, camp, dirty, dirtyRows);
  Quarter<1, 1>(f, sq, 0);
  Quarter<1, -1>(f, sq, 1);
  Quarter<-1, 1>(f, sq, 2);
  Quarter<-1, -1>(f, sq, 3);
  // Each row of the square takes its values from the diagonals: the cell
  // dr rows and dc columns from the origin is lane |dr| of diagonal |dr| +
  // |dc| of its quarter (the origin's row and column from the quarters
  // below and to the right); the origin and the cells beyond the range
  // hold 99. The values go into the move plane, and the pressure of the
  // reached cells (none but on the marked ones) into theirs.
  const int32_t width = sq.colHi - sq.colLo + 1;
  const auto* diagonals = reinterpret_cast<const int*>(&gDiagonals[0][0][0]);
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), zero = _mm256_setzero_si256();
  const __m256i c99 = _mm256_set1_epi32(kUnreached), one = _mm256_set1_epi32(1), last = _mm256_set1_epi32(n);
  const __m256i left = _mm256_set1_epi32(kLanes * kLanes), reachedBit = _mm256_set1_epi32(kReached);
  alignas(32) uint32_t tail[8];
  for (int32_t r = sq.rowLo; r <= sq.rowHi; ++r) {
    const int32_t dr = r - r0, i = std::abs(dr);
    // Quarter 0 or 2, lane i: the place of distance k is k * 16 + i.
    const __m256i base = _mm256_set1_epi32((dr >= 0 ? 0 : 2) * kLanes * kLanes + i);
    const __m256i far = _mm256_set1_epi32(i);
    // The cells beyond the range hold 99; those within it are gathered.
    const int32_t span = n - i;
    const int32_t first = std::max(sq.colLo, c0 - span) - sq.colLo, end = std::min(sq.colHi, c0 + span) - sq.colLo;
    uint16_t* moves = &f.MoveValueAt(r, sq.colLo);
    auto* pressure = reinterpret_cast<uint32_t*>(&f.PressureAt(r, sq.colLo));
    const uint32_t* pressed = gPressure + (dr + kMaxRange) * kSide + (sq.colLo - c0 + kMaxRange);
    for (int32_t j = 0; j < width; j += 8) {
      __m256i v = c99;
      if (j + 7 >= first && j <= end) {
        const __m256i dc = _mm256_add_epi32(_mm256_set1_epi32(sq.colLo + j - c0), lane);
        const __m256i k = _mm256_add_epi32(_mm256_abs_epi32(dc), far);
        const __m256i within =
            _mm256_andnot_si256(_mm256_cmpgt_epi32(one, k), _mm256_andnot_si256(_mm256_cmpgt_epi32(k, last),
                                _mm256_cmpgt_epi32(_mm256_set1_epi32(width - j), lane)));
        const __m256i at = _mm256_add_epi32(_mm256_add_epi32(base, _mm256_slli_epi32(k, 4)),
                                            _mm256_and_si256(_mm256_cmpgt_epi32(zero, dc), left));
        v = _mm256_mask_i32gather_epi32(c99, diagonals, at, within, 4);
      }
      if (j + 8 > width) {
        // The last cells of a row that is no multiple of eight, one by one.
        _mm256_store_si256(reinterpret_cast<__m256i*>(tail), v);
        for (int32_t t = 0; j + t < width; ++t) {
          moves[j + t] = static_cast<uint16_t>(tail[t]);
          if ((tail[t] & kReached) != 0) pressure[j + t] = pressed[j + t];
        }
        break;
      }
      const __m256i words = _mm256_and_si256(v, _mm256_set1_epi32(0xFFFF));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(moves + j),
                       _mm_packus_epi32(_mm256_castsi256_si128(words), _mm256_extracti128_si256(words, 1)));
      const __m256i m = _mm256_cmpeq_epi32(_mm256_and_si256(v, reachedBit), reachedBit);
      auto* to = reinterpret_cast<__m256i*>(pressure + j);
      _mm256_storeu_si256(to, _mm256_blendv_epi8(_mm256_loadu_si256(to),
                                                 _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pressed + j)), m));
    }
  }
  for (int q = 0; q < 4; ++q)
    for (uint32_t d = dirty[q]; d != 0; d &= d - 1) std::fill_n(gAgainst[q][__builtin_ctz(d)], kLanes, 0u);
  for (uint32_t d = dirtyRows; d != 0; d &= d - 1) std::fill_n(gPressure + __builtin_ctz(d) * kSide, kSide, 0u);
}

}  // namespace avx2_lanes

}  // namespace diagonal_map
#endif

#if defined(__x86_64__)
// True when the build is a common one that the diagonals may work out.
bool DiagonalsFit(const TQo_Fight& f, const MapSquare& sq, uint8_t camp, bool one) {
  constexpr size_t kNear = NearCampInfluence::kNearCamps;
  return diagonal_map::gAllowed && (diagonal_map::HasAvx512() || HasAvx2()) && !one && f.CampCount < kNear &&
         camp < kNear && sq.n >= 1 && sq.n <= diagonal_map::kMaxRange;
}
#endif

// The builder used instead of the battle's own; nullptr: none.
Qo_ChipUnit::MoveMapBuilder gOtherMoveMapBuilder = nullptr;

}  // namespace

void TQo_Fight::BuildMoveRangeMap(uint8_t row, uint8_t col, uint8_t camp, uint8_t range, uint8_t flag) {
  if (gOtherMoveMapBuilder) return gOtherMoveMapBuilder(*this, row, col, camp, range, flag);
  const int32_t n = flag == 1 ? Players[0].LightRange : BattleMode == 19 ? range : 13;
  if (OnTable(row, col)) MoveValueAt(row, col) = 1;
  const MapSquare sq(*this, row, col, n);
  if (sq.rowLo > sq.rowHi || sq.colLo > sq.colHi) return;
  // The square lies in every plane and the grid (its far corner is looked up
  // checked); their rows lie side by side, so the cells are reached by index.
  (void)MoveValueAt(sq.rowHi, sq.colHi);
  (void)PressureAt(sq.rowHi, sq.colHi);
  (void)std::as_const(*this).InfluenceAt(sq.rowHi, sq.colHi);
  (void)Grid(sq.rowHi, sq.colHi);
  if (OpenMoveMap::Fits(*this, sq, camp, flag == 1)) OpenMoveMap(*this, sq, camp).Build();
#if defined(__x86_64__)
  else if (DiagonalsFit(*this, sq, camp, flag == 1)) {
    if (diagonal_map::gWide && diagonal_map::HasAvx512()) diagonal_map::Build(*this, sq, camp);
    else diagonal_map::avx2_lanes::Build(*this, sq, camp);
  }
#endif
  else MoveMapWalk(*this, sq, camp, flag == 1).Build();
}

namespace Qo_ChipUnit {

bool UseDiagonalMoveMaps(bool on) {
#if defined(__x86_64__)
  diagonal_map::gAllowed = on;
  return diagonal_map::HasAvx512() || HasAvx2();
#else
  (void)on;
  return false;
#endif
}

bool UseWideDiagonalMoveMaps(bool on) {
#if defined(__x86_64__)
  diagonal_map::gWide = on;
  return diagonal_map::HasAvx512();
#else
  (void)on;
  return false;
#endif
}

MoveMapBuilder UseMoveMapBuilder(MoveMapBuilder builder) { return std::exchange(gOtherMoveMapBuilder, builder); }

uint16_t AddHostileInfluence(TQo_Fight& f, uint8_t row, uint8_t col, uint8_t camp) {
  return AddCampPressure(f, f.MoveValueAt(row, col), f.PressureAt(row, col), std::as_const(f).InfluenceAt(row, col),
                         row, col, camp);
}

void FindOpenCellInReach(const TQo_Fight& f, uint8_t slot, uint8_t& row, uint8_t& col) {
  const Human& h = f.Npcs[slot];
  const int32_t reach = h.MoveRange;
  const int32_t rowLo = std::max(h.Row - reach, 0), rowHi = std::min(h.Row + reach, int32_t{f.GridSize});
  const int32_t colLo = std::max(h.Col - reach, 0), colHi = std::min(h.Col + reach, int32_t{f.GridSize});
  static constexpr int32_t kAround[8][2] = {{-1, 0}, {0, -1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 0}, {0, 1}, {1, 1}};
  uint16_t best = kUnreached;
  row = 0;
  col = 0;
  for (int32_t r = rowLo; r <= rowHi; ++r)
    for (int32_t c = colLo; c <= colHi; ++c) {
      if (!f.Grid(r, c).Usable || f.MoveValueAt(r, c) > best) continue;
      bool free = true;
      for (const auto& d : kAround) {
        const int32_t nr = r + d[0], nc = c + d[1];
        // Row and column -1 are not tested; past the field's last row and
        // column the cells are never built and count as open, but row and
        // column 251 of the largest field lie outside the map: closed.
        if (nr < 0 || nc < 0) continue;
        if (nr > TQo_Fight::kGridLast || nc > TQo_Fight::kGridLast || f.MoveValueAt(nr, nc) >= kUnreached) {
          free = false;
          break;
        }
      }
      if (!free) continue;
      best = f.MoveValueAt(r, c);
      row = static_cast<uint8_t>(r);
      col = static_cast<uint8_t>(c);
    }
}

void StepCellInDirection(const TQo_Fight& f, uint8_t direction, uint8_t& row, uint8_t& col) {
  static constexpr int32_t kStep[8][2] = {{1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
  if (direction > 7) {
    row = 0;
    col = 0;
    return;
  }
  const int32_t dr = kStep[direction][0], dc = kStep[direction][1];
  const int32_t r = std::max(row + dr, 0), c = std::max(col + dc, 0);
  if (f.CellUsable(r, c)) {
    row = static_cast<uint8_t>(std::min(r, 255));
    col = static_cast<uint8_t>(std::min(c, 255));
    return;
  }
  const int32_t br = row - dr, bc = col - dc;
  if (br < 0 || bc < 0 || br > f.GridSize || bc > f.GridSize) return;  // off the field: keep the cell
  row = static_cast<uint8_t>(br);
  col = static_cast<uint8_t>(bc);
}

void BuildAttackValueMap(TQo_Fight& f, uint8_t row, uint8_t col, uint8_t camp, uint8_t range, uint8_t kind) {
  const int32_t n = kind == 3 ? std::min(2 * range, 255) : range;
  if (OnTable(row, col)) f.AttackValueAt(row, col) = 1;
  const MapSquare sq(f, row, col, n);
  const bool zone = f.BattleMode == 5 || f.BattleMode == 11 || f.BattleMode == 13 || f.BattleMode == 15;
  for (int32_t r = sq.rowLo; r <= sq.rowHi; ++r)
    for (int32_t c = sq.colLo; c <= sq.colHi; ++c) {
      const BattleGridCell& g = f.Grid(r, c);
      if (!g.Usable) continue;
      uint16_t& attack = f.AttackValueAt(r, c);
      attack = kUnreached;
      if (sq.Dist(r, c) != 1) continue;
      attack = g.CellFlag;
      if (zone && Qo_ZoneUnit::CampObjectAtCell(f, r, c, camp)) attack = 100;
    }
  for (int32_t k = 2; k <= n; ++k)
    sq.ForRing(k, [&](int32_t r, int32_t c) {
      const BattleGridCell& g = f.Grid(r, c);
      if (!g.Usable) return;
      uint16_t& attack = f.AttackValueAt(r, c);
      const bool mainDiagonal = row - r == col - c;
      uint16_t cur = attack;
      for (int32_t nr = r - 1; nr <= r + 1; ++nr)
        for (int32_t nc = c - 1; nc <= c + 1; ++nc) {
          if ((nr == r && nc == c) || !sq.Holds(nr, nc) || !f.Grid(nr, nc).Usable) continue;
          const uint16_t v = f.AttackValueAt(nr, nc);
          if (nr == r || nc == c) {
            if (cur > kUnreached && mainDiagonal) continue;
            if (v < cur || cur == kUnreached) {
              cur = v;
              attack = CappedSum(g.CellFlag, cur);
            }
          } else if (nr - r == nc - c && sq.Dist(nr, nc) < k && nr != row && nc != col) {
            // A nearer cell of the main diagonal overrides what came before.
            cur = v;
            attack = CappedSum(g.CellFlag, cur);
          }
        }
    });
}

void BuildPlainAttackValueMap(TQo_Fight& f, uint8_t row, uint8_t col, uint8_t camp, uint8_t range, uint8_t kind) {
  (void)camp, (void)kind;
  if (OnTable(row, col)) f.AttackValueAt(row, col) = 1;
  const MapSquare sq(f, row, col, range);
  for (int32_t r = sq.rowLo; r <= sq.rowHi; ++r)
    for (int32_t c = sq.colLo; c <= sq.colHi; ++c) {
      if (!f.Grid(r, c).Usable) continue;
      f.AttackValueAt(r, c) = sq.Dist(r, c) == 1 ? uint16_t{1} : kUnreached;
    }
  for (int32_t k = 2; k <= range; ++k)
    sq.ForRing(k, [&](int32_t r, int32_t c) {
      if (!f.Grid(r, c).Usable) return;
      uint16_t& attack = f.AttackValueAt(r, c);
      uint16_t best = attack;
      for (const auto& d : kRingNeighbours) {
        const int32_t nr = r + d[0], nc = c + d[1];
        if (!sq.Holds(nr, nc) || !f.Grid(nr, nc).Usable) continue;
        const uint16_t v = f.AttackValueAt(nr, nc);
        if (v < best || best == kUnreached) {
          best = v;
          attack = CappedSum(best, 1);
        }
      }
    });
}

}  // namespace Qo_ChipUnit
