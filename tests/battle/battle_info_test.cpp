// The battle screen's top band on a fake clock: the duel's countdown and
// its staleness, the spectator's lines, the event countdown, the seconds
// and prompt after a decided outcome with the victory's summary, and the
// report once the wait has run out.
#include <gtest/gtest.h>

#include "battle/qo_battlemsg.h"
#include "battle_fixture.h"
#include "protocol/battle_keys.h"

namespace battle_info_test {

class BattleInfoTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    StartOwnBattle();
  }
  TQo_Fight& F() { return *QoFight; }
  // The texts of the frame, each as "x,y:text" (colour in hex after '#').
  std::vector<std::string> Texts(TQo::BattleInfoView* view = nullptr) {
    const TQo::BattleInfoView v = qo.ComposeBattleInfo();
    if (view) *view = v;
    std::vector<std::string> out;
    for (const TQo::InfoText& t : v.Texts) {
      char colour[8];
      std::snprintf(colour, sizeof colour, "%04X", t.Colour);
      out.push_back(std::to_string(t.X) + "," + std::to_string(t.Y) + ":" + t.Text + "#" + colour);
    }
    return out;
  }
  // The pictures of the own formation panel, each as "picture/frame WxH@x,y".
  std::vector<std::string> FormationFrames() {
    std::vector<std::string> out;
    for (const TQo::InfoFrame& fr : qo.ComposeBattleInfo().Formation)
      out.push_back(std::to_string(fr.Picture) + "/" + std::to_string(fr.Frame) + " " + std::to_string(fr.Width) +
                    "x" + std::to_string(fr.Height) + "@" + std::to_string(fr.X) + "," + std::to_string(fr.Y));
    return out;
  }
  // The outcome of a battle the own fighter fights alone on its side
  // became known ms ago, ten seconds into the battle.
  void Decided(uint16_t outcome, uint32_t ms) {
    qm_NowTime += 10000;
    F().Players[0].Camp = 1;
    F().CampFighterCount[1] = 1;
    F().RebuildAllFighters();
    F().ResultCode = outcome;
    F().WaitTimer.Start();
    qm_NowTime += ms;
  }
  using Lines = std::vector<std::string>;
};

TEST_F(BattleInfoTest, TheDuelCountdownShowsWhileTheServerKeepsRestartingIt) {
  struct Case {
    int32_t seconds;
    const char* text;
  };
  for (const Case& c : {Case{125, "模拟比武再过 2分5秒 即将结束"}, Case{3600, "模拟比武再过 1时 即将结束"}}) {
    F().JumpText.Start(1, c.seconds);
    qm_NowTime += 1000;
    EXPECT_EQ(Texts(), Lines{std::string("300,5:") + c.text + "#FFFF"});
  }
  // No restart for over a second: the line goes and the notice is cleared.
  qm_NowTime += 1;
  EXPECT_EQ(Texts(), Lines{});
  EXPECT_EQ(F().JumpText.Active, 0);
  EXPECT_EQ(F().JumpText.Seconds, 0);
}

