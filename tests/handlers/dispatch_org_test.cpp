// Organisations dissolved and merged (codes 133 and 173): the lines, the
// organisation table and the players' records, the merge question with its
// password, and the rank list. Each merge dialog answers for the leader it
// was asked about, however many questions come after it.
#include <stdexcept>

#include "dispatch_fixture.h"
#include "features/org/zor_expelgang.h"
#include "features/pets/rf_airlightlist.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_gameset.h"
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/players.h"
#include "support/views/npctalk_view.h"
#include "support/views/org_view.h"
#include "support/views/pets_view.h"
#include "ui/drel_form.h"
#include "ui/qm_commandform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_manmanager.h"
#include "world/qm_orgmanager.h"
#include "world/qm_role.h"

namespace dispatch_org_test {

class OrgMessages : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(qm_OrgManager, &orgs);
    globals.Set(qm_GameSet, &settings);
    globals.Set(qm_OKCancelForm, &question);
    globals.Set(TextInputForm, &input);
    settings.ResetDefaults();
    test_support::AddPlayers(players, {{7, "Lee"}, {8, "Wang"}, {9, "Zhao"}});
    orgs.Items(orgs.AddSlot(3))->Name = "Blue";
    orgs.Items(orgs.AddSlot(4))->Name = "Red";
    players.Find(8)->OrgId = 4;
    players.Find(9)->OrgId = 4;
    players.Find(7)->OrgId = 3;
  }
  void TearDown() override {
    globals.Restore();
    DispatchTest::TearDown();
  }
  // Code 173 sub-code 11: a merge question from the leader `asker`.
  void MergeQuestion(int32_t asker, uint16_t members, const std::string& org) {
    stage.Dispatch(0xAD, Bytes({11}) + PackWord(members) + PackLong(static_cast<uint32_t>(asker)) + org);
  }
  void TypePassword(const std::string& text) {
    ASSERT_TRUE(input.Asking());
    ASSERT_TRUE(input.MaskedInput);  // the password is typed masked
    input.MaskedEditor->SetText(text);
    input.Confirm();
  }
  std::string LastNote() const { return notes.Notices.empty() ? "(none)" : notes.Notices.back().text; }
  std::vector<std::string> SentHex() const {
    std::vector<std::string> hex;
    for (const std::string& m : sent) hex.push_back(test_support::Hex(m));
    return hex;
  }

  Tqm_MenuHandler menu;
  Tqm_OrgManager orgs;
  Tqm_GameSet settings;
  Tqm_OKCancelForm question;
  Tqm_TextInputForm input;
  test_support::SavedGlobals globals;
};

TEST_F(OrgMessages, ADissolvedOrganisationLeavesTheTableAndItsMembers) {
  stage.Dispatch(0x85, PackLong(7) + PackWord(4) + "Red");
  EXPECT_EQ(LastNote(), "Lee解散了Red组织");
  EXPECT_EQ(orgs.IndexOfId(4), -1);
  EXPECT_EQ(players.Find(8)->OrgId, 0);
  EXPECT_EQ(players.Find(9)->OrgId, 0);
  EXPECT_EQ(players.Find(7)->OrgId, 3);
  // An unknown player and an organisation the table lacks: the name is
  // empty, the records are still cleared, the table keeps the others.
  players.Find(9)->OrgId = 6;
  stage.Dispatch(0x85, PackLong(99) + PackWord(6) + "Gone");
  EXPECT_EQ(LastNote(), "解散了Gone组织");
  EXPECT_EQ(players.Find(9)->OrgId, 0);
  EXPECT_EQ(orgs.IndexOfId(3), 0);
}

TEST_F(OrgMessages, AMergeAnnouncedToAllMovesTheMergedMembers) {
  stage.Dispatch(0xAD, Bytes({17}) + PackWord(3) + PackWord(4));
  EXPECT_EQ(LastNote(), "Blue组织合并了Red组织");
  EXPECT_EQ(orgs.IndexOfId(4), -1);
  EXPECT_EQ(players.Find(8)->OrgId, 3);
  EXPECT_EQ(players.Find(9)->OrgId, 3);
}

