// The map view's decorations: kinds from the kind files, the picture cache
// and its budget, the passes and their windows, animation, the mouse picks,
// the work and farm variants.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/qm_frameclock.h"
#include "datawriter/datawriter.h"
#include "datawriter/mapwriter.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "scene/mib_draw.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

// Kept apart from the other tests compiled in the same unit.
namespace mib_draw_decos_test {

using datawriter::Bytes;
using datawriter::DecoKind;
using datawriter::MapWriter;

namespace {

std::unique_ptr<Tqm_MrgFile> Archive(const std::vector<std::pair<std::string, Bytes>>& entries) {
  datawriter::MrgWriter w;
  for (const auto& [name, data] : entries) w.Add(name, data);
  return Tqm_MrgFile::FromBytes(w.Build());
}

std::string_view View(const Bytes& b) { return {reinterpret_cast<const char*>(b.data()), b.size()}; }

// A w x h picture of one colour, with a black (0) hole in its top-left
// quarter when holed.
Bytes Box(int32_t w, int32_t h, uint16_t colour, bool holed = false) {
  std::vector<uint8_t> indices(static_cast<size_t>(w) * h, 1);
  if (holed)
    for (int32_t y = 0; y < h / 2; ++y)
      for (int32_t x = 0; x < w / 2; ++x) indices[static_cast<size_t>(y) * w + x] = 0;
  return datawriter::RlePicture(w, h, 0, 0, {0x0000, colour}, indices);
}

// Frames of h rows, one under the other, frame f of colour 0x0100 * (f + 1).
Bytes Frames(int32_t w, int32_t h, int32_t frames) {
  std::vector<uint8_t> indices(static_cast<size_t>(w) * h * frames);
  std::vector<uint16_t> palette{0};
  for (int32_t f = 0; f < frames; ++f) {
    palette.push_back(static_cast<uint16_t>(0x0100 * (f + 1)));
    std::fill_n(indices.begin() + static_cast<size_t>(f) * w * h, static_cast<size_t>(w) * h, f + 1);
  }
  return datawriter::RlePicture(w, h * frames, 0, 0, palette, indices);
}

constexpr uint16_t kRed = 0xF800, kBlue = 0x001F, kGreen = 0x07E0;

class MibDrawDecos : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Set(qm_NowTime, 1000);
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(qm_Cursor, &cursor);
    globals.Keep(qm_Role1);
    globals.Keep(qm_SceneCtrl);
    menu.MouseX = menu.MouseY = -1000;
    draw = std::make_unique<TMib_Draw>();
    draw->SetPictureBudget(3145728);
    const auto files = datawriter::DecoKindData({
        {"Tree.bmp", 101, 48, 96, 0, 48},
        {"Rock", 110, 48, 48, 0, 0},
        {"Ghost", 120, 48, 48, 0, 0},  // no picture anywhere
        {"Flag", 130, 48, 48, 0, 0, 3, 0},
        {"Patch", 3550, 48, 48, 0, 0},
        {"KWood", 3545, 48, 48, 0, 0},
        {"Ore", 3544, 48, 48, 0, 0},
    });
    draw->LoadDecorationKinds(View(files.positions), View(files.kinds));
    draw->SetDecorationArchive(1, Archive({{"Rock", Box(48, 48, kBlue)},
                                           {"Tree", Box(48, 96, kRed)},
                                           {"farm2", Box(24, 24, kGreen)},
                                           {"KTree", Box(24, 24, kGreen)},
                                           {"My", Box(24, 24, 0xFFE0)}}));
    draw->SetDecorationArchive(12, Archive({{"Tree", Box(48, 96, kGreen)},  // found first
                                            {"Flag", Frames(48, 48, 3)},
                                            {"Patch", Box(48, 48, kBlue, true)},
                                            {"KWood", Box(48, 48, kBlue)},
                                            {"Ore", Box(48, 48, kRed)}}));
    draw->LoadWorkPictures();
  }
  void TearDown() override { globals.Restore(); }

  // Loads map data of a 60 x 40 map with decorations given per list.
  void Load(const std::vector<std::array<int32_t, 4>>& decos) {
    MapWriter m(60, 40);
    for (const auto& d : decos) m.AddDeco(d[0], d[1], d[2], d[3]);
    draw->ReadMapData(View(m.Unpacked()));
    draw->PrevViewColumn = 0;  // no texture work in these tests
  }
  void Pass(int32_t viewX = 0, int32_t viewY = 0) {
    screen.SetSize(800, 600);
    std::fill_n(screen.Pixels, 800 * 600, 0);
    draw->DrawGround(viewX, viewY, screen, standing);
  }

