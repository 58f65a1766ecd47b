// Code 185: master and apprentice, the teaching and study lists, the
// characters' status flags and the memory-point teleport, through the
// dispatcher.
#include <stdexcept>

#include "battle/qo_fight.h"
#include "dispatch_fixture.h"
#include "features/skills/drel_studywugon.h"
#include "features/skills/master_menus.h"
#include "features/skills/pelk_wugontraininfo.h"
#include "features/skills/wex_teachlists.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_scrollbar.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/widget_fixture.h"
#include "support/hex.h"
#include "support/players.h"
#include "support/views/skills_view.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_factionmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace dispatch_teaching_test {

class Teaching : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(FactionManager, &factions);
    globals.Set(ManManager, &men);
    globals.Set(qm_Role1, &role);
    globals.Set(qm_OKCancelForm, &question);
    globals.Set(qm_MsgSender, &sender);
    globals.Keep(StudyWugon);
    globals.Keep(RoleHooks);
    qm_CommandForm = new Tqm_CommandForm();
    test_support::AddPlayers(players, {{8, "Wang"}, {9, "Zhao"}});
    for (uint32_t id : {8u, 9u, 21u}) men.Items(men.AddMan(id))->PlaceAt(100, 100, 4);
    role.SetCharacterId(21);
    men.OwnMan = men.FindMan(21);
  }
  void TearDown() override {
    FreeManagedForm(StudyWugon);
    SkillsView().FreeWuGonTrainInfo();
    globals.Restore();
    DispatchTest::TearDown();
  }
  void Sub(int sub, const std::string& rest) { stage.Dispatch(0xB9, Bytes({sub}) + rest); }
  std::string LastNote() const { return notes.Notices.empty() ? "(none)" : notes.Notices.back().text; }
  static std::string SkillRecord(uint16_t id, uint16_t level) { return PackWord(id) + PackWord(level); }

  Tqm_MenuHandler menu;
  Tqm_FactionManager factions;
  Tqm_ManManager men;
  Tqm_Role role;
  Tqm_OKCancelForm question;
  Tqm_Cursor cursor;
  test_support::SavedGlobals globals;
};

TEST_F(Teaching, ExpulsionScalesTheLevelsOnlyOfAnNpcSectMember) {
  const struct {
    uint16_t sect;
    uint8_t playerSchool;
    std::array<uint16_t, 3> after;
  } cases[] = {
      {3, 0, {8, 12, 2}},    // levels times 0.8, rounded
      {0, 0, {10, 15, 3}},   // no sect
      {3, 1, {10, 15, 3}},   // a player-founded school
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sect * 10 + c.playerSchool);
    role.SetOwnSchool(c.sect);
    factions.ApprenticeFlag = c.playerSchool;
    role.MasterId = 5;
    role.MasterName = "Lao";
    role.FSecondSkills[0].Level = 10;
    role.FSecondSkills[14].Level = 15;
    role.FSkills[49].Level = 3;
    Sub(19, "");
    EXPECT_EQ(LastNote(), "你的师父已经把你开除了");
    EXPECT_EQ(role.MasterId, 0u);
    EXPECT_EQ(role.MasterName, "");
    EXPECT_EQ((std::array<uint16_t, 3>{role.FSecondSkills[0].Level, role.FSecondSkills[14].Level,
                                       role.FSkills[49].Level}),
              c.after);
  }
}

