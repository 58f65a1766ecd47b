// The cash-gift show: the gifts of the three styles, the glide from above a
// shuffled spot to the gift's own spot, the arc of the thrown coins, the
// landing as ground items, the map change, and a show in flight drawn over
// the sample pictures compared with the stored picture
// (tests/world/pictures/cash_gift.sum).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "graphics/cachepicdb.h"
#include "graphics/memsur.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "support/generated_tree.h"
#include "support/global_guard.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "world/drel_cashgift.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_grounditem.h"

namespace cash_gift_test {
namespace {

using Record = TDrel_LetCashGift::GiftRecord;

// Runs shows against a ground table of its own, a clock that moves only when a test advances it,
// and a fixed random state, so the shuffle repeats from run to run. TearDown restores the globals
// while the members still exist, so GdItemManager is not left pointing at a destroyed table.
class CashGift : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Keep(qm_NowTime);
    globals.Set(GdItemManager, &ground);
    globals.Free(LetCashGift);
    qm_NowTime = 70000;
    savedRandom = platform::GlobalRandom().State();
    platform::GlobalRandom().SetState(777);
  }
  void TearDown() override {
    PicDB.reset();
    platform::GlobalRandom().SetState(savedRandom);
    globals.Restore();
  }
  // Frames of 20 ms of the map view until the show is gone (at most n).
  int RunShow(int n = 3000) {
    int frames = 0;
    // DrawCashGifts itself clears LetCashGift once the show is over, so the pointer is read again
    // before each frame. The cap ends the loop for a show that never finishes: 3000 frames are 60
    // seconds of game time.
    while (LetCashGift && frames < n) {
      qm_NowTime += 20;
      DrawCashGifts(0, 0, screen);
      ++frames;
    }
    return frames;
  }
  // Slots below the high water mark may be empty and are skipped. The items still belong to
  // ground.
  std::vector<const Tqm_GroundItem*> Landed() const {
    std::vector<const Tqm_GroundItem*> items;
    for (int32_t i = 0; i < ground.GetHighWater(); ++i)
      if (const Tqm_GroundItem* g = ground.Items(i)) items.push_back(g);
    return items;
  }

  test_support::SavedGlobals globals;
  Tqm_GdItemManager ground;
  Tqm_PlainPic screen{800, 600};
  uint32_t savedRandom = 0;
};

TEST_F(CashGift, StylesGiveTheirKindsAndGiftsStartAboveAShuffledSpot) {
  const std::vector<Record> four = {{101, 100, 900}, {102, 300, 400}, {103, 500, 1200}, {104, 700, 650}};
  // Kinds repeat in threes over the gifts, so the fourth gets the first kind again; style 3 has a
  // single kind. The unknown styles 0 and 9 behave like style 1.
  struct Case {
    uint8_t style;
    std::vector<uint8_t> kinds;
  } cases[] = {{1, {1, 2, 3, 1}}, {2, {4, 5, 6, 4}}, {3, {7, 7, 7, 7}}, {0, {1, 2, 3, 1}}, {9, {1, 2, 3, 1}}};
  for (const Case& c : cases) {
    TDrel_LetCashGift show;
    show.Setup(c.style, four);
    ASSERT_EQ(show.Count, 4);
    std::vector<int32_t> startXs;
    for (size_t i = 0; i < 4; ++i) {
      const TDrel_CashGift& g = *show.Gifts[i];
      EXPECT_EQ(g.Kind, c.kinds[i]) << int(c.style) << " gift " << i;
      EXPECT_EQ(g.ItemId, four[i].ItemId);
      // The start is above one of the spots: 600 higher, not above the map.
      const auto spot = std::find_if(four.begin(), four.end(), [&](const Record& r) { return r.X == g.StartX; });
      ASSERT_NE(spot, four.end());
      // A spot at 900 gives a start at 300, while one at 400 would give -200 and is held at 0.
      EXPECT_EQ(g.StartY, std::max(0, spot->Y - 600));
      startXs.push_back(g.StartX);
      // Style 2 gifts glide to a launch point and are thrown from there, so their own spot is the
      // target of the arc. For the other styles the glide ends on the spot itself.
      if (c.style != 2) {
        EXPECT_EQ(g.LaunchX, four[i].X);
        EXPECT_EQ(g.LaunchY, four[i].Y);
      } else {
        EXPECT_EQ(g.TargetX, four[i].X);
        EXPECT_EQ(g.TargetY, four[i].Y);
      }
    }
    std::sort(startXs.begin(), startXs.end());
    EXPECT_EQ(startXs, (std::vector<int32_t>{100, 300, 500, 700})) << "each spot once";
  }
  TDrel_LetCashGift many;
  many.Setup(1, std::vector<Record>(75, Record{5, 10, 10}));
  EXPECT_EQ(many.Count, 60) << "records past the sixtieth are left out";
}

