// The home furnishing layout: the cell geometry, the picture packs, the
// placement rules with their notes, the blocked grids of the house scenes,
// the draw lists, undo and the commit request.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/qm_filelog.h"
#include "features/building/kbuilding_packkeys.h"
#include "features/building/kbuilding_packs.h"
#include "features/building/shape_pack.h"
#include "features/building/zor_cachepic.h"
#include "features/building/zor_homeworkform.h"
#include "features/building/zor_kbuildingnpc.h"
#include "features/building/zor_kdraw.h"
#include "features/building/zor_listboxes.h"
#include "gendata/generator.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "protocol/qm_msgsender.h"
#include "support/file_bytes.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/sample_families.h"
#include "support/scratch_folder.h"
#include "support/views/building_view.h"
#include "ui/qm_noteform.h"

namespace home_layout_test {

using building_packs::PutU32;
using building_packs::ShapePack;
using building_packs::ShapeRecipe;

// Kinds 0..77: storage kind 1 is 3 x 2 with two pictures, the rugs 69..74
// are 3 x 2 of class 7, every other kind 1 x 1 with one picture.
std::string HouseShapes() {
  // Each part gives a picture number and its offset in cells from the piece's own cell. Kind 1
  // puts picture 11 at (-2, -1), the far corner of its 3 x 2 footprint, because a footprint
  // reaches towards lower a and b. Kind 0 stays without pictures.
  std::vector<ShapeRecipe> kinds(78);
  for (int k = 1; k < 78; ++k) kinds[static_cast<size_t>(k)].parts = {{static_cast<uint16_t>(k * 10), 0, 0, 0}};
  kinds[1] = {1, 3, 2, {{10, 0, 0, 0}, {11, -2, -1, 0}}};
  for (int k = 69; k <= 74; ++k) kinds[static_cast<size_t>(k)] = {7, 3, 2, {{static_cast<uint16_t>(k * 10), 0, 0, 0}}};
  return ShapePack(kinds);
}

// `draw` applies the rules and holds the grids, `store` holds the pieces, and the fixture keeps
// only references to both. TearDown frees the work window while the test's globals are still in
// place, and deletes the log only after WarningLog has been put back.
class HomeLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_support::MakeScratchFolder("home_layout_test");
    log_ = new TFileLog();
    log_->SetFileName((dir_ / "warn").string(), false, "log");
    log_->Open();
    globals.Set(WarningLog, log_);
    globals.Set(qm_NoteForm, &notes);
    draw.Packs.LoadShapes(HouseShapes());
    // An upper floor with a wide room; every group has stock.
    draw.HouseMap = 23318;
    draw.HouseStyle = 1;
    // The four numbers are left, top, right and bottom, and the right and bottom cells still
    // belong to the room.
    draw.Room = draw.Placement = {10, 10, 40, 40};
    // An empty group refuses a piece without a note, so each group starts with 9 to keep that
    // refusal out of the tests of other rules.
    for (KindEntryRd& g : draw.Groups) g.Stock = 9;
    store.CurrentFloor = 36;
  }
  void TearDown() override {
    BuildingView().FreeHomeWorkForm();
    globals.Restore();
    delete log_;
    std::filesystem::remove_all(dir_);
  }
  std::vector<std::string> WarningLines() const {
    std::vector<std::string> lines;
    std::ifstream in(log_->FilePath());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::vector<std::string> Notes() const {
    std::vector<std::string> texts;
    for (const auto& n : notes.Notices) texts.push_back(n.text);
    return texts;
  }
  // Places a kind through the player's rules; answers whether it was added.
  bool Place(int kind, int a, int b) {
    const int32_t before = store.WorkingCount;
    draw.PlaceFurnitureByRules(kind, a, b);
    return store.WorkingCount == before + 1;
  }

  std::filesystem::path dir_;
  TFileLog* log_ = nullptr;
  Tqm_NoteForm notes;
  // Held by the test's module, which frees it.
  TZOR_KDraw& draw = BuildingView().PlaceZorKDraw(std::make_unique<TZOR_KDraw>());
  TZOR_KBuildingNPC& store = BuildingView().PlaceZorKBuildingNPC(std::make_unique<TZOR_KBuildingNPC>());
  test_support::SavedGlobals globals;
};

