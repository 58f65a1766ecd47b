/*
 * Writes small archives into a data folder and checks how the picture database finds, loads, ages,
 * evicts and draws their pictures. The fixture writes the common archives first; a test may add
 * its own and then calls Make, which opens them as the global PicDB. Drawing loads a picture's
 * pixels into a pool of limited size and raises its use count, AgePictures lowers the count once a
 * frame, and Compact drops pictures that have reached -1. Expected pixels come from the same
 * generators that filled the archives, so a wrong offset or clip shows up as a wrong value.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/qm_textutil.h"
#include "graphics/cachepicdb.h"
#include "graphics/dxsuritemdb.h"
#include "graphics/missing_pictures.h"
#include "picdb_fixture.h"

using datawriter::MenuPicture;
using datawriter::MrgWriter;
using picture_test::DataFolder;
using picture_test::Numbered;
using picture_test::Solid;

namespace {

// A checker of colour and black (black is transparent when drawn keyed).
std::vector<uint16_t> Checker(int32_t w, int32_t h, uint16_t colour) {
  // The colour rises with x: in row 0, pixel 2 is colour + 2. A draw shifted by two columns would
  // fit a plain checker but not this one.
  std::vector<uint16_t> px(static_cast<size_t>(w) * h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = ((x + y) % 2) ? 0 : static_cast<uint16_t>(colour + x);
  return px;
}

// An entry with the stated width, height and size field and the given pixel bytes.
datawriter::Bytes RawEntry(int32_t w, int32_t h, int32_t size, size_t pixelBytes) {
  // The three fields are written as given, without being checked against each other or against
  // pixelBytes, so that an entry can contradict itself.
  datawriter::Bytes b;
  datawriter::PutI32(b, w);
  datawriter::PutI32(b, h);
  datawriter::PutI32(b, size);
  b.resize(b.size() + pixelBytes, 0x11);
  return b;
}

class PicDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MrgWriter menu;
    menu.Add("a0", MenuPicture(4, 3, Numbered(4, 3)));
    menu.Add("b0", MenuPicture(5, 2, Numbered(5, 2, 1000)));
    menu.Add("c0", MenuPicture(6, 4, Numbered(6, 4, 2000)));
    menu.Add("chk", MenuPicture(8, 8, Checker(8, 8, 0x4000)));
    menu.Add("big", MenuPicture(20, 20, Numbered(20, 20)));
    menu.Add("row10", MenuPicture(10, 1, Numbered(10, 1)));
    menu.Add("drag", MenuPicture(40, 40, Numbered(40, 40)));
    // 4 by 4 pixels of two bytes need 32 bytes, but the size field says 30.
    menu.Add("badsize", RawEntry(4, 4, 30, 32));
    // The size field is right at 32, but just 10 bytes follow the header.
    menu.Add("short", RawEntry(4, 4, 32, 10));
    // -4 * 4 * 2 is -32, so the size field agrees with the sides and the entry has to be refused
    // for its sign.
    menu.Add("neg", RawEntry(-4, 4, -32, 32));
    // Area and size are both 0 and agree, so a check of the size field alone would accept this
    // entry; the width itself has to be refused.
    menu.Add("wide0", RawEntry(0x40000000, 0, 0, 0));
    menu.Add("tall0", RawEntry(0, 0x40000000, 0, 0));
    folder.Write("pic\\menu.mrg", menu);
    MrgWriter menu2;
    menu2.Add("m2a", MenuPicture(2, 2, Solid(2, 2, 0x1111)));
    folder.Write("pic\\menu2.mrg", menu2);
    MrgWriter menu6, menu7;
    // The two pictures named dup differ in case and in size (2 by 2 here, 3 by 3 in menu7), so the
    // width tells which one was found.
    menu6.Add("dup", MenuPicture(2, 2, Solid(2, 2, 0x0606)));
    menu6.Add("m6", MenuPicture(2, 2, Solid(2, 2, 0x0066)));
    menu7.Add("DUP", MenuPicture(3, 3, Solid(3, 3, 0x0707)));
    folder.Write("pic\\menu6.mrg", menu6);
    folder.Write("pic\\menu7.mrg", menu7);
    MrgWriter rt2, kcom, smap;
    rt2.Add("rt2a", MenuPicture(1, 1, Solid(1, 1, 0x2222)));
    rt2.Add("rt2b", MenuPicture(1, 1, Solid(1, 1, 0x2223)));
    // Index 1 everywhere except (0, 0), which gets 0, and (1, 1), which is position 1 * 6 + 1 = 7
    // and gets 2.
    std::vector<uint8_t> idx(6 * 5, 1);
    idx[0] = 0;
    idx[7] = 2;
    kcom.Add("kc", datawriter::RlePicture(6, 5, 0, 0, {0, 0x5555, 0xAAAA}, idx));
    smap.Add("sm", MenuPicture(2, 1, Solid(2, 1, 0x3333)));
    folder.Write("pic\\rtmenu2.mrg", rt2);
    folder.Write("pic\\KComMrg.mrg", kcom);
    folder.Write("pic\\smap.mrg", smap);
  }

  // The budget counts pixels, not bytes: 40 stands for a pool of 80 bytes. The returned reference
  // is valid until the next Make, which destroys the database behind it, and a new database starts
  // with no picture loaded. Archives that a test adds must be written before this call.
  Tqm_CachePicDB& Make(int32_t budget = 100000) {
    PictureBudget = budget;
    PicDB = std::make_unique<Tqm_CachePicDB>(ShareFolder + "pic\\menu.mrg");
    return *PicDB;
  }

  DataFolder folder;
  TDirectDrawSurface target{800, 600};
};

}  // namespace

TEST_F(PicDbTest, IndexSpaceFollowsArchiveOrderAndSearchPutsMenu7BeforeMenu6) {
  Tqm_CachePicDB& db = Make();
  const int32_t menuCount = db.Archive(0).EntryCount;
  // Base(n) is the index of the first picture of archive n, so archive 1 begins right after the
  // last entry of archive 0.
  EXPECT_EQ(db.Base(1), menuCount);
  EXPECT_EQ(db.FindPicture("m2a"), menuCount);
  // KComMrg follows the last picture of rtmenu2.
  EXPECT_EQ(db.Base(12), db.Base(11) + 2);
  EXPECT_EQ(db.FindPicture("rt2b"), db.Base(12) - 1);
  EXPECT_EQ(db.FindPicture("kc"), db.Base(12));
  EXPECT_EQ(db.FindPicture("sm"), db.Base(14));
  // Archive 14 holds the single picture sm, and the index space ends right behind it.
  EXPECT_EQ(db.PictureCount, db.Base(14) + 1);
  // Both menu6 and menu7 hold "dup": menu7's is found, whatever the case.
  EXPECT_EQ(db.FindPicture("dup"), db.Base(6));
  EXPECT_EQ(db.FindPicture("Dup"), db.Base(6));
  // Archive 5 is menu6 and archive 6 is menu7. m6 is the second entry of menu6, so the dup hidden
  // by menu7 still takes up an index.
  EXPECT_EQ(db.FindPicture("m6"), db.Base(5) + 1);
  EXPECT_EQ(db.FindPicture("nothing"), -1);
  db.DrawToMem(db.FindPicture("dup"), ScreenPic, 0, 0, false);
  EXPECT_EQ(db.PictureWidth(db.FindPicture("dup")), 3);
}

TEST_F(PicDbTest, ANameAskedAgainFindsWhatItFoundAndAMissingOneIsNotedAfterAClear) {
  Tqm_CachePicDB& db = Make();
  const char* const names[] = {"m2a", "dup", "Dup", "DUP", "m6", "sm", "nothing", "kc"};
  std::vector<int32_t> first;
  for (const char* name : names) first.push_back(db.FindPicture(name));
  // Asked in reverse, so that other names come between most first and second questions. The
  // counter is unsigned: it is tested before it is lowered, and the loop ends after index 0.
  for (size_t i = std::size(names); i-- > 0;) EXPECT_EQ(db.FindPicture(names[i]), first[i]) << names[i];
  EXPECT_EQ(first[2], db.Base(6));
  EXPECT_EQ(first[4], db.Base(5) + 1);
  EXPECT_EQ(first[6], -1);
  // A new data folder forgets the notes: the missing name is noted again.
  MissingPictures.Clear();
  // The name is put together at run time, so its characters lie elsewhere than those of the
  // literal above; the answer must depend on the text, not on the address.
  EXPECT_EQ(db.FindPicture(std::string("noth") + "ing"), -1);
  ASSERT_EQ(MissingPictures.Count(), 1);
  EXPECT_NE(MissingPictures.Names()[0].find("nothing"), std::string::npos);
}

TEST_F(PicDbTest, MoreThan4500PicturesAreRefused) {
  MrgWriter many;
  // 4501 names in this archive alone pass the limit, whatever the other archives add.
  for (int i = 0; i < 4501; ++i) many.Add(JoinText({"p", std::to_string(i)}), MenuPicture(1, 1, Solid(1, 1, 1)));
  folder.Write("pic\\menu9.mrg", many);
  // The exception leaves the constructor inside Make, so PicDB is not assigned.
  EXPECT_THROW(Make(), std::out_of_range);
}

TEST_F(PicDbTest, UseCountTimeline) {
  Tqm_CachePicDB& db = Make();
  const int32_t once = db.FindPicture("a0"), every = db.FindPicture("b0"), thrice = db.FindPicture("c0");
  EXPECT_FALSE(db.IsLoaded(once));
  // Frame 1 draws all three (the third three times).
  db.DrawPicture(once, target, 0, 0, false);
  db.DrawPicture(every, target, 0, 0, false);
  for (int i = 0; i < 3; ++i) db.DrawPicture(thrice, target, 0, 0, false);
  // The first draw brings the count to 2 and each further draw in the frame adds 1, so three draws
  // give 4.
  EXPECT_EQ(db.UseOf(once), 2);
  EXPECT_EQ(db.UseOf(thrice), 4);
  db.AgePictures();
  EXPECT_EQ(db.UseOf(once), 1);
  EXPECT_EQ(db.UseOf(every), 1);
  // Frames 2 and 3 draw only one picture.
  for (int frame = 2; frame <= 3; ++frame) {
    db.DrawPicture(every, target, 0, 0, false);
    db.AgePictures();
    EXPECT_GE(db.UseOf(every), 1);
    EXPECT_LE(db.UseOf(every), 2);
  }
  // Three ageings take it from 2 through 1 and 0 to -1.
  EXPECT_EQ(db.UseOf(once), -1);  // after the ageing of the second frame without it
  // The two extra draws in frame 1 last two frames longer: 4, 3, 2, 1.
  EXPECT_EQ(db.UseOf(thrice), 1);
  db.AgePictures();
  EXPECT_EQ(db.UseOf(once), -1);  // stays at -1, still loaded
  // Reaching -1 makes a picture evictable, but its pixels stay until a compaction or a lack of
  // room removes them.
  EXPECT_TRUE(db.IsLoaded(once));
  // Drawn again before a compaction: back to 2 without reading the archive.
  const int64_t loads = db.LoadCount();
  db.DrawPicture(once, target, 0, 0, false);
  EXPECT_EQ(db.UseOf(once), 2);
  EXPECT_EQ(db.LoadCount(), loads);
  // Not drawn for three frames more: evictable, and the compaction drops it.
  for (int frame = 0; frame < 3; ++frame) {
    // The other picture is drawn each frame and stays above -1, so the compaction has one to keep
    // as well as one to drop.
    db.DrawPicture(every, target, 0, 0, false);
    db.AgePictures();
  }
  EXPECT_EQ(db.UseOf(once), -1);
  db.Compact();
  EXPECT_FALSE(db.IsLoaded(once));
  EXPECT_TRUE(db.IsLoaded(every));
  db.DrawPicture(once, target, 0, 0, false);
  // One load more: the compaction really gave up the pixels, and the picture kept in use was not
  // read again.
  EXPECT_EQ(db.LoadCount(), loads + 1);
}

TEST_F(PicDbTest, CompactClosesTheGapsAndKeepsPixels) {
  Tqm_CachePicDB& db = Make();
  const int32_t a = db.FindPicture("a0"), b = db.FindPicture("b0"), c = db.FindPicture("c0");
  for (int32_t i : {a, b, c}) db.DrawPicture(i, target, 0, 0, false);
  // 4 * 3, 5 * 2 and 6 * 4 pixels, two bytes each: 92 bytes.
  EXPECT_EQ(db.PoolUsed, (12 + 10 + 24) * 2);
  EXPECT_EQ(db.RecordCount, 3);
  // A compaction with nothing evictable changes nothing.
  db.Compact();
  EXPECT_EQ(db.RecordCount, 3);
  // Offsets are in bytes and follow the order of loading, so c0 starts behind a0 and b0 at 44.
  EXPECT_EQ(db.Slot(c).Pixels, (12 + 10) * 2);
  for (int frame = 0; frame < 3; ++frame) {
    db.DrawPicture(a, target, 0, 0, false);
    db.DrawPicture(c, target, 0, 0, false);
    db.AgePictures();
  }
  ASSERT_EQ(db.UseOf(b), -1);
  // b0 must still own a surface here, or the drop in SurfaceBytes checked after the compaction
  // would prove nothing.
  ASSERT_NE(db.Record(db.Slot(b).Record).Surface, nullptr);
  const int32_t surfaces = db.SurfaceBytes;
  db.Compact();
  EXPECT_EQ(db.RecordCount, 2);
  EXPECT_EQ(db.PoolUsed, (12 + 24) * 2);
  EXPECT_EQ(db.SurfaceBytes, surfaces - 10 * 2);
  EXPECT_FALSE(db.IsLoaded(b));
  // c0 moves down over the 20 bytes of b0, from 44 to 24.
  EXPECT_EQ(db.Slot(c).Pixels, 12 * 2);
  // Slot and record point at each other. When c0 moves from record 2 to record 1, both directions
  // have to be updated.
  EXPECT_EQ(db.Slot(c).Record, 1);
  EXPECT_EQ(db.Record(1).Picture, c);
  const std::vector<uint16_t> expected = Numbered(6, 4, 2000);
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 6; ++x) EXPECT_EQ(db.PixelAt(c, x, y), expected[static_cast<size_t>(y) * 6 + x]);
  // Position 2 * 4 + 3 = 11 is the last pixel of a0, right before the gap that was closed.
  EXPECT_EQ(db.PixelAt(a, 3, 2), Numbered(4, 3)[11]);
}

TEST_F(PicDbTest, FullPoolEvictsOnlyWhatMayGoAndNeverOverflows) {
  // Room for 40 pixels: a0 (12) + b0 (10) + c0 (24) do not all fit.
  Tqm_CachePicDB& db = Make(40);
  const int32_t a = db.FindPicture("a0"), b = db.FindPicture("b0"), c = db.FindPicture("c0");
  // A marker in the first pixel: if it survives the refused draw, nothing was written there.
  ScreenPic.Pixels[0] = 0x7777;
  db.DrawPicture(a, target, 0, 0, false);
  db.DrawPicture(b, target, 0, 0, false);
  // a0 and b0 take 44 of the 80 bytes and c0 needs 48. Both have a count above -1, so neither may
  // go.
  db.DrawToMem(c, ScreenPic, 0, 0, false);  // all in use: does not fit, draws nothing
  EXPECT_FALSE(db.IsLoaded(c));
  EXPECT_EQ(ScreenPic.Pixels[0], 0x7777);
  for (int frame = 0; frame < 3; ++frame) {
    db.DrawPicture(b, target, 0, 0, false);
    db.AgePictures();
  }
  // After three frames a0 is at -1. Without it the pool holds 20 + 48 = 68 bytes, which fits.
  db.DrawToMem(c, ScreenPic, 0, 0, false);  // a is evicted to make room
  EXPECT_TRUE(db.IsLoaded(c));
  EXPECT_FALSE(db.IsLoaded(a));
  EXPECT_EQ(ScreenPic.Pixels[0], Numbered(6, 4, 2000)[0]);
  EXPECT_LE(db.PoolUsed, 80);
  // A picture larger than the whole pool is never loaded.
  db.DrawPicture(db.FindPicture("big"), target, 0, 0, false);
  EXPECT_FALSE(db.IsLoaded(db.FindPicture("big")));
}

namespace {

// One fixed series of plain, keyed, rectangle and stretched draws, several of them crossing an
// edge of the target or of the picture. The order matters because some draws overlap; both modes
// must run the same series for their frames to be comparable.
void DrawScene(Tqm_CachePicDB& db, TDirectDrawSurface& t) {
  const int32_t a = db.FindPicture("a0"), chk = db.FindPicture("chk"), big = db.FindPicture("big");
  const int32_t row = db.FindPicture("row10"), kc = db.FindPicture("kc");
  db.DrawPicture(a, t, 10, 10, false);
  db.DrawPicture(chk, t, 30, 10, true);
  db.DrawPicture(chk, t, 50, 10, false);
  db.DrawPicture(big, t, -5, -7, true);
  // Half of the width and half of the height lie past the lower right corner of the 800 by 600
  // target.
  db.DrawPicture(big, t, 790, 590, false);
  db.DrawPicture(kc, t, 100, 10, true);
  db.DrawPictureRect(big, t, 100, 100, TRect{2, 3, 12, 9}, false);
  // The rectangle sticks out of the 8 by 8 picture on the left, top and right, so clipping also
  // has to move the target position.
  db.DrawPictureRect(chk, t, 120, 100, TRect{-2, -1, 12, 5}, true);
  db.DrawPictureRect(big, t, 795, 597, TRect{0, 0, 20, 20}, true);
  db.DrawPictureStretch(row, t, TRect{200, 200, 220, 203}, TRect{0, 0, 10, 1}, false);
  // 17 by 11 target pixels over 7 by 7 source pixels is no whole ratio, so both ways of drawing
  // must round alike.
  db.DrawPictureStretch(chk, t, TRect{300, 300, 317, 311}, TRect{1, 1, 8, 8}, true);
  db.DrawPictureStretch(big, t, TRect{-10, -10, 30, 30}, TRect{0, 0, 20, 20}, true);
  db.DrawPictureStretch(big, t, TRect{780, 590, 830, 640}, TRect{5, 5, 15, 15}, false);
}

// Draws the scene with the current PicDB, so Make must have run before. A limit of 0 keeps direct
// mode from making any surface, while the large limit lets the other mode make them all. The
// pixels are copied out because the surface ends with this function.
std::vector<uint16_t> Frame(bool directMode) {
  TDirectDrawSurface t(800, 600);
  t.Fill(0x1234);
  PicDB->DirectDrawMode = directMode;
  PicDB->SurfaceLimit = directMode ? 0 : 100000000;
  DrawScene(*PicDB, t);
  return std::vector<uint16_t>(t.Bits(), t.Bits() + 800 * 600);
}

}  // namespace

TEST_F(PicDbTest, DirectCopiesGiveTheSameFrameAsSurfaces) {
  Make();
  const std::vector<uint16_t> viaSurfaces = Frame(false);
  EXPECT_GT(PicDB->SurfaceBytes, 0);
  // A fresh database, so that the second frame does not find surfaces left by the first.
  Make();
  const std::vector<uint16_t> direct = Frame(true);
  EXPECT_EQ(PicDB->SurfaceBytes, 0);
  EXPECT_EQ(PicDB->Record(0).Surface, nullptr);
  ASSERT_EQ(viaSurfaces.size(), direct.size());
  // Counting gives one failure for the whole frame rather than up to 480000.
  size_t differing = 0;
  for (size_t i = 0; i < direct.size(); ++i) differing += viaSurfaces[i] != direct[i];
  EXPECT_EQ(differing, 0u);
  // Something was drawn at all.
  EXPECT_NE(direct[10 * 800 + 10], 0x1234);
}

TEST_F(PicDbTest, DirectModeAtTheLimitMakesNoSurface) {
  Tqm_CachePicDB& db = Make();
  db.DrawPicture(db.FindPicture("a0"), target, 0, 0, false);
  // 12 pixels of two bytes.
  ASSERT_EQ(db.SurfaceBytes, 24);
  db.DirectDrawMode = true;
  // With the limit at the bytes already in use, one more surface would exceed it.
  db.SurfaceLimit = db.SurfaceBytes;
  const int32_t b = db.FindPicture("b0");
  db.DrawPicture(b, target, 40, 40, false);
  EXPECT_EQ(db.SurfaceBytes, 24);
  EXPECT_EQ(db.Record(db.Slot(b).Record).Surface, nullptr);
  // The picture still reaches the target, copied from its pixels in the pool.
  EXPECT_EQ(target.Pixel(40, 40), Numbered(5, 2, 1000)[0]);
}

TEST_F(PicDbTest, SurfacesOverTheBudgetArePurgedByUse) {
  Tqm_CachePicDB& db = Make();
  const int32_t a = db.FindPicture("a0"), b = db.FindPicture("b0");
  // One byte less than the surfaces of a0 (24) and b0 (20) need together.
  db.SurfaceLimit = 24 + 20 - 1;
  db.DrawPicture(a, target, 0, 0, false);
  db.AgePictures();
  db.AgePictures();  // a at 0: its surface may go
  db.DrawPicture(b, target, 0, 0, false);
  // At 0 the surface may already go, while the pixels wait for -1.
  EXPECT_EQ(db.Record(db.Slot(a).Record).Surface, nullptr);
  EXPECT_TRUE(db.IsLoaded(a));  // pixels stay in the pool
  EXPECT_EQ(db.SurfaceBytes, 20);
}

TEST_F(PicDbTest, MemoryDrawsClipAndStretchRepeatsColumns) {
  Tqm_CachePicDB& db = Make();
  Tqm_PlainPic mem(30, 30);
  std::fill(mem.Pixels, mem.Pixels + 900, 0);
  db.DrawToMem(db.FindPicture("big"), mem, -10, -10, false);
  const std::vector<uint16_t> big = Numbered(20, 20);
  // Shifted by -10, the target's first pixel shows column 10 of row 10, and the picture's last
  // pixel lands on (9, 9).
  EXPECT_EQ(mem.Pixel(0, 0), big[10 * 20 + 10]);
  EXPECT_EQ(mem.Pixel(9, 9), big[19 * 20 + 19]);
  EXPECT_EQ(mem.Pixel(10, 10), 0);
  db.DrawRectToMem(db.FindPicture("big"), mem, 20, 20, TRect{4, 5, 8, 7}, false);
  // The rectangle is 4 by 2, right and bottom excluded, so it covers columns 20 to 23 and rows 20
  // and 21.
  EXPECT_EQ(mem.Pixel(20, 20), big[5 * 20 + 4]);
  EXPECT_EQ(mem.Pixel(23, 21), big[6 * 20 + 7]);
  EXPECT_EQ(mem.Pixel(24, 20), 0);

  db.DrawPictureStretch(db.FindPicture("row10"), target, TRect{0, 0, 20, 1}, TRect{0, 0, 10, 1}, false);
  const std::vector<uint16_t> row = Numbered(10, 1);
  // Source column x * 10 / 20, so each of the ten columns appears twice.
  for (int32_t x = 0; x < 20; ++x) EXPECT_EQ(target.Pixel(x, 0), row[static_cast<size_t>(x / 2)]) << x;
}

TEST_F(PicDbTest, OpaqueTestAndPixelOfLoadedPicturesOnly) {
  Tqm_CachePicDB& db = Make();
  const int32_t chk = db.FindPicture("chk");
  // Asking does not load the picture: before the first draw the answers are false and 0.
  EXPECT_FALSE(db.IsOpaqueAt(chk, 0, 0));  // not loaded yet
  EXPECT_EQ(db.PixelAt(chk, 0, 0), 0);
  db.DrawPicture(chk, target, 0, 0, true);
  EXPECT_TRUE(db.IsOpaqueAt(chk, 0, 0));
  EXPECT_FALSE(db.IsOpaqueAt(chk, 1, 0));  // black
  EXPECT_FALSE(db.IsOpaqueAt(chk, 8, 0));  // outside
  EXPECT_FALSE(db.IsOpaqueAt(chk, -1, 0));
  // -1 counts as no picture here and gives false, whereas PixelAt throws for it.
  EXPECT_FALSE(db.IsOpaqueAt(-1, 0, 0));
  // Checker adds the column to the colour: 0x4000 + 2.
  EXPECT_EQ(db.PixelAt(chk, 2, 0), 0x4002);
  EXPECT_EQ(db.PixelAt(chk, 0, 9), 0);
  EXPECT_THROW(db.IsOpaqueAt(kPictureSlots, 0, 0), std::out_of_range);
  EXPECT_THROW(db.PixelAt(-1, 0, 0), std::out_of_range);
}

TEST_F(PicDbTest, IndicesOutsideTheRangeAndMissingPictures) {
  Tqm_CachePicDB& db = Make();
  EXPECT_THROW(db.DrawPicture(kPictureSlots, target, 0, 0, false), std::out_of_range);
  EXPECT_THROW(db.DrawPictureStretch(kPictureSlots, target, TRect{0, 0, 1, 1}, TRect{0, 0, 1, 1}, false),
               std::out_of_range);
  EXPECT_THROW(db.DrawToMem(kPictureSlots, ScreenPic, 0, 0, false), std::out_of_range);
  target.Fill(0x0F0F);
  // No picture (-1) and indices past the archives draw nothing.
  db.DrawPicture(-1, target, 0, 0, false);
  db.DrawPictureRect(-1, target, 0, 0, TRect{0, 0, 5, 5}, false);
  // PictureCount is past the last picture but still below kPictureSlots, so this draws nothing
  // instead of throwing.
  db.DrawPicture(db.PictureCount, target, 0, 0, false);
  // Entries whose size field disagrees, that are short, negative, or of a
  // side too large to draw (empty by their other side) are no pictures.
  for (const char* name : {"badsize", "short", "neg", "wide0", "tall0"}) {
    const int32_t i = db.FindPicture(name);
    // The names are found like any others; the entry is judged when the picture is first needed,
    // and Bad is set then.
    ASSERT_GE(i, 0);
    db.DrawPicture(i, target, 0, 0, false);
    EXPECT_FALSE(db.IsLoaded(i)) << name;
    EXPECT_TRUE(db.Slot(i).Bad) << name;
  }
  EXPECT_EQ(target.Pixel(0, 0), 0x0F0F);
  // Refused entries must not leave a record behind either.
  EXPECT_EQ(db.RecordCount, 0);
}

TEST_F(PicDbTest, PalettisedPicturesAreExpanded) {
  Tqm_CachePicDB& db = Make();
  const int32_t kc = db.FindPicture("kc");
  Tqm_PlainPic mem(8, 8);
  // A background that is none of the palette's colours, so that left out and drawn pixels can be
  // told apart.
  std::fill(mem.Pixels, mem.Pixels + 64, 0x0101);
  db.DrawToMem(kc, mem, 0, 0, true);
  EXPECT_EQ(db.PictureWidth(kc), 6);
  EXPECT_EQ(mem.Pixel(0, 0), 0x0101);  // index 0 is black: left out
  EXPECT_EQ(mem.Pixel(1, 0), 0x5555);
  EXPECT_EQ(mem.Pixel(1, 1), 0xAAAA);
}

TEST_F(PicDbTest, DragPictureTakesTheTopLeft36Pixels) {
  Tqm_CachePicDB& db = Make();
  // The drag surface has to exist before a picture is put on it.
  CreateDragSurface();
  db.SetDragPicture(db.FindPicture("drag"));
  const std::vector<uint16_t> drag = Numbered(40, 40);
  EXPECT_EQ(DragSurface->Pixel(0, 0), drag[0]);
  EXPECT_EQ(DragSurface->Pixel(35, 35), drag[35 * 40 + 35]);
  // The picture is 40 wide and has a pixel at column 36, so a 0 here shows that the copy stopped
  // after 36.
  EXPECT_EQ(DragSurface->Pixel(36, 0), 0);
}

TEST_F(PicDbTest, CompactMovesRunsOfKeptPicturesIntact) {
  Tqm_CachePicDB& db = Make();
  // Drawn in this order, they also lie in this order in the pool. Dropping b0 and big leaves three
  // runs: a0, then c0 with chk, then row10 with drag.
  const char* const names[] = {"a0", "b0", "c0", "chk", "big", "row10", "drag"};
  std::vector<int32_t> idx;
  for (const char* n : names) idx.push_back(db.FindPicture(n));
  for (int32_t i : idx) db.DrawPicture(i, target, 0, 0, false);
  // Keep 0, 2, 3, 5 and 6: b0 and big become evictable.
  for (int frame = 0; frame < 3; ++frame) {
    for (size_t k : {0u, 2u, 3u, 5u, 6u}) db.DrawPicture(idx[k], target, 0, 0, false);
    db.AgePictures();
  }
  // Copied out before the compaction, while all seven are loaded. The second run of 176 bytes
  // moves down by just 20, so its old and new places overlap, and a careless copy would damage it.
  std::vector<std::vector<uint16_t>> before(idx.size());
  for (size_t k = 0; k < idx.size(); ++k)
    for (int32_t y = 0; y < db.PictureHeight(idx[k]); ++y)
      for (int32_t x = 0; x < db.PictureWidth(idx[k]); ++x) before[k].push_back(db.PixelAt(idx[k], x, y));
  db.Compact();
  EXPECT_EQ(db.RecordCount, 5);
  EXPECT_FALSE(db.IsLoaded(idx[1]));
  EXPECT_FALSE(db.IsLoaded(idx[4]));
  int64_t at = 0;
  for (size_t k : {0u, 2u, 3u, 5u, 6u}) {
    // No gaps are left: the offsets are 0, 24, 72, 200 and 220, and the pool ends at 3420.
    EXPECT_EQ(db.Slot(idx[k]).Pixels, at) << names[k];
    at += db.Slot(idx[k]).Size;
    size_t n = 0;
    for (int32_t y = 0; y < db.PictureHeight(idx[k]); ++y)
      for (int32_t x = 0; x < db.PictureWidth(idx[k]); ++x) ASSERT_EQ(db.PixelAt(idx[k], x, y), before[k][n++]) << names[k];
  }
  EXPECT_EQ(db.PoolUsed, at);
}
