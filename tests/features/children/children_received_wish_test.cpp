// The child wish as the server sends it (code 190 sub-codes 13 and 14): the
// partner's question is answered through the yes/no dialog, and the
// partner's answer is told while the partner is in view.
#include <gtest/gtest.h>

#include <string>

#include "base/qm_bytes.h"
#include "children_fixture.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "ui/drel_okcancelform.h"

namespace children_received_wish_test {

using children_test::ChildrenTest;

std::string Sub(int sub) { return std::string(1, static_cast<char>(sub)); }

TEST_F(ChildrenTest, TheChildWishIsAskedAndItsAnswerTold) {
  TDrel_OKCancelForm wish;
  test_support::ScopedGlobal wishGuard(DrelOKCancelForm, &wish);
  Tqm_StageCtrl stage{&sender};
  stage.Dispatch(0xBE, Sub(13));
  ASSERT_TRUE(wish.Asking());
  EXPECT_EQ(wish.Prompt, "是否要小孩？");
  wish.Confirm();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A3 0C 01"});
  stage.Dispatch(0xBE, Sub(14) + PackLong(501) + Sub(1));
  EXPECT_EQ(LastNote(), "Pal回答要小孩");
  stage.Dispatch(0xBE, Sub(14) + PackLong(501) + Sub(2));
  EXPECT_EQ(LastNote(), "Pal回答不要小孩");
  const size_t told = Notes().size();
  stage.Dispatch(0xBE, Sub(14) + PackLong(9) + Sub(1));  // not in view
  EXPECT_EQ(Notes().size(), told);
}

}  // namespace children_received_wish_test
