// The handlers of the players, sects, organisations, parties and travelling
// groups: scripted message sequences as the loopback server sends them, and
// the tables, texts and requests they give.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_textutil.h"
#include "dispatch_fixture.h"
#include "features/sea/drel_cartmanager.h"
#include "features/skills/drel_studywugon.h"
#include "gamedata/const_texts.h"
#include "graphics/memsur.h"
#include "handlers/handlers.h"
#include "loopback/loopback_men.h"
#include "loopback/loopback_players.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "support/views/sea_view.h"
#include "ui/qm_okcancelform.h"
#include "world/drel_childmanager.h"
#include "world/drel_kidmanager.h"
#include "world/qm_factionmanager.h"
#include "world/qm_groupmanager.h"
#include "world/qm_manmanager.h"
#include "world/qm_manwalk.h"
#include "world/qm_orgmanager.h"
#include "world/qm_partymanager.h"
#include "world/qm_role.h"
#include "world/qm_walkground.h"

namespace dispatchsocial {
namespace {

using namespace loopback;

class SocialHandlers : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    guards.Set(FactionManager, &factions);
    guards.Set(qm_OrgManager, &orgs);
    guards.Set(qm_PartyManager, &parties);
    guards.Set(ManManager, &men);
    guards.Set(qm_GroupManager, &groups);
    guards.Set(qm_Role1, &role);
    guards.Set(qm_OKCancelForm, &question);
    role.SetCharacterId(1000);
  }
  void TearDown() override {
    groups.Clear();
    guards.Restore();
    DispatchTest::TearDown();
  }
  void Send(uint8_t code, const std::string& payload) { stage.Dispatch(code, payload); }
  const std::string& LastNote() const { return notes.Notices.back().text; }
  // Open ground and a scene; the own man (1000) and Lin (1001), the leader
  // of the party "band", beside him. Returns the own man.
  Tqm_Man* InviterBeside() {
    ground.SceneKind = [] { return 0; };
    ground.MapCellBlocked = [](int32_t, int32_t) { return false; };
    guards.Set(WalkGround, ground);
    guards.Set(ManWalk, &walk);
    qm_SceneCtrl = new Tqm_SceneCtrl();
    Tqm_Man* own = men.CreateOwnMan(1000, 500, 400);
    men.Items(men.AddMan(1001))->PlaceAt(500, 400, 4);
    Send(0x40, Players({{1000, "me", "", 2, 1, 0, 0, 0}, {1001, "Lin", "", 2, 1, 0, 0, 0}}));
    Send(0x2A, PartyFormed(1001, 9, "band"));
    return own;
  }

  Tqm_FactionManager factions;
  Tqm_OrgManager orgs;
  Tqm_PartyManager parties;
  Tqm_ManManager men;
  Tqm_GroupManager groups;
  Tqm_Role role;
  Tqm_OKCancelForm question;
  Tqm_WalkGround ground;
  Tqm_ManWalk walk;
  test_support::SavedGlobals guards;
};

// Four crowd members in view (the own character too), as the demo sends them.
std::vector<ManLook> Crowd() {
  std::vector<ManLook> looks;
  for (int i = 0; i < 24; ++i) {
    ManLook m;
    m.id = 20001 + static_cast<uint32_t>(i);
    m.name = JoinText({"M", std::to_string(i)});
    m.figure = static_cast<uint8_t>(1 + i % 5);
    AssignSocial(m, i);
    looks.push_back(m);
  }
  return looks;
}

