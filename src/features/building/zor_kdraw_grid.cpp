// The home drawing object's cell geometry, blocked grid and house set-up.
#include <initializer_list>
#include <utility>

#include "features/building/building_state.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/zor_kbuildingnpc.h"
#include "features/building/zor_kdraw.h"
#include "scene/qo_diamondgrid.h"
#include "scene/wex_scenehandle.h"

namespace {

using CellList = std::initializer_list<std::pair<int32_t, int32_t>>;

// The two map ranges are disjoint. A map in neither gets an empty template name from HouseTemplate
// and leaves the caller's room rectangle as it was.
bool IsVillageHouse(int32_t map) { return map >= 23000 && map <= 23999; }
bool IsTownHouse(int32_t map) { return map >= 24000 && map <= 24999; }

}  // namespace

// The 0 for an unknown style is not a size class: SetupHouse takes it as "keep the SizeClass
// already held".
uint8_t TZOR_KDraw::SizeClassOfStyle(int32_t style) {
  switch (style) {
    case 1: case 2: case 7: case 8: return 1;
    case 3: case 4: case 5: case 6: case 9: case 10: case 11: return 4;
    case 12: case 13: case 17: case 18: return 5;
    case 14: case 15: case 16: case 19: case 20: return 7;
    default: return 0;
  }
}

void TZOR_KDraw::MapToCell(int32_t x, int32_t y, int32_t& a, int32_t& b) const {
  DiamondGrid::DiamondCellOfPoint(a, b, x, y, 0, 0, W, H);
}

void TZOR_KDraw::CellToPoint(int32_t a, int32_t b, int32_t& x, int32_t& y) const {
  DiamondGrid::DiamondCellCenter(x, y, a, b, 0, 0, W, H);
}

// Going to the cell and back gives every point of one diamond the same result, its centre.
void TZOR_KDraw::SnapToCell(int32_t x, int32_t y, int32_t& sx, int32_t& sy) const {
  int32_t a = 0, b = 0;
  MapToCell(x, y, a, b);
  CellToPoint(a, b, sx, sy);
}

bool TZOR_KDraw::IsCellBlocked(int32_t a, int32_t b) const {
  // This test must come before the lookup: a negative a would give a negative shift count. It also
  // makes a in 300..303 and b = 300 read as blocked, whatever their stored bits say.
  if (a < 0 || a >= kCells || b < 0 || b >= kCells) return true;
  // One byte holds eight values of a for one b, with the lowest a in the top bit. Cell (19, 24) is
  // byte 2 * 301 + 24 = 626, mask 0x80 >> 3 = 0x10.
  return (grid_[static_cast<size_t>(a / 8 * kGridCols + b)] & (0x80 >> (a % 8))) != 0;
}

bool TZOR_KDraw::IsBlocked(int32_t x, int32_t y) const {
  int32_t a = 0, b = 0;
  MapToCell(x, y, a, b);
  return IsCellBlocked(a, b);
}

void TZOR_KDraw::SetCellBlocked(int32_t a, int32_t b, uint8_t blocked) {
  // These limits are those of the storage, wider than the ones IsCellBlocked uses. The largest
  // index let through is 37 * 301 + 300 = 11437, the last byte of the grid.
  if (a < 0 || a >= kGridRows * 8 || b < 0 || b >= kGridCols) return;
  uint8_t& cell = grid_[static_cast<size_t>(a / 8 * kGridCols + b)];
  const uint8_t bit = static_cast<uint8_t>(0x80 >> (a % 8));
  cell = blocked == 1 ? static_cast<uint8_t>(cell | bit) : static_cast<uint8_t>(cell & ~bit);
}

void TZOR_KDraw::BlockAll() { grid_.fill(0xFF); }

