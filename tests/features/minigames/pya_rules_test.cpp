// The rules of the hall's four-player tables and the shark games that need
// no table: the chess mahjong win check, the card game's combinations and
// their comparison, the shark sprite's movement kinds, the race's distance
// and ranks, the attribute window's limits, the two-digit countdown and the
// trimming of typed names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "features/minigames/pya_chessmj.h"
#include "features/minigames/pya_gameunit.h"
#include "features/minigames/pya_petshark.h"
#include "features/minigames/pya_poker.h"
#include "features/minigames/pya_sharkmenu.h"
#include "features/minigames/pya_sharkpoint.h"
#include "features/minigames/pya_sharkrace.h"
#include "features/minigames/pya_tableframe.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_msgsender.h"
#include "support/global_guard.h"
#include "ui/qm_noteform.h"

namespace pya_rules_test {

TEST(ChessMjWinCheck, HandsWinByTriplesPairsAndSoldiers) {
  struct Case {
    std::array<uint8_t, 4> hand;
    uint8_t face;
    bool wins;
  };
  const Case cases[] = {
      {{1, 2, 3, 7}, 7, true},     // a triple and a soldier pair
      {{7, 7, 7, 4}, 4, true},     // three soldiers and a pair
      {{7, 7, 7, 1}, 8, true},     // three soldiers and the two kings
      {{1, 2, 3, 8}, 9, false},    // a king in the triple and a king alone
      {{7, 7, 7, 7}, 1, false},    // four soldiers never win
      {{7, 7, 7, 7}, 7, true},     // five soldiers
      {{4, 5, 6, 2}, 2, true},     // a triple and a pair outside it
      {{1, 2, 3, 2}, 5, false},    // the doubled face belongs to the triple
      {{14, 14, 11, 12}, 13, true},  // the other side's triple and soldiers
      {{1, 2, 9, 10}, 4, false},   // only two of each triple
      {{0, 0, 0, 0}, 0, false},    // an empty hand
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.hand) + " + " + std::to_string(c.face));
    EXPECT_EQ(TPya_ChessMJ::IsWinningHand(c.hand, c.face), c.wins);
  }
}

uint8_t Card(int suit, int rank) { return static_cast<uint8_t>(13 * (suit - 1) + rank); }

TEST(PokerCombinations, ClassifyKeysAndCompare) {
  struct Case {
    std::vector<uint8_t> cards;
    uint8_t kind;
    uint8_t key;
  };
  const Case cases[] = {
      {{Card(2, 9)}, TPya_Poker::kSingle, Card(2, 9)},
      {{Card(1, 5), Card(4, 5)}, TPya_Poker::kPair, Card(4, 5)},
      {{Card(1, 5), Card(4, 6)}, TPya_Poker::kNone, 0},
      // 10 J Q K A mixed: a straight keyed on the ace.
      {{Card(1, 10), Card(2, 11), Card(3, 12), Card(4, 13), Card(1, 1)}, TPya_Poker::kStraight, Card(1, 1)},
      // 2 3 4 5 6: keyed on the two.
      {{Card(1, 2), Card(2, 3), Card(1, 4), Card(1, 5), Card(1, 6)}, TPya_Poker::kStraight, Card(1, 2)},
      // A 2 3 4 5: keyed on the five.
      {{Card(3, 1), Card(2, 2), Card(1, 3), Card(1, 4), Card(4, 5)}, TPya_Poker::kStraight, Card(4, 5)},
      // J Q K A 2 is no straight.
      {{Card(1, 11), Card(2, 12), Card(3, 13), Card(4, 1), Card(1, 2)}, TPya_Poker::kNone, 0},
      // 5 5 9 9 9: keyed on the triple; 5 5 5 9 9 on the fives.
      {{Card(1, 5), Card(2, 5), Card(1, 9), Card(2, 9), Card(3, 9)}, TPya_Poker::kFullHouse, Card(3, 9)},
      {{Card(1, 5), Card(2, 5), Card(3, 5), Card(2, 9), Card(3, 9)}, TPya_Poker::kFullHouse, Card(1, 5)},
      {{Card(1, 8), Card(2, 8), Card(3, 8), Card(4, 8), Card(3, 13)}, TPya_Poker::kFour, Card(1, 8)},
      {{Card(3, 2), Card(1, 8), Card(2, 8), Card(3, 8), Card(4, 8)}, TPya_Poker::kFour, Card(4, 8)},
      {{Card(3, 3), Card(3, 4), Card(3, 5), Card(3, 6), Card(3, 7)}, TPya_Poker::kStraightFlush, Card(3, 7)},
      {{Card(1, 3), Card(1, 4), Card(1, 5)}, TPya_Poker::kNone, 0},
      {{53}, TPya_Poker::kNone, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.cards));
    const TPya_PokerPlay p = TPya_Poker::CheckPlay(c.cards);
    EXPECT_EQ(p.Kind, c.kind);
    if (c.kind != TPya_Poker::kNone) {
      EXPECT_EQ(p.KeyCard, c.key);
    }
  }
  struct Versus {
    TPya_PokerPlay play;
    uint8_t lastKind, lastRank, lastSuit;
    bool beats;
  };
  const auto key = [](int rank) { return TPya_Poker::RankKey(static_cast<uint8_t>(rank)); };
  const Versus versus[] = {
      {{TPya_Poker::kFour, Card(1, 8)}, TPya_Poker::kSingle, key(2), 4, true},  // four beats a single
      {{TPya_Poker::kStraightFlush, Card(1, 7)}, TPya_Poker::kFour, key(13), 1, true},
      {{TPya_Poker::kFour, Card(1, 13)}, TPya_Poker::kStraightFlush, key(7), 1, false},
      {{TPya_Poker::kFour, Card(1, 5)}, TPya_Poker::kFour, key(9), 1, false},
      {{TPya_Poker::kPair, Card(4, 3)}, TPya_Poker::kPair, key(4), 3, false},  // threes do not beat fours
      {{TPya_Poker::kSingle, Card(3, 4)}, TPya_Poker::kSingle, key(4), 1, true},  // heart four over club four
      {{TPya_Poker::kSingle, Card(1, 4)}, TPya_Poker::kSingle, key(4), 3, false},
      {{TPya_Poker::kPair, Card(4, 9)}, TPya_Poker::kSingle, key(3), 1, false},  // the kind must match
      {{TPya_Poker::kFullHouse, Card(1, 9)}, TPya_Poker::kFullHouse, key(9), 4, true},  // no suit for full houses
      {{TPya_Poker::kStraightFlush, Card(1, 7)}, TPya_Poker::kStraightFlush, key(7), 2, false},
      {{TPya_Poker::kPair, Card(1, 3)}, 0, 0, 0, true},  // nothing to beat
      {{TPya_Poker::kNone, 0}, 0, 0, 0, false},
  };
  for (const Versus& v : versus) {
    SCOPED_TRACE(std::to_string(v.play.Kind) + " key " + std::to_string(v.play.KeyCard) + " on kind " +
                 std::to_string(v.lastKind));
    EXPECT_EQ(TPya_Poker::Beats(v.play, v.lastKind, v.lastRank, v.lastSuit), v.beats);
  }
}