TEST_F(SocialHandlers, TheDemoTablesGiveNamesSectsOrganisationsAndAParty) {
  men.CreateOwnMan(1000, 500, 400);
  const std::vector<ManLook> looks = Crowd();
  // The characters come first here: their records are made from the
  // character records and are then brought up to date by the player list.
  for (int i : {0, 1, 2, 11, 18, 22}) men.Items(men.AddMan(looks[static_cast<size_t>(i)].id))->PlaceAt(400, 400, 4);
  for (const auto& [code, payload] : DemoSocialMessages(looks)) Send(code, payload);
  EXPECT_EQ(factions.NameOf(101), "青龙会");
  EXPECT_EQ(factions.HeadOf(101), 20001);
  EXPECT_EQ(orgs.NameOf(300), "铁剑盟");
  EXPECT_EQ(orgs.FindOrg(300)->RankOf(20001), 1);
  const Tqm_Player* first = players.Find(20001);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(players.IndexOfId(20001), players.IndexOfName("m0"));  // one record per player
  EXPECT_EQ(first->GetName(), "M0");
  EXPECT_EQ(first->GetSectName(), "青龙会");
  EXPECT_EQ(first->GetOrgName(), "铁剑盟");
  EXPECT_EQ(first->SecondName, "游侠");
  EXPECT_EQ(players.Find(20003)->GetSectName(), std::string(gamedata::SchoolNames[2]));
  // The character in view shows the record too.
  EXPECT_EQ(men.FindMan(20002)->SchoolNo, 102);
  EXPECT_EQ(men.FindMan(20002)->Name, "M1");
  // The party of 20012 with 20019 and 20023: their travelling group.
  const Tqm_Party* party = parties.FindParty(7);
  ASSERT_NE(party, nullptr);
  EXPECT_EQ(party->LeaderId, 20012);
  EXPECT_EQ(party->Name, "侠客行");
  const Tqm_Group* group = groups.GroupOfLeader(20012);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->MemberCount, 2);
  EXPECT_EQ(men.FindMan(20019)->Group, 20012);
  EXPECT_FALSE(men.FindMan(20023)->CanAct());
  EXPECT_EQ(men.FindMan(20012)->GroupLeader, 1);
  // The organisation list a second time keeps one name per player.
  EXPECT_EQ(first->OrgId, 300);
  // The title holders and the best ranked.
  EXPECT_EQ(players.TitleHolders1, (std::array<uint32_t, 3>{20003, 20007, 20011}));
  EXPECT_EQ(players.TitleHolders2, (std::array<uint32_t, 3>{20004, 20008, 20014}));
  // The fixed school's post holders have their school titles.
  EXPECT_EQ(factions.GetSchoolTitle(20019, 0), std::string(gamedata::SchoolPostTitles12[1]));
  EXPECT_NE(factions.GetSchoolTitle(20015, 0), "");
}

TEST_F(SocialHandlers, APartyFromFormingToItsEnd) {
  men.CreateOwnMan(1000, 500, 400);
  men.Items(men.AddMan(1001))->PlaceAt(480, 400, 4);
  men.Items(men.AddMan(1002))->PlaceAt(460, 400, 4);
  Send(0x40, Players({{1000, "me", "", 2, 1, 0, 0, 0}, {1001, "Lin", "", 2, 1, 0, 0, 0},
                      {1002, "Zhao", "", 2, 1, 0, 0, 0}}));
  Send(0x2A, PartyFormed(1001, 9, "band"));
  ASSERT_NE(parties.FindParty(9), nullptr);
  EXPECT_EQ(players.Find(1001)->PartyId, 9);
  ASSERT_NE(groups.GroupOfLeader(1001), nullptr);
  // The own role joins; then Zhao joins the own role's group.
  Send(0x2F, PartyAndTitles(1, PlayerId(1000) + PlayerId(1001)));
  EXPECT_EQ(LastNote(), "你已经加入队伍");
  EXPECT_EQ(players.Find(1000)->PartyId, 9);
  EXPECT_EQ(groups.OwnGroup(), groups.GroupOfLeader(1001));
  Send(0x2F, PartyAndTitles(1, PlayerId(1002) + PlayerId(1001)));
  EXPECT_EQ(LastNote(), "Zhao 加入你方队伍");
  EXPECT_EQ(parties.FindParty(9)->MemberCount, 2);
  // Zhao is put out; the own role leaves.
  Send(0x2C, PlayerId(1002));
  EXPECT_EQ(players.Find(1002)->PartyId, 0);
  EXPECT_EQ(men.FindMan(1002)->Group, 0);
  Send(0x2D, PlayerId(1000));
  EXPECT_EQ(LastNote(), "你已经离开队伍");
  EXPECT_EQ(men.OwnMan->Group, 0);
  EXPECT_EQ(groups.OwnGroup(), nullptr);
  // The leader leaving ends the whole party and its group.
  Send(0x2D, PlayerId(1001));
  EXPECT_EQ(parties.FindParty(9), nullptr);
  EXPECT_EQ(groups.GroupOfLeader(1001), nullptr);
  EXPECT_EQ(men.FindMan(1001)->GroupLeader, 0);
  // A refusal tells the leader.
  Send(0x2F, PartyAndTitles(2, PlayerId(1002) + PlayerId(1000)));
  EXPECT_EQ(LastNote(), "Zhao 拒绝加入你的队伍");
}