// The characters on the map show their records' organisation: a dissolution
// or a merge moves them with their records.
TEST_F(OrgMessages, TheCharactersOnTheMapFollowTheirRecordsOrganisation) {
  const struct {
    const char* name;
    std::string payload;
    uint8_t code;
    uint16_t wang, lee;  // the organisations of players 8 and 7 afterwards
  } cases[] = {
      {"dissolved", PackLong(7) + PackWord(4) + "Red", 0x85, 0, 3},
      {"merged", Bytes({17}) + PackWord(3) + PackWord(4), 0xAD, 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tqm_ManManager men;
    test_support::ScopedGlobal guard(ManManager, &men);
    men.Items(men.AddMan(8))->OrgId = 4;
    men.Items(men.AddMan(7))->OrgId = 3;
    players.Find(8)->OrgId = 4;
    stage.Dispatch(c.code, c.payload);
    EXPECT_EQ(men.FindMan(8)->OrgId, c.wang);
    EXPECT_EQ(men.FindMan(7)->OrgId, c.lee);
  }
}

TEST_F(OrgMessages, MergeResultsAreLogged) {
  const struct {
    std::string payload;
    const char* line;
  } cases[] = {
      {Bytes({12}) + PackWord(25) + "Red", "你的组织与Red(人数:25人)组织合并"},
      {Bytes({13}), "双方组织合并后的人数超过最大上限,合并失败!"},
      {Bytes({14}), "对方帮主不在线上,无法合并组织"},
      {Bytes({15}) + "Red", "Red组织拒绝与你们合并"},
  };
  for (const auto& c : cases) {
    stage.Dispatch(0xAD, c.payload);
    EXPECT_EQ(LastNote(), c.line);
  }
  EXPECT_TRUE(sent.empty());
}

// The answer to a war, help, peace or alliance question names the
// organisation that asked.
TEST_F(OrgMessages, ADiplomacyQuestionIsAnsweredForTheOrganisationThatAsked) {
  Tqm_CommandForm command;
  globals.Set(qm_CommandForm, &command);
  globals.Set(qm_MsgSender, &sender);
  const struct {
    uint8_t sub;
    const char* org;
    bool yes;
    const char* prompt;
    const char* answer;
  } cases[] = {
      {1, "Red", true, "Red向我方宣战，是否接受？", "89 01 01 52 65 64"},
      {2, "Blue", false, "Blue向我方求援，是否接受？", "89 02 02 42 6C 75 65"},
      {8, "Red", true, "Red向我方要求结盟，是否接受？", "89 04 01 52 65 64"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prompt);
    sent.clear();
    stage.Dispatch(0xAD, Bytes({c.sub}) + c.org);
    ASSERT_TRUE(question.Asking());
    EXPECT_EQ(question.Prompt, c.prompt);
    if (c.yes)
      question.Confirm();
    else
      question.Cancel();
    EXPECT_EQ(SentHex(), (std::vector<std::string>{c.answer}));
  }
}

TEST_F(OrgMessages, AMergeQuestionIsAnsweredWithThePasswordOrARefusal) {
  MergeQuestion(8, 12, "Red");
  ASSERT_TRUE(question.Asking());
  EXPECT_EQ(question.Prompt, "Red组织(人数:12人)的帮主Wang询问你是否愿意合并组织?(合并后你的组织会消失!!!)");
  question.Confirm();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(input.Prompt, "欲合并组织请输入密码");
  TypePassword("pw12");
  EXPECT_EQ(SentHex(), std::vector<std::string>{"4F 05 08 00 00 00 70 77 31 32"});
  // The typed password is not kept by the dialog nor written to any log.
  EXPECT_EQ(input.Text.find("pw12"), std::string::npos);
  EXPECT_EQ(input.MaskedEditor->Text.find("pw12"), std::string::npos);
  for (const std::string& line : WarningLines()) EXPECT_EQ(line.find("pw12"), std::string::npos);

  // No to the question, or cancelling the password prompt: the refusal.
  sent.clear();
  MergeQuestion(9, 3, "Red");
  question.CancelPressed();
  MergeQuestion(7, 3, "Blue");
  question.Confirm();
  input.CancelPressed();
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"4F 06 09 00 00 00", "4F 06 07 00 00 00"}));
}

TEST_F(OrgMessages, EachMergeDialogAnswersForItsOwnAsker) {
  // The first leader's question is answered yes; while its password is
  // typed a second leader asks. The password goes to the first merge only.
  MergeQuestion(8, 12, "Red");
  question.Confirm();
  MergeQuestion(9, 5, "Red");
  TypePassword("secret");
  question.CancelPressed();
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"4F 05 08 00 00 00 73 65 63 72 65 74", "4F 06 09 00 00 00"}));

  // A question still open when the next comes is refused for its own asker.
  sent.clear();
  MergeQuestion(7, 2, "Blue");
  MergeQuestion(8, 12, "Red");
  EXPECT_EQ(SentHex(), std::vector<std::string>{"4F 06 07 00 00 00"});
  question.Confirm();
  TypePassword("x");
  EXPECT_EQ(sent.back(), Bytes({0x4F, 5, 8, 0, 0, 0, 'x'}));
}

