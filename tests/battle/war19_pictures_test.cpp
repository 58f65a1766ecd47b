// The pictures of battle mode 19 and of the event maps 1736603 and 1739900
// of battle mode 14 (the war effects of pic\twelve.mrg, the trees, bursts
// and numbers of pic\twelve2.mrg, the marks of pic\Quellanor.mrg): the
// sample data holds every one the loaders ask for, in the cells the
// drawing reads, and a picture the data folder lacks is looked for once a
// battle, not in every frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "arena_draw_fixture.h"
#include "base/qm_filelog.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "datawriter/datawriter.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "support/file_bytes.h"
#include "support/global_guard.h"

namespace war19_pictures_test {

class War19PicturesTest : public ArenaDrawTest {
 protected:
  void SetUp() override {
    SetUpArena("falrenne_war19_pictures_");
    warnings_.SetFileName(root_ + "/warnings", false, "log");
    warnings_.Open();
    globals.Set(WarningLog, &warnings_);
  }
  void TearDown() override {
    warnings_.Close();
    TearDownArena();
  }
  // The lines of the warning log so far that hold the text.
  int32_t WarningsWith(const std::string& text) {
    const std::string log = test_support::FileText(warnings_.FilePath());
    int32_t n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
  }
  std::string Warnings() { return test_support::FileText(warnings_.FilePath()); }

  TFileLog warnings_;
};

// The non-key pixels of cell c (w x h, side by side, or one under the
// other when downwards) of a picture.
int32_t CellPixels(const Tqm_Mem8bit& p, int32_t c, int32_t w, int32_t h, bool downwards) {
  const int32_t left = downwards ? 0 : c * w, top = downwards ? c * h : 0;
  int32_t n = 0;
  for (int32_t y = top; y < top + h; ++y)
    for (int32_t x = left; x < left + w; ++x) n += p.Pixels[static_cast<size_t>(y) * (p.Pitch / 2) + x] != 0;
  return n;
}

// Battle mode 19's loaders and the falling snakes' loader find every
// picture in the sample data: the war pictures 31..62, the pictures 1..9,
// the marks 1..4 and the snakes 1..4, nothing reported missing; the
// pictures the drawing reads hold every cell it reads (each with something
// drawn in it; the snakes' four frames lie one under the other, drawn
// keyed), and the trees stand on the cell they are
// drawn over: the trunk's foot lies 50 + 48 right of the picture's corner
// and 380 + 16 below it, under the cell's middle.
TEST_F(War19PicturesTest, TheSampleDataHoldsEveryPictureTheLoadersAskFor) {
  struct Loader {
    const char* what;
    std::function<void()> load;
    bool numbersAndMarks;
  };
  const Loader loaders[] = {
      {"the team slots' message", [&] { qo.LoadTwelvePictures(); }, false},
      {"the battle's set-up", [&] { qo.LoadWar19Pictures(); }, true},
  };
  for (const Loader& l : loaders) {
    SCOPED_TRACE(l.what);
    TQo_Fight& f = NewArena();
    f.BattleMode = 19;
    qo.TwelveWarPics = {};
    qo.TwelveNumPics = {};
    qo.QuellanorPics = {};
    l.load();
    for (size_t i = 31; i <= 62; ++i) {
      ASSERT_NE(qo.TwelveWarPics[i], nullptr) << "twelve" << i;
      EXPECT_NE(qo.TwelveWarPics[i]->Pixels, nullptr) << "twelve" << i;
    }
    if (!l.numbersAndMarks) continue;
    for (size_t i = 1; i <= 9; ++i) {
      ASSERT_NE(qo.TwelveNumPics[i], nullptr) << "twelve_" << i;
      EXPECT_NE(qo.TwelveNumPics[i]->Pixels, nullptr) << "twelve_" << i;
    }
    for (size_t i = 1; i <= 4; ++i) {
      ASSERT_NE(qo.QuellanorPics[i], nullptr) << "Quellanor" << i;
      EXPECT_NE(qo.QuellanorPics[i]->Pixels, nullptr) << "Quellanor" << i;
    }
  }
  // A snake the archive lacks is an empty picture, without a warning.
  qo.LoadSnakePictures();
  for (size_t i = 1; i <= 4; ++i) {
    ASSERT_NE(qo.SnakePics[i], nullptr) << "Snake" << i;
    EXPECT_NE(qo.SnakePics[i]->Pixels, nullptr) << "Snake" << i;
  }
  EXPECT_EQ(WarningsWith("missing"), 0) << Warnings();
  EXPECT_EQ(WarningsWith("snake"), 0) << Warnings();
  {
    // They fall keyed over the screen: around the first snake, at (180, 0)
    // in frame 0, the screen stays as it was.
    constexpr uint16_t kGround = 0x4208;
    Tqm_PlainPic screen(800, 600);
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) screen.Row(y)[x] = kGround;
    qo.SnakeFrame = 0;
    qo.DrawFallingSnakes(screen);
    int32_t drawn = 0, kept = 0;
    for (int32_t y = 0; y < 144; ++y)
      for (int32_t x = 180; x < 180 + 144; ++x) (screen.Pixel(x, y) == kGround ? kept : drawn) += 1;
    EXPECT_GT(drawn, 0);
    EXPECT_GT(kept, 144 * 144 / 2);
    EXPECT_EQ(screen.Pixel(180, 0), kGround);
  }
  struct Sheet {
    const char* name;
    const Tqm_Mem8bit* picture;
    int32_t cellW, cellH, cells;
    bool downwards;  // the cells lie one under the other
  };
  const Sheet sheets[] = {
      {"twelve51 (effects 4121, 4123)", qo.TwelveWarPics[51].get(), 290, 290, 24, false},
      {"twelve52 (effects 4082, ...)", qo.TwelveWarPics[52].get(), 290, 290, 24, false},
      {"twelve53 (effects 4087, 4104)", qo.TwelveWarPics[53].get(), 290, 290, 24, false},
      {"twelve62 (skill 4098)", qo.TwelveWarPics[62].get(), 500, 400, 19, false},
      {"twelve_5 (tree frames 0..11)", qo.TwelveNumPics[5].get(), 194, 410, 12, false},
      {"twelve_6 (tree frames 12..21)", qo.TwelveNumPics[6].get(), 194, 410, 10, false},
      {"twelve_7 (tree frames 22..41)", qo.TwelveNumPics[7].get(), 194, 410, 20, false},
      {"twelve_8 (the screen's burst)", qo.TwelveNumPics[8].get(), 640, 480, 19, false},
      {"twelve_9 (the own fighter's burst)", qo.TwelveNumPics[9].get(), 250, 390, 19, false},
      {"Snake1 (the big falling snake)", qo.SnakePics[1].get(), 144, 144, 4, true},
      {"Snake2 (a falling snake)", qo.SnakePics[2].get(), 144, 96, 4, true},
      {"Snake3 (a falling snake)", qo.SnakePics[3].get(), 144, 96, 4, true},
      {"Snake4 (a falling snake)", qo.SnakePics[4].get(), 144, 96, 4, true},
  };
  for (const Sheet& s : sheets) {
    SCOPED_TRACE(s.name);
    ASSERT_NE(s.picture, nullptr);
    ASSERT_NE(s.picture->Pixels, nullptr);
    ASSERT_GE(s.picture->Width, s.downwards ? s.cellW : s.cellW * s.cells);
    ASSERT_GE(s.picture->Height, s.downwards ? s.cellH * s.cells : s.cellH);
    for (int32_t c = 0; c < s.cells; ++c)
      EXPECT_GT(CellPixels(*s.picture, c, s.cellW, s.cellH, s.downwards), 0) << "cell " << c;
  }
  for (size_t n = 5; n <= 7; ++n) {
    const Tqm_Mem8bit& tree = *qo.TwelveNumPics[n];
    for (int32_t c = 0; c < tree.Width / 194; ++c)
      EXPECT_NE(tree.Pixels[static_cast<size_t>(380 + 12) * (tree.Pitch / 2) + c * 194 + 50 + 48], 0)
          << "twelve_" << n << " cell " << c;
  }
}

