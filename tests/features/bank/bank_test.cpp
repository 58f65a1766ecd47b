// The bank against a recording message builder: the money services, the
// contents answer and its order, the withdrawal list's pages, throttle and
// quantities, the portable bank's wear, the deposit window's quote and the
// first-in-first-out removal of stored pieces, and the windows once the
// state has gone.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/bank/bank_module.h"
#include "features/bank/pelk_viwindows.h"
#include "features/bank/wex_bankhandle.h"
#include "features/bank/wex_bankitemform.h"
#include "features/bank/wex_bankreciveobjform.h"
#include "features/npctalk/npctalk_module.h"
#include "features/npctalk/qm_talkform.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "handlers/handlers.h"
#include "platform/clock.h"
#include "protocol/qm_msgsender.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/views/bank_view.h"
#include "support/views/npctalk_view.h"
#include "ui/drel_form.h"
#include "ui/drel_textinputform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_role.h"

namespace bank_test {

using test_support::Hex;

struct BankItem {
  uint16_t id;
  const char* name;
  uint8_t tradeClass = 0;
};

constexpr BankItem kBankItems[] = {
    {9, "木剑"}, {10000, "铁剑"}, {12, "布衣"}, {123, "皮甲"}, {501, "药草"}, {502, "灵芝"}, {503, "令牌", 10},
    {48012, "钱袋"},
};

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// A contents record: id, word, byte, count.
std::string Record(uint16_t id, uint16_t word, uint8_t itemByte, uint16_t count) {
  return PackWord(id) + PackWord(word) + Bytes({itemByte}) + PackWord(count);
}

class Bank : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Set(qm_NowTime, 100000u);
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(qm_NoteForm, &notes);
    globals.Set(TextInputForm, &input);
    globals.Set(qm_OKCancelForm, &yesno);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_Role1, &role);
    globals.Set(qm_StageCtrl, &stage);
    globals.Keep(DrelTextInputForm);
    uint16_t position = 0;
    for (const BankItem& t : kBankItems) {
      gamedata::ItemDataRec& r = gamedata::ItemRecords[++position];
      r.SetItemId(t.id);
      r.SetName(t.name);
      r.SetU8(176, t.tradeClass);
      gamedata::ItemIdIndex[t.id] = position;
    }
    gamedata::ItemCount = position;
    role.FMoney = 1000;
  }
  void TearDown() override {
    BankView().FreeBankReciveObjForm();
    BankView().FreeBankItemForm();
    menu.ResetForms();
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
    globals.Restore();
  }

  std::vector<std::string> SentHex() {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(Hex(m));
    sent.clear();
    return out;
  }
  // The messages sent without their serials (the last four bytes).
  std::vector<std::string> Takes() {
    std::vector<std::string> out;
    for (const std::string& m : SentHex()) out.push_back(m.substr(0, m.size() - 12));
    return out;
  }
  std::string LastNote() const { return notes.Notices.empty() ? "(none)" : notes.Notices.back().text; }
  // The bank contents for an item withdrawal.
  void Contents(int32_t balance, const std::string& records, int32_t purpose = 1) {
    BankHandleInstance().QueryPurpose = purpose;
    OnBankItemList(PackLong(static_cast<uint32_t>(balance)) + records);
  }
  void Carry(size_t c, uint16_t id, uint16_t word, uint8_t itemByte) {
    role.Bags[c][static_cast<size_t>(role.UsedSlots[c]++)] = RoleItemRec{id, word, itemByte, 1, 0, 0};
    role.ItemCounts[c] = role.UsedSlots[c];
  }
  // A left press on list row i (-1: below every row).
  void PressRow(int32_t row) {
    Wex_BankListBox& list = *BankView().BankReciveObjForm()->List;
    if (row < 0) {
      const TRect r = list.RowRect(0);
      list.MouseDown(0, r.Left + 1, r.Top + 200);
    } else {
      const TRect r = list.RowRect(row);
      list.MouseDown(0, r.Left + 1, r.Top + 1);
    }
  }
  void Type(const std::string& text) {
    input.Text = text;
    input.Answer(true);
  }
  // The name question with the friends' drop-down list.
  void TypeName(const std::string& text) {
    ASSERT_NE(DrelTextInputForm, nullptr);
    EXPECT_EQ(DrelTextInputForm->Prompt, "请输入对方姓名");
    DrelTextInputForm->Editor->SetText(text);
    DrelTextInputForm->Confirm();
  }

  test_support::SavedGlobals globals;
  Tqm_MenuHandler menu;
  Tqm_NoteForm notes;
  Tqm_TextInputForm input;
  Tqm_OKCancelForm yesno;
  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_StageCtrl stage{&sender};
  Tqm_Role role;
};

