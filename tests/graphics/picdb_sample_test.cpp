// The sample data tree: the generator writes it, and the picture classes read
// every picture the code asks for back from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/item_table.h"
#include "gendata/generator.h"
#include "gendata/pictures_look.h"
#include "gendata/pictures_overlays.h"
#include "gendata/pictures_panel2.h"
#include "gendata/pictures_portraits.h"
#include "gendata/pictures_samples.h"
#include "gendata/pictures_worldmap.h"
#include "graphics/cachepicdb.h"
#include "graphics/dxsuritemdb.h"
#include "graphics/maskpics.h"
#include "graphics/mrgfile.h"
#include "picdb_fixture.h"
#include "platform/paths.h"
#include "support/sample_families.h"
#include "support/source_dir.h"

using picture_test::DataFolder;

namespace {

bool Near565(uint16_t p, uint32_t rgb, int tolerance = 40) {
  const int r = (p >> 11) * 255 / 31, g = ((p >> 5) & 63) * 255 / 63, b = (p & 31) * 255 / 31;
  return std::abs(r - static_cast<int>(rgb >> 16 & 0xFF)) <= tolerance &&
         std::abs(g - static_cast<int>(rgb >> 8 & 0xFF)) <= tolerance &&
         std::abs(b - static_cast<int>(rgb & 0xFF)) <= tolerance;
}

}  // namespace

