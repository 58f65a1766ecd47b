// The real program, headless, at the loopback server's bank: money in and
// out, an item stored and taken back, and an entry of the collection
// backpack collected, each checked in the bytes the server received. An
// item under the resting mouse in the deposit window is described about the
// cell's place in the window.
#include <SDL.h>

#include <algorithm>

#include "base/qm_bytes.h"
#include "features/bank/wex_backhandle.h"
#include "features/bank/wex_bankhandle.h"
#include "features/bank/wex_bankitemform.h"
#include "features/bank/wex_bankreciveobjform.h"
#include "features/items/qm_iteminfoform.h"
#include "features/npcservices/npc_service.h"
#include "graphics/qm_editor.h"
#include "program_loopback_fixture.h"
#include "support/hex.h"
#include "support/views/bank_view.h"
#include "support/views/items_view.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

using test_support::Hex;

class BankProgramTest : public ProgramLoopbackTest {
 protected:
  // The requests of a code as hex (code first), serials left out: the
  // number of trailing bytes to drop.
  std::vector<std::string> Requests(uint8_t code, size_t serialBytes = 0) const {
    std::vector<std::string> out;
    for (const auto& m : server.Received) {
      if (m.code != code) continue;
      const std::string whole = std::string(1, static_cast<char>(code)) + m.payload;
      out.push_back(Hex(whole.substr(0, whole.size() - std::min(serialBytes, m.payload.size()))));
    }
    return out;
  }
  void Answer(const std::string& typed) {
    ASSERT_NE(TextInputForm, nullptr);
    TextInputForm->Editor->SetText(typed);
    TextInputForm->Confirm();
    Step(2);
  }
  int Carried(uint16_t id) const {
    const auto& bag = qm_Role1->Bags[0];
    return static_cast<int>(std::count_if(bag.begin(), bag.end(), [id](const RoleItemRec& r) { return r.ItemId == id; }));
  }
};

TEST_F(BankProgramTest, MoneyAndAnItemGoInAndOutAndABackpackEntryIsCollected) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_EQ(qm_Role1->FMoney, 12345u);

  // Money in: the deposit service asks the amount.
  NpcService(7, nullptr);
  Answer("345");
  ASSERT_TRUE(RunUntil([&] { return qm_Role1->FMoney == 12000u; }, 100));
  EXPECT_EQ(Requests(0x21, 4), std::vector<std::string>{"21 00 59 01 00 00"});
  EXPECT_EQ(BankView().BankHandle(), nullptr);
  EXPECT_EQ(server.BankMoney, 5345);

  // Money out: the contents first, then the amount up to the balance.
  NpcService(8, nullptr);
  ASSERT_TRUE(RunUntil([&] { return TextInputForm && TextInputForm->Prompt == "请输入金额 1..5345"; }, 100));
  Answer("1000");
  ASSERT_TRUE(RunUntil([&] { return qm_Role1->FMoney == 13000u; }, 100));
  EXPECT_EQ(Requests(0x21, 4).back(), "21 01 E8 03 00 00");

  // An item in: the deposit window's cell, the fee, yes.
  const int sabres = Carried(11001);
  ASSERT_GE(sabres, 1);
  NpcService(9, nullptr);
  ASSERT_NE(BankView().BankItemForm(), nullptr);
  Wex_BankItemForm& store = *BankView().BankItemForm();
  Wex_BankItemImage* cell = nullptr;
  for (Wex_BankItemImage* c : store.Cells) {
    c->Paint();
    const int32_t slot = store.SlotOf(c->CellX, c->CellY);
    if (!c->Locked && qm_Role1->Bags[0][static_cast<size_t>(slot)].ItemId == 11001) cell = c;
  }
  ASSERT_NE(cell, nullptr);
  const RoleItemRec sabre = qm_Role1->Bags[0][static_cast<size_t>(store.SlotOf(cell->CellX, cell->CellY))];
  cell->MouseDown(0, 0, 0);
  ASSERT_TRUE(RunUntil([&] { return qm_OKCancelForm && qm_OKCancelForm->Asking(); }, 100));
  EXPECT_EQ(Requests(0x71), std::vector<std::string>{Hex(std::string("\x71\xF9\x2A", 3) + PackWord(sabre.Word) +
                                                         std::string(1, static_cast<char>(sabre.ItemByte)))});
  qm_OKCancelForm->Confirm();
  ASSERT_TRUE(RunUntil([&] { return Carried(11001) == sabres - 1; }, 100));
  EXPECT_EQ(Requests(0x22, 4), std::vector<std::string>{Hex(std::string("\x22\x00\xF9\x2A", 4) + PackWord(sabre.Word) +
                                                            std::string(1, static_cast<char>(sabre.ItemByte)) +
                                                            PackWord(1))});
  EXPECT_EQ(qm_Role1->FMoney, 12990u);
  store.OnClose();
  Step(2);

  // The item out: the contents list, one piece of the sabre's row.
  NpcService(10, nullptr);
  ASSERT_TRUE(RunUntil(
      [&] { return BankView().BankReciveObjForm() && BankView().BankReciveObjForm()->Visible; }, 100));
  const Wex_BankHandle& bank = *BankView().BankHandle();
  int32_t row = -1;
  for (int32_t i = 0; i < bank.RecordCount; ++i)
    if (bank.Records[static_cast<size_t>(i)].ItemId == 11001) row = i;
  ASSERT_GE(row, 0);
  Wex_BankListBox& list = *BankView().BankReciveObjForm()->List;
  const TRect r = list.RowRect(row);
  clock->Advance(Wex_BankHandle::kTakeGapMs);  // the take throttle started with the bank
  list.MouseDown(0, r.Left + 1, r.Top + 1);
  ASSERT_TRUE(RunUntil([&] { return Carried(11001) == sabres; }, 100));
  EXPECT_EQ(Requests(0x22, 4).back(), Hex(std::string("\x22\x01\xF9\x2A", 4) + PackWord(sabre.Word) +
                                           std::string(1, static_cast<char>(sabre.ItemByte)) + PackWord(1)));
  Wex_BankHandle::CloseBank();

  // The backpack: the first opening refreshes, a row press collects.
  BackHandleInstance().Open();
  ASSERT_TRUE(RunUntil([&] { return BankView().BackHandle()->Count == 2; }, 100));
  EXPECT_EQ(Requests(0xC1), std::vector<std::string>{"C1 01 03 32"});
  Wex_ListBoxBack& back = *BankView().BackHandle()->Form->List;
  const TRect second = back.RowRect(1);
  back.MouseDown(0, second.Left + 1, second.Top + 1);
  ASSERT_TRUE(RunUntil([&] { return BankView().BackHandle()->Count == 1; }, 100));
  EXPECT_EQ(Requests(0xC1).back(), "C1 01 02 5A 1B 00 00 02");
  EXPECT_EQ(BankView().BackHandle()->Entries[0].Key, 7001u);
  EXPECT_EQ(server.BackCollects, 1);
}

