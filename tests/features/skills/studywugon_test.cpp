// The skill-study window: the exchanged ids of basic arts 14 and 15, the
// essence each point costs and how many points a request carries, the
// refusals of a one-point study, the double-click guard, results for held
// and new skills, and closing when the character walks away.
#include "base/qm_textutil.h"
#include "features/skills/drel_studywugon.h"

#include <functional>

#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "battle/qo_fight_tick.h"
#include "features/org/org_fixture.h"
#include "gamedata/npc_table.h"
#include "graphics/wex_cachepictures.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_scroll.h"
#include "shell/skilldata_setup.h"
#include "support/hex.h"

namespace studywugon_test {

using test_support::Hex;

RoleSkillRec Held(uint16_t id, uint16_t level) {
  RoleSkillRec s;
  s.SkillId = id;
  s.Level = level;
  return s;
}

void FillEverySkillEntry(Tqm_Role& role) {
  for (size_t i = 0; i < role.FSkills.size(); ++i) role.FSkills[i] = Held(static_cast<uint16_t>(3000 + i), 1);
}

class StudyWugonTest : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    globals.Keep(StudyWugon);
    globals.Keep(qm_NowTime);
    qm_NowTime = 100000;
    role.FLearnPoints = 500;
    role.FEssence = 400;
    role.FComprehension = 10;
    role.FCombatExp = 1000000;
  }
  void TearDown() override {
    if (StudyWugon) StudyWugon->Close();
    Tick();
    OrgTest::TearDown();
  }
  // Opens a teacher's window offering the skills (id, maximum level).
  TDrel_StudyWugon& Open(std::initializer_list<std::pair<uint16_t, int32_t>> offered, uint8_t kind = 0) {
    std::vector<PracticeSkillRecord> list;
    for (const auto& [id, level] : offered) list.push_back({id, level, 0, JoinText({"S", std::to_string(id)})});
    TDrel_StudyWugon* w = OpenStudyWindow(kind, 77, "Teacher", list);
    EXPECT_NE(w, nullptr);
    sent.clear();
    // The window counts its opening as a request.
    qm_NowTime += 1000;
    return *w;
  }
  // A press on left row, then the double-click.
  void LearnOne(TDrel_StudyWugon& w, int32_t row) {
    w.MouseDown({}, w.Left + 120, w.Top + TDrel_StudyWugon::kRowsTop + TDrel_StudyWugon::kRowStep * row + 5);
    w.DblClick();
  }
  std::string LastNote() const { return log->Notices.empty() ? "(none)" : log->Notices.back().text; }
  std::vector<std::string> SentHex() const {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(Hex(m));
    return out;
  }
};

TEST_F(StudyWugonTest, BasicArtsFourteenAndFifteenTradeIdsBetweenListAndWire) {
  role.FSecondSkills[13] = {20, 5};  // basic art 14
  role.FSecondSkills[14] = {30, 6};  // basic art 15
  TDrel_StudyWugon& w = Open({{8014, 100}});
  ASSERT_EQ(w.OwnSkills.size(), 2u);
  EXPECT_EQ(w.OwnSkills[0].Id, 8015);  // kind 14 is listed as 8015
  EXPECT_EQ(w.OwnSkills[0].Level, 20);
  EXPECT_EQ(w.OwnSkills[1].Id, 8014);
  // Learning the entry listed as 8014 asks for basic art 15.
  LearnOne(w, 0);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]).substr(0, 20), "5E 4D 00 4F 1F 01 00");
  EXPECT_EQ(w.Answered, 0);
  // Its result updates basic art 15 and the row listed as 8014.
  w.ApplyResult("8015@31@9@499@390@");
  EXPECT_EQ(role.FSecondSkills[14].Level, 31);
  EXPECT_EQ(role.FSecondSkills[14].Exp, 9u);
  EXPECT_EQ(role.FSecondSkills[13].Level, 20);
  EXPECT_EQ(w.OwnSkills[1].Level, 31);
  EXPECT_EQ(w.OwnSelected, 1);
  EXPECT_EQ(role.FLearnPoints, 499);
  EXPECT_EQ(role.FEssence, 390);
  EXPECT_EQ(w.Answered, 1);
}

TEST_F(StudyWugonTest, EssenceCostAndAffordablePoints) {
  const struct {
    uint8_t comprehension;
    int32_t cost;
  } costs[] = {{0, 20}, {1, 20}, {30, 5}, {35, 3}, {36, 2}, {40, 2}, {200, 2}};
  for (const auto& c : costs)
    EXPECT_EQ(TDrel_StudyWugon::PointCost(c.comprehension), c.cost) << int(c.comprehension);
  const struct {
    int32_t essence;
    uint8_t comprehension;
    int32_t points;
    uint16_t affordable;
  } cases[] = {
      {30, 0, 5, 1},     // after the first point 10 remain, short of 20
      {40, 0, 5, 2},     // exactly two points
      {100, 0, 5, 5},    // every point asked
      {5, 0, 3, 1},      // the first point always counts
      {11, 40, 100, 5},  // the floor of 2 per point
  };
  for (const auto& c : cases)
    EXPECT_EQ(TDrel_StudyWugon::AffordablePoints(c.essence, c.comprehension, c.points), c.affordable)
        << c.essence << " " << int(c.comprehension) << " " << c.points;
}