// A man coming into view (0x61) takes his place in his party's group, also
// one already in view whose party came later; not while the scene changes.
TEST_F(SocialHandlers, AnEnteringManJoinsHisPartysGroupUnlessTheSceneChanges) {
  men.CreateOwnMan(1000, 500, 400);
  men.Items(men.AddMan(1001))->PlaceAt(480, 400, 4);
  Send(0x40, Players({{1000, "me", "", 2, 1, 0, 0, 0}, {1001, "Lin", "", 2, 1, 0, 0, 0},
                      {1002, "Zhao", "", 2, 1, 0, 0, 0}}));
  Send(0x2A, PartyFormed(1001, 9, "band"));
  // Zhao joins out of view; then his character is in view, not grouped.
  Send(0x2F, PartyAndTitles(1, PlayerId(1002) + PlayerId(1001)));
  ASSERT_EQ(players.Find(1002)->PartyId, 9);
  men.Items(men.AddMan(1002))->PlaceAt(460, 400, 4);
  ASSERT_EQ(men.FindMan(1002)->Group, 0);
  Tqm_SceneCtrl scene;
  test_support::ScopedGlobal sceneGuard(qm_SceneCtrl, &scene);
  loopback::ManLook look;
  look.id = 1002;
  look.map = 1001;
  look.x = 460;
  look.y = 400;
  look.name = "Zhao";
  look.figure = 5;
  look.party = 9;
  scene.SceneWait = 1;
  Send(0x61, loopback::MenEnter({look}));
  EXPECT_EQ(men.FindMan(1002)->Group, 0);
  scene.SceneWait = 0;
  Send(0x61, loopback::MenEnter({look}));
  EXPECT_EQ(men.FindMan(1002)->Group, 1001);
  EXPECT_TRUE(groups.GroupOfLeader(1001)->HasMember(1002));
}

// Only a man entering view (0x61) is put into his party's group; a man
// appearing with his full record (0x02) is not, and no group is made for
// his leader.
TEST_F(SocialHandlers, OnlyAnEnteringManIsPutIntoHisPartysGroup) {
  men.CreateOwnMan(1000, 500, 400);
  Send(0x40, Players({{1000, "me", "", 2, 1, 0, 0, 0}, {1001, "Lin", "", 2, 1, 0, 0, 0},
                      {1002, "Zhao", "", 2, 1, 0, 0, 0}, {1003, "Qian", "", 2, 1, 0, 0, 0}}));
  // Lin forms the party out of view; Zhao and Qian join it out of view.
  Send(0x2A, PartyFormed(1001, 9, "band"));
  Send(0x2F, PartyAndTitles(1, PlayerId(1002) + PlayerId(1001)));
  Send(0x2F, PartyAndTitles(1, PlayerId(1003) + PlayerId(1001)));
  ASSERT_EQ(groups.GroupOfLeader(1001), nullptr);
  const auto lookOf = [](uint32_t id, const char* name) {
    loopback::ManLook look;
    look.id = id;
    look.map = 1001;
    look.x = 460;
    look.y = 400;
    look.name = name;
    look.figure = 5;
    look.party = 9;
    return look;
  };
  Send(0x02, loopback::MenAppear({lookOf(1002, "Zhao")}));
  ASSERT_NE(men.FindMan(1002), nullptr);
  EXPECT_EQ(men.FindMan(1002)->Group, 0);
  EXPECT_EQ(groups.GroupOfLeader(1001), nullptr);
  Send(0x61, loopback::MenEnter({lookOf(1003, "Qian")}));
  const Tqm_Group* group = groups.GroupOfLeader(1001);
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->HasMember(1003));
  EXPECT_FALSE(group->HasMember(1002));
  EXPECT_EQ(men.FindMan(1003)->Group, 1001);
  EXPECT_EQ(men.FindMan(1002)->Group, 0);
}

