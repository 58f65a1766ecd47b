// The real program, headless, buying from the virtual item exchange of the
// loopback server: the list arrives, a click on a row asks, OK buys, and the
// server's answer brings the pack and the list again with one less in stock.
#include "program_loopback_fixture.h"
#include "support/views/npctalk_view.h"
#include "ui/drel_form.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_role.h"

namespace shelltest {
namespace exchange_program_test {

using ExchangeProgramTest = ProgramLoopbackTest;

// The line of the list that offers the item, -1 when none does.
int32_t LineOfItem(const TDrel_Form& list, uint16_t id) {
  for (size_t i = 0; i < list.RowValues().size(); ++i)
    if (list.RowValues()[i] == id) return static_cast<int32_t>(i);
  return -1;
}

TEST_F(ExchangeProgramTest, AnItemBoughtFromTheExchangeListArrivesAndLeavesTheStock) {
  ASSERT_TRUE(EnterQuietGame());
  const uint16_t item = server.ExchangeGoods[0].id;
  const int32_t carried = qm_Role1->CountItem(item);

  server.SendExchangeList();
  ASSERT_TRUE(RunUntil([] {
    return NpcTalkView().TextWindow() && NpcTalkView().TextWindow()->Shown() &&
           NpcTalkView().TextWindow()->Title() == "虚拟物品兑换";
  }));
  int32_t line = LineOfItem(*NpcTalkView().TextWindow(), item);
  ASSERT_GE(line, 0) << "the item's kind shows it on the first tab";
  // The stock is the last figure of the row.
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines()[static_cast<size_t>(line)].back(), '2');

  const TRect row =
      NpcTalkView().TextWindow()->DrawnRowRect(line - NpcTalkView().TextWindow()->ScrollBar()->Position);
  Click(TPoint{(row.Left + row.Right) / 2, (row.Top + row.Bottom) / 2});
  ASSERT_NE(qm_OKCancelForm, nullptr);
  ASSERT_TRUE(RunUntil([] { return qm_OKCancelForm->Visible && qm_OKCancelForm->Asking(); }));
  EXPECT_NE(qm_OKCancelForm->Prompt.find("确定购买「"), std::string::npos);
  Click(Centre(qm_OKCancelForm->OkButton));

  ASSERT_TRUE(RunUntil([&] { return qm_Role1->CountItem(item) == carried + 1; }));
  EXPECT_EQ(server.ExchangePurchases, 1);
  EXPECT_EQ(server.ExchangeGoods[0].stock, 1);
  ASSERT_TRUE(RunUntil([] { return NpcTalkView().TextWindow() && NpcTalkView().TextWindow()->Shown(); }));
  line = LineOfItem(*NpcTalkView().TextWindow(), item);
  ASSERT_GE(line, 0);
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines()[static_cast<size_t>(line)].back(), '1');
}

}  // namespace exchange_program_test
}  // namespace shelltest