TEST_F(OrgMessages, MergeQuestionsAreIgnoredWhileTheOptionIsOff) {
  settings.Options[13] = 0;
  MergeQuestion(8, 12, "Red");
  EXPECT_FALSE(question.Asking());
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(notes.Notices.empty());
}

TEST_F(OrgMessages, TheRankListSortsByTheFirstDigitOfTheRank) {
  stage.Dispatch(0xAD, Bytes({16, 1, 2}) + "ab" + Bytes({12, 1}) + "c" + Bytes({3, 0}));
  ASSERT_NE(PetsView().RfOrgMemberForm(), nullptr);
  EXPECT_EQ(PetsView().RfOrgMemberForm()->Entries,
            (std::vector<std::string>{"第1位阶  ab", "第12位阶  c", "第3位阶  "}));
  EXPECT_EQ(PetsView().RfOrgMemberForm()->Left, 90);
  EXPECT_EQ(PetsView().RfOrgMemberForm()->Top, 60);
  EXPECT_EQ(PetsView().RfOrgMemberForm()->Mode, 4);
  // Asked for by the expel form's link, the list comes as the expel list
  // instead, once.
  Tqm_SceneCtrl scene;
  test_support::ScopedGlobal sceneGuard(qm_SceneCtrl, &scene);
  test_support::ScopedGlobal senderGuard(qm_MsgSender, &sender);
  ShowExpelGang();
  ASSERT_NE(OrgView().ExpelGangForm(), nullptr);
  OrgView().ExpelGangForm()->MouseDown({}, TZor_ExpelGang::kLinkRect.Left + 4, TZor_ExpelGang::kLinkRect.Top + 4);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"4F 07"});
  stage.Dispatch(0xAD, Bytes({16, 5, 1}) + "z");
  EXPECT_EQ(PetsView().RfOrgMemberForm()->Entries.size(), 3u);
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  EXPECT_EQ(NpcTalkView().TextWindow()->Title(), "请选取所要「开除」的帮众");
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines(), std::vector<std::string>{"第5位阶  z"});
  // The next answer fills the member window again.
  stage.Dispatch(0xAD, Bytes({16, 6, 1}) + "y");
  EXPECT_EQ(PetsView().RfOrgMemberForm()->Entries, std::vector<std::string>{"第6位阶  y"});
}

TEST_F(OrgMessages, ShortPayloadsChangeNothing) {
  for (const std::string& bad : {PackLong(7) + Bytes({4}), std::string()}) {
    EXPECT_THROW(stage.Dispatch(0x85, bad), std::out_of_range);
  }
  EXPECT_EQ(orgs.IndexOfId(4), 1);
  // A negative asker is refused at once: no answer could carry it.
  const std::string shortMerges[] = {Bytes({11}) + PackWord(3) + Bytes({8, 0}), Bytes({11}) + PackWord(3) + PackLong(0xFFFFFFFFu),
                                     Bytes({12, 1}),
                                     Bytes({17}) + PackWord(3) + Bytes({4}), std::string()};
  for (const std::string& bad : shortMerges) EXPECT_THROW(stage.Dispatch(0xAD, bad), std::out_of_range);
  EXPECT_FALSE(question.Asking());
  EXPECT_EQ(orgs.IndexOfId(4), 1);
  EXPECT_TRUE(notes.Notices.empty());
}

// ---- the members' messages (codes 78 to 91) ---------------------------------

class OrgMemberMessages : public OrgMessages {
 protected:
  void SetUp() override {
    OrgMessages::SetUp();
    member_globals.Set(qm_Role1, &role);
    member_globals.Free(qm_SceneCtrl);
    qm_SceneCtrl = new Tqm_SceneCtrl();
    role.FCharacterId = 7;  // Lee, of Blue (3)
    role.SetOwnOrgId(3);
    Org(3).Members[0] = {7, 1};
    Org(3).Members[1] = {9, 2};
    players.Find(9)->OrgId = 3;
  }
  void TearDown() override {
    member_globals.Restore();
    OrgMessages::TearDown();
  }
  Tqm_Organization& Org(uint16_t id) { return *orgs.FindOrg(id); }
  static std::string Ids(int32_t a, int32_t b) { return PackLong(static_cast<uint32_t>(a)) + PackLong(static_cast<uint32_t>(b)); }

  Tqm_Role role;
  test_support::SavedGlobals member_globals;
};