// ---- money ----------------------------------------------------------------------------

TEST_F(Bank, DepositAmountsAreCheckedAgainstTheMoneyCarried) {
  const struct {
    const char* typed;
    std::vector<std::string> sent;
    const char* note;
    bool stateKept;
  } cases[] = {
      {"1000", {"21 00 E8 03 00 00 SS"}, "(none)", true},
      {"1001", {}, "您的钱不够喔", false},
      // Text that is not an amount of 1..2,147,483,647 sends nothing.
      {"0", {}, "(none)", true},
      {"-5", {}, "(none)", true},
      {"12a", {}, "(none)", true},
      {"", {}, "(none)", true},
      {"2147483648", {}, "(none)", true},
      {"99999999999999999999", {}, "(none)", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    notes.Notices.clear();
    BankHandleInstance().AskDeposit();
    Type(c.typed);
    std::vector<std::string> got = SentHex();
    for (std::string& m : got)
      if (m.size() > 18) m = m.substr(0, 18) + "SS";
    EXPECT_EQ(got, c.sent);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(BankView().BankHandle() != nullptr, c.stateKept);
    BankView().FreeBankHandle();
  }
}

TEST_F(Bank, AWithdrawalAsksUpToTheBalanceAndMayTakeItAll) {
  Contents(700, "", 0);
  EXPECT_EQ(input.Prompt, "请输入金额 1..700");
  Type("700");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]).substr(0, 17), "21 01 BC 02 00 00");
  sent.clear();
  Contents(700, "", 0);
  Type("701");
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(LastNote(), "您的存款不足");
  EXPECT_EQ(BankView().BankHandle(), nullptr);
  // An empty account ends the bank at once.
  Contents(0, "", 0);
  EXPECT_EQ(LastNote(), "您在钱庄没有任何存款");
  EXPECT_EQ(BankView().BankHandle(), nullptr);
}

TEST_F(Bank, ARemittanceNeedsANameAndMoneyAndKeepsTheStateWhenRefused) {
  BankHandleInstance().AskRemitName();
  TypeName("");
  EXPECT_EQ(LastNote(), "姓名不可为空白");
  BankView().BankHandle()->AskRemitName();
  TypeName("ab");
  Type("1001");
  EXPECT_EQ(LastNote(), "您的钱不够喔");
  EXPECT_NE(BankView().BankHandle(), nullptr);
  BankView().BankHandle()->OnRemitAmount(true, -1);
  BankView().BankHandle()->OnRemitAmount(true, 0);
  EXPECT_TRUE(sent.empty());
  BankView().BankHandle()->OnRemitAmount(true, 500);
  ASSERT_EQ(sent.size(), 1u);
  const std::string m = Hex(sent[0]);
  EXPECT_EQ(m.substr(0, 17), "21 02 F4 01 00 00");
  EXPECT_EQ(m.substr(m.size() - 5), "61 62");
}

