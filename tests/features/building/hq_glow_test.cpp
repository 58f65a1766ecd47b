// The headquarters drawing's own pictures: the battle glow of the poison and
// fire pillars (frame choice, counters, additive frames), the editing
// grid's blocked-cell and mode markers, the battle forms and solid pictures
// of the headquarters cache, and the figures 1001..1008 drawn by the
// character compositor.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "battle/qo_fight.h"
#include "datawriter/datawriter.h"
#include "features/building/mib_kbuildingnpc.h"
#include "features/building/mib_kdraw.h"
#include "features/building/shape_pack.h"
#include "features/building/zor_cachepic.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "platform/paths.h"
#include "protocol/qm_gameset.h"
#include "scene/qm_scenectrl.h"
#include "support/file_bytes.h"
#include "support/generated_tree.h"
#include "support/global_guard.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/building_view.h"
#include "world/mainrole.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace hq_glow_test {

std::unique_ptr<Tqm_MrgFile> ArchiveAt(const std::string& path) {
  return Tqm_MrgFile::FromBytes(test_support::FileData(path));
}

// A solid block of one colour (palette index 1).
datawriter::Bytes Block(int32_t w, int32_t h, uint16_t colour) {
  // Each pixel has index 1, so palette entry 0 is never used and the block lights exactly w * h
  // pixels. The tests rely on that when they count pixels: 96 x 64 gives 6144, and half of it when
  // every other pixel is left out.
  return datawriter::RlePicture(w, h, 0, 0, {0, colour}, std::vector<uint8_t>(static_cast<size_t>(w) * h, 1));
}

// A marker strip of four bands of 33 rows, each a full diamond in its own
// colour: blocked red, free green, remove yellow, pick-up blue.
datawriter::Bytes Markers() {
  std::vector<uint8_t> px(96 * 132, 0);
  // A pixel belongs to the diamond when its weighted distance from (48, 16) is at most 48 * 33 =
  // 1584. In row 16 that admits every x from 0 to 95; in rows 0 and 32 the vertical part already
  // takes 16 * 96 = 1536, which leaves only x 47 to 49. Pixels outside keep index 0.
  for (int32_t band = 0; band < 4; ++band)
    for (int32_t y = 0; y < 33; ++y)
      for (int32_t x = 0; x < 96; ++x)
        if (std::abs(x - 48) * 33 + std::abs(y - 16) * 96 <= 48 * 33)
          px[static_cast<size_t>(band * 33 + y) * 96 + x] = static_cast<uint8_t>(band + 1);
  // The palette order must follow the bands, since band n was filled with index n + 1: band 0
  // takes 0xF800, band 3 takes 0x001F.
  return datawriter::RlePicture(96, 132, 0, 0, {0, 0xF800, 0x07E0, 0xFFE0, 0x001F}, px);
}

// Counts the pixels of the rectangle that are not black. Right and Bottom are exclusive, and the
// rectangle is clipped to the surface, so one lying wholly outside gives 0. Something drawn in
// pure black is not counted.
int32_t Lit(const Tqm_MemSur& s, const TRect& r) {
  int32_t n = 0;
  for (int32_t y = std::max(r.Top, 0); y < std::min(r.Bottom, s.Height); ++y)
    for (int32_t x = std::max(r.Left, 0); x < std::min(r.Right, s.Width); ++x) n += s.Pixel(x, y) != 0;
  return n;
}