TEST_F(Teaching, ASkillListGoesWhereThePanelsFlagsSay) {
  SkillsView skillsView;
  // No flag: the teaching list, kept twice, counted and marked arrived.
  Sub(12, SkillRecord(101, 1) + SkillRecord(102, 2) + SkillRecord(103, 3));
  EXPECT_EQ(skillsView.TeachLists().ListCount, 3);
  EXPECT_EQ(skillsView.TeachLists().ListArrived, 1);
  EXPECT_EQ(skillsView.TeachLists().Teachable[2].Work.SkillId, 103);
  EXPECT_EQ(skillsView.TeachLists().Teachable[2].Kept.Level, 3);
  EXPECT_EQ(skillsView.TeachLists().Study[0].SkillId, 0);
  // An empty list: the column counts no rows.
  Sub(12, "");
  EXPECT_EQ(skillsView.TeachLists().ListCount, 0);
  Sub(12, SkillRecord(101, 1) + SkillRecord(102, 2) + SkillRecord(103, 3));
  // A named teaching partner: the study list.
  qm_CommandForm->ApprenticeFlag = 1;
  Sub(12, SkillRecord(201, 9));
  EXPECT_EQ(skillsView.TeachLists().Study[0].SkillId, 201);
  EXPECT_EQ(skillsView.TeachLists().ListCount, 1);
  EXPECT_EQ(skillsView.TeachLists().Teachable[0].Kept.SkillId, 101);
  EXPECT_TRUE(sent.empty());
}

