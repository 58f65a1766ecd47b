// The child's name as the server asks for it (code 191 sub-code 85): the
// text input asks without a cancel button until a good name is given, which
// goes out with the child asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "children_fixture.h"
#include "gamedata/dirty_word.h"
#include "shell/qm_stagectrl.h"

namespace children_received_test {

using children_test::ChildrenTest;

TEST_F(ChildrenTest, TheChildsNameIsAskedAgainUntilGood) {
  Tqm_StageCtrl stage{&sender};
  stage.Dispatch(0xBF, std::string(1, '\x55') + PackWord(0x0102));
  ASSERT_TRUE(question.Asking());
  EXPECT_EQ(question.Prompt, "请为小孩取名");
  EXPECT_FALSE(question.CancelButton->Visible);
  question.Editor->SetText("");
  question.Confirm();
  EXPECT_EQ(LastNote(), "请输入适当的名字");
  ASSERT_TRUE(question.Asking());
  EXPECT_FALSE(question.CancelButton->Visible);
  EXPECT_TRUE(sent.empty());
  // The reserved name is refused too, and asked again.
  question.Editor->SetText("系统");
  question.Confirm();
  EXPECT_EQ(LastNote(), "请输入适当的名字");
  ASSERT_TRUE(question.Asking());
  EXPECT_TRUE(sent.empty());
  // A full-width space is no character of a name.
  question.Editor->SetText("小　强");
  question.Confirm();
  EXPECT_EQ(LastNote(), "请输入适当的名字");
  ASSERT_TRUE(question.Asking());
  EXPECT_TRUE(sent.empty());
  question.Editor->SetText("Bo");
  question.Confirm();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A4 17 02 01 42 6F"});
  EXPECT_TRUE(question.CancelButton->Visible);
  // A Chinese name is tested in its BIG5 form: 强 (GB2312 C7 BF) passes.
  sent.clear();
  stage.Dispatch(0xBF, std::string(1, '\x55') + PackWord(0x0102));
  ASSERT_TRUE(question.Asking());
  question.Editor->SetText("小强");
  question.Confirm();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A4 17 02 01 D0 A1 C7 BF"});
}

// A banned word refuses the name except on servers of class 3 and 4.
TEST_F(ChildrenTest, ABannedWordRefusesTheChildsNameOnlyWhereWordsAreBanned) {
  std::unique_ptr<gamedata::NJL_DirtyWord> kept = std::move(gamedata::BannedWordList);
  gamedata::BannedWordList = std::make_unique<gamedata::NJL_DirtyWord>();
  gamedata::BannedWordList->Add("bad");
  Tqm_StageCtrl stage{&sender};
  test_support::ScopedGlobal stageGuard(qm_StageCtrl, &stage);
  const struct {
    int32_t group;
    bool sent;
  } cases[] = {{50, false}, {150, false}, {250, true}, {350, true}, {450, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    stage.ServerGroupId = c.group;
    sent.clear();
    log->Notices.clear();
    stage.Dispatch(0xBF, std::string(1, '\x55') + PackWord(0x0102));
    ASSERT_TRUE(question.Asking());
    question.Editor->SetText("Xbadx");
    question.Confirm();
    EXPECT_EQ(SentHex(), c.sent ? std::vector<std::string>{"A4 17 02 01 58 62 61 64 78"} : std::vector<std::string>{});
    EXPECT_EQ(LastNote(), c.sent ? "" : "请输入适当的名字");
    if (question.Asking()) question.Cancel();
  }
  gamedata::BannedWordList = std::move(kept);
}

}  // namespace children_received_test
