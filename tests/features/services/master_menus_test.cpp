// Masters and disciples: the master's menu rows against the role's sect,
// fame, disciples and teaching state; the disciple list's choice by its
// mode; the picks on a map character; seeking a master by name; the
// greeting when the master comes near.
#include "features/skills/master_menus.h"

#include "features/skills/pelk_learnrestriction.h"
#include "features/skills/pelk_wugontrain.h"
#include "features/skills/wex_teachlists.h"
#include "graphics/wex_kfmanager.h"
#include "list_answers_fixture.h"
#include "support/views/npctalk_view.h"
#include "support/views/skills_view.h"

namespace master_menus_test {

using list_answers_test::ListAnswersTest;

// In the expected packets this id is the bytes 1F 00 00 00, since 31 is 0x1F. It is also the first
// disciple id that Arrange hands out, so a state with one disciple makes this very character the
// role's disciple.
constexpr int32_t kOther = 31;  // "阿青", standing near the own character

class MasterMenusTest : public ListAnswersTest {
 protected:
  // Keep stands before the assignment because FactionManager is written directly, here and in
  // Arrange. The null lasts only until Arrange points it at the fixture's own object, and a test
  // that never calls Arrange still starts from the default state.
  void SetUp() override {
    ListAnswersTest::SetUp();
    globals.Set(KFManager, &kf);
    globals.Keep(FactionManager);
    FactionManager = nullptr;
    Arrange({});
  }
  // The two skill windows are freed first, while the objects set up by the base fixture are still
  // in place.
  void TearDown() override {
    SkillsView().FreeWuGonTrain();
    SkillsView().FreeLearnRestriction();
    ListAnswersTest::TearDown();
  }

  // The defaults pass the checks of the rows and picks tested here that need no sect or disciple,
  // so a case changes only the fields it is about. Sect 0 on both sides counts as equal, and map
  // 8110 is a place where lessons are allowed.
  struct State {
    uint16_t ownSect = 0;
    uint16_t otherSect = 0;
    uint8_t otherFigure = 1;
    uint32_t fame = 0;
    int disciples = 0;  // Lin (31) and Bo (40) in the first records
    bool teaching = true;
    bool masterOption = true;
    bool trainee = false;
    uint32_t master = 0;
    int32_t map = 8110;
    bool fainted = false;
    bool team = false;
  };
  // Puts back everything that an earlier case in the same loop may have changed: answers, sent
  // packets, notices, role, scene and form. A field that a test sets itself, such as the first
  // skill, must therefore be written after this call.
  void Arrange(const State& s) {
    ResetAnswers();
    sent.clear();
    log.Notices.clear();
    players.Find(7)->Sect = s.ownSect;
    players.Find(kOther)->Sect = s.otherSect;
    players.Find(kOther)->Figure = s.otherFigure;
    role.FFame = s.fame;
    role.FDisciples = {};
    role.FDiscipleNames = {};
    const uint32_t ids[] = {31, 40};
    const char* names[] = {"Lin", "Bo"};
    // The ids and names sit at the same index in two arrays. The local lists hold two entries, so
    // disciples may not exceed 2.
    for (int i = 0; i < s.disciples; ++i) {
      role.FDisciples[static_cast<size_t>(i)] = ids[i];
      role.FDiscipleNames[static_cast<size_t>(i)] = names[i];
    }
    role.MasterId = s.master;
    role.FStatus[9] = static_cast<uint16_t>(s.fainted ? 1 : 0);
    // The teaching column has been filled once (a list, the rules or the first opening).
    SkillsView().TeachListsToFill().ListArrived = s.teaching ? 1 : 0;
    settings.Options[19] = s.masterOption ? 1 : 0;
    faction.ApprenticeFlag = s.trainee ? 1 : 0;
    FactionManager = &faction;
    scene.MapId = static_cast<uint16_t>(s.map);
    men.OwnMan->Group = s.team ? 5 : 0;
    // These form fields outlive a menu choice. Cleared here, a nonzero value found after a case
    // can only come from that case, and an expected 0 proves that a refused command left the field
    // alone.
    form->DiscipleListMode = 0;
    form->LearnPending = 0;
    form->MasterCandidateId = 0;
    form->MasterGreeted = 0;
    form->PartnerChoiceFlag = 0;
    form->StudyFlag = 0;
    role.FSkills = {};
  }
  // The pick the last choice armed, run on the object under the mouse.
  void PickOn(TObject* object) {
    // A failed ASSERT leaves only this helper, so the calling test goes on. It does keep an empty
    // handler from being called.
    ASSERT_TRUE(cursor.PickHandler) << "no pick is armed";
    // The four arguments are passed as zeros, so the target reaches the pick through Hover, which
    // must be set before the call.
    handler.Hover = object;
    cursor.PickHandler(0, 0, 0, 0);
  }

