// The own role's study, practice, intimidation and cast results and the
// invitations to practise together, through the dispatcher.
#include "dispatch_fixture.h"
#include "features/skills/drel_drillwugon.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "support/players.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_role.h"

namespace dispatch_training_test {

// Role, cursor, menu and question dialog are plain members that SetUp puts behind the program's
// globals. A test dispatches a raw payload, then reads the role's fields, the cursor number and
// Notes().
class TrainingResults : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    globals.Set(qm_Role1, &role);
    globals.Set(qm_Cursor, &cursor);
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(qm_OKCancelForm, &question);
    // Must come before the two assignments below, so that Restore in TearDown can put the earlier
    // hooks back. The skill name stub makes expected texts predictable: id 1201 reads "skill1201".
    globals.Keep(RoleHooks);
    RoleHooks.Note = [](const std::string& text, uint8_t colour) { AddNote(text, colour); };
    RoleHooks.SkillName = [](uint16_t id) { return "skill" + std::to_string(id); };
    test_support::AddPlayers(players, {{7, "seven"}});
  }
  // The item tables outlive a test, so the entry for item 500 and record 1 are cleared here even
  // though only the intimidation test fills them.
  void TearDown() override {
    gamedata::ItemIdIndex[500] = 0;
    gamedata::ItemRecords[1] = {};
    globals.Restore();
    DispatchTest::TearDown();
  }
  std::vector<std::string> Notes() const {
    std::vector<std::string> texts;
    for (const auto& n : notes.Notices) texts.push_back(n.text);
    return texts;
  }
  // Builds a cast payload in wire order: essence, qi, spirit, then the fixed force 800, experience
  // 4321 and level 12. Qi is signed so that a test can send -1, which goes out as FFFFFFFF.
  static std::string Cast(uint16_t essence, int32_t qi, uint16_t spirit) {
    return PackWord(essence) + PackLong(static_cast<uint32_t>(qi)) + PackWord(spirit) + PackLong(800) + PackLong(4321) +
           PackWord(12);
  }
  Tqm_Role role;
  Tqm_Cursor cursor;
  Tqm_MenuHandler menu;
  Tqm_OKCancelForm question;
  test_support::SavedGlobals globals;
};

TEST_F(TrainingResults, ACastResultTellsOnlyTheVitalsThatChangedAndTheInternalForceInUse) {
  role.FSkills[0].SkillId = 0;  // an empty entry before the cast skill
  role.FSkills[1].SkillId = 1201;
  // The internal force in use (the equipped art of kind 6) is the one cast.
  stage.Dispatch(0x72, Bytes({85, 5}) + Int64ToFiveBytes(1201));
  // These equal the first case, which therefore yields the skill line alone. The role carries its
  // values from case to case: the third is compared with 55, 600, 70, so its unchanged essence
  // gives no line.
  role.FEssence = 50;
  role.FQi = 600;
  role.FSpirit = 70;
  const std::string skillLine = "skill1201等级12熟练度4321";
  const struct {
    uint16_t essence;
    int32_t qi;
    uint16_t spirit;
    std::vector<std::string> lines;
  } cases[] = {
      {50, 600, 70, {skillLine}},
      {55, 600, 70, {"施展结果  精回复到55", skillLine}},
      {55, 610, 71, {"施展结果  气回复到610", "施展结果  神回复到71", skillLine}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.essence);
    notes.Notices.clear();
    stage.Dispatch(0x8F, Cast(c.essence, c.qi, c.spirit));
    EXPECT_EQ(Notes(), c.lines);
    EXPECT_EQ(role.FEssence, c.essence);
    EXPECT_EQ(role.FQi, c.qi);
    EXPECT_EQ(role.FSpirit, c.spirit);
    EXPECT_EQ(role.FForce, 800);
    EXPECT_EQ(role.FSkills[1].Level, 12);
    EXPECT_EQ(role.FSkills[1].Exp, 4321u);
  }
  // Without an internal force in use the empty entries stay empty.
  stage.Dispatch(0x72, Bytes({85, 5}) + Int64ToFiveBytes(0));
  notes.Notices.clear();
  // Repeats the third case's vitals, so no vitals line is due either. Entry 0 has skill id 0, the
  // same as the force now in use, and its level staying 0 shows that it was not taken for a match.
  stage.Dispatch(0x8F, Cast(55, 610, 71));
  EXPECT_TRUE(Notes().empty());
  EXPECT_EQ(role.FSkills[0].Level, 0);
  // A negative qi ends the message before the vitals.
  EXPECT_THROW(stage.Dispatch(0x8F, Cast(1, -1, 1)), std::out_of_range);
  // Essence comes first in the payload, yet it is still 55 and not 1: nothing is stored before the
  // qi has been read.
  EXPECT_EQ(role.FEssence, 55);
}

