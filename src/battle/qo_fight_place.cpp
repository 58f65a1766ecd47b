// The battle field's geometry, the facing rule, the start placement of both
// sides, the repositioning after the view moves and the per-frame step.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/qm_filelog.h"
#include "battle/qo_battlelink.h"
#include "battle/qo_boatunit.h"
#include "battle/qo_chipunit.h"
#include "battle/qo_fight.h"
#include "scene/qo_diamondgrid.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

// In these view modes placement raises no cell influence, and side-2 fighters keep the cell
// already in their record instead of taking one from the start line.
bool NoOwnFieldKind(uint8_t viewMode) { return viewMode == 5 || viewMode == 6 || viewMode == 8; }

bool InModes(uint8_t mode, std::initializer_list<int> modes) {
  return std::find(modes.begin(), modes.end(), static_cast<int>(mode)) != modes.end();
}

// On these maps PlaceFighters replaces the counted start cells with fixed numbers, 10 for zone 1
// and 20 for zone 2.
bool FixedLineMap(const TQo_Fight& f) {
  return f.BattleMode == 5 || f.BattleMode == 11 || f.BattleMode == 13 || f.BattleMode == 15 ||
         (f.BattleMode == 12 && f.BattleMap >= 9601 && f.BattleMap <= 9603);
}

// The placement scan's zone points and counters (index 1 and 2 by zone).
struct ZoneScan {
  // The -100 stays for a zone without start cells. If both zones have none, the two points are
  // equal and DirectionTo keeps the current facing.
  int32_t PointX[3] = {0, -100, -100};
  int32_t PointY[3] = {0, -100, -100};
  int32_t Cells[3] = {0, 0, 0};
  // Start cells of the zone already scanned; it stops rising at Cells, so the spread test stays
  // true from the last counted cell on.
  int32_t Passed[3] = {0, 0, 0};
};

// Camp 1 looks from zone 1 toward zone 2, any other camp the other way.
uint8_t FacingForCamp(const ZoneScan& z, uint8_t camp, uint8_t current) {
  // DirectionTo takes the point looked at first and the viewer's point second.
  if (camp == 1) return TQo_Fight::DirectionTo(z.PointX[2], z.PointY[2], z.PointX[1], z.PointY[1], current);
  return TQo_Fight::DirectionTo(z.PointX[1], z.PointY[1], z.PointX[2], z.PointY[2], current);
}

// Zone placement passes these kinds over, so they stay unplaced there, and the sweep after the
// scan may clear their Present flag. 44008 lies between the ranges and is placed normally.
bool SkippedKind(int32_t kind) {
  return (kind >= 41391 && kind <= 41399) || (kind >= 44003 && kind <= 44007) || (kind >= 44009 && kind <= 44999);
}

}  // namespace

// Must run before PlaceFighters, which reads the cell pixels and GridSize set here.
void TQo_Fight::ComputeCellPositions() {
  ViewOriginX = 0;
  ViewOriginY = 0;
  OriginX = FieldWidth / 2 - 96;
  OriginY = -(FieldHeight / 2);
  GridSize = DiamondGrid::GridLimitOfHeight(FieldWidth, FieldHeight);
  for (int32_t r = 0; r <= GridSize; ++r)
    for (int32_t c = 0; c <= GridSize; ++c) {
      CellRecord& cell = CellAt(r, c);
      // A column step goes 48 right and 16 down, a row step 48 left and 16 down. With OriginX
      // 2304, row 2 and column 3 give x = 144 + 2304 - 96 = 2352.
      cell.CellFieldX = 48 * c + OriginX - 48 * r;
      cell.CellFieldY = 16 * c + OriginY + 16 * r;
      cell.CellPixelX = cell.CellFieldX + ViewOriginX;
      cell.CellPixelY = cell.CellFieldY + ViewOriginY;
    }
}

// Sets the same geometry as ComputeCellPositions but leaves the cells' stored positions untouched.
// It also cancels a repositioning under way.
void TQo_Fight::StartRound() {
  ViewOriginX = 0;
  ViewOriginY = 0;
  OriginX = FieldWidth / 2 - 96;
  OriginY = -(FieldHeight / 2);
  GridSize = DiamondGrid::GridLimitOfHeight(FieldWidth, FieldHeight);
  BattleOver = 0;
  RepositionStep = 0;
}