TEST_F(BattleInfoTest, ASpectatorSeesHowToLeave) {
  F().ViewMode = 6;
  struct Case {
    uint16_t map;
    int32_t mouseX, mouseY;
    bool bar;
    const char* line;
  };
  const Case cases[] = {
      {17050, 320, 10, false, "300,5:观战#FFFF"},
      {17010, 320, 10, true, "300,5: 点选滑鼠左键离开战场#001F"},
      {17010, 315, 10, false, "300,5:  按<F11> 键结束观战 #FFFF"},
      {1000, 100, 300, false, "300,5:  按<F11> 键结束观战 #FFFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    own.MapNo = c.map;
    F().MouseX = c.mouseX;
    F().MouseY = c.mouseY;
    TQo::BattleInfoView v;
    EXPECT_EQ(Texts(&v), Lines{c.line});
    EXPECT_EQ(v.HoverBar, c.bar);
  }
}

TEST_F(BattleInfoTest, TheEventCountdownCountsItsSeconds) {
  struct Case {
    uint8_t mode, kind, beast;
    uint32_t ms;
    const char* line;  // empty: none
  };
  const Case cases[] = {
      {11, 1, 0, 500, "300,5:总坛攻防战再过 14 秒即将结束#FFFF"},
      {1, 2, 0, 500, "300,5:武林大会擂台战再过 11 秒即将结束#FFFF"},
      {13, 3, 0, 0, "300,5: 门派竞技再过 15 秒即将结束#FFFF"},
      {1, 5, 0, 0, "300,5:跨伺服器擂台战再过 12 秒即将结束#FFFF"},
      {15, 4, 0, 14001, "300,5:玄穹玩家大对决再过 0 秒即将结束#FFFF"},
      {1, 4, 0, 11001, "300,5:玄穹玩家大对决再过 0 秒即将结束#FFFF"},
      {1, 4, 0, 30000, "300,5:玄穹玩家大对决再过 0 秒即将结束#FFFF"},
      {1, 1, 1, 2000, "300,5:圣兽毁灭,总坛攻防战结束 10 秒#FFFF"},
      {1, 6, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    F().BattleMode = c.mode;
    F().BeastDestroyed = c.beast;
    F().CountdownStarted = 0;
    // The countdown message starts it with its kind.
    ProcessBattleMessage(0xF4, std::string(1, static_cast<char>(c.kind)));
    qm_NowTime += c.ms;
    EXPECT_EQ(Texts(), *c.line ? Lines{c.line} : Lines{});
  }
  F().CountdownStarted = 0;
  EXPECT_EQ(Texts(), Lines{});
}

TEST_F(BattleInfoTest, ADecidedVictoryCountsDownWithItsSummaryThenEndsTheBattle) {
  role.FLearnPoints = 30;
  F().StartStudyPoints = 42;
  // More experience than 32 bits hold: shown whole.
  role.FCombatExp = 3000000100u;
  F().StartExperience = 100;
  F().MouseX = 100;
  F().MouseY = 300;
  Decided(222, 1000);
  EXPECT_EQ(Texts(), Lines{});  // the first second shows nothing
  qm_NowTime += 1500;
  TQo::BattleInfoView v;
  EXPECT_EQ(Texts(&v), (Lines{"335,230:得到学点: -12#FFE0", "335,250:累积学点: 30#FFE0",
                              "335,270:得到实战经验: 3000000000#FFE0", "300,5:按键盘任何键离开战场 12 秒#FFFF"}));
  EXPECT_TRUE(v.SummaryPanel);
  EXPECT_FALSE(v.HoverBar);
  F().MouseX = 320;
  F().MouseY = 10;
  EXPECT_EQ(Texts(&v).back(), "300,5:点选滑鼠左键离开战场 12 秒#001F");
  EXPECT_TRUE(v.HoverBar);
  // 13 down to 0, then the end-of-battle step acknowledges the outcome.
  qm_NowTime += 13499;  // 15,999 ms
  EXPECT_EQ(Texts().back(), "300,5:点选滑鼠左键离开战场 0 秒#001F");
  EXPECT_TRUE(sent.empty());
  qm_NowTime += 1;
  EXPECT_EQ(Texts().back(), "300,5:点选滑鼠左键离开战场 0 秒#001F");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 0xE5);
  EXPECT_EQ(F().ResultCode, 1222);
  EXPECT_EQ(F().OutcomeCheckWord, F().CheckWordOf(222));
  // Acknowledged: the band is quiet and nothing more is sent.
  EXPECT_EQ(Texts(), Lines{});
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(BattleInfoTest, OtherOutcomesAndModesOfThePrompt) {
  struct Case {
    uint8_t mode;
    uint16_t outcome;
    bool summary;
    const char* prompt;  // empty: nothing at all
  };
  const Case cases[] = {
      {1, 1, false, "300,5:   按键盘任何键离开战场 #FFFF"},
      {1, 11, false, "300,5:按键盘任何键离开战场 13 秒#FFFF"},
      {13, 22, false, "300,5:按键盘任何键离开战场 13 秒#FFFF"},
      {17, 122, false, "300,5:按键盘任何键离开战场 13 秒#FFFF"},
      {14, 22, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    F().BattleMode = c.mode;
    Decided(c.outcome, 1500);
    TQo::BattleInfoView v;
    const Lines texts = Texts(&v);
    EXPECT_EQ(v.SummaryPanel, c.summary);
    EXPECT_EQ(texts, *c.prompt ? Lines{c.prompt} : Lines{});
  }
}

TEST_F(BattleInfoTest, AKeyOrAClickOnTheBandShortensTheWait) {
  Decided(22, 500);
  qo.BattleKeyDown('Q', 0);
  EXPECT_EQ(F().ResultCode, 222);
  EXPECT_TRUE(sent.empty());
  // A key after one second of the wait, not 15, reports the outcome.
  qm_NowTime += 501;
  qo.BattleKeyDown('Q', 0);
  EXPECT_EQ(F().ResultCode, 1222);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 0xE5);

  // A spectator clicking the band's prompt leaves the battle (a battle
  // whose sides still stand: the outcome rules report the leave).
  F().ResultCode = 0;
  F().ViewMode = 6;
  F().Npcs[0].Present = 1;
  F().Npcs[0].Camp = 2;
  F().NpcCount = 1;
  F().SideCapacity = 2;
  F().RebuildAllFighters();
  qo.BattleMouseDown(320, 10, 0);
  EXPECT_EQ(F().ResultCode % 1000, 33);
  EXPECT_EQ(F().OutcomeCheckWord, F().CheckWordOf(33));
}

// The own formation panel: the number picture beside the panel, the kind's
// animation in its place while it plays (held on its frame 5 by the battle
// tick), and the one-shot effect, which the tick clears once it has played.
TEST_F(BattleInfoTest, TheOwnFormationPanel) {
  auto frames = [&] { return FormationFrames(); };
  Human& own = F().Players[0];
  EXPECT_EQ(frames(), Lines{});  // no formation
  struct Case {
    int32_t id;
    uint8_t digit, shown;
    Lines expected;
  } cases[] = {
      {412701, 2, 0, {"11/0 96x30@670,140", "14/0 20x30@770,140"}},
      {412701, 15, 0, {"11/0 96x30@670,140", "1/0 20x30@770,140"}},
      {412701, 16, 0, {"11/0 96x30@670,140"}},  // a number without a picture
      {412701, 2, 1, {"3/0 240x120@560,100"}},  // kind 1
      {413001, 2, 1, {"6/0 240x120@560,100"}},  // kind 4
      {413101, 2, 1, {}},                       // a kind without a picture
      {0, 2, 1, {}},                            // no formation
      {412801, 0, 0, {"11/0 96x30@670,140", "16/0 20x30@770,140"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id * 100 + c.digit);
    own.FormationId = c.id;
    own.FormationMembers = c.digit;
    own.FormationComplete = c.shown;
    EXPECT_EQ(frames(), c.expected);
  }

  qo.Pictures.Twelve[3] = std::make_unique<TMyImage>("Twelve", std::vector<Tqm_MrgFile*>{}, nullptr);
  own.FormationId = 412701;
  own.FormationComplete = 1;
  for (int tick = 0; tick < 12; ++tick) {
    qm_NowTime += 81;
    qo.BattleTick(nullptr);
  }
  EXPECT_EQ(frames(), Lines{"3/5 240x120@560,100"});

  // The one-shot effect plays on the frames of Twelve [4] and is gone once
  // they have passed frame 5.
  qo.Pictures.Twelve[4] = std::make_unique<TMyImage>("Twelve", std::vector<Tqm_MrgFile*>{}, nullptr);
  own.FormationId = 0;
  own.FormationEffect = 3;
  EXPECT_EQ(frames(), Lines{"9/0 240x120@610,100"});
  Lines played;
  for (int tick = 0; tick < 12; ++tick) {
    qm_NowTime += 81;
    qo.BattleTick(nullptr);
    const Lines now = frames();
    if (!now.empty()) played.push_back(now[0]);
  }
  EXPECT_EQ(own.FormationEffect, 0);
  EXPECT_EQ(frames(), Lines{});
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.back(), "9/5 240x120@610,100");
}

// The formation reports the server sends fill the own panel: while the
// formation gathers, the number of its members beside the panel; once it
// stands (nine members), the kind's animation; after leaving, nothing.
TEST_F(BattleInfoTest, TheFormationReportsFillTheOwnPanel) {
  F().SideCapacity = 50;  // as the battle start sets it
  const auto report = [](uint8_t kind, uint8_t members) {
    const int32_t id = 5000;  // the own fighter
    std::string r;
    for (int k = 0; k < 4; ++k) r += static_cast<char>((id >> (8 * k)) & 0xFF);
    return r + static_cast<char>(kind) + static_cast<char>(members) + '\0';
  };
  using Lines = std::vector<std::string>;
  struct Case {
    uint8_t kind, members;
    Lines expected;
  } cases[] = {
      {2, 3, {"11/0 96x30@670,140", "13/0 20x30@770,140"}},
      {2, 8, {"11/0 96x30@670,140", "8/0 20x30@770,140"}},
      {2, 9, {"4/0 240x120@560,100"}},  // kind 2 stands
      {0, 0, {}},                       // left
  };
  for (const Case& c : cases) {
    ProcessBattleMessage(0xE2, report(c.kind, c.members));
    EXPECT_EQ(FormationFrames(), c.expected) << int(c.kind) << "/" << int(c.members);
  }
}

}  // namespace battle_info_test