TEST_F(HomeLayout, CellCentresAndTheirInverse) {
  draw.W = 96 * 40;
  draw.H = 32 * 60;
  // The centre is x = W / 2 - 48 + (b - a) * 48 and y = 16 - H / 2 + (a + b) * 16. Cell (25, 20)
  // gives 1920 - 48 - 240 and 16 - 960 + 720. A step in a goes left and down, a step in b right
  // and down.
  const struct {
    int a, b, x, y;
  } cases[] = {
      {0, 0, 1920 - 48, 16 - 960},
      {20, 22, 1920 - 48 + 96, 16 - 960 + 672},
      {25, 20, 1920 - 48 - 240, 16 - 960 + 720},
      {299, 299, 1920 - 48, 16 - 960 + 16 * 598},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + "," + std::to_string(c.b));
    int32_t x = 0, y = 0, a = -1, b = -1, sx = 0, sy = 0;
    draw.CellToPoint(c.a, c.b, x, y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    // A cell is a diamond reaching 48 to each side of its centre and 16 up and down. This point is
    // inside because 20 / 48 + 5 / 16 is about 0.73, below 1; the one given to SnapToCell makes 30
    // / 48 + 4 / 16 = 0.875.
    draw.MapToCell(c.x + 20, c.y - 5, a, b);  // inside the diamond
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(b, c.b);
    draw.SnapToCell(c.x - 30, c.y + 4, sx, sy);
    EXPECT_EQ(sx, c.x);
    EXPECT_EQ(sy, c.y);
  }
}

TEST_F(HomeLayout, CellsOutsideTheGridAreBlocked) {
  draw.W = 96 * 40;
  draw.H = 32 * 60;
  draw.Room = {17, 18, 23, 25};
  // The grid is worked out from Room at this call, so the room has to be set first. Cell (16, 20)
  // is blocked because it lies one step outside the left edge at 17.
  draw.RebuildEditGrid();
  const struct {
    int a, b;
    bool blocked;
  } cases[] = {{-1, 5, true}, {5, -1, true}, {300, 5, true}, {20, 300, true}, {20, 20, false}, {16, 20, true}};
  for (const auto& c : cases) EXPECT_EQ(draw.IsCellBlocked(c.a, c.b), c.blocked) << c.a << "," << c.b;
  // A point far above the grid lies in no cell of 0..299.
  EXPECT_TRUE(draw.IsBlocked(0, -5000));
  int32_t x = 0, y = 0;
  draw.CellToPoint(20, 20, x, y);
  EXPECT_FALSE(draw.IsBlocked(x, y));
  // The grid's storage reaches a 303 and b 300; SetCellBlocked clears with
  // any value but 1.
  draw.SetCellBlocked(20, 20, 2);
  EXPECT_FALSE(draw.IsCellBlocked(20, 20));
  draw.SetCellBlocked(20, 20, 1);
  EXPECT_TRUE(draw.IsCellBlocked(20, 20));
}

TEST_F(HomeLayout, FootprintsRefuseOverlapsButRugsLieUnder) {
  ASSERT_TRUE(Place(1, 20, 22));
  const LayoutEntryRd& e = store.Working[0];
  EXPECT_EQ(e.Width, 3u);
  EXPECT_EQ(e.Height, 2u);
  draw.RebuildEditGrid();
  // The piece at (20, 22) covers a from 18 to 20 and b from 21 to 22. The loop also checks the
  // ring of cells round those six.
  for (int a = 17; a <= 21; ++a)
    for (int b = 20; b <= 23; ++b)
      EXPECT_EQ(draw.IsCellBlocked(a, b), a >= 18 && a <= 20 && b >= 21 && b <= 22) << a << "," << b;
  // Accepted pieces stay for the later cases, so the order of the rows counts. The rug at (20, 22)
  // covers a 18..20 and b 21..22; the next at (21, 23) would cover 19..21 and 22..23, and they
  // share (19, 22) and (20, 22).
  const struct {
    int kind, a, b;
    bool placed;
  } cases[] = {
      {33, 18, 21, false},  // a corner of the piece
      {33, 21, 22, true},   // beside it
      {1, 22, 23, false},   // a 3 x 2 footprint reaching (20, 22)
      {69, 20, 22, true},   // a rug under the piece
      {70, 21, 23, false},  // a second rug over the first
      {70, 25, 25, true},
  };
  for (const auto& c : cases) EXPECT_EQ(Place(c.kind, c.a, c.b), c.placed) << c.kind << " at " << c.a << "," << c.b;
  // A rug blocks no cell.
  draw.RebuildEditGrid();
  EXPECT_FALSE(draw.IsCellBlocked(24, 25));
}

