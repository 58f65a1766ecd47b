// The furniture picture cache and the drawing of one placed picture: entry
// names, round-robin slots, anchors, animation, tints and pictures without
// pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/qm_filelog.h"
#include "datawriter/datawriter.h"
#include "features/building/zor_cachepic.h"
#include "features/building/zor_kdraw.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "support/scratch_folder.h"

namespace furniture_pictures_test {

// Every pixel has index 1 and so the colour 0x8410, which gives the tint test a flat picture to
// compare.
datawriter::Bytes Box(int32_t w, int32_t h) {
  return datawriter::RlePicture(w, h, 0, 0, {0, 0x8410}, std::vector<uint8_t>(static_cast<size_t>(w * h), 1));
}

// Builds one 9-byte attribute record: the id low byte first, then anchor, frames and lift, then
// four bytes left at zero. Records are joined end to end to make a pack.
std::string Attribute(uint16_t id, uint8_t anchor, uint8_t frames, uint8_t lift) {
  std::string r;
  r += static_cast<char>(id & 0xFF);
  r += static_cast<char>(id >> 8);
  r += static_cast<char>(anchor);
  r += static_cast<char>(frames);
  r += static_cast<char>(lift);
  r += std::string(4, '\0');
  return r;
}

// The fixture installs its own log and scene as globals and fills the drawing object's cache from
// a small archive built in memory. TearDown puts the old globals back before deleting the log, so
// that WarningLog is not left pointing at a freed object, and removes the folder last because the
// log file lies in it.
class FurniturePictures : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_support::MakeScratchFolder("furniture_pictures_test");
    log_ = new TFileLog();
    log_->SetFileName((dir_ / "warn").string(), false, "log");
    log_->Open();
    globals.Set(WarningLog, log_);
    globals.Set(qm_SceneCtrl, &scene);
    datawriter::MrgWriter archive;
    archive.Add("t00010", Box(97, 40));
    archive.Add("t00011", Box(96, 40));
    archive.Add("t00012", Box(120, 50));
    archive.Add("t00001", Box(60, 30));
    for (int i = 20; i <= 23; ++i) archive.Add("t000" + std::to_string(i), Box(40 + i, 20));
    archive.Add("t00031", datawriter::Bytes{1, 2, 3});  // damaged
    draw.Cache->SetArchive(Tqm_MrgFile::FromBytes(archive.Build()));
    draw.Packs.LoadAttributes(Attribute(10, 0, 1, 0) + Attribute(11, 0, 1, 0) + Attribute(12, 1, 1, 0) +
                                  Attribute(1, 0, 1, 0) + Attribute(20, 0, 4, 0),
                              true);
    draw.W = 96 * 8;
    draw.H = 32 * 10;
    screen.SetSize(800, 600);
  }
  void TearDown() override {
    globals.Restore();
    delete log_;
    std::filesystem::remove_all(dir_);
  }
  size_t WarningCount() const {
    size_t n = 0;
    std::ifstream in(log_->FilePath());
    for (std::string line; std::getline(in, line);) ++n;
    return n;
  }
  // Draws at cell (10, 12), the cell whose centre the anchor test takes as its reference.
  int32_t Draw(uint16_t id, int32_t tintRow = 0, int32_t tintColumn = 0, int32_t list = 1) {
    return draw.DrawPicture(screen, 0, 0, 3, tintRow, tintColumn, id, list, 10, 12);
  }

  std::filesystem::path dir_;
  TFileLog* log_ = nullptr;
  Tqm_SceneCtrl scene;
  TZOR_KDraw draw;
  Tqm_MemSur screen;
  test_support::SavedGlobals globals;
};

TEST_F(FurniturePictures, EntryNamesHaveAtLeastFiveDigits) {
  const struct {
    uint32_t id;
    const char* name;
  } cases[] = {{7, "t00007"}, {0, "t00000"}, {12345, "t12345"}, {65535, "t65535"}, {123456, "t123456"}};
  for (const auto& c : cases) EXPECT_EQ(TKZOR_CachePic::EntryName(c.id), c.name);
}

TEST_F(FurniturePictures, FiftySlotsTakenInTurn) {
  TKZOR_CachePic& cache = *draw.Cache;
  for (uint16_t id = 100; id < 150; ++id) EXPECT_EQ(cache.Find(id), static_cast<size_t>(id - 100));
  // A hit leaves the turn where it is, so NextSlot is still 0 after 50 new pictures have filled
  // slots 0 to 49.
  EXPECT_EQ(cache.Find(100), 0u);  // still held
  EXPECT_EQ(cache.NextSlot(), 0u);
  EXPECT_EQ(cache.Find(150), 0u);  // the 51st new picture replaces slot 0
  EXPECT_EQ(cache.SlotId(0), 150);
  // Slot 0 now belongs to 150, so 100 counts as new again and takes slot 1, replacing 101.
  EXPECT_EQ(cache.Find(100), 1u);
  // A picture the archive lacks still takes a slot, empty.
  const size_t slot = cache.Find(999);
  EXPECT_EQ(cache.SlotId(slot), 999);
  EXPECT_EQ(cache.Picture(slot).Width, 0);
  EXPECT_EQ(cache.Picture(cache.Find(10)).Width, 97);
}