TEST_F(SocialHandlers, APartyLeaderGoneOfflineLeavesNoDanglingRecord) {
  Send(0x40, Players({{1001, "Lin", "", 2, 1, 0, 0, 0}, {1002, "Zhao", "", 2, 1, 0, 0, 0}}));
  Send(0x2A, PartyFormed(1001, 9, "band"));
  Send(0x2F, PartyAndTitles(1, PlayerId(1002) + PlayerId(1001)));
  // Both go off line; a new player takes a freed slot; the party ends.
  Send(0x05, PlayerId(1001) + Bytes({0}));
  Send(0x05, PlayerId(1002) + Bytes({0}));
  Send(0x40, Players({{1003, "Wei", "", 2, 1, 0, 0, 9}}));
  Send(0x2B, PlayerId(1003));
  EXPECT_EQ(parties.GetCount(), 0);
  EXPECT_EQ(players.Find(1003)->GetName(), "Wei");
}

TEST_F(SocialHandlers, AnInvitationWithoutAWayToTheInviterIsRefusedAtOnce) {
  Send(0x2E, PlayerId(4242));  // not even in view
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Bytes({0x2D, 0}) + PackLong(4242));
  EXPECT_FALSE(question.Asking());
}

TEST_F(SocialHandlers, ADuelIsAskedOnlyForKindsZeroAndTwoOfAKnownPlayer) {
  Send(0x40, Players({{1001, "Lin", "", 2, 1, 0, 0, 0}}));
  Send(0x32, Bytes({1}) + PlayerId(1001));
  EXPECT_FALSE(question.Asking());
  Send(0x32, Bytes({0}) + PlayerId(77));
  EXPECT_FALSE(question.Asking());
  Send(0x32, Bytes({2}) + PlayerId(1001));
  ASSERT_TRUE(question.Asking());
  EXPECT_EQ(question.Prompt, "Lin想向你挑战，接战否？");
  question.Confirm();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Bytes({0x31, 1}) + PackLong(1001));
  // A refusal answers 2.
  Send(0x32, Bytes({0}) + PlayerId(1001));
  ASSERT_TRUE(question.Asking());
  question.Cancel();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], Bytes({0x31, 2}) + PackLong(1001));
}

TEST_F(SocialHandlers, WorldTitleListsAndSwitches) {
  Send(0x40, Players({{1001, "Lin", "", 2, 7, 0, 0, 0}}));
  Send(0x2F, PartyAndTitles(4, PlayerId(0) + PlayerId(5)));
  EXPECT_EQ(players.TitleHolders1, (std::array<uint32_t, 3>{1, 5, 0}));
  // The holders are the marked players the prize exchange asks about.
  EXPECT_TRUE(players.IsMarkedId(5));
  EXPECT_FALSE(players.IsMarkedId(0));
  EXPECT_FALSE(players.IsMarkedId(9));
  Send(0x2F, PartyAndTitles(10, PlayerId(8) + PlayerId(9) + PlayerId(10) + PlayerId(11) + PlayerId(12)));
  EXPECT_EQ(players.TitleHolders3, (std::array<uint32_t, 4>{8, 9, 10, 11}));
  Send(0x2F, PartyAndTitles(11, PlayerId(1) + PlayerId(2) + PlayerId(3)));
  Send(0x2F, PartyAndTitles(12, PlayerId(2) + PlayerId(3) + PlayerId(2)));
  EXPECT_EQ(players.ListBoth, (std::vector<uint32_t>{2, 2, 3}));
  // One id many times in both lists: the common part holds at most what the
  // two lists hold together, not their product.
  std::string many;
  for (int i = 0; i < 3000; ++i) many += PlayerId(7);
  Send(0x2F, PartyAndTitles(11, many));
  Send(0x2F, PartyAndTitles(12, many));
  EXPECT_EQ(players.ListBoth.size(), 6000u);
  // The title figure: the holder's figure is parked and given back.
  Send(0x2F, PartyAndTitles(4, PlayerId(1001)));
  Send(0x2F, PartyAndTitles(8, Bytes({1})));
  EXPECT_EQ(players.TitleFigureId, 1001u);
  EXPECT_EQ(players.SavedFigure, 7);
  players.Find(1001)->Figure = 99;
  Send(0x2F, PartyAndTitles(8, Bytes({0})));
  EXPECT_EQ(players.Find(1001)->Figure, 7);
  EXPECT_EQ(players.SavedFigure, 0);
  // Switches: the home checks and a school's uniform flag; a sect without a
  // switch is refused.
  Send(0x2F, PartyAndTitles(6, Bytes({1})));
  EXPECT_EQ(factions.HomeCheckOff, 1);
  Send(0x2F, PartyAndTitles(7, Bytes({1}) + PackWord(15)));
  EXPECT_EQ(factions.Find(15)->UniformFlag, 1);
  Send(0x2F, PartyAndTitles(7, Bytes({1}) + PackWord(101)));
  EXPECT_EQ(factions.Founded.UniformFlag, 1);
  EXPECT_THROW(OnPartyAndTitles(PartyAndTitles(7, Bytes({1}) + PackWord(14))), TFieldError);
}