TEST_F(HomeLayout, PlacementStaysInTheRoomAndOffTheEntrance) {
  draw.Room = draw.Placement = {17, 18, 23, 25};
  // The entrance matters only on map 23317 and only for some styles. Kind 1 at (20, 25) covers a
  // 18..20 and b 24..25 and so meets it.
  const struct {
    int map, style, kind, a, b;
    bool placed;
  } cases[] = {
      {23317, 1, 1, 20, 25, false},  // covers (18, 25) of the entrance
      {23318, 1, 1, 20, 25, true},   // the same upstairs
      {23317, 3, 1, 20, 25, true},   // a style without an entrance rectangle
      {23318, 1, 1, 18, 25, false},  // a reaches 16, outside the room
      {23318, 1, 33, 23, 25, true},  // the room's last cell
      {23318, 1, 33, 24, 25, false},
      {23317, 7, 33, 22, 18, false},
      {23317, 12, 33, 20, 25, true},
  };
  for (const auto& c : cases) {
    // Records and count are cleared together so that every case starts on an empty layer; a piece
    // accepted at (20, 25) would otherwise stand in the way of the next one there.
    store.Working = {};
    store.WorkingCount = 0;
    draw.HouseMap = c.map;
    draw.HouseStyle = static_cast<uint8_t>(c.style);
    EXPECT_EQ(Place(c.kind, c.a, c.b), c.placed) << c.map << " style " << c.style << " kind " << c.kind;
  }
}

TEST_F(HomeLayout, StallRulesAndStockRefuseWithTheirNotes) {
  // 23317 is the ground floor, where stalls may stand. Kinds 17 and 18 share one limit, 21 and 22
  // another, and style 3 has no entrance rectangle that could refuse them first.
  draw.HouseMap = 23317;
  draw.HouseStyle = 3;
  EXPECT_TRUE(Place(17, 20, 20));
  EXPECT_FALSE(Place(18, 22, 22));
  EXPECT_TRUE(Place(21, 24, 24));
  EXPECT_FALSE(Place(22, 26, 26));
  EXPECT_EQ(Notes(), (std::vector<std::string>{"一楼收购摊只能布置一个", "一楼贩卖摊只能布置一个"}));
  EXPECT_EQ(draw.PurchaseStalls, 1);
  // Removing the stall gives its count and its stock back.
  const uint16_t stock = draw.Groups[4].Stock;
  draw.RemoveAt(20, 20);
  EXPECT_EQ(draw.PurchaseStalls, 0);
  EXPECT_EQ(draw.Groups[4].Stock, stock + 1);
  // Kind 18 was refused while 17 stood; with the shared count back at 0 it is accepted.
  EXPECT_TRUE(Place(18, 22, 22));
  // Upstairs no stall stands.
  notes.Notices.clear();
  // One stall of each sort still stands here, yet the notes are the upstairs ones, so the floor's
  // refusal comes before the limit's.
  draw.HouseMap = 23318;
  EXPECT_FALSE(Place(19, 30, 30));
  EXPECT_FALSE(Place(23, 30, 30));
  EXPECT_EQ(Notes(), (std::vector<std::string>{"二楼不能布置收购摊", "二楼不能布置贩卖摊"}));
  // An empty group drops the kind without a note.
  notes.Notices.clear();
  draw.Groups[8].Stock = 0;
  EXPECT_FALSE(Place(33, 12, 12));
  EXPECT_EQ(draw.PlaceKind, 0);
  EXPECT_TRUE(notes.Notices.empty());
  // A cell outside 0..299 places nothing.
  EXPECT_FALSE(Place(37, 300, 12));
}