// The description of a deposit cell the mouse rests on is centred on the
// cell's own left and top in the window (kept 20 pixels inside the screen).
TEST_F(BankProgramTest, ARestingMouseDescribesADepositCellAboutItsPlaceInTheWindow) {
  ASSERT_TRUE(EnterQuietGame());
  NpcService(9, nullptr);
  ASSERT_NE(BankView().BankItemForm(), nullptr);
  Wex_BankItemForm& store = *BankView().BankItemForm();
  ASSERT_TRUE(RunUntil([&] { return store.Visible; }, 20));
  Wex_BankItemImage* cell = nullptr;
  for (Wex_BankItemImage* c : store.Cells) {
    const int32_t slot = store.SlotOf(c->CellX, c->CellY);
    if (!cell && qm_Role1->Bags[0][static_cast<size_t>(slot)].ItemId == 11001) cell = c;
  }
  ASSERT_NE(cell, nullptr);
  const Tqm_ItemInfoForm& info = *ItemsView().ItemInfoPopup();
  // Away from every cell, then onto the cell until it is described.
  program->Input().InjectMouseMove(store.Left + 5, store.Top + 5);
  ASSERT_TRUE(RunUntil([&] { return !info.Visible; }, 20));
  const TPoint at = Centre(cell);
  program->Input().InjectMouseMove(at.X, at.Y);
  ASSERT_TRUE(RunUntil([&] { return info.Visible && info.ItemId == 11001; }, 200));
  EXPECT_EQ(qm_MenuHandler->Popup, &info);
  const int32_t left = std::clamp(cell->Left - info.Width / 2, 20, 800 - info.Width - 20);
  const int32_t top = std::clamp(cell->Top - info.Height / 2, 20, 600 - info.Height - 20);
  EXPECT_EQ(info.Left, left);
  EXPECT_EQ(info.Top, top);
  // Centred on the cell's place on the screen, 150 pixels to the right,
  // the description would stand elsewhere.
  EXPECT_NE(std::clamp(cell->Left + store.Left - info.Width / 2, 20, 800 - info.Width - 20), left);
}

}  // namespace
}  // namespace shelltest