// Gives the facing of a viewer at (x2, y2) toward (x1, y1). Starting from 0 for up, the numbers
// run counterclockwise on the screen: 2 is left, 4 down, 6 right, and the odd ones are the
// diagonals. Equal points keep the current facing.
uint8_t TQo_Fight::DirectionTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t current) {
  const double dx = std::abs(static_cast<double>(x2) - x1);
  const double dy = std::abs(static_cast<double>(y2) - y1);
  const double r = dy / (dx + 0.001);
  // A target 100 right and 50 below has the ratio 0.5 and gives 5. At 0.25 or less the facing is
  // sideways, at 2 or more it is up or down.
  const bool slant = r > 0.25 && r < 2.0;
  if (x1 > x2 && y1 < y2 && slant) return 7;
  if (x1 > x2 && y1 > y2 && slant) return 5;
  if (x1 < x2 && y1 < y2 && slant) return 1;
  if (x1 < x2 && y1 > y2 && slant) return 3;
  if (x1 < x2 && r <= 0.25) return 2;
  if (x1 > x2 && r <= 0.25) return 6;
  if (y1 < y2) return 0;
  if (y1 > y2) return 4;
  return current;
}

uint8_t TQo_Fight::CellKey() const {
  const Tqm_Man* own = OwnMan();
  const int64_t id = own ? own->Id : Players[0].CharId;
  // The remainder takes the sign of the sum, so a negative one is lifted by 47 and the key is
  // 0..46. An id of 100 with base 0 gives 129 % 47 = 35.
  const int64_t v = (id + BattleKeyBase + 29) % 47;
  return static_cast<uint8_t>(v < 0 ? v + 47 : v);
}

void TQo_Fight::PlaceOnCell(Human& h, int32_t row, int32_t col) {
  // Clamped before the lookup, so that a shifted start position still names a cell of the grid.
  row = std::clamp<int32_t>(row, 0, GridSize);
  col = std::clamp<int32_t>(col, 0, GridSize);
  h.Row = static_cast<uint8_t>(row);
  h.Col = static_cast<uint8_t>(col);
  const CellRecord& cell = CellAt(row, col);
  h.DrawX = cell.CellPixelX - 81;
  h.DrawY = cell.CellPixelY - 91;
  h.PixelX = h.DrawX;
  h.PixelY = h.DrawY;
  // The fighter stands on its cell: no walk is under way, so the next side
  // pass finds it arrived and ready for a command.
  h.MoveTargetX = h.PixelX;
  h.MoveTargetY = h.PixelY;
  // The placement scans skip a fighter with this flag, so each one is placed once.
  h.Placed = 1;
}