TEST(SampleData, PicturesOfTheGeneratedTreeReadBack) {
  DataFolder folder;
  test_support::LinkFamilies(folder.Root(), "pictures_");

  // ---- interface pictures -------------------------------------------------
  PictureBudget = 64000000;  // every sample picture at once
  PicDB = std::make_unique<Tqm_CachePicDB>(ShareFolder + "pic\\menu.mrg");
  Tqm_CachePicDB& db = *PicDB;
  int32_t total = 0;
  const auto& archives = gendata::InterfaceArchives();
  ASSERT_EQ(archives.size(), 15u);
  for (size_t a = 0; a < archives.size(); ++a) {
    EXPECT_EQ(db.Archive(static_cast<int32_t>(a)).EntryCount, static_cast<int32_t>(archives[a].pictures.size()))
        << archives[a].file;
    total += static_cast<int32_t>(archives[a].pictures.size());
    for (const gendata::SamplePicture& p : archives[a].pictures) {
      const int32_t i = db.FindPicture(p.name);
      ASSERT_GE(i, 0) << p.name;
      if (p.name == "dup67" && a == 5) {  // menu7's picture of the name is found
        EXPECT_EQ(i, db.Base(6) + db.Archive(6).FindEntry(p.name));
        continue;
      }
      Tqm_PlainPic mem(p.width, p.height);
      db.DrawToMem(i, mem, 0, 0, false);
      EXPECT_EQ(db.PictureWidth(i), p.width) << p.name;
      EXPECT_EQ(db.PictureHeight(i), p.height) << p.name;
      // Drawn pictures (the windows' look, the control panel, the emote
      // faces, the world map, the command panel, the inventory window, the
      // character sheets, the auction house, the widget kits, the lottery, the
      // mall, the sailing panel) read back pixel for pixel (0 is transparent); the others are
      // filled with their sample colour.
      std::vector<uint16_t> want;
      if (gendata::IsWorldMapPicture(p.name))
        want = gendata::DrawWorldMapPicture(p.name, p.width, p.height);
      else if (gendata::IsEmotePicture(p.name))
        want = gendata::DrawEmotePicture(p.name, p.width, p.height);
      else if (gendata::IsControlPicture(p.name, p.width, p.height))
        want = gendata::DrawControlPicture(p.name);
      else if (gendata::HasPanelLook(p.name))
        want = gendata::DrawPanelPicture(p.name, p.width, p.height);
      else if (gendata::IsCommandPicture(p.name, p.width, p.height))
        want = gendata::DrawCommandPicture(p.name, p.width, p.height);
      else if (gendata::IsInventoryPicture(p.name, p.width, p.height))
        want = gendata::DrawInventoryPicture(p.name);
      else if (gendata::IsSheetPicture(p.name, p.width, p.height))
        want = gendata::DrawSheetPicture(p.name);
      else if (gendata::IsAuctionPicture(p.name, p.width, p.height))
        want = gendata::DrawAuctionPicture(p.name);
      else if (gendata::IsKitPicture(p.name, p.width, p.height))
        want = gendata::DrawKitPicture(p.name);
      else if (gendata::IsLotteryPicture(p.name, p.width, p.height))
        want = gendata::DrawLotteryPicture(p.name);
      else if (gendata::IsMallPicture(p.name, p.width, p.height))
        want = gendata::DrawMallPicture(p.name);
      else if (gendata::IsSailingPicture(p.name, p.width, p.height))
        want = gendata::DrawSailingPicture(p.name);
      else if (gendata::IsPanel2Picture(p.name, p.width, p.height))
        want = gendata::DrawPanel2Picture(p.name, p.width, p.height);
      else if (gendata::IsPortraitPicture(p.name, p.width, p.height))
        want = gendata::DrawPortraitPicture(p.name, p.width, p.height);
      else if (gendata::HasLook(p.name))
        want = gendata::DrawLookPicture(p.name, p.width, p.height);
      if (!want.empty()) {
        int32_t wrong = 0;
        for (int32_t y = 0; y < p.height; ++y)
          for (int32_t x = 0; x < p.width; ++x) {
            const uint16_t w = want[static_cast<size_t>(y) * p.width + x];
            if (w != 0 && db.PixelAt(i, x, y) != w) ++wrong;
          }
        EXPECT_EQ(wrong, 0) << p.name;
      } else if (p.width > 2 && p.height > 2) {
        EXPECT_EQ(mem.Pixel(p.width / 2, p.height / 2), gendata::SampleColour(p.name)) << p.name;
      }
    }
  }
  EXPECT_EQ(db.PictureCount, total);
  // Simplified forms are told apart by their frame.
  for (const char* name : {"npg001", "brd001", "crt003", "Btn_Eat", "ver001"}) {
    const int32_t plain = db.FindPicture(name), simplified = db.FindPicture(std::string(name) + "s");
    ASSERT_GE(simplified, 0) << name;
    db.DrawToMem(plain, ScreenPic, 0, 0, false);
    EXPECT_EQ(db.PixelAt(plain, 1, 0), gendata::kTraditionalFrame) << name;
    db.DrawToMem(simplified, ScreenPic, 0, 0, false);
    EXPECT_EQ(db.PixelAt(simplified, 1, 0), gendata::kSimplifiedFrame) << name;
  }
  // The portrait table is complete.
  for (int kind = 0; kind < 2; ++kind)
    for (int group = 0; group < 5; ++group)
      for (int face = 1; face <= 16; ++face) EXPECT_GE(db.PictureTable(kind, group, face), 0) << kind << group << face;
  EXPECT_EQ(db.PictureTable(0, 0, 7), db.FindPicture("hbd00"));
  EXPECT_EQ(db.PictureTable(0, 0, 16), db.PictureTable(0, 0, 7));
  EXPECT_EQ(db.PictureTable(1, 4, 12), db.FindPicture("Nhg012"));
  EXPECT_EQ(db.PictureTable(1, 2, 3), db.FindPicture("hgd203"));
  EXPECT_GE(db.FindPicture("101s"), 0);

  // ---- information pages --------------------------------------------------
  TDirectDrawSurface screen(800, 600);
  int32_t page = 0;
  for (const auto* names : {&gendata::FirstPageNames(), &gendata::SecondPageNames()})
    for (const std::string& n : *names) {
      EXPECT_EQ(db.FindNewInfo(n), page) << n;
      db.DrawNewInfo(page, screen);
      EXPECT_TRUE(Near565(screen.Pixel(0, 0), gendata::PageFromColour(n))) << n;
      EXPECT_TRUE(Near565(screen.Pixel(799, 599), gendata::PageToColour(n))) << n;
      ++page;
    }

  // ---- mask pictures ------------------------------------------------------
  EXPECT_TRUE(LoadStartupPictures());
  EXPECT_EQ(MaskPic4[1].Width, gendata::kMaskWidth);
  EXPECT_EQ(MaskPic4[1].Height, gendata::kMaskHeight);
  FreeStartupPictures();

  // ---- item pictures of the sample item table -----------------------------
  gamedata::LoadItemTable();
  gamedata::FillItemIdIndex();
  const gendata::SampleItemPictures pics = gendata::ItemPicturesOfTable(folder.Root());
  ASSERT_FALSE(pics.numbers.empty());
  TDXDraw draw;
  DXDraw = &draw;
  ItemPicDB = std::make_unique<Tqm_DXSurItemDB>(true);
  ItemPicDB->OpenArchives(ShareFolder + "pic\\items.mrg");
  int checked = 0;
  for (uint16_t position = 1; position <= gamedata::ItemCount && checked < 30; ++position) {
    const gamedata::ItemDataRec& r = gamedata::ItemRecords[position];
    const uint16_t id = r.ItemId();
    if (gamedata::ItemIndexOfId(id) != position || r.PictureNumber() == 0) continue;
    const std::string icon = Tqm_DXSurItemDB::IconName(r.PictureNumber());
    draw.Surface.Fill(0);
    ItemPicDB->DrawItem(100, 100, id, 0, true);
    // Each picture shows the object of the kind of the last item that uses it.
    const auto number = std::find(pics.numbers.begin(), pics.numbers.end(), r.PictureNumber());
    ASSERT_NE(number, pics.numbers.end()) << icon;
    const uint8_t kind = pics.numberKinds[static_cast<size_t>(number - pics.numbers.begin())];
    const uint16_t expected = r.PictureNumber() == pics.numbers.front()
                                  ? 0x001F
                                  : gendata::DrawItemIcon(kind, r.PictureNumber())[18 * 36 + 18];
    EXPECT_EQ(draw.Surface.Pixel(118, 118), expected) << icon;
    std::fill(ScreenPic.Pixels, ScreenPic.Pixels + 800 * 600, 0);
    EXPECT_FALSE(ItemPicDB->DrawItemPicture(118, 118, 100, 100, id)) << r.PictureName();
    const auto named = std::find(pics.names.begin(), pics.names.end(), r.PictureName());
    ASSERT_NE(named, pics.names.end()) << r.PictureName();
    const uint8_t namedKind = pics.nameKinds[static_cast<size_t>(named - pics.names.begin())];
    EXPECT_EQ(ScreenPic.Pixel(118, 118), gendata::DrawNamedItemIcon(r.PictureName(), namedKind)[18 * 36 + 18]);
    const int64_t decodes = ItemPicDB->JpegDecodes();
    ItemPicDB->DrawItemJpeg(300, 100, id, 0);
    EXPECT_EQ(ItemPicDB->JpegDecodes(), decodes + 1) << id;
    EXPECT_TRUE(Near565(draw.Surface.Pixel(300, 100), gendata::ItemJpegColour(r.PictureNumber()))) << id;
    ++checked;
  }
  EXPECT_EQ(checked, 30);
  int32_t a = -1, e = -1;
  ASSERT_TRUE(ItemPicDB->FindArchivePicture(Tqm_DXSurItemDB::IconName(gendata::kOverriddenPicture), a, e));
  EXPECT_EQ(a, 7);

  DXDraw = nullptr;
  gamedata::ItemCount = 0;
  gamedata::ItemIdIndex.fill(0);
}