TEST_F(HomeLayout, AFullWorkingLayerRefuses) {
  draw.Room = draw.Placement = {0, 0, 299, 299};
  // A stock of 200 and a room over the whole grid leave the limit of 120 as the only reason to
  // refuse, since (0, 5) itself is free.
  for (KindEntryRd& g : draw.Groups) g.Stock = 200;
  for (int i = 0; i < 120; ++i) ASSERT_TRUE(Place(33, i, 0)) << i;
  EXPECT_FALSE(Place(33, 0, 5));
  EXPECT_EQ(Notes(), (std::vector<std::string>{"布置物不能超过120件物品"}));
}

TEST_F(HomeLayout, StoredItemsKeepAPieceThatIsRemovedOrPickedUp) {
  ASSERT_TRUE(Place(33, 20, 20));
  ASSERT_TRUE(Place(69, 20, 20));  // a rug under it, second in slot order
  // The marks for stored items are added through the work window, so it has to exist first.
  BuildingView().EnsureHomeWorkForm();
  BuildingView().HomeWorkForm()->AddStoredItemMark(33, 20, 20);
  // Both pieces stand on (20, 20). The marked one is refused with a note and the search goes on to
  // the rug, which leaves slot 1 and becomes the kind in hand.
  draw.PickUpAt(20, 20);
  EXPECT_EQ(Notes(), (std::vector<std::string>{"此家俱内尚有物品,不能编辑"}));
  EXPECT_EQ(store.Working[1].Kind, 0);
  EXPECT_EQ(BuildingView().HomeWorkForm()->Mode, 3);
  EXPECT_EQ(draw.PlaceKind, 69);
  ASSERT_TRUE(Place(69, 20, 20));
  notes.Notices.clear();
  draw.RemoveAt(20, 20);
  EXPECT_EQ(Notes(), (std::vector<std::string>{"此家俱内尚有物品,不能删除"}));
  EXPECT_EQ(store.Working[0].Kind, 33);
  EXPECT_EQ(store.WorkingCount, 1);
}

TEST_F(HomeLayout, UndoTakesBackEverythingOfAPress) {
  ASSERT_TRUE(Place(33, 12, 12));
  SaveHomeLayoutCopy();  // the press
  ASSERT_TRUE(Place(33, 14, 14));
  ASSERT_TRUE(Place(33, 16, 16));
  ASSERT_TRUE(Place(37, 18, 18));
  HomeWorkUndo();
  EXPECT_EQ(store.WorkingCount, 1);
  EXPECT_EQ(store.Working[0].Kind, 33);
  EXPECT_EQ(store.Working[1].Kind, 0);
  // Undo brings the draw list back as well: the one piece left has a single picture and so a
  // single record.
  EXPECT_EQ(draw.Lists[1].Count(), 1u);
}