TEST_F(OrgMemberMessages, RecommendationsCountForTheRecommendedAndTheOwnIsNoted) {
  role.RecommendValue = 4;
  stage.Dispatch(0x4E, Ids(8, 7));
  EXPECT_EQ(LastNote(), "有人推举你，目前举荐值是5");
  stage.Dispatch(0x4E, Ids(7, 7));  // both the own role: the own recommendation
  EXPECT_EQ(LastNote(), "推举成功");
  EXPECT_EQ(role.RecommendValue, 5);
  notes.Notices.clear();
  stage.Dispatch(0x4E, Ids(8, 9));
  EXPECT_TRUE(notes.Notices.empty());
}

TEST_F(OrgMemberMessages, AFoundedOrganisationEntersTheTableWithItsFounder) {
  role.RecommendValue = 30;
  stage.Dispatch(0x4F, PackLong(7) + PackWord(5) + "天下第一大帮会之青龙堂分舵");
  ASSERT_NE(orgs.FindOrg(5), nullptr);
  EXPECT_EQ(Org(5).Name, "天下第一大帮会之青龙") << "cut at 20 bytes, between characters";
  EXPECT_EQ(Org(5).Members[0].Member, 7u);
  EXPECT_EQ(Org(5).Members[0].Rank, 1u);
  EXPECT_EQ(role.GetOwnOrgId(), 5);
  EXPECT_EQ(role.RecommendValue, 0);
  EXPECT_EQ(players.Find(7)->OrgId, 5);
  EXPECT_EQ(LastNote(), "Lee创立天下第一大帮会之青龙组织");
  // A founder off the list: the table still learns the organisation.
  notes.Notices.clear();
  stage.Dispatch(0x4F, PackLong(99) + PackWord(6) + "Gold");
  EXPECT_EQ(Org(6).Members[0].Member, 99u);
  EXPECT_TRUE(notes.Notices.empty());
}

TEST_F(OrgMemberMessages, LeadersChangeHandsAndAreRecalled) {
  stage.Dispatch(0x50, Ids(7, 9) + PackWord(3));
  EXPECT_EQ(Org(3).Members[0].Member, 9u);
  EXPECT_EQ(Org(3).Members[1].Member, 0u) << "the new leader is listed once";
  EXPECT_EQ(LastNote(), "「Blue」的Lee将帮主的位置让给Zhao");
  // A recall: the new leader's entry is emptied, the old leader's taken.
  Org(3).Members[3] = {8, 3};
  stage.Dispatch(0x5B, Ids(9, 8) + PackWord(3));
  EXPECT_EQ(Org(3).Members[0].Member, 8u);
  EXPECT_EQ(Org(3).Members[0].Rank, 1u);
  EXPECT_EQ(Org(3).Members[3].Member, 0u);
  EXPECT_EQ(LastNote(), "Zhao的帮主位置被罢免，由Wang来继任");
  // An organisation the table lacks: nothing.
  notes.Notices.clear();
  stage.Dispatch(0x50, Ids(7, 9) + PackWord(77));
  EXPECT_TRUE(notes.Notices.empty());
}

TEST_F(OrgMemberMessages, RankChangesMoveRemoveOrAddTheMember) {
  struct Case {
    const char* what;
    int32_t member;
    uint8_t rank;
    size_t place;  // the entry to look at
    uint32_t member_after, rank_after;
    std::string note;
  };
  const Case cases[] = {
      {"a listed member changes rank", 9, 3, 1, 9, 3, "Zhao在帮里的位阶改变"},
      {"rank 5 removes him", 9, 5, 1, 0, 0, "Zhao在帮里的位阶改变"},
      {"one not listed takes the first free entry only", 8, 4, 1, 8, 4, "Wang在帮里的位阶改变"},
      {"one off the player list is named as typed", 55, 2, 2, 55, 2, "Sun在帮里的位阶改变"},
  };
  qm_SceneCtrl->MemberName = "Sun";
  for (const Case& c : cases) {
    stage.Dispatch(0x51, PackLong(static_cast<uint32_t>(c.member)) + Bytes({c.rank}) + PackWord(3));
    EXPECT_EQ(Org(3).Members[c.place].Member, c.member_after) << c.what;
    EXPECT_EQ(Org(3).Members[c.place].Rank, c.rank_after) << c.what;
    EXPECT_EQ(LastNote(), c.note) << c.what;
  }
  EXPECT_EQ(Org(3).Members[3].Member, 0u) << "the added members took one entry each";
  EXPECT_EQ(players.Find(8)->OrgId, 3);
  // Another organisation's change: no line.
  notes.Notices.clear();
  stage.Dispatch(0x51, PackLong(8) + Bytes({2}) + PackWord(4));
  EXPECT_TRUE(notes.Notices.empty());
}