namespace {

// The picture names written as literals in the calls that look a picture up
// in the interface archives or give one to a button: FindPicture("x"),
// FindPicture(c ? "x" : "y"), NewPictureButton(this, "x", ...) and the like.
// A name joined from pieces is not a literal and is not listed.
std::set<std::string> PictureNamesInSources() {
  static const char* const kCalls[] = {"FindPicture(", "NewPictureButton(", "PlacedButton<", "SetPicture(",
                                       "ModePicture(", "TradeButton(", "EditMailPicture("};
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(test_support::SourceDir() + "/src")) {
    if (entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    for (const char* call : kCalls)
      for (size_t at = s.find(call); at != std::string::npos; at = s.find(call, at + 1)) {
        // The call's arguments up to its end; comments naming a call are
        // lines of their own and hold no quoted name in this form.
        const size_t end = s.find_first_of(";\n", at);
        const std::string args = s.substr(at, end == std::string::npos ? std::string::npos : end - at);
        for (size_t q = args.find('"'); q != std::string::npos; q = args.find('"', q + 1)) {
          const size_t close = args.find('"', q + 1);
          if (close == std::string::npos) break;
          const std::string name = args.substr(q + 1, close - q - 1);
          // A piece of a joined name ("tab00" + n, "s" + number, a name's
          // simplified "s") is not a name.
          const size_t after = args.find_first_not_of(' ', close + 1);
          const size_t before = args.find_last_not_of(' ', q - 1);
          const bool joined = (after != std::string::npos && args[after] == '+') ||
                              (before != std::string::npos && (args[before] == '+' || args[before] == '{'));
          if (name.size() >= 3 && !joined) {
            names.insert(name);
            // The organisation windows' pictures have a simplified-mode form
            // (their ModePicture, not the login's FindModePicture).
            const bool modeCall = std::string_view(call) == "ModePicture(" && at > 0 &&
                                  !std::isalnum(static_cast<unsigned char>(s[at - 1]));
            if (modeCall) names.insert(name + "s");
          }
          q = close;
        }
      }
  }
  return names;
}

}  // namespace