// Points the module's globals at the fixture's own members. TearDown restores them while those
// members are still alive, so no global is left pointing at a destroyed object. Every test starts
// on a black 800 x 600 screen, in scene kind 6 and battle mode 5, with the clock at 1000.
class HqGlow : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Set(qm_SceneCtrl, &scene);
    globals.Set(ManManager, &men);
    globals.Set(KDraw, &draw);
    globals.Set(QoFight, fight.get());
    globals.Set(qm_NowTime, 1000u);
    // The options are put to their defaults here, and the pillar test's first case depends on it:
    // it checks the glow without touching the option.
    settings.ResetDefaults();
    globals.Set(qm_GameSet, &settings);
    scene.SceneKind = 6;
    fight->BattleMode = 5;
    // This is the man the see-through test later fetches with OwnMan() and moves, so he has to
    // exist before any test body runs.
    men.CreateOwnMan(7, 10, 10)->MapNo = 9601;
    draw.W = 2000;
    draw.H = 1000;
    screen.SetSize(800, 600);
    Clear();
  }
  void TearDown() override { globals.Restore(); }
  void Clear() {
    for (int32_t y = 0; y < screen.Height; ++y) std::fill(screen.Row(y), screen.Row(y) + screen.Width, uint16_t{0});
  }
  // The screen point of a cell's centre for the origin.
  std::array<int32_t, 2> Screen(int32_t a, int32_t b, int32_t ox, int32_t oy) const {
    int32_t x = 0, y = 0;
    draw.CellToPoint(a, b, x, y);
    return {x - ox, y - oy};
  }

  Tqm_SceneCtrl scene;
  Tqm_ManManager men;
  Tqm_GameSet settings;
  // Held by the test's module, which frees it.
  TMib_KBuildingNPC& store = BuildingView().PlaceMibKBuildingNPC(std::make_unique<TMib_KBuildingNPC>());
  TMib_KDraw draw;
  std::unique_ptr<TQo_Fight> fight = std::make_unique<TQo_Fight>();
  Tqm_MemSur screen;
  test_support::SavedGlobals globals;
};

// The counters that must not be used often hold 9 as decoys. Counters 0 and 2 keep a column for
// three steps: 7 / 3 gives column 2, so the left edge is 2 * 147, and 53 / 3 gives column 17.
// Counter 1, read by pictures 360 and 363, is the column itself: 16 gives 16 * 185.
TEST_F(HqGlow, EachGlowingPictureTakesItsSheetColumnAndPlaceFromItsCounter) {
  const struct {
    uint16_t picture;
    std::array<int32_t, 3> counters;
    int32_t sheet, left, width, height, dx, dy;
  } cases[] = {
      {356, {0, 9, 9}, 36, 0, 147, 92, -73, -150},       {356, {7, 0, 0}, 36, 2 * 147, 147, 92, -73, -150},
      {357, {53, 0, 0}, 36, 17 * 147, 147, 92, -60, -150}, {360, {9, 16, 9}, 37, 16 * 185, 185, 120, -92, -170},
      {363, {0, 5, 0}, 37, 5 * 185, 185, 120, -92, -160},  {365, {3, 0, 0}, 38, 192, 192, 130, -96, -190},
      {366, {52, 0, 0}, 38, 17 * 192, 192, 130, -80, -190}, {369, {0, 0, 10}, 39, 3 * 231, 231, 151, -115, -200},
      {372, {9, 9, 53}, 39, 17 * 231, 231, 151, -115, -190},
  };
  for (const auto& c : cases) {
    TMib_KDraw::GlowFrameRd f;
    // Asserted rather than expected, because the fields of f mean nothing when GlowFrame refuses
    // the picture.
    ASSERT_TRUE(TMib_KDraw::GlowFrame(c.picture, c.counters, f)) << c.picture;
    EXPECT_EQ(f.Sheet, c.sheet) << c.picture;
    EXPECT_EQ(f.Source.Left, c.left) << c.picture;
    EXPECT_EQ(f.Source.Right - f.Source.Left, c.width) << c.picture;
    EXPECT_EQ(f.Source.Top, 0) << c.picture;
    EXPECT_EQ(f.Source.Bottom, c.height) << c.picture;
    EXPECT_EQ(f.Dx, c.dx) << c.picture;
    EXPECT_EQ(f.Dy, c.dy) << c.picture;
  }
  TMib_KDraw::GlowFrameRd f;
  // Numbers right beside the glowing ones, plus 0 and 916, must be refused.
  for (uint16_t other : {0, 355, 358, 361, 364, 367, 370, 373, 916})
    EXPECT_FALSE(TMib_KDraw::GlowFrame(other, {0, 0, 0}, f)) << other;

  // Every frame the counters can choose lies inside the sample sheets.
  const std::string root = (std::filesystem::temp_directory_path() / "hq_glow_sheets").string() +
                           std::to_string(::getpid());
  test_support::LinkAllFamilies(root);
  draw.LoadTenthPictures(*ArchiveAt(platform::ResolvePath(root, "pic\\Tenth.mrg")));
  // The folder can go as soon as the sheets are loaded; the checks below read only the pixels held
  // in memory.
  std::filesystem::remove_all(root);
  // Sheet numbers start at 7, so sheet 36 is found at index 29.
  for (size_t i = 0; i < draw.TenthPictures.size(); ++i)
    EXPECT_NE(draw.TenthPictures[i].Pixels, nullptr) << "picture " << i + 7;
  for (uint16_t picture : {356, 357, 360, 363, 365, 366, 369, 372}) {
    // These are the highest values the counters reach before they wrap, so they choose the last
    // column. If that column's right edge equals the sheet's width, for example 18 * 147 = 2646
    // for sheet 36, every earlier column lies inside too.
    ASSERT_TRUE(TMib_KDraw::GlowFrame(picture, {53, 16, 53}, f));
    const Tqm_Mem8bit& sheet = draw.TenthPictures[static_cast<size_t>(f.Sheet - 7)];
    EXPECT_EQ(sheet.Height, f.Source.Bottom) << picture;
    EXPECT_EQ(sheet.Width, f.Source.Right) << picture;  // the last column ends the sheet
  }
}

