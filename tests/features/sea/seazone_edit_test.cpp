// The sea headquarters' layout editor: the placement rules and their
// refusals, the grid kept inside its bounds, the water gates (found in any
// order, added and repaired), demolishing, the save byte by byte, the view
// keys, and the gates' masks in the sea bitmap.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "features/sea/c_sbuild.h"
#include "features/sea/sea_build.h"
#include "features/sea/sea_world_fixture.h"
#include "features/sea/xut_seazoneedit.h"
#include "platform/dialog.h"
#include "platform/random.h"
#include "scene/mib_draw.h"
#include "support/hex.h"
#include "support/views/sea_view.h"
#include "ui/qm_noteform.h"

namespace seazone_edit_test {

using test_support::Hex;
using Zone = TXut_SeaZoneEdit;

// A facility record: type, x, y, value.
std::string Record(uint8_t type, uint16_t x, uint16_t y, int32_t value) {
  return std::string(1, static_cast<char>(type)) + PackWord(x) + PackWord(y) + PackLong(static_cast<uint32_t>(value));
}
std::string Payload(const std::vector<std::string>& records) {
  std::string s = PackWord(static_cast<uint16_t>(records.size()));
  for (const std::string& r : records) s += r;
  return s;
}

class SeaZoneTest : public sea_world_fixture::SeaWorldTest {
 protected:
  void SetUp() override {
    SetWorldGlobals();
    globals.Set(qm_NoteForm, &notes);
    globals.Set(MibDraw, &draw);
    platform::SetDialogsHeadless(true);
    platform::TakeShownDialogs();
    draw.MapWidth = 267;
    draw.MapHeight = 200;
    SeaView().PlaceSeaBuild(std::make_unique<TSea_Build>());
    SeaView().SeaBuild()->DeviceCounts = {3, 3, 2, 3, 3};
    zone = &SeaView().PlaceSeaZoneEdit(std::make_unique<Zone>());
    savedRandom = platform::GlobalRandom().State();
  }
  void TearDown() override {
    platform::GlobalRandom().SetState(savedRandom);
    SeaView().FreeSeaBuild();
    globals.Restore();
  }
  // Water in the world rectangle: blocked for walking, open for ships.
  void MakeSea(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    for (int32_t y = top; y < bottom; y += 16)
      for (int32_t x = left; x < right; x += 16) draw.SetBlocked(x, y, true);
  }
  void Choose(uint8_t kind) {
    zone->Mode = 0;
    zone->Kind = kind;
    zone->Placing = 1;
  }
  std::string LastNote() const { return notes.Notices.empty() ? std::string() : notes.Notices.back().text; }

