// The mahjong table's claims and player actions: the actions each hand and
// situation offers, the kong candidates, the chi test, and the clicks on
// the button row and the hand turned into requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/minigames/zor_mj.h"
#include "minigame_fixture.h"
#include "support/hex.h"
#include "support/views/minigames_view.h"

namespace mahjong_claims_test {

using test_support::Hex;
using Texts = std::vector<std::string>;

constexpr int32_t kOwn = 21;

class MahjongClaimsTest : public minigame_fixture::MiniGameTest {
 protected:
  void SetUp() override {
    HookUp(100000);
    role.SetCharacterId(kOwn);
    scene.GameTablePlayers = {kOwn, 22, 23, 24};
    scene.GameTableNo = 7;
    scene.GameTableMinutes = 15;
    MiniGamesView().PlaceMahjong(std::make_unique<TZOR_Mj>());
    MiniGamesView().Mahjong()->Phase = 0;
  }
  void TearDown() override { globals.Restore(); }

  TZOR_Mj& Table() { return *MiniGamesView().Mahjong(); }
  void SetHand(std::vector<int> codes) {
    std::sort(codes.begin(), codes.end());
    Table().Hand().clear();
    for (int t : codes) Table().Hand().push_back(TZOR_Mj::TileText(t));
  }
  // The enabled slots as digits, e.g. "3468".
  std::string Enabled() const {
    std::string s;
    for (int i = 0; i < 9; ++i)
      if (MiniGamesView().Mahjong()->ButtonEnabled[static_cast<size_t>(i)]) s += std::to_string(i);
    return s;
  }
  std::vector<std::string> SentHex() {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(Hex(m));
    sent.clear();
    return out;
  }
  // Moves the mouse to (x, y) and presses there.
  void ClickAt(int32_t x, int32_t y) {
    Table().MouseMove(0, x, y);
    Table().MouseDown(0, 0, x, y);
  }
  void ClickButton(int slot) { ClickAt(400 + 50 * slot + 25, 465); }
  void ClickHandTile(int i) { ClickAt(384 + 21 * i + Table().HandShift() + 5, 420); }
  std::string LastNote() const { return notes.Notices.empty() ? "" : notes.Notices.back().text; }
};

struct OfferCase {
  const char* name;
  std::vector<int> hand;
  std::vector<int> exposed;
  int kongs;      // own concealed kongs
  int discard;    // the newest river tile, 0: empty river
  int mode;
  int turnSeat;   // 1 is the own seat
  int drawn;
  int lastDiscarder;
  std::string enabled;
  int addKongTile;  // 0: no added kong
};

TEST_F(MahjongClaimsTest, TheActionsEachHandAndSituationOffers) {
  const std::vector<int> filler = {11, 13, 15, 17, 19, 21, 23, 25, 27};
  auto with = [&](std::vector<int> tiles) {
    std::vector<int> hand = filler;
    hand.insert(hand.end(), tiles.begin(), tiles.end());
    return hand;
  };
  const OfferCase cases[] = {
      {"chi with the two below", with({2, 3}), {}, 0, 4, 2, 1, 0, 2, "46", 0},
      {"chi around the discard", with({3, 5}), {}, 0, 4, 2, 1, 0, 2, "46", 0},
      {"chi with the two above", with({5, 6}), {}, 0, 4, 2, 1, 0, 2, "46", 0},
      {"3 4 5 and a 4: no neighbouring pair fits", with({3, 4, 5}), {}, 0, 4, 2, 1, 0, 2, "6", 0},
      {"no chi of a wind", with({31, 33}), {}, 0, 32, 2, 1, 0, 2, "6", 0},
      {"no chi out of turn", with({2, 3}), {}, 0, 4, 2, 3, 0, 2, "6", 0},
      {"no chi with fourteen tiles counted", with({2, 3, 8}), {12, 12, 12}, 0, 4, 2, 1, 0, 2, "6", 0},
      {"no chi after the own draw", with({2, 3}), {}, 0, 4, 3, 1, 0, 2, "6", 0},
      {"pong out of turn", with({7, 7}), {}, 0, 7, 2, 3, 0, 2, "36", 0},
      {"pong and kong of the discard", with({7, 7, 7}), {}, 0, 7, 2, 3, 0, 2, "368", 0},
      {"the own discard leaves no kong", with({7, 7, 7}), {}, 0, 7, 2, 3, 0, 1, "36", 0},
      {"four in the dealt hand", with({7, 7, 7, 7}), {}, 0, 0, 1, 1, 0, 0, "26", 0},
      {"three and the drawn fourth", with({7, 7, 7}), {}, 0, 0, 3, 1, 7, 0, "26", 0},
      {"three and another drawn tile", with({7, 7, 7}), {}, 0, 0, 3, 1, 8, 0, "6", 0},
      {"an exposed pong and its fourth in the hand", with({12}), {12, 12, 12}, 0, 0, 3, 1, 0, 0, "68", 12},
      {"an exposed pong and its fourth drawn", with({}), {12, 12, 12}, 0, 0, 3, 1, 12, 0, "68", 12},
      {"no added kong out of turn", with({12}), {12, 12, 12}, 0, 0, 3, 2, 0, 0, "6", 0},
  };
  for (const OfferCase& c : cases) {
    SCOPED_TRACE(c.name);
    TZOR_Mj& mj = Table();
    mj.NewRound();
    mj.Phase = 0;
    SetHand(c.hand);
    for (int t : c.exposed) mj.ExposedLists[0].push_back(TZOR_Mj::TileText(t));
    for (int i = 0; i < c.kongs; ++i) mj.KongLists[0].push_back("09");
    if (c.discard) mj.StoreInRiver(c.discard);
    mj.TurnSeat = static_cast<uint8_t>(c.turnSeat);
    mj.DrawnTile = static_cast<uint8_t>(c.drawn);
    mj.LastDiscarder = static_cast<uint8_t>(c.lastDiscarder);
    mj.ButtonEnabled[TZOR_Mj::kWinSlot] = 1;
    mj.UpdateActions(c.mode);
    EXPECT_EQ(Enabled(), c.enabled);
    EXPECT_EQ(mj.LastDiscard, c.discard);
    EXPECT_EQ(mj.AddKongReady, c.addKongTile != 0 ? 1 : 0);
    if (c.addKongTile) {
      EXPECT_EQ(mj.AddKongTile, c.addKongTile);
    }
  }
}

TEST_F(MahjongClaimsTest, KongCandidatesAndTheChiTest) {
  TZOR_Mj& mj = Table();
  const struct {
    std::vector<int> hand;
    int drawn;
    std::vector<std::pair<int, int>> ranges;
  } kongs[] = {
      {{1, 1, 1, 1, 5, 5, 5, 5, 9}, 0, {{0, 3}, {4, 7}}},
      {{1, 1, 1, 5, 5, 5, 5, 9}, 1, {{0, 2}, {3, 6}}},
      {{1, 1, 1, 5, 5, 5, 9}, 2, {}},
      {{1, 1, 1}, 0, {}},
  };
  for (const auto& c : kongs) {
    SetHand(c.hand);
    mj.DrawnTile = static_cast<uint8_t>(c.drawn);
    std::vector<std::pair<int, int>> got;
    for (const TZOR_Mj::KongRange& r : mj.FindKongs()) got.emplace_back(r.First, r.Last);
    EXPECT_EQ(got, c.ranges) << c.drawn;
  }
  const struct {
    int discard;
    const char* a;
    const char* b;
    bool valid;
  } chis[] = {
      {4, "02", "03", true}, {4, "03", "02", true}, {4, "03", "05", true}, {4, "05", "03", true},
      {4, "05", "06", true}, {4, "06", "05", true}, {4, "02", "05", false}, {4, "03", "03", false},
      {4, "05", "07", false},
  };
  for (const auto& c : chis) {
    mj.River = {};
    mj.StoreInRiver(c.discard);
    mj.ChiChoice = {c.a, c.b};
    EXPECT_EQ(mj.IsChiValid(1), c.valid) << c.a << " " << c.b;
  }
}

TEST_F(MahjongClaimsTest, ClicksOnTheButtonRowSendTheirRequests) {
  const struct {
    const char* name;
    std::vector<int> hand;
    std::vector<int> exposed;
    int discard, mode, drawn, drawCount;
    uint32_t dealer;
    int slot;
    std::string request;
  } cases[] = {
      {"pong", {7, 7, 11, 13}, {}, 7, 2, 0, 1, 22, 3, "98 2F 03 07 07"},
      {"the kong button kongs the discard", {7, 7, 7, 11}, {}, 7, 2, 0, 1, 22, 2, "98 2D 03 07 07"},
      {"the kong button adds to the own pong", {12, 13}, {12, 12, 12}, 0, 3, 0, 1, 22, 2, "98 35 03 07 01 0C"},
      {"a concealed kong", {5, 5, 5, 5, 13}, {}, 0, 3, 9, 1, 22, 2, "98 2E 03 07 05"},
      {"the dealer's kong before any draw", {5, 5, 5, 5, 13}, {}, 0, 1, 0, 0, kOwn, 2, "98 2E 03 07 05"},
      {"another player's kong before any draw is dropped", {5, 5, 5, 5, 13}, {}, 0, 1, 0, 0, 22, 2, ""},
      {"chi with the only fitting pair", {2, 3, 11, 13}, {}, 4, 2, 0, 1, 22, 4, "98 32 03 07 04 02 03"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TZOR_Mj& mj = Table();
    mj.NewRound();
    mj.Phase = 0;
    SetHand(c.hand);
    for (int t : c.exposed) mj.ExposedLists[0].push_back(TZOR_Mj::TileText(t));
    if (c.discard) mj.StoreInRiver(c.discard);
    mj.TurnSeat = 1;
    mj.DrawnTile = static_cast<uint8_t>(c.drawn);
    mj.DrawCount = c.drawCount;
    mj.DealerId = c.dealer;
    mj.UpdateActions(c.mode);
    sent.clear();
    ClickButton(c.slot);
    EXPECT_EQ(SentHex(), c.request.empty() ? Texts{} : Texts{c.request});
  }
}

TEST_F(MahjongClaimsTest, AChiWithTwoFittingPairsWaitsForTheChosenTiles) {
  TZOR_Mj& mj = Table();
  SetHand({2, 3, 5, 6, 11, 13, 15, 17, 19, 21, 23, 25, 27});
  mj.StoreInRiver(4);
  mj.TurnSeat = 1;
  mj.DrawCount = 1;
  mj.UpdateActions(2);
  ASSERT_EQ(Enabled(), "46");
  ClickButton(4);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(LastNote(), "请先按\"吃牌钮\" ,再选出2张牌");
  // Two tiles that do not run with the discard are refused.
  ClickHandTile(0);  // 02
  EXPECT_EQ(mj.ChiMarks[0], 1);
  ClickHandTile(3);  // 06
  EXPECT_EQ(LastNote(), "吃牌方式不合理");
  EXPECT_TRUE(mj.ChiChoice.empty());
  EXPECT_EQ(mj.ChiMarks[0], 0);
  // A second click on the first chosen tile takes it back.
  ClickHandTile(2);
  ClickHandTile(2);
  EXPECT_TRUE(mj.ChiChoice.empty());
  ClickHandTile(2);  // 05
  ClickHandTile(3);  // 06
  EXPECT_EQ(SentHex(), Texts{"98 32 03 07 04 05 06"});
  EXPECT_EQ(mj.ButtonPressed[TZOR_Mj::kChiSlot], 0);
}

TEST_F(MahjongClaimsTest, DiscardsWinsAndLeavingInTheOwnTurn) {
  TZOR_Mj& mj = Table();
  SetHand({1, 2, 3, 7, 8, 9, 14, 15, 16, 24, 25, 26, 31});
  mj.TurnSeat = 1;
  mj.DrawCount = 1;
  // Thirteen tiles and nothing drawn: a click on the hand does nothing.
  ClickHandTile(4);
  EXPECT_TRUE(sent.empty());
  // The drawn tile completes the hand: the win button sends the hand, the
  // drawn tile, no kong and the fans.
  mj.DrawnTile = 31;
  mj.UpdateActions(3);
  mj.CheckWin();
  ASSERT_EQ(Enabled(), "16");
  ClickButton(1);
  EXPECT_EQ(SentHex(), Texts{"98 2C 03 07 04 0E 01 02 03 07 08 09 0E 0F 10 18 19 1A 1F 1F 00 01 0A 26"});
  EXPECT_EQ(mj.WinReady, 0);
  // With the drawn tile held any hand tile or the drawn one is discarded.
  ClickHandTile(4);
  EXPECT_EQ(SentHex(), Texts{"98 31 03 07 08"});
  ClickAt(394 + 21 * 13 + 3, 420);
  EXPECT_EQ(SentHex(), Texts{"98 31 03 07 1F"});
  // Only the last mouse-move position counts, not the press's point.
  mj.MouseMove(0, 5, 5);
  mj.MouseDown(0, 0, 384 + 5, 420);
  EXPECT_TRUE(sent.empty());
  // Not the own turn: no discard; the leave button still answers.
  mj.TurnSeat = 2;
  ClickHandTile(4);
  EXPECT_TRUE(sent.empty());
  ClickAt(730, 460);
  EXPECT_EQ(SentHex(), Texts{"98 33 03 07 01 03"});
}

}  // namespace mahjong_claims_test