TEST_F(CashGift, EveryGiftLandsOnItsOwnSpotAsAGroundItem) {
  for (uint8_t style : {1, 2, 3}) {
    ground.Clear();
    const std::vector<Record> spots = {{201, 400, 300}, {202, 600, 700}, {203, 90, 700}, {204, 640, 640}};
    ASSERT_TRUE(StartCashGift(style, spots));
    EXPECT_FALSE(StartCashGift(style, spots)) << "a second start while one runs is ignored";
    const int frames = RunShow();
    EXPECT_EQ(LetCashGift, nullptr) << int(style);
    EXPECT_LT(frames, 3000);
    const auto items = Landed();
    ASSERT_EQ(items.size(), spots.size()) << int(style);
    for (const Record& r : spots) {
      // Gifts need not land in the order of their records, so each is found by its item id.
      const auto it = std::find_if(items.begin(), items.end(), [&](const Tqm_GroundItem* g) { return g->ItemId == r.ItemId; });
      ASSERT_NE(it, items.end());
      EXPECT_EQ((*it)->X, r.X) << int(style) << " item " << r.ItemId;
      EXPECT_EQ((*it)->Y, r.Y) << int(style) << " item " << r.ItemId;
      EXPECT_EQ((*it)->ItemByte, 200);
      EXPECT_EQ((*it)->ItemValue, 0);
    }
  }
}

TEST_F(CashGift, AGiftAlreadyOnItsSpotLandsAtTheFirstStep) {
  TDrel_LetCashGift show;
  show.Setup(1, {{301, 250, 100}});
  ASSERT_EQ(show.Gifts[0]->StartY, 0);
  // Start and position are both put on the spot, leaving no distance to glide. The clock stands
  // still too, so the landing cannot come from elapsed time.
  show.Gifts[0]->StartX = show.Gifts[0]->X = 250;
  show.Gifts[0]->StartY = show.Gifts[0]->Y = 100;
  show.Tick();
  EXPECT_TRUE(show.Done);
  ASSERT_EQ(Landed().size(), 1u);
  EXPECT_EQ(Landed()[0]->ItemId, 301);
}

TEST_F(CashGift, LargeGiftsTurnSmallForTheLastHundredPixels) {
  TDrel_LetCashGift show;
  // The third gift of style 1 is the one of kind 3. With all spots equal the shuffle changes
  // nothing: it falls straight down from 300 to 900.
  show.Setup(1, {{1, 100, 900}, {2, 100, 900}, {3, 100, 900}});
  TDrel_CashGift& big = *show.Gifts[2];
  ASSERT_EQ(big.Kind, 3);
  bool sawBigNear = false;
  while (big.State == 0) {
    qm_NowTime += 20;
    big.Tick();
    // At 800 exactly 100 pixels remain and the gift is still large; at 801 it must already be kind
    // 1, in the same step that crossed the line.
    if (big.LaunchY - big.Y >= 100) {
      EXPECT_EQ(big.Kind, 3);
    } else
      sawBigNear = sawBigNear || big.Kind != 1;
  }
  EXPECT_FALSE(sawBigNear);
  EXPECT_EQ(big.Kind, 1);
}