  // The globals KFManager and FactionManager point at these two objects, so they are members that
  // last for the whole test and not locals of SetUp.
  Wex_KFManager kf;
  Tqm_FactionManager faction;
};

TEST_F(MasterMenusTest, MasterMenuRowsCheckTheRoleThenOpenListsOrPicks) {
  struct Case {
    const char* what;
    State state;
    // Rows count from 1 in the order of the menu lines: 2 is 武功条件, 3 is 收徒, 6 is 开除徒弟.
    int32_t row;
    std::string note;
    std::vector<std::string> sent;
    std::string opened;
    std::vector<std::string> rows;
    int32_t cursor;
    // Expected on refusals too. A warning refused for lack of a sect still leaves mode 2, and a
    // refused expulsion leaves mode 1, so the mode is stored whether or not the list opens.
    uint8_t listMode;
  };
  State sectOne;
  sectOne.ownSect = 3;
  sectOne.disciples = 2;
  // Together with the next state this pins the limit: fame 2000 opens the expel list, 1999 gives
  // the note.
  State famous = sectOne;
  famous.fame = 2000;
  State notFamous = sectOne;
  notFamous.fame = 1999;
  // Fame stays 0 here, yet the expel row opens the list, so the fame limit binds only a role that
  // has a sect.
  State noSect;
  noSect.disciples = 2;
  // Fame is 0 here as well, but the expel row answers with the note about having no disciple. The
  // disciples are thus checked before the fame.
  State noDisciple;
  noDisciple.ownSect = 3;
  State untaught;
  untaught.teaching = false;
  State optionOff;
  optionOff.masterOption = false;
  const std::vector<std::string> both = {"Lin", "Bo"};
  // In the one packet expected here, 07 00 00 00 is the own character's id 7, low byte first.
  const Case cases[] = {
      {"conditions", {}, 2, "", {"99 14 07 00 00 00"}, "list:传 授 武 功 学 习 条 件 设 定", {"太祖长拳", "铁砂掌"}, 0, 0},
      {"take without teaching set", untaught, 3, "你已经达到师父的条件 但你还没有设定武功传授", {}, "", {}, 0, 0},
      {"take with the option off", optionOff, 3, "请先打开师徒关系开关", {}, "", {}, 0, 0},
      {"take", {}, 3, "", {}, "", {}, 6, 0},
      {"warn without a sect", noSect, 4, "你没有门派 无法使用此指令", {}, "", {}, 0, 2},
      {"warn without a disciple", noDisciple, 4, "你没有徒弟 无法使用此指令", {}, "", {}, 0, 2},
      {"warn", sectOne, 4, "", {}, "list:徒弟名单", both, 0, 2},
      {"withdraw a warning", sectOne, 5, "", {}, "list:徒弟名单", both, 0, 3},
      {"expel with fame 1999", notFamous, 6, "名声低于2000不能开除徒弟", {}, "", {}, 0, 1},
      {"expel with fame 2000", famous, 6, "", {}, "list:徒弟名单", both, 0, 1},
      {"expel without a sect", noSect, 6, "", {}, "list:徒弟名单", both, 0, 1},
      {"expel without a disciple", noDisciple, 6, "你没有徒弟 无法使用此指令", {}, "", {}, 0, 1},
      {"view", sectOne, 7, "", {}, "list:徒弟名单", both, 0, 0},
  };
  // Filled once before the loop, because Arrange resets only ListArrived and leaves these entries
  // alone. The entries without a name give no row, so the conditions list shows exactly the two
  // arts.
  SkillsView().TeachListsToFill().Teachable = {};
  SkillsView().TeachListsToFill().Teachable[0].Work.Name = "太祖长拳";
  SkillsView().TeachListsToFill().Teachable[1].Work.Name = "铁砂掌";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Arrange(c.state);
    ShowMasterMenu();
    ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
    EXPECT_EQ(NpcTalkView().TextWindow()->Title(), "为人师表");
    EXPECT_EQ(
        NpcTalkView().TextWindow()->Lines(),
        (std::vector<std::string>{"武功传授", "武功条件", "收徒", "寄警告函", "取消警告", "开除徒弟", "徒弟查询"}));
    Choose(c.row);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(WindowOpened(), c.opened);
    if (!c.opened.empty()) {
      EXPECT_EQ(NpcTalkView().TextWindow()->Lines(), c.rows);
    }
    EXPECT_EQ(cursor.CurrentCursor, c.cursor);
    // Cursor and handler go together: only the row for taking a disciple changes the cursor, to 6,
    // and only that row arms a pick.
    EXPECT_EQ(static_cast<bool>(cursor.PickHandler), c.cursor != 0);
    EXPECT_EQ(form->DiscipleListMode, c.listMode);
  }
}