TEST_F(StudyWugonTest, TheQuickDelayOfRateZeroIsNoWait) {
  EXPECT_EQ(TDrel_StudyWugon::QuickDelayFor(2500, 1000), 2000);
  EXPECT_EQ(TDrel_StudyWugon::QuickDelayFor(999, 1000), 0);
  EXPECT_EQ(TDrel_StudyWugon::QuickDelayFor(5000, 0), 0);
}

TEST_F(StudyWugonTest, SeveralPointsCarryWhatTheEssenceAffords) {
  role.FEssence = 30;
  role.FComprehension = 0;
  TDrel_StudyWugon& w = Open({{1101, 50}});
  w.RightMouseDown({}, w.Left + 120, w.Top + TDrel_StudyWugon::kRowsTop + 5);
  ASSERT_TRUE(question.Asking());
  w.StudyPointsEntered(true, 5);
  ASSERT_EQ(sent.size(), 1u);
  // Teacher 77, skill 1101, one point.
  EXPECT_EQ(Hex(sent[0]).substr(0, 20), "5E 4D 00 4D 04 01 00");
  EXPECT_EQ(w.RequestedPoints, 5);
}

TEST_F(StudyWugonTest, QuickSpendWithRateZeroSendsAtOnceWhenReady) {
  commands.QuickResetActive = 1;
  commands.QuickResetPeriod = 0;
  TDrel_StudyWugon& w = Open({{1101, 50}});
  w.TeachSelected = 0;
  w.StudyPointsEntered(true, 1000);
  role.FLearnPoints = 2000;
  w.StudyPointsEntered(true, 1000);
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"98 AA"}));
  EXPECT_EQ(w.QuickPending, 1);
  EXPECT_EQ(w.QuickDelay, 0);
  EXPECT_EQ(role.FEssence, 0);
  commands.QuickSpendReady = qm_NowTime;
  ++qm_NowTime;
  w.Tick();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(Hex(sent[1]).substr(0, 20), "5E 4D 00 4D 04 E8 03");
  EXPECT_EQ(w.QuickPending, 0);
  EXPECT_EQ(commands.QuickSpendReady, 0u);
}

