// Two services of the map view's ground on the loaded map: the battle-field
// id a fight request carries, and the anchor cells of the regions of the six
// large world maps.
#include "scene/mib_draw.h"

namespace {

// Anchor cells (column, row) per world map 1000..6000, region row, region column.
constexpr int16_t kAnchors[6][5][6][2] = {
    {{{25, 21}, {55, 15}, {93, 15}, {146, 19}, {180, 22}, {235, 22}},
     {{16, 58}, {73, 57}, {108, 54}, {145, 51}, {167, 49}, {227, 51}},
     {{19, 89}, {61, 94}, {105, 95}, {139, 104}, {177, 103}, {233, 100}},
     {{25, 153}, {68, 143}, {102, 142}, {129, 135}, {182, 134}, {235, 123}},
     {{25, 171}, {74, 173}, {106, 179}, {134, 185}, {168, 185}, {230, 178}}},
    {{{27, 21}, {71, 18}, {101, 32}, {127, 33}, {188, 28}, {243, 15}},
     {{20, 55}, {66, 57}, {95, 64}, {138, 62}, {189, 63}, {239, 64}},
     {{16, 81}, {69, 84}, {97, 99}, {145, 97}, {174, 99}, {233, 100}},
     {{4, 145}, {43, 142}, {99, 151}, {142, 143}, {176, 153}, {233, 137}},
     {{16, 185}, {55, 179}, {98, 183}, {139, 173}, {173, 176}, {226, 176}}},
    {{{11, 20}, {68, 22}, {99, 21}, {127, 20}, {185, 23}, {224, 23}},
     {{20, 51}, {63, 66}, {103, 65}, {126, 65}, {185, 62}, {236, 70}},
     {{22, 108}, {58, 103}, {102, 108}, {143, 109}, {182, 110}, {226, 111}},
     {{22, 136}, {54, 136}, {99, 151}, {91, 140}, {145, 141}, {219, 142}},
     {{8, 177}, {70, 172}, {109, 192}, {140, 183}, {194, 193}, {228, 180}}},
    {{{20, 20}, {53, 30}, {98, 24}, {150, 21}, {181, 15}, {227, 16}},
     {{19, 61}, {61, 76}, {107, 58}, {131, 52}, {175, 62}, {241, 55}},
     {{11, 100}, {48, 99}, {92, 101}, {143, 103}, {171, 110}, {220, 103}},
     {{20, 113}, {64, 134}, {109, 132}, {136, 133}, {200, 128}, {217, 139}},
     {{30, 183}, {64, 184}, {100, 176}, {136, 173}, {175, 172}, {235, 183}}},
    {{{28, 18}, {63, 21}, {108, 23}, {156, 23}, {198, 26}, {242, 20}},
     {{21, 64}, {74, 65}, {114, 59}, {153, 57}, {198, 58}, {243, 58}},
     {{16, 102}, {65, 92}, {116, 104}, {160, 105}, {200, 105}, {237, 102}},
     {{29, 140}, {59, 149}, {106, 144}, {156, 146}, {190, 144}, {239, 132}},
     {{24, 176}, {70, 178}, {120, 178}, {136, 173}, {195, 181}, {233, 175}}},
    {{{28, 18}, {63, 21}, {110, 23}, {152, 25}, {198, 26}, {242, 20}},
     {{21, 64}, {74, 65}, {114, 59}, {157, 58}, {198, 58}, {243, 61}},
     {{16, 102}, {59, 103}, {116, 105}, {160, 105}, {200, 99}, {237, 102}},
     {{29, 140}, {59, 140}, {106, 144}, {156, 146}, {185, 144}, {239, 132}},
     {{20, 173}, {74, 175}, {120, 178}, {136, 173}, {197, 173}, {233, 175}}},
};

// The ground class of a terrain code, -1 for none.
int32_t GroundClass(int32_t code) {
  // Each class doubles as an index into the five counters of ComputeBattleField and as the last
  // digit it adds to the id, so a new class needs a longer array and loop there. A cell with code
  // -1 raises no counter.
  switch (code) {
    case 0: case 4: case 8: case 24: return 0;
    case 12: return 1;
    case 40: case 44: case 48: case 52: case 54: return 2;
    case 60: case 62: case 64: return 3;
    case 30: case 34: case 38: return 4;
    default: return -1;
  }
}

// What a special-place ground decoration adds to the base, 0 for none.
int32_t SpecialValue(int32_t id) {
  // The ranges adjoin without a gap from 3250 to 3333, and the values don't rise with the ids.
  // Zero must stay free as the answer for ordinary decorations, since SpecialGroundField tests for
  // it.
  if (id >= 3250 && id <= 3269) return 311;
  if (id >= 3270 && id <= 3285) return 310;
  if (id >= 3286 && id <= 3301) return 314;
  if (id >= 3302 && id <= 3309) return 313;
  if (id >= 3310 && id <= 3333) return 312;
  return 0;
}

}  // namespace