TEST_F(HqGlow, TheCountersStepAfterEightyMillisecondsOnlyInABattleOfMode5) {
  // counter 2 steps with every picture, 0 and 1 only with a glowing one.
  const struct {
    uint32_t now;
    uint16_t picture;
    uint8_t battleMode, effects;
    std::array<int32_t, 3> counters;
  } steps[] = {
      {1000, 100, 5, 1, {0, 0, 1}},  // any picture steps the third
      {1050, 356, 5, 1, {1, 1, 1}},  // the third stepped 50 ms ago
      {1081, 356, 5, 1, {1, 1, 2}},  // 81 ms after the third, 31 after the others
      {1130, 360, 5, 1, {1, 1, 2}},  // exactly 80 ms after the others
      {1162, 365, 5, 1, {2, 2, 3}},
      {2000, 356, 11, 1, {2, 2, 3}},  // a headquarters war: no glow
      {3000, 356, 5, 0, {2, 2, 3}},   // the headquarters' glow turned off
  };
  // The rows run in order on one draw object, so each depends on the times and counters left by
  // those before it. The wait must be longer than 80 ms: at 1130 counters 0 and 1 stay, being
  // exactly 80 ms past their step at 1050, while at 1162 they are 112 ms past it and move. The
  // third has its own time: it stepped at 1081 and steps again at 1162, 81 ms later.
  for (const auto& s : steps) {
    qm_NowTime = s.now;
    fight->BattleMode = s.battleMode;
    settings.Options[31] = s.effects;
    draw.AfterPicture(screen, s.picture, 400, 300);
    EXPECT_EQ(draw.GlowCounters, s.counters) << s.now;
  }
  // The counters wrap at 54, 17 and 54.
  fight->BattleMode = 5;
  settings.Options[31] = 1;
  // Every counter stands on its last value, and 9000 is far beyond the 80 ms wait. Picture 369
  // glows, so all three step in a single call and return to 0 together.
  draw.GlowCounters = {53, 16, 53};
  qm_NowTime = 9000;
  draw.AfterPicture(screen, 369, 400, 300);
  EXPECT_EQ(draw.GlowCounters, (std::array<int32_t, 3>{0, 0, 0}));
}