TEST_F(StudyWugonTest, OnePointRefusals) {
  const struct {
    const char* what;
    std::function<void(Tqm_Role&, Tqm_CommandForm&)> set;
    uint16_t skill;
    const char* note;
  } cases[] = {
      {"quick spend", [](Tqm_Role&, Tqm_CommandForm& c) { c.QuickResetActive = 1; }, 1101,
       "在快速消点状态下 至少要1000点才能消"},
      {"no learning points", [](Tqm_Role& r, Tqm_CommandForm&) { r.FLearnPoints = 0; }, 1101, "没有学习点数不能学"},
      {"skill entries full",
       [](Tqm_Role& r, Tqm_CommandForm&) { FillEverySkillEntry(r); },
       1101, "学习项目已满"},
      {"essence", [](Tqm_Role& r, Tqm_CommandForm&) { r.FEssence = 14; }, 1101, "精不足无法学习"},
      {"at the teachable maximum", [](Tqm_Role& r, Tqm_CommandForm&) { r.FSkills[0] = Held(1101, 50); }, 1101,
       "学习的技能等级已达极限"},
      // 40^4 / 300 = 8533
      {"combat experience",
       [](Tqm_Role& r, Tqm_CommandForm&) {
         r.FSkills[0] = Held(1101, 40);
         r.FCombatExp = 8532;
       },
       1101, "实战经验不足"},
  };
  for (const auto& c : cases) {
    role.FSkills = {};
    role.FLearnPoints = 500;
    role.FEssence = 400;
    role.FComprehension = 10;
    role.FCombatExp = 1000000;
    commands.QuickResetActive = 0;
    c.set(role, commands);
    TDrel_StudyWugon& w = Open({{c.skill, 50}});
    LearnOne(w, 0);
    EXPECT_TRUE(sent.empty()) << c.what;
    EXPECT_EQ(LastNote(), c.note) << c.what;
    w.Close();
    Tick();
  }
  // A basic art needs no free skill entry; enough experience passes.
  role.FCombatExp = 8533;
  TDrel_StudyWugon& w = Open({{8001, 50}, {1101, 50}});
  LearnOne(w, 0);
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(StudyWugonTest, TheSchoolSkillRulesReadTheRolesSchoolSkillLevel) {
  // The program's skill data, whose learning check reads the own role.
  globals.Keep(RoleHooks, BattleRuleHooks);
  globals.Set(KFManager, nullptr);
  globals.Free(KFManager);
  globals.Set(CachePictures, nullptr);
  globals.Free(CachePictures);
  CreateSkillData(0);
  gamedata::LearnRule needs;
  needs.SkillId = 1101;
  needs.LifeCodes[0] = 0x49;
  needs.LifeLevels[0] = 11;
  gamedata::LearnRule forbids;
  forbids.SkillId = 1102;
  forbids.Forbidden = 0x49;
  // Open only to a castrated role: the castration mark of the role record
  // (attribute 37), kept from an earlier session.
  gamedata::LearnRule castratedOnly;
  castratedOnly.SkillId = 1103;
  castratedOnly.SexRule = 3;
  KFManager->LearnRules = {needs, forbids, castratedOnly};
  role.FSex = 1;
  const struct {
    uint16_t skill;
    int64_t level;  // attribute 73
    int64_t gelded;  // attribute 37
    const char* note;
  } cases[] = {
      {1101, 10, 0, "门派技能等级需要11级"},
      {1101, 11, 0, nullptr},
      {1102, 0, 0, nullptr},
      {1102, 1, 0, "不可以有门派技能"},
      {1103, 0, 0, "自宫者才可学习"},
      {1103, 0, 1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skill * 1000 + c.level * 10 + c.gelded);
    role.SetAttribute(73, c.level);
    role.SetAttribute(37, c.gelded);
    log->Notices.clear();
    TDrel_StudyWugon& w = Open({{c.skill, 50}});
    LearnOne(w, 0);
    if (c.note) {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(LastNote(), c.note);
    } else {
      EXPECT_EQ(sent.size(), 1u);
    }
    w.Close();
    Tick();
  }
}

TEST_F(StudyWugonTest, ACopyOfArtsRefusesAHeldSkillAndSendsOnePoint) {
  role.FSkills[0] = Held(1101, 10);
  TDrel_StudyWugon& w = Open({{1101, 100}, {1102, 100}}, 2);
  LearnOne(w, 0);
  EXPECT_EQ(LastNote(), "已学到该武功");
  qm_NowTime += 1000;
  LearnOne(w, 1);
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"A3 02 4E 04"}));
}

TEST_F(StudyWugonTest, ADoubleClickWithinHalfASecondIsDropped) {
  TDrel_StudyWugon& w = Open({{1101, 50}});
  LearnOne(w, 0);
  qm_NowTime += 500;
  LearnOne(w, 0);
  EXPECT_EQ(sent.size(), 1u);
  qm_NowTime += 1;
  LearnOne(w, 0);
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(StudyWugonTest, ANewSkillTakesTheFirstFreeEntryOrLeavesAFullListAlone) {
  role.FSkills[0] = Held(1100, 10);
  TDrel_StudyWugon& w = Open({{1101, 50}});
  w.ApplyResult("1101@1@2@400@380@");
  EXPECT_EQ(role.FSkills[1].SkillId, 1101);
  EXPECT_EQ(role.FSkills[1].Level, 1);
  ASSERT_EQ(w.OwnSkills.size(), 2u);
  EXPECT_EQ(w.OwnSkills[1].Name, "S1101");
  // Every entry held: the window lists the skill, the role is left alone.
  FillEverySkillEntry(role);
  w.ApplyResult("1102@1@2@399@370@");
  EXPECT_EQ(w.OwnSkills.back().Id, 1102);
  for (size_t i = 0; i < role.FSkills.size(); ++i) {
    EXPECT_EQ(role.FSkills[i].SkillId, 3000 + i);
    EXPECT_EQ(role.FSkills[i].Level, 1);
  }
  EXPECT_EQ(role.FLearnPoints, 399);
}

TEST_F(StudyWugonTest, ABadResultTextChangesNothing) {
  TDrel_StudyWugon& w = Open({{1101, 50}});
  for (const char* text : {"", "1101@", "1101@1@2@3@", "1101@1@2@3@x@", "1101@70000@2@3@4@", "@@@@@", "1101@1@2@3@4"}) {
    w.ApplyResult(text);
    EXPECT_EQ(role.FLearnPoints, 500) << text;
    EXPECT_TRUE(w.OwnSkills.empty()) << text;
  }
}

TEST_F(StudyWugonTest, WalkingAStepClosesTheWindow) {
  Open({{1101, 50}});
  OwnMan()->X += 1;
  StudyWugon->Draw(handler);
  EXPECT_EQ(StudyWugon, nullptr);
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"24 05 01"}));
}