  test_support::SavedGlobals globals;
  Tqm_MenuHandler menu;
  Tqm_Cursor cursor;
  std::unique_ptr<TMib_Draw> draw;
  Tqm_PlainPic screen;
  TMib_ComArray standing;
};

TEST_F(MibDrawDecos, KindsFromTheKindFiles) {
  const TMib_Com* tree = draw->Kind(TMib_Draw::DecorationIndex(101));
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->Id, 101);
  EXPECT_EQ(tree->Name, "Tree");  // the part before the "."
  EXPECT_EQ(tree->Height, 96);
  EXPECT_EQ(tree->AnchorY, 48);
  EXPECT_EQ(tree->FrameCount, 255);
  EXPECT_EQ(draw->Kind(TMib_Draw::DecorationIndex(130))->FrameCount, 3);
  EXPECT_EQ(draw->Kind(5)->Id, -1);  // never read
  // Bands: 1000 and 500 share slot 500, the one read last wins.
  const int32_t bands[][2] = {{999, 999}, {1000, 500}, {2000, 700}, {2399, 949}, {2400, 800}, {2999, 1249},
                              {3000, 900}, {3200, 950}, {5839, 3589}, {9990, 3590}, {5840, -1}, {-1, -1}};
  for (const auto& b : bands) EXPECT_EQ(TMib_Draw::DecorationIndex(b[0]), b[1]) << b[0];
}

TEST_F(MibDrawDecos, KindRecordsOutsideTheKindFileAreSkipped) {
  TMib_Draw fresh;
  Bytes positions;
  datawriter::PutI32(positions, 7);
  datawriter::PutI32(positions, 4000);  // past the end
  datawriter::PutI32(positions, 6000);  // no slot
  datawriter::PutI32(positions, 0);
  datawriter::PutI32(positions, 8);
  datawriter::PutI32(positions, -5);
  const auto files = datawriter::DecoKindData({{"Seven", 7, 48, 48, 0, 0}});
  fresh.LoadDecorationKinds(View(positions), View(files.kinds));
  EXPECT_EQ(fresh.Kind(7)->Id, -1);
  EXPECT_EQ(fresh.Kind(8)->Id, -1);
}

TEST_F(MibDrawDecos, PlacementWindowsAndRecordNumbers) {
  // Ground list: a rock at (2, 1), one outside the window, a record without
  // a kind; standing list: a tree at (3, 4) and one far away.
  Load({{0, 110, 2, 1}, {0, 110, 29, 19}, {0, 4000, 2, 2}, {1, 101, 3, 4}, {1, 101, 45, 30}});
  Pass(10, 5);
  EXPECT_EQ(screen.Pixel(2 * 48 - 10, 48 - 5), kBlue);
  EXPECT_EQ(screen.Pixel(2 * 48 - 11, 48 - 5), 0);
  EXPECT_EQ(draw->CurrentGroundRecord, 1);
  ASSERT_EQ(standing.size(), 1u);
  EXPECT_EQ(standing[0], 0);
  // The map view draws the standing record; the tree's picture of the
  // archive searched first (Mib_Com12) shows, 48 rows above its cell.
  draw->DrawStandingDecoration(10, 5, 0, 0, screen);
  EXPECT_EQ(screen.Pixel(3 * 48 - 10, 4 * 48 - 48 - 5), kGreen);
  EXPECT_EQ(screen.Pixel(3 * 48 - 10, 4 * 48 + 47 - 5), kGreen);
}

TEST_F(MibDrawDecos, OverlayAndTopListsDrawInTheirPasses) {
  Load({{2, 110, 1, 1}, {3, 101, 1, 1}});
  Pass();
  EXPECT_EQ(screen.Pixel(48 + 5, 48 + 5), 0);  // not drawn by the ground pass
  draw->DrawOverlayDecorations(screen);
  EXPECT_EQ(screen.Pixel(48 + 5, 48 + 5), kBlue);
  draw->DrawTopDecorations(screen);
  EXPECT_EQ(screen.Pixel(48 + 5, 48 + 5), kGreen);  // the tree over the rock
}