TEST_F(CashGift, AThrownCoinArcsFromItsLaunchPointOntoItsSpot) {
  TDrel_CashGift coin(5);
  coin.SetTarget(1000, 800);
  // Height over time is VZ * t plus half of gravity times t squared, which is zero again at this
  // t. The launch point is then the spot minus the projected way covered in that time.
  const double t = -2 * coin.VZ / TDrel_CashGift::kGravity;
  EXPECT_NEAR(t, 3333.33, 0.01);
  EXPECT_EQ(coin.LaunchX, 1000 - TDrel_CashGift::ProjectX(coin.VX * t, coin.VY * t, 0));
  EXPECT_EQ(coin.LaunchY, 800 - TDrel_CashGift::ProjectY(coin.VX * t, coin.VY * t, 0));
  coin.StartX = coin.X = coin.LaunchX;
  coin.StartY = coin.Y = coin.LaunchY;
  coin.Tick();
  ASSERT_EQ(coin.State, 2) << "the glide ends at once: the arc starts";
  int32_t highest = coin.LaunchY;
  // Screen y grows downward, so the smallest y is the top of the arc. The flight of about 3333 ms
  // is no whole number of 20 ms frames; the coin must still end exactly on its spot and not where
  // the curve has run past it.
  while (coin.State == 2) {
    qm_NowTime += 20;
    coin.Tick();
    highest = std::min(highest, coin.Y);
  }
  EXPECT_LT(highest, coin.LaunchY) << "the coin rises on its arc";
  EXPECT_EQ(coin.X, 1000);
  EXPECT_EQ(coin.Y, 800);
  EXPECT_EQ(TDrel_CashGift::ProjectX(1, 0, 0), 4);
  EXPECT_EQ(TDrel_CashGift::ProjectY(0, 0, 1), -4);
  EXPECT_EQ(TDrel_CashGift::ProjectY(1, 1, 0), 7);
}

TEST_F(CashGift, AMapChangeDropsTheGiftsInTheAir) {
  ASSERT_TRUE(StartCashGift(1, {{1, 100, 900}, {2, 300, 900}}));
  qm_NowTime += 20;
  DrawCashGifts(0, 0, screen);
  // This drops the gifts but leaves the show object in place; the next drawn frame finds nothing
  // in the air and frees it.
  FreeCashGifts();
  ASSERT_NE(LetCashGift, nullptr);
  RunShow(1);
  EXPECT_EQ(LetCashGift, nullptr);
  EXPECT_TRUE(Landed().empty());
}

TEST_F(CashGift, AShowInFlightLooksAsStored) {
  const std::string root =
      (std::filesystem::temp_directory_path() / ("falrenne_cashgift_" + std::to_string(::getpid()))).string();
  // The process id in the folder name keeps test runs at the same time from sharing one tree.
  test_support::LinkAllFamilies(root);
  globals.Keep(ShareFolder);
  ShareFolder = root + "/";
  PicDB = std::make_unique<Tqm_CachePicDB>("pic\\menu.mrg");
  std::vector<Record> spots;
  // Each y of 560 lies less than 600 below the top, so all eight gifts start at 0, in columns 90
  // apart.
  for (int i = 0; i < 8; ++i) spots.push_back({static_cast<uint16_t>(400 + i), static_cast<uint16_t>(80 + 90 * i), 560});
  ASSERT_TRUE(StartCashGift(1, spots));
  for (int i = 0; i < 150; ++i) {
    qm_NowTime += 20;
    // The surface is refilled before each frame, otherwise the gifts would leave trails. Only the
    // last of the 150 frames, 3000 ms into the show, reaches the comparison.
    for (int32_t y = 0; y < 600; ++y) std::fill_n(screen.Row(y), 800, uint16_t{0x2945});
    DrawCashGifts(0, 0, screen);
  }
  test_support::ExpectStoredPicture(test_support::SurfacePpm(screen, TRect{100, 60, 800, 240}),
                                    test_support::SourceDir() + "/tests/world/pictures/cash_gift.sum",
                                    "cash_gift");
  // The show is still in flight and has not freed itself, so it is deleted here and the pointer
  // cleared. The picture store is closed before its folder is removed.
  delete LetCashGift;
  LetCashGift = nullptr;
  PicDB.reset();
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace cash_gift_test