TEST_F(TrainingResults, APracticeStepUpdatesItsSkillAndOnlyOtherSkillsShowTheCursor) {
  role.FSkills[3].SkillId = 2501;
  role.FSkills[4].SkillId = 1300;
  TDrel_DrillWugon drill;
  drill.Idle = 0;  // practising
  globals.Set(DrillWugon, &drill);
  // Payload order: learn points 9, essence 61, skill id, level 5, experience 77.
  const auto practice = [this](uint16_t skill) {
    stage.Dispatch(0x70, PackWord(9) + PackWord(61) + PackWord(skill) + PackWord(5) + PackLong(77));
  };
  practice(2501);
  EXPECT_EQ(role.FSkills[3].Level, 5);
  EXPECT_EQ(role.FSkills[3].Exp, 77u);
  EXPECT_EQ(role.FLearnPoints, 9);
  EXPECT_EQ(role.FEssence, 61);
  EXPECT_EQ(cursor.CurrentCursor, 0);
  EXPECT_EQ(Notes(), std::vector<std::string>{"修练skill2501等级：5，熟练度：77"});
  practice(1300);
  EXPECT_EQ(role.FSkills[4].Level, 5);
  EXPECT_EQ(cursor.CurrentCursor, 45);
  // Ids of this range land in the second skill list: 8015 is found at index 14, with no entry
  // prepared by the test.
  practice(8015);
  EXPECT_EQ(role.FSecondSkills[14].Level, 5);
  EXPECT_EQ(role.FSecondSkills[14].Exp, 77u);
  // A skill the role lacks changes no entry.
  practice(1999);
  // The notes are not cleared in this test, so the single one is still that of skill 2501; the
  // three later steps added none.
  EXPECT_EQ(Notes().size(), 1u);
}

TEST_F(TrainingResults, AnIntimidationTellsSuccessOnlyWithItemsAndNamesKnownItems) {
  gamedata::ItemRecords[1].SetName("ore");
  gamedata::ItemRecords[1].SetItemId(500);
  gamedata::ItemIdIndex[500] = 1;
  const std::string vitals = Bytes({1}) + PackWord(30) + PackWord(40);
  // Success byte, essence, spirit. Item entries of id word, word and byte may follow; without them
  // the vitals are applied but no note appears.
  stage.Dispatch(0x7F, vitals);
  EXPECT_TRUE(Notes().empty());
  EXPECT_EQ(role.FEssence, 30);
  EXPECT_EQ(role.FSpirit, 40);
  stage.Dispatch(0x7F, vitals + PackWord(500) + PackWord(2) + Bytes({3}) + PackWord(600) + PackWord(0) + Bytes({0}));
  EXPECT_EQ(Notes(), (std::vector<std::string>{"威吓成功", "已获得ore"}));
  EXPECT_EQ(role.CountItem(500), 1);
  // Item 600 has no record, so it enters the bags without a note of its own.
  EXPECT_EQ(role.CountItem(600), 1);
  // Sets a cursor other than 0, so that the reset by the failure can be seen.
  cursor.ChangeCursor(6);
  stage.Dispatch(0x7F, Bytes({0}));
  EXPECT_EQ(Notes().back(), "威吓失败");
  EXPECT_EQ(cursor.CurrentCursor, 0);
}

