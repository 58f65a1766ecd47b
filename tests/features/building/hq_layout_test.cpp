// The headquarters building layout: zones of maps and battles, building
// codes and footprints, the placement rules of the yards, halls and the
// shrines, the per-group limits, the commit, the damaged pictures, the
// beasts' label offsets.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/qm_filelog.h"
#include "battle/qo_fight.h"
#include "features/building/mib_kbuildingnpc.h"
#include "features/building/mib_kdraw.h"
#include "features/building/shape_pack.h"
#include "protocol/qm_msgsender.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/scratch_folder.h"
#include "support/views/building_view.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace hq_layout_test {

using building_packs::ShapePack;
using building_packs::ShapeRecipe;

// Kinds 0..162, each 1 x 1 of class 1 with picture 500 + kind, but: the
// long screen 38 is a 2 x 1 wall-line piece of class 2 and its variant 39 a
// piece of class 3; the carpet 26 lies on the ground (class 7).
std::string HqShapes() {
  // The index is the kind, so kinds 0..162 need 163 recipes. Entry 0 keeps the default recipe and
  // gets no picture.
  std::vector<ShapeRecipe> kinds(163);
  for (int k = 1; k <= 162; ++k) kinds[static_cast<size_t>(k)].parts = {{static_cast<uint16_t>(500 + k), 0, 0, 0}};
  // A recipe's fields run class, width, height, parts: {2, 2, 1} is class 2, two cells along a and
  // one along b.
  kinds[38] = {2, 2, 1, {{538, 0, 0, 0}}};
  kinds[39] = {3, 1, 1, {{539, 0, 0, 0}}};
  kinds[26] = {7, 1, 1, {{526, 0, 0, 0}}};
  return ShapePack(kinds);
}

// Puts this fixture's own objects behind the program's globals for the length of one test. Tests
// feed the layers through the store, drive placement through the draw object, and read the outcome
// from the working layer, the notices, the sent messages and the log.
class HqLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_support::MakeScratchFolder("hq_layout_test");
    log_ = new TFileLog();
    log_->SetFileName((dir_ / "warn").string(), false, "log");
    log_->Open();
    globals.Set(WarningLog, log_);
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(ManManager, &men);
    globals.Set(KDraw, &draw);
    // Records the pointer without replacing it, so a test may assign QoFight directly and TearDown
    // still brings back the earlier value.
    globals.Keep(QoFight);
    QoFight = nullptr;
    // The own man must exist before a test calls OwnMan(). Map 9601 is zone 2, which is why
    // entries added without OnMap land in Zones[2].
    men.CreateOwnMan(7, 10, 10)->MapNo = 9601;
    draw.Packs.LoadShapes(HqShapes());
  }
  void TearDown() override {
    // The globals go back first, while the objects they point to still exist. With the log deleted
    // earlier, WarningLog would dangle for a moment.
    globals.Restore();
    delete log_;
    std::filesystem::remove_all(dir_);
  }
  // Moves the own man and prepares the draw object for that map, the grid last so that it is
  // rebuilt with the map and rectangles in place. For a yard such as 9606 ZoneTemplate leaves both
  // rectangles as they were, so the earlier ones stay in force.
  void OnMap(uint16_t map) {
    OwnMan()->MapNo = map;
    std::string name;
    TMib_KDraw::ZoneTemplate(map, false, name, draw.Placement, draw.Room);
    draw.RebuildBlockGrid();
  }
  std::string LastNote() const { return notes.Notices.empty() ? "" : notes.Notices.back().text; }
  // Counts warnings as lines of the log file. A file that cannot be opened counts as 0, because
  // the first getline fails.
  size_t WarningCount() const {
    size_t n = 0;
    std::ifstream in(log_->FilePath());
    for (std::string line; std::getline(in, line);) ++n;
    return n;
  }
  int32_t WorkingOf(int32_t kind) const {
    int32_t n = 0;
    for (const LayoutEntryRd& e : store.Working) n += e.Kind == kind ? 1 : 0;
    return n;
  }

  std::filesystem::path dir_;
  TFileLog* log_ = nullptr;
  Tqm_NoteForm notes;
  std::vector<std::string> sent;
  // Stands in for the connection: each message is kept whole and its full length is returned, as
  // if every byte had gone out.
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_ManManager men;
  // Held by the test's module, which frees it.
  TMib_KBuildingNPC& store = BuildingView().PlaceMibKBuildingNPC(std::make_unique<TMib_KBuildingNPC>());
  TMib_KDraw draw;
  test_support::SavedGlobals globals;
};