// The lists hold 65 skills: a 66th record ends the message there, whatever
// list it is for. The 65 records before it are kept (and counted where the
// list is counted); nothing after them is done: no arrived mark, no study
// window, no request. The information window was made before the records.
TEST_F(Teaching, ASixtySixthSkillRecordEndsTheListAfterTheSixtyFifth) {
  std::string pairs;
  for (uint16_t i = 0; i < 70; ++i) pairs += SkillRecord(static_cast<uint16_t>(300 + i), 1);
  const struct {
    const char* name;
    uint8_t study, apprentice;
  } cases[] = {{"the own teaching list", 0, 0}, {"a partner's list", 0, 1}, {"the list for studying", 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SkillsView skillsView;
    skillsView.TeachListsToFill() = Wex_TeachLists();
    skillsView.FreeWuGonTrainInfo();
    qm_CommandForm->StudyFlag = c.study;
    qm_CommandForm->ApprenticeFlag = c.apprentice;
    EXPECT_THROW(Sub(12, pairs), std::out_of_range);
    const Wex_TeachLists& lists = skillsView.TeachLists();
    if (c.study == 0 && c.apprentice == 0) {
      EXPECT_EQ(lists.Teachable[64].Work.SkillId, 364);
      EXPECT_EQ(lists.ListCount, 65);
    } else {
      EXPECT_EQ(lists.Study[64].SkillId, 364);
      EXPECT_EQ(lists.ListCount, c.study ? 0 : 65);
    }
    EXPECT_EQ(lists.ListArrived, 0);
    EXPECT_EQ(skillsView.WuGonTrainInfo() != nullptr, c.apprentice == 1);
    EXPECT_EQ(StudyWugon, nullptr);
    EXPECT_TRUE(sent.empty());
  }
  // A list of exactly 65 is whole.
  qm_CommandForm->StudyFlag = 0;
  qm_CommandForm->ApprenticeFlag = 0;
  Sub(12, pairs.substr(0, 65 * 4));
  EXPECT_EQ(SkillsView().TeachLists().ListCount, 65);
  EXPECT_EQ(SkillsView().TeachLists().ListArrived, 1);
}

TEST_F(Teaching, StudyingInAPlayerSchoolLeavesOutSpecialSkillsAbove31) {
  qm_CommandForm->StudyFlag = 1;
  role.SetOwnSchool(3);
  factions.ApprenticeFlag = 1;
  Sub(27, PackWord(12345) + Bytes({32}) + PackWord(12346) + Bytes({31}));
  Sub(12, SkillRecord(12345, 1) + SkillRecord(12346, 2) + SkillRecord(9999, 3));
  EXPECT_EQ(SkillsView().TeachLists().Study[0].SkillId, 12346);
  EXPECT_EQ(SkillsView().TeachLists().Study[1].SkillId, 9999);
  EXPECT_EQ(SkillsView().TeachLists().Study[2].SkillId, 0);
}

TEST_F(Teaching, TheMastersStudyListOpensTheStudyWindowThatTakesTheResults) {
  qm_CommandForm->StudyFlag = 1;
  role.MasterName = "Wang";
  role.FLearnPoints = 50;
  Sub(12, SkillRecord(1101, 40) + SkillRecord(8014, 60));
  ASSERT_NE(StudyWugon, nullptr);
  EXPECT_EQ(StudyWugon->StudyKind, 1);
  EXPECT_EQ(StudyWugon->TeacherName, "Wang");
  ASSERT_EQ(StudyWugon->TeachSkills.size(), 2u);
  EXPECT_EQ(StudyWugon->TeachSkills[1].Id, 8014);
  EXPECT_EQ(StudyWugon->TeachSkills[1].Level, 60);
  std::vector<std::string> hex;
  for (const std::string& m : sent) hex.push_back(test_support::Hex(m));
  EXPECT_EQ(hex, (std::vector<std::string>{"24 05 02"}));
  // A second list while the window is open leaves it as it is.
  TDrel_StudyWugon* window = StudyWugon;
  Sub(12, SkillRecord(1102, 10));
  EXPECT_EQ(StudyWugon, window);
  EXPECT_EQ(StudyWugon->TeachSkills.size(), 2u);
  // The master's study result goes to the window and the role.
  Sub(30, PackWord(1101) + PackWord(3) + PackLong(12) + PackWord(47) + PackWord(90));
  ASSERT_EQ(StudyWugon->OwnSkills.size(), 1u);
  EXPECT_EQ(StudyWugon->OwnSkills[0].Id, 1101);
  EXPECT_EQ(StudyWugon->OwnSkills[0].Level, 3);
  EXPECT_EQ(role.FLearnPoints, 47);
  EXPECT_EQ(role.FSkills[0].SkillId, 1101);
}

// In the quick point-spending state the study window asks the server to
// start (98 AA) and waits: the server's timed cursor (184/171) marks the
// moment, and the lesson from the master goes out once the quick delay (the
// points over the spending rate, in seconds) has passed since it.
TEST_F(Teaching, AQuickSpendLessonWaitsForTheTimedCursorAndItsDelay) {
  Tqm_TextInputForm ask;
  globals.Set(TextInputForm, &ask);
  globals.Set(qm_Cursor, &cursor);
  globals.Keep(qm_NowTime);
  qm_NowTime = 100000;
  qm_CommandForm->StudyFlag = 1;
  qm_CommandForm->QuickResetActive = 1;  // the quick point-reset item's state
  qm_CommandForm->QuickResetPeriod = 250;
  role.MasterName = "Wang";
  role.FLearnPoints = 3000;
  Sub(12, SkillRecord(1101, 40));
  ASSERT_NE(StudyWugon, nullptr);
  TDrel_StudyWugon& w = *StudyWugon;
  qm_NowTime += 1000;
  sent.clear();
  w.RightMouseDown({}, w.Left + 120, w.Top + TDrel_StudyWugon::kRowsTop + 5);
  ASSERT_TRUE(ask.Asking());
  ask.Editor->Text = "1000";
  ask.Confirm();
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"98 AA"}));
  // Frames before the server's answer send nothing.
  qm_NowTime += 60000;
  w.Draw(menu);
  EXPECT_TRUE(sent.empty());
  stage.Dispatch(0xB8, Bytes({171}));
  EXPECT_EQ(cursor.CurrentCursor, 11);
  const uint32_t marked = qm_NowTime;
  qm_NowTime = marked + 4000;  // 1000 points at 250 a second
  w.Draw(menu);
  EXPECT_TRUE(sent.empty());
  qm_NowTime = marked + 4001;
  w.Draw(menu);
  const std::vector<std::string> lesson = SentHex();
  ASSERT_EQ(lesson.size(), 1u);
  EXPECT_EQ(lesson[0].substr(0, 5), "99 12");  // from the master
  EXPECT_NE(lesson[0].find("4D 04 E8 03"), std::string::npos) << lesson[0];  // art 1101, 1000 points
  EXPECT_EQ(w.QuickPending, 0);
  // The request went once, and a later timed cursor with no quick-spend
  // request waiting sends no lesson again.
  qm_NowTime += 10000;
  w.Draw(menu);
  stage.Dispatch(0xB8, Bytes({171}));
  qm_NowTime += 10000;
  w.Draw(menu);
  EXPECT_TRUE(sent.empty());
}