TEST_F(Bank, MoneyResultsSetTheMoneyNoteOnceAndEndTheBank) {
  const struct {
    int kind;
    std::string name;
    const char* note;
  } cases[] = {
      {0, "", "您已经成功存入500元"},
      {1, "", "您已经成功提出500元"},
      {2, "Li", "你已成功汇款给Li  500元，目前余额：1500"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    notes.Notices.clear();
    BankHandleInstance();
    OnBankMoney(Bytes({c.kind}) + PackLong(500) + PackLong(1500) + c.name);
    EXPECT_EQ(role.FMoney, 1500u);
    ASSERT_EQ(notes.Notices.size(), 1u);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(BankView().BankHandle(), nullptr);
  }
  // Negative fields end the handler before anything changes.
  EXPECT_ANY_THROW(OnBankMoney(Bytes({0}) + PackLong(0xFFFFFFFF) + PackLong(5)));
  EXPECT_EQ(role.FMoney, 1500u);
}

// ---- contents -------------------------------------------------------------------------

TEST_F(Bank, ContentsAreOrderedAsDigitTextsAndCountedOnce) {
  Contents(50, Record(9, 0, 0, 1) + Record(123, 0, 0, 2) + Record(10000, 0, 0, 1) + Record(12, 0, 0, 4) +
                   Record(12, 0, 0, 4) + Record(12, 5, 0, 1));
  ASSERT_NE(BankView().BankHandle(), nullptr);
  const Wex_BankHandle& bank = *BankView().BankHandle();
  ASSERT_EQ(bank.RecordCount, 5);
  const uint16_t order[] = {10000, 12, 12, 123, 9};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(bank.Records[static_cast<size_t>(i)].ItemId, order[i]) << i;
  EXPECT_EQ(bank.Records[1].Count, 4u);
  EXPECT_EQ(bank.Records[2].Word, 5);
  EXPECT_EQ(BankView().BankBalance(), 50);
  // The stored pieces say only whether anything is stored: at most the records.
  EXPECT_EQ(BankView().BankStoredPieces(), 5);
  const Wex_BankListBox& list = *BankView().BankReciveObjForm()->List;
  ASSERT_EQ(list.RowCount, 5);
  // A 4-byte name, 11 spaces, " X ", the count.
  EXPECT_EQ(list.Rows[0], std::string("铁剑") + std::string(11, ' ') + " X 1");
  EXPECT_TRUE(BankView().BankReciveObjForm()->Visible);
  EXPECT_EQ(menu.ModalRoot, BankView().BankReciveObjForm());
}

// An NPC's script may end in a bank service with its conversation window
// still shown: the money questions, the withdrawal list and the deposit
// window hide it, and so does a withdrawal from an empty account.
TEST_F(Bank, EveryBankWindowHidesTheConversationWindow) {
  const struct {
    const char* what;
    std::function<void()> open;
  } cases[] = {
      {"money deposit", [] { BankModule::Get().AskDeposit(); }},
      {"money withdrawal", [this] {
         BankModule::Get().AskMoneyWithdrawal();
         stage.Dispatch(40, PackLong(50));
       }},
      {"money withdrawal from an empty account", [this] {
         BankModule::Get().AskMoneyWithdrawal();
         stage.Dispatch(40, PackLong(0));
       }},
      {"withdrawal list", [this] {
         BankModule::Get().AskItemWithdrawal();
         stage.Dispatch(40, PackLong(5) + Record(9, 0, 0, 1));
       }},
      {"deposit window", [] { BankModule::Get().OpenItemDeposit(); }},
  };
  NpcTalkView().PutTalkWindow(new Tqm_TalkForm);
  Tqm_TalkForm& talk = *NpcTalkView().TalkWindow();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    talk.SetVisible(true);
    c.open();
    EXPECT_FALSE(talk.Visible);
  }
}

// A money result frees the bank state only: a talk window the player
// opened while the answer was on its way stays open.
TEST_F(Bank, AMoneyResultLeavesATalkWindowOpenedMeanwhile) {
  const struct {
    const char* what;
    std::function<void()> start;
    std::string result;
  } cases[] = {
      {"a deposit", [] { BankModule::Get().AskDeposit(); }, Bytes({0}) + PackLong(500) + PackLong(500)},
      {"a remittance received beside the deposit window", [] { BankModule::Get().OpenItemDeposit(); },
       Bytes({3}) + PackLong(5) + PackLong(1005) + "Li"},
  };
  NpcTalkView().PutTalkWindow(new Tqm_TalkForm);
  Tqm_TalkForm& talk = *NpcTalkView().TalkWindow();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.start();
    ASSERT_NE(BankView().BankHandle(), nullptr);
    talk.SetVisible(true);
    stage.Dispatch(38, c.result);
    EXPECT_EQ(BankView().BankHandle(), nullptr);
    EXPECT_TRUE(talk.Visible);
  }
}