// The last two digits of the map choose the house form and its parity the floor, odd being the
// ground floor. Template names are not map numbers: map 23041 with size class 1 has n = 41 and is
// odd, so it takes "24001" and the room 16..23 by 18..24.
std::string TZOR_KDraw::HouseTemplate(int32_t map, uint8_t sizeClass, CellRect& room) {
  const int32_t n = map % 100;
  const bool ground = map % 2 != 0;
  if (IsVillageHouse(map)) {
    if (n < 37) {
      room = {17, 18, 23, 25};
      return ground ? (sizeClass == 4 ? "23004" : "23001") : "23002";
    }
    if (sizeClass != 4) {
      room = {16, 18, 23, 24};
      return ground ? "24001" : "24002";
    }
    room = {17, 19, 24, 25};
    return ground ? "24004" : "24002";
  }
  if (IsTownHouse(map)) {
    if (n < 25) {
      if (ground) {
        room = {18, 19, 27, 29};
        return sizeClass == 7 ? "23007" : "23005";
      }
      room = {19, 19, 26, 29};
      return "23006";
    }
    if (ground) {
      room = {17, 19, 27, 28};
      return sizeClass == 7 ? "24007" : "24005";
    }
    room = {18, 21, 28, 28};
    return "24006";
  }
  return "";
}

std::string TZOR_KDraw::SetupHouse(int32_t map) {
  HouseMap = map;
  // HouseStyle must be set before this call, since the size class derived from it chooses both the
  // template and the room.
  if (const uint8_t size = SizeClassOfStyle(HouseStyle)) SizeClass = size;
  // The door state is asked for by the ground floor's odd number, so maps 23001 and 23002 both ask
  // with 23001. Without a home handle the previous UpperDoor stays.
  if (BuildingState::Of(BuildingModule::Get()).HomeHandle)
    UpperDoor =
        BuildingState::Of(BuildingModule::Get()).HomeHandle->GetUpperDoorState(static_cast<uint16_t>(map % 2 != 0 ? map : map - 1));
  const std::string name = HouseTemplate(map, SizeClass, Room);
  Placement = Room;
  if (SceneHandle && !name.empty()) {
    SceneHandle->LoadScene(name);
    // The size is cut down to whole cells: a scene 1000 pixels wide gives 1000 / 96 * 2 = 20 half
    // cells and W = 960. The cell conversions depend on W and H, so both are set before the floor
    // is rebuilt.
    const int32_t halfW = SceneHandle->PixelWidth / 96 * 2;
    const int32_t halfH = SceneHandle->PixelHeight / 32 * 2;
    W = halfW * 48;
    H = halfH * 16;
  }
  RebuildFromFloor();
  return name;
}

// The anchor (A, B) is the footprint's highest cell on both axes: A = 20, B = 24, Width 2 and
// Height 3 cover a 19..20 and b 22..24. Cells are only ever set here, so the room must be opened
// before this runs.
void TZOR_KDraw::BlockFootprints(bool working, uint8_t blocks) {
  if (!BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC) return;
  TZOR_KBuildingNPC& store = *BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC;
  const TZOR_KBuildingNPC::Layer& layer =
      working ? store.Working : store.Floors[store.CurrentFloor < TZOR_KBuildingNPC::kFloors ? store.CurrentFloor : 0];
  for (const LayoutEntryRd& e : layer) {
    if (e.Kind == 0 || e.Blocks != blocks) continue;
    for (int32_t a = e.A - static_cast<int32_t>(e.Width) + 1; a <= e.A; ++a)
      for (int32_t b = e.B - static_cast<int32_t>(e.Height) + 1; b <= e.B; ++b) SetCellBlocked(a, b, 1);
  }
}

