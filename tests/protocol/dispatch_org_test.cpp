// Organisations dissolved and merged (codes 133 and 173): the lines, the
// organisation table and the players' records, the merge question with its
// password, and the rank list. Each merge dialog answers for the leader it
// was asked about, however many questions come after it.
#include <stdexcept>

#include "dispatch_fixture.h"
#include "features/npctalk/drel_form.h"
#include "features/pets/rf_airlightlist.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_gameset.h"
#include "scene/qm_scenectrl.h"
#include "support/hex.h"
#include "support/players.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_orgmanager.h"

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
    globals.Free(RfOrgMemberForm);
    globals.Free(DrelForm);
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

TEST_F(OrgMessages, AMergeQuestionIsAnsweredWithThePasswordOrARefusal) {
  MergeQuestion(8, 12, "Red");
  ASSERT_TRUE(question.Asking());
  EXPECT_EQ(question.Prompt, "Red组织(人数:12人)的帮主Wang询问你是否愿意合并组织?(合并后你的组织会消失!!!)");
  EXPECT_EQ(stage.MergeAsker, 8);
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
  EXPECT_EQ(stage.MergeAsker, 9);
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
  EXPECT_EQ(stage.MergeAsker, 0);
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(notes.Notices.empty());
}

TEST_F(OrgMessages, TheRankListSortsByTheFirstDigitOfTheRank) {
  stage.Dispatch(0xAD, Bytes({16, 1, 2}) + "ab" + Bytes({12, 1}) + "c" + Bytes({3, 0}));
  ASSERT_NE(RfOrgMemberForm, nullptr);
  EXPECT_EQ(RfOrgMemberForm->Entries, (std::vector<std::string>{"第1位阶  ab", "第12位阶  c", "第3位阶  "}));
  EXPECT_EQ(RfOrgMemberForm->Left, 90);
  EXPECT_EQ(RfOrgMemberForm->Top, 60);
  EXPECT_EQ(RfOrgMemberForm->Mode, 4);
  // While a choice list is awaited the list goes there instead, once.
  Tqm_SceneCtrl scene;
  test_support::ScopedGlobal sceneGuard(qm_SceneCtrl, &scene);
  scene.ChoiceListWaiting = 1;
  test_support::SavedGlobals lists;
  lists.Free(DrelForm);
  stage.Dispatch(0xAD, Bytes({16, 5, 1}) + "z");
  EXPECT_EQ(scene.ChoiceListWaiting, 0);
  EXPECT_EQ(RfOrgMemberForm->Entries.size(), 3u);
  ASSERT_NE(DrelForm, nullptr);
  EXPECT_EQ(DrelForm->Title, "请选取所要「开除」的帮众");
  EXPECT_EQ(DrelForm->Lines, std::vector<std::string>{"第5位阶  z"});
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

}  // namespace dispatch_org_test
