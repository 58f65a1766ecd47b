// The moving pictures: the fog's drift and return, the arrows' flight and
// end, the trap's frames and the NPC it gives back, and the map's step
// that frees what has ended.
#include <gtest/gtest.h>

#include "base/qm_frameclock.h"
#include "battle/qm_qo.h"
#include "features/skills/pelk_movingpics.h"
#include "graphics/memsur.h"
#include "support/global_guard.h"
#include "support/views/skills_view.h"
#include "world/qm_npcmanager.h"

namespace movingpics_test {

class MovingPicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Set(qm_NowTime, 100000u);
    globals.Set(NPCManager, &npcs);
  }
  void TearDown() override {
    FreeMapMovingPics();
    globals.Restore();
  }

  Tqm_NPCManager npcs;
  Tqm_PlainPic dest{800, 600};
  test_support::SavedGlobals globals;
};

int32_t HalfOf(int32_t n) { return n / 2; }

// The fog and the arrows step by the interval timer, one step a tick at
// most: armed by one frame, due 100 ms (10 ms) later, armed again by the
// frame after the step. At 20 ms a frame the fog drifts every 120 ms.
TEST_F(MovingPicsTest, FogDriftsOnceEveryHundredAndTwentyMsAndComesBackOnTheRight) {
  TPelk_MovingPic fog(10, 20, HalfOf);
  EXPECT_EQ(fog.Fogs[0].X, 600 + 10 - 200);
  EXPECT_EQ(fog.Fogs[3].Y, 400 + 20 - 200);
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      qm_NowTime += 20;
      fog.Move(800, 600);
    }
  };
  fog.Move(800, 600);  // arms the timer
  frames(4);
  EXPECT_EQ(fog.Fogs[0].X, 410);
  frames(1);  // 100 ms
  EXPECT_EQ(fog.Fogs[0].X, 405);
  EXPECT_EQ(fog.Fogs[0].Y, 218);
  frames(5);  // armed at 120 ms, not due at 200
  EXPECT_EQ(fog.Fogs[0].X, 405);
  // Past x = -400 (or y = -300) it comes back beyond the surface's right.
  fog.Fogs[1].X = -396;
  fog.Fogs[2].Y = -300;
  frames(1);  // 220 ms
  EXPECT_EQ(fog.Fogs[0].X, 400);
  EXPECT_EQ(fog.Fogs[1].X, 400 + 800 - 100);
  EXPECT_EQ(fog.Fogs[1].Y, 200 + 600 - 250);
  EXPECT_EQ(fog.Fogs[2].X, 400 + 800 - 100);
}

// At 20 ms a frame the arrows step every second frame.
TEST_F(MovingPicsTest, ArrowsFlyFromTheViewsEdgesUntilOneLeavesTheMap) {
  TPelk_MovingArrow arrows(100, 200);
  const int32_t starts[8][2] = {{100, 200}, {900, 200}, {100, 800}, {900, 800},
                                {100, 400}, {900, 400}, {100, 600}, {900, 600}};
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(arrows.Arrows[i].X, starts[i][0]) << i;
    EXPECT_EQ(arrows.Arrows[i].Y, starts[i][1]) << i;
  }
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      qm_NowTime += 20;
      arrows.Move();
    }
  };
  arrows.Move();  // arms the timer
  frames(1);
  EXPECT_EQ(arrows.Arrows[0].X, 161);
  frames(2);  // two steps in three frames
  EXPECT_EQ(arrows.Arrows[0].X, 222);
  EXPECT_EQ(arrows.Arrows[0].Y, 270);
  EXPECT_EQ(arrows.Arrows[7].X, 790);
  EXPECT_EQ(arrows.Arrows[7].Y, 508);
  // Arrow 7 is the first to leave: y = -44 after 14 steps (frame 27), -90
  // after 15 (frame 29).
  frames(24);
  EXPECT_EQ(arrows.Arrows[7].Y, -44);
  frames(1);
  EXPECT_EQ(arrows.Arrows[7].Y, -44);
  EXPECT_EQ(arrows.Active, 1);
  frames(1);
  EXPECT_EQ(arrows.Arrows[7].Y, -90);
  EXPECT_EQ(arrows.Active, 0);
}

TEST_F(MovingPicsTest, TheTrapPlaysFourFramesAndShowsItsNpcAgain) {
  SkillsView skillsView;
  Tqm_NPC* npc = npcs.Items(npcs.AddNpc(77, 41236, "机关"));
  ASSERT_NE(npc, nullptr);
  npc->SetShownFlag(0);
  for (const auto& [kind, height] : {std::pair{6, 46}, std::pair{7, 50}, std::pair{5, 46}, std::pair{1, 50}}) {
    SCOPED_TRACE(kind);
    TPelk_MovinGjiguan trap(static_cast<uint8_t>(kind), 10, 20);
    for (int f = 1; f <= 3; ++f) {
      qm_NowTime += 561;
      trap.Step();
      EXPECT_EQ(trap.Frame, f);
      EXPECT_EQ(trap.SourceRect().Top, height * f);
      EXPECT_EQ(trap.SourceRect().Bottom, height * (f + 1));
      EXPECT_EQ(trap.SourceRect().Right, 38);
    }
  }
  // The map's step draws it, and frees it after its last frame with the NPC shown.
  skillsView.PlaceMovinGjiguan(std::make_unique<TPelk_MovinGjiguan>(2, 10, 20, 77));
  qm_NowTime += 560;
  DrawMapMovingPics(0, 0, dest);
  EXPECT_EQ(skillsView.MovinGjiguan()->Frame, 0) << "not before 560 ms have passed";
  for (int step = 1; step <= 3; ++step) {
    qm_NowTime += 561;
    DrawMapMovingPics(0, 0, dest);
  }
  ASSERT_NE(skillsView.MovinGjiguan(), nullptr);
  EXPECT_EQ(npc->Visible, 0);
  qm_NowTime += 561;
  DrawMapMovingPics(0, 0, dest);
  EXPECT_EQ(skillsView.MovinGjiguan(), nullptr);
  EXPECT_EQ(npc->Visible, 1);
}

TEST_F(MovingPicsTest, TheMapsStepFreesArrowsThatHaveEnded) {
  SkillsView skillsView;
  skillsView.PlaceMovingArrow(std::make_unique<TPelk_MovingArrow>(0, 0));
  DrawMapMovingPics(0, 0, dest);
  ASSERT_NE(skillsView.MovingArrow(), nullptr);
  // Fifteen steps, one each second frame of 20 ms.
  for (int frame = 0; frame < 30 && skillsView.MovingArrow(); ++frame) {
    qm_NowTime += 20;
    DrawMapMovingPics(0, 0, dest);
  }
  EXPECT_EQ(skillsView.MovingArrow(), nullptr);
}

TEST_F(MovingPicsTest, OnlyABattleOfKind14OnField645600HasFog) {
  TQo qo;
  const struct {
    uint8_t kind;
    int32_t field;
    bool fog;
  } cases[] = {{14, 645600, true}, {13, 645600, false}, {14, 645601, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.kind} << " " << c.field);
    qo.StartMovingPic(c.kind, c.field);
    EXPECT_EQ(SkillsView().MovingPic() != nullptr, c.fog);
    EXPECT_EQ(qo.MovingPicOn, c.fog ? 1 : 0);
  }
  qo.StartMovingPic(14, 645600);
  qo.EndBattle();
  EXPECT_EQ(SkillsView().MovingPic(), nullptr);
  EXPECT_EQ(qo.MovingPicOn, 0);
}

}  // namespace movingpics_test