// Finds the two zones' points and cell counts, then places fighters by monster cell (mode 3) or
// along the start lines. Modes in neither branch only get the facing rules near the end.
void TQo_Fight::PlaceFighters() {
  ZoneScan z;
  const bool ownField = !NoOwnFieldKind(ViewMode);
  const uint8_t key = CellKey();
  // A placed fighter claims its cell: its camp's influence there closes the
  // cell to the other fighters, as a fighter standing on it after a walk.
  auto claim = [&](const Human& h, uint8_t flag, uint8_t shape) {
    if (ownField) RaiseCellScores2(flag, h.Row, h.Col, h.Camp, shape);
  };
  auto scramble = [&](Human& h) {
    // A second XOR with the same key gives the cell back: row 45 with key 35 is stored as 14, and
    // 14 ^ 35 is 45. Row and Col must be final before this runs.
    h.DestRow = static_cast<uint8_t>(h.Row ^ key);
    h.DestCol = static_cast<uint8_t>(h.Col ^ key);
  };
  auto startLine = [&](int32_t r, int32_t c) {
    return Grid(r, c).Usable && Qo_ChipUnit::IsEntryCell(*this, static_cast<uint8_t>(r), static_cast<uint8_t>(c));
  };
  // Zone count: the last zone cell of each zone gives its point.
  int32_t count[3] = {0, 0, 0};
  for (int32_t r = 0; r <= GridSize; ++r)
    for (int32_t c = 0; c <= GridSize; ++c) {
      if (!startLine(r, c)) continue;
      const uint8_t zone = Grid(r, c).CampZone;
      if (zone != 1 && zone != 2) continue;
      z.PointX[zone] = CellAt(r, c).CellPixelX;
      z.PointY[zone] = CellAt(r, c).CellPixelY;
      ++count[zone];
    }
  // Both zones spread over the smaller count, so 12 and 8 cells give 8 each.
  z.Cells[1] = z.Cells[2] = std::min(count[1], count[2]);
  if (FixedLineMap(*this)) {
    z.Cells[1] = 10;
    z.Cells[2] = 20;
  }
  // EntryOrder is divided by this count below, so it must not be 0.
  for (int zone : {1, 2})
    if (z.Cells[zone] == 0) z.Cells[zone] = 1;

  Human& own = Players[0];
  // Battle mode 3: the monsters of the field's cells, in the order the
  // side-2 set-up made them.
  if (BattleMode == 3) {
    // The n-th monster cell belongs to Npcs slot n, so a change in the scan order would put
    // monsters on each other's cells.
    int32_t n = 0;
    for (int32_t r = 0; r <= GridSize; ++r)
      for (int32_t c = 0; c <= GridSize; ++c) {
        if (!Grid(r, c).Usable) continue;
        const CellRecord& cell = CellAt(r, c);
        if (cell.CellMonsterKind != 0 && n < kSideSlots) {
          Human& m = Npcs[n];
          if (ownField) {
            PlaceOnCell(m, r, c);
            scramble(m);
            claim(m, 1, m.BodyKind);
          }
          m.Placed = 1;
          // Here the side is relative: a monster of the own camp looks as camp 1, all others as
          // camp 2.
          const uint8_t camp = m.Camp == own.Camp ? 1 : 2;
          m.Direction = FacingForCamp(z, camp, m.Direction);
          ++n;
        }
        // The first fitting cell takes the own fighter, and Placed closes the test for later ones.
        // Maps 5601 to 5603 also accept zone 1 for any camp.
        if (!own.Placed && (Grid(r, c).CampZone == own.Camp ||
                            (Grid(r, c).CampZone == 1 && BattleMap >= 5601 && BattleMap <= 5603))) {
          PlaceOnCell(own, r, c);
          claim(own, 0, 0);
          own.Direction = FacingForCamp(z, own.Camp, own.Direction);
          // This shifts the pixels of every cell in the middle of the scan; RepositionFighters
          // later sets the present fighters from their cells again.
          CenterViewOnOwnFighter();
          SendBattleCommand(0xE3, 0, 0);
        }
      }
  }

  if (InModes(BattleMode, {1, 4, 5, 6, 7, 8, 9, 10, 12, 17, 18, 22, 32})) {
    // Zone placement along the start lines.
    for (int32_t r = 0; r <= GridSize; ++r)
      for (int32_t c = 0; c <= GridSize; ++c) {
        if (!startLine(r, c)) continue;
        const uint8_t cellZone = Grid(r, c).CampZone;
        for (int32_t i = 0; i < PlayerCount && i < kSideSlots; ++i) {
          Human& h = Players[i];
          if (!h.Present || h.Placed) continue;
          uint8_t zone = h.Camp;
          // Camps above 2 have no zone of their own and start from zone 2 in modes 7 and 8,
          // otherwise from zone 1.
          if (zone > 2) zone = (BattleMode == 7 || BattleMode == 8) ? 2 : 1;
          if (zone == 0) continue;
          // Spreads fighters by entry order. With 4 cells, orders 1 and 5 both want the cell where
          // Passed is 1; the first in slot order gets it, and the other waits until Passed reaches
          // 3, from where any cell of the zone will do.
          const bool spread = h.EntryOrder % z.Cells[zone] == z.Passed[zone] || z.Passed[zone] >= z.Cells[zone] - 1;
          if (!spread || cellZone != zone) continue;
          // Only the own fighter is moved to the scanned cell. The others keep the Row and Col of
          // their record, and the claim below uses those.
          if (i == 0) PlaceOnCell(h, r, c);
          h.Placed = 1;
          claim(h, 0, 0);
          h.Direction = FacingForCamp(z, zone, h.Direction);
          if (i == 0) SendBattleCommand(0xE3, 0, 0);
          break;
        }
        // Leaving out row and column 0 keeps the neighbour test below from reading a negative
        // index.
        if (r >= 1 && r <= 149 && c >= 1 && c <= 149) {
          for (int32_t j = 0; j < NpcCount && j < kSideSlots; ++j) {
            Human& h = Npcs[j];
            if (!h.Present || h.Placed || SkippedKind(h.KindId)) continue;
            bool zoneFits = cellZone == h.Camp;
            // Mode 1 also accepts a cell when one of its eight neighbours belongs to the fighter's
            // zone.
            if (!zoneFits && BattleMode == 1) {
              for (int dr = -1; dr <= 1 && !zoneFits; ++dr)
                for (int dc = -1; dc <= 1 && !zoneFits; ++dc)
                  if ((dr || dc) && r + dr <= GridSize && c + dc <= GridSize && Grid(r + dr, c + dc).CampZone == h.Camp)
                    zoneFits = true;
            }
            // A cell whose influence for this camp has reached 99 is taken. The claims made during
            // this scan raise it, which is how side-2 fighters end up on separate cells.
            if (!zoneFits || h.Camp > 254 || CampInfluence(r, c, h.Camp) >= 99) continue;
            int32_t row = h.Row, col = h.Col;
            if (ownField) {
              row = r;
              col = c;
              // In the siege the parts of a large monster leave the start
              // line for their fixed cells of the map.
              if (BattleMode == 8) {
                // The scanned cell is written first and read back after the call, so a part that
                // PlacePart moves is placed on its new cell.
                h.Row = static_cast<uint8_t>(r);
                h.Col = static_cast<uint8_t>(c);
                Qo_BoatUnit::PlacePart(*this, j);
                row = h.Row;
                col = h.Col;
              }
            }
            // Only fighters of another camp are shifted off the start line, along the axis given
            // by FrontAxis.
            if (Setup.SideKind != 1 && (BattleMode == 4 || BattleMode == 8 || BattleMode == 9 || BattleMode == 10) &&
                FieldPattern != 3 && h.Camp != own.Camp && ownField) {
              const uint8_t q = TableRandom(static_cast<uint8_t>((h.KindId % 256 + r + c) % 256), 4);
              if (BattleMode == 8) {
                // The sea battle's stages 3..6 shift the side-2 fighters left;
                // nothing sets a stage of the sea battle, so nothing moves.
              } else if (FrontAxis == 1) {
                row += q + 3;
                // Centres a small group across the front: 3 planned fighters shift by 2, 7 by 0.
                col += (7 - Setup.Side2Planned) / 2;
              } else if (FrontAxis == 0) {
                row += (7 - Setup.Side2Planned) / 2;
                col += q + 3;
              }
            }
            // A shift never leaves the grid.
            PlaceOnCell(h, row, col);
            scramble(h);
            // A fighter without life is still placed but does not close its cell to others.
            if (h.Life > 0) claim(h, 0, 0);
            h.Direction = FacingForCamp(z, h.Camp, h.Direction);
            break;
          }
        }
        // Counted after both sides have tried this cell, so the spread test sees the number of
        // zone cells before it.
        if ((cellZone == 1 || cellZone == 2) && z.Passed[cellZone] < z.Cells[cellZone]) ++z.Passed[cellZone];
      }
    // Row and column both 0 mean the scan gave the own fighter no cell; these modes then use a
    // fixed one.
    if ((BattleMode == 5 || BattleMode == 7 || BattleMode == 22 ||
         (BattleMode == 12 && BattleMap >= 9601 && BattleMap <= 9603)) &&
        ViewMode != 6 && own.NoOverlay == 0 && own.Row == 0 && own.Col == 0)
      PlaceOwnFighterByMode(z.PointX[2], z.PointY[2], z.PointX[1], z.PointY[1]);
    for (int32_t i = 0; i < PlayerCount && i < kSideSlots; ++i) {
      Human& h = Players[i];
      if (!h.NoOverlay) continue;
      h.Row = h.Col = 0;
    }
    // Side-2 fighters that found no cell are dropped, and the planned number falls to those
    // placed: 7 planned with 5 placed becomes 5. It is never raised.
    if (ownField && Setup.SideKind != 1 &&
        InModes(BattleMode, {1, 6, 7, 12, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 31, 32})) {
      int32_t placed = 0;
      for (Human& h : Npcs) {
        if (!h.Present) continue;
        if (!h.Placed) h.Present = 0;
        else ++placed;
      }
      if (Setup.Side2Planned > placed) Setup.Side2Planned = static_cast<uint8_t>(placed);
    }
  }
  if (BattleMode == 15) own.Direction = 7;
  if (BattleMode == 13 && !(BattleMap >= 9601 && BattleMap <= 9603)) {
    own.Direction = 5;
    own.AnimFrame = 0;
    for (Human& h : Npcs) {
      if (!h.Present || h.Placed) continue;
      if (h.KindId == 58130) h.Direction = 1, h.AnimFrame = 0;
      else if (h.KindId == 58128 || h.KindId == 58129) h.Direction = 3, h.AnimFrame = 0;
    }
  }
  RecountSides();
  // A move command still open (a battle object reused for the next battle)
  // shows its reach from the new start cell.
  MarkMoveRange();
}