// Every picture a window or the map view names is in the sample data: the
// client shows no window with a missing face, button or mark.
TEST(SampleData, EveryPictureTheClientNamesIsThere) {
  DataFolder folder;
  test_support::LinkAllFamilies(folder.Root());
  PictureBudget = 64000000;
  PicDB = std::make_unique<Tqm_CachePicDB>(ShareFolder + "pic\\menu.mrg");
  const std::set<std::string> names = PictureNamesInSources();
  // The scan reads the calls: the close box and a button's picture.
  ASSERT_TRUE(names.count("cls002") && names.count("Ctg004"));
  std::string missing;
  for (const std::string& name : names)
    if (PicDB->FindPicture(name) < 0) missing += name + " ";
  EXPECT_EQ(missing, "");
  PicDB.reset();
}

namespace {

// The head-effect pictures loaded by LoadOverlayPicture(target, "archive",
// "name") with both the archive and the name written as literals, each with
// the file and line of its call. A name joined from pieces is not listed.
struct OverlayCall {
  std::string where, archive, name;
};

std::vector<OverlayCall> OverlayPicturesInSources() {
  static const std::string kCall = "LoadOverlayPicture(";
  // The literal at `at` (a quote) and the first character after it that is
  // not a space; an empty result when there is no literal there.
  const auto literal = [](const std::string& s, size_t at, size_t& after) {
    if (at >= s.size() || s[at] != '"') return std::string();
    const size_t close = s.find('"', at + 1);
    if (close == std::string::npos) return std::string();
    after = s.find_first_not_of(' ', close + 1);
    // The archive's folder is written with an escaped backslash.
    std::string text = s.substr(at + 1, close - at - 1);
    for (size_t b = text.find("\\\\"); b != std::string::npos; b = text.find("\\\\", b + 1)) text.erase(b, 1);
    return text;
  };
  std::vector<OverlayCall> calls;
  const std::string root = test_support::SourceDir() + "/src";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path());
    int line = 0;
    for (std::string text; std::getline(in, text);) {
      ++line;
      for (size_t at = text.find(kCall); at != std::string::npos; at = text.find(kCall, at + 1)) {
        // The archive is the second argument, the name the third.
        const size_t comma = text.find(',', at);
        if (comma == std::string::npos) continue;
        size_t after = std::string::npos;
        const std::string archive = literal(text, text.find_first_not_of(' ', comma + 1), after);
        if (archive.empty() || after == std::string::npos || text[after] != ',') continue;
        const std::string name = literal(text, text.find_first_not_of(' ', after + 1), after);
        if (name.empty() || after == std::string::npos || text[after] != ')') continue;
        const std::string file = std::filesystem::relative(entry.path(), root).generic_string();
        calls.push_back({file + ":" + std::to_string(line), archive, name});
      }
    }
  }
  return calls;
}

}  // namespace

// Every head-effect picture the map view loads by name is in the sample
// data: no character shows an empty glow, crown or whirl.
TEST(SampleData, EveryOverlayPictureTheClientLoadsIsThere) {
  DataFolder folder;
  test_support::LinkAllFamilies(folder.Root());
  const std::vector<OverlayCall> calls = OverlayPicturesInSources();
  // The scan reads the calls: a crown and the child's whirl.
  const auto listed = [&calls](const char* archive, const char* name) {
    return std::any_of(calls.begin(), calls.end(),
                       [&](const OverlayCall& c) { return c.archive == archive && c.name == name; });
  };
  ASSERT_TRUE(listed("pic\\king.mrg", "king") && listed("pic\\KongFu.mrg", "207"));
  std::string missing;
  for (const OverlayCall& c : calls) {
    // An archive that is not there is not opened (opening writes an empty one).
    const bool there = platform::FileExists(MrgResolveName(c.archive)) && Tqm_MrgFile(c.archive).FindEntry(c.name) >= 0;
    if (!there) missing += c.where + " " + c.archive + " " + c.name + "\n";
  }
  EXPECT_EQ(missing, "");
}