TEST_F(HomeLayout, CommitSendsThreeBytesPerPieceInSlotOrder) {
  std::vector<std::string> sent;
  Tqm_MsgSender sender{[&sent](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  // The records are written straight into the slots, so WorkingCount has to be set by hand. The
  // empty slots between them add nothing to the message.
  store.Working[0] = LayoutEntryRd{1, 20, 22, 1, 0};
  store.Working[3] = LayoutEntryRd{70, 25, 26, 0, 0};
  store.Working[7] = LayoutEntryRd{77, 12, 13, 1, 0};
  store.WorkingCount = 3;
  draw.PurchaseStalls = 1;
  draw.CommitLayout(&sender);
  ASSERT_EQ(sent.size(), 1u);
  // After the two leading bytes come kind, a and b, one byte each: kind 70 at (25, 26) becomes 46
  // 19 1A.
  EXPECT_EQ(test_support::Hex(sent[0]), "9D 02 01 14 16 46 19 1A 4D 0C 0D");
  EXPECT_EQ(draw.PurchaseStalls, 0);
}

TEST_F(HomeLayout, DrawListsStayInOrderOfYThenX) {
  draw.W = 96 * 40;
  draw.H = 32 * 60;
  for (int i = 0; i < 300; ++i) {
    // The cells repeat after 180 steps, the least common multiple of 60 and 45, so the last 120
    // records share a place with earlier ones and the order of equals is tested too.
    const int a = (i * 37) % 60, b = (i * 11) % 45;
    draw.AddDrawPiece(static_cast<uint16_t>(i + 1), a, b, 1, static_cast<uint16_t>(i));
  }
  const TDrawPieceList& list = draw.Lists[1];
  ASSERT_EQ(list.Count(), 300u);
  std::vector<DrawPieceRd> records;
  for (size_t i = 0; i < list.Count(); ++i) records.push_back(list[i]);
  std::vector<DrawPieceRd> sorted = records;
  // The yardstick has to be a stable sort, because the list keeps records of equal X and Y in
  // order of arrival. Picture numbers are unique here and identify each record.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const DrawPieceRd& x, const DrawPieceRd& y) { return x.Y != y.Y ? x.Y < y.Y : x.X < y.X; });
  for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].Picture, sorted[i].Picture) << i;
  // Records of equal place keep the order they came in.
  TDrawPieceList same;
  for (uint16_t p = 1; p <= 3; ++p) same.Insert(DrawPieceRd{p, 0, 0, 5, 5, 0});
  EXPECT_EQ(same[0].Picture, 1);
  EXPECT_EQ(same[2].Picture, 3);
}

TEST_F(HomeLayout, HouseScenesChooseTheirTemplateAndRoom) {
  // The size picks the template and sometimes the room: 23317 has one room for sizes 1 and 4,
  // while 23337 goes from {16, 18, 23, 24} to {17, 19, 24, 25}.
  const struct {
    int map, size;
    const char* name;
    TZOR_KDraw::CellRect room;
  } cases[] = {
      {23317, 1, "23001", {17, 18, 23, 25}}, {23317, 4, "23004", {17, 18, 23, 25}},
      {23318, 4, "23002", {17, 18, 23, 25}}, {23337, 1, "24001", {16, 18, 23, 24}},
      {23338, 1, "24002", {16, 18, 23, 24}}, {23337, 4, "24004", {17, 19, 24, 25}},
      {24103, 5, "23005", {18, 19, 27, 29}}, {24103, 7, "23007", {18, 19, 27, 29}},
      {24104, 5, "23006", {19, 19, 26, 29}}, {24125, 5, "24005", {17, 19, 27, 28}},
      {24125, 7, "24007", {17, 19, 27, 28}}, {24126, 7, "24006", {18, 21, 28, 28}},
  };
  for (const auto& c : cases) {
    TZOR_KDraw::CellRect room;
    EXPECT_EQ(TZOR_KDraw::HouseTemplate(c.map, static_cast<uint8_t>(c.size), room), c.name) << c.map;
    EXPECT_EQ(room.Left, c.room.Left) << c.map;
    EXPECT_EQ(room.Top, c.room.Top) << c.map;
    EXPECT_EQ(room.Right, c.room.Right) << c.map;
    EXPECT_EQ(room.Bottom, c.room.Bottom) << c.map;
  }
}

TEST_F(HomeLayout, WalkingGridOpensTheDoorsOfTheScene) {
  // A door opens cells beyond the room's edge: for 23317 size 1 the room starts at a = 17, and
  // (16, 24) is open with door 1 but blocked with door 2. Cells inside can be blocked too: (18,
  // 25) lies in the room of 24103 and is blocked for size 5, open for size 7.
  const struct {
    int map, size, door, a, b;
    bool blocked;
  } cases[] = {
      {23317, 1, 2, 24, 22, false}, {23317, 1, 2, 16, 24, true},  {23317, 1, 1, 16, 24, false},
      {23318, 1, 1, 24, 25, false}, {23338, 1, 1, 23, 25, false}, {23337, 1, 1, 22, 17, false},
      {23337, 4, 1, 21, 26, false}, {24103, 5, 1, 18, 25, true},  {24103, 5, 1, 11, 19, false},
      {24103, 5, 2, 11, 19, true},  {24103, 5, 2, 12, 21, false}, {24103, 7, 1, 18, 25, false},
      {24125, 5, 1, 24, 20, true},  {24125, 5, 1, 17, 12, false}, {24125, 5, 2, 18, 12, true},
      {24125, 5, 2, 20, 14, false}, {24125, 5, 1, 22, 29, false},
  };
  for (const auto& c : cases) {
    draw.HouseMap = c.map;
    draw.SizeClass = static_cast<uint8_t>(c.size);
    draw.UpperDoor = static_cast<uint8_t>(c.door);
    // Only the room is wanted here, and the name is dropped. Map, size, door and room must all be
    // set before the grid is rebuilt from them.
    TZOR_KDraw::HouseTemplate(c.map, draw.SizeClass, draw.Room);
    draw.RebuildBlockGrid();
    EXPECT_EQ(draw.IsCellBlocked(c.a, c.b), c.blocked)
        << c.map << " size " << c.size << " door " << c.door << " cell " << c.a << "," << c.b;
  }
}