TEST_F(MibDrawDecos, AKindWithoutAPictureDrawsNothing) {
  Load({{0, 120, 1, 1}, {0, 110, 5, 1}});
  // The slot the cache hands out next held the rock's picture.
  Pass();
  const int32_t rockSlot = draw->NextCacheSlot - 1;
  ASSERT_EQ(draw->PictureCache[rockSlot].Id, 110);
  draw->PictureCache[rockSlot].Id = -1;  // forgotten, its picture still there
  draw->NextCacheSlot = rockSlot;
  for (auto& slot : draw->PictureCache)
    if (slot.Id == 120) slot.Id = -1;
  Load({{0, 120, 1, 1}});
  Pass();
  EXPECT_EQ(draw->PictureCache[rockSlot].Id, 120);
  EXPECT_EQ(draw->PictureCache[rockSlot].Picture.Width, 0);
  EXPECT_EQ(screen.Pixel(48 + 10, 48 + 10), 0);
}

TEST_F(MibDrawDecos, TheBudgetFreesTheSlotAfterTheOneJustLoaded) {
  Load({{0, 110, 1, 1}, {0, 101, 3, 1}});
  draw->SetPictureBudget(48 * 48 * 2 + 48 * 96 * 2);
  Pass();  // rock in slot 0, tree in slot 1: the budget holds
  EXPECT_EQ(draw->PictureCache[0].Id, 110);
  EXPECT_EQ(draw->PictureCache[1].Id, 101);
  // A third picture passes the budget by one picture: slot 3 and on are
  // empty, then slot 0 (the oldest) goes; the new one in slot 2 stays.
  Load({{0, 3544, 5, 1}});
  Pass();
  EXPECT_EQ(draw->PictureCache[2].Id, 3544);
  EXPECT_EQ(draw->PictureCache[0].Id, -1);
  EXPECT_EQ(draw->PictureCache[0].Picture.Width, 0);
  EXPECT_EQ(draw->PictureCache[1].Id, 101);
  EXPECT_EQ(draw->NextCacheSlot, 3);
}

TEST_F(MibDrawDecos, AnimationStatesBelongToTheDrawNumber) {
  TMib_Com& flag = *draw->Kind(TMib_Draw::DecorationIndex(130));
  draw->SpeedBytes[3] = 0;  // delay 0 becomes 2
  draw->PhaseBytes[3] = 1;
  draw->FrameCounter = 1;  // (1 + 1) mod 2 = 0: steps
  flag.StepAnimation(3);
  EXPECT_EQ(draw->PhaseBytes[3], 2);
  EXPECT_EQ(flag.Source.Top, 96);
  EXPECT_EQ(flag.Source.Bottom, 144);
  draw->FrameCounter = 2;
  flag.StepAnimation(3);  // no step on this frame
  EXPECT_EQ(draw->PhaseBytes[3], 2);
  draw->FrameCounter = 3;
  flag.StepAnimation(1024 + 3);  // draw numbers wrap at 1024
  EXPECT_EQ(draw->PhaseBytes[3], 0);
  EXPECT_EQ(flag.Source.Top, 0);
  // Two flags of one kind drawn as the 3rd and 4th of a pass show their own
  // frames.
  Load({{0, 110, 0, 0}, {0, 110, 1, 0}, {0, 130, 2, 0}, {0, 130, 3, 0}});
  draw->SpeedBytes[2] = draw->SpeedBytes[3] = 7;  // delay 7: no step on frame 0
  draw->PhaseBytes[2] = 0;
  draw->PhaseBytes[3] = 2;
  draw->FrameCounter = 0;
  Pass();
  EXPECT_EQ(screen.Pixel(2 * 48 + 5, 5), 0x0100);
  EXPECT_EQ(screen.Pixel(3 * 48 + 5, 5), 0x0300);
}

TEST_F(MibDrawDecos, WorkPickKeepsTheFirstSpecialHitOfTheFrame) {
  // An ore (3544, hit kind 4) and a rock under the mouse after it.
  Load({{0, 3544, 2, 2}, {0, 110, 2, 2}});
  draw->WorkPickFlag = 1;
  menu.MouseX = 2 * 48 + 10;
  menu.MouseY = 2 * 48 + 10;
  Pass();
  EXPECT_EQ(draw->HitKind, 4);
  EXPECT_EQ(draw->HitDecorationId, 3544);
  EXPECT_EQ(draw->PickedGroundRecord, 1);
  // The mouse elsewhere: nothing is picked.
  menu.MouseX = 700;
  Pass();
  EXPECT_EQ(draw->HitKind, -1);
  EXPECT_EQ(draw->HitDecorationId, -1);
  EXPECT_EQ(draw->PickedGroundRecord, 1);  // kept
}