TEST_F(OrgMemberMessages, JoiningExpellingAndLeavingFollowThePlayers) {
  stage.Dispatch(0x55, PackLong(8) + Bytes({0}) + PackWord(3));
  EXPECT_EQ(LastNote(), "Wang拒绝加入组织");
  EXPECT_EQ(players.Find(8)->OrgId, 4);
  stage.Dispatch(0x55, PackLong(8) + Bytes({1}) + PackWord(3));
  EXPECT_EQ(LastNote(), "Wang同意加入组织");
  EXPECT_EQ(players.Find(8)->OrgId, 3);
  // The own leader expels a listed member, then one off the list (named as typed).
  stage.Dispatch(0x56, Ids(7, 8));
  EXPECT_EQ(LastNote(), "Lee将Wang逐出组织");
  EXPECT_EQ(players.Find(8)->OrgId, 0);
  qm_SceneCtrl->MemberName = "Sun";
  stage.Dispatch(0x56, Ids(7, 55));
  EXPECT_EQ(LastNote(), "Lee将Sun逐出组织");
  // Zhao leaves: his entry goes, his record too.
  stage.Dispatch(0x57, PackLong(9));
  EXPECT_EQ(LastNote(), "Zhao已经脱离组织");
  EXPECT_EQ(Org(3).Members[1].Member, 0u);
  EXPECT_EQ(players.Find(9)->OrgId, 0);
  // The own role expelled: the own record loses the organisation.
  players.Find(9)->OrgId = 3;
  stage.Dispatch(0x56, Ids(9, 7));
  EXPECT_EQ(role.GetOwnOrgId(), 0);
  EXPECT_EQ(players.Find(7)->OrgId, 0);
}

// The own organisation is the own player record's: a dissolution or a merge
// that rewrites the players' records moves the role's organisation with them.
TEST_F(OrgMemberMessages, TheOwnOrganisationFollowsADissolutionOrAMergeOfIt) {
  const struct {
    const char* name;
    std::string payload;
    uint8_t code;
    uint16_t own;
  } cases[] = {
      {"the own organisation dissolved", PackLong(9) + PackWord(3) + "Blue", 0x85, 0},
      {"another organisation dissolved", PackLong(8) + PackWord(4) + "Red", 0x85, 3},
      {"the own organisation merged into another", Bytes({17}) + PackWord(4) + PackWord(3), 0xAD, 4},
      {"another organisation merged into the own", Bytes({17}) + PackWord(3) + PackWord(4), 0xAD, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    role.SetOwnOrgId(3);
    stage.Dispatch(c.code, c.payload);
    EXPECT_EQ(role.GetOwnOrgId(), c.own);
    EXPECT_EQ(players.Find(7)->OrgId, c.own);
  }
}

TEST_F(OrgMemberMessages, DonationsTitlesAndVotesWriteTheirLines) {
  stage.Dispatch(0x52, PackLong(1200) + PackLong(0) + PackLong(1));  // 4,294,967,296 left
  EXPECT_EQ(role.FMoney, 1200u);
  EXPECT_EQ(LastNote(), "目前尚余：1200 组织尚余：4294967296");
  stage.Dispatch(0x53, Ids(7, 9) + "护法");
  EXPECT_EQ(LastNote(), "Lee赠与Zhao'护法'封号");
  stage.Dispatch(0x5A, Bytes({1}));
  EXPECT_EQ(LastNote(), "Lee投下罢免票");
  stage.Dispatch(0x5A, Bytes({2}));
  EXPECT_EQ(LastNote(), "Lee撤销罢免");
}

TEST_F(OrgMemberMessages, NegativeIdsAndShortPayloadsEndTheHandler) {
  const std::pair<uint8_t, std::string> bad[] = {
      {0x4E, Ids(-1, 7)}, {0x4F, PackLong(7) + Bytes({5})}, {0x50, Ids(7, -2) + PackWord(3)},
      {0x51, PackLong(9) + Bytes({2})}, {0x52, PackLong(5) + PackLong(1)}, {0x55, PackLong(8)},
      {0x56, Ids(7, -8)}, {0x57, std::string()}, {0x5B, Ids(9, 8)},
  };
  for (const auto& [code, payload] : bad) EXPECT_THROW(stage.Dispatch(code, payload), std::out_of_range) << int(code);
  EXPECT_EQ(Org(3).Members[0].Member, 7u);
  EXPECT_EQ(Org(3).Members[1].Member, 9u);
  EXPECT_EQ(role.GetOwnOrgId(), 3);
}

}  // namespace dispatch_org_test