// A map 96nn gives zone 2 * nn and 97nn gives 2 * nn + 1, for nn up to 13: 9613 is 26, 9713 is 27,
// while 9614 and 9650 give 0.
TEST_F(HqLayout, ZonesComeFromTheOwnMapOrTheHeadquartersBattle) {
  const struct {
    int32_t map, zone;
  } maps[] = {{9601, 2}, {9701, 3}, {9613, 26}, {9713, 27}, {9650, 0}, {9614, 0}, {1200, 0}, {23001, 0}};
  for (const auto& m : maps) EXPECT_EQ(TMib_KBuildingNPC::ZoneOfMap(m.map), m.zone) << m.map;
  auto fight = std::make_unique<TQo_Fight>();
  QoFight = fight.get();
  // The own map's zone is 2 * 5 + 1 = 11, the answer whenever the battle does not decide the zone.
  OwnMan()->MapNo = 9705;
  const struct {
    uint8_t mode;
    int32_t battleMap, zone;
  } battles[] = {{11, 9604, 8}, {13, 9701, 2}, {15, 9606, 12}, {12, 9603, 6}, {12, 9604, 11}, {5, 9601, 11}};
  for (const auto& b : battles) {
    fight->BattleMode = b.mode;
    fight->BattleMap = b.battleMap;
    EXPECT_EQ(HqCurrentZone(), b.zone) << static_cast<int>(b.mode) << " " << b.battleMap;
  }
  // Cleared before the local fight is destroyed at the end of the test body, so the global does
  // not outlive its object.
  QoFight = nullptr;
}

