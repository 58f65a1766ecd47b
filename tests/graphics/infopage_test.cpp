/*
 * Checks the full-screen information pages, the portrait lookup and the startup mask pictures
 * against small archives written for each test. A DataFolder supplies the share folder, the
 * archives go into it, and only then is a Tqm_CachePicDB built on pic\menu.mrg. Drawing a page
 * decodes it, keeps it on a surface and blits that to the target; the tests follow this through
 * the public counters for decodes, uses and surface bytes. PicDB is a global that the page tests
 * replace with a new object, while the portrait test uses a local one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "base/qm_textutil.h"
#include "graphics/cachepicdb.h"
#include "graphics/maskpics.h"
#include "picdb_fixture.h"

using datawriter::MrgWriter;
using picture_test::DataFolder;
using picture_test::Solid;

namespace {

// An 800 x 600 page of one colour (made once per colour).
const datawriter::Bytes& Page(uint8_t r, uint8_t g, uint8_t b) {
  // Encoding an 800 x 600 JPEG is slow, so finished pages are kept for the whole run. References
  // into a std::map stay valid when more pages are added, which makes returning one sound.
  static std::map<uint32_t, datawriter::Bytes> made;
  const uint32_t key = static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
  auto it = made.find(key);
  if (it != made.end()) return it->second;
  std::vector<uint8_t> rgb(800 * 600 * 3);
  for (size_t i = 0; i < rgb.size(); i += 3) {
    rgb[i] = r;
    rgb[i + 1] = g;
    rgb[i + 2] = b;
  }
  return made[key] = datawriter::JpegPicture(800, 600, rgb);
}

// Channels of an RGB565 pixel scaled to 0..255.
int Red(uint16_t p) { return (p >> 11) * 255 / 31; }
int Green(uint16_t p) { return ((p >> 5) & 63) * 255 / 63; }
int Blue(uint16_t p) { return (p & 31) * 255 / 31; }
// Allows for JPEG loss and the coarse RGB565 steps. One step of red or blue is about 8 of 255, so
// two steps off still match; green steps are about 4, so five still match.
bool IsColour(uint16_t p, int r, int g, int b) {
  return std::abs(Red(p) - r) < 24 && std::abs(Green(p) - g) < 24 && std::abs(Blue(p) - b) < 24;
}

// The first archive holds three entries, so the only page of the second gets number 3. Adding an
// entry to the first one shifts that number, which several tests expect. The entry "zz" starts
// like a JPEG but cannot be decoded.
void WritePages(const DataFolder& folder, const std::string& secondArchive) {
  MrgWriter first;
  first.Add("p0", Page(255, 0, 0));
  first.Add("p1", Page(0, 255, 0));
  first.Add("zz", datawriter::Bytes{0xFF, 0xD8, 0xFF, 0x00, 1, 2, 3});
  folder.Write("pic\\newinfo.mrg", first);
  MrgWriter second;
  second.Add("q0", Page(0, 0, 255));
  folder.Write(secondArchive, second);
  MrgWriter menu;
  menu.Add("x", datawriter::MenuPicture(1, 1, Solid(1, 1, 1)));
  folder.Write("pic\\menu.mrg", menu);
}

class InfoPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WritePages(folder, "newinfo2.mrg");
    PicDB = std::make_unique<Tqm_CachePicDB>(ShareFolder + "pic\\menu.mrg");
  }
  DataFolder folder;
  TDirectDrawSurface target{800, 600};
};

}  // namespace

// The lookup ignores letter case and answers -1 for an unknown name. Opposite corners are checked
// to show that the page covers the whole target.
TEST_F(InfoPageTest, PagesOfTheSecondArchiveFollowTheFirst) {
  Tqm_CachePicDB& db = *PicDB;
  EXPECT_EQ(db.FindNewInfo("p0"), 0);
  EXPECT_EQ(db.FindNewInfo("P1"), 1);
  EXPECT_EQ(db.FindNewInfo("q0"), 3);
  EXPECT_EQ(db.FindNewInfo("none"), -1);
  db.DrawNewInfo(3, target);
  EXPECT_TRUE(IsColour(target.Pixel(0, 0), 0, 0, 255));
  EXPECT_TRUE(IsColour(target.Pixel(799, 599), 0, 0, 255));
  db.DrawNewInfo(1, target);
  EXPECT_TRUE(IsColour(target.Pixel(400, 300), 0, 255, 0));
}

TEST(InfoPageLayout, SecondArchiveLiesInPicOnlyInTheSharedLayout) {
  struct Case {
    const char* leaf;
    const char* written;
    bool found;
  } cases[] = {{"share", "pic\\newinfo2.mrg", true},
               {"share", "newinfo2.mrg", false},
               {"data", "pic\\newinfo2.mrg", false},
               {"data", "newinfo2.mrg", true}};
  for (const Case& c : cases) {
    DataFolder folder(c.leaf);
    WritePages(folder, c.written);
    // Built after the archives are written, so each case works on its own folder. When the second
    // archive is not found, "q0" does not get number 3.
    PicDB = std::make_unique<Tqm_CachePicDB>(ShareFolder + "pic\\menu.mrg");
    EXPECT_EQ(PicDB->FindNewInfo("q0") == 3, c.found) << c.leaf << " " << c.written;
  }
}

TEST_F(InfoPageTest, HeldPageWithLiveSurfaceOnlyBlits) {
  Tqm_CachePicDB& db = *PicDB;
  db.DrawNewInfo(0, target);
  ASSERT_NE(db.NewInfoSurface, nullptr);
  // 800 * 600 pixels of two bytes each.
  EXPECT_EQ(db.SurfaceBytes, 960000);
  EXPECT_EQ(db.PageDecodes, 1);
  // Clearing the target first makes the final colour check prove that the second draw painted
  // again.
  target.Fill(0);
  db.DrawNewInfo(0, target);
  EXPECT_EQ(db.PageDecodes, 1);
  // Filling the surface sets the use count to 2, and a draw from the live surface adds one.
  EXPECT_EQ(db.NewInfoUse, 3);
  EXPECT_TRUE(IsColour(target.Pixel(10, 10), 255, 0, 0));
}

// The use count runs 2, 1, 0, -1 over three ageings, and the surface is freed only when it falls
// below zero. NewInfoIndex keeps the page number, which is how the redraw can refill a new surface
// from the page already decoded: PageDecodes stays at 1 and the count starts again at 2.
TEST_F(InfoPageTest, AgeingFreesTheSurfaceAndRedrawRefillsWithoutDecoding) {
  Tqm_CachePicDB& db = *PicDB;
  db.DrawNewInfo(0, target);
  db.AgePictures();
  EXPECT_EQ(db.NewInfoUse, 1);
  db.AgePictures();
  EXPECT_NE(db.NewInfoSurface, nullptr);
  db.AgePictures();
  EXPECT_EQ(db.NewInfoUse, -1);
  EXPECT_EQ(db.NewInfoSurface, nullptr);
  EXPECT_EQ(db.SurfaceBytes, 0);
  EXPECT_EQ(db.NewInfoIndex, 0);
  target.Fill(0);
  db.DrawNewInfo(0, target);
  EXPECT_EQ(db.PageDecodes, 1);
  EXPECT_NE(db.NewInfoSurface, nullptr);
  EXPECT_EQ(db.NewInfoUse, 2);
  EXPECT_TRUE(IsColour(target.Pixel(700, 500), 255, 0, 0));
}

// In direct mode the page reaches the target without a surface, so no surface bytes are counted.
TEST_F(InfoPageTest, DirectModeCopiesWithoutSurface) {
  Tqm_CachePicDB& db = *PicDB;
  db.DirectDrawMode = true;
  db.DrawNewInfo(1, target);
  EXPECT_EQ(db.NewInfoSurface, nullptr);
  EXPECT_EQ(db.SurfaceBytes, 0);
  EXPECT_TRUE(IsColour(target.Pixel(799, 0), 0, 255, 0));
}

TEST_F(InfoPageTest, PurgeFreesAnUnusedPageSurface) {
  Tqm_CachePicDB& db = *PicDB;
  db.DrawNewInfo(0, target);
  db.AgePictures();
  // A purge spares a surface whose use count is still above zero. After one more ageing the count
  // is 0 and the purge frees it, one ageing earlier than AgePictures alone would.
  db.PurgeSurfaces();
  EXPECT_NE(db.NewInfoSurface, nullptr);  // use 1
  db.AgePictures();
  db.PurgeSurfaces();
  EXPECT_EQ(db.NewInfoSurface, nullptr);
  EXPECT_EQ(db.SurfaceBytes, 0);
}

TEST_F(InfoPageTest, UndecodableAndUnknownPagesShowBlack) {
  Tqm_CachePicDB& db = *PicDB;
  db.DrawNewInfo(0, target);
  // The sentinel colour shows that black was really painted and not merely left over.
  target.Fill(0x1234);
  db.DrawNewInfo(db.FindNewInfo("zz"), target);  // not a picture: not the previous page's bytes
  EXPECT_EQ(target.Pixel(0, 0), 0);
  EXPECT_EQ(target.Pixel(799, 599), 0);
  target.Fill(0x1234);
  db.DrawNewInfo(db.FindNewInfo("none"), target);
  EXPECT_EQ(target.Pixel(400, 300), 0);
  db.DrawNewInfo(99, target);
  EXPECT_EQ(target.Pixel(400, 300), 0);
}

// A picture number is the base of its archive plus the entry's position, so "hgd305", first in the
// second archive, is Base(1) + 0. A face without a picture of its own falls back to the shorter
// name: face 7 gives "hbd00".
TEST(PortraitTable, FacesComeFromTheFirstTwoArchivesAndGroupFourFromAll) {
  DataFolder folder;
  MrgWriter menu, menu2, menu3;
  const auto pic = datawriter::MenuPicture(1, 1, Solid(1, 1, 1));
  menu.Add("hbd001", pic);
  menu.Add("hbd00", pic);
  menu2.Add("hgd305", pic);
  menu3.Add("hbd102", pic);   // groups 0..3 are not looked up in menu3
  menu3.Add("Nhg012", pic);   // group 4 is
  menu3.Add("hgd4001", pic);  // kind 0, face 2 of group 4
  folder.Write("pic\\menu.mrg", menu);
  folder.Write("pic\\menu2.mrg", menu2);
  folder.Write("pic\\menu3.mrg", menu3);
  Tqm_CachePicDB db(ShareFolder + "pic\\menu.mrg");
  EXPECT_EQ(db.PictureTable(0, 0, 1), db.FindPicture("hbd001"));
  EXPECT_EQ(db.PictureTable(0, 0, 7), db.FindPicture("hbd00"));
  EXPECT_EQ(db.PictureTable(0, 0, 16), db.PictureTable(0, 0, 7));
  EXPECT_EQ(db.PictureTable(1, 3, 5), db.Base(1) + 0);
  EXPECT_EQ(db.PictureTable(0, 1, 2), -1);
  EXPECT_EQ(db.PictureTable(1, 4, 12), db.FindPicture("Nhg012"));
  EXPECT_EQ(db.PictureTable(0, 4, 2), db.FindPicture("hgd4001"));
  EXPECT_EQ(db.PictureTable(0, 4, 1), -1);
  // Arguments out of range raise, whereas a valid place without a picture gives -1. Kind 2, face
  // 0, group 5, face 17 and kind -1 each break one limit.
  for (auto [k, g, f] : {std::tuple{2, 0, 1}, {0, 0, 0}, {0, 5, 1}, {0, 0, 17}, {-1, 0, 1}})
    EXPECT_THROW(db.PictureTable(k, g, f), std::out_of_range) << k << g << f;
  // A portrait that no archive holds draws nothing rather than raising.
  TDirectDrawSurface target(800, 600);
  EXPECT_NO_THROW(db.DrawPicture(db.PictureTable(0, 4, 1), target, 0, 0, true));
}

TEST(MaskPictures, EightEntriesInOrderAndAMissingArchiveLeavesThemEmpty) {
  {
    DataFolder folder;
    MrgWriter mask;
    // Width and colour both carry the entry number, so a swapped entry shows at once.
    for (int i = 0; i < 8; ++i)
      mask.Add(JoinText({"m", std::to_string(i)}),
               datawriter::RawPicture(2 + i, 3, Solid(2 + i, 3, static_cast<uint16_t>(100 + i))));
    folder.Write("pic\\mask.mrg", mask);
    EXPECT_TRUE(LoadStartupPictures());
    for (int kind = 1; kind <= 4; ++kind)
      for (int frame = 0; frame < 2; ++frame) {
        // Two frames for each kind: kind 3, frame 1 is entry 5, which is 7 wide and has colour
        // 105.
        const int entry = (kind - 1) * 2 + frame;
        Tqm_PlainPic* p = MaskPicture(kind, frame);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Width, 2 + entry);
        EXPECT_EQ(p->Pixel(0, 0), 100 + entry);
      }
    EXPECT_EQ(&MaskPic3[1], MaskPicture(3, 1));
    EXPECT_EQ(MaskPicture(5, 0), nullptr);
  }
  {
    // The first folder is gone by now. Loading again without an archive must also empty the
    // pictures that the first load filled.
    DataFolder folder;
    EXPECT_FALSE(LoadStartupPictures());
    EXPECT_EQ(MaskPic1[0].Width, 0);
    EXPECT_FALSE(MaskPic1[0].Allocated);
  }
  FreeStartupPictures();
}