TEST_F(StudyWugonTest, TheCloseButtonWaitsForAFreshAnswer) {
  TDrel_StudyWugon& w = Open({{1101, 50}});
  LearnOne(w, 0);
  w.Close(true);
  EXPECT_EQ(StudyWugon, &w);
  qm_NowTime += 5000;
  w.Close(true);
  EXPECT_EQ(StudyWugon, nullptr);
}

// Each list's thumb runs from 177 to the window's height - 100 (307): a drag
// scrolls its list, the arrows and a press on the track below it move it by
// a row, and a result for a new skill puts the right thumb at the end.
TEST_F(StudyWugonTest, TheThumbsScrollTheirListsAndFollowThem) {
  std::vector<PracticeSkillRecord> offered;
  for (uint16_t i = 0; i < 20; ++i) offered.push_back({static_cast<uint16_t>(1101 + i), 50, 0, "S"});
  for (size_t i = 0; i < 9; ++i) role.FSkills[i] = Held(static_cast<uint16_t>(3000 + i), 1);
  TDrel_StudyWugon& w = *OpenStudyWindow(0, 77, "Teacher", offered);
  Tqm_ScrollButton& teach = *w.TeachThumb;
  Tqm_ScrollButton& own = *w.OwnThumb;
  EXPECT_EQ(std::make_pair(teach.Left, teach.Top), std::make_pair(308, 177));
  EXPECT_EQ(std::make_pair(own.Left, own.Top), std::make_pair(642, 177));
  // Dragged half-way (65 of 130): top 65 x 12 / 130 = 6; let go, the thumb
  // sits where top 6 puts it.
  teach.MouseDown({}, w.Left + 310, w.Top + 180);
  teach.MouseMove({}, w.Left + 310, w.Top + 180 + 65);
  EXPECT_EQ(w.TeachTop, 6);
  EXPECT_EQ(w.TeachRowsShown, 8);
  teach.MouseUp({}, w.Left + 310, w.Top + 245);
  EXPECT_EQ(teach.Top, 177 + 130 * 6 / 12);
  // Dragged past the end: the last top.
  teach.MouseDown({}, w.Left + 310, w.Top + teach.Top + 2);
  teach.MouseMove({}, w.Left + 310, w.Top + 400);
  teach.MouseUp({}, w.Left + 310, w.Top + 400);
  EXPECT_EQ(w.TeachTop, 12);
  EXPECT_EQ(teach.Top, 307);
  // The up arrow and a press on the track above the thumb each go up a row.
  w.Buttons[0]->OnMouseDown();
  EXPECT_EQ(w.TeachTop, 11);
  EXPECT_EQ(teach.Top, 177 + 130 * 11 / 12);
  w.MouseDown({}, w.Left + 315, w.Top + 200);
  EXPECT_EQ(w.TeachTop, 10);
  EXPECT_EQ(teach.Top, 177 + 130 * 10 / 12);
  // Nine own skills: one row to scroll. A new skill makes ten, the list
  // shows its end and the right thumb goes to the bottom.
  EXPECT_EQ(own.Top, 177);
  w.ApplyResult("1101@1@2@400@380@");
  EXPECT_EQ(w.OwnTop, 2);
  EXPECT_EQ(own.Top, 307);
}

TEST(NpcTeachingListTest, SlotsThreeToFifteenThatHoldASkillAreTaught) {
  constexpr uint16_t kNumber = 61234;
  // A table of one record.
  const gamedata::NpcRecord saved = gamedata::NpcTable[1];
  const uint16_t savedCount = gamedata::NpcCount;
  gamedata::NpcRecord rec;
  rec.SetId(kNumber);
  const auto slot = [&rec](size_t k, uint16_t id, uint16_t level) {
    rec.SetU16(123 + 4 * k, id);
    rec.SetU16(125 + 4 * k, level);
  };
  slot(0, 1001, 90);  // slots 0..2 are not taught
  slot(2, 1002, 90);
  slot(3, 1101, 40);
  slot(4, 0, 50);  // an empty slot between is passed over
  slot(5, 1201, 60);
  slot(15, 3803, 120);
  gamedata::NpcTable[1] = rec;
  gamedata::NpcCount = 1;
  const std::vector<PracticeSkillRecord> list = NpcTeachingList(kNumber);
  std::vector<std::pair<uint16_t, int32_t>> got;
  for (const PracticeSkillRecord& r : list) got.emplace_back(r.Id, r.Level);
  EXPECT_EQ(got, (std::vector<std::pair<uint16_t, int32_t>>{{1101, 40}, {1201, 60}, {3803, 120}}));
  // An NPC without a record offers nothing.
  EXPECT_TRUE(NpcTeachingList(kNumber + 1).empty());
  gamedata::NpcTable[1] = saved;
  gamedata::NpcCount = savedCount;
}

}  // namespace studywugon_test