TEST_F(HqGlow, TheGlowFrameIsAddedOverThePictureAtItsPlace) {
  // A sheet of two frames: the first dim red, the second green.
  std::vector<uint8_t> px(2 * 147 * 92, 1);
  for (int32_t y = 0; y < 92; ++y)
    for (int32_t x = 147; x < 294; ++x) px[static_cast<size_t>(y) * 294 + x] = 2;
  datawriter::MrgWriter tenth;
  // The entry's name is the sheet number that GlowFrame returns for picture 356.
  tenth.Add("36", datawriter::RlePicture(294, 92, 0, 0, {0, 0x2000, 0x0400}, px));
  draw.LoadTenthPictures(*Tqm_MrgFile::FromBytes(tenth.Build()));
  // A background that is not black shows that the frame is added and not copied: 0x2000 + 0x0400
  // gives 0x2400, where a plain copy would leave 0x0400.
  for (int32_t y = 0; y < screen.Height; ++y) std::fill(screen.Row(y), screen.Row(y) + screen.Width, uint16_t{0x2000});
  draw.GlowCounters = {2, 0, 0};  // the step makes it 3: column 1
  // The counter has to step before the column is chosen. With the old value 2 the column would be
  // 2 / 3 = 0, the dim red one, and the sum would be 0x4000.
  draw.AfterPicture(screen, 356, 400, 300);
  ASSERT_EQ(draw.GlowCounters[0], 3);
  // Column 1 (green) added at (400 - 73, 300 - 150), 147 x 92.
  EXPECT_EQ(screen.Pixel(327, 150), 0x2400);
  // The frame's last pixel: 327 + 146 = 473 across and 150 + 91 = 241 down.
  EXPECT_EQ(screen.Pixel(473, 241), 0x2400);
  // One pixel beyond the left, right and bottom edges the background must be unchanged.
  EXPECT_EQ(screen.Pixel(326, 150), 0x2000);
  EXPECT_EQ(screen.Pixel(474, 241), 0x2000);
  EXPECT_EQ(screen.Pixel(400, 242), 0x2000);
  // A picture without a glow adds nothing.
  draw.AfterPicture(screen, 355, 100, 300);
  // A glow with the offsets of picture 356 would cover x 27 to 173 and y 150 to 241 here, so this
  // pixel would have changed.
  EXPECT_EQ(screen.Pixel(60, 200), 0x2000);
}

// The headquarters' drawing of a pillar adds its glow over it while the
// game settings' "总坛光影" is on (as it is by default), not while it is off.
TEST_F(HqGlow, APillarDrawnInTheViewGlowsOnlyWhileTheSettingShowsTheGlow) {
  datawriter::MrgWriter archive;
  archive.Add("t00356", Block(96, 64, 0xF800));
  draw.Cache->SetArchive(Tqm_MrgFile::FromBytes(archive.Build()));
  datawriter::MrgWriter tenth;
  // All 18 columns are the same solid green, so the pixel count does not depend on which column
  // the counter has reached.
  tenth.Add("36", datawriter::RlePicture(147 * 18, 92, 0, 0, {0, 0x0400},
                                         std::vector<uint8_t>(static_cast<size_t>(147 * 18) * 92, 1)));
  draw.LoadTenthPictures(*Tqm_MrgFile::FromBytes(tenth.Build()));
  const struct {
    int32_t option;  // -1: as the defaults leave it
    bool glow;
  } cases[] = {{-1, true}, {0, false}, {1, true}, {0, false}};
  // The case with -1 has to come first, while the option still holds its default; the later cases
  // overwrite it and nothing sets it back.
  for (const auto& c : cases) {
    if (c.option >= 0) settings.Options[31] = static_cast<uint8_t>(c.option);
    Clear();
    qm_NowTime += 100;
    const auto p = Screen(20, 20, 0, 0);  // the cell's point shown at (400, 400)
    // Showing the cell at (400, 400) keeps the whole glow on the screen, so the full 147 * 92 =
    // 13524 green pixels can be counted.
    draw.DrawPicture(screen, p[0] - 400, p[1] - 400, 1, 0, 0, 356, 1, 20, 20);
    ASSERT_EQ(draw.Cache->LastPicture, 356);
    int32_t red = 0, green = 0;
    for (int32_t y = 0; y < screen.Height; ++y)
      for (int32_t x = 0; x < screen.Width; ++x) {
        // The pillar is pure red and the glow pure green, so the two masks tell them apart even
        // where they overlap; such a pixel counts in both sums.
        red += (screen.Pixel(x, y) & 0xF800) != 0;
        green += (screen.Pixel(x, y) & 0x07E0) != 0;
      }
    EXPECT_GT(red, 0) << c.option;
    EXPECT_EQ(green, c.glow ? 147 * 92 : 0) << c.option;
  }
}