// The demo's goods (the role's gear, the potion and the parcel, the mall's
// medicines, the holy beasts' fruit) and the items the loopback server puts
// into the bag, onto the ground and into the chest and the craft kit each
// show an icon of their own kind: none shares its picture with an item of
// another kind (the helmet once showed the boots of another id).
TEST(SampleData, DemoGoodsShowTheirOwnKind) {
  DataFolder folder;
  test_support::LinkFamilies(folder.Root(), std::vector<std::string>{"tables_", "pictures_items"});
  gamedata::LoadItemTable();
  gamedata::FillItemIdIndex();
  TDXDraw draw;
  DXDraw = &draw;
  ItemPicDB = std::make_unique<Tqm_DXSurItemDB>(true);
  ItemPicDB->OpenArchives(ShareFolder + "pic\\items.mrg");
  const uint16_t demoGoods[] = {11001, 13001, 22001, 28007, 47001, 1001, 1002, 44210,
                                 // the role's bag, the dropped item, the chest's gift, the craft kit
                                 45001, 40331, 16020, 33554, 24064, 30001, 30014, 44008, 44314, 58257};
  for (uint16_t id : demoGoods) {
    const uint16_t position = gamedata::ItemIndexOfId(id);
    ASSERT_NE(position, 0) << id;
    const gamedata::ItemDataRec& r = gamedata::ItemRecords[position];
    for (uint16_t other = 1; other <= gamedata::ItemCount; ++other) {
      const gamedata::ItemDataRec& o = gamedata::ItemRecords[other];
      if (o.ItemId() != id && o.PictureNumber() == r.PictureNumber()) {
        EXPECT_EQ(o.Kind(), r.Kind()) << id << " shares picture " << r.PictureNumber() << " with " << o.ItemId();
      }
    }
    draw.Surface.Fill(0);
    ItemPicDB->DrawItem(100, 100, id, 0, true);
    const std::vector<uint16_t> own = gendata::DrawItemIcon(r.Kind(), r.PictureNumber());
    int differing = 0;
    for (int32_t y = 0; y < 36; ++y)
      for (int32_t x = 0; x < 36; ++x) differing += draw.Surface.Pixel(100 + x, 100 + y) != own[static_cast<size_t>(y) * 36 + x];
    EXPECT_EQ(differing, 0) << id;
  }
  ItemPicDB.reset();
  DXDraw = nullptr;
  gamedata::ItemCount = 0;
  gamedata::ItemIdIndex.fill(0);
}

namespace {

// True when the text's ink, in the colour, lies at some place of the picture
// and the cells of the text around the ink are not that colour.
bool HasText(const std::vector<uint16_t>& px, int32_t w, int32_t h, const std::string& text, uint16_t colour) {
  const int32_t tw = gendata::LookTextWidth(text);
  const std::vector<uint8_t> mask = gendata::LookTextMask(text);
  for (int32_t y = 0; y + 15 <= h; ++y)
    for (int32_t x = 0; x + tw <= w; ++x) {
      bool same = true;
      for (int32_t j = 0; j < 15 && same; ++j)
        for (int32_t i = 0; i < tw && same; ++i)
          same = (px[static_cast<size_t>(y + j) * w + x + i] == colour) == (mask[static_cast<size_t>(j) * tw + i] != 0);
      if (same) return true;
    }
  return false;
}

}  // namespace

