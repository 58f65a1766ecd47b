// The mahjong table's win test and fan count: every fan rule on a hand
// made for it, the special hands, the decomposition against a brute-force
// partitioner on seeded hands, and the table's own test of its hand (the
// counts, the flowers, the single tile, the closed hand, the heavenly and
// earthly hands and the round wind).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/qm_textutil.h"
#include "features/minigames/zor_mj.h"
#include "minigame_fixture.h"
#include "support/mahjong_hands.h"
#include "support/views/minigames_view.h"

namespace mahjong_fans_test {

using Codes = std::vector<std::string>;

// Aggregate order matters: the tables write melds as {kind, tile}. A chi is named by its lowest
// tile, so {kChi, 13} stands for 13, 14, 15.
struct Meld {
  uint8_t kind, tile;
};

// One row for ExpectFans. The hand shrinks by three tiles for each meld, so one meld goes with 11
// tiles and three melds with 5. Fans are compared in order, not as a set. With wins false, fans
// and points are not looked at.
struct FanCase {
  const char* name;
  std::vector<uint8_t> tiles;  // the hand with the winning tile
  std::vector<Meld> melds;
  // A bit set: 1 adds the dealer's fan "00" and 2 the self-drawn fan "01", so 3 gives both.
  int flags;
  bool wins;
  Codes fans;
  int points;
};

// Runs one row through CountFansOf, which takes melds as two parallel arrays instead of a list of
// pairs. Slots past the row's melds stay zero.
void ExpectFans(const FanCase& c) {
  SCOPED_TRACE(c.name);
  std::array<uint8_t, TZOR_Mj::kMeldSlots> kinds{}, tiles{};
  // A row may hold at most kMeldSlots melds, since the index is not checked against the arrays.
  for (size_t i = 0; i < c.melds.size(); ++i) {
    kinds[i] = c.melds[i].kind;
    tiles[i] = c.melds[i].tile;
  }
  Codes fans;
  // No row expects -1, so a win that leaves the points unset shows up as a mismatch.
  int points = -1;
  const bool wins =
      TZOR_Mj::CountFansOf(c.tiles.data(), static_cast<int>(c.tiles.size()), c.flags, kinds, tiles, fans, points);
  EXPECT_EQ(wins, c.wins);
  if (!c.wins) return;
  EXPECT_EQ(fans, c.fans);
  EXPECT_EQ(points, c.points);
}

constexpr uint8_t kPong = TZOR_Mj::kPong, kChi = TZOR_Mj::kChi;

TEST(MahjongFans, EveryRuleOnAHandMadeForIt) {
  // Points add up over the codes. The dot pairs that split into runs give "07" 1, "23" 8, "13" 2,
  // "15" 2 and "10" 2, together 15. Some rows come in pairs that differ in one thing: the same
  // three-suit runs score "09" and "10" when closed, but neither once 13, 14, 15 is a meld. When a
  // rule changes, check its neighbour too, because a fan can suppress another or appear beside it.
  const FanCase cases[] = {
      {"all runs", {1, 2, 3, 14, 15, 16, 24, 25, 26, 7, 8, 9, 31, 31}, {}, 0, true, {"10"}, 2},
      {"dealer and self-drawn", {1, 2, 3, 14, 15, 16, 24, 25, 26, 7, 8, 9, 31, 31}, {}, 3, true, {"00", "01", "10"}, 4},
      {"all simples with one twin run",
       {2, 3, 4, 2, 3, 4, 15, 16, 17, 26, 27, 28, 5, 5}, {}, 0, true, {"07", "08", "10"}, 4},
      {"three-suit runs", {3, 4, 5, 13, 14, 15, 23, 24, 25, 7, 8, 9, 29, 29}, {}, 0, true, {"09", "10"}, 3},
      {"a bamboo meld made first hides the three-suit runs",
       {3, 4, 5, 23, 24, 25, 7, 8, 9, 29, 29}, {{kChi, 13}}, 2, true, {"01"}, 1},
      {"pure straight in bamboo",
       {11, 12, 13, 14, 15, 16, 17, 18, 19, 2, 3, 4, 31, 31}, {}, 0, true, {"11", "10"}, 4},
      {"three concealed triplets",
       {2, 2, 2, 15, 15, 15, 27, 27, 27, 4, 5, 6, 9, 9}, {}, 0, true, {"12"}, 2},
      {"seven pairs", {1, 1, 5, 5, 9, 9, 13, 13, 22, 22, 31, 31, 35, 35}, {}, 0, true, {"13"}, 2},
      {"four of a tile are two pairs",
       {1, 1, 1, 1, 5, 5, 9, 9, 13, 13, 22, 22, 31, 31}, {}, 0, true, {"13"}, 2},
      {"seven pairs of dots", {22, 22, 22, 22, 24, 24, 26, 26, 26, 26, 28, 28, 28, 28}, {}, 0, true, {"33"}, 13},
      {"dot pairs that split into runs score as sets",
       {22, 22, 23, 23, 24, 24, 25, 25, 26, 26, 27, 27, 28, 28}, {}, 0, true, {"07", "23", "13", "15", "10"}, 15},
      {"pairs of runs and a pair", {2, 2, 3, 3, 4, 4, 6, 6, 7, 7, 8, 8, 9, 9}, {}, 0, true,
       {"23", "13", "15", "10"}, 14},
      {"thirteen orphans", {1, 9, 9, 11, 19, 21, 29, 31, 32, 33, 34, 35, 36, 37}, {}, 0, true, {"29"}, 13},
      {"thirteen orphans with the last doubled",
       {1, 9, 11, 19, 21, 29, 31, 32, 33, 34, 35, 36, 37, 37}, {}, 0, true, {"29"}, 13},
      {"two doubles are no orphans", {1, 9, 9, 11, 19, 21, 29, 31, 32, 33, 34, 35, 37, 37}, {}, 0, false, {}, 0},
      {"nine gates", {1, 1, 1, 2, 3, 4, 5, 5, 6, 7, 8, 9, 9, 9}, {}, 0, true, {"23", "31"}, 21},
      {"all terminals, closed", {1, 1, 1, 9, 9, 9, 11, 11, 11, 19, 19, 19, 21, 21}, {}, 0, true, {"27", "32"}, 26},
      {"all triplets with a meld", {12, 12, 12, 23, 23, 23, 31, 31, 31, 7, 7}, {{kPong, 5}}, 0, true,
       {"12", "18"}, 6},
      {"one dragon triplet", {35, 35, 35, 2, 3, 4, 13, 14, 15, 26, 27, 28, 5, 5}, {}, 0, true, {"04"}, 1},
      {"small three dragons", {35, 35, 35, 36, 36, 36, 37, 37, 2, 3, 4, 12, 13, 14}, {}, 0, true, {"19"}, 4},
      {"big three dragons", {35, 35, 35, 36, 36, 36, 37, 37, 37, 2, 3, 4, 9, 9}, {}, 0, true, {"12", "24", "20"}, 19},
      {"half flush", {1, 2, 3, 4, 5, 6, 31, 31, 31, 32, 32, 32, 8, 8}, {}, 0, true, {"20"}, 4},
      {"full flush", {11, 12, 13, 12, 13, 14, 15, 16, 17, 18, 18, 18, 19, 19}, {}, 0, true, {"23"}, 8},
      {"terminals in every group, no honour",
       {1, 2, 3, 7, 8, 9, 11, 12, 13, 29, 29, 29, 21, 21}, {}, 0, true, {"21"}, 4},
      {"terminals and honours with runs",
       {1, 2, 3, 17, 18, 19, 31, 31, 31, 9, 9, 9, 35, 35}, {}, 0, true, {"14"}, 2},
      {"terminals and honours, triplets only",
       {9, 9, 19, 19, 19, 31, 31, 31, 35, 35, 35}, {{kPong, 1}}, 0, true, {"12", "04", "22", "18"}, 15},
      {"all honours", {31, 31, 31, 32, 32, 32, 33, 33, 33, 35, 35, 35, 36, 36}, {}, 0, true,
       {"27", "04", "22", "28"}, 35},
      {"all green", {22, 23, 24, 22, 23, 24, 26, 26, 26, 28, 28, 28, 36, 36}, {}, 0, true, {"20", "30", "08"}, 18},
      {"big four winds", {31, 31, 31, 32, 32, 32, 33, 33, 33, 34, 34, 34, 5, 5}, {}, 0, true, {"27", "20", "36"}, 30},
      {"small four winds", {31, 31, 31, 32, 32, 32, 33, 33, 33, 34, 34, 2, 3, 4}, {}, 0, true, {"12", "20", "25"}, 19},
      {"three-suit triplets", {3, 3, 3, 13, 13, 13, 23, 23, 23, 5, 6, 7, 9, 9}, {}, 0, true, {"12", "17"}, 4},
      {"a bamboo pong made first hides the three-suit triplets",
       {3, 3, 3, 23, 23, 23, 5, 6, 7, 9, 9}, {{kPong, 13}}, 2, true, {"01"}, 1},
      {"two twin runs (their tiles are seven pairs too)", {2, 3, 4, 2, 3, 4, 12, 13, 14, 12, 13, 14, 9, 9}, {}, 0, true,
       {"13", "15", "10"}, 6},
      {"a twin run around a pong", {2, 3, 4, 15, 16, 17, 9, 9}, {{kChi, 2}, {kPong, 5}}, 0, true, {"08"}, 1},
      {"no win", {1, 2, 4, 5, 7, 8, 11, 12, 13, 14, 15, 16, 31, 32}, {}, 0, false, {}, 0},
      {"no win with melds", {1, 2, 4, 31, 31}, {{kPong, 5}, {kPong, 6}, {kPong, 7}}, 0, false, {}, 0},
  };
  for (const FanCase& c : cases) ExpectFans(c);
}

TEST(MahjongFans, EveryFanCodeHasItsText) {
  // The padding spaces belong to the text and are compared exactly. Code 38 still has a text,
  // while 39 and -1 lie outside the range and must give an empty one.
  const struct {
    int code;
    std::string text;
  } cases[] = {{0, "庄  家    1台"}, {13, "七对子    2台"}, {29, "国士无双 13台"}, {37, "流  局       "},
               {38, "门  清    1台"}, {39, ""},              {-1, ""}};
  for (const auto& c : cases) EXPECT_EQ(MjFanName(c.code), c.text) << c.code;
}

// Puts the tiles into the failure message, as a hand from the seeded source can't be read off the
// test.
std::string HandText(const std::vector<uint8_t>& hand) {
  std::string text = "hand";
  for (uint8_t t : hand) text += JoinText({" ", std::to_string(t)});
  return text;
}

// The multiset of tiles a decomposition's groups hold.
std::vector<uint8_t> TilesOf(const MjGroups& g, int groups) {
  std::vector<uint8_t> tiles;
  for (int i = 0; i < groups; ++i) {
    const MjGroup x = g[static_cast<size_t>(i)];
    // Kind 1 is a pair, 2 a triplet and 3 a run counted up from Tile, so kind 3 with tile 14 adds
    // 14, 15, 16. Another kind adds nothing, which leaves the result shorter than the hand and
    // fails the comparison.
    if (x.Kind == 1) tiles.insert(tiles.end(), 2, x.Tile);
    if (x.Kind == 2) tiles.insert(tiles.end(), 3, x.Tile);
    if (x.Kind == 3) {
      for (int d = 0; d < 3; ++d) tiles.push_back(static_cast<uint8_t>(x.Tile + d));
    }
  }
  // Groups can overlap: the runs 1, 2, 3 and 2, 3, 4 are collected as 1 2 3 2 3 4. Sorting makes
  // them comparable with the hand, which must be in ascending order itself.
  std::sort(tiles.begin(), tiles.end());
  return tiles;
}

TEST(MahjongFans, DecomposeAgreesWithTheBruteForceOnSeededHands) {
  // The fixed seed repeats the same hands on each run, so a failure can be reproduced.
  mahjong_hands::HandSource source(20261215);
  int wins = 0;
  for (int n = 0; n < 100000; ++n) {
    const std::vector<uint8_t> hand = source.Next();
    MjGroups groups{};
    const bool ok = Decompose(hand.data(), static_cast<int>(hand.size()), 0, groups);
    const std::vector<mahjong_hands::Partition> all = mahjong_hands::AllPartitions(hand);
    // Both directions count: a missed win and an invented one fail alike. The assertion stops at
    // the first bad hand instead of flooding the log.
    ASSERT_EQ(ok, !all.empty()) << HandText(hand);
    if (!ok) continue;
    ++wins;
    // The groups hold exactly the hand, in ascending order of their first
    // tile, and are one of the partitions the brute force lists.
    const int count = static_cast<int>(hand.size() / 3) + 1;
    // A hand of 14 tiles gives 14 / 3 + 1 = 5 groups, four of three tiles and the pair.
    ASSERT_EQ(TilesOf(groups, count), hand) << HandText(hand);
    mahjong_hands::Partition mine;
    for (int i = 0; i < count; ++i) {
      mine.push_back({groups[static_cast<size_t>(i)].Kind, groups[static_cast<size_t>(i)].Tile});
      if (i > 0) {
        // Equal first tiles are allowed, since twin runs such as 2, 3, 4 and 2, 3, 4 start alike.
        ASSERT_LE(groups[static_cast<size_t>(i - 1)].Tile, groups[static_cast<size_t>(i)].Tile);
      }
    }
    // The search below compares whole partitions, so the groups have to leave Decompose's order
    // for the sorted one before they can match an entry.
    std::sort(mine.begin(), mine.end());
    ASSERT_NE(std::find(all.begin(), all.end(), mine), all.end()) << HandText(hand);
  }
  // The source gives both kinds of hand in good number.
  EXPECT_GT(wins, 20000);
  // With nearly all hands winning or losing, the agreement above would test just one side.
  EXPECT_LT(wins, 80000);
}

// ---- the table's own test --------------------------------------------------------------

constexpr int32_t kOwn = 21;

// Places a table directly through the view, without starting it through the hub, so a test can set
// its state field by field and call CheckWin without frames or server messages.
class MahjongWinTest : public minigame_fixture::MiniGameTest {
 protected:
  void SetUp() override {
    HookUp(100000);
    role.SetCharacterId(kOwn);
    // The own id stands first, which makes the own seat 1: a case with dealerSeat 1 has the own
    // player as dealer.
    scene.GameTablePlayers = {kOwn, 22, 23, 24};
    scene.GameTableNo = 7;
    scene.GameTableMinutes = 15;
    MiniGamesView().PlaceMahjong(std::make_unique<TZOR_Mj>());
  }
  void TearDown() override { globals.Restore(); }
};

// The state that CheckWin judges, and what it must leave behind. The winning tile comes from drawn
// or claim; the heavenly hand has neither, because its 14 tiles are all in the hand.
struct WinCase {
  const char* name;
  std::vector<int> hand;
  int drawn;       // 0: none
  int claim;       // 0: no discard to claim
  // Tiles lying open, flowers included. Flowers have no entry in melds, but an exposed pong needs
  // both its three tiles here and its entry there.
  std::vector<int> exposed;
  std::vector<Meld> melds;
  int kongs;       // own concealed kongs (tile 9)
  // Round wind w scores the triplet of tile 30 + w: 1 goes with 31 and 2 with 32, while a pong of
  // 33 in round 2 adds nothing.
  int dealerSeat, turnSeat, drawCount, pongCount, riverTiles, roundWind;
  Codes fans;      // empty: no win
  int points;
  // Text of the last notice; empty means that no notice may appear. A complete hand without a fan
  // is refused with a notice, a hand that does not fit is refused silently.
  std::string note;
};

TEST_F(MahjongWinTest, TheTableTestsItsOwnHand) {
  // Four runs and a single 31, so another 31 completes the pair.
  const std::vector<int> runs13 = {1, 2, 3, 7, 8, 9, 14, 15, 16, 24, 25, 26, 31};
  // The earthly hand shows what hangs on the counters: "10" 2, "38" 1 and "34" 13 make 16. The
  // same hand with pongCount 1 loses "34" and keeps 3.
  const WinCase cases[] = {
      {"self-drawn, closed", runs13, 31, 0, {}, {}, 0, 2, 1, 1, 0, 3, 2, {"01", "10", "38"}, 4, ""},
      {"dealer's own draw", runs13, 31, 0, {}, {}, 0, 1, 1, 1, 0, 3, 2, {"00", "01", "10", "38"}, 5, ""},
      {"a discard with no fan", {1, 2, 3, 7, 8, 9, 14, 15, 16, 31}, 0, 31, {5, 5, 5}, {{kPong, 5}}, 0, 2, 2, 5, 0, 9, 2,
       {}, 0, "无台数"},
      {"the count does not fit", {1, 2, 3, 7, 8, 9, 14, 15, 16, 31}, 0, 31, {}, {}, 0, 2, 2, 5, 0, 9, 2, {}, 0, ""},
      {"eight flowers", {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25}, 27, 0, {41, 42, 43, 44, 45, 46, 47, 48}, {}, 0, 2,
       2, 3, 0, 9, 2, {"26", "38"}, 14, ""},
      {"a single tile left", {7}, 7, 0, {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4},
       {{kPong, 1}, {kPong, 2}, {kPong, 3}, {kPong, 4}}, 0, 2, 2, 3, 0, 9, 2, {"16"}, 2, ""},
      {"a single tile that is not the drawn one", {7}, 8, 0, {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4},
       {{kPong, 1}, {kPong, 2}, {kPong, 3}, {kPong, 4}}, 0, 2, 2, 3, 0, 9, 2, {}, 0, ""},
      {"heavenly hand", {1, 2, 3, 7, 8, 9, 14, 15, 16, 24, 25, 26, 31, 31}, 0, 0, {}, {}, 0, 1, 1, 0, 0, 0, 2,
       {"00", "01", "10", "38", "35"}, 18, ""},
      {"earthly hand", runs13, 0, 31, {}, {}, 0, 2, 1, 0, 0, 3, 2, {"10", "38", "34"}, 16, ""},
      {"no earthly hand after a pong", runs13, 0, 31, {}, {}, 0, 2, 1, 0, 1, 3, 2, {"10", "38"}, 3, ""},
      {"round wind in the hand", {1, 2, 3, 4, 5, 6, 12, 13, 14, 31, 31, 31, 9}, 9, 0, {}, {}, 0, 2, 1, 1, 0, 3, 1,
       {"01", "38", "02"}, 3, ""},
      {"round wind exposed", {1, 2, 3, 4, 5, 6, 12, 13, 14, 9}, 9, 0, {32, 32, 32}, {{kPong, 32}}, 0, 2, 1, 1, 0, 3, 2,
       {"01", "02"}, 2, ""},
      {"another wind scores nothing", {1, 2, 3, 4, 5, 6, 12, 13, 14, 9}, 9, 0, {33, 33, 33}, {{kPong, 33}}, 0, 2, 1, 1, 0,
       3, 2, {"01"}, 1, ""},
  };
  for (const WinCase& c : cases) {
    SCOPED_TRACE(c.name);
    TZOR_Mj& mj = *MiniGamesView().Mahjong();
    // The cases share one table, and the hand, exposed tiles and melds are appended below, so each
    // case has to start from an emptied round. The notices are cleared for the same reason.
    mj.NewRound();
    notes.Notices.clear();
    for (int t : c.hand) mj.Hand().push_back(TZOR_Mj::TileText(t));
    // Tile texts have two digits, as in "01", so text order is also tile order.
    std::sort(mj.Hand().begin(), mj.Hand().end());
    mj.DrawnTile = static_cast<uint8_t>(c.drawn);
    mj.ClaimPending = c.claim != 0;
    mj.ClaimTile = c.claim;
    for (int t : c.exposed) mj.ExposedLists[0].push_back(TZOR_Mj::TileText(t));
    for (const Meld& m : c.melds) mj.AddMeld(m.kind, m.tile);
    mj.DealerSeat = static_cast<uint8_t>(c.dealerSeat);
    mj.TurnSeat = static_cast<uint8_t>(c.turnSeat);
    mj.DrawCount = c.drawCount;
    mj.PongCount = c.pongCount;
    // Fills the river with tiles 11 to 19 in turn; a count of 9 puts each of them there once.
    for (int i = 0; i < c.riverTiles; ++i) mj.StoreInRiver(11 + i % 9);
    mj.RoundWind = static_cast<uint8_t>(c.roundWind);
    // Reads the state set above, so it has to come after the last assignment.
    mj.CheckWin();
    const bool won = !c.fans.empty();
    // The win button and WinReady must agree, and both must be off when the case expects no fans.
    EXPECT_EQ(mj.ButtonEnabled[TZOR_Mj::kWinSlot], won ? 1 : 0);
    EXPECT_EQ(mj.WinReady, won ? 1 : 0);
    if (won) {
      EXPECT_EQ(mj.FanCodes, c.fans);
      EXPECT_EQ(mj.WinPoints, c.points);
    }
    // The list is tested first because back() needs at least one notice.
    EXPECT_EQ(notes.Notices.empty() ? "" : notes.Notices.back().text, c.note);
  }
}

}  // namespace mahjong_fans_test