TEST_F(HqGlow, BlockedCellsShowTheMarkerAndTheModesTheirOwn) {
  datawriter::MrgWriter archive;
  archive.Add("Mark12", Markers());
  draw.Cache->SetArchive(Tqm_MrgFile::FromBytes(archive.Build()));
  draw.BlockAll();
  // These cells are freed after BlockAll, which would otherwise block them again. They lie around
  // (5, 36), which stays blocked, so the test also shows that a marker does not reach the centres
  // of its neighbours.
  for (const auto& [a, b] : {std::pair{5, 35}, std::pair{4, 36}, std::pair{5, 37}}) draw.SetCellBlocked(a, b, 0);
  draw.ViewX = 2000;
  draw.ViewY = -200;
  draw.OriginCell(draw.CenterA, draw.CenterB);
  draw.DrawBlockedCells(screen, draw.ViewX, draw.ViewY);
  const struct {
    int32_t a, b;
    uint16_t centre;
  } cells[] = {{5, 35, 0}, {4, 36, 0}, {5, 37, 0}, {6, 35, 0xF800}, {5, 36, 0xF800}, {-1, 35, 0xF800}, {0, 36, 0xF800}};
  // Cell (-1, 35) lies outside the grid and is still expected to show as blocked.
  for (const auto& c : cells) {
    const auto p = Screen(c.a, c.b, draw.ViewX, draw.ViewY);
    ASSERT_GT(p[0], 0);
    ASSERT_LT(p[1], 600);
    EXPECT_EQ(screen.Pixel(p[0], p[1]), c.centre) << c.a << "," << c.b;
  }
  // The marker is the strip's top: none of its other markers shows.
  int32_t others = 0;
  // Only the top 33 rows of the strip may be used for a blocked cell. A cut that ran into the next
  // band would bring in green.
  for (int32_t y = 0; y < screen.Height; ++y)
    for (int32_t x = 0; x < screen.Width; ++x) others += screen.Pixel(x, y) != 0 && screen.Pixel(x, y) != 0xF800;
  EXPECT_EQ(others, 0);

  // The remove and pick-up modes mark the mouse's cell with their rows.
  const struct {
    int32_t mode;
    uint16_t centre;
  } modes[] = {{1, 0xFFE0}, {2, 0x001F}, {0, 0}, {3, 0}};
  // Mode 1 takes the strip's third band and mode 2 its fourth; modes 0 and 3 have no marker.
  for (const auto& m : modes) {
    // Without this the red markers, or the marker of the mode before, would still be on the screen
    // and be counted.
    Clear();
    draw.DrawModeMarker(screen, draw.ViewX, draw.ViewY, 5, 35, m.mode);
    const auto p = Screen(5, 35, draw.ViewX, draw.ViewY);
    EXPECT_EQ(screen.Pixel(p[0], p[1]), m.centre) << m.mode;
    // Looking at the whole screen shows that modes 0 and 3 draw nothing at all, not merely nothing
    // at this cell.
    EXPECT_EQ(Lit(screen, TRect{0, 0, 800, 600}) > 0, m.centre != 0) << m.mode;
  }
}

TEST_F(HqGlow, TheEditingViewShowsTheMarkersOnlyWhileTheGridIsShown) {
  datawriter::MrgWriter archive;
  archive.Add("Mark12", Markers());
  draw.Cache->SetArchive(Tqm_MrgFile::FromBytes(archive.Build()));
  draw.BlockAll();
  draw.FollowMouse(400, 300);  // no edge scrolling
  for (uint8_t shown : {0, 1}) {
    Clear();
    draw.GridShown = shown;
    draw.DrawEditView(screen, 600, 200);
    int32_t red = 0;
    for (int32_t y = 0; y < screen.Height; ++y)
      for (int32_t x = 0; x < screen.Width; ++x) red += screen.Pixel(x, y) == 0xF800;
    EXPECT_EQ(red > 0, shown == 1);
  }
}