TEST_F(Bank, ContentsBeyondTheTableEndTheAnswerAndNothingStoredIsSaid) {
  std::string many;
  for (int i = 0; i < 1001; ++i) many += Record(static_cast<uint16_t>(20000 + i), 0, 0, 1);
  BankHandleInstance().QueryPurpose = 1;
  stage.Dispatch(40, PackLong(0) + many);
  EXPECT_EQ(BankView().BankHandle()->RecordCount, Wex_BankHandle::kMaxRecords);
  EXPECT_EQ(BankView().BankReciveObjForm()->List->RowCount, Wex_BankHandle::kMaxRecords);
  // One entry more than the bank keeps ends the answer: no list is shown.
  BankView().BankReciveObjForm()->Visible = false;
  EXPECT_THROW(stage.Dispatch(40, PackLong(0) + many + Record(30000, 0, 0, 1)), TFieldError);
  EXPECT_EQ(BankView().BankReciveObjForm()->List->RowCount, 0);
  EXPECT_FALSE(BankView().BankReciveObjForm()->Visible);
  Contents(10, "");
  EXPECT_EQ(LastNote(), "您没有任何物品");
  EXPECT_FALSE(BankView().BankReciveObjForm()->Visible);
  EXPECT_EQ(BankView().BankReciveObjForm()->List->RowCount, 0);
  // Without a bank state the contents are not for anyone.
  BankView().FreeBankHandle();
  OnBankItemList(PackLong(5) + Record(9, 0, 0, 1));
  EXPECT_EQ(BankView().BankHandle(), nullptr);
}

TEST_F(Bank, ACabinetListMakesTheStateItFills) {
  ASSERT_EQ(BankView().BankHandle(), nullptr);
  OnBankCabinet(Bytes({10, 1}) + PackWord(502) + PackWord(0) + Bytes({0, 3}) + PackWord(501) + PackWord(0) +
                      Bytes({0, 1}));
  EXPECT_EQ(notes.Notices.front().text, "你无权使用此柜");
  ASSERT_NE(BankView().BankHandle(), nullptr);
  ASSERT_EQ(BankView().BankHandle()->RecordCount, 2);
  EXPECT_EQ(BankView().BankHandle()->Records[0].ItemId, 502);  // in the order received
  EXPECT_EQ(BankView().BankHandle()->Records[0].Count, 3u);
  EXPECT_TRUE(BankView().BankReciveObjForm()->Visible);
}

// ---- the withdrawal list --------------------------------------------------------------

TEST_F(Bank, PagesMoveBy18RowsWhileRowsRemain) {
  const struct {
    int rows;
    std::vector<int> tops;  // after each page down
  } cases[] = {
      {40, {18, 36, 36}},
      {36, {18, 36, 36}},
      {17, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    std::string records;
    for (int i = 0; i < c.rows; ++i) records += Record(static_cast<uint16_t>(20000 + i), 0, 0, 1);
    Contents(1, records);
    Wex_BankReciveObjForm& form = *BankView().BankReciveObjForm();
    for (int top : c.tops) {
      form.ScrollDown();
      EXPECT_EQ(form.List->TopRow, top);
    }
    form.ScrollUp();
    EXPECT_EQ(form.List->TopRow, std::max(0, c.tops.back() - 18));
  }
}

TEST_F(Bank, LeftPressesTakeOnePieceAtMostOnceASecond) {
  platform::FakeClock clock(5000);
  Contents(1, Record(501, 7, 2, 5) + Record(502, 0, 0, 1) + Record(503, 0, 0, 1) + Record(9, 0, 0, 1));
  // Nothing selected yet: a press below the rows takes nothing.
  PressRow(-1);
  EXPECT_TRUE(SentHex().empty());
  clock.Advance(1000);
  PressRow(3);  // item 9: "9" follows "503"
  EXPECT_EQ(Takes(), std::vector<std::string>{"22 01 09 00 00 00 00 01 00"});
  clock.Advance(500);
  PressRow(0);
  EXPECT_TRUE(SentHex().empty());
  clock.Advance(500);
  // A press on no row takes one more piece of the last row selected.
  PressRow(-1);
  EXPECT_EQ(Takes(), std::vector<std::string>{"22 01 09 00 00 00 00 01 00"});
}

TEST_F(Bank, TypedQuantitiesOutsideAWordSendNothing) {
  Contents(1, Record(501, 7, 2, 5));
  Wex_BankListBox& list = *BankView().BankReciveObjForm()->List;
  const TRect r = list.RowRect(0);
  const struct {
    bool hit;
    const char* typed;
    bool sends;
  } cases[] = {
      {true, "65535", true}, {true, "65536", false}, {true, "0", false},
      {true, "", false},     {false, "3", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    list.RightMouseDown(0, r.Left + 1, c.hit ? r.Top + 1 : r.Top + 300);
    EXPECT_EQ(BankView().BankHandle()->RememberedRow, c.hit ? 0 : -1);
    EXPECT_FALSE(list.ItemInfoEnabled);
    EXPECT_EQ(input.Prompt, "请输入欲提领之数量");
    Type(c.typed);
    const auto got = SentHex();
    EXPECT_EQ(got.size(), c.sends ? 1u : 0u);
    if (c.sends) {
      EXPECT_EQ(got[0].substr(0, 26), "22 01 F5 01 07 00 02 FF FF");
    }
    EXPECT_TRUE(list.ItemInfoEnabled);
  }
}

// The item is used right before each request, and at every accepted press
// on the withdrawal list, whether or not the press takes anything; a press
// within a second of the bank's start is not accepted.
TEST_F(Bank, ThePortableBankWearsRightBeforeARequestAndAtEachPress) {
  platform::FakeClock clock(5000);
  Carry(2, 48012, 0, 0);
  // Opened the way the item's use opens it: the item menu, then its choice.
  BankModule::Get().OpenPortableBank(0);
  ASSERT_NE(BankView().VIBank(), nullptr);
  BankView().VIBank()->Close();
  Contents(1, Record(501, 7, 2, 5));
  PressRow(0);  // the take throttle started with the bank
  EXPECT_TRUE(SentHex().empty());
  clock.Advance(1000);
  PressRow(-1);  // no row: the item used, nothing taken
  auto got = SentHex();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].substr(0, 2), "0B");
  clock.Advance(1000);
  PressRow(0);
  got = SentHex();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].substr(0, 2), "0B");
  EXPECT_EQ(got[1].substr(0, 2), "22");
  // A deposit: the item use goes first.
  BankView().BankHandle()->AskDeposit();
  Type("10");
  got = SentHex();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].substr(0, 2), "0B");
  EXPECT_EQ(got[1].substr(0, 5), "21 00");
  // The item gone: the next frame closes the bank.
  role.Bags[2][0] = RoleItemRec{};
  BankView().BankReciveObjForm()->Paint();
  EXPECT_EQ(LastNote(), "方便袋随身钱庄已损坏");
  EXPECT_FALSE(BankView().PortableBankOpened());
  EXPECT_EQ(BankView().BankHandle(), nullptr);
}

