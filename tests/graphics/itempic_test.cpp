/*
 * Checks how item pictures are found, kept in slots and drawn. An item id leads through the item
 * table to a picture number or name, from there to an archive entry, then into a slot and onto a
 * surface. The fixture writes the archives and a table in which id 1000 + n has picture number n,
 * so expected colours follow from the id. Slot counts are globals that a test must set before it
 * calls Make. Drawing goes to the DXDraw surface or to ScreenPic, depending on the routine, and
 * the tests read single pixels back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/qm_textutil.h"
#include "gamedata/item_table.h"
#include "graphics/dxsuritemdb.h"
#include "picdb_fixture.h"
#include "platform/display.h"

using datawriter::MrgWriter;
using datawriter::RawPicture;
using picture_test::DataFolder;
using picture_test::Numbered;
using picture_test::Solid;

namespace {

// Differs from the green used for the same name in add3, so one pixel tells which archive was
// used.
constexpr uint16_t kAdd7 = 0xF81F;

// Icon colour of a picture number in the item archive.
uint16_t IconColour(uint16_t number) { return static_cast<uint16_t>(0x0841 + number * 97); }

// The item of a picture number: id 1000 + number, picture name "g<number>".
uint16_t ItemOf(uint16_t number) { return static_cast<uint16_t>(1000 + number); }

// Colour 0 is the transparent key: columns 0 to 17 let the background through and columns 18 to 35
// are opaque.
std::vector<uint16_t> HalfBlack(uint16_t colour) {
  std::vector<uint16_t> px = Solid(36, 36, colour);
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 18; ++x) px[static_cast<size_t>(y) * 36 + x] = 0;
  return px;
}

// The slot counts, the item table and DXDraw are shared with other tests, so TearDown puts them
// back.
class ItemPicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MrgWriter items;
    for (uint16_t n = 1; n <= 120; ++n) {
      char name[16];
      std::snprintf(name, sizeof name, "bm%05u", static_cast<unsigned>(n));
      if (n == 99)
        items.Add(name, RawPicture(20, 20, Solid(20, 20, IconColour(n))));  // not an icon's size
      else
        items.Add(name, RawPicture(36, 36, Solid(36, 36, IconColour(n))));
      items.Add(JoinText({"g", std::to_string(n)}), RawPicture(36, 36, Numbered(36, 36, static_cast<uint16_t>(n))));
    }
    // Number 200 has a picture but no icon, since the icons stop at 120.
    items.Add("g200", RawPicture(36, 36, HalfBlack(0x7BEF)));
    std::vector<uint8_t> rgb(120 * 120 * 3);
    for (size_t i = 0; i < rgb.size(); i += 3) rgb[i] = 255;  // red
    items.Add("jg00007", datawriter::JpegPicture(120, 120, rgb));
    folder.Write("pic\\items.mrg", items);
    MrgWriter add3, add7;
    add3.Add("bm00050", RawPicture(36, 36, Solid(36, 36, 0x07E0)));
    // The name is in capitals on purpose; the lookup for "bm00050" must still find it.
    add7.Add("BM00050", RawPicture(36, 36, Solid(36, 36, kAdd7)));
    folder.Write("pic\\add3.mrg", add3);
    folder.Write("pic\\add7.mrg", add7);

    // The item table: ids 1001 .. 1200 with picture numbers 1 .. 200.
    gamedata::ItemCount = 200;
    for (uint16_t n = 1; n <= 200; ++n) {
      gamedata::ItemDataRec& r = gamedata::ItemRecords[n];
      // Starts from an empty record so that nothing set by an earlier test stays in it.
      r = gamedata::ItemDataRec{};
      r.SetName("item");
      r.SetItemId(ItemOf(n));
      r.SetPictureNumber(n);
      r.SetPictureName(JoinText({"g", std::to_string(n)}));
    }
    // The id index is built from the records, so it must be filled after all the ids are set.
    gamedata::FillItemIdIndex();
    DXDraw = &draw;
  }
  void TearDown() override {
    // The surface belongs to the fixture and goes with it, so the global must not keep pointing
    // there.
    DXDraw = nullptr;
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
    IconSlotCount = 100;
    ItemPicSlotCount = 40;
  }
  // Replaces the global object, which ends any reference from an earlier call.
  Tqm_DXSurItemDB& Make(bool atlas = false) {
    ItemPicDB = std::make_unique<Tqm_DXSurItemDB>(atlas);
    ItemPicDB->OpenArchives(ShareFolder + "pic\\items.mrg");
    return *ItemPicDB;
  }

  DataFolder folder;
  TDXDraw draw;
};

}  // namespace

TEST_F(ItemPicTest, IconSlotsCycleRoundRobinOnceAllAreTaken) {
  Tqm_DXSurItemDB& db = Make();
  ASSERT_EQ(db.IconCount(), 100);
  for (uint16_t n = 1; n <= 100; ++n) db.DrawItem(0, 0, ItemOf(n), 0, true);
  // IconNext names the slot filled last, not the next free one. Item 100 lies in slot 99; item 101
  // then wraps round to slot 0 and item 102 takes slot 1.
  EXPECT_EQ(db.IconNext, 99);
  EXPECT_EQ(db.Icon(99).Item, ItemOf(100));
  // Drawing an item already held changes nothing.
  db.DrawItem(0, 0, ItemOf(40), 0, true);
  EXPECT_EQ(db.IconNext, 99);
  db.DrawItem(0, 0, ItemOf(101), 0, true);
  EXPECT_EQ(db.IconNext, 0);
  EXPECT_EQ(db.Icon(0).Item, ItemOf(101));
  EXPECT_EQ(db.Icon(0).Picture.Pixel(5, 5), IconColour(101));
  db.DrawItem(0, 0, ItemOf(102), 0, true);
  EXPECT_EQ(db.Icon(1).Item, ItemOf(102));
}

// An id of 0 also marks an empty slot. Drawing item 0 therefore leaves slot 0 empty and IconNext
// unmoved, and the next real item takes that slot.
TEST_F(ItemPicTest, ItemZeroIsNeverKept) {
  Tqm_DXSurItemDB& db = Make();
  db.DrawItem(0, 0, 0, 0, true);
  db.DrawItem(0, 0, 0, 0, true);
  EXPECT_EQ(db.Icon(0).Item, 0);
  EXPECT_EQ(db.IconNext, 0);
  db.DrawItem(0, 0, ItemOf(3), 0, true);
  EXPECT_EQ(db.Icon(0).Item, ItemOf(3));
}

TEST_F(ItemPicTest, NamesFromThePictureNumberAndHigherAddOnArchivesWin) {
  Tqm_DXSurItemDB& db = Make();
  // Numbers are padded to five digits, enough for the largest 16-bit value, 65535.
  EXPECT_EQ(Tqm_DXSurItemDB::IconName(7), "bm00007");
  EXPECT_EQ(Tqm_DXSurItemDB::JpegName(7), "jg00007");
  EXPECT_EQ(Tqm_DXSurItemDB::IconName(65535), "bm65535");
  db.DrawItem(100, 100, ItemOf(7), 0, true);
  EXPECT_EQ(draw.Surface.Pixel(110, 110), IconColour(7));
  db.DrawItem(200, 100, ItemOf(50), 0, true);
  EXPECT_EQ(draw.Surface.Pixel(210, 110), kAdd7);
  int32_t a = -1, e = -1;
  // Passes back the archive number: 7 for the add7 archive, which wins over add3, and 0 for the
  // main one.
  ASSERT_TRUE(db.FindArchivePicture("bm00050", a, e));
  EXPECT_EQ(a, 7);
  ASSERT_TRUE(db.FindArchivePicture("bm00051", a, e));
  EXPECT_EQ(a, 0);
}

TEST_F(ItemPicTest, IconsOfAnotherSizeOrMissingKeepThePreviousPixels) {
  // With a single slot each new item lands on the previous item's pixels, which makes leftovers
  // visible.
  IconSlotCount = 1;
  Tqm_DXSurItemDB& db = Make();
  db.DrawItem(0, 0, ItemOf(5), 0, true);
  db.DrawItem(0, 0, ItemOf(99), 0, true);  // a 20 x 20 entry
  // The slot is marked with the new item even though its pixels were not replaced.
  EXPECT_EQ(db.Icon(0).Item, ItemOf(99));
  EXPECT_EQ(db.Icon(0).Picture.Width, 36);
  EXPECT_EQ(db.Icon(0).Picture.Pixel(30, 30), IconColour(5));
  db.DrawItem(0, 0, ItemOf(150), 0, true);  // no bm00150 anywhere
  EXPECT_EQ(db.Icon(0).Picture.Pixel(30, 30), IconColour(5));
}

TEST_F(ItemPicTest, AtlasDrawsTheSameIconsAsTheKeyedCopy) {
  for (bool atlas : {false, true}) {
    Tqm_DXSurItemDB& db = Make(atlas);
    draw.Surface.Fill(0x1111);
    // Neighbouring icons overlap and later ones lie on top, so the pixel checked belongs to the
    // last icon drawn here, at (675, 450).
    for (uint16_t n = 1; n <= 45; ++n) db.DrawItem(n * 15, n * 10, ItemOf(n), 0, true);
    // Only 20 columns and 10 rows of this icon fit on the 800 x 600 surface.
    db.DrawItem(780, 590, ItemOf(46), 0, true);  // clipped at the edge
    EXPECT_EQ(db.Atlas() != nullptr, atlas);
    EXPECT_EQ(draw.Surface.Pixel(15 * 45 + 2, 450 + 2), IconColour(45));
    EXPECT_EQ(draw.Surface.Pixel(799, 599), IconColour(46));
    EXPECT_EQ(draw.Surface.Pixel(0, 0), 0x1111);
  }
}

// The 27 x 27 copy takes three of every four rows and columns of the 36 x 36 picture. Row r comes
// from r + r / 3, so 3 comes from 4, 6 from 8 and 26 from 34; source rows 3, 7 and so on to 35 are
// left out. The column formula gives the same numbers in another form: column 5 comes from 4 * 1 +
// 2 = 6.
TEST_F(ItemPicTest, SmallPictureDropsEveryFourthRowAndColumn) {
  Tqm_DXSurItemDB& db = Make();
  db.DrawSmallItemPicture(0, 0, 0, 0, ItemOf(9));
  const ItemPicSlot& slot = db.PicSlot(0);
  ASSERT_EQ(slot.Item, ItemOf(9));
  std::vector<int> rows;
  for (int r = 0; r < 27; ++r) {
    rows.push_back(r + r / 3);
    for (int c = 0; c < 27; ++c)
      EXPECT_EQ(slot.Pic27.Pixel(c, r), slot.Pic36.Pixel(4 * (c / 3) + c % 3, r + r / 3)) << c << "," << r;
  }
  EXPECT_EQ(rows.front(), 0);
  EXPECT_EQ(rows[3], 4);
  EXPECT_EQ(rows[6], 8);
  EXPECT_EQ(rows.back(), 34);
}

// The first two arguments are the mouse position, the next two the corner of the picture. The
// answer is true when the mouse is outside the picture or over a transparent pixel, and false over
// an opaque one. The picture is drawn whatever the answer.
TEST_F(ItemPicTest, ArchivePictureDrawIntoScreenAndAnswersTheHitTest) {
  Tqm_DXSurItemDB& db = Make();
  std::fill(ScreenPic.Pixels, ScreenPic.Pixels + 800 * 600, 0x2222);
  // g200: left half black.
  EXPECT_TRUE(db.DrawItemPicture(105, 205, 100, 200, ItemOf(200)));   // black pixel
  EXPECT_FALSE(db.DrawItemPicture(130, 205, 100, 200, ItemOf(200)));  // opaque pixel
  EXPECT_TRUE(db.DrawItemPicture(99, 205, 100, 200, ItemOf(200)));    // outside
  EXPECT_EQ(ScreenPic.Pixel(105, 205), 0x2222);
  EXPECT_EQ(ScreenPic.Pixel(130, 205), 0x7BEF);
  db.DrawItemPictureCentred(400, 300, ItemOf(200));
  // A 36-pixel picture centred on 400 starts at 382. Column 30 is in its opaque half, column 2 in
  // the transparent one.
  EXPECT_EQ(ScreenPic.Pixel(400 - 18 + 30, 300 - 18), 0x7BEF);
  EXPECT_EQ(ScreenPic.Pixel(400 - 18 + 2, 300 - 18), 0x2222);
}

TEST_F(ItemPicTest, ShadowOnlyForItemsInASlotAndRemadeWhenTheSlotChanges) {
  ItemPicSlotCount = 1;
  Tqm_DXSurItemDB& db = Make();
  std::fill(ScreenPic.Pixels, ScreenPic.Pixels + 800 * 600, 0);
  db.DrawItemShadow(0, 0, 10, 10, ItemOf(1), 0, 1);  // never drawn: nothing
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(ScreenPic.Pixel(10 + x, 10 + y), 0);
  // Drawn far from the area checked, only to bring the item into the slot.
  db.DrawItemPicture(0, 0, 500, 500, ItemOf(1));
  db.DrawItemShadow(0, 0, 10, 10, ItemOf(1), 0, 1);
  EXPECT_EQ(ScreenPic.Pixel(10, 10), kShadowColour);
  // The shadow leaves out pixels: column 0 of the top row is set, column 1 is not.
  EXPECT_EQ(ScreenPic.Pixel(11, 10), 0);
  db.DrawItemShadow(0, 0, 100, 10, ItemOf(1), 0, 2);
  // With a last argument of 2 the shadow covers 27 x 27 pixels, so offset 26 is its last and 28
  // lies outside.
  EXPECT_EQ(ScreenPic.Pixel(100 + 26, 10 + 26), kShadowColour);
  EXPECT_EQ(ScreenPic.Pixel(100 + 28, 10 + 28), 0);
  // The slot takes another item whose left half is black: its shadow follows it.
  db.DrawItemPicture(0, 0, 500, 500, ItemOf(200));
  std::fill(ScreenPic.Pixels, ScreenPic.Pixels + 800 * 600, 0);
  db.DrawItemShadow(0, 0, 10, 10, ItemOf(200), 0, 2);
  EXPECT_EQ(ScreenPic.Pixel(10 + 2, 10 + 2), 0);
  // In the reduced size column 20 comes from source column 26, in the opaque half, while column 2
  // comes from the transparent one.
  EXPECT_EQ(ScreenPic.Pixel(10 + 20, 10 + 2), kShadowColour);
}

TEST_F(ItemPicTest, JpegPictureDecodesOncePerItemAndMissingKeepsThePrevious) {
  Tqm_DXSurItemDB& db = Make();
  db.DrawItemJpeg(100, 100, ItemOf(7), 0);
  db.DrawItemJpeg(100, 100, ItemOf(7), 0);
  // The second draw of the same item reuses the decoded picture.
  EXPECT_EQ(db.JpegDecodes(), 1);
  EXPECT_EQ(db.JpegItem, ItemOf(7));
  const uint16_t p = draw.Surface.Pixel(160, 160);
  // The source is pure red; these limits leave room for JPEG loss.
  EXPECT_GE(p >> 11, 28);
  EXPECT_LE(p & 0x1F, 3);
  draw.Surface.Fill(0);
  db.DrawItemJpeg(300, 100, ItemOf(8), 0);  // no jg00008: the red picture stays
  // The item number moves on although the old pixels stay.
  EXPECT_EQ(db.JpegItem, ItemOf(8));
  EXPECT_EQ(draw.Surface.Pixel(360, 160), p);
  Tqm_PlainPic loaded;
  db.LoadItemJpegTo(ItemOf(7), loaded);
  EXPECT_EQ(loaded.Width, 120);
  EXPECT_EQ(loaded.Pixel(60, 60), p);
}

TEST_F(ItemPicTest, DragPictureFollowsTheMouseOnTheVisibleSurfaceForOneFrame) {
  platform::Display display;
  ASSERT_TRUE(display.Open({"", true}));
  // Declared after the display it uses, so it is destroyed first.
  TDXDraw shown(&display);
  DXDraw = &shown;
  CreateDragSurface();
  for (bool atlas : {false, true}) {
    Tqm_DXSurItemDB& db = Make(atlas);
    shown.Surface.Fill(0x0001);
    db.SetDragPicture(ItemOf(12));
    EXPECT_EQ(DragSurface->Pixel(20, 20), IconColour(12));
    db.DrawDragPicture(100, 50);
    shown.Flip();
    EXPECT_EQ(display.LastPixel(101, 51), IconColour(12));
    // The picture covers x 100 to 135, so 99 and 136 are the first columns outside it.
    EXPECT_EQ(display.LastPixel(99, 51), 0x0001);
    EXPECT_EQ(display.LastPixel(136, 51), 0x0001);
    // The back surface never received the drag picture, so a flip without a new DrawDragPicture
    // shows the plain background.
    shown.Flip();  // not drawn again after the flip: gone
    EXPECT_EQ(display.LastPixel(101, 51), 0x0001);
  }
  // The global must leave the local object before that goes out of scope.
  DXDraw = &draw;
}

TEST_F(ItemPicTest, PicRectCopiesKeyedAndClipped) {
  Tqm_DXSurItemDB& db = Make();
  Tqm_PlainPic pic(8, 8);
  for (int i = 0; i < 64; ++i) pic.Pixels[i] = i % 2 ? 0 : static_cast<uint16_t>(0x100 + i);
  draw.Surface.Fill(0x0F0F);
  // Source and target move together: (796, 10) takes source (2, 2), index 2 * 8 + 2 = 18, and
  // (798, 11) takes (4, 3), index 28. The rectangle is 6 wide, but only 4 columns fit before the
  // edge at 800.
  db.DrawPicRect(796, 10, pic, TRect{2, 2, 8, 4});
  EXPECT_EQ(draw.Surface.Pixel(796, 10), 0x100 + 18);
  EXPECT_EQ(draw.Surface.Pixel(797, 10), 0x0F0F);  // key 0 left out
  EXPECT_EQ(draw.Surface.Pixel(798, 11), 0x100 + 28);
}