TEST_F(HomeLayout, ReceivedLayoutsIgnoreCellsOutsideTheGrid) {
  // Received pieces are gathered after ClearFloor, and StoreFloorValue files them under
  // CurrentFloor, here 36. They are not held to the placement rules: (255, 10) lies outside the
  // room of 10..40 and is still counted.
  store.ClearFloor();
  PlaceHomeFurniture(1, 20, 22);
  PlaceHomeFurniture(33, 255, 10);  // beyond 299 is refused only above it
  store.StoreFloorValue();
  EXPECT_EQ(store.Counts[36], 2);
  EXPECT_EQ(store.Floors[36][0].Width, 3u);
  EXPECT_EQ(store.Floors[0][0].Kind, 1);  // floor 0 keeps the copy
  draw.RebuildBlockGrid();
  EXPECT_TRUE(draw.IsCellBlocked(18, 21));
  store.UpdateModuleFlags();
  EXPECT_EQ(store.Modules[0].Flag, 1);
  EXPECT_EQ(store.Modules[2].Flag, 0);
}

// ---- the packs -------------------------------------------------------------------

// The house places picture 444 where its pack names 443, and 443 for 444.
TEST_F(HomeLayout, AKindsPieces443And444TradePlaces) {
  std::vector<ShapeRecipe> kinds(4);
  // Only the picture numbers change places. Each part keeps its own offset, so Parts[1] still has
  // DA 1.
  kinds[2].parts = {{443, 0, 0, 0}, {444, 1, 0, 0}, {445, 0, 1, 0}};
  draw.Packs.LoadShapes(ShapePack(kinds));
  draw.SelectKind(2);
  ASSERT_EQ(draw.Shape.Count, 3);
  EXPECT_EQ(draw.Shape.Parts[0].Picture, 444);
  EXPECT_EQ(draw.Shape.Parts[1].Picture, 443);
  EXPECT_EQ(draw.Shape.Parts[2].Picture, 445);
  EXPECT_EQ(draw.Shape.Parts[1].DA, 1);
}

TEST_F(HomeLayout, AttributePackRecordsAndTheTallPictures) {
  std::string pack;
  // Records are 9 bytes long, so the pack built here holds three whole ones and 3 bytes over.
  // AttributeCount counts records, so id 7 counts twice.
  auto add = [&pack](uint16_t id, uint8_t anchor, uint8_t frames, uint8_t lift) {
    pack += static_cast<char>(id & 0xFF);
    pack += static_cast<char>(id >> 8);
    pack += static_cast<char>(anchor);
    pack += static_cast<char>(frames);
    pack += static_cast<char>(lift);
    PutU32(pack, 0xDEADBEEF);
  };
  add(7, 1, 4, 3);
  add(113, 0, 1, 2);
  add(7, 0, 2, 5);  // the last record of an id wins
  pack += "xyz";    // a cut record is not read
  TKBuildingPacks packs;
  packs.LoadAttributes(pack, true);
  EXPECT_EQ(packs.AttributeCount(), 3u);
  EXPECT_EQ(packs.Attributes(7).Frames, 2);
  // With the flag set, picture 113 gets 16 on top of the 2 in its record; the load without it
  // gives the plain 2.
  EXPECT_EQ(packs.Attributes(113).Lift, 18);
  EXPECT_EQ(packs.Attributes(9).Anchor, 0);
  packs.LoadAttributes(pack, false);
  EXPECT_EQ(packs.Attributes(113).Lift, 2);
}