// A sprite owner without pictures.
class SpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Keep(qm_NowTime);
    globals.Set(qm_MenuHandler, &menu);
    qm_NowTime = 1000;
    menu.MouseX = menu.MouseY = -100;
  }
  void TearDown() override { globals.Restore(); }
  test_support::SavedGlobals globals;
  Tqm_MenuHandler menu;
};

TEST_F(SpriteTest, MovementKinds) {
  // Kind 7 plays its frames once and stays on the last; one frame never changes.
  TPya_SpriteOwner race(TPya_SpriteOwner::kRace, TRect{97, 12, 703, 458});
  for (uint8_t frames : {uint8_t{1}, uint8_t{8}}) {
    TPya_GameUnit fence("", &race, frames);
    fence.SetPlace(407, 95, 148, 296, 0, TPya_GameUnit::kPlayOnce);
    std::vector<int> seen;
    for (int step = 0; step < 40; ++step) {
      qm_NowTime += 301;
      fence.Update();
      seen.push_back(fence.Frame);
    }
    EXPECT_EQ(seen.back(), frames - 1);
    if (frames == 8) {
      EXPECT_EQ(seen[6], 7);  // frames 1..7 in seven steps, then still
    }
  }
  // Kind 2 launched at the left edge shows its right part first, moves whole
  // after one width and a step, and goes once its edge is a width past the right.
  TPya_SpriteOwner pool(TPya_SpriteOwner::kTraining, TRect{85, 0, 715, 470});
  TPya_GameUnit bomb("", &pool, 1);
  bomb.SetPlace(0, 0, 28, 25, 1, TPya_GameUnit::kSlideRight);
  bomb.Launch(85, 100, 10);
  bomb.Update();
  EXPECT_EQ(bomb.X, 85);
  EXPECT_EQ(bomb.SourceRect.Left, 28 - 10);
  bomb.Update();
  bomb.Update();
  EXPECT_EQ(bomb.X, 85);  // whole once it has gone its width and a step
  EXPECT_EQ(bomb.SourceRect.Left, 0);
  EXPECT_EQ(bomb.SourceRect.Right, 28);
  bomb.Update();
  EXPECT_EQ(bomb.X, 95);
  int steps = 0;
  while (bomb.Visible && steps < 200) {
    bomb.Update();
    ++steps;
  }
  EXPECT_FALSE(bomb.Visible);
  EXPECT_GT(bomb.CentreX, 715 + 28);
  EXPECT_LE(bomb.CentreX, 715 + 28 + 10);
  // Kind 3 with speed 600 and a target 2 pixels right moves 4 pixels.
  TPya_GameUnit shark("", &pool, 8);
  shark.SetPlace(268, 243, 123, 50, 600, TPya_GameUnit::kSteer);
  const int32_t x0 = shark.CentreX;
  shark.TargetX = x0 + 2;
  shark.Update();
  EXPECT_EQ(shark.CentreX, x0 + 4);
  // The mouse on the shark sets the target to the centre.
  menu.MouseX = shark.CentreX;
  menu.MouseY = shark.Y + 1;
  shark.Update();
  EXPECT_EQ(shark.TargetX, shark.CentreX);
  // Kind 6 with factor 10000 covers a one-pixel distance exactly.
  TPya_GameUnit runner("", &race, 8);
  runner.SetPlace(580, 100, 123, 50, 0, TPya_GameUnit::kRaceSteer);
  runner.RaceFactor = 10000;
  runner.RaceSpeed = 0.1;
  runner.TargetX = runner.CentreX - 1;
  qm_NowTime += 30;
  runner.Update();
  EXPECT_EQ(runner.CentreX, runner.TargetX);
  // Kind 6 waits 30 ms between steps.
  runner.TargetX -= 50;
  runner.Update();
  EXPECT_EQ(runner.CentreX, runner.TargetX + 50);
  // Pictures are read once per owner, however often sprites are relaunched.
  for (int i = 0; i < 5; ++i) bomb.Relaunch(85, 12, 42, 37, 2, "F_S_BombB");
  TPya_GameUnit other("F_S_BombB", &pool, 1);
  EXPECT_EQ(pool.PictureLoads(), 1);
  // Without an owner nothing moves by steering, and nothing is drawn.
  TPya_GameUnit lone("", nullptr, 1);
  lone.SetPlace(10, 10, 20, 20, 600, TPya_GameUnit::kSteer);
  lone.TargetX = 500;
  lone.Update();
  EXPECT_EQ(lone.CentreX, 20);
}