TEST_F(HqGlow, WithoutAMarkerStripNoMarkerIsDrawn) {
  draw.Cache->SetArchive(Tqm_MrgFile::FromBytes(datawriter::MrgWriter().Build()));
  // With every cell blocked and mode 1 asked for, both calls have something to mark, so a black
  // screen can only come from the strip being absent.
  draw.BlockAll();
  draw.OriginCell(draw.CenterA, draw.CenterB);
  draw.DrawBlockedCells(screen, 0, 0);
  draw.DrawModeMarker(screen, 0, 0, 5, 5, 1);
  EXPECT_EQ(Lit(screen, TRect{0, 0, 800, 600}), 0);
}

TEST_F(HqGlow, TheBattleShowsIntactFormsAndDropsTheFallingPicture) {
  datawriter::MrgWriter archive;
  for (const char* name : {"t00303", "t00304", "t00701", "t00704", "t00705", "t00708", "t00709", "t00912"})
    archive.Add(name, Block(96, 64, 0x8410));
  draw.Cache->SetArchive(Tqm_MrgFile::FromBytes(archive.Build()));
  // In scene kind 2 the pictures 304, 705 and 708 are replaced by 303, 701 and 704, while 709
  // keeps its own. Picture 912 starts 180 pixels above its usual place at frame 0 and is 120 below
  // it at frame 30. Scene kinds 6 and 7 change neither picture nor height.
  const struct {
    uint8_t mode;
    uint16_t picture, drawn;
    uint8_t frame;
    int32_t lift;  // how much higher than in the map view
  } cases[] = {
      {2, 304, 303, 0, 0},  {2, 705, 701, 0, 0},  {2, 708, 704, 0, 0},   {2, 709, 709, 0, 0},
      {6, 304, 304, 0, 0},  {6, 705, 705, 0, 0},  {2, 912, 912, 0, 180}, {2, 912, 912, 30, -120},
      {6, 912, 912, 30, 0}, {7, 912, 912, 30, 0},
  };
  for (const auto& c : cases) {
    scene.SceneKind = 6;
    draw.DrawPicture(screen, 0, 0, 1, 0, 0, c.picture, 1, 20, 20);
    // The height in scene kind 6 is the baseline. Since y grows downwards, baseline minus the new
    // y is positive when the picture is drawn higher.
    const int32_t plainY = draw.Cache->LastY;
    scene.SceneKind = c.mode;
    draw.FrameCounter = c.frame;
    draw.DrawPicture(screen, 0, 0, 1, 0, 0, c.picture, 1, 20, 20);
    EXPECT_EQ(draw.Cache->LastPicture, c.drawn) << int{c.mode} << " " << c.picture;
    EXPECT_EQ(plainY - draw.Cache->LastY, c.lift) << int{c.mode} << " " << c.picture;
    // The next case draws its baseline at frame 0 again.
    draw.FrameCounter = 0;
  }
}

TEST_F(HqGlow, WallsTowersAndDamagePicturesStaySolidBehindTheOwnCharacter) {
  datawriter::MrgWriter archive;
  for (int id : {20, 32, 33, 100, 305, 373, 400, 919, 920, 956})
    archive.Add(TKZOR_CachePic::EntryName(static_cast<uint32_t>(id)), Block(96, 120, 0x8410));
  draw.Cache->SetArchive(Tqm_MrgFile::FromBytes(archive.Build()));
  // The own character stands at the cell's point, 60 pixels up: behind
  // every one of these pictures.
  int32_t x = 0, y = 0;
  draw.CellToPoint(20, 20, x, y);
  OwnMan()->X = x;
  OwnMan()->Y = y - 60;
  // 33 and 919 stand directly beside the solid 32 and 920, which pins down where the solid ranges
  // end and begin.
  const struct {
    uint16_t id;
    bool seeThrough;
  } cases[] = {{20, false},  {32, false},  {33, true},   {100, true},  {305, false},
               {373, false}, {400, true},  {919, true},  {920, false}, {956, false}};
  for (const auto& c : cases) {
    // Cleared for each case, so that an owner left by an earlier see-through picture cannot pass
    // for this one's.
    draw.Cache->SeeThroughOwner = -1;
    // The call returns the building number it was given, here 7, when the picture hides the own
    // character and is drawn see-through, and -1 when it stays solid.
    const int32_t owner = draw.DrawPicture(screen, 0, 0, 7, 0, 0, c.id, 1, 20, 20);
    EXPECT_EQ(owner, c.seeThrough ? 7 : -1) << c.id;
  }
}

