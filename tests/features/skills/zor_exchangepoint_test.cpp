// The special-skill window and its confirm window: the learning-point price
// and the per-skill cap, the question, the request a confirm sends and a
// cancel that sends nothing.
#include "features/skills/zor_exchangepoint.h"

#include "features/org/org_fixture.h"
#include "support/hex.h"

namespace zor_exchangepoint_test {

using test_support::Hex;

class ExchangePointTest : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    globals.Keep(ZorExchangePoint);
    globals.Keep(ZorOkCancelForm);
    role.FLearnPoints = Tzor_ExchangePoint::kPointPrice;
  }
  void TearDown() override {
    if (ZorOkCancelForm) ZorOkCancelForm->Cancel();
    if (ZorExchangePoint) ZorExchangePoint->Close();
    Tick();
    OrgTest::TearDown();
  }
  std::string LastNote() const { return log->Notices.empty() ? "(none)" : log->Notices.back().text; }
};

TEST_F(ExchangePointTest, AnAddIsRefusedWithoutThePriceOrAtTheCap) {
  const struct {
    uint16_t learnPoints;
    uint8_t skillPoints;
    const char* note;
  } cases[] = {
      {16299, 0, "学点不足"},
      {16300, 80, "此绝技点数已达上限！"},
      {65000, 200, "此绝技点数已达上限！"},
  };
  Tzor_ExchangePoint* w = OpenExchangePoint();
  ASSERT_NE(w, nullptr);
  for (const auto& c : cases) {
    role.FLearnPoints = c.learnPoints;
    role.FFlagBytes[2] = c.skillPoints;
    w->AddPoint(3);
    EXPECT_EQ(LastNote(), c.note) << c.learnPoints << " " << int(c.skillPoints);
    EXPECT_EQ(ZorOkCancelForm, nullptr);
  }
  EXPECT_TRUE(sent.empty());
}

TEST_F(ExchangePointTest, TheConfirmSendsThePointAndShowsTheBusyCursor) {
  role.FFlagBytes[3] = 79;
  Tzor_ExchangePoint* w = OpenExchangePoint();
  w->AddPoint(4);
  ASSERT_NE(ZorOkCancelForm, nullptr);
  EXPECT_EQ(ZorOkCancelForm->Text(), "确定增加「抗内伤」属性的点数？");
  EXPECT_EQ(handler.ModalRoot, ZorOkCancelForm);
  // A second add while the question is up changes nothing.
  Tzor_OkCancelForm* confirm = ZorOkCancelForm;
  w->AddPoint(1);
  EXPECT_EQ(ZorOkCancelForm, confirm);
  EXPECT_EQ(confirm->Parameter, 4);
  confirm->Confirm();
  EXPECT_EQ(ZorOkCancelForm, nullptr);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), "31 1E 04");
  EXPECT_EQ(cursor.CurrentCursor, 102);
}

TEST_F(ExchangePointTest, ACancelSendsNothing) {
  Tzor_ExchangePoint* w = OpenExchangePoint();
  w->AddPoint(5);
  ASSERT_NE(ZorOkCancelForm, nullptr);
  EXPECT_EQ(ZorOkCancelForm->Text(), "确定增加「抗一般毒」属性的点数？");
  ZorOkCancelForm->Cancel();
  EXPECT_EQ(ZorOkCancelForm, nullptr);
  EXPECT_TRUE(sent.empty());
  // The window is modal again once the question is gone.
  w->Draw(handler);
  EXPECT_EQ(handler.ModalRoot, w);
}

}  // namespace zor_exchangepoint_test
