// The battle object's grid and cell services: per-camp influence on cells,
// cell distance and screen visibility, the camp count and the escort token.
#include <algorithm>
#include <cstdlib>

#include "battle/qo_fight.h"
#include "world/qm_role.h"

namespace {

// Measures against the whole grid, without the border of -1 that FarCampCell accepts, and without
// regard to the GridSize that CellUsable uses.
bool OnGrid(int32_t row, int32_t col) {
  return row >= 0 && col >= 0 && row <= TQo_Fight::kGridLast && col <= TQo_Fight::kGridLast;
}

// Held as a signed number so that it compares with the signed camp counters without mixing signs.
constexpr int32_t kNearCampCount = static_cast<int32_t>(NearCampInfluence::kNearCamps);

// The index of a cell in the planes of the far camps (the CellTable order).
std::size_t FarCampCell(int32_t row, int32_t col) {
  // Row and column may be -1, hence the shift by one: (-1, -1) is index 0 and (0, 0) is 252 + 1 =
  // 253.
  if (row < -1 || col < -1 || row > TQo_Fight::kGridLast || col > TQo_Fight::kGridLast) BattleIndexError();
  return static_cast<std::size_t>(row + 1) * 252 + static_cast<std::size_t>(col + 1);
}

}  // namespace

// Low camps are read from the cell's own record, the others from a plane per camp. A plane not yet
// made counts as zeros, and reading never makes one.
uint16_t TQo_Fight::CampInfluence(int32_t row, int32_t col, uint8_t camp) const {
  if (camp < kNearCampCount) return InfluenceAt(row, col).Values[camp];
  // Worked out before the camp test, so a bad cell is reported even for camp 255.
  const std::size_t cell = FarCampCell(row, col);
  if (camp > 254) return 0;
  const auto& plane = FarCampPlanes[static_cast<std::size_t>(camp - kNearCampCount)];
  return plane ? (*plane)[cell] : uint16_t{0};
}

// Gives a reference for writing and so has to make the plane of a far camp on first use. Camp 255
// has no plane and, unlike in CampInfluence, is an index error.
uint16_t& TQo_Fight::CampInfluenceRef(int32_t row, int32_t col, uint8_t camp) {
  if (camp < kNearCampCount) return InfluenceAt(row, col).Values[camp];
  const std::size_t cell = FarCampCell(row, col);
  if (camp > 254) BattleIndexError();
  auto& plane = FarCampPlanes[static_cast<std::size_t>(camp - kNearCampCount)];
  if (!plane) plane = std::make_unique<FarCampPlane>();  // value-initialised: zeros
  return (*plane)[cell];
}

uint16_t TQo_Fight::CampsInfluence(int32_t row, int32_t col) const {
  const NearCampInfluence& near = InfluenceAt(row, col);
  // CampCount serves as the highest camp number, itself included: at 3 the camps 0 to 3 are added.
  // The cap of 254 keeps the plane index in range.
  const int32_t last = std::min<int32_t>(CampCount, 254);
  const int32_t nearLast = std::min(last, kNearCampCount - 1);
  uint32_t total = 0;  // 255 values of 16 bits cannot overflow it
  for (int32_t i = 0; i <= nearLast; ++i) total += near.Values[static_cast<std::size_t>(i)];
  if (last >= kNearCampCount) {
    const std::size_t cell = FarCampCell(row, col);
    for (int32_t i = kNearCampCount; i <= last; ++i)
      if (const auto& plane = FarCampPlanes[static_cast<std::size_t>(i - kNearCampCount)]) total += (*plane)[cell];
  }
  // The sum is capped and not wrapped: 40000 + 30000 gives 65535.
  return static_cast<uint16_t>(std::min<uint32_t>(total, 65535));
}

bool TQo_Fight::CellUsable(int32_t row, int32_t col) const {
  if (row < 0 || col < 0 || row > GridSize || col > GridSize) return false;
  return Grid(row, col).Usable != 0;
}