TEST_F(SocialHandlers, CountsAndLengthsAreBoundedByThePayload) {
  // A sect list whose count passes its bytes stores nothing.
  EXPECT_THROW(OnSects(PackWord(1000) + std::string(47, '\1')), TFieldError);
  EXPECT_EQ(factions.GetCount(), Tqm_FactionManager::kPrecreated);
  // A player list that ends inside its second record keeps the first and
  // adds nothing for the second.
  std::string list = Players({{1001, "Lin", "", 2, 1, 0, 0, 0}, {1002, "Zhao", "", 2, 1, 0, 0, 0}});
  list.pop_back();
  EXPECT_THROW(OnPlayers(list), TFieldError);
  EXPECT_NE(players.Find(1001), nullptr);
  EXPECT_EQ(players.Find(1002), nullptr);
  // A negative player id is refused.
  EXPECT_THROW(OnPlayers(PackLong(0x80000000u) + Bytes({0, 0, 1, 1, 0, 0, 0, 0, 0, 0})), TFieldError);
  // An organisation record that ends early.
  EXPECT_THROW(OnOrganisations(PackWord(5) + std::string(30, '\0')), TFieldError);
  EXPECT_EQ(orgs.GetCount(), 0);
  // A party entry whose name passes the payload.
  EXPECT_THROW(OnParties(PackWord(5) + PackLong(1) + Bytes({9}) + "abc"), TFieldError);
  EXPECT_EQ(parties.GetCount(), 0);
}

TEST_F(SocialHandlers, LeavingTheSectClearsTheOwnRecordsSect) {
  men.CreateOwnMan(1000, 500, 400);
  Send(0x40, Players({{1000, "me", "", 2, 1, 101, 0, 0}}));
  factions.ApprenticeFlag = 1;
  Send(0x7C, Bytes({2}));
  EXPECT_EQ(LastNote(), "无法背叛门派");
  EXPECT_EQ(factions.ApprenticeFlag, 1);
  Send(0x7C, Bytes({1}));
  EXPECT_EQ(LastNote(), "你已经脱离门派");
  EXPECT_EQ(players.Find(1000)->Sect, 0);
  EXPECT_EQ(men.OwnMan->SchoolNo, 0);
  EXPECT_EQ(factions.ApprenticeFlag, 0);
}

// The head withdraws warnings (191/37): that many warning letters leave the
// bag, whatever their second word and byte.
TEST_F(SocialHandlers, AWithdrawnWarningTakesTheLettersWhateverTheirWordAndByte) {
  role.AddItem(58137, 0, 0, 0);
  role.AddItem(58137, 3, 0, 0);
  role.AddItem(58137, 0, 9, 0);
  Send(0xBF, Bytes({37, 2}));
  EXPECT_EQ(role.CountItem(58137), 1);
  EXPECT_EQ(LastNote(), "掌门已经取消对你的警告");
}