TEST(SharkRaceTables, DistanceRanksAndPlaces) {
  struct Distance {
    int32_t stage, covered, shown;
  };
  for (const Distance& d : {Distance{1, 0, 3500}, Distance{1, 30, 3000}, Distance{3, 600, 500}, Distance{2, 299, 2000},
                            Distance{3, 650, 500}, Distance{3, 1000, 0}}) {
    SCOPED_TRACE(std::to_string(d.stage) + "/" + std::to_string(d.covered));
    EXPECT_EQ(TPya_SharkRace::DistanceToFinish(d.stage, d.covered), d.shown);
  }
  std::vector<TShark_Data> runners(5);
  const int stage[] = {1, 2, 2, 3, 3}, covered[] = {900, 10, 10, 5, 400}, retired[] = {0, 0, 0, 0, 1};
  for (size_t i = 0; i < runners.size(); ++i) {
    runners[i].Stage = static_cast<uint8_t>(stage[i]);
    runners[i].Covered = covered[i];
    runners[i].Retired = static_cast<uint8_t>(retired[i]);
  }
  TPya_SharkRace::RankRunners(runners);
  // The retired leader counts for nobody; equal runners share a rank.
  const int ranks[] = {4, 2, 2, 1, 1};
  for (size_t i = 0; i < runners.size(); ++i) EXPECT_EQ(runners[i].Rank, ranks[i]) << i;
  EXPECT_EQ(TPya_SharkRace::PlaceText(1), "第一名");
  EXPECT_EQ(TPya_SharkRace::PlaceText(10), "第十名");
}

class SharkPointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_MsgSender, &sender);
  }
  void TearDown() override { globals.Restore(); }
  std::string LastNote() const { return notes.Notices.empty() ? "" : notes.Notices.back().text; }
  test_support::SavedGlobals globals;
  Tqm_NoteForm notes;
  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
};