// Takes the point of zone 2 before that of zone 1; swapping them would turn the fighter the wrong
// way. A mode without a rule here keeps the present cell.
void TQo_Fight::PlaceOwnFighterByMode(int32_t zone2X, int32_t zone2Y, int32_t zone1X, int32_t zone1Y) {
  Human& own = Players[0];
  int32_t col = own.Col, row = own.Row;
  const bool camp1 = own.Camp == 1;
  // The arguments are column before row, first for camp 1 and then for any other camp. On map 9606
  // camp 1 gets column 101, row 74.
  auto pick = [&](int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
    col = camp1 ? c1 : c2;
    row = camp1 ? r1 : r2;
  };
  if (BattleMode == 5) {
    switch (BattleMap) {
      case 9606: pick(101, 74, 105, 162); break;
      case 9607: pick(104, 75, 105, 162); break;
      case 9608: case 9609: case 9612: case 9613: pick(101, 77, 105, 162); break;
      case 9610: case 9611: pick(102, 74, 105, 162); break;
      default: pick(60, 20, 60, 93); break;
    }
  } else if (BattleMode == 12 && BattleMap >= 9601 && BattleMap <= 9603) {
    pick(60, 20, 60, 93);
  } else if (BattleMode == 7) {
    pick(47, 45, 48, 62);
  }
  PlaceOnCell(own, row, col);
  // A client that does not lay out its own field claims no cell.
  if (!NoOwnFieldKind(ViewMode)) RaiseCellScores2(0, own.Row, own.Col, own.Camp, 0);
  ZoneScan z;
  z.PointX[1] = zone1X, z.PointY[1] = zone1Y, z.PointX[2] = zone2X, z.PointY[2] = zone2Y;
  own.Direction = FacingForCamp(z, own.Camp, own.Direction);
  SendBattleCommand(0xE3, 0, 0);
}