TEST_F(SocialHandlers, LeavingTheSectCostsSkillsAndSectItemsByResult) {
  men.CreateOwnMan(1000, 500, 400);
  struct Case {
    uint8_t result;
    bool noted;             // "你已经脱离门派"
    int tokensLeft;         // of five sect tokens
    int sectItemsLeft;      // of one sect item
    uint16_t level;         // of a skill at level 10
    bool boundSkillKept;    // a school-bound skill
    bool sectCleared;       // the own record's and the role's sect
  } cases[] = {
      {1, true, 1, 0, 5, false, true},
      {3, false, 5, 1, 8, false, false},
      {4, true, 5, 0, 5, false, false},
      {5, true, 1, 0, 10, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    Send(0x40, Players({{1000, "me", "", 2, 1, 101, 0, 0}}));
    role.SetOwnSchool(101);
    role.FRankByte = 3;
    role.RemoveItemsById(58137, 0, 99);
    role.RemoveItemsById(53830, 0, 99);
    for (int i = 0; i < 5; ++i) role.AddItem(58137, 0, 0, 0);
    role.AddItem(53830, 0, 0, 0);
    role.FSkills = {};
    role.FSkills[0] = {0, 10, 99, 1050};  // bound to the school
    role.FSkills[1] = {0, 10, 99, 1101};
    role.FSkillCount = 2;
    role.FSecondSkills[0] = {10, 7};
    factions.ApprenticeFlag = 1;
    const size_t lines = notes.Notices.size();
    Send(0x7C, Bytes({c.result}));
    EXPECT_EQ(notes.Notices.size() > lines && LastNote() == "你已经脱离门派", c.noted);
    EXPECT_EQ(role.CountItem(58137), c.tokensLeft);
    EXPECT_EQ(role.CountItem(53830), c.sectItemsLeft);
    EXPECT_EQ(role.HasSkill(1050), c.boundSkillKept);
    const RoleSkillRec& kept = role.FSkills[c.boundSkillKept ? 1 : 0];
    EXPECT_EQ(kept.SkillId, 1101);
    EXPECT_EQ(kept.Level, c.level);
    EXPECT_EQ(role.FSecondSkills[0].Level, c.level);
    EXPECT_EQ(players.Find(1000)->Sect == 0, c.sectCleared);
    EXPECT_EQ(role.GetOwnSchool() == 0, c.sectCleared);
    EXPECT_EQ(role.FRankByte == 0, c.sectCleared);
    EXPECT_EQ(factions.ApprenticeFlag, 0);
  }
}


// A party invitation's question stands at a random place: left 150 to 499,
// top 100 to 299.
TEST_F(SocialHandlers, APartyInvitationAsksWithTheGroupAndTheInvitersName) {
  InviterBeside();
  Send(0x2E, PlayerId(1001));
  ASSERT_TRUE(question.Asking());
  EXPECT_EQ(question.Prompt, "band小队队长Lin 想邀你加入队伍，接受吗？");
  question.Confirm();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Bytes({0x2D, 1}) + PackLong(1001));
}

TEST_F(SocialHandlers, AnInvitationsQuestionStandsAtARandomPlace) {
  InviterBeside();
  std::vector<std::pair<int32_t, int32_t>> places;
  for (int i = 0; i < 8; ++i) {
    Send(0x2E, PlayerId(1001));
    ASSERT_TRUE(question.Asking());
    EXPECT_GE(question.Left, 150);
    EXPECT_LT(question.Left, 500);
    EXPECT_GE(question.Top, 100);
    EXPECT_LT(question.Top, 300);
    places.emplace_back(question.Left, question.Top);
    question.Confirm();
  }
  std::sort(places.begin(), places.end());
  EXPECT_GT(std::unique(places.begin(), places.end()) - places.begin(), 1);
}