// A portable bank that leaves the bag and comes back into another slot while
// the bank opened from it is open is worn from the slot it came into.
TEST_F(Bank, APortableBankBackInTheBagIsWornFromItsNewSlot) {
  platform::FakeClock clock(5000);
  for (uint16_t id : {48012, 501}) gamedata::ItemRecords[gamedata::ItemIdIndex[id]].SetKind(20);
  Carry(2, 48012, 0, 0);
  BankModule::Get().OpenPortableBank(0);
  ASSERT_NE(BankView().VIBank(), nullptr);
  BankView().VIBank()->Close();
  // Used up (0x0B), then a herb and the bank item again (0x77).
  stage.Dispatch(0x0B, PackWord(48012) + PackWord(0) + Bytes({0, 1}));
  stage.Dispatch(0x77, PackWord(501) + PackWord(0) + Bytes({0, 1}) + PackWord(48012) + PackWord(0) + Bytes({0, 1}));
  ASSERT_EQ(role.Bags[2][0].ItemId, 501);
  ASSERT_EQ(role.Bags[2][1].ItemId, 48012);
  Contents(1, Record(501, 7, 2, 5));
  clock.Advance(1000);
  PressRow(-1);
  const auto got = SentHex();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].substr(0, 20), "0B 8C BB 00 00 00 01");  // the bank item, not the herb
}

TEST_F(Bank, AMoneyResultUnderAnOpenWindowLeavesNothingToActOn) {
  Contents(1, Record(501, 7, 2, 5));
  BankView().BankHandle()->OpenItemStore();
  Wex_BankReciveObjForm* list = BankView().BankReciveObjForm();
  OnBankMoney(Bytes({3}) + PackLong(5) + PackLong(1005) + "Li");
  EXPECT_EQ(BankView().BankHandle(), nullptr);
  EXPECT_EQ(BankView().BankReciveObjForm(), nullptr);
  EXPECT_EQ(BankView().BankItemForm(), nullptr);
  EXPECT_EQ(menu.OwnedList.IndexOf(list), 0);
  EXPECT_FALSE(list->Visible);
  // A press that reaches the released window sends nothing.
  list->List->TakeCallback(0);
  EXPECT_TRUE(sent.empty());
  menu.ResetForms();
}