// Takes influence from one camp on one cell, stopping at 0. Cells off the grid or not usable, and
// camp 255, are passed over without an error, so callers may hand in neighbours beyond the edge.
void TQo_Fight::LowerCellScore(uint8_t mode, uint8_t camp, int32_t row, int32_t col, uint16_t amount) {
  if (!OnGrid(row, col) || camp > 254) return;
  const BattleGridCell& g = Grid(row, col);
  if (g.Usable == 0) return;
  // Mode 1 works on any usable cell, mode 0 only where CampZone is 0; another mode changes
  // nothing.
  if (mode != 1 && !(mode == 0 && g.CampZone == 0)) return;
  if (camp < kNearCampCount) {
    // As below, the cell's record of the low camps looked up once.
    NearCampInfluence& near = NearInfluence(row + 1, col + 1);
    uint16_t& v = near.Values[static_cast<std::size_t>(camp)];
    if (v == 0) return;
    MarkNearInfluence(row, col);
    // Compared before subtracting, because the unsigned value would wrap: 50 lowered by 99 becomes
    // 0.
    v = v > amount ? static_cast<uint16_t>(v - amount) : uint16_t{0};
    if (v != 0) return;
    // The mark is shared by the low camps, so it may go only when the last of them has dropped to
    // 0 here.
    for (const uint16_t value : near.Values)
      if (value != 0) return;
    // One bit per cell, shifted by one for the border: column 70 is bit 71, that is word 1 of the
    // row, bit 7.
    NearInfluenceMarks[static_cast<std::size_t>(row + 1) * kMarkWordsPerRow + static_cast<std::size_t>(col + 1) / 64] &=
        ~(uint64_t{1} << ((col + 1) % 64));
    return;
  }
  if (CampInfluence(row, col, camp) == 0) return;  // nothing to lower (and no plane to make)
  // The value was just found to be above 0, so the plane exists and this call does not make one.
  uint16_t& v = CampInfluenceRef(row, col, camp);
  v = v > amount ? static_cast<uint16_t>(v - amount) : uint16_t{0};
  if (v != 0 || camp >= kNearCampCount) return;
  // The cell's mark goes when no low camp has influence left on it.
  const NearCampInfluence& near = NearInfluence(row + 1, col + 1);
  for (const uint16_t value : near.Values)
    if (value != 0) return;
  NearInfluenceMarks[static_cast<std::size_t>(row + 1) * kMarkWordsPerRow + static_cast<std::size_t>(col + 1) / 64] &=
      ~(uint64_t{1} << ((col + 1) % 64));
}

void TQo_Fight::RaiseCellScore(uint8_t mode, uint8_t camp, int32_t row, int32_t col, uint16_t amount) {
  if (!OnGrid(row, col) || camp > 254) return;
  if (mode != 1 && !(mode == 0 && Grid(row, col).CampZone == 0)) return;
  uint16_t& v = camp < kNearCampCount ? InfluenceAt(row, col).Values[static_cast<std::size_t>(camp)]
                                      : CampInfluenceRef(row, col, camp);
  // Added in 32 bits and then capped: 65500 + 99 gives 65535. What the cap cuts off is lost, so
  // lowering by 99 afterwards leaves 65436.
  v = static_cast<uint16_t>(std::min<int32_t>(int32_t{v} + amount, 65535));
}