TEST_F(HomeLayout, ShapePackKindsAndDamagedRecords) {
  ShapeRecipe many{1, 2, 2, {}};
  for (int i = 0; i < 60; ++i) many.parts.push_back({static_cast<uint16_t>(i + 1), i, -i, 0});
  ShapeRecipe overstated{3, 1, 1, {{5, 1, 2, 0}}, 9};  // states 9 pieces, holds 1
  const std::string pack = ShapePack({{}, {4, 3, 2, {{10, 0, -1, 0}, {11, -2, 0, 0}}}, many, overstated});
  TKBuildingPacks packs;
  packs.LoadShapes(pack);
  EXPECT_EQ(packs.KindCount(), 4u);
  KindShapeRd shape;
  ASSERT_TRUE(packs.ReadShape(1, shape));
  EXPECT_EQ(shape.PlaceClass, 4);
  EXPECT_EQ(shape.Width, 3);
  EXPECT_EQ(shape.Height, 2);
  ASSERT_EQ(shape.Count, 2);
  EXPECT_EQ(shape.Parts[0].DB, -1);
  EXPECT_EQ(shape.Parts[1].Picture, 11);
  const struct {
    int kind;
    bool found;
    int count;
  } cases[] = {{2, true, 51}, {3, true, 1}, {4, false, 0}, {-1, false, 0}, {999, false, 0}};
  // `shape` is reused, so a count of 0 shows that a failed read also clears what the kind before
  // left. Kind 2 holds 60 pieces and gives 51; kind 4 is one past the last.
  for (const auto& c : cases) {
    EXPECT_EQ(packs.ReadShape(c.kind, shape), c.found) << c.kind;
    EXPECT_EQ(shape.Count, c.count) << c.kind;
  }
  // A pack whose lengths pass its end: the last kind has no shape.
  std::string cut = pack.substr(0, pack.size() - 5);
  packs.LoadShapes(cut);
  EXPECT_FALSE(packs.ReadShape(3, shape));
  EXPECT_TRUE(packs.ReadShape(1, shape));
  // More than 1000 kinds is beyond the tables: nothing is read.
  packs.LoadShapes(std::string("\xE9\x03", 2));
  EXPECT_EQ(packs.KindCount(), 0u);
}

TEST_F(HomeLayout, SampleDataPacksReadBack) {
  const std::string root = (dir_ / "data").string();
  test_support::LinkAllFamilies(root);
  TKBuildingPacks packs;
  ASSERT_TRUE(packs.LoadPicturePacks(root + "/pic/Zor_Kbjs.pkb", root + "/pic/Zor_Kcbs.pkb", true));
  EXPECT_EQ(packs.KindCount(), 78u);
  const struct {
    int kind, placeClass, width, height;
  } cases[] = {{1, 1, 2, 1}, {2, 1, 1, 2}, {17, 1, 1, 1}, {69, 7, 3, 2}, {77, 1, 1, 1}};
  for (const auto& c : cases) {
    KindShapeRd shape;
    ASSERT_TRUE(packs.ReadShape(c.kind, shape)) << c.kind;
    EXPECT_EQ(shape.PlaceClass, c.placeClass) << c.kind;
    EXPECT_EQ(shape.Width, c.width) << c.kind;
    EXPECT_EQ(shape.Height, c.height) << c.kind;
    ASSERT_EQ(shape.Count, 1) << c.kind;
    EXPECT_EQ(packs.Attributes(shape.Parts[0].Picture).Frames, 1) << c.kind;
  }
  std::vector<uint8_t> bytes = test_support::FileData(root + "/pic/HomeObj.mrg");
  TKZOR_CachePic cache;
  cache.SetArchive(Tqm_MrgFile::FromBytes(std::move(bytes)));
  // The sample pictures are numbered 2000 + kind, and a cell is 96 wide, so the two cells of kind
  // 1 make 192.
  EXPECT_EQ(cache.Picture(cache.Find(2001)).Width, 192);  // kind 1 stands on two cells
  EXPECT_EQ(cache.Picture(cache.Find(2077)).Width, 96);
  EXPECT_GE(cache.Archive()->FindEntry("Mark12"), 0);
  TKBuildingPacks hq;
  ASSERT_TRUE(hq.LoadPicturePacks(root + "/pic/Mib_Kbjs.pkb", root + "/pic/Mib_Kcbs.pkb", false));
  EXPECT_EQ(hq.KindCount(), 163u);
}