// Regions are stored row by row, six to a row, so region row 2, column 3 is entry 15. RegionAnchor
// reads them and needs this to have run before.
void TMib_Draw::InitRegions() {
  for (int32_t map = 0; map < 6; ++map)
    for (int32_t j = 0; j < 5; ++j)
      for (int32_t i = 0; i < 6; ++i) {
        WorldRegionRec& r = Regions[map][j * 6 + i];
        // A region is 2112 by 1920 pixels, that is 44 by 40 cells of 48. The last column is
        // stretched to 12815, where the formula for the others would give 12671.
        r.Area = TRect{2112 * i, 1920 * j, i == 5 ? 12815 : 2112 * (i + 1) - 1, 1920 * (j + 1) - 1};
        r.Column = kAnchors[map][j][i][0];
        r.Row = kAnchors[map][j][i][1];
      }
}

// The point comes in as world pixels and goes out as the top left pixel of the anchor cell of its
// region. It stays as it was when the map has no regions or no region holds it.
void TMib_Draw::RegionAnchor(int32_t mapId, int32_t& x, int32_t& y) const {
  // Only 1000, 2000 and so on to 6000 pass, which keeps the index below within 0 to 5.
  if (mapId % 1000 != 0 || mapId < 1000 || mapId > 6000) return;
  // The loop runs on after a hit and tests the moved point against the later regions. That does no
  // harm as long as each anchor in the table lies in its own region or an earlier one, as they all
  // do now.
  for (const WorldRegionRec& r : Regions[mapId / 1000 - 1]) {
    if (x >= r.Area.Left && x < r.Area.Right && y >= r.Area.Top && y < r.Area.Bottom) {
      x = r.Column * 48;
      y = r.Row * 48;
    }
  }
}

// Looks for a special decoration in the three by three cells around the given one. The first match
// in list order wins, and value is left alone when there is none.
bool TMib_Draw::SpecialGroundField(int32_t column, int32_t row, int32_t& value) const {
  for (int32_t i = 0; i < DecoCount[kGroundDecos]; ++i) {
    const MapDecoRec& d = decos_[kGroundDecos][i];
    const int32_t add = SpecialValue(d.Id);
    if (add && d.Column >= column - 1 && d.Column <= column + 1 && d.Row >= row - 1 && d.Row <= row + 1) {
      value = add;
      return true;
    }
  }
  return false;
}

void TMib_Draw::ComputeBattleField(uint16_t pixelX, uint16_t pixelY, uint8_t facing) {
  // Rounds up to the next cell edge: pixel 48 gives column 1, pixel 49 gives column 2, pixel 0
  // gives 0.
  const int32_t column = pixelX / 48 + (pixelX % 48 ? 1 : 0);
  const int32_t row = pixelY / 48 + (pixelY % 48 ? 1 : 0);
  // Facings 1 to 4 take the 10000 series, any other value the 11000 series.
  int32_t id = (facing >= 1 && facing <= 4) ? 10000 : 11000;
  int32_t special = 0;
  // A special place settles the id alone, for instance 10000 + 311 = 10311, and the terrain is not
  // counted at all.
  if (SpecialGroundField(column, row, special)) {
    BattleFieldId = static_cast<uint16_t>(id + special);
    return;
  }
  // The windows below may reach past the map, so this test has to come before every call of cell,
  // which checks nothing itself.
  auto inside = [&](int32_t x, int32_t y) { return x >= 0 && y >= 0 && x < MapWidth && y < MapHeight; };
  // Cells lie column by column with a fixed stride of kMaxRows, whatever the height of the loaded
  // map.
  auto cell = [&](int32_t x, int32_t y) -> const MapCellRec& { return cells_[static_cast<size_t>(x) * kMaxRows + y]; };
  int32_t water = 0, mountains = 0;
  // Six by six cells, reaching three back but only two forward.
  for (int32_t x = column - 3; x <= column + 2; ++x)
    for (int32_t y = row - 3; y <= row + 2; ++y)
      if (inside(x, y) && (cell(x, y).Terrain == 80 || cell(x, y).Terrain == 90)) ++water;
  for (int32_t x = column - 4; x <= column + 4; ++x)
    for (int32_t y = row - 6; y <= row + 6; ++y)
      if (inside(x, y) && cell(x, y).Mountain != 0) ++mountains;
  // With both present only the larger count adds its hundreds, and a tie goes to water: 5 against
  // 5 adds 200.
  if (water > 0 && mountains > 0) {
    id += mountains > water ? 100 : 200;
  } else {
    if (mountains > 0) id += 100;
    if (water > 0) id += 200;
  }
  int32_t counts[5] = {};
  for (int32_t x = column - 5; x <= column + 5; ++x)
    for (int32_t y = row - 5; y <= row + 5; ++y)
      if (inside(x, y)) {
        const int32_t c = GroundClass(cell(x, y).Terrain);
        if (c >= 0) ++counts[c];
      }
  int32_t add = 1;
  // The share is taken of all 121 cells of the 11 by 11 window, even near the map edge. Division
  // drops the remainder, so 73 cells give 60 and fail while 74 give 61 and pass. Two classes can't
  // both pass. Facing 2 with 12 mountain cells, 5 water cells and 80 cells of class 3 gives 10103;
  // with no class ahead it would be 10101.
  for (int32_t c = 0; c < 5; ++c)
    if (counts[c] * 100 / 121 > 60) {
      add = c;
      break;
    }
  BattleFieldId = static_cast<uint16_t>(id + add);
}