TEST(SampleData, WindowsAndButtonsCarryTheirTextsInTheFont) {
  // The login window's three buttons and the role-creation window's
  // buttons show their captions in both frames; the windows label their
  // inputs and choosers, and the start-place map asks for a place and names
  // the four.
  struct Case {
    const char* name;
    int32_t w, h;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"log011", 96, 20, {"登录"}},      {"log012s", 96, 20, {"重置"}},
      {"log013", 96, 20, {"退出"}},      {"add023", 104, 28, {"重选"}},
      {"new004s", 160, 28, {"创建角色"}}, {"log010", 591, 284, {"账号", "密码"}},
      {"add021", 80, 40, {"男"}},        {"new002s", 80, 40, {"女"}},
      {"frm016s",
       707,
       579,
       {"姓名", "外号", "生日", "月", "日", "臂力", "胆识", "悟性", "福缘", "定力", "机敏", "根骨", "剩余点数", "脸型",
        "体型"}},
      {"map006", 800, 600, {"请点选出生地点", "城镇广场", "郊外大道", "城东大道", "郊外草地"}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(gendata::HasLook(c.name)) << c.name;
    EXPECT_EQ(gendata::LookTexts(c.name), c.texts) << c.name;
    const std::vector<uint16_t> px = gendata::DrawLookPicture(c.name, c.w, c.h);
    ASSERT_EQ(px.size(), static_cast<size_t>(c.w) * c.h);
    const uint16_t colour = std::string(c.name).rfind("frm", 0) == 0 ? gendata::kLookInk : gendata::kLookGold;
    for (const std::string& t : c.texts) {
      if (c.w < 200) {
        // Each frame of a button holds the caption.
        std::vector<uint16_t> left, right;
        for (int32_t y = 0; y < c.h; ++y)
          for (int32_t x = 0; x < c.w; ++x)
            (x < c.w / 2 ? left : right).push_back(px[static_cast<size_t>(y) * c.w + x]);
        EXPECT_TRUE(HasText(left, c.w / 2, c.h, t, colour)) << c.name;
        EXPECT_TRUE(HasText(right, c.w / 2, c.h, t, colour)) << c.name;
      } else {
        EXPECT_TRUE(HasText(px, c.w, c.h, t, colour)) << c.name;
      }
    }
  }
  // The appearance choosers: each thumb slides in a groove between its
  // arrows, and the thumb shows three grip lines across its middle.
  {
    const std::vector<uint16_t> window = gendata::DrawLookPicture("frm016s", 707, 579);
    for (const gendata::LookChooserTrack& t : gendata::kLookChooserTracks) {
      const int32_t y = t.top + t.height / 2;
      int32_t groove = 0;
      for (int32_t x = t.left + 1; x < t.right - 1; ++x) groove += window[static_cast<size_t>(y) * 707 + x] == gendata::kLookInk;
      EXPECT_EQ(groove, t.right - t.left - 2) << t.left;
      EXPECT_NE(window[static_cast<size_t>(y) * 707 + t.left - 2], gendata::kLookInk) << t.left;
      EXPECT_NE(window[static_cast<size_t>(t.top - 1) * 707 + t.left + 10], gendata::kLookInk) << t.left;
    }
    const std::vector<uint16_t> thumb = gendata::DrawLookPicture("new009", 24, 20);
    int32_t grip = 0;
    for (int32_t x = 2; x < 22; ++x) grip += thumb[static_cast<size_t>(10) * 24 + x] == gendata::kLookInk;
    EXPECT_EQ(grip, 3);
  }
  // A caption's glyph is not blank, and two captions differ.
  const std::vector<uint8_t> a = gendata::LookTextMask("登录"), b = gendata::LookTextMask("退出");
  EXPECT_GT(std::count(a.begin(), a.end(), 1), 20);
  EXPECT_NE(a, b);
  // The message-box pieces line up: the top edge's outline, bevel and trim
  // continue the top-left corner's.
  const std::vector<uint16_t> corner = gendata::DrawLookPicture("brd301", 16, 16);
  const std::vector<uint16_t> top = gendata::DrawLookPicture("brd302", 16, 16);
  for (int32_t y : {0, 1, 2, 8, 9}) EXPECT_EQ(corner[static_cast<size_t>(y) * 16 + 15], top[static_cast<size_t>(y) * 16]) << y;
  EXPECT_FALSE(gendata::HasLook("brd001"));
  // A start place's highlight rings the map's circle (drawn at its fixed
  // place over the map) and leaves the rest of the map visible.
  struct Ring {
    const char* name;
    int32_t w, h, cx, cy, r;
  };
  for (const Ring& ring : {Ring{"map008", 64, 44, 31, 21, 15}, Ring{"map007", 128, 88, 63, 43, 25}}) {
    ASSERT_TRUE(gendata::HasLook(ring.name));
    const std::vector<uint16_t> px = gendata::DrawLookPicture(ring.name, ring.w, ring.h);
    EXPECT_NE(px[static_cast<size_t>(ring.cy) * ring.w + ring.cx + ring.r - 1], 0) << ring.name;
    EXPECT_EQ(px[static_cast<size_t>(ring.cy) * ring.w + ring.cx], 0) << ring.name;
    EXPECT_EQ(px[0], 0) << ring.name;
  }
}