// ---- the deposit window ---------------------------------------------------------------

TEST_F(Bank, AStoreQuotesWhatItSendsAndEachResultRemovesTheNextPieceSent) {
  Carry(0, 501, 4, 5);
  Carry(0, 502, 0, 1);
  Carry(0, 501, 4, 3);
  Carry(0, 501, 4, 5);
  BankHandleInstance().OpenItemStore();
  Wex_BankItemForm& form = *BankView().BankItemForm();
  form.Cells[0]->Paint();
  form.Cells[0]->RightMouseDown(0, 0, 0);
  Wex_BankHandle& bank = *BankView().BankHandle();
  ASSERT_EQ(bank.PendingCount(), 3u);
  EXPECT_EQ(bank.PendingBytes, (std::vector<uint8_t>{3, 5, 5}));
  EXPECT_EQ(BankView().BankQuantityLimit(), 3);
  // The quote is for the first piece a store sends (byte 3), not the one clicked.
  EXPECT_EQ(SentHex(), std::vector<std::string>{"71 F5 01 04 00 03"});
  OnBankStoreOffer(PackWord(501) + PackWord(4) + Bytes({3}) + PackLong(100));
  EXPECT_EQ(input.Prompt, "您将存入药草  请输入数量 1..3");
  Type("3");
  EXPECT_EQ(yesno.Prompt, "药草 此物品储存的费用共要300元请问您愿意储存吗");
  Carry(2, 48012, 0, 0);
  BankView().SetPortableBankOpened(true);
  yesno.Confirm();
  const auto got = SentHex();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].substr(0, 26), "22 00 F5 01 04 00 03 01 00");
  EXPECT_EQ(got[1].substr(0, 2), "0B");
  EXPECT_EQ(got[2].substr(0, 26), "22 00 F5 01 04 00 05 02 00");
  EXPECT_EQ(bank.PendingCount(), 0u);
  ASSERT_EQ(BankView().BankStoresSent().size(), 3u);
  // The results take the pieces out in the order sent.
  OnBankCabinet(Bytes({11}));
  EXPECT_EQ(LastNote(), "您已经成功存入药草");
  EXPECT_EQ(role.Bags[0][2].ItemId, 0);
  EXPECT_EQ(role.Bags[0][0].ItemId, 501);
  OnBankCabinet(Bytes({11}));
  OnBankCabinet(Bytes({11}));
  EXPECT_EQ(role.Bags[0][0].ItemId, 0);
  EXPECT_EQ(role.Bags[0][3].ItemId, 0);
  EXPECT_EQ(role.Bags[0][1].ItemId, 502);
  // A further result has no piece to remove.
  OnBankCabinet(Bytes({11}));
  EXPECT_EQ(role.Bags[0][1].ItemId, 502);
}

// The deposit's answer (39, kind 0) takes its pieces out of the bag: those
// on the quick-use bar once no other is left, never another item byte; the
// pieces it answered wait for no store result.
TEST_F(Bank, ADepositsAnswerTakesItsPiecesOutOfTheBag) {
  Carry(0, 501, 4, 5);
  Carry(0, 501, 4, 5);
  role.Bags[0][1].State = 20;  // on the quick-use bar
  Carry(0, 501, 4, 3);
  Carry(0, 502, 0, 1);
  BankView().SetBankStoresSent({{501, 4, 5}, {501, 4, 5}, {502, 0, 1}});
  // Kind 0, item 501, word 4, count 2, the money carried, the item byte.
  stage.Dispatch(39, Bytes({0}) + PackWord(501) + PackWord(4) + PackWord(2) + PackLong(700) + Bytes({5}));
  EXPECT_EQ(role.Bags[0][0].ItemId, 0);
  EXPECT_EQ(role.Bags[0][1].ItemId, 0);
  EXPECT_EQ(role.Bags[0][2].ItemId, 501);
  EXPECT_EQ(role.Bags[0][2].ItemByte, 3);
  EXPECT_EQ(role.Bags[0][3].ItemId, 502);
  EXPECT_EQ(role.FMoney, 700u);
  EXPECT_EQ(BankView().BankStoresSent(), (std::deque<BankPiece>{{502, 0, 1}}));
}