TEST_F(HqGlow, PicturesJustPastAFigureAreDrawnSeeThroughWithoutHitTest) {
  datawriter::MrgWriter archive;
  archive.Add("t00100", Block(96, 64, 0x8410));
  draw.Cache->SetArchive(Tqm_MrgFile::FromBytes(archive.Build()));
  draw.Cache->FigureDrawn = true;
  draw.Cache->FigureA = 10;
  draw.Cache->FigureB = 10;
  // With the figure at (10, 10), pictures whose cell has both coordinates from 10 to 15 are drawn
  // see-through: (15, 15) is, (16, 12) and (9, 12) are not. The last two cases show that the list
  // number makes no difference.
  const struct {
    int32_t a, b, list;
    bool checker;
  } cases[] = {{10, 10, 1, true}, {15, 15, 1, true}, {12, 14, 1, true}, {16, 12, 1, false},
               {9, 12, 1, false}, {12, 9, 1, false}, {12, 12, 0, true},  {16, 12, 0, false}};
  for (const auto& c : cases) {
    Clear();
    const auto p = Screen(c.a, c.b, 500, -400);
    // The mouse is placed 20 pixels above the cell's point, where a fully drawn picture answers
    // it. A missing hit therefore comes from the see-through drawing.
    draw.FollowMouse(p[0], p[1] - 20);
    draw.DrawPicture(screen, 500, -400, 3, 0, 0, 100, c.list, c.a, c.b);
    const int32_t lit = Lit(screen, TRect{0, 0, 800, 600});
    // See-through drawing leaves out every other pixel, so 3072 of the 6144 are lit.
    EXPECT_EQ(lit, c.checker ? 96 * 64 / 2 : 96 * 64) << c.a << "," << c.b;
    EXPECT_EQ(draw.Cache->LastHit, !c.checker) << c.a << "," << c.b;
  }
}

// Adds the sample data and a MainRole, which the compositor needs, to the glow fixture. The base
// SetUp runs first, and ShareFolder goes through the same saved globals, so the base TearDown
// restores it as well.
class HqFigures : public HqGlow {
 protected:
  void SetUp() override {
    HqGlow::SetUp();
    root_ = (std::filesystem::temp_directory_path() / ("hq_figures_" + std::to_string(::getpid()))).string();
    test_support::LinkAllFamilies(root_);
    datawriter::WriteFileBytes(platform::ResolvePath(root_, "dat\\item3.dat"), {});
    globals.Set(ShareFolder, root_ + "/");
    // TearDown leaves MainRole null instead of putting an earlier one back, so there must be none
    // at the start.
    ASSERT_EQ(MainRole, nullptr);
    MainRole = std::make_unique<Tmainrole>();
  }
  void TearDown() override {
    // MainRole is not among the saved globals and has to be freed here, before the folder setting
    // is restored and the files are deleted.
    MainRole.reset();
    HqGlow::TearDown();
    std::filesystem::remove_all(root_);
  }
  std::string root_;
};