// A master's offer with nine arts: both lists of the window show six rows,
// and their bars bring the rows below into view.
TEST_F(Teaching, TheMastersOfferWindowScrollsBothListsToTheirLastRows) {
  RoleHooks.SkillName = [](uint16_t id) { return "art" + std::to_string(id); };
  widget_test::RecordingCanvas canvas;
  canvas.names = {{"teach04", 4}, {"teach07", 7}};
  Tqm_WidgetCanvas* was = SetWidgetCanvas(&canvas);
  Sub(17, PackLong(8));
  std::string list;
  for (uint16_t i = 1; i <= 9; ++i) list += SkillRecord(static_cast<uint16_t>(300 + i), static_cast<uint16_t>(10 + i));
  Sub(12, list);
  Sub(15, "Learn well");
  TPelk_WuGonTrainInfo* window = SkillsView().WuGonTrainInfo();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->HasAnswerButtons());
  ASSERT_EQ(window->Learnable.size(), 9u);
  // The names drawn at a list's column, top row first.
  const auto rows = [&](int32_t x) {
    canvas.calls.clear();
    window->Draw(menu);
    std::vector<std::string> names;
    for (const widget_test::Call& c : canvas.Of("text"))
      if (c.x == window->Left + x && c.y > window->Top + 200) names.push_back(c.text.substr(0, 6));
    return names;
  };
  const std::vector<std::string> first = {"art301", "art302", "art303", "art304", "art305", "art306"};
  const std::vector<std::string> last = {"art304", "art305", "art306", "art307", "art308", "art309"};
  EXPECT_EQ(rows(64), first);
  EXPECT_EQ(rows(393), first);
  for (int i = 0; i < 5; ++i) window->TaughtBar->DownButton->OnMouseDown();
  EXPECT_EQ(rows(64), last);
  EXPECT_EQ(rows(393), first);
  for (int i = 0; i < 5; ++i) window->LearnableBar->DownButton->OnMouseDown();
  EXPECT_EQ(rows(393), last);
  // The frame pictures and the four headings stand where the window puts them.
  std::vector<std::pair<int32_t, int32_t>> pictures;
  for (const widget_test::Call& c : canvas.Of("pic"))
    if (c.index == 4 || c.index == 7) pictures.emplace_back(c.x - window->Left, c.y - window->Top);
  EXPECT_EQ(pictures, (std::vector<std::pair<int32_t, int32_t>>{{55, 65}, {403, 65}, {55, 160}, {383, 160}}));
  std::vector<std::string> headings;
  for (const widget_test::Call& c : canvas.Of("text"))
    if (c.y == window->Top + 170 && c.textColor == 0xFFE0) headings.push_back(c.text);
  EXPECT_EQ(headings, (std::vector<std::string>{"师父所传授的武功", "传授等级", "目前能学到的武功", "目前等级"}));
  SetWidgetCanvas(was);
}