TEST_F(SocialHandlers, AnInvitationsAnswerHeedsTheRideTheInvitersCartAndTheStudyWindow) {
  TDrel_CartManager& carts = SeaView().PlaceCartManager(std::make_unique<TDrel_CartManager>());
  guards.Keep(StudyWugon);
  Tqm_Man* own = InviterBeside();
  const std::string lin = PackLong(1001);
  struct Case {
    const char* name;
    bool yes, riding, inviterOnCart;
    std::vector<std::string> sent;
    std::string note;
    bool studyClosed;
  };
  const Case cases[] = {
      {"no", false, false, false, {Bytes({0x2D, 0}) + lin}, "", false},
      {"yes on horseback", true, true, false, {Bytes({0x2D, 0}) + lin}, "骑马不可组队", false},
      {"yes to an inviter riding a cart", true, false, true, {}, "", false},
      {"yes", true, false, false, {Bytes({0x2D, 1}) + lin}, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    notes.Notices.clear();
    own->Riding = c.riding ? 1 : 0;
    // The cart messages seat the inviter in cart 501.
    if (c.inviterOnCart) carts.Boarded(carts.MakeCart(501), {{1001, 1}});
    Send(0x2E, PlayerId(1001));
    ASSERT_TRUE(question.Asking());
    // Before answering, the player went to study with a teacher: the study
    // window holds the head action.
    StudyWugon = new TDrel_StudyWugon();
    qm_SceneCtrl->ClearActions();
    qm_SceneCtrl->AddAction(nullptr);
    if (c.yes)
      question.Confirm();
    else
      question.Cancel();
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(notes.Notices.empty() ? std::string() : LastNote(), c.note);
    EXPECT_EQ(StudyWugon == nullptr, c.studyClosed);
    EXPECT_EQ(qm_SceneCtrl->ActionCount, c.studyClosed ? 0 : 1);
    delete StudyWugon;
    StudyWugon = nullptr;
    carts.PassengersLeft(501, {1001});
  }
}

TEST_F(SocialHandlers, SimplifiedModeWritesTheOrganisationNamesCharacter) {
  // "扛" as a whole character only: the pair across B8 BF is not one.
  Send(0x44, Organisations({{5, {1}, "扛扛帮"}, {6, {2}, "\xBF\xBF\xB8\xA1"}}));
  if (IsSimplifiedMode(false)) {
    EXPECT_EQ(orgs.NameOf(5), "百百帮");
  } else {
    EXPECT_EQ(orgs.NameOf(5), "扛扛帮");
  }
  EXPECT_EQ(orgs.NameOf(6), "\xBF\xBF\xB8\xA1");
}

TEST_F(SocialHandlers, APlayerGoneOfflineTakesHisCharacterAndHisKidAlong) {
  TDrel_ChildManager children;
  TDrel_KidManager kids;
  guards.Set(ChildManager, &children);
  guards.Set(KidManager, &kids);
  men.Items(men.AddMan(1001))->PlaceAt(500, 400, 4);
  men.Items(men.AddMan(1002))->PlaceAt(540, 400, 4);
  Send(0x40, Players({{1001, "Lin", "", 2, 1, 0, 0, 0}, {1002, "Zhao", "", 2, 1, 0, 0, 0}}));
  const auto kidRecord = [](uint32_t parent) { return PackLong(parent + 30000000) + std::string(35, '\0'); };
  Send(0xBF, Bytes({82}) + PackWord(2) + kidRecord(1001) + kidRecord(1002));
  ASSERT_NE(children.FindChild(30001001), nullptr);
  ASSERT_GE(kids.IndexOfId(30001001), 0);

  Send(0x05, PackLong(1001) + Bytes({0}));
  EXPECT_EQ(players.Find(1001), nullptr);
  EXPECT_EQ(men.FindMan(1001), nullptr);
  EXPECT_EQ(children.FindChild(30001001), nullptr);
  EXPECT_LT(kids.IndexOfId(30001001), 0);
  // The other player, his man and his kid stay.
  EXPECT_NE(players.Find(1002), nullptr);
  EXPECT_NE(men.FindMan(1002), nullptr);
  EXPECT_NE(children.FindChild(30001002), nullptr);
  EXPECT_GE(kids.IndexOfId(30001002), 0);
}

TEST_F(SocialHandlers, ARecordSentAgainKeepsWhatOnlyOtherMessagesSet) {
  Send(0x40, Players({{1001, "Lin", "", 2, 1, 0, 0, 0}}));
  Send(0xBF, Bytes({99}) + PackWord(1) + PackLong(1001));
  ASSERT_EQ(players.Find(1001)->Marked, 1);
  Send(0x40, Players({{1001, "Lin", "Swift", 3, 1, 0, 0, 0}}));
  const Tqm_Player* lin = players.Find(1001);
  EXPECT_EQ(lin->Marked, 1);
  EXPECT_EQ(lin->SecondName, "Swift");
  EXPECT_EQ(lin->Face, 3);
}

TEST_F(SocialHandlers, FriendsComingOnlineAndGoingOffline) {
  Send(0x60, Players({{1001, "Lin", "", 2, 1, 0, 0, 0}}));
  EXPECT_EQ(players.Find(1001)->GetName(), "Lin");
  Send(0x96, PlayerValue(1001, 12));
  Send(0x8A, PlayerValues({{1001, 34}, {5, 6}}));
  EXPECT_EQ(players.Find(1001)->Value150, 12);
  EXPECT_EQ(players.Find(1001)->Value138, 34u);
}

}  // namespace
}  // namespace dispatchsocial