// Builds the walking grid in layers, each overriding the one before: everything blocked, the room
// opened, single cells opened or closed by house form, and last the current floor's furniture, so
// that a piece standing on an opened cell still blocks it.
void TZOR_KDraw::RebuildBlockGrid() {
  BlockAll();
  for (int32_t a = Room.Left; a <= Room.Right; ++a)
    for (int32_t b = Room.Top; b <= Room.Bottom; ++b) SetCellBlocked(a, b, 0);
  const int32_t map = HouseMap;
  const int32_t n = map % 100;
  const bool ground = map % 2 != 0;
  auto free = [this](CellList cells) {
    for (const auto& c : cells) SetCellBlocked(c.first, c.second, 0);
  };
  auto block = [this](CellList cells) {
    for (const auto& c : cells) SetCellBlocked(c.first, c.second, 1);
  };
  // Opens only the first count cells, so the order of a path list matters: it must start at the
  // room's edge and lead away from it.
  auto freePath = [this](CellList cells, size_t count) {
    size_t i = 0;
    for (const auto& c : cells)
      if (i++ < count) SetCellBlocked(c.first, c.second, 0);
  };
  if (IsVillageHouse(map)) {
    if (n < 37) {
      // The opened cells lie just outside Room, which ends at a = 23 and starts at a = 17 here;
      // without them the room would have no way out.
      if (ground) {
        free({{24, 22}});
        if (UpperDoor == 1) free({{16, 24}});
      } else {
        free({{24, 25}});
      }
    } else if (!ground) {
      free({{23, 25}});
    } else if (SizeClass != 4) {
      free({{21, 25}});
      if (UpperDoor == 1) free({{22, 17}});
    } else {
      free({{21, 26}});
    }
  } else if (IsTownHouse(map) && ground) {
    if (n < 25) {
      free({{28, 23}, {28, 24}});
      if (SizeClass != 7) {
        block({{18, 25}, {18, 26}, {19, 26}, {19, 27}, {20, 27}, {18, 28}, {18, 29}, {19, 29}, {20, 29}});
        // Door state 1 opens all twelve cells. State 2 stops after ten, leaving (11, 20) and (11,
        // 19) blocked, and any other state leaves the whole path closed.
        const CellList path = {{17, 26}, {16, 25}, {15, 25}, {14, 25}, {13, 25}, {13, 24},
                               {14, 24}, {13, 23}, {12, 22}, {12, 21}, {11, 20}, {11, 19}};
        if (UpperDoor == 1) freePath(path, path.size());
        if (UpperDoor == 2) freePath(path, 10);
      }
    } else {
      free({{21, 29}, {22, 29}});
      if (SizeClass != 7) {
        block({{23, 19}, {24, 19}, {24, 20}, {24, 21}, {25, 21}, {26, 19}, {26, 20}, {27, 19}, {27, 20}, {27, 21}});
        // With state 2 the first eight of the eleven cells open, so the path ends at (20, 14).
        const CellList path = {{24, 18}, {23, 17}, {23, 16}, {22, 16}, {22, 15}, {22, 14},
                               {21, 14}, {20, 14}, {19, 13}, {18, 12}, {17, 12}};
        if (UpperDoor == 1) freePath(path, path.size());
        if (UpperDoor == 2) freePath(path, 8);
      }
    }
  }
  BlockFootprints(false, 1);
}

// Writes the same grid_ as RebuildBlockGrid, so IsBlocked answers for whichever of the two ran
// last. This one takes the footprints from the working layer and opens no cell outside the room.
void TZOR_KDraw::RebuildEditGrid() {
  BlockAll();
  for (int32_t a = Room.Left; a <= Room.Right; ++a)
    for (int32_t b = Room.Top; b <= Room.Bottom; ++b) SetCellBlocked(a, b, 0);
  const int32_t map = HouseMap;
  const int32_t n = map % 100;
  const bool ground = map % 2 != 0;
  auto blockRect = [this](int32_t a0, int32_t a1, int32_t b0, int32_t b1) {
    for (int32_t a = a0; a <= a1; ++a)
      for (int32_t b = b0; b <= b1; ++b) SetCellBlocked(a, b, 1);
  };
  // The four closed cells adjoin the cell that RebuildBlockGrid opens for an open upper door, (16,
  // 24) or (22, 17).
  if (IsVillageHouse(map) && ground && SizeClass == 1) {
    if (n < 37) blockRect(17, 18, 24, 25);
    else blockRect(22, 23, 18, 19);
  } else if (IsTownHouse(map) && SizeClass == 5) {
    // These are full rectangles, unlike the walking grid's ragged lists: (19, 28) can be walked on
    // but is closed for editing. The upper floor has its own rectangle too.
    if (n < 25) {
      if (ground) blockRect(18, 20, 26, 29);
      else blockRect(19, 19, 27, 29);
    } else {
      if (ground) blockRect(24, 27, 19, 21);
      else blockRect(26, 28, 21, 21);
    }
  }
  BlockFootprints(true, 1);
}