// Looking a master up by name: his list and introduction open the master's
// information window without answer buttons, named after him; closing it
// answers nothing, and the next list is the own teaching list again.
TEST_F(Teaching, ALookedUpMastersTeachingOpensTheWindowThatOnlyShows) {
  SkillsView skillsView;
  RoleHooks.SkillName = [](uint16_t id) { return "art" + std::to_string(id); };
  skillsView.SetTeachPartnerId(9);  // an older offer's master
  SeekMasterByNameAnswer(true, "Wang");
  Sub(12, SkillRecord(301, 10) + SkillRecord(302, 20));
  Sub(15, "Learn well");
  TPelk_WuGonTrainInfo* window = skillsView.WuGonTrainInfo();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Visible);
  EXPECT_FALSE(window->HasAnswerButtons());
  EXPECT_EQ(window->MasterName, "Wang");
  EXPECT_EQ(window->Introduction, "Learn well");
  Tqm_CloseButton* close = nullptr;
  for (int32_t i = 0; i < window->ChildCount && !close; ++i)
    if (auto* b = dynamic_cast<Tqm_CloseButton*>(window->Child(i))) close = b;
  ASSERT_NE(close, nullptr);
  sent.clear();
  close->OnMouseDown();
  EXPECT_EQ(skillsView.WuGonTrainInfo(), nullptr);
  EXPECT_TRUE(sent.empty());
  Sub(12, SkillRecord(401, 5));
  EXPECT_EQ(skillsView.WuGonTrainInfo(), nullptr);
  EXPECT_EQ(skillsView.TeachLists().ListArrived, 1);
  EXPECT_EQ(skillsView.TeachLists().Teachable[0].Work.SkillId, 401);
}

// The sect features a master's window showed are his: the next master
// looked up, whose features do not come, shows none.
TEST_F(Teaching, TheSectFeaturesLeaveWithTheMastersWindow) {
  const auto closeWindow = [] {
    TPelk_WuGonTrainInfo* window = SkillsView().WuGonTrainInfo();
    ASSERT_NE(window, nullptr);
    for (int32_t i = 0; i < window->ChildCount; ++i)
      if (auto* b = dynamic_cast<Tqm_CloseButton*>(window->Child(i))) return b->OnMouseDown();
    FAIL() << "no close box";
  };
  struct Case {
    const char* what;
    bool beforeTheWindow;  // the features come before the list, else after it
  };
  for (const Case& c : {Case{"features before the window", true}, Case{"features while it shows", false}}) {
    SCOPED_TRACE(c.what);
    SeekMasterByNameAnswer(true, "Wang");
    if (c.beforeTheWindow) Sub(28, Bytes({70, 101}));
    Sub(12, SkillRecord(301, 10));
    if (!c.beforeTheWindow) Sub(28, Bytes({70, 101}));
    Sub(15, "Learn well");
    ASSERT_NE(SkillsView().WuGonTrainInfo(), nullptr);
    EXPECT_TRUE(SkillsView().WuGonTrainInfo()->FeaturesPresent);
    EXPECT_EQ(SkillsView().WuGonTrainInfo()->Features[0], -30);
    closeWindow();
    SeekMasterByNameAnswer(true, "Zhao");
    Sub(12, SkillRecord(302, 20));
    Sub(15, "No features");
    ASSERT_NE(SkillsView().WuGonTrainInfo(), nullptr);
    EXPECT_EQ(SkillsView().WuGonTrainInfo()->MasterName, "Zhao");
    EXPECT_FALSE(SkillsView().WuGonTrainInfo()->FeaturesPresent);
    closeWindow();
  }
}

// Learning from the master picked on the map: his list opens the study
// window, whose points are asked of him by his id.
TEST_F(Teaching, TheMasterPickedForALessonSendsHisListToTheStudyWindow) {
  Tqm_SceneCtrl scene;
  scene.MapId = 2804;
  test_support::ScopedGlobal sceneGuard(qm_SceneCtrl, &scene);
  globals.Keep(qm_NowTime);
  role.MasterName = "Wang";
  role.FLearnPoints = 10;
  role.FEssence = 100;
  LearnFromMasterPick(men.FindMan(8));
  std::vector<std::string> hex;
  for (const std::string& m : sent)
    if (test_support::Hex(m).rfind("07 01", 0) != 0) hex.push_back(test_support::Hex(m));
  EXPECT_EQ(hex, (std::vector<std::string>{"99 14 08 00 00 00", "99 06 08 00 00 00"}));
  Sub(12, SkillRecord(1101, 40));
  ASSERT_NE(StudyWugon, nullptr);
  EXPECT_EQ(StudyWugon->TeacherName, "Wang");
  ASSERT_EQ(StudyWugon->TeachSkills.size(), 1u);
  EXPECT_EQ(StudyWugon->TeachSkills[0].Id, 1101);
  // One point of skill 1101 (0x044D), asked of master 8.
  sent.clear();
  qm_NowTime += 1000;
  StudyWugon->MouseDown({}, StudyWugon->Left + 120, StudyWugon->Top + TDrel_StudyWugon::kRowsTop + 5);
  StudyWugon->DblClick();
  ASSERT_EQ(sent.size(), 1u) << LastNote();
  EXPECT_EQ(test_support::Hex(sent[0]).substr(0, 29), "99 12 08 00 00 00 4D 04 01 00");
}