namespace {

// The cells of a fighter's influence: (row, col, amount), by shape.
template <class Apply>
void ForInfluence(const TQo_Fight& f, int32_t r, int32_t c, uint8_t shape, Apply apply) {
  // The fighter's own cell gets 99 whatever the shape. Raising and lowering share this function,
  // so both touch the same cells with the same amounts.
  apply(r, c, 99);
  // Outside a zone battle shape 5 falls to the default cross.
  if (shape == 5 && !f.IsZoneBattle()) shape = 0;
  switch (shape) {
    // A block of up to three by three reaching up and left: for (10, 10) it spans rows and columns
    // 8 to 10.
    case 3:
      apply(r - 1, c, 99);
      apply(r, c - 1, 99);
      apply(r - 1, c - 1, 99);
      if (r - 2 >= 0) apply(r - 2, c - 1, 99), apply(r - 2, c, 99);
      if (c - 2 >= 0) apply(r - 1, c - 2, 99), apply(r, c - 2, 99);
      if (r - 2 > 0 && c - 2 > 0) apply(r - 2, c - 2, 99);
      break;
    // Two by two, up and left: for (10, 10) rows and columns 9 to 10.
    case 4:
      apply(r - 1, c, 99);
      apply(r, c - 1, 99);
      apply(r - 1, c - 1, 99);
      break;
    // Three rows by two columns: for (10, 10) rows 8 to 10, columns 9 to 10.
    case 5:
      apply(r - 1, c, 99);
      apply(r, c - 1, 99);
      apply(r - 1, c - 1, 99);
      if (r - 2 >= 0) apply(r - 2, c - 1, 99), apply(r - 2, c, 99);
      break;
    // The four neighbours get just 1. They are not checked here; the score functions drop those
    // off the grid.
    default:
      apply(r - 1, c, 1);
      apply(r, c - 1, 1);
      apply(r + 1, c, 1);
      apply(r, c + 1, 1);
      break;
  }
}

}  // namespace

// To take back what RaiseCellScores2 added, pass the same mode, cell, camp and shape.
void TQo_Fight::LowerCellScores1(uint8_t mode, int32_t row, int32_t col, uint8_t camp, uint8_t shape) {
  ForInfluence(*this, row, col, shape,
               [&](int32_t r, int32_t c, uint16_t amount) { LowerCellScore(mode, camp, r, c, amount); });
}

void TQo_Fight::RaiseCellScores2(uint8_t mode, int32_t row, int32_t col, uint8_t camp, uint8_t shape) {
  ForInfluence(*this, row, col, shape,
               [&](int32_t r, int32_t c, uint16_t amount) { RaiseCellScore(mode, camp, r, c, amount); });
}

// Judges by the pixel point stored in the record, so that must be current. The limits reach past
// the screen's left and top edge to keep cells that are partly visible; x from -96 to 899 and y
// from -32 to 699 count.
uint8_t TQo_Fight::CellOnScreen(int32_t row, int32_t col) {
  if (!OnGrid(row, col)) return 0;
  CellRecord& cell = CellAt(row, col);
  cell.OnScreen = 0;
  if (cell.CellPixelX >= -96 && cell.CellPixelX < 900 && cell.CellPixelY >= -32 && cell.CellPixelY < 700)
    cell.OnScreen = 1;
  return cell.OnScreen;
}

// Takes a bare point, with wider limits than CellOnScreen, and stores nothing.
bool TQo_Fight::PointNearScreen(int32_t x, int32_t y) { return x >= -200 && x < 1000 && y >= -200 && y < 800; }

bool TQo_Fight::CommandTargetsOwnCamp() const {
  return CurCommand.Kind == 6 || (CurCommand.Kind == 17 && CurCommand.SubKind >= 1 && CurCommand.SubKind <= 3);
}

// The count only ever grows here, and CampsInfluence adds up camps as far as it.
void TQo_Fight::RaiseCampCount(uint8_t camp) {
  if (camp > CampCount) CampCount = camp;
}

bool TQo_Fight::CarriesEscortToken() const {
  if (!EscortRobber || !qm_Role1) return false;
  // Capped at the container size, so a larger used count cannot lead the loop past the bag.
  const int used = std::min<int32_t>(qm_Role1->UsedSlots[4], Tqm_Role::kContainerSlots);
  for (int i = 0; i < used; ++i)
    if (qm_Role1->Bags[4][static_cast<size_t>(i)].ItemId == 51323) return true;
  return false;
}
