// The state the fighter overlays keep and end: the gain text's rise and
// its restart, the rising numbers' end at step 28, the buff expiry of
// battle mode 28, the firearm bar's width and the digit pictures' colour
// kinds.
#include <gtest/gtest.h>

#include <string>

#include "battle_fixture.h"
#include "graphics/memsur.h"
#include "protocol/qm_gameset.h"

namespace overlay_rules_test {

class OverlayRulesTest : public BattleTest {
 protected:
  // Runs the overlay pass once over a fresh display list.
  void Pass() {
    QoFight->RepositionStep = 0;
    QoFight->RebuildAllFighters();
    Tqm_PlainPic screen(800, 600);
    qo.DrawFighterOverlays(screen);
  }
};

TEST_F(OverlayRulesTest, GainTextRisesEndsAndRestartsFromTheBottom) {
  TQo_Fight& f = StartWolfBattle();
  f.CenterViewOnOwnFighter();
  qm_NowTime = 50000;
  qo.GainStep = 7;  // left over from an earlier battle's text
  qo.StartGainText(static_cast<int32_t>(own.Id), 300);
  EXPECT_EQ(qo.GainText, "300");
  EXPECT_EQ(qo.GainStep, 0);
  Pass();
  EXPECT_EQ(qo.GainStep, 0) << "it stands still for 200 ms";
  qm_NowTime += 201;
  int frames = 0;
  while (qo.GainOn && frames < 100) {
    Pass();
    ++frames;
  }
  EXPECT_EQ(frames, 25);
  // A second text starts at the bottom again instead of ending at once.
  qo.StartGainText(static_cast<int32_t>(own.Id), 12);
  Pass();
  EXPECT_EQ(qo.GainOn, 1);
  EXPECT_EQ(qo.GainStep, 0);
}

TEST_F(OverlayRulesTest, RisingNumberEndsAtStep28ForEverySideOneFighter) {
  TQo_Fight& f = StartWolfBattle();
  f.CenterViewOnOwnFighter();
  Human& friendOf = f.Players[1];
  friendOf = f.Players[0];
  friendOf.CharId = friendOf.KindId = 6000;
  friendOf.PixelX += 5000;  // far outside the view: not drawn
  friendOf.DisplayCounterB = 28;
  friendOf.RisingValues[1] = 40;
  f.PlayerCount = 2;
  f.SideCapacity = 4;
  Human& me = f.Players[0];
  me.DisplayCounterB = 28, me.RisingValues[1] = 40;
  me.DisplayCounterC = 27, me.RisingValues[2] = 9;
  Pass();
  EXPECT_EQ(me.DisplayCounterB, 0);
  EXPECT_EQ(me.RisingValues[1], 0);
  EXPECT_EQ(friendOf.DisplayCounterB, 0) << "ended in every present side-1 record";
  EXPECT_EQ(friendOf.RisingValues[1], 0);
  EXPECT_EQ(me.DisplayCounterC, 27) << "another number keeps rising";
  EXPECT_EQ(me.RisingValues[2], 9);
}

TEST_F(OverlayRulesTest, BuffsEndAfterThirtySeconds) {
  TQo_Fight& f = StartWolfBattle();
  f.CenterViewOnOwnFighter();
  f.BattleMode = 28;
  qm_NowTime = 100000;
  qo.EffectTimes = {70000, 69999, 0, 99000, 0, 1};
  Pass();
  EXPECT_EQ(qo.EffectTimes[0], 70000u) << "exactly 30000 ms stays";
  EXPECT_EQ(qo.EffectTimes[1], 0u);
  EXPECT_EQ(qo.EffectTimes[3], 99000u);
  EXPECT_EQ(qo.EffectTimes[5], 0u);
}

TEST_F(OverlayRulesTest, FirearmBarWidthBySeconds) {
  const struct {
    int32_t seconds, right;
  } cases[] = {{-3, 5}, {0, 5}, {1, 12}, {4, 33}, {5, 40}, {60, 40}};
  for (const auto& c : cases) EXPECT_EQ(TQo::FirearmBarRight(c.seconds), c.right) << c.seconds;
}

TEST_F(OverlayRulesTest, PictureDigitsOfAnUnknownColourKindDrawNothing) {
  Tqm_GameSet settings;
  settings.Options[28] = settings.Options[30] = 1;  // "损血显示", "损益效果 图"
  test_support::ScopedGlobal guard(qm_GameSet, &settings);
  for (int kind = 1; kind <= 14; ++kind) {
    Tqm_Mem8bit& pic = men.DigitPics[static_cast<size_t>(kind)];
    pic.SetSize(15, 180);
    for (int32_t i = 0; i < 15 * 180; ++i) pic.Pixels[i] = 0xFFFF;
  }
  StartWolfBattle();
  const struct {
    int32_t kind;
    bool draws;
  } cases[] = {{0, false}, {1, true}, {14, true}, {15, false}, {-4, false}, {1000, false}};
  for (const auto& c : cases) {
    Tqm_PlainPic screen(800, 600);
    qo.DrawBattleNumber(100, 100, 0, "42", c.kind, screen);
    const uint64_t blank = SurfaceChecksum(Tqm_PlainPic(800, 600));
    EXPECT_EQ(SurfaceChecksum(screen) != blank, c.draws) << c.kind;
  }
}

}  // namespace overlay_rules_test