TEST_F(SharkPointTest, ModesKeepTheirLimits) {
  TPya_PetShark shark;
  const uint8_t values[] = {50, 20, 30, 60};
  for (int n = 1; n <= 4; ++n) shark.SetAttribute(n, values[n - 1]);
  shark.SetAttribute(5, 3);
  TPya_SharkPoint window;
  // Mode 0: three points to strength, OK sends them with 0 left.
  window.Open(shark, TPya_SharkPoint::kPoints, 0, {});
  for (int i = 0; i < 4; ++i) window.Plus(0);
  window.Minus(1);  // not above its start: nothing
  window.Confirm();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x9F\x12\x35\x14\x1E\x3C\x00", 7));
  // Mode 0 without a change sends nothing.
  window.Open(shark, TPya_SharkPoint::kPoints, 0, {});
  window.Confirm();
  EXPECT_EQ(sent.size(), 1u);
  // Mode 2: a start of 50 goes down to 40 and up to 61, 20 not down at all.
  window.Open(shark, TPya_SharkPoint::kResetPill, 0, "\x56\xD3\x01\x00\x00");
  for (int i = 0; i < 15; ++i) window.Minus(0);
  EXPECT_EQ(window.Current[0], 40);
  EXPECT_EQ(LastNote(), "已达调整限制");
  window.Minus(1);
  EXPECT_EQ(window.Current[1], 20);
  EXPECT_EQ(LastNote(), "已达属性下限");
  for (int i = 0; i < 10; ++i) window.Plus(0);
  EXPECT_EQ(window.Current[0], 50);
  window.Minus(3);  // 60 -> 59, one point free
  window.Minus(3);
  window.Plus(0);
  window.Plus(0);
  EXPECT_EQ(window.FreePoints, 0);
  // Mode 1 (limit 1): one point down, which must go somewhere before OK.
  window.Open(shark, TPya_SharkPoint::kQiankunPill, 1, std::string("\x5A\xD3\x01\x00\x00", 5));
  window.Minus(3);
  window.Minus(2);  // the limit is reached
  EXPECT_EQ(window.Current[2], 30);
  window.Confirm();
  EXPECT_EQ(LastNote(), "尚有点数未分配！");
  EXPECT_TRUE(window.Visible);
  window.Plus(1);
  window.Confirm();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], std::string("\x9F\x1D\x5A\xD3\x01\x00\x00\x32\x15\x1E\x3B", 11));
  EXPECT_TRUE(window.Done);
}

TEST(SharkRename, NameIsCutAtACharacterBoundary) {
  EXPECT_EQ(TPya_SharkMenu::RenameBytes("shark"), "shark");
  EXPECT_EQ(TPya_SharkMenu::RenameBytes("0123456789abcdefgh"), "0123456789abcdef");
  // Fifteen single bytes and a double-byte character: the character goes whole.
  EXPECT_EQ(TPya_SharkMenu::RenameBytes("0123456789abcde鲨"), "0123456789abcde");
  EXPECT_EQ(TPya_SharkMenu::RenameBytes("鲨鱼鲨鱼鲨鱼鲨鱼鲨"), "鲨鱼鲨鱼鲨鱼鲨鱼");
}

TEST(TableCountdown, StepsDigitsAndTimeUp) {
  test_support::SavedGlobals globals;
  globals.Keep(qm_NowTime);
  qm_NowTime = 5000;
  int timeUps = 0;
  TPya_Num zero(0);
  zero.OnTimeUp = [&] { ++timeUps; };
  zero.Start(0);
  zero.Tick();
  EXPECT_EQ(timeUps, 1);
  EXPECT_FALSE(zero.Running);
  // Mode 0 takes a stall of several seconds in one step; mode 1 one second.
  TPya_Num whole(0), single(1);
  whole.Start(10);
  single.Start(10);
  qm_NowTime += 4500;
  whole.Tick();
  single.Tick();
  EXPECT_EQ(whole.Value, 6);
  EXPECT_EQ(single.Value, 9);
  // Digits: 7 only the ones 27 left of X; 27 both; 0 nothing.
  whole.SetBounds(300, 200, 55, 55);
  whole.Value = 7;
  EXPECT_EQ(whole.Layout().Tens, -1);
  EXPECT_EQ(whole.Layout().OnesX, 273);
  whole.Value = 27;
  EXPECT_EQ(whole.Layout().Tens, 2);
  EXPECT_EQ(whole.Layout().TensX, 245);
  whole.Value = 0;
  EXPECT_EQ(whole.Layout().Ones, -1);
}

TEST(TableText, TrimWideSpacesAndFaces) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"\xA1\x40name\xA1\x40", "name"},
      {"\t\r name \xA1\x40 ", "name"},
      {"a\xA1\x40" "b", "a\xA1\x40" "b"},
      {"name\xA1", "name\xA1"},  // a lone lead byte stays
      {" \xA1\x40 \xA1\x40", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TrimWideSpaces(c.in), c.out) << c.in;
  EXPECT_EQ(TableFaceOf(3), 3);
  EXPECT_EQ(TableFaceOf(12), 11);
  EXPECT_EQ(TableFaceOf(130), 7);
  EXPECT_EQ(TableFaceOf(142), 18);
  EXPECT_EQ(TableFaceOf(5), 0);
  EXPECT_EQ(TableFaceEntry(1), "man01");
  EXPECT_EQ(TableFaceEntry(9), "woman05");
  EXPECT_EQ(TableFaceEntry(13), "bman04");
  EXPECT_EQ(TableFaceEntry(19), "");
}

}  // namespace pya_rules_test
