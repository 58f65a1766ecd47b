// The third page of the command panel: inner power, practice, partners and
// talismans, each with its refusals, and the talisman pick's request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commandform_fixture.h"
#include "support/global_guard.h"
#include "support/players.h"
#include "world/qm_playermanager.h"

namespace commandform_inner_test {

using commandform_test::CommandRow;

// Builds on the table fixture with a role that passes the checks of these commands except for the
// palm art. Each row then spoils or adds just what it is about, so a refusal can be traced to that
// one change.
class InnerCommandsTest : public commandform_test::CommandTableTest {
 protected:
  // A role ready to cultivate: an inner power equipped, qi, full essence and
  // spirit, a basic inner power; no palm art.
  void Ready() {
    // The whole array is cleared before slot 5 is filled, because one row puts an art in slot 4
    // and it must not survive into the next.
    role.FSpecialSkills = {};
    role.FSpecialSkills[5] = 2202;
    // The lowest amount of qi the tests show to be enough: a row with 11 is refused.
    role.FQi = 12;
    role.FEssence = role.FMaxEssence = 100;
    role.FSpirit = role.FMaxSpirit = 100;
    role.FBasicArts = {0, 0, 1, 0};
    // Sits on the strictest limit in these tables: removing a talisman is refused at 39, making
    // one at 29 and using inner power at 19.
    role.FForce = 40;
    role.ThirdTransformMark = 0;
    role.FSkills = {};
    cursor.ForceUseTime = 0;
    scene.ActionBusy = 0;
  }
  // Writes slot 0 only, so a second call replaces the first art. The rows use 3607 or 3616 for
  // talisman 1 and 1331 or 1337 for talisman 2.
  void Art(uint16_t skill, uint16_t level) {
    role.FSkills[0].SkillId = skill;
    role.FSkills[0].Level = level;
  }
  // Takes the rows by value because it rewrites them. Ready is wrapped into each state since
  // RunRows resets the fixture just before calling it, and it runs ahead of the row's own state so
  // that the row's changes win.
  void Rows(std::vector<CommandRow> rows) {
    for (CommandRow& row : rows) {
      // Copied out first and captured by value; a lambda that called row.state through the row
      // would end up calling itself.
      auto state = row.state;
      row.state = [this, state] {
        Ready();
        state();
      };
    }
    RunRows(rows);
  }
};

// Several rows sit right beside a limit. A stored time of now + 1001 - 4999 is exactly 4999 ms old
// once Run has moved the clock. Spirit 100 of 201 is refused because 100 is less than 100.5, a
// case that halving in whole numbers would let through. Ids from 71 to 400 silently stop some
// commands but not others: cancelling rapport still asks its question.
TEST_F(InnerCommandsTest, InnerPowerAndPartnerCommands) {
  auto* own = men.OwnMan;
  Rows({
      {"cultivate for an id of 71 to 400", [own] { own->Id = 71; }, 3000, "", {}, "", 0},
      {"cultivate in a cursor mode", [this] { cursor.CurrentCursor = 5; }, 3000, "", {}, "", 0},
      {"cultivate while the scene is busy", [this] { scene.ActionBusy = 1; }, 3000, "", {}, "", 0},
      {"cultivate within five seconds", [this] { cursor.ForceUseTime = qm_NowTime + 1001 - 4999; }, 3000, "", {},
       "", 0},
      {"cultivate without an inner power", [this] { role.FSpecialSkills[5] = 0; }, 3000,
       "请在武功灯笼先指定使用内功", {}, "", 0},
      {"cultivate short of qi", [this] { role.FQi = 11; }, 3000, "气不足", {}, "", 0},
      {"cultivate below half the essence", [this] { role.FEssence = 49; }, 3000, "精或神比例不足", {}, "", 0},
      {"cultivate below half the spirit", [this] { role.FMaxSpirit = 201; }, 3000, "精或神比例不足", {}, "", 0},
      {"cultivate without a basic inner power", [this] { role.FBasicArts = {}; }, 3000, "基本内功不足", {}, "", 0},
      {"practise", [] {}, 3001, "", {}, "practice", 0},
      {"practise on map 10718", [this] { scene.MapId = 10718; }, 3001, "此场景不得执行本指令！", {}, "", 0},
      {"practise after the third turn", [this] { role.ThirdTransformMark = 1; }, 3001, "", {}, "third turn", 0},
      {"practise in a cursor mode", [this] { cursor.CurrentCursor = 3; }, 3001, "", {}, "", 0},
      {"the ratio window opens", [] {}, 3002, "", {}, "inpower", 0},
      {"the ratio for an id of 71 to 400", [own] { own->Id = 400; }, 3002, "", {}, "", 0},
      {"use inner power", [] {}, 3003, "", {}, "use force", 0},
      {"use inner power with only another kind's art", [this] { role.FSpecialSkills = {}; role.FSpecialSkills[4] = 2202; },
       3003, "请在武功灯笼先指定使用内功", {}, "", 0},
      {"use inner power below 20", [this] { role.FForce = 19; }, 3003, "内力需20点以上", {}, "", 0},
      {"use inner power without one chosen", [this] { role.FSpecialSkills[5] = 0; }, 3003,
       "请在武功灯笼先指定使用内功", {}, "", 0},
      {"rapport arms its pick", [] {}, 3004, "", {}, "", 7},
      {"cancel rapport asks", [] {}, 3005, "", {}, "yesno:您确定要取消合体对象", 0},
      {"cancel rapport for an id of 71 to 400", [own] { own->Id = 200; }, 3005, "", {}, "yesno:您确定要取消合体对象", 0},
      {"affection", [] {}, 3006, "", {"90 03"}, "", 0},
      {"self-castration: the warning", [this] { role.FSex = 1; role.FGelded = 0; }, 3011, "", {},
       "castration warning", 0},
      {"self-castration of a female role", [this] { role.FSex = 2; }, 3011, "女生无法使用此功能", {}, "", 0},
      {"self-castration done before", [this] { role.FSex = 1; role.FGelded = 1; }, 3011, "你已自宫过了", {}, "", 0},
      {"self-castration for an id of 71 to 400", [own] { own->Id = 300; }, 3011, "", {}, "", 0},
  });
}

// Level 59 is refused and 60 accepted. A successful making leaves no note, request, window or
// armed pick, so its row looks the same as the silent stop for id 90; the timing test below tells
// them apart by the cursor. Removing still arms its pick for id 90.
TEST_F(InnerCommandsTest, TalismanCommands) {
  auto* own = men.OwnMan;
  Rows({
      {"make talisman 1 without the art", [] {}, 3007, "你的掌法修为不足，无法制作镇魂符", {}, "", 0},
      {"make talisman 1 with the art below 60", [this] { Art(3607, 59); }, 3007,
       "你的掌法修为不足，无法制作镇魂符", {}, "", 0},
      {"make talisman 1 short of inner force", [this] { Art(3616, 60); role.FForce = 29; }, 3007, "内力不足", {},
       "", 0},
      {"make talisman 1", [this] { Art(3607, 60); }, 3007, "", {}, "", 0},
      {"make talisman 1 for an id of 71 to 400", [this, own] { Art(3607, 60); own->Id = 90; }, 3007, "", {}, "", 0},
      {"remove talisman 1", [this] { Art(3607, 80); }, 3008, "", {}, "", 6},
      {"remove talisman 1 for an id of 71 to 400", [this, own] { Art(3607, 80); own->Id = 90; }, 3008, "", {}, "",
       6},
      {"remove talisman 1 short of inner force", [this] { Art(3607, 80); role.FForce = 39; }, 3008, "内力不足", {},
       "", 0},
      {"make talisman 2 with the other art", [this] { Art(3607, 80); }, 3009,
       "你的掌法修为不足，无法制作封魔符", {}, "", 0},
      {"make talisman 2", [this] { Art(1337, 60); }, 3009, "", {}, "", 0},
      {"remove talisman 2", [this] { Art(1331, 60); }, 3010, "", {}, "", 6},
      {"remove talisman 2 without the art", [] {}, 3010, "你的掌法修为不足，无法制作封魔符", {}, "", 0},
  });
}

// Making a talisman shows the talisman cursor of its kind while the scene
// times the work; five seconds later the scene's tick asks the server for
// the talisman (94 with 11 or 22) and the cursor is given back. A refused
// one leaves both alone.
TEST_F(InnerCommandsTest, MakingATalismanTimesItsCursorAndThenAsksForIt) {
  for (const int32_t id : {3007, 3009}) {
    SCOPED_TRACE(id);
    ResetTable();
    // Run is called directly here and not through Rows, so the reset and the ready role have to be
    // set up by hand, in this order.
    Ready();
    Art(id == 3007 ? 3616 : 1331, 60);
    // One point short of the 30 needed, so the first run must leave cursor and scene untouched;
    // the second run differs only by that point.
    role.FForce = 29;
    Run(id);
    EXPECT_EQ(cursor.CurrentCursor, 0);
    EXPECT_EQ(scene.Working, 0);
    role.FForce = 30;
    Run(id);
    EXPECT_EQ(cursor.CurrentCursor, id == 3007 ? 40 : 41);
    EXPECT_EQ(cursor.CustomActive, 1);
    // Emptied so that whatever is found later can only come from the scene's tick.
    sent.clear();
    // At exactly 5000 ms the work is still going on; the single millisecond added further down
    // completes it.
    qm_NowTime += 5000;
    scene.Tick();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(cursor.CurrentCursor, id == 3007 ? 40 : 41);
    qm_NowTime += 1;
    scene.Tick();
    EXPECT_EQ(SentHex(), (std::vector<std::string>{id == 3007 ? "94 0B" : "94 16"}));
    EXPECT_EQ(scene.Working, 0);
    EXPECT_EQ(cursor.CurrentCursor, 0);
    EXPECT_EQ(cursor.CustomActive, 0);
  }
}

TEST_F(InnerCommandsTest, CultivatingTwiceWithinFiveSecondsSendsOnce) {
  ResetTable();
  Ready();
  // Exactly half the essence and spirit passes.
  role.FEssence = 50;
  role.FSpirit = 50;
  Run(3000);
  // An ASSERT, because the next line reads the first request and must not run on an empty list.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]).substr(0, 5), "62 01");
  // The accepted run stores its own time, and the five seconds are counted from there.
  EXPECT_EQ(cursor.ForceUseTime, qm_NowTime);
  Run(3000);  // 1001 ms later
  EXPECT_EQ(sent.size(), 1u);
  // With the 1001 ms that each Run adds, the third run falls more than five seconds after the
  // first but only 4001 ms after the refused second. Its success shows that a refused run does not
  // restart the wait.
  qm_NowTime += 3000;
  Run(3000);  // 5003 ms after the first
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(InnerCommandsTest, TheTalismanPickSendsTheCharacterAndKeepsItsName) {
  struct Case {
    int32_t command;
    std::string bytes;
  };
  // After 94 comes 0C (12) or 17 (23) for the kind of talisman, then the target's id as four
  // bytes, lowest first: 31 gives 1F 00 00 00.
  for (const Case& c : {Case{3008, "94 0C 1F 00 00 00"}, Case{3010, "94 17 1F 00 00 00"}}) {
    SCOPED_TRACE(c.command);
    ResetTable();
    Ready();
    Art(c.command == 3008 ? 3616 : 1331, 60);
    Run(c.command);
    ASSERT_TRUE(cursor.PickHandler);
    // The target is taken from the hovered character, so it is set just for the click and cleared
    // right after.
    handler.Hover = other;
    cursor.PickHandler(1, 0, 0, 0);
    handler.Hover = nullptr;
    EXPECT_EQ(SentHex(), std::vector<std::string>{c.bytes});
  }
  // A player on line leaves his name as the target text; a character not
  // on the player list leaves the text as it was.
  Tqm_PlayerManager online;
  test_support::AddPlayers(online, {Tqm_Player(31, "阿青")});
  // Declared after the player list, so it is destroyed first and the global stops pointing at the
  // list before the list goes away.
  test_support::ScopedGlobal onlineGuard(qm_PlayerManager, &online);
  // The first pass starts from "wish" and must replace it with the name of player 31. The second
  // leaves the text alone and uses id 32, which is not on the list, so the name from the first
  // pass must still be there.
  for (const auto& [id, text] : {std::pair<int32_t, std::string>{31, "阿青"}, {32, "阿青"}}) {
    form->TargetText = id == 31 ? "wish" : form->TargetText;
    other->Id = id;
    Run(3008);
    ASSERT_TRUE(cursor.PickHandler);
    handler.Hover = other;
    cursor.PickHandler(1, 0, 0, 0);
    handler.Hover = nullptr;
    EXPECT_EQ(form->TargetText, text) << id;
  }
  other->Id = 31;
  // A click on nothing sends nothing.
  sent.clear();
  // Calls the pick's method directly with no character hovered; the loop above left Hover null.
  form->PickRemoveTalisman(12);
  EXPECT_TRUE(sent.empty());
}

}  // namespace commandform_inner_test