TEST_F(MasterMenusTest, TheDiscipleListActsByItsModeAndTheViewingListNotAtAll) {
  struct Case {
    int32_t menuRow;
    int32_t listRow;
    std::vector<std::string> sent;
  };
  // The expulsion carries the id, 40 being 0x28, while the two warning commands carry the bytes of
  // the name without a length or an end mark: 4C 69 6E is "Lin".
  const Case cases[] = {
      {6, 2, {"99 09 28 00 00 00"}},  // expel Bo by id
      {4, 1, {"99 0A 4C 69 6E"}},     // warn Lin by name
      {5, 2, {"99 0B 42 6F"}},        // withdraw Bo's warning by name
  };
  State s;
  // Sect 3 lets the warning rows through, and fame 5000 is above the 2000 that a role with a sect
  // needs to expel.
  s.ownSect = 3;
  s.fame = 5000;
  s.disciples = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE("menu row " + std::to_string(c.menuRow));
    Arrange(s);
    ShowMasterMenu();
    Choose(c.menuRow);
    // The second choice falls on the disciple list that the first one opened. The same rows lead
    // to three different packets, told apart by the stored mode.
    Choose(c.listRow);
    EXPECT_EQ(SentHex(), c.sent);
  }
  // The viewing list right after the expel list: no row callback, no
  // highlight, and the mode of the expel list stays.
  Arrange(s);
  ShowMasterMenu();
  Choose(6);
  ShowMasterMenu();
  Choose(7);
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  // The mode is still 1 at this point. A row callback left over from the expel list would turn a
  // click in the viewing list into an expulsion.
  EXPECT_FALSE(NpcTalkView().TextWindow()->OnSelect());
  EXPECT_FALSE(NpcTalkView().TextWindow()->HoverHighlight());
  EXPECT_EQ(form->DiscipleListMode, 1);
}