// On the event map 1736603 the first frame that draws a cell of entry list
// 1 makes the mode's pictures. When the data folder lacks one (here the
// tree's first picture), the warning log names it once and the following
// frames do not open the archives again: the picture put back into the
// folder is not taken up by this battle, only by the next one.
TEST_F(War19PicturesTest, TheTreeMapLooksForAMissingPictureOnceABattle) {
  const std::string archivePath = MrgResolveName("pic\\twelve2.mrg");
  const std::vector<uint8_t> whole = test_support::FileData(archivePath);
  ASSERT_FALSE(whole.empty());
  {
    datawriter::MrgWriter lacking;
    Tqm_MrgFile archive(archivePath);
    const int32_t left = archive.FindEntry("twelve_5");
    ASSERT_GE(left, 0);
    for (int32_t i = 0; i < archive.EntryCount; ++i)
      if (i != left) lacking.Add(archive.EntryName(i), archive.ReadEntryBytes(i));
    ASSERT_EQ(static_cast<int32_t>(lacking.Count()), archive.EntryCount - 1);
    datawriter::WriteFileBytes(archivePath, lacking.Build());
  }
  const auto battle = [&] {
    ASSERT_TRUE(qo.StartBattle(14, 1736603));
    TQo_Fight& f = *QoFight;
    f.BattleMode = 14;
    f.BattleMap = 1736603;
    if (f.IndexOfListEntry(1, 20, 23) < 0) f.EditEntryList(20, 23, false, 0, 1);
  };
  const auto frame = [&] {
    Tqm_PlainPic screen(800, 600);
    qo.DrawFrame(screen);
    DumpSurface(screen, "war19_tree_map");
  };
  NewArena();
  battle();
  frame();
  ASSERT_NE(qo.TwelveNumPics[6], nullptr) << "the first frame makes the pictures the archive holds";
  EXPECT_EQ(qo.TwelveNumPics[5], nullptr);
  frame();
  EXPECT_EQ(WarningsWith("missing twelve_5"), 1) << Warnings();
  datawriter::WriteFileBytes(archivePath, whole);
  frame();
  EXPECT_EQ(qo.TwelveNumPics[5], nullptr) << "the battle looked for the pictures again";
  EXPECT_EQ(WarningsWith("missing twelve_5"), 1) << Warnings();
  // The next battle looks once more and finds it.
  battle();
  frame();
  ASSERT_NE(qo.TwelveNumPics[5], nullptr);
  EXPECT_NE(qo.TwelveNumPics[5]->Pixels, nullptr);
  EXPECT_EQ(WarningsWith("missing twelve_5"), 1) << Warnings();
}

}  // namespace war19_pictures_test