TEST_F(Teaching, AnApprenticeRequestIsAnsweredForItsOwnRequester) {
  Sub(16, PackLong(8));
  ASSERT_TRUE(question.Asking());
  EXPECT_EQ(question.Prompt, "Wang要拜你为师");
  // A teaching partner named meanwhile does not take over the answer.
  Sub(17, PackLong(9));
  EXPECT_EQ(SkillsView().TeachPartnerId(), 9);
  EXPECT_EQ(SkillsView().TeachPartnerName(), "Zhao");
  EXPECT_EQ(qm_CommandForm->ApprenticeFlag, 1);
  question.Confirm();
  Sub(16, PackLong(9));
  question.CancelPressed();
  std::vector<std::string> hex;
  for (const std::string& m : sent) hex.push_back(test_support::Hex(m));
  EXPECT_EQ(hex, (std::vector<std::string>{"99 10 08 00 00 00 01", "99 10 09 00 00 00 02"}));
  // A requester the players list does not hold is kept, nothing is asked.
  Sub(16, PackLong(77));
  EXPECT_EQ(SkillsView().TeachPartnerId(), 77);
  EXPECT_FALSE(question.Asking());
}

TEST_F(Teaching, AnswersAndLettersAreLogged) {
  const struct {
    int sub;
    std::string rest;
    const char* line;
  } cases[] = {
      {13, Bytes({1}), "对方愿意收你为徒"},
      {13, Bytes({4}), "对方尚未达到收徒资格"},
      {14, Bytes({3}), "对方师徒关系未打开 不能拜师"},
      {14, Bytes({4}), "对方已经有门派或师承"},
      {18, Bytes({2}), "寄给该徒弟的警告函未达3封,开除徒弟失败"},
      {20, Bytes({1}), "寄发警告函成功"},
      {20, Bytes({4}), "你已经寄过3封警告函给该徒弟 寄发警告函失败"},
      {21, Bytes({2}), "你的师父寄警告函给你  目前你已经收到2封警告函了"},
  };
  for (const auto& c : cases) {
    notes.Notices.clear();
    Sub(c.sub, c.rest);
    EXPECT_EQ(LastNote(), c.line) << c.sub;
  }
  // Results outside the table show nothing.
  notes.Notices.clear();
  for (int sub : {13, 14, 18, 20}) Sub(sub, Bytes({6}));
  Sub(13, Bytes({0}));
  EXPECT_TRUE(notes.Notices.empty());
}