TEST_F(MasterMenusTest, TeachingOpensTheTeachingWindowAndConditionsSkipBasicArts) {
  SkillsView skillsView;
  ShowMasterMenu();
  Choose(1);
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"99 14 07 00 00 00"}));
  ASSERT_NE(skillsView.WuGonTrain(), nullptr);
  EXPECT_TRUE(skillsView.WuGonTrain()->Visible);

  struct Case {
    uint16_t art;
    std::string note;
    bool window;
  };
  // The limit lies between 8015 and 8016: up to 8015 the choice only gives the note, from 8016 on
  // it opens the window.
  const Case cases[] = {{8001, "基本武功学习条件比照系统设定", false},
                        {8015, "基本武功学习条件比照系统设定", false},
                        {8016, "", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.art);
    Arrange({});
    // A window left by an earlier case would satisfy the check for a non-null window, so each case
    // starts without one.
    skillsView.FreeLearnRestriction();
    skillsView.TeachListsToFill().Teachable = {};
    // The list was emptied just before, so this single entry is row 1 of the conditions list
    // whatever its art number is.
    skillsView.TeachListsToFill().Teachable[0].Work = Wex_TeachLists::MakeEntry(c.art, 10, "某武功");
    ShowMasterMenu();
    Choose(2);
    ASSERT_EQ(NpcTalkView().TextWindow()->Lines(), (std::vector<std::string>{"某武功"}));
    Choose(1);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(skillsView.LearnRestriction() != nullptr, c.window);
    if (c.window) {
      EXPECT_EQ(skillsView.LearnRestriction()->ArtId, c.art);
    }
  }
}