TEST_F(MibDrawDecos, ChildPickTestsOpaquePixels) {
  Load({{0, 3550, 2, 2}, {0, 110, 6, 6}});
  draw->ChildPickFlag = 1;
  draw->Hooks.ChildMode = [] { return uint8_t{5}; };
  // On the black top-left quarter: no pick, cursor 64.
  menu.MouseX = 2 * 48 + 5;
  menu.MouseY = 2 * 48 + 5;
  Pass();
  EXPECT_EQ(draw->PickedFlag, 0);
  EXPECT_EQ(draw->PickedValue, -1);
  EXPECT_EQ(cursor.CurrentCursor, 64);
  // On an opaque pixel: picked, cursor 67, the children's mode recorded; the
  // rock drawn after it does not undo the pick.
  menu.MouseX = 2 * 48 + 40;
  menu.MouseY = 2 * 48 + 40;
  Pass();
  EXPECT_EQ(draw->PickedFlag, 1);
  EXPECT_EQ(draw->PickedValue, 5);
  EXPECT_EQ(draw->HitDecorationId, 3550);
  EXPECT_EQ(cursor.CurrentCursor, 67);
}

TEST_F(MibDrawDecos, FarmPlotShowsItsStateAndCrop) {
  Tqm_Role role;
  globals.Set(qm_Role1, &role);
  // The own character stands on farm map 9501.
  Tqm_ManManager men;
  globals.Set(ManManager, &men);
  men.CreateOwnMan(1, 0, 0)->SetMapNumber(9501);
  // Plot 3 (the third ground record) in state 2 with crop 44202: "farm2" at
  // the decoration and "My" 24 pixels right; the kind's own picture is not drawn.
  Load({{0, 110, 10, 10}, {0, 110, 11, 10}, {0, 3550, 2, 2}});
  draw->Hooks.FarmPlotState = [](int32_t plot) { return uint8_t{plot == 3 ? uint8_t{2} : uint8_t{0}}; };
  draw->Hooks.FarmPlotItem = [](int32_t plot) { return plot == 3 ? 44202 : 0; };
  Pass();
  EXPECT_EQ(screen.Pixel(2 * 48 + 2, 2 * 48 + 2), kGreen);    // farm2
  EXPECT_EQ(screen.Pixel(2 * 48 + 30, 2 * 48 + 2), 0xFFE0);   // My
  EXPECT_EQ(screen.Pixel(2 * 48 + 40, 2 * 48 + 40), 0);       // not the patch
  EXPECT_EQ(&draw->CropPicture(44202), &draw->WorkPicture(8));
  EXPECT_EQ(&draw->CropPicture(12345), &draw->WorkPicture(0));
}

TEST_F(MibDrawDecos, WoodWithoutResourceShowsTheCutTree) {
  Tqm_SceneCtrl scene;
  globals.Set(qm_SceneCtrl, &scene);
  Load({{0, 3545, 2, 2}});
  int32_t zone = 4;
  bool resource = true;
  draw->Hooks.WorkZoneUnder = [&](int32_t, int32_t, int32_t kind) { return kind == 1 ? zone : 0; };
  draw->Hooks.WorkZoneResource = [&](int32_t, int32_t) { return resource; };
  Pass();
  EXPECT_EQ(screen.Pixel(2 * 48 + 5, 2 * 48 + 5), kBlue);  // the wood stands
  resource = false;
  Pass();
  EXPECT_EQ(screen.Pixel(2 * 48 + 5, 2 * 48 + 5), 0);                 // replaced
  EXPECT_EQ(screen.Pixel(2 * 48 + 48 + 5, 2 * 48 + 144 + 5), kGreen);  // "KTree"
  const int32_t hits[][2] = {{3544, 4}, {3545, 1}, {3549, 1}, {3550, -1}, {3555, 3}, {3557, 3}, {3558, 2},
                             {3571, 2}, {3572, -1}, {101, -1}};
  for (const auto& h : hits) {
    draw->SetHitKind(h[0]);
    EXPECT_EQ(draw->HitKind, h[1]) << h[0];
  }
}

}  // namespace

}  // namespace mib_draw_decos_test