TEST_F(Bank, ALeftPressStoresTheLowestPieceAndAFeeBeyond32BitsAsksNothing) {
  Carry(0, 501, 4, 5);
  Carry(0, 501, 4, 3);
  BankHandleInstance().OpenItemStore();
  BankView().BankItemForm()->Cells[0]->Paint();
  BankView().BankItemForm()->Cells[0]->MouseDown(0, 0, 0);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"71 F5 01 04 00 05"});  // the quote: the piece pressed
  OnBankStoreOffer(PackWord(501) + PackWord(4) + Bytes({3}) + PackLong(3000000000u));
  EXPECT_EQ(yesno.Prompt, "药草 此物品储存的费用共要3000000000元请问您愿意储存吗");
  yesno.Confirm();
  EXPECT_EQ(LastNote(), "您的钱不够喔");
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(BankView().BankHandle()->PendingCount(), 0u);
  // A fee of many pieces beyond 32 bits asks nothing.
  BankView().BankItemForm()->Cells[0]->RightMouseDown(0, 0, 0);
  sent.clear();
  yesno.Prompt.clear();
  stage.Dispatch(136, PackWord(501) + PackWord(4) + Bytes({3}) + PackLong(2147483648u));
  Type("2");
  EXPECT_EQ(yesno.Prompt, "");
  EXPECT_TRUE(sent.empty());
  OnBankStoreOffer(PackWord(501) + PackWord(4) + Bytes({3}) + PackLong(2147483647u));
  Type("2");
  EXPECT_EQ(yesno.Prompt, "药草 此物品储存的费用共要4294967294元请问您愿意储存吗");
}

// A right press quotes the item's first piece with the lowest item-table
// byte below 255, whatever its second word.
TEST_F(Bank, ARightPressQuotesTheLowestPieceOfAnySecondWord) {
  Carry(0, 501, 4, 255);
  Carry(0, 501, 6, 7);
  Carry(0, 501, 8, 2);
  Carry(0, 501, 9, 2);
  BankHandleInstance().OpenItemStore();
  BankView().BankItemForm()->Cells[0]->Paint();
  BankView().BankItemForm()->Cells[0]->RightMouseDown(0, 0, 0);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"71 F5 01 08 00 02"});
  EXPECT_EQ(BankView().BankHandle()->PendingCount(), 1u);
}

TEST_F(Bank, RefusedStoresSendNothingAndEmptyThePending) {
  const struct {
    const char* name;
    uint16_t id;
    uint8_t itemByte;
    bool right;
    const char* typed;
    const char* note;
  } cases[] = {
      {"trade class 10", 503, 0, false, nullptr, "此物品不可储存"},
      {"only byte 255 pieces", 502, 255, true, nullptr, "(none)"},
      {"more than carried", 501, 0, true, "2", "您没有那么多 药草 请重新输入"},
      {"zero", 501, 0, true, "0", "(none)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    notes.Notices.clear();
    role.Bags[0] = {};
    role.UsedSlots[0] = 0;
    Carry(0, c.id, 0, c.itemByte);
    BankHandleInstance().OpenItemStore();
    BankView().BankItemForm()->Cells[0]->Paint();
    if (c.right)
      BankView().BankItemForm()->Cells[0]->RightMouseDown(0, 0, 0);
    else
      BankView().BankItemForm()->Cells[0]->MouseDown(0, 0, 0);
    if (c.typed) {
      OnBankStoreOffer(PackWord(c.id) + PackWord(0) + Bytes({c.itemByte}) + PackLong(1));
      Type(c.typed);
      EXPECT_EQ(SentHex().size(), 1u);  // the quote only
    } else {
      EXPECT_TRUE(SentHex().empty());
    }
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(BankView().BankHandle()->PendingCount(), 0u);
    BankView().FreeBankHandle();
  }
}

TEST_F(Bank, PagesScrollToTheLastRowOfTheirContainer) {
  BankHandleInstance();
  Wex_BankItemForm& form = *BankView().BankItemForm();
  const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {5, 0}, {6, 1}, {12, 2}, {515, 102}};
  for (const auto& [used, last] : cases) {
    role.UsedSlots[3] = used;
    form.UpdateScrollRange();
    EXPECT_EQ(form.LastRow[3], last) << used;
  }
  form.OnTabClick(4);
  EXPECT_EQ(form.Page, 4);
  // Slots past the container show nothing.
  form.FirstRow[3] = 102;
  form.Cells[19]->Paint();
  EXPECT_TRUE(form.Cells[19]->Locked);
}

}  // namespace bank_test