TEST_F(Teaching, MasterDisciplesConditionsAndTraitsAreStored) {
  SkillsView skillsView;
  role.FMaster = 4;
  Sub(25, PackLong(5) + std::string(20, 'm'));
  EXPECT_EQ(role.MasterId, 5u);
  EXPECT_EQ(role.MasterName, std::string(16, 'm'));
  EXPECT_EQ(role.FMaster, 0);

  role.FDisciples[5] = 99;
  Sub(26, PackLong(8) + Bytes({2}) + "Xu" + PackLong(9) + Bytes({0}));
  EXPECT_EQ(role.FDisciples[0], 8u);
  EXPECT_EQ(role.FDiscipleNames[0], "Xu");
  EXPECT_EQ(role.FDisciples[1], 9u);
  EXPECT_EQ(role.FDisciples[5], 0u);

  // Conditions fill the first free row; an index outside 0..25 ends the
  // message there, the records before it applied and the ones after not.
  EXPECT_THROW(Sub(24, PackWord(499) + Bytes({4}) + PackLong(9) + Bytes({25}) + PackLong(8000000) + Bytes({26}) +
                           PackLong(9) + Bytes({6}) + PackLong(4)),
               std::out_of_range);
  EXPECT_EQ(skillsView.TeachLists().Conditions[0].SkillId, 499);
  EXPECT_EQ(skillsView.TeachLists().Conditions[0].Values[4], 9u);
  EXPECT_EQ(skillsView.TeachLists().Conditions[0].Values[25], 8000000u);
  EXPECT_EQ(skillsView.TeachLists().Conditions[0].Values[6], 0u);
  for (int i = 1; i < 16; ++i) Sub(24, PackWord(static_cast<uint16_t>(500 + i)) + Bytes({0}) + PackLong(1));
  EXPECT_EQ(skillsView.TeachLists().Conditions[15].SkillId, 515);
  // With all rows held by other arts the values are dropped, not written
  // over another art's record.
  Sub(24, PackWord(600) + Bytes({4}) + PackLong(7) + Bytes({25}) + PackLong(8));
  for (const Wex_TeachLists::ConditionRow& row : skillsView.TeachLists().Conditions) {
    EXPECT_NE(row.SkillId, 600);
    EXPECT_NE(row.Values[25], 8u);
  }
  EXPECT_EQ(skillsView.TeachLists().Conditions[0].Values[4], 9u);

  Sub(28, Bytes({70, 100, 255}));
  EXPECT_EQ(skillsView.SchoolTraitsReceived(), 1);
  EXPECT_EQ(skillsView.SchoolTraits()[0], -30);
  EXPECT_EQ(skillsView.SchoolTraits()[1], 0);
  EXPECT_EQ(skillsView.SchoolTraits()[2], 155);
  EXPECT_THROW(Sub(28, std::string(11, 'x')), std::out_of_range);
  EXPECT_EQ(skillsView.SchoolTraits()[9], 'x' - 100);
}

TEST_F(Teaching, StatusFlagsReachTheCharactersAndTheBattle) {
  TQo_Fight fight;
  fight.PlayerCount = 2;
  fight.Players[0].Present = 1;
  fight.Players[0].CharId = 21;
  fight.Players[1].Present = 1;
  fight.Players[1].CharId = 8;
  test_support::ScopedGlobal battle(QoFight, &fight);
  // Flags 1 and 2; flag 5 of another character marks its fighter (22); of
  // the own man it does not; unknown characters are skipped.
  Sub(29, PackLong(8) + Bytes({1, 1}) + PackLong(8) + Bytes({5, 1}) + PackLong(21) + Bytes({6, 1}) + PackLong(55) +
              Bytes({2, 1}));
  EXPECT_EQ(men.FindMan(8)->StatusFlags1, 1);
  EXPECT_EQ(men.FindMan(8)->ServerStatusFlags[5], 1);
  EXPECT_EQ(fight.Players[1].Status[22], 1);
  EXPECT_EQ(men.FindMan(21)->ServerStatusFlags[6], 1);
  EXPECT_EQ(fight.Players[0].Status[23], 0);
  // Flag 3: value 2 counts as 0 in the battle; a school contest refuses it.
  fight.Players[1].Status[3] = 7;
  Sub(29, PackLong(8) + Bytes({3, 2}));
  EXPECT_EQ(fight.Players[1].Status[3], 0);
  fight.BattleMode = 10;
  Sub(29, PackLong(8) + Bytes({3, 1}));
  EXPECT_EQ(fight.Players[1].Status[3], 0);
  EXPECT_EQ(LastNote(), "门派比武,无法使用");
}