  Tqm_NoteForm notes;
  TMib_Draw draw;
  // Held by the test's module.
  Zone* zone = nullptr;
  uint32_t savedRandom = 0;
};

// The random states whose next even-odds draw refuses an occupied place
// with "too small" (4) or "the size does not fit" (5).
constexpr uint32_t kDrawsTooSmall = 0;
constexpr uint32_t kDrawsSizeMismatch = 0x80000000u;

TEST_F(SeaZoneTest, PlacementRefusals) {
  SeaView seaView;
  MakeSea(2000, 2000, 3000, 3000);
  struct Case {
    const char* name;
    uint8_t kind;
    int32_t x, y;
    const char* note;
    int32_t added;
  } cases[] = {
      {"a large mine on land", Zone::kLargeMine, 1500, 1500, "该设施只能建设于海洋", 0},
      {"a battery on water", Zone::kBattery, 2500, 2500, "该设施只能建设于陆地", 0},
      {"below the safe line", Zone::kLargeMine, 2500, 7201, "安全区域无法布置", 0},
      {"left of the safe line", Zone::kBattery, 399, 1500, "安全区域无法布置", 0},
      {"the first safe rectangle", Zone::kBattery, 6300, 4500, "安全区域无法布置", 0},
      {"the second safe rectangle", Zone::kBattery, 7350, 4450, "安全区域无法布置", 0},
      {"around gate 1", Zone::kBattery, 5300, 5500, "安全区域无法布置", 0},
      {"around gate 2", Zone::kBattery, 4800, 5900, "安全区域无法布置", 0},
      {"a large mine at sea", Zone::kLargeMine, 2500, 2500, "", 1},
      {"a battery on land", Zone::kBattery, 1000, 1000, "", 1},
      {"a small mine over the large one", Zone::kSmallMine, 2510, 2500, "这个地方太小了", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    notes.Notices.clear();
    const int32_t before = zone->Count();
    const int32_t devices = seaView.SeaBuild()->DeviceCounts[0] + seaView.SeaBuild()->DeviceCounts[1] +
                            seaView.SeaBuild()->DeviceCounts[3] + seaView.SeaBuild()->DeviceCounts[4];
    Choose(c.kind);
    platform::GlobalRandom().SetState(kDrawsTooSmall);
    zone->MapClick(c.x, c.y);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(zone->Count(), before + c.added);
    EXPECT_EQ(seaView.SeaBuild()->DeviceCounts[0] + seaView.SeaBuild()->DeviceCounts[1] +
                  seaView.SeaBuild()->DeviceCounts[3] + seaView.SeaBuild()->DeviceCounts[4],
              devices - c.added);
    // A refusal keeps the kind chosen; a placement clears it.
    EXPECT_EQ(zone->Kind, c.added ? uint8_t{Zone::kNone} : c.kind);
  }
  Choose(Zone::kLargeMine);
  platform::GlobalRandom().SetState(kDrawsSizeMismatch);
  zone->MapClick(2500, 2490);
  EXPECT_EQ(LastNote(), "别逆天! 尺寸不合啦!");
}

// The refusal of an occupied place is one draw of
// the program's own random numbers: an even chance of either text.
TEST_F(SeaZoneTest, TheOccupiedRefusalIsDrawnFromTheProgramsRandomNumbers) {
  MakeSea(2000, 2000, 3000, 3000);
  Choose(Zone::kLargeMine);
  zone->MapClick(2500, 2500);
  ASSERT_EQ(zone->Count(), 1);
  const struct {
    uint32_t seed;
    const char* note;
  } cases[] = {{kDrawsTooSmall, "这个地方太小了"}, {kDrawsSizeMismatch, "别逆天! 尺寸不合啦!"}};
  for (const auto& c : cases) {
    platform::GlobalRandom().SetState(c.seed);
    Choose(Zone::kSmallMine);
    zone->MapClick(2510, 2500);
    EXPECT_EQ(LastNote(), c.note) << c.seed;
    platform::DelphiRandom once(c.seed);
    once.Next(2);
    EXPECT_EQ(platform::GlobalRandom().State(), once.State()) << c.seed;
  }
  EXPECT_EQ(zone->Count(), 1);
}

TEST_F(SeaZoneTest, AThousandFacilitiesStopPlacing) {
  std::vector<std::string> records(1001, Record(50, 3000, 3000, 100));
  zone->LoadElements(Payload(records));
  EXPECT_EQ(zone->Count(), Zone::kMaxElements);
  Choose(Zone::kBattery);
  zone->MapClick(1000, 1000);
  EXPECT_EQ(LastNote(), "防守设施已达上限");
  EXPECT_EQ(zone->Count(), Zone::kMaxElements);
}

// Footprints of positions at the map's edges reach outside the grid: the
// cells outside are skipped, the ones inside marked.
TEST_F(SeaZoneTest, FootprintsAtTheEdgesStayInsideTheGrid) {
  zone->LoadElements(Payload({Record(20, 0, 0, 10000), Record(30, 65535, 65535, 5000), Record(50, 12800, 9500, 100),
                              Record(99, 100, 100, 1)}));
  EXPECT_EQ(zone->Count(), 4);
  // The gate at (0, 0): mask row 20, column 18 is cell (0, 0).
  EXPECT_TRUE(zone->GridCell(0, 0));
  EXPECT_FALSE(zone->GridCell(-1, 0));
  EXPECT_FALSE(zone->GridCell(Zone::kGridWidth, 0));
  // A mine at the right edge: its cells up to column 800 only.
  EXPECT_TRUE(zone->GridCell(800, 592));
  // A cut record keeps the ones before it.
  zone = &SeaView().PlaceSeaZoneEdit(std::make_unique<Zone>());
  zone->LoadElements(Payload({Record(50, 3000, 3000, 100), Record(60, 3100, 3000, 100)}).substr(0, 2 + 9 + 4));
  EXPECT_EQ(zone->Count(), 1);
}

// The loaded list keeps the server's order, which need not be sorted: the
// gates are found wherever they stand, and no second gate 1 is added.
TEST_F(SeaZoneTest, GatesAreFoundInAnUnsortedList) {
  zone->LoadElements(Payload({Record(50, 3000, 9000, 100), Record(20, 5344, 5584, 10000), Record(50, 100, 300, 100)}));
  EXPECT_EQ(zone->FindGate(1), 1);
  EXPECT_EQ(zone->FindGate(2), -1);
  zone->AnswerWaterGate(true);
  EXPECT_EQ(zone->Count(), 4);
  EXPECT_GE(zone->FindGate(1), 0);
  ASSERT_GE(zone->FindGate(2), 0);
  EXPECT_EQ(SeaView().SeaBuild()->DeviceCounts[2], 1);
  // Both intact: nothing to do, no device used.
  zone->AnswerWaterGate(true);
  EXPECT_EQ(LastNote(), "不需新增或修复水闸门");
  EXPECT_EQ(SeaView().SeaBuild()->DeviceCounts[2], 1);
  EXPECT_EQ(zone->Count(), 4);
}

TEST_F(SeaZoneTest, ADamagedGateIsReplacedAtFullValue) {
  zone->LoadElements(Payload({Record(20, 4816, 5966, 300), Record(20, 5344, 5584, 10000)}));
  zone->AnswerWaterGate(true);
  const int32_t g2 = zone->FindGate(2);
  ASSERT_GE(g2, 0);
  EXPECT_EQ(zone->Elements[static_cast<size_t>(g2)]->Value, 10000);
  EXPECT_EQ(zone->Count(), 2);
  // The damaged gate gave no device back; the new one took one.
  EXPECT_EQ(SeaView().SeaBuild()->DeviceCounts[2], 1);
  EXPECT_EQ(zone->Changed, 1);
  EXPECT_EQ(zone->Mode, 0);
}

TEST_F(SeaZoneTest, DemolishingGivesBackTheDevicesOfUndamagedFacilities) {
  zone->LoadElements(Payload({Record(30, 1000, 1000, 5000), Record(30, 2000, 1000, 4000), Record(20, 5344, 5584, 10000)}));
  zone->Mode = 1;
  struct Case {
    const char* name;
    int32_t x, y;
    int32_t towers, count;
    const char* box;
  } cases[] = {
      {"an undamaged tower", 1000, 1000, 4, 2, nullptr},
      {"a damaged tower", 2000, 1000, 4, 1, nullptr},
      {"a gate", 5344, 5584, 4, 1, "水闸门仅能新增与修复"},
      {"nothing there", 3000, 3000, 4, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zone->PressFlag = 1;
    zone->MapClick(c.x, c.y);
    EXPECT_EQ(SeaView().SeaBuild()->DeviceCounts[0], c.towers);
    EXPECT_EQ(zone->Count(), c.count);
    EXPECT_EQ(platform::TakeShownDialogs(), c.box ? std::deque<std::string>{c.box} : std::deque<std::string>{});
  }
  // The cells of a demolished facility are free again.
  const auto f = Zone::FootprintRect(1000, 1000, Zone::kTower);
  EXPECT_FALSE(zone->GridCell(f.Left / 16 + 2, f.Top / 16 + 7));
}

TEST_F(SeaZoneTest, SavingSendsTheOrderedListAndTheCounts) {
  MakeSea(2000, 2000, 3000, 3000);
  zone->LoadElements(Payload({Record(50, 2100, 2100, 100), Record(50, 2900, 2900, 7)}));
  zone->SaveChanges(SeaView().SeaBuild()->CountsBlock());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), "A6 03");
  sent.clear();
  Choose(Zone::kSmallMine);
  zone->MapClick(2500, 2500);
  ASSERT_EQ(zone->Count(), 3);
  zone->SaveChanges(SeaView().SeaBuild()->CountsBlock());
  ASSERT_EQ(sent.size(), 1u);
  const std::string counts = PackWord(49053) + PackWord(0) + "\xC8" + PackWord(3) + PackWord(49054) + PackWord(0) +
                             "\xC8" + PackWord(3) + PackWord(49055) + PackWord(0) + "\xC8" + PackWord(2) +
                             PackWord(49056) + PackWord(0) + "\xC8" + PackWord(3) + PackWord(49057) + PackWord(0) +
                             "\xC8" + PackWord(2);
  EXPECT_EQ(Hex(sent[0]), Hex("\xA6\x01" + PackWord(3) + Record(50, 2100, 2100, 100) + Record(60, 2500, 2500, 100) +
                              Record(50, 2900, 2900, 7) + counts));
}

TEST_F(SeaZoneTest, TheArrowKeysStopAtTheMapsEdges) {
  struct Case {
    void (Zone::*key)();
    int32_t x, y, wantX, wantY;
  } cases[] = {
      {&Zone::KeyUp, 100, 20, 100, 0},          {&Zone::KeyUp, 100, 100, 100, 68},
      {&Zone::KeyDown, 100, 8980, 100, 8991},   {&Zone::KeyLeft, 50, 100, 0, 100},
      {&Zone::KeyRight, 12000, 100, 12016, 100}, {&Zone::KeyRight, 100, 100, 196, 100},
  };
  for (const Case& c : cases) {
    map.OriginX = c.x;
    map.OriginY = c.y;
    (zone->*c.key)();
    EXPECT_EQ(map.OriginX, c.wantX);
    EXPECT_EQ(map.OriginY, c.wantY);
  }
}

// The gate's block of 12 x 11 sea cells takes exactly its state's mask.
TEST_F(SeaZoneTest, GateStatesSetTheirMasksInTheSeaBitmap) {
  struct Case {
    uint8_t state;
    int32_t ax, ay, column, row;
    std::vector<std::string> rows;  // '#' blocked
  } cases[] = {
      {1, 5344, 5584, 105, 109,
       {"##..........", "####........", "####........", "#####.......", "#######.....", "..#########.",
        "....########", "......######", ".......#####", ".........###", "............"}},
      {0, 4816, 5966, 94, 117,
       {"............", ".#..........", "###.........", "###.........", "###.........", ".##.........",
        "............", ".........###", ".........###", ".........###", "............"}},
      {2, 4816, 5966, 94, 117,
       {"###.........", "#####.......", "#####.......", "#####.......", "#####.....##", ".###......##",
        "..........##", ".........###", ".........###", ".........###", "............"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.state));
    // Everything blocked first: the state clears its block.
    for (int32_t r = -1; r <= 11; ++r)
      for (int32_t col = -1; col <= 12; ++col) C_SBuild::SetSeaCellBlocked(c.column + col, c.row + r, true);
    C_SBuild::SetWaterGateState(c.state, c.ax, c.ay);
    for (int32_t r = 0; r < 11; ++r) {
      std::string line;
      for (int32_t col = 0; col < 12; ++col)
        line += draw.IsSeaCellBlocked((c.column + col) * 48, (c.row + r) * 48) ? '#' : '.';
      EXPECT_EQ(line, c.rows[static_cast<size_t>(r)]) << "row " << r;
    }
    // The cells around the block are not touched.
    EXPECT_TRUE(draw.IsSeaCellBlocked((c.column - 1) * 48, c.row * 48));
    EXPECT_TRUE(draw.IsSeaCellBlocked((c.column + 12) * 48, c.row * 48));
  }
  // Cells outside the map or the bitmap are ignored.
  C_SBuild::SetSeaCellBlocked(-1, 0, true);
  C_SBuild::SetSeaCellBlocked(3 * draw.MapWidth, 0, true);
  C_SBuild::SetSeaCellBlocked(0, 100000, true);
}

}  // namespace seazone_edit_test