TEST_F(HqFigures, EachFigurePictureDrawsItsDescriptionThroughTheCompositor) {
  // Looks of the sample pictures; the seventh description is empty.
  const int32_t looks[8] = {2000, 2001, 2002, 2003, 2004, 2003, 0, 2002};
  // Picture 1001 + i uses description i. Picture 1007 therefore meets the empty look 0, and the
  // case below expects it to be drawn with look 2000, the one in the first description.
  for (size_t i = 0; i < 8; ++i) draw.Cache->Figures[i].Look = looks[i];
  const struct {
    uint16_t picture;
    int32_t look;
  } cases[] = {{1001, 2000}, {1004, 2003}, {1006, 2003}, {1007, 2000}, {1008, 2002}};
  Tqm_MemSur expected;
  expected.SetSize(800, 600);
  for (const auto& c : cases) {
    Clear();
    draw.FrameCounter = 12;
    draw.DrawPicture(screen, 500, 0, 4, 0, 0, c.picture, 1, 30, 31);
    EXPECT_EQ(draw.Cache->LastPicture, c.picture);
    // Drawing a figure records its cell, which later decides which pictures just past it are drawn
    // see-through.
    EXPECT_EQ(draw.Cache->FigureA, 30);
    EXPECT_EQ(draw.Cache->FigureB, 31);
    EXPECT_TRUE(draw.Cache->FigureDrawn);
    // The same as the compositor draws the look at the cell's point.
    for (int32_t y = 0; y < expected.Height; ++y)
      std::fill(expected.Row(y), expected.Row(y) + expected.Width, uint16_t{0});
    const auto p = Screen(30, 31, 500, 0);
    // The 12 must match the FrameCounter set above, and the point is taken for the same origin
    // (500, 0), or the two pictures would differ.
    MainRole->DrawRole(p[0], p[1], nullptr, c.look, 2, 4, 12, expected, 0, 0, 1, 1, 0, 0);
    // Guards the comparison: two blank screens would also be equal.
    EXPECT_GT(Lit(expected, TRect{0, 0, 800, 600}), 200) << c.picture;
    int32_t differ = 0;
    for (int32_t y = 0; y < screen.Height; ++y)
      for (int32_t x = 0; x < screen.Width; ++x) differ += screen.Pixel(x, y) != expected.Pixel(x, y);
    EXPECT_EQ(differ, 0) << c.picture;
  }
}

TEST_F(HqFigures, AFigureAnswersTheMouseAsItsBuildingOutsideBuildingAndBattle) {
  draw.Cache->Figures[5].Look = 2001;
  draw.DrawPicture(screen, 500, 0, 4, 0, 0, 1006, 1, 30, 30);
  // A pixel inside the figure (not its shadow).
  int32_t mx = -1, my = -1;
  // Takes the first pixel whose left and right neighbours also belong to the figure, so the mouse
  // is not set on its outline. x runs from 1 to Width - 2 to keep both neighbours in the row, and
  // both loops stop once mx is set.
  for (int32_t y = 0; y < screen.Height && mx < 0; ++y)
    for (int32_t x = 1; x + 1 < screen.Width && mx < 0; ++x)
      if (screen.Pixel(x - 1, y) != 0 && screen.Pixel(x - 1, y) != kShadowColour && screen.Pixel(x, y) != 0 &&
          screen.Pixel(x, y) != kShadowColour && screen.Pixel(x + 1, y) != 0 &&
          screen.Pixel(x + 1, y) != kShadowColour)
        mx = x, my = y;
  ASSERT_GE(mx, 0);
  const struct {
    uint8_t mode;
    int32_t mouseX;
    bool hit;
  } cases[] = {{6, mx, true}, {6, 5, false}, {7, mx, false}, {2, mx, false}};
  // Only scene kind 6 with the mouse on the figure gives a hit. At x = 5 in the same row the
  // figure is missed, and in kinds 7 and 2 it does not answer even on the pixel found above.
  for (const auto& c : cases) {
    scene.SceneKind = c.mode;
    // The mouse must be set before the drawing, because the hit is decided while the picture is
    // drawn.
    draw.FollowMouse(c.mouseX, my);
    Clear();
    draw.DrawPicture(screen, 500, 0, 4, 0, 0, 1006, 1, 30, 30);
    EXPECT_EQ(draw.Cache->LastHit, c.hit) << int{c.mode} << " " << c.mouseX;
  }
  // A tint code of 20 or more draws nothing while building.
  scene.SceneKind = 7;
  Clear();
  draw.DrawPicture(screen, 500, 0, 4, 2, 0, 1006, 1, 30, 30);
  EXPECT_EQ(Lit(screen, TRect{0, 0, 800, 600}), 0);
}

}  // namespace hq_glow_test