// A piece stored in a zone keeps its shape's size (here 4 x 5) unless it
// is a beast with a fixed footprint; kind 94's 1 x 1 holds in the
// current-zone copy only. The working layer keeps every shape's size.
TEST_F(HqLayout, StoredBuildingsCarryTheirCodesExtentsAndFixedFootprints) {
  // Width and height are expected in the current-zone copy, zoneWidth and zoneHeight in the stored
  // zone; they differ for kind 94 alone. Kind 120 has no code and is stored with code 0 and extent
  // 0.
  const struct {
    uint16_t kind, code;
    uint32_t extent, width, height, zoneWidth, zoneHeight;
  } cases[] = {{1, 45001, 6, 4, 5, 4, 5},   {35, 45004, 0, 4, 5, 4, 5},  {100, 45025, 0, 4, 5, 4, 5},
               {156, 45029, 0, 4, 5, 4, 5}, {87, 46003, 0, 4, 5, 4, 5},  {94, 44004, 8, 1, 1, 4, 5},
               {96, 44006, 8, 2, 2, 2, 2},  {160, 41391, 8, 2, 2, 2, 2}, {95, 44005, 7, 3, 2, 3, 2},
               {162, 41393, 7, 3, 2, 3, 2}, {77, 45020, 15, 4, 5, 4, 5}, {120, 0, 0, 4, 5, 4, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    store.ClearZone();
    // One call fills both the stored zone and the current-zone copy and returns the slot used. It
    // is 0 here because the zone was just cleared.
    const int32_t slot = store.AddZoneEntry(c.kind, 40, 70, 4, 5, 1);
    ASSERT_EQ(slot, 0);
    const struct {
      const LayoutEntryRd* e;
      uint32_t width, height;
    } kept[] = {{&store.Zones[2][0], c.zoneWidth, c.zoneHeight}, {&store.ZoneCopy[0], c.width, c.height}};
    for (const auto& k : kept) {
      EXPECT_EQ(k.e->Code, c.code);
      EXPECT_EQ(k.e->Extent, c.extent);
      EXPECT_EQ(k.e->Width, k.width);
      EXPECT_EQ(k.e->Height, k.height);
    }
    EXPECT_EQ(store.Counts[2], 1);
    // Emptied at its full size, so that the next AddWorkEntry takes slot 0 again.
    store.Working.assign(store.Working.size(), LayoutEntryRd{});
    ASSERT_EQ(store.AddWorkEntry(c.kind, 40, 70, 4, 5, 1), 0);
    EXPECT_EQ(store.Working[0].Code, c.code);
    EXPECT_EQ(store.Working[0].Width, 4u);
    EXPECT_EQ(store.Working[0].Height, 5u);
  }
  // A position with a = 300 is refused with -1 instead of being stored.
  EXPECT_EQ(store.AddZoneEntry(1, 300, 5, 1, 1, 1), -1);
}

// Zone 27 is the last layer. A number outside 0..27 leaves the loaded zone, its copy and its count
// alone and writes one warning, hence three lines for three bad numbers.
TEST_F(HqLayout, BattleZonesOutsideTheLayersAreIgnored) {
  store.Zones[27][0].Kind = 93;
  store.Counts[27] = 1;
  store.LoadZoneLayer(27);
  EXPECT_EQ(store.ZoneCopy[0].Kind, 93);
  for (int zone : {-1, 28, 200}) {
    EXPECT_NO_THROW(store.LoadZoneLayer(zone)) << zone;
    EXPECT_EQ(store.Zone, 27) << zone;
    EXPECT_EQ(store.ZoneCopyCount, 1) << zone;
  }
  EXPECT_EQ(WarningCount(), 3u);
  // The second argument becomes the slot's state in the stored zone that is loaded, here 27;
  // without it the state ends at 0. The kind stays 93 through both calls.
  store.ClearSlotFlag(0, 2);
  EXPECT_EQ(store.Zones[27][0].State, 2);
  store.ClearSlotFlag(0);
  EXPECT_EQ(store.ZoneCopy[0].State, 0);
  // A slot past the layer's end throws, unlike a bad zone number, which is merely logged.
  EXPECT_THROW(store.ClearSlotFlag(1500, 2), std::out_of_range);
  EXPECT_EQ(store.KindAtSlot(0), 93);
}

// Whatever class the pack gives them, the yard's buildings 98..104 and
// 109..159 are placed as class 1 and 105..108 lie on the ground (class 7).
TEST_F(HqLayout, TheKindSetsTheYardBuildingsPlacementClass) {
  std::vector<ShapeRecipe> kinds(163);
  // Class 4 for every kind makes the override visible: 97 and 160, just outside the ranges, still
  // show 4.
  for (ShapeRecipe& k : kinds) k.placeClass = 4;
  draw.Packs.LoadShapes(ShapePack(kinds));
  const struct {
    int32_t kind;
    uint8_t placeClass;
  } cases[] = {{97, 4}, {98, 1}, {104, 1}, {105, 7}, {108, 7}, {109, 1}, {159, 1}, {160, 4}};
  for (const auto& c : cases) {
    draw.SelectKind(c.kind);
    EXPECT_EQ(draw.Shape.PlaceClass, c.placeClass) << c.kind;
  }
}

TEST_F(HqLayout, AYardPieceMayNotStandPastTheFence) {
  OnMap(9606);
  draw.SetKindStock(100, 5);
  draw.SelectKind(100);
  // At b = 100 the last column allowed is a = 148.
  EXPECT_FALSE(draw.CanPlaceAt(149, 100));
  EXPECT_TRUE(draw.CanPlaceAt(148, 100));
  EXPECT_FALSE(draw.CanPlaceAt(100, 86));  // outside the walkable rows
  draw.PlaceCurrentKind(148, 100);
  EXPECT_EQ(WorkingOf(100), 1);
  EXPECT_EQ(draw.YardGroups[2].Stock, 4);
  EXPECT_EQ(store.Working[0].Code, 45025);
}

TEST_F(HqLayout, AWallPiecePointedAtTheOtherLineTurnsAndMustLieOnItsLine) {
  OnMap(9701);
  draw.SetKindStock(38, 5);
  draw.SelectKind(39);  // class 3 belongs on line B
  // CanPlaceAt is more than a query: it may change PlaceKind. The calls after this one therefore
  // test the 2 x 1 kind 38, whose second cell lies at a - 1.
  EXPECT_TRUE(draw.CanPlaceAt(55, 50));  // a cell of line A: turned into 38
  EXPECT_EQ(draw.PlaceKind, 38);
  EXPECT_FALSE(draw.CanPlaceAt(53, 50));  // its second cell (52, 50) is off line A
  EXPECT_FALSE(draw.CanPlaceAt(70, 70));  // nowhere near a line
  draw.PlaceCurrentKind(55, 50);
  EXPECT_EQ(WorkingOf(38), 1);
  // Without the lines (a war zone) such a piece goes nowhere.
  OnMap(9601);
  draw.SelectKind(38);
  EXPECT_FALSE(draw.CanPlaceAt(55, 50));
}

TEST_F(HqLayout, AShrineKeepsItsSquareFree) {
  OnMap(9601);
  draw.SelectKind(36);
  EXPECT_TRUE(draw.CanPlaceAt(31, 63));
  // The beast stands at (40, 80), yet the cells it closes are a 30..33 by b 62..65. The square is
  // a fixed place in the zone, not the beast's own footprint.
  store.AddWorkEntry(95, 40, 80, 3, 2, 1);
  for (const auto& cell : std::initializer_list<std::pair<int, int>>{{30, 62}, {33, 65}, {31, 63}})
    EXPECT_FALSE(draw.CanPlaceAt(cell.first, cell.second)) << cell.first << "," << cell.second;
  EXPECT_TRUE(draw.CanPlaceAt(34, 63));
  EXPECT_TRUE(draw.CanPlaceAt(31, 66));
  // A ground piece is not held back by the square.
  draw.SelectKind(26);
  EXPECT_TRUE(draw.CanPlaceAt(31, 63));
}

TEST_F(HqLayout, GroupLimitsRefuseWithTheGroupsName) {
  OnMap(9606);
  // Stock far above every limit, so a refusal can come from the limit alone.
  for (int k : {98, 99, 100}) draw.SetKindStock(k, 200);
  const struct {
    std::vector<std::pair<uint16_t, int>> before;  // kind, count already placed
    uint16_t kind;
    bool placed;
    const char* note;
  } cases[] = {
      {{{100, 29}}, 100, true, ""},
      {{{100, 30}}, 100, false, "箭塔布置数量已达上限"},
      {{{99, 40}, {156, 40}}, 99, false, "木柱布置数量已达上限"},
      {{{99, 40}, {156, 40}}, 156, false, "木柱布置数量已达上限"},
      {{{99, 79}}, 156, true, ""},
      {{{98, 25}, {155, 25}}, 155, false, "石墙布置数量已达上限"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    std::fill(store.Working.begin(), store.Working.end(), LayoutEntryRd{});
    // Without this a case that succeeds would read the previous case's refusal in LastNote.
    notes.Notices.clear();
    // Runs on across the kinds of a case. The cells fall in a 80..99, b 87..116, clear of the
    // target (140, 120). They repeat after 60 pieces, which is harmless as AddWorkEntry takes
    // overlapping entries.
    int32_t b = 87;
    for (const auto& [kind, count] : c.before)
      for (int i = 0; i < count; ++i, ++b) store.AddWorkEntry(kind, 80 + b % 20, 87 + b % 30, 1, 1, 1);
    const int32_t before = WorkingOf(c.kind);
    draw.SelectKind(c.kind);
    draw.PlaceCurrentKind(140, 120);
    EXPECT_EQ(WorkingOf(c.kind), before + (c.placed ? 1 : 0));
    EXPECT_EQ(LastNote(), c.note);
  }
}

TEST_F(HqLayout, AFullWorkingLayerKeepsTheStock) {
  OnMap(9601);
  draw.SetKindStock(36, 3);
  // Fills all 1400 slots directly through the store, so no stock is used up on the way.
  for (int i = 0; i < 1400; ++i) store.AddWorkEntry(50, 0, 0, 0, 0, 0);
  draw.SelectKind(36);
  draw.PlaceCurrentKind(40, 60);
  EXPECT_EQ(LastNote(), "布置物不能超过1400个物品");
  EXPECT_EQ(WorkingOf(36), 0);
  // The refusal has to come before the stock is taken, or a piece would be lost without being
  // placed.
  EXPECT_EQ(draw.WarGroups[7].Stock, 3);
}

TEST_F(HqLayout, TheCommitLeavesOutTheBannersBeastsAndFixedYardBuildings) {
  const struct {
    uint16_t map;
    std::vector<std::array<uint16_t, 3>> work;
    // After the two leading bytes comes the map number, low byte first (86 25 is 0x2586 = 9606),
    // then kind, a and b in one byte each: 64 78 64 is kind 100 at (120, 100). On 9701 the kind 42
    // at (90, 50) is dropped but the one at (60, 70) is sent, so position matters as well as kind.
    std::string bytes;
  } cases[] = {
      {9606,
       {{42, 148, 87}, {93, 83, 102}, {126, 81, 100}, {100, 120, 100}, {98, 121, 101}},
       "93 05 86 25 64 78 64 62 79 65"},
      {9701, {{42, 90, 50}, {42, 60, 70}, {97, 70, 70}, {105, 65, 66}}, "93 05 E5 25 2A 3C 46 69 41 42"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    OnMap(c.map);
    sent.clear();
    std::fill(store.Working.begin(), store.Working.end(), LayoutEntryRd{});
    for (const auto& w : c.work) store.AddWorkEntry(w[0], w[1], w[2], 1, 1, 1);
    draw.CommitZoneLayout();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(test_support::Hex(sent[0]), c.bytes);
  }
}

TEST_F(HqLayout, TheFixedStructuresOfAZoneArePlacedOnce) {
  OnMap(9606);
  draw.RebuildFromZone();  // an empty yard gets its banners and buildings
  const int32_t count = store.Counts[store.ZoneOfMap(9606)];
  EXPECT_EQ(count, 8 + 6);  // banners at b 87..122 step 5, six buildings
  EXPECT_EQ(store.Zones[12][0].Kind, 42);
  EXPECT_EQ(store.Zones[12][0].A, 148);
  draw.RebuildFromZone();  // its last building is no beast: the set-up runs again
  // Still 14, not 28: running the set-up again adds no second set.
  EXPECT_EQ(store.Counts[12], count);
  OnMap(9603);
  draw.RebuildFromZone();
  EXPECT_EQ(store.Counts[6], 8 + 1);
  // The banners take slots 0..7, so the hall's beast follows in slot 8 with its fixed 3 x 2
  // footprint.
  EXPECT_EQ(store.Zones[6][8].Kind, 95);
  EXPECT_EQ(store.Zones[6][8].Width, 3u);
}

TEST_F(HqLayout, DamagedBuildingsShowTheirOwnPictures) {
  const struct {
    uint16_t code, picture;
    uint8_t state;
    uint16_t drawn;
    // A result of 0 means no picture. For code 45025, picture 309 becomes 309 + 7 = 316 in state 3
    // and 309 + 14 = 323 in state 4; starting from 316, state 4 gives the same 323. State 0
    // returns the picture unchanged.
    int32_t dx, dy;
  } cases[] = {
      {45025, 309, 4, 323, 48, 16}, {45025, 309, 3, 316, 48, 0}, {45025, 310, 4, 324, 48, 0},
      {45025, 312, 3, 0, 0, 0},     {45025, 316, 4, 323, 48, 0}, {45029, 27, 4, 0, 0, 0},
      {45029, 42, 3, 45, 0, 0},     {45023, 359, 3, 0, 0, 0},    {45023, 359, 4, 362, 0, 0},
      {45028, 36, 4, 39, 0, 0},     {45001, 1, 3, 0, 0, 0},      {45001, 1, 0, 1, 0, 0},
      {45001, 1, 2, 916, 0, 0},     {45023, 356, 5, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " " + std::to_string(c.picture) + " " + std::to_string(c.state));
    // Starting from -1 shows that the offsets are written even when they are 0.
    int32_t dx = -1, dy = -1;
    EXPECT_EQ(TMib_KDraw::DamagedPicture(c.code, c.picture, c.state, dx, dy), c.drawn);
    EXPECT_EQ(dx, c.dx);
    EXPECT_EQ(dy, c.dy);
  }
}

TEST_F(HqLayout, BeastLabelsMoveWithTheWarLevel) {
  const struct {
    int32_t kind;
    uint8_t state, level;
    // Kind 95 at level 3 has different offsets in states 2 and 0, so the state counts as well as
    // the level. Kind 50 is no beast and gets 0, 0.
    int32_t dx, dy;
  } cases[] = {{95, 2, 3, -60, -260}, {95, 0, 3, -9, -177}, {161, 1, 1, -70, -250}, {93, 3, 5, -47, -360},
               {160, 2, 9, -42, -244}, {97, 1, 0, -37, -192}, {50, 1, 1, 0, 0}};
  for (const auto& c : cases) {
    int32_t dx = 1, dy = 1;
    TMib_KDraw::BeastLabelOffset(c.kind, c.state, c.level, dx, dy);
    EXPECT_EQ(dx, c.dx) << c.kind;
    EXPECT_EQ(dy, c.dy) << c.kind;
  }
}

}  // namespace hq_layout_test

namespace hq_layout_test {

// Maps 9601 and 9605 share one scene and one pair of rectangles, whereas 9606 and 9613 are found
// under their own number. An unknown map returns false with an empty name.
TEST(HqZoneTemplates, EachZoneKindLoadsItsSceneWithItsRectangles) {
  using Rect = TZOR_KDraw::CellRect;
  const struct {
    int32_t map;
    bool battle, found;
    const char* name;
    std::array<int32_t, 4> placement, room;
  } cases[] = {
      {9601, false, true, "1234", {21, 45, 86, 84}, {20, 45, 93, 84}},
      {9605, false, true, "1234", {21, 45, 86, 84}, {20, 45, 93, 84}},
      {9950, true, true, "1234", {21, 45, 86, 84}, {20, 45, 93, 84}},
      {9606, false, true, "9606", {1, 2, 3, 4}, {5, 6, 7, 8}},  // the rectangles stay as they were
      {9613, false, true, "9613", {1, 2, 3, 4}, {5, 6, 7, 8}},
      {9712, false, true, "1235", {62, 60, 77, 81}, {62, 60, 79, 81}},
      {9600, false, false, "", {1, 2, 3, 4}, {5, 6, 7, 8}},
      {9614, false, false, "", {1, 2, 3, 4}, {5, 6, 7, 8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    std::string name;
    // Eight distinct values, so a rectangle left untouched, or one with swapped sides, can be told
    // apart.
    Rect placement{1, 2, 3, 4}, room{5, 6, 7, 8};
    EXPECT_EQ(TMib_KDraw::ZoneTemplate(c.map, c.battle, name, placement, room), c.found);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ((std::array<int32_t, 4>{placement.Left, placement.Top, placement.Right, placement.Bottom}), c.placement);
    EXPECT_EQ((std::array<int32_t, 4>{room.Left, room.Top, room.Right, room.Bottom}), c.room);
  }
}

}  // namespace hq_layout_test