TEST_F(FurniturePictures, AnchorsAndCorrectionsPlaceThePicture) {
  int32_t x = 0, y = 0;
  draw.CellToPoint(10, 12, x, y);
  // The bottom edge lies 16 below the cell's centre, so a picture 40 high starts at y - 24. With
  // anchor 0 the left shift is 48, plus half the width once that passes 96: 97 / 2 + 48 = 96.
  const struct {
    uint16_t id;
    int32_t dx, dy;
  } cases[] = {
      {10, -48 - 48, -40 + 16},      // 97 wide, anchor 0: half and 48 to the left
      {11, -48 + 10, -40 + 16},      // 96 wide: 48 only (and picture 11's 10 to the right)
      {12, -60, -50 + 16},           // anchor 1: half only
      {1, -48 + 10, -30 + 16},       // picture 1 is moved 10 to the right
  };
  scene.SceneKind = 8;
  for (const auto& c : cases) {
    Draw(c.id);
    EXPECT_EQ(draw.Cache->LastX, x + c.dx) << c.id;
    EXPECT_EQ(draw.Cache->LastY, y + c.dy) << c.id;
  }
  int32_t dx = 0, dy = 0;
  TKZOR_CachePic::Correction(443, dx, dy);
  EXPECT_EQ(dx, -25);
  TKZOR_CachePic::Correction(117, dx, dy);
  EXPECT_EQ(dy, -20);
  // The first call left -25 in dx, so 0 here shows that the outputs are overwritten and not added
  // to.
  TKZOR_CachePic::Correction(2, dx, dy);
  EXPECT_EQ(dx, 0);
}

TEST_F(FurniturePictures, AnimationsStepEverySecondFrameAndWrap) {
  scene.SceneKind = 8;
  draw.Cache->Phases[0] = 0;
  std::vector<uint16_t> shown;
  for (int frame = 0; frame < 8; ++frame) {
    draw.FrameCounter = static_cast<uint8_t>(frame);
    // The index is put back before each draw so that all eight draws use and advance Phases[0].
    draw.Cache->PhaseIndex = 0;
    Draw(20);
    shown.push_back(draw.Cache->LastPicture);
  }
  // The phase moves on even counters and before the picture is chosen: counter 0 already shows 20
  // + 1, and counter 6 wraps from 23 to 20.
  EXPECT_EQ(shown, (std::vector<uint16_t>{21, 21, 22, 22, 23, 23, 20, 20}));
}

TEST_F(FurniturePictures, TintCodes) {
  const struct {
    int code;
    bool draws, checker;
    uint16_t colour;
  } cases[] = {{0, true, false, 0},        {1, true, false, 0x5000}, {8, true, false, 0x5000},
               {2, true, false, 0x0640},   {6, true, false, 0x194A}, {9, true, false, 0x0C80},
               {10, true, true, 0},        {11, true, true, 0x5000}, {18, true, true, 0x5000},
               {19, true, true, 0x0C80},   {20, false, false, 0},    {-1, false, false, 0}};
  for (const auto& c : cases) {
    // The colour starts at 0xFFFF so that code 0 passes only if TintOf writes the 0 itself.
    uint16_t colour = 0xFFFF;
    bool checker = false;
    EXPECT_EQ(TKZOR_CachePic::TintOf(c.code, colour, checker), c.draws) << c.code;
    if (!c.draws) continue;
    EXPECT_EQ(checker, c.checker) << c.code;
    EXPECT_EQ(colour, c.colour) << c.code;
  }
  // While furnishing, the refused preview is drawn redder than the allowed.
  scene.SceneKind = 9;
  Draw(11, 0, 0, 2);
  // This is the middle of the 96 x 40 picture. The shift by 11 below leaves the top five bits of
  // the 16-bit pixel, its red part.
  const int32_t px = draw.Cache->LastX + 48, py = draw.Cache->LastY + 20;
  const uint16_t plain = screen.Pixel(px, py);
  Draw(11, 0, 1, 2);
  EXPECT_NE(screen.Pixel(px, py), plain);
  EXPECT_GT(screen.Pixel(px, py) >> 11, plain >> 11);
  // Codes of 20 and above draw nothing.
  screen.SetSize(800, 600);
  const uint16_t before = screen.Pixel(px, py);
  Draw(11, 2, 0, 2);
  EXPECT_EQ(screen.Pixel(px, py), before);
}

TEST_F(FurniturePictures, PicturesWithoutPixelsDrawNothingAndAreReportedOnce) {
  for (uint8_t mode : {8, 9}) {
    scene.SceneKind = mode;
    for (int frame = 0; frame < 3; ++frame) {
      EXPECT_NO_THROW(EXPECT_EQ(Draw(31), -1));
      EXPECT_NO_THROW(EXPECT_EQ(Draw(32), -1));  // not in the archive at all
    }
  }
  // Twelve draws, two pictures over three frames in two modes, leave one line for each picture.
  EXPECT_EQ(WarningCount(), 2u);
}

}  // namespace furniture_pictures_test