// Unlike the overload with a point, this moves the view at once and without clamping, and rebuilds
// the pixels of all cells. A PixelX of 1000 with origin 0 gives 400 - 1130 = -730.
void TQo_Fight::CenterViewOnOwnFighter() {
  const Human& own = Players[0];
  const int32_t fieldX = own.PixelX - ViewOriginX, fieldY = own.PixelY - ViewOriginY;
  ViewOriginX = 400 - (fieldX + 130);
  ViewOriginY = 300 - (fieldY + 100);
  for (int32_t r = 0; r <= GridSize; ++r)
    for (int32_t c = 0; c <= GridSize; ++c) {
      CellRecord& cell = CellAt(r, c);
      cell.CellPixelX = cell.CellFieldX + ViewOriginX;
      cell.CellPixelY = cell.CellFieldY + ViewOriginY;
    }
  // Starts the countdown that makes RepositionFighters place everyone again.
  RepositionStep = 1;
}

// Step 0 means nothing to do. Started at 1, the first call only counts; the second to fifth calls
// each place all present fighters, and the fifth returns the step to 0.
void TQo_Fight::RepositionFighters() {
  if (RepositionStep == 1 || RepositionStep == 2) ++RepositionStep;
  if (RepositionStep < 3) return;
  auto place = [&](Human& h) {
    const CellRecord& cell = CellAt(h.Row, h.Col);
    h.PixelX = cell.CellPixelX - 81 - ViewOriginX;
    h.PixelY = cell.CellPixelY - 91 - ViewOriginY;
    h.DrawX = h.PixelX;
    h.DrawY = h.PixelY;
  };
  for (int32_t i = 0; i < PlayerCount && i < kSideSlots; ++i)
    if (Players[i].Present) place(Players[i]);
  for (int32_t i = 0; i < NpcCount && i < kSideSlots; ++i)
    if (Npcs[i].Present) place(Npcs[i]);
  RebuildAllFighters();
  if (++RepositionStep >= 7) RepositionStep = 0;
}

// Returns true once the battle is over, and then leaves the fighters where they are.
bool TQo_Fight::BattleFrameStep() {
  if (BattleOver) return true;
  RepositionFighters();
  return BattleOver != 0;
}
