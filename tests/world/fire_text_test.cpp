// Firework texts: the glyph index of a BIG5 pair, the line accounting of
// the text, the sparks and the strip from the sample fonts, the show's
// phases on the frame clock, the table of ten shows and a show drawn over
// the sample pictures compared with the stored picture
// (tests/world/pictures/fire_text.sum).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "base/qm_frameclock.h"
#include "graphics/cachepicdb.h"
#include "graphics/font_files.h"
#include "graphics/memsur.h"
#include "graphics/qm_tpu_chin.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "support/generated_tree.h"
#include "support/global_guard.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "world/drel_letcharfire.h"

namespace fire_text_test {
namespace {

std::string Repeat(const std::string& text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

// A lead byte has 157 trails: 63 from 0x40 to 0x7E, then 94 from 0xA1 to 0xFE, so trail 0xA1 is
// number 63. The pair 0xF9 0xD5 shows the sum: 48 leads past 0xC9, trail 63 + 0x34 = 115, hence
// 5401 + 48 * 157 + 115. The leads from 0xC6 0xA1 to 0xC8 0xFE count 94 trails each instead. A
// single byte and a pair that is no BIG5 give two different marks, 0xFFDC and 0xFFFE.
TEST(FireTextGlyphs, Big5PairsGiveTheFontsGlyphIndex) {
  struct Case {
    uint8_t lead, trail;
    uint16_t glyph;
  } cases[] = {
      {0x41, 0x42, 0xFFDC},                      // a single byte
      {0x90, 0xA1, 0xFFFE}, {0xA0, 0x40, 0xFFFE},  // no BIG5 lead
      {0xA4, 0x30, 0xFFFE}, {0xC7, 0x20, 0xFFFE},  // a trail below 0x40
      {0xA1, 0x40, 13094},  {0xA3, 0xA1, 13094 + 2 * 157 + 63},
      {0xA4, 0x40, 0},      {0xA4, 0x7E, 62},      {0xA4, 0xA1, 63},  {0xC5, 0xFE, 33 * 157 + 156},
      {0xC6, 0x7E, 5400},   {0xC6, 0xA1, 13502},   {0xC8, 0xFE, 13502 + 2 * 94 + 93},
      {0xC9, 0x40, 5401},   {0xF9, 0xD5, 5401 + 48 * 157 + 115},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TDrel_LetCharFire::Big5ToGlyph(c.lead, c.trail), c.glyph) << std::hex << int(c.lead) << " " << int(c.trail);
}

// Runs the shows on a clock, a random generator and a font set with fixed starting values, so that
// positions, phases and the stored picture come out the same in each run.
class FireText : public ::testing::Test {
 protected:
  void SetUp() override {
    // Keeps the old values before the lines below overwrite them; TearDown puts them back. The
    // random state, the registry and PicDB are not in this list and are handled by hand.
    globals.Keep(qm_NowTime, ShareFolder, FontSet);
    qm_NowTime = 50000;
    savedRandom = platform::GlobalRandom().State();
    platform::GlobalRandom().SetState(2024);
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    root = (std::filesystem::temp_directory_path() / ("falrenne_firetext_" + std::to_string(::getpid()))).string();
    test_support::LinkAllFamilies(root);
    ShareFolder = root + "/";
    FontSet = 1;
    LoadFontData();
    // The tests look for their show in slot 0, so no show may be left from before.
    FireTextRegistry.Clear();
  }
  void TearDown() override {
    FireTextRegistry.Clear();
    PicDB.reset();
    platform::GlobalRandom().SetState(savedRandom);
    globals.Restore();
    // Removed last, after the shows and the picture store are gone; root is the fixture's own copy
    // of the path, so restoring ShareFolder does not affect it.
    std::filesystem::remove_all(root);
  }
  // The show belongs to the registry. The reference ends with FireTextRegistry.Clear() or with the
  // pass that frees a finished show.
  TDrel_LetCharFire& Start(uint8_t style, const std::string& text, int32_t x = 1000, int32_t y = 800) {
    TDrel_LetCharFire* show = StartFireText(style, x, y, 2, text);
    EXPECT_NE(show, nullptr);
    return *show;
  }
  // Frames of 20 ms of the registry's pass onto a screen.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The clock moves before the pass, so the first pass after a start already sees 20 ms gone.
      qm_NowTime += 20;
      TickFireTexts(0, 0, screen);
    }
  }
  test_support::SavedGlobals globals;
  uint32_t savedRandom = 0;
  std::string root;
  Tqm_PlainPic screen{800, 600};
};

// A character belongs to the line in which its last byte falls, with eight bytes to a line. In
// "abcdefg新" the pair takes bytes 8 and 9, so it goes to the second line and the first keeps seven
// characters of 10 pixels, 70. Style 1 gives a Chinese character 18 pixels, style 2 gives it 24.
// The last case has 97 bytes: cutting at 96 would split the pair, so the whole character is
// dropped and 95 remain.
TEST_F(FireText, LinesHoldTheCharactersThatEndInTheirEightBytes) {
  struct Case {
    const char* name;
    uint8_t style;
    std::string text;
    uint8_t rows;
    // Pixel width of each line; an empty list leaves the widths unchecked, as in the two cases
    // that are cut.
    std::vector<int16_t> widths;
    int32_t chars;
  } cases[] = {
      {"four Chinese characters", 1, "新年快乐", 1, {72}, 4},
      {"nine Chinese characters", 1, "新年快乐万事如意好", 3, {72, 72, 18}, 9},
      {"seven bytes, then a Chinese character", 1, "abcdefg新", 2, {70, 18}, 8},
      {"a lone last byte is a single-byte character", 1, "新年\xD0", 1, {46}, 3},
      {"style 2 is wider", 2, "新年快乐", 1, {96}, 4},
      {"over 96 bytes: cut to twelve lines", 1, Repeat("新", 50), 12, {}, 48},
      {"a cut keeps a Chinese character whole", 1, std::string(95, 'a') + "新", 12, {}, 95},
  };
  for (const Case& c : cases) {
    // Puts the next show in slot 0 again, whose count is read below.
    FireTextRegistry.Clear();
    const TDrel_LetCharFire& show = Start(c.style, c.text);
    EXPECT_EQ(show.Rows, c.rows) << c.name;
    EXPECT_EQ(show.CharCount, c.chars) << c.name;
    if (!c.widths.empty()) {
      EXPECT_EQ(show.RowWidths, c.widths) << c.name;
    }
    EXPECT_LE(FireTextRegistry.Counts[0], 96u) << c.name;
    // The widths of all the lines together must fit in the strip's columns.
    int32_t total = 0;
    for (int16_t w : show.RowWidths) total += w;
    EXPECT_LE(total, show.StripColumns) << c.name;
  }
}

TEST_F(FireText, SparksLieOnAFivePixelGridFromTheOrigin) {
  // Four Chinese characters fill exactly one line, so what holds for the first line holds for all
  // the sparks of this show.
  const TDrel_LetCharFire& one = Start(1, "新年快乐");
  // Style 1 moves the origin left and up from the given point: 1000, 800 becomes 815, 540, and the
  // launch point checked below is then 985, 520.
  EXPECT_EQ(one.OriginX, 1000 - 185);
  EXPECT_EQ(one.OriginY, 800 - 260);
  ASSERT_FALSE(one.Sparks.empty());
  int32_t right = 0, bottom = 0;
  for (const TDrel_CharFire& s : one.Sparks) {
    EXPECT_EQ((s.TargetX - one.OriginX) % 5, 0);
    EXPECT_EQ((s.TargetY - one.OriginY) % 5, 0);
    // Each spark stands for a lit pixel of the text, five screen pixels apart.
    EXPECT_TRUE(one.Lit((s.TargetY - one.OriginY) / 5, (s.TargetX - one.OriginX) / 5));
    // The first line flies from the launch point and is shown.
    EXPECT_EQ(s.X, one.OriginX + 170);
    EXPECT_EQ(s.Y, one.OriginY - 20);
    EXPECT_TRUE(s.Visible);
    EXPECT_EQ(s.Speed, 120);
    right = std::max(right, s.TargetX - one.OriginX);
    bottom = std::max(bottom, s.TargetY - one.OriginY);
  }
  EXPECT_LT(right, 360) << "72 columns of 5 pixels";
  EXPECT_LT(bottom, 85) << "17 rows of 5 pixels";
  // RowLast holds the index of a line's last spark, not a count; with one line that is the last
  // spark of the show.
  EXPECT_EQ(one.RowLast[0], static_cast<int32_t>(one.Sparks.size()) - 1);
  EXPECT_EQ(one.AllOrder.size(), one.Sparks.size());
  EXPECT_EQ(one.FirstRowOrder.size(), one.Sparks.size());

  // Style 2 near the map's corner keeps the given point; later lines wait
  // unseen on their places.
  const TDrel_LetCharFire& two = Start(2, "新年快乐万事如意", 120, 200);
  EXPECT_EQ(two.OriginX, 120);
  EXPECT_EQ(two.OriginY, 200);
  EXPECT_EQ(two.Colour, 5);
  ASSERT_EQ(two.Rows, 2);
  // The sparks are stored line after line, so the second line begins right after the first one's
  // last spark.
  const auto second = static_cast<size_t>(two.RowLast[0] + 1);
  ASSERT_LT(second, two.Sparks.size());
  EXPECT_FALSE(two.Sparks[second].Visible);
  EXPECT_EQ(two.Sparks[second].X, two.Sparks[second].TargetX);
  EXPECT_EQ(two.Sparks[0].Speed, 250);
  EXPECT_EQ(two.Sparks[0].X, 120 + 210);
}

TEST_F(FireText, TheShowWaitsFliesShowsItsLinesFadesAndFreesItsSlot) {
  Start(1, "新年快乐万事如意");
  // A plain pointer into the registry's slot, good until the pass that frees the show; nothing
  // below reads through it after that.
  const TDrel_LetCharFire* show = FireTextRegistry.Shows[0].get();
  // 99 frames of 20 ms are 1,980 ms, just short of the two seconds.
  Frames(99);
  EXPECT_EQ(show->Cursor, 0) << "nothing is launched in the first two seconds";
  // Counts on through all three loops; the limits 2000, 20000 and 30000 are totals that end the
  // test if a phase never finishes.
  int frames = 0;
  while (!show->Landed && frames < 2000) Frames(1), ++frames;
  ASSERT_TRUE(show->Landed);
  EXPECT_TRUE(show->AllLaunched);
  // Looks at the first line's sparks alone, since the second line's stand on their places from the
  // start.
  for (int32_t i = 0; i <= show->RowLast[0]; ++i) {
    EXPECT_EQ(show->Sparks[static_cast<size_t>(i)].X, show->Sparks[static_cast<size_t>(i)].TargetX);
    EXPECT_EQ(show->Sparks[static_cast<size_t>(i)].State, 1);
  }
  // Lines change once per frame cycle (4 x 300 ms) of the shown line's last
  // spark; after ten changes the sparks fade in batches of 30.
  int changes = 0, last = show->RowsShown;
  while (show->RowsShown < 10 && frames < 20000) {
    Frames(1), ++frames;
    if (show->RowsShown != last) {
      ++changes;
      last = show->RowsShown;
      // Index of the shown line's first spark. Eight Chinese characters make two lines, so a line
      // other than 0 begins after RowLast[0].
      const int32_t first = show->CurrentRow == 0 ? 0 : show->RowLast[0] + 1;
      EXPECT_TRUE(show->Sparks[static_cast<size_t>(first)].Visible);
    }
  }
  // Ten changes counted on the way to 10 mean that RowsShown was 0 at the landing and went up by
  // one each time.
  EXPECT_EQ(changes, 10);
  while (!show->Finished && frames < 30000) Frames(1), ++frames;
  ASSERT_TRUE(show->Finished);
  for (const TDrel_CharFire& s : show->Sparks) EXPECT_FALSE(s.Present);
  // Finishing does not free the slot yet: the show is still counted until another pass comes by.
  EXPECT_EQ(FireTextRegistry.Active, 1);
  Frames(1);
  EXPECT_EQ(FireTextRegistry.Shows[0], nullptr) << "freed at the next pass";
  EXPECT_EQ(FireTextRegistry.Active, 0) << "which finds every slot empty";
}

TEST_F(FireText, TenShowsAtMost) {
  for (int i = 0; i < 10; ++i) ASSERT_NE(StartFireText(1, 500, 500, 1, "ab"), nullptr);
  // ShowNo counts from 1, so slot 9 holds show 10. Equal texts at the same point are separate
  // shows.
  EXPECT_EQ(FireTextRegistry.Shows[9]->ShowNo, 10);
  EXPECT_EQ(StartFireText(1, 500, 500, 1, "ab"), nullptr);
}

TEST_F(FireText, AShowInTheSkyLooksAsStored) {
  PicDB = std::make_unique<Tqm_CachePicDB>("pic\\menu.mrg");
  Start(1, "新年快乐", 400, 400);
  for (int i = 0; i < 600 && !FireTextRegistry.Shows[0]->Landed; ++i) Frames(1);
  // Wipes what the flight left on the screen, so that the compared picture holds one pass over an
  // even background. The pass after it runs without moving the clock.
  for (int32_t y = 0; y < 600; ++y) std::fill_n(screen.Row(y), 800, uint16_t{0x0841});
  TickFireTexts(0, 0, screen);
  test_support::ExpectStoredPicture(test_support::SurfacePpm(screen, TRect{150, 80, 650, 280}),
                                    test_support::SourceDir() + "/tests/world/pictures/fire_text.sum",
                                    "fire_text");
}

}  // namespace
}  // namespace fire_text_test