TEST_F(Teaching, TheMemoryTeleportAsksAndAnswers) {
  const struct {
    uint16_t map;
    const char* prompt;
  } cases[] = {{4396, "确定要传送到〈比武大会〉"}, {65000, "确定要传送到上一个记忆点吗？"}};
  for (const auto& c : cases) {
    Sub(32, PackWord(c.map) + PackWord(1) + PackWord(2));
    ASSERT_TRUE(question.Asking());
    EXPECT_EQ(question.Prompt, c.prompt);
    question.CancelPressed();
  }
  EXPECT_TRUE(sent.empty());  // cancelling sends nothing
  Sub(32, PackWord(4396) + PackWord(1) + PackWord(2));
  question.Confirm();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(test_support::Hex(sent[0]), "99 22 02");
  // Five bytes: nothing.
  Sub(32, PackWord(4396) + PackWord(1) + Bytes({2}));
  EXPECT_FALSE(question.Asking());
}

TEST_F(Teaching, CancellingTheMemoryTeleportGivesTheKeptPointUp) {
  role.MemoryPoint = 3;  // as the go row of "前往此记忆点" leaves it
  Sub(32, PackWord(4396) + PackWord(1) + PackWord(2));
  question.CancelPressed();
  EXPECT_EQ(role.MemoryPoint, 0);
  // The next question's OK is an ordinary request again, not the kept point's.
  Sub(32, PackWord(4396) + PackWord(1) + PackWord(2));
  question.Confirm();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(test_support::Hex(sent[0]), "99 22 02");
}

TEST_F(Teaching, TheTeleportEffectNeedsExactlyFiveBytes) {
  Tqm_Man& own = *men.FindMan(21);
  own.Casting = 1;  // already showing an effect: none is loaded ...
  Sub(33, PackLong(21) + Bytes({0, 0}));
  EXPECT_FALSE(menu.Modal);
  Sub(33, PackLong(21) + Bytes({0}));
  EXPECT_TRUE(menu.Modal);  // ... but the own teleport holds the input
  EXPECT_EQ(own.CastKind, 0);
  EXPECT_THROW(Sub(33, PackLong(0xFFFFFFF0u) + Bytes({0})), std::out_of_range);
  Sub(31, Bytes({1}));
  EXPECT_EQ(LastNote(), "已成功记忆这个地点");
  notes.Notices.clear();
  Sub(31, Bytes({3}));
  Sub(32, PackWord(0) + PackWord(0) + PackWord(0));
  EXPECT_EQ(LastNote(), "无记忆任何点");
}

TEST_F(Teaching, ShortRestsEndTheirHandlerAtTheMissingField) {
  const std::pair<int, std::string> cases[] = {
      {12, SkillRecord(1, 1) + Bytes({2, 0, 3})}, {13, ""}, {16, Bytes({8, 0, 0})}, {21, ""},
      {25, Bytes({5, 0})}, {26, PackLong(8) + Bytes({5}) + "ab"}, {27, PackWord(3)}, {30, PackWord(1)},
      {31, ""},
  };
  for (const auto& [sub, rest] : cases) EXPECT_THROW(Sub(sub, rest), std::out_of_range) << sub;
  // The first skill record came before the short one.
  EXPECT_EQ(SkillsView().TeachLists().Teachable[0].Kept.SkillId, 1);
  EXPECT_FALSE(question.Asking());
  EXPECT_TRUE(notes.Notices.empty());
  EXPECT_THROW(stage.Dispatch(0xB9, ""), std::out_of_range);
}

TEST_F(Teaching, ADismissalNamesTheApprenticeItCanName) {
  const struct {
    int32_t player;
    int result;
    const char* note;
  } cases[] = {
      {8, 1, "开除Wang成功"},
      {40, 1, "开除成功"},  // a player the list does not hold
      {8, 2, "开除失败"},
      {9, 3, "Zhao不是见习生"},
      {8, 4, "(none)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    notes.Notices.clear();
    Sub(47, PackLong(static_cast<uint32_t>(c.player)) + Bytes({c.result}));
    EXPECT_EQ(LastNote(), c.note);
  }
  notes.Notices.clear();
  EXPECT_THROW(Sub(47, PackLong(8)), std::out_of_range);
  EXPECT_EQ(LastNote(), "(none)");
}

}  // namespace dispatch_teaching_test