// An attribute pack longer than the table: records 0..2000 are read, the
// ones past them are not, and the shape pack is read beside it.
TEST_F(HomeLayout, AnAttributePackPastTheTableKeepsItsFirstRecords) {
  const std::string root = (dir_ / "data").string();
  test_support::LinkAllFamilies(root);
  std::string attributes;
  for (uint16_t i = 0; i <= 2002; ++i) {
    const uint16_t id = static_cast<uint16_t>(10000 + i);
    // The frame count tells the records apart: 3 marks the last one read, 4 would betray one read
    // past it, and 0 is what an unknown id gives. Record 2000 has id 12000.
    const uint8_t frames = i == 2000 ? 3 : i > 2000 ? 4 : 1;
    attributes += static_cast<char>(id & 0xFF);
    attributes += static_cast<char>(id >> 8);
    attributes += std::string{'\1', static_cast<char>(frames), '\0', '\0', '\0', '\0', '\0'};
  }
  const std::string path = (dir_ / "Long_Kbjs.pkb").string();
  std::ofstream(path, std::ios::binary) << attributes;
  TKBuildingPacks packs;
  ASSERT_TRUE(packs.LoadPicturePacks(path, root + "/pic/Zor_Kcbs.pkb", true));
  EXPECT_EQ(packs.Attributes(10000).Frames, 1);
  EXPECT_EQ(packs.Attributes(12000).Frames, 3);
  EXPECT_EQ(packs.Attributes(12001).Frames, 0);
  EXPECT_EQ(packs.Attributes(12002).Frames, 0);
  EXPECT_EQ(packs.KindCount(), 78u);
}

}  // namespace home_layout_test

namespace home_layout_test {

TEST_F(HomeLayout, TheWorkWindowsButtonsSetItsModesPagesAndGrid) {
  BuildingView().PlaceHomeWorkForm(std::make_unique<TZOR_HomeWorkForm>());
  TZOR_HomeWorkForm& form = *BuildingView().HomeWorkForm();
  EXPECT_EQ(form.Left, 660);
  EXPECT_EQ(form.Top, 70);
  // State carries over from row to row: the page climbs to 2, goes back to 0 and stays there on a
  // further press, while the mode remains the 2 set by button 6.
  const struct {
    size_t button;
    uint8_t mode;
    int32_t page;
  } cases[] = {{5, 1, 0}, {6, 2, 0}, {2, 2, 1}, {2, 2, 2}, {1, 2, 1}, {1, 2, 0}, {1, 2, 0}};
  for (const auto& c : cases) {
    // A row is selected before each press, so -1 afterwards shows that turning the page, even one
    // already at 0, drops the selection.
    form.List->ItemIndex = 3;
    form.Buttons[c.button]->OnMouseDown();
    EXPECT_EQ(form.Mode, c.mode) << c.button;
    EXPECT_EQ(form.Page, c.page) << c.button;
    if (c.button <= 2) {
      EXPECT_EQ(form.List->ItemIndex, -1);
    }
  }
  EXPECT_EQ(draw.Furnishing, 1);
  form.Buttons[7]->OnMouseDown();
  EXPECT_EQ(draw.GridShown, 1);
  // The close button ends the furnishing; the window goes at the manager's
  // next pass (here at once: there is no manager).
  form.Buttons[0]->OnMouseDown();
  EXPECT_EQ(BuildingView().HomeWorkForm(), nullptr);
  EXPECT_EQ(draw.Furnishing, 0);
}

}  // namespace home_layout_test
