// Code 181's practice and rest results through the dispatcher: the vitals a
// rest restores, the poison and faint words it leaves, the rest cursors.
#include "dispatch_fixture.h"
#include "features/skills/drel_drillwugon.h"
#include "graphics/widgets/qm_cursor.h"
#include "world/qm_role.h"

namespace dispatch_rest_test {

class RestMessages : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    globals.Set(qm_Role1, &role);
    globals.Set(qm_Cursor, &cursor);
  }
  void TearDown() override {
    globals.Restore();
    DispatchTest::TearDown();
  }
  void Msg181(int sub, const std::string& rest) { stage.Dispatch(0xB5, Bytes({sub}) + rest); }
  static std::string RestEnd(uint16_t poison, uint16_t faint) {
    return PackWord(120) + PackLong(3400) + PackWord(56) + PackWord(poison) + PackWord(faint);
  }
  std::vector<std::string> Notes() const {
    std::vector<std::string> texts;
    for (const auto& n : notes.Notices) texts.push_back(n.text);
    return texts;
  }
  Tqm_Role role;
  Tqm_Cursor cursor;
  test_support::SavedGlobals globals;
};

TEST_F(RestMessages, ARestEndSetsTheVitalsAndThePoisonAndFaintItLeft) {
  const std::string restLine = "休息结束，目前的精：120  气：3400  神：56";
  const struct {
    uint16_t poison, faint;
    int16_t poisonWord, faintWord;  // 7: left as it was
    std::vector<std::string> lines;
  } cases[] = {
      {20000, 0, 7, 7, {restLine}},
      {20012, 0, 12, 7, {restLine, "因为被小毒虫咬到以致中毒"}},
      {19990, 0, -10, 7, {restLine, "因为被小毒虫咬到以致中毒"}},
      {20000, 31, 7, 31, {restLine, "刚刚睡觉时受到风寒现在昏迷中"}},
      {20001, 40, 1, 40, {restLine, "因为被小毒虫咬到以致中毒", "刚刚睡觉时受到风寒现在昏迷中"}},  // both at once
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.poison) + "/" + std::to_string(c.faint));
    notes.Notices.clear();
    role.FStatus[5] = role.FStatus[9] = 7;
    Msg181(6, RestEnd(c.poison, c.faint));
    EXPECT_EQ(role.FEssence, 120);
    EXPECT_EQ(role.FQi, 3400);
    EXPECT_EQ(role.FSpirit, 56);
    EXPECT_EQ(static_cast<int16_t>(role.FStatus[5]), c.poisonWord);
    EXPECT_EQ(static_cast<int16_t>(role.FStatus[9]), c.faintWord);
    EXPECT_EQ(Notes(), c.lines);
  }
}

TEST_F(RestMessages, AStatusWordBeyondItsRangeEndsTheRestEndBeforeItsLines) {
  for (const auto& [poison, faint] : std::vector<std::pair<uint16_t, uint16_t>>{{52768, 0}, {20000, 32768}}) {
    SCOPED_TRACE(std::to_string(poison) + "/" + std::to_string(faint));
    EXPECT_THROW(Msg181(6, RestEnd(poison, faint)), std::out_of_range);
  }
  EXPECT_THROW(Msg181(6, PackWord(1) + PackLong(0x80000000u) + PackWord(1) + PackWord(20000) + PackWord(0)),
               std::out_of_range);
  EXPECT_TRUE(Notes().empty());
  EXPECT_EQ(role.FStatus[9], 0);
}

TEST_F(RestMessages, AFullRestFillsTheVitalsToTheirMaxima) {
  role.FMaxEssence = 300;
  role.FMaxQi = 5000;
  role.FMaxSpirit = 200;
  role.FMaxForce = 900;
  Msg181(8, Bytes({1}));
  EXPECT_EQ(role.FEssence, 300);
  EXPECT_EQ(role.FQi, 5000);
  EXPECT_EQ(role.FSpirit, 200);
  EXPECT_EQ(role.FForce, 900);
  EXPECT_EQ(role.FSatiety, 100);
  EXPECT_EQ(role.FWater, 100);
  Msg181(8, Bytes({2}));
  Msg181(8, Bytes({3}));
  EXPECT_EQ(Notes(), (std::vector<std::string>{"结束休息,你感到精神饱满.", "休息失败"}));
}

TEST_F(RestMessages, TheRestsShowTheirCursorsOnlyWhenTheyBegin) {
  const struct {
    int sub, result;
    int32_t cursorAfter;
    std::vector<std::string> lines;
  } cases[] = {
      {5, 2, 0, {"要隔30分钟"}},
      {7, 2, 0, {"休息失败"}},
      {5, 1, 66, {"休息中..."}},
      {7, 1, 60, {"过夜休息..."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.sub) + "/" + std::to_string(c.result));
    notes.Notices.clear();
    cursor.ChangeCursor(0);
    Msg181(c.sub, Bytes({c.result}));
    EXPECT_EQ(cursor.CurrentCursor, c.cursorAfter);
    EXPECT_EQ(Notes(), c.lines);
  }
  Msg181(2, "");
  EXPECT_EQ(cursor.CurrentCursor, 78);
}

TEST_F(RestMessages, ThePracticeStopEndsTheOpenPracticeWindow) {
  Msg181(4, "");  // no window: nothing
  globals.Keep(DrillWugon);
  DrillWugon = new TDrel_DrillWugon;
  Msg181(4, "");
  EXPECT_EQ(DrillWugon, nullptr);  // stopped and freed
}

// Code 184 sub-code 8: a practice broken by a fight resets the cursor and
// ends the scene's pending use, so the next queued action may start.
TEST_F(RestMessages, ABrokenPracticeEndsTheScenesPendingUse) {
  qm_SceneCtrl = new Tqm_SceneCtrl();
  qm_SceneCtrl->Working = 1;
  cursor.ChangeCursor(65);
  stage.Dispatch(0xB8, Bytes({8}));
  EXPECT_EQ(qm_SceneCtrl->Working, 0);
  EXPECT_EQ(cursor.CurrentCursor, 0);
  EXPECT_EQ(Notes(), std::vector<std::string>{"修练武学秘笈时，被PK走火入魔"});
}

}  // namespace dispatch_rest_test
