// The own group's portrait strip: life bars and token marks in battle, the
// player's name as hint over a portrait, nothing without a group.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "base/qm_textutil.h"
#include "battle/qo_fight.h"
#include "features/org/mib_grouppicform.h"
#include "graphics/widgets/widget_fixture.h"
#include "scene/qm_scenectrl.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace grouppicform_test {

// Draws the portrait strip through the window manager for a group of three and reads the result
// from the recorded canvas calls, or from the manager's hover widget and the strip's hint. SetUp
// builds the people first and then the group from them, with no battle running. Battle adds a
// fight whose players carry the same ids as the group's members, which is how lives and marks find
// their portraits.
class GroupStripTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    globals.Set(ManManager, &men);
    globals.Set(qm_GroupManager, &groups);
    globals.Set(qm_SceneCtrl, &scene);
    globals.Keep(QoFight);
    // Starts without a battle; Battle later points this global at the fight the fixture owns.
    QoFight = nullptr;
    // Leader 11 with members 12 (no portrait) and 13.
    for (uint32_t id : {11u, 12u, 13u}) {
      Tqm_Man* m = men.Items(men.AddMan(id));
      m->Name = JoinText({"P", std::to_string(id)});
      m->Face = id == 12 ? 0 : 3;
    }
    groups.AddGroup(11, "g");
    groups.AddMemberToGroup(11, *men.FindMan(12));
    groups.AddMemberToGroup(11, *men.FindMan(13));
    groups.OwnGroupLeader = 11;
    handler.AddForm(&strip);
  }
  void TearDown() override {
    // The manager was given a pointer to a fixture member, so the strip is taken out before the
    // fixture is destroyed.
    handler.RemoveForm(&strip);
    WidgetTest::TearDown();
  }

  // A battle whose side 1 holds the three with these lives of 100.
  void Battle(int32_t life11, int32_t life12, int32_t life13) {
    fight = std::make_unique<TQo_Fight>();
    const int32_t lives[3] = {life11, life12, life13};
    for (int32_t i = 0; i < 3; ++i) {
      Human& h = fight->Players[i];
      h.Present = 1;
      h.CharId = 11 + i;
      h.Life = lives[i];
      h.MaxLife = 100;
    }
    fight->PlayerCount = 3;
    QoFight = fight.get();
    // A fight alone shows no bars; the scene must also be of kind 2.
    scene.SceneKind = 2;
  }

  Tqm_ManManager men;
  Tqm_GroupManager groups;
  Tqm_SceneCtrl scene;
  std::unique_ptr<TQo_Fight> fight;
  TMib_GroupPicForm strip;
};

TEST_F(GroupStripTest, LifeBarsByPlaceWithTheirColours) {
  // 100 of 100: 3600 div 101 = 35, green; 33: 11, yellow; 27: 9, red.
  Battle(100, 33, 27);
  Frame();
  const std::vector<widget_test::Call> bars = canvas.Of("fill");
  ASSERT_EQ(bars.size(), 3u);
  // Places are 38 pixels apart from x 2. The lengths round down: 33 lives give 1188 div 101 = 11
  // and 27 give 972 div 101 = 9, and a full bar is 35 long, not 36.
  const struct {
    int32_t left, length;
    uint16_t colour;
  } expected[] = {{2, 35, 0x07E0}, {40, 11, 0xFFE0}, {78, 9, 0xF800}};
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const TRect& r = bars[k].rect;
    EXPECT_EQ((std::array<int32_t, 4>{r.Left, r.Top, r.Right, r.Bottom}),
              (std::array<int32_t, 4>{expected[k].left, 40, expected[k].left + expected[k].length, 44}));
    EXPECT_EQ(bars[k].textColor, expected[k].colour);
  }
  EXPECT_TRUE(canvas.Of("text").empty());  // not the token battle
}

TEST_F(GroupStripTest, BarsOnlyInBattleAndNeverBelowEmpty) {
  Battle(-40, 100, 100);
  // Undoes the kind Battle has just set while the fight stays, so the missing bars are due to the
  // scene alone.
  scene.SceneKind = 0;
  Frame();
  EXPECT_TRUE(canvas.Of("fill").empty());
  scene.SceneKind = 2;
  canvas.calls.clear();
  Frame();
  // A negative life draws an empty bar: only the two members' bars.
  const std::vector<widget_test::Call> bars = canvas.Of("fill");
  ASSERT_EQ(bars.size(), 2u);
  // The leader's place stays free: the first bar drawn still begins at 40, the second place, and
  // does not move up.
  EXPECT_EQ(bars[0].rect.Left, 40);
  EXPECT_EQ(TMib_GroupPicForm::LifeBarLength(99), 0);
}

TEST_F(GroupStripTest, TokenMarksInTheTokenBattleOnly) {
  Battle(100, 100, 100);
  // Marks name people by id, not by place: entry 2 holds 13, so the mark stands over the third
  // portrait, at x 96.
  fight->MarkList3[2].Value = 13;
  fight->MarkList3[5].Value = 12;  // past the first four: no token
  fight->BattleMode = 14;
  fight->BattleMap = 1739700;
  Frame();
  std::vector<widget_test::Call> marks = canvas.Of("text");
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].text, "令");
  EXPECT_EQ(marks[0].x, 20 + 38 * 2);
  EXPECT_EQ(marks[0].textColor, 0xF800);
  EXPECT_EQ(marks[0].y, 21);
  EXPECT_EQ(marks[0].mode, 1) << "outlined, nine pixels a half-width cell";
  EXPECT_EQ(marks[0].wrapWidth, 16);
  // Mode and marks stay as they were; the different map is enough to end the token battle.
  fight->BattleMap = 1739701;
  canvas.calls.clear();
  Frame();
  EXPECT_TRUE(canvas.Of("text").empty());
}

TEST_F(GroupStripTest, TheNameOfThePortraitUnderTheMouse) {
  const struct {
    int32_t x, y;
    const char* hint;  // null: not the hover widget
  } cases[] = {{80, 10, "P13"}, {45, 37, "P12"}, {2, 2, "P11"}, {39, 10, nullptr}, {80, 38, nullptr}, {120, 10, nullptr}};
  // Column 39 lies in the gap before the second portrait, row 38 is just below the portraits, and
  // x 120 would be a fourth place. Member 12 answers with a name even without a portrait.
  for (const auto& c : cases) {
    SCOPED_TRACE(JoinText({std::to_string(c.x), ",", std::to_string(c.y)}));
    handler.MouseX = c.x;
    handler.MouseY = c.y;
    // Cleared so that a hover left from the previous case cannot pass for this one's.
    handler.Hover = nullptr;
    handler.DrawAll();
    if (!c.hint) {
      EXPECT_NE(handler.Hover, &strip);
      continue;
    }
    EXPECT_EQ(handler.Hover, &strip);
    EXPECT_EQ(strip.Hint, c.hint);
  }
  // Without a group nothing is drawn and nothing hovers.
  groups.OwnGroupLeader = 0;
  // A running battle makes the check stricter: bars would be drawn here if the group still
  // existed. The mouse is at (80, 10), where P13 answered before.
  Battle(100, 100, 100);
  canvas.calls.clear();
  handler.MouseX = 80;
  handler.Hover = nullptr;
  handler.DrawAll();
  EXPECT_TRUE(canvas.calls.empty());
  EXPECT_EQ(handler.Hover, nullptr);
}

}  // namespace grouppicform_test