TEST_F(MasterMenusTest, PicksOnAMapCharacter) {
  enum Pick { Take, Become, Learn, Seek };
  struct Case {
    const char* what;
    Pick pick;
    State state;
    std::string note;
    std::vector<std::string> sent;
  };
  State disciple;
  disciple.disciples = 1;  // Lin is 31, the picked character
  State merchant;
  merchant.otherFigure = 145;
  State merchantLow;
  merchantLow.otherFigure = 11;
  // Figure 137 is accepted although 145 and 11 are refused, so merchants are not simply all
  // figures above some number.
  State fighter;
  fighter.otherFigure = 137;
  State otherSect;
  otherSect.ownSect = 3;
  otherSect.otherSect = 4;
  State sameSect = otherSect;
  sameSect.otherSect = 3;
  // Copied from sameSect so that the sect check passes and only the master decides: 99 is not the
  // picked 31, and the lesson is refused. The next state changes just the master to 31 and goes
  // through.
  State traineeOfAnother = sameSect;
  traineeOfAnother.trainee = true;
  traineeOfAnother.master = 99;
  State traineeOfHim = traineeOfAnother;
  traineeOfHim.master = kOther;
  State outside = sameSect;
  outside.map = 2805;
  // Map 2804 allows a lesson, while its neighbour 2805 in the state above does not.
  State ownHome = sameSect;
  ownHome.map = 2804;
  State fainted = sameSect;
  fainted.fainted = true;
  // The one refusal without a word: neither a note nor a packet is expected.
  State inTeam = sameSect;
  inTeam.team = true;
  // Both requests name the picked character, and their order counts, as the whole vector is
  // compared.
  const std::string ask = "99 14 1F 00 00 00", asked = "99 06 1F 00 00 00";
  const Case cases[] = {
      {"take one's own disciple", Take, disciple, "他已经是你的徒弟了", {}},
      {"take a merchant (145)", Take, merchant, "商人无法拜师", {}},
      {"take a merchant (11)", Take, merchantLow, "商人无法拜师", {}},
      {"take a fighter (137)", Take, fighter, "", {"99 08 1F 00 00 00"}},
      {"become disciple of another sect", Become, otherSect, "只能拜同门派的人为师", {}},
      {"become disciple in the sect", Become, sameSect, "", {"99 07 1F 00 00 00"}},
      {"become disciple without a sect", Become, {}, "", {"99 07 1F 00 00 00"}},
      {"learn from another sect", Learn, otherSect, "只能跟同门派的人学武消点", {}},
      {"a trainee learns from another", Learn, traineeOfAnother, "你是见习生只能跟师父学武消点", {}},
      {"a trainee learns from the master", Learn, traineeOfHim, "", {ask, asked}},
      {"learn outside", Learn, outside, "必须在家里面或各城镇内景才能向师父学武消点", {}},
      {"learn on map 2804", Learn, ownHome, "", {ask, asked}},
      {"learn while fainted", Learn, fainted, "昏迷中......", {}},
      {"learn in a team", Learn, inTeam, "", {}},
      {"seek", Seek, {}, "", {ask, asked}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Arrange(c.state);
    switch (c.pick) {
      case Take: TakeDisciplePick(other); break;
      case Become: BecomeDisciplePick(other); break;
      case Learn: LearnFromMasterPick(other); break;
      case Seek: SeekMasterPick(other); break;
    }
    EXPECT_EQ(LastNote(), c.note);
    // Besides the report of the own character's stop (07 01) before a lesson.
    std::vector<std::string> requests;
    // Searching backwards from position 0 matches only at the start of the text, so a packet that
    // holds 07 01 further in is kept.
    for (const std::string& h : SentHex())
      if (h.rfind("07 01", 0) != 0) requests.push_back(h);
    EXPECT_EQ(requests, c.sent);
    // Two expected packets stand for a lesson that was accepted. Seeking sends the same two, which
    // is why the pick has to be tested as well.
    EXPECT_EQ(form->LearnPending, c.pick == Learn && c.sent.size() == 2 ? 1 : 0);
    EXPECT_EQ(form->MasterCandidateId, c.pick == Seek ? kOther : 0);
    // The look-up's replies go to the master's information window, the
    // lesson's to the study window.
    EXPECT_EQ(form->PartnerChoiceFlag, c.pick == Seek ? 1 : 0);
    EXPECT_EQ(form->StudyFlag, c.pick == Learn && c.sent.size() == 2 ? 1 : 0);
  }
  // A pick on the own character, or on no character, does nothing.
  for (TObject* picked : {static_cast<TObject*>(men.OwnMan), static_cast<TObject*>(nullptr)}) {
    // With equal sects and the default figure the other checks would pass, so it is the picked
    // object itself that stops the command.
    Arrange(sameSect);
    TakeDisciplePick(picked);
    BecomeDisciplePick(picked);
    SeekMasterPick(picked);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(Notes().empty());
  }
}

TEST_F(MasterMenusTest, SeekingAMasterByPickOrByName) {
  const std::vector<std::string> asked = {"99 14 1F 00 00 00", "99 06 1F 00 00 00"};
  ShowSeekMasterMenu();
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines(), (std::vector<std::string>{"直接点选玩家", "输入玩家名字"}));
  Choose(1);
  EXPECT_EQ(cursor.CurrentCursor, 6);
  PickOn(other);
  EXPECT_EQ(SentHex(), asked);

  struct Case {
    bool confirmed;
    std::string name, note;
    std::vector<std::string> sent;
  };
  // Giving up the prompt sends nothing even for a name that is online. The own name gets a note of
  // its own, different from the one for an unknown name.
  const Case cases[] = {
      {true, "无名", "此人目前不在线上", {}},
      {true, "我", "不能查询自己", {}},
      {false, "阿青", "", {}},
      {true, "阿青", "", asked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arrange({});
    ShowSeekMasterMenu();
    Choose(2);
    EXPECT_EQ(input.Prompt, "请输入师父玩家的名字");
    ASSERT_TRUE(input.OnAnswer);
    // Moved into a local first, so the running callback does not depend on the prompt's member,
    // which may be set again meanwhile.
    auto answer = std::move(input.OnAnswer);
    answer(c.confirmed, c.name);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(SentHex(), c.sent);
  }
}

// The command panel's page 3: the master's menu for a role with an art of
// its own making, the look-up of a master, and the two picks of a disciple,
// each through the panel's command and then the pick on the character.
TEST_F(MasterMenusTest, ThePanelsMasterAndDiscipleCommands) {
  struct Case {
    const char* what;
    int32_t command;
    uint16_t art;  // the role's first martial art
    std::string note;
    std::string opened;
    int32_t choose;  // a row of the opened menu, 0 none
    std::vector<std::string> sent;  // after the pick, when one is armed
  };
  const std::string ask = "99 14 1F 00 00 00";
  const Case cases[] = {
      {"master's menu without an art of one's own", 3012, 8010, "你尚未达到收徒的条件 无法使用此指令", "", 0, {}},
      {"master's menu", 3012, 10001, "", "list:为人师表", 0, {"99 0F"}},
      {"look up a master by pick", 3013, 0, "", "list:请选择", 1, {ask, "99 06 1F 00 00 00"}},
      {"become a disciple", 3014, 0, "", "", 0, {"99 07 1F 00 00 00"}},
      {"learn from the master", 3015, 0, "", "", 0, {ask, "99 06 1F 00 00 00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Arrange({});
    // A menu left open by the case before would otherwise still be there for the cases that expect
    // no window.
    if (NpcTalkView().TextWindow()) NpcTalkView().TextWindow()->Close();
    // Written after Arrange, which empties the skills. Art 8010 does not open the master's menu,
    // 10001 does.
    role.FSkills[0].SkillId = c.art;
    Run(c.command);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(WindowOpened(), c.opened);
    if (c.choose != 0) Choose(c.choose);
    // The master's menu is only opened here and arms no pick, so the case ends before the part
    // that needs one.
    if (c.command == 3012) {
      EXPECT_EQ(SentHex(), c.sent);
      EXPECT_FALSE(cursor.PickHandler);
      continue;
    }
    EXPECT_EQ(cursor.CurrentCursor, 6);
    PickOn(other);
    std::vector<std::string> requests;
    for (const std::string& h : SentHex())
      if (h.rfind("07 01", 0) != 0) requests.push_back(h);  // the stop before a lesson
    EXPECT_EQ(requests, c.sent);
  }
}

TEST_F(MasterMenusTest, TheMasterNearByIsGreetedOnce) {
  struct Case {
    const char* what;
    uint8_t sceneKind;
    int32_t dx, dy;
    bool greeted;
    uint8_t shown = 1;
  };
  // On the map view 130 by 115 is still near and 131 to the side is not. In a scene 100 by 75 is
  // near but 130 is not, and in a house 76 below is too far. Kind 12 gives no greeting even at
  // distance 0.
  const Case cases[] = {
      {"map view, at the corner of the rectangle", 0, 130, 115, true},
      {"map view, the master not shown", 0, 0, 0, false, 0},
      {"map view, one pixel further", 0, 131, 0, false},
      {"scene, 100 to the side", 1, -100, 75, true},
      {"scene, 130 to the side", 1, 130, 0, false},
      {"house, 76 below", 8, 0, 76, false},
      {"another scene kind", 12, 0, 0, false},
  };
  // AddMan returns what Items takes to find the character. One master with id 50 serves all cases
  // and is only moved about, matching the role's master set in the loop.
  Tqm_Man* master = men.Items(men.AddMan(50));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    State s;
    s.master = 50;
    Arrange(s);
    scene.SceneKind = c.sceneKind;
    master->MapNo = men.OwnMan->MapNo;
    master->X = men.OwnMan->X + c.dx;
    master->Y = men.OwnMan->Y + c.dy;
    master->Shown = c.shown;
    GreetMasterWhenNear();
    EXPECT_EQ(form->MasterGreeted, c.greeted ? 1 : 0);
    if (c.greeted) {
      // Emote 27 at the master, seen by the characters around (31, then 50).
      ASSERT_EQ(sent.size(), 1u);
      // Seventeen characters are six bytes written in hex with blanks between them: 32 is the
      // master's id 50, 1B is emote 27.
      EXPECT_EQ(SentHex()[0].substr(0, 17), "11 32 00 00 00 1B");
      EXPECT_EQ(men.OwnMan->EmoteShown, 1);
      sent.clear();
      // MasterGreeted is still 1 from the first call and holds the second one back. Arrange clears
      // it before the next case.
      GreetMasterWhenNear();  // once only
      EXPECT_TRUE(sent.empty());
    } else {
      EXPECT_TRUE(sent.empty());
    }
  }
}

}  // namespace master_menus_test