// A refused intimidation of a fighting NPC starts the fight with it: the
// own man stops and the fight request names the NPC picked, its id word
// in the request's second word; a refusal
// after intimidating a peaceful NPC (below 10000) starts nothing.
TEST_F(TrainingResults, AFailedIntimidationFightsTheIntimidatedNpc) {
  Tqm_ManManager men;
  globals.Set(ManManager, &men);
  globals.Set(qm_MsgSender, &sender);
  qm_SceneCtrl = new Tqm_SceneCtrl();
  qm_CommandForm = new Tqm_CommandForm();
  men.CreateOwnMan(1, 500, 500);
  for (const int32_t number : {12345, 9000}) {
    SCOPED_TRACE(number);
    Tqm_NPC npc;
    npc.Number = number;
    npc.MapId = 0x0203;
    menu.Hover = &npc;
    qm_CommandForm->PickIntimidateTarget();
    // The NPC is no longer hovered when the refusal arrives, so the fight has to come from the
    // target remembered at the pick. It also keeps the menu from pointing at an NPC that ends with
    // this round.
    menu.Hover = nullptr;
    ASSERT_EQ(SentCodes(), std::vector<int>{0x68});
    sent.clear();
    stage.Dispatch(0x7F, Bytes({0}));
    EXPECT_EQ(Notes().back(), "威吓失败");
    if (number >= 10000) {
      ASSERT_FALSE(sent.empty());
      EXPECT_EQ(SentCodes().back(), 0x30);
      // Byte 0 is the message code and the id follows it: 12345 is sent as 100012345.
      EXPECT_EQ(sent.back().substr(1, 4), PackLong(static_cast<uint32_t>(100000000 + number)));  // an NPC's fight id
      EXPECT_EQ(sent.back().substr(19, 4), PackWord(0) + PackWord(0x0203));  // word1, word2: the NPC's id word
    } else {
      EXPECT_TRUE(sent.empty());
    }
    // The next round expects exactly one sent code, 0x68, after its pick, so the fight request
    // must be gone.
    sent.clear();
  }
}

TEST_F(TrainingResults, AStudyResultIsAppliedToTheRoleWithItsCursor) {
  stage.Dispatch(0x68, PackWord(1007) + PackWord(3) + PackLong(90) + PackWord(11) + PackWord(64));
  EXPECT_EQ(role.FLearnPoints, 11);
  EXPECT_EQ(role.FEssence, 64);
  // The role starts without this skill, and the result itself puts it into the first entry.
  EXPECT_EQ(role.FSkills[0].SkillId, 1007);
  EXPECT_EQ(role.FSkills[0].Exp, 90u);
  EXPECT_EQ(cursor.CurrentCursor, 15);
  EXPECT_EQ(Notes(), std::vector<std::string>{"研读skill1007后，目前的精：64"});
  EXPECT_THROW(stage.Dispatch(0x68, PackWord(1007) + PackWord(3)), std::out_of_range);
}

TEST_F(TrainingResults, APracticeInvitationAsksAndSendsTheAnswer) {
  globals.Set(qm_MsgSender, &sender);
  qm_CommandForm = new Tqm_CommandForm();  // the command panel answers
  stage.Dispatch(0xB5, Bytes({1}) + PackLong(9));  // not a known player
  EXPECT_FALSE(question.Asking());
  // The answer is translated on its way out: yes (1) is sent as 1, no (0) as 2.
  for (const auto& [answer, sentByte] : std::vector<std::pair<uint8_t, int>>{{1, 1}, {0, 2}}) {
    SCOPED_TRACE(answer);
    sent.clear();
    stage.Dispatch(0xB5, Bytes({1}).append(PackLong(7)));
    ASSERT_TRUE(question.Asking());
    EXPECT_EQ(question.Prompt, "seven问你现在要一起修练skill2501吗？");
    question.IntAnswer(answer, question.IntKey);
    EXPECT_EQ(sent, std::vector<std::string>{Bytes({0x94, 2}) + PackLong(7) + Bytes({sentByte})});
    // The callback was invoked directly and not through the dialog's buttons, so it is dropped by
    // hand before the next round asks again.
    question.IntAnswer = nullptr;
  }
  stage.Dispatch(0xB5, Bytes({3}) + PackLong(7));
  // The exact match also shows that neither the question nor its two answers wrote a note.
  EXPECT_EQ(Notes(), std::vector<std::string>{"seven拒绝与你修练skill2501"});
}

}  // namespace dispatch_training_test
