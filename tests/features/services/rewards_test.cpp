// The rewards: the item exchange's table and check, the daily login streak
// and claim, the card sets' tables, counts and steps, and the lottery word
// gifts' rules, records, window and word trade.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>
#include <unistd.h>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/items/item_rules.h"
#include "features/items/qm_iteminfoform.h"
#include "features/lottery/b_lottery.h"
#include "features/rewards/card_system.h"
#include "features/rewards/day_login.h"
#include "features/rewards/item_exchange.h"
#include "features/rewards/rewards_module.h"
#include "gamedata/day_login_table.h"
#include "gendata/generator.h"
#include "graphics/kits/b_listbox.h"
#include "graphics/widgets/scroll_listbox.h"
#include "graphics/widgets/widget_fixture.h"
#include "list_answers_fixture.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "support/sample_families.h"
#include "support/views/items_view.h"
#include "support/views/lottery_view.h"
#include "support/views/rewards_view.h"
#include "ui/drel_textinputform.h"

namespace rewards_test {

using test_support::Hex;

// ---- lottery word rules ----------------------------------------------------------

// Allotments from (word number, balls) pairs.
LotteryAllotment Balls(std::initializer_list<std::pair<int, uint32_t>> words) {
  LotteryAllotment a{};
  for (const auto& [n, count] : words) a[static_cast<size_t>(n - 1)] = count;
  return a;
}

LotteryAllotment EveryFirstSetWord(uint32_t count) {
  LotteryAllotment a{};
  for (int n = 1; n <= 14; ++n) a[static_cast<size_t>(n - 1)] = count;
  return a;
}

struct GiftCase {
  const char* name;
  LotteryAllotment balls;
  int gift;
  bool met;
  std::vector<LotteryWordRecord> records;  // sent when met
};

TEST(LotteryWordRules, RulesAndRecordsOfEachGift) {
  LotteryAllotment plusSixOnThree = EveryFirstSetWord(1);
  plusSixOnThree[2] += 6;
  LotteryAllotment plusFive = EveryFirstSetWord(1);
  plusFive[0] += 5;
  LotteryAllotment sevenOnOne = EveryFirstSetWord(1);
  sevenOnOne[0] = 7;
  std::vector<LotteryWordRecord> fourteen;
  for (uint8_t n = 1; n <= 14; ++n) fourteen.push_back({n, 1});
  std::vector<LotteryWordRecord> gift0 = fourteen;
  gift0.push_back({1, 6});
  std::vector<LotteryWordRecord> gift0Twos = fourteen;
  for (uint8_t n = 1; n <= 6; ++n) gift0Twos.push_back({n, 1});
  const std::vector<GiftCase> cases = {
      {"two of every word meet R0", EveryFirstSetWord(2), 0, true, gift0Twos},
      {"one each plus six on word 3 meet R0", plusSixOnThree, 0, true, {}},
      {"one each plus five do not meet R0", plusFive, 0, false, {}},
      {"R0 takes the extra six greedily", sevenOnOne, 0, true, gift0},
      {"R1 one each", EveryFirstSetWord(1), 1, true, fourteen},
      {"R1 misses word 14", Balls({{1, 1}, {2, 1}}), 1, false, {}},
      {"R2 words 6 7 13 14", Balls({{6, 1}, {7, 2}, {13, 1}, {14, 1}}), 2, true, {{6, 1}, {7, 1}, {13, 1}, {14, 1}}},
      {"R4 words 1..7", Balls({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}), 4, true,
       {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}},
      {"R5 misses word 8", Balls({{9, 1}, {10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}}), 5, false, {}},
      {"R6 six of word 4 alone", Balls({{4, 6}, {1, 3}}), 6, true, {{4, 6}}},
      {"R6 three of word 4 and three others", Balls({{4, 3}, {1, 2}, {2, 5}}), 6, true, {{4, 3}, {1, 2}, {2, 1}}},
      {"R6 two of word 4", Balls({{4, 2}, {1, 9}}), 6, false, {}},
      {"R7 a run wrapping over word 14", Balls({{12, 1}, {13, 1}, {14, 1}, {1, 1}, {2, 1}}), 7, true,
       {{12, 1}, {13, 1}, {14, 1}, {1, 1}, {2, 1}}},
      {"R7 four wrapping words", Balls({{13, 1}, {14, 1}, {1, 1}, {2, 1}}), 7, false, {}},
      {"R7 the first run in scanning order", Balls({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {12, 1}, {13, 1}, {14, 1}}), 8,
       true, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}},
      {"R9 four kinds", Balls({{2, 2}, {5, 1}, {9, 1}, {14, 1}}), 9, true, {{2, 1}, {5, 1}, {9, 1}, {14, 1}}},
      {"R9 three kinds", Balls({{2, 5}, {5, 1}, {9, 1}}), 9, false, {}},
      {"R10 four of one word", Balls({{7, 4}}), 10, true, {{7, 4}}},
      {"R10 gathered over two words", Balls({{3, 1}, {9, 7}}), 10, true, {{3, 1}, {9, 3}}},
      {"R10 words 15..22 do not count", Balls({{15, 4}, {1, 3}}), 10, false, {}},
      {"gift 11 takes word 15", Balls({{15, 1}}), 11, true, {{15, 1}}},
      {"gift 18 takes word 22", Balls({{22, 2}}), 18, true, {{22, 1}}},
      {"gift 18 without word 22", Balls({{21, 2}}), 18, false, {}},
  };
  for (const GiftCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckGiftRequirement(c.balls, c.gift), c.met);
    LotteryAllotment left = c.balls;
    std::vector<LotteryWordRecord> records;
    EXPECT_EQ(TakeGiftRecords(left, c.gift, records), c.met);
    if (!c.met) {
      EXPECT_EQ(left, c.balls) << "a gift that falls short takes nothing";
      continue;
    }
    if (!c.records.empty()) {
      EXPECT_EQ(records, c.records);
    }
    // Every record lowered its word's allotment by its count.
    LotteryAllotment back = left;
    for (const LotteryWordRecord& r : records) back[r.Word - 1u] += r.Count;
    EXPECT_EQ(back, c.balls);
  }
  EXPECT_TRUE(CheckGiftRequirement({}, 19)) << "a row beyond the table";
}

TEST(LotteryWordRules, GiftCodesToolsAndWordRecords) {
  EXPECT_EQ(LotteryGiftCode(8), 24);
  EXPECT_EQ(LotteryGiftCode(9), 8);
  EXPECT_EQ(LotteryGiftCode(11), 16);
  EXPECT_EQ(LotteryToolCode(0), 10);
  EXPECT_EQ(LotteryToolCode(5), 15);
  EXPECT_EQ(LotteryWordText(14), "刀");
  EXPECT_EQ(LotteryWordText(21), "千");
  EXPECT_EQ(TextToWordValue(WordToText(0x1234)), 0x1234);
  EXPECT_EQ(Hex(EncodeWordRecords({{4, 3}, {1, 0x0102}})), "04 03 00 01 02 01");
  // Word numbers 0 and 23 are skipped; a rest of two bytes is ignored.
  const std::string list("\x01\x05\x00\x00\x09\x00\x17\x01\x00\x16\x02\x00\x03\x01", 14);
  EXPECT_EQ(DecodeWordRecords(list), (std::vector<LotteryWordRecord>{{1, 5}, {22, 2}}));
}

// ---- the windows, in a game stage -------------------------------------------------

constexpr uint16_t kRequirementItem = 45317;  // kind 30: container 3
constexpr uint16_t kRewardItem = 13001;       // kind 12: container 2, weight 1
constexpr uint16_t kCardA = 16101, kCardB = 16102, kCardC = 16500;

class RewardsTest : public list_answers_test::ListAnswersTest {
 protected:
  void SetUp() override {
    ListAnswersTest::SetUp();
    ResetAnswers();
    globals.Keep(ItemRuleHooks, CardHooks);
    AddItem(kCardA, 44, 0, "青龙卡");
    AddItem(kCardB, 44, 0, "白虎卡");
    AddItem(kCardC, 44, 0, "Phoenix卡");
    AddItem(16100, 44, 0, "空白卡");
    AddItem(16501, 44, 0, "旧卡");
    role.FMoney = 1000;
    ItemRuleHooks = TItemRuleHooks{};
    CardHooks = TCardHooks{};
    CardHooks.IsCardCollected = [this](int key) { return collected.count(key) > 0; };
    CardHooks.IsSetRewardClaimed = [this](int id) { return claimed.count(id) > 0; };
    LotteryView().SetWordMode(0);
  }
  void TearDown() override {
    CloseItemExchange();
    CloseDayLogin();
    CloseCardSystem();
    CloseChooseWordForm();
    CloseWordTradeForm();
    LotteryModule::Get().CloseGiftWindow();
    ListAnswersTest::TearDown();
  }
  // Types the digits into the prompt's line and presses OK.
  void Enter(const std::string& digits) {
    for (char ch : digits) input.Editor->KeyPress(static_cast<uint8_t>(ch));
    input.Confirm();
  }
  void AddItem(uint16_t id, uint8_t kind, uint8_t weight, const char* name) {
    const uint16_t position = static_cast<uint16_t>(++gamedata::ItemCount);
    gamedata::ItemDataRec& r = gamedata::ItemRecords[position];
    r.SetItemId(id);
    r.SetKind(kind);
    r.SetName(name);
    r.SetWeight(weight);
    gamedata::ItemIdIndex[id] = position;
  }
  // An item in the next slot of a container (1..5).
  void Put(int container, uint16_t id, uint8_t itemByte = 0) {
    const size_t c = static_cast<size_t>(container - 1);
    role.Bags[c][static_cast<size_t>(role.UsedSlots[c])] = RoleItemRec{id, 0, itemByte, 1, 0, 0};
    ++role.UsedSlots[c];
    ++role.ItemCounts[c];
  }
  // n weightless fillers in container 1.
  void Fill(int n) {
    for (int i = 0; i < n; ++i) Put(1, 1001);
  }
  std::set<int> collected, claimed;
};

// ---- item exchange ----------------------------------------------------------------

ExchangeRec Entry(uint16_t id, uint8_t tab, uint8_t need, uint32_t money, uint8_t reward = 1) {
  ExchangeRec e;
  e.Id = id;
  e.Tab = tab;
  e.RewardId = kRewardItem;
  e.RewardQuantity = reward;
  e.Requirements[0] = {kRequirementItem, need};
  e.Money = money;
  return e;
}

std::string ExchangeFile(const std::vector<ExchangeRec>& entries, uint16_t stated) {
  std::string file("\x00\x00", 2);
  file.push_back(static_cast<char>(stated & 0xFF));
  file.push_back(static_cast<char>(stated >> 8));
  for (const ExchangeRec& e : entries) file += EncodeExchangeRecord(e);
  return file;
}

TEST(ItemExchangeTable, ReadsWholeRecordsOnly) {
  ExchangeRec e = Entry(0x0201, 3, 2, 70000);
  e.Conditions[0] = {1, 5};
  e.Conditions[4] = {5, 40001};
  const std::vector<ExchangeRec> read = ReadExchangeTable(ExchangeFile({e, e}, 2));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1].Id, 0x0201);
  EXPECT_EQ(read[1].Tab, 3);
  EXPECT_EQ(read[1].Conditions[4].Value, 40001u);
  EXPECT_EQ(read[1].Requirements[0].ItemId, kRequirementItem);
  EXPECT_EQ(read[1].Money, 70000u);
  EXPECT_EQ(EncodeExchangeRecord(e).size(), kExchangeRecordSize);
  // A count above the records held reads the whole ones; a cut record is
  // left out; a header cut short is an error naming the field.
  EXPECT_EQ(ReadExchangeTable(ExchangeFile({e, e}, 60000)).size(), 2u);
  EXPECT_EQ(ReadExchangeTable(ExchangeFile({e}, 2) + std::string(46, '\0')).size(), 1u);
  try {
    ReadExchangeTable(std::string("\x00\x00\x01", 3));
    FAIL() << "a short header is an error";
  } catch (const TFieldError& error) {
    EXPECT_NE(std::string(error.what()).find("entry count"), std::string::npos) << error.what();
  }
  EXPECT_EQ(ExchangeConditionText(e), "上线时数5_完成某特定任务");
}

TEST_F(RewardsTest, ExchangeCheckCountsMatchedItemsMoneyLoadAndRoom) {
  struct Case {
    const char* name;
    std::function<void()> state;
    int32_t quantity;
    ExchangeCheck result;
  };
  const ExchangeRec e = Entry(7, 1, 2, 100);
  const std::vector<Case> cases = {
      {"enough of everything", [] {}, 5, ExchangeCheck::Ok},
      {"money exactly the rate times the quantity", [this] { role.FMoney = 500; }, 5, ExchangeCheck::Ok},
      {"money one short", [this] { role.FMoney = 499; }, 5, ExchangeCheck::Unmet},
      {"requirement items one short", [] {}, 6, ExchangeCheck::Unmet},
      {"changed requirement items do not count",
       [this] {
         for (int i = 0; i < 10; ++i) role.Bags[2][static_cast<size_t>(i)].ItemByte = 9;
       },
       1, ExchangeCheck::Unmet},
      {"the reward brings the load above the maximum",
       [this] { gamedata::ItemRecords[gamedata::ItemIdIndex[kRewardItem]].SetWeight(11); }, 5, ExchangeCheck::NoRoom},
      {"exactly 300 items after the exchange", [this] { Fill(300 - 10 + 10 - 5); }, 5, ExchangeCheck::Ok},
      {"301 items after the exchange", [this] { Fill(296); }, 5, ExchangeCheck::NoRoom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    role.Bags = {};
    role.UsedSlots = {};
    role.ItemCounts = {};
    role.FMoney = 1000;
    gamedata::ItemRecords[gamedata::ItemIdIndex[kRewardItem]].SetWeight(1);
    for (int i = 0; i < 10; ++i) Put(3, kRequirementItem);
    c.state();
    TItem_Exchange window;
    EXPECT_EQ(window.CheckExchange(e, c.quantity), c.result);
  }
  // A rate whose money times the quantity passes 32 bits is not affordable.
  role.FMoney = 0xFFFFFFFF;
  TItem_Exchange window;
  EXPECT_EQ(window.CheckExchange(Entry(7, 1, 0, 0x80000000u), 2), ExchangeCheck::Unmet);
}

TEST_F(RewardsTest, ExchangeOfFiveSendsFiveRequestsAndOneLine) {
  for (int i = 0; i < 10; ++i) Put(3, kRequirementItem);
  TItem_Exchange window;
  window.SetTable({Entry(0x0102, 1, 2, 100), Entry(9, 2, 1, 0)});
  ASSERT_EQ(window.ShownList.size(), 1u) << "tab 1 lists its own entries";
  EXPECT_TRUE(window.ButtonShown[0]);
  window.ExchangeButtonDown(0);
  EXPECT_EQ(WindowOpened(), "ask:  请输入欲兑换数量         1..99");
  Enter("5");
  EXPECT_EQ(SentHex(), std::vector<std::string>(5, "96 0F 02 01"));
  EXPECT_EQ(Notes(), std::vector<std::string>{"兑换成功"});
  // A refused check sends nothing and says why; a cancelled prompt says nothing.
  sent.clear();
  log.Notices.clear();
  window.QuantityEntered(true, 6, 0);
  window.QuantityEntered(false, 1, 0);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(Notes(), std::vector<std::string>{"条件不符，无法兑换"});
}

// The quantity line is left-aligned and takes 1 to 99 as it is typed: a 0
// becomes 1, a 150 becomes 99; Cancel answers nothing.
TEST_F(RewardsTest, TheExchangeQuantityRunsFromOneToNinetyNine) {
  for (int i = 0; i < 99; ++i) Put(3, kRequirementItem);
  TItem_Exchange window;
  window.SetTable({Entry(0x0102, 1, 1, 0, 0)});  // a reward of none: room for any quantity
  struct Case {
    const char* typed;
    const char* shown;
    size_t requests;
  };
  for (const Case& c : {Case{"0", "1", 1}, Case{"150", "99", 99}}) {
    SCOPED_TRACE(c.typed);
    sent.clear();
    log.Notices.clear();
    window.ExchangeButtonDown(0);
    EXPECT_EQ(input.Editor->Alignment, 0);
    for (const char* ch = c.typed; *ch; ++ch) input.Editor->KeyPress(static_cast<uint8_t>(*ch));
    EXPECT_EQ(input.Editor->Text, c.shown);
    input.Confirm();
    EXPECT_EQ(SentHex(), std::vector<std::string>(c.requests, "96 0F 02 01"));
    EXPECT_EQ(Notes(), std::vector<std::string>{"兑换成功"});
  }
  sent.clear();
  log.Notices.clear();
  window.ExchangeButtonDown(0);
  input.CancelPressed();
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(Notes().empty());
}

TEST_F(RewardsTest, ExchangeTabsFilterAndConditions) {
  Put(3, kRequirementItem);
  ExchangeRec online = Entry(1, 5, 1, 0);
  online.Conditions[0] = {1, 2};  // two hours online
  ExchangeRec task = Entry(2, 5, 1, 0);
  task.Conditions[4] = {5, kRewardItem};  // an item counter the player lacks
  ExchangeRec plain = Entry(3, 5, 1, 0);
  TItem_Exchange window;
  window.SetTable({online, task, plain});
  // A press on tab 5 shows its three entries from the first.
  window.ScrollPosition = 2;
  window.MouseDown({}, window.Left + 65 * 5 + 1, window.Top + 46);
  EXPECT_EQ(window.CurrentTab, 5);
  EXPECT_EQ(window.ShownList.size(), 3u);
  EXPECT_EQ(window.FirstShown, 0);
  // The filter keeps only what the player can exchange now.
  ItemRuleHooks.OnlineTime = [] { return 95; };
  window.MouseDown({}, window.Left + 21, window.Top + 13);
  ASSERT_TRUE(window.Filter);
  ASSERT_EQ(window.ShownList.size(), 1u);
  EXPECT_EQ(window.ShownList[0]->Id, 3);
  ItemRuleHooks.OnlineTime = [] { return 96; };
  window.RefreshList();
  EXPECT_EQ(window.ShownList.size(), 2u);
}

// ---- daily login --------------------------------------------------------------------

TEST(DayLoginStreak, ShownDayFollowsTheDateAndTheClaimedFlag) {
  struct Case {
    const char* name;
    uint16_t word;
    int64_t today;
    uint8_t day;
    bool claimed;
  };
  const int64_t last = 46000;
  const Case cases[] = {
      {"same day, unclaimed", 3, last, 3, false},
      {"same day, claimed", 0x0103, last, 3, true},
      {"claimed yesterday: the next day", 0x0103, last + 1, 4, false},
      {"claimed yesterday on the last day: day 1", 0x011E, last + 1, 1, false},
      {"not claimed yesterday: day 1", 3, last + 1, 1, false},
      {"a gap of two days: day 1", 0x0103, last + 2, 1, false},
      {"a clock set back: day 1", 0x0103, last - 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DayLoginShownDay shown = ShownStreakDay(c.word, last, c.today, 30);
    EXPECT_EQ(shown.Day, c.day);
    EXPECT_EQ(shown.Claimed, c.claimed);
  }
  EXPECT_EQ(DayLoginListedDays(20, 30).front(), 15);
  EXPECT_EQ(DayLoginListedDays(20, 30).back(), 30);
  EXPECT_EQ(DayLoginListedDays(3, 30).front(), 3);
}

TEST_F(RewardsTest, DayLoginClaimChecksTheDayRoomAndLoad) {
  // The table is the program's; the test's own is swapped in and back.
  struct TableSwap {
    std::unique_ptr<gamedata::TDayLoginItemTBManager> kept = std::move(gamedata::DayLoginItemTB);
    ~TableSwap() { gamedata::DayLoginItemTB = std::move(kept); }
  } swap;
  gamedata::DayLoginItemTB = std::make_unique<gamedata::TDayLoginItemTBManager>();
  std::string file("\x02\x00\x00\x00", 4);
  for (const gamedata::DayLoginItemRec& r :
       {gamedata::DayLoginItemRec{3, {{{kRewardItem, 2}, {1001, 3}, {0, 0}}}}, gamedata::DayLoginItemRec{4, {}}}) {
    const auto bytes = gamedata::EncodeDayLoginRecord(r);
    file.append(bytes.begin(), bytes.end());
  }
  gamedata::DayLoginItemTB->LoadFromBytes({reinterpret_cast<const uint8_t*>(file.data()), file.size()});
  const int64_t today = 46000;
  struct Case {
    const char* name;
    uint16_t word;
    int64_t lastDate;
    int fill;        // fillers carried
    uint8_t weight;  // the reward item's weight
    std::string note;
    bool sent;
  };
  const Case cases[] = {
      {"day 3 fits", 3, today, 0, 1, "", true},
      {"claimed today", 0x0103, today, 0, 1, "今日奖励已经领取!", false},
      {"claimed yesterday claims again", 0x0103, today - 1, 0, 1, "", true},
      {"a day without a record", 5, today, 0, 1, "领取失败，请确认空间负重。", false},
      {"299 items after the claim pass", 3, today, 294, 1, "", true},
      {"300 items after the claim are refused", 3, today, 295, 1, "领取失败，请确认空间负重。", false},
      {"the load reaching the maximum is refused", 3, today, 0, 25, "领取失败，请确认空间负重。", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    role.Bags = {};
    role.UsedSlots = {};
    role.ItemCounts = {};
    Fill(c.fill);
    gamedata::ItemRecords[gamedata::ItemIdIndex[kRewardItem]].SetWeight(c.weight);
    role.DayState = c.word;
    role.DayNumber = static_cast<uint16_t>(c.lastDate);
    sent.clear();
    log.Notices.clear();
    TDay_Login window;
    window.ClaimReward(today);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(SentHex(), c.sent ? std::vector<std::string>{"C1 04 02"} : std::vector<std::string>{});
  }
}

// The day lines as drawn: the shown streak day's line sits on the red bar,
// yellow while today's reward waits and orange once claimed; sixteen lines
// from the shown day, or the table's last sixteen.
TEST_F(RewardsTest, DayLoginDrawsTheShownDaysLine) {
  struct TableSwap {
    std::unique_ptr<gamedata::TDayLoginItemTBManager> kept = std::move(gamedata::DayLoginItemTB);
    ~TableSwap() { gamedata::DayLoginItemTB = std::move(kept); }
  } swap;
  gamedata::DayLoginItemTB = std::make_unique<gamedata::TDayLoginItemTBManager>();
  std::string file("\x1E\x00\x00\x00", 4);
  for (int32_t day = 1; day <= 30; ++day) {
    const auto bytes = gamedata::EncodeDayLoginRecord(
        gamedata::DayLoginItemRec{day, {{{kRewardItem, 2}, {day == 3 ? kCardA : uint16_t{0}, 1}, {0, 0}}}});
    file.append(bytes.begin(), bytes.end());
  }
  gamedata::DayLoginItemTB->LoadFromBytes({reinterpret_cast<const uint8_t*>(file.data()), file.size()});
  platform::FakeClock clock;
  const int64_t today = TDay_Login::Today();
  widget_test::RecordingCanvas canvas;
  Tqm_WidgetCanvas* kept = SetWidgetCanvas(&canvas);
  struct Case {
    const char* name;
    uint16_t word;
    int64_t lastDate;
    const char* marked;  // the label on the bar
    int32_t colour;
    const char* first;  // the first line's label
  };
  const Case cases[] = {
      {"day 3 waiting", 3, today, "第 03 天可得到：", 0xFFE0, "第 03 天可得到："},
      {"day 3 claimed", 0x0103, today, "第 03 天可得到：", 0xFC00, "第 03 天可得到："},
      {"claimed yesterday: the next day", 0x0103, today - 1, "第 04 天可得到：", 0xFFE0, "第 04 天可得到："},
      {"missed yesterday: day 1", 3, today - 1, "第 01 天可得到：", 0xFFE0, "第 01 天可得到："},
      {"day 20 of 30: the last sixteen", 20, today, "第 20 天可得到：", 0xFFE0, "第 15 天可得到："},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    role.DayState = c.word;
    role.DayNumber = static_cast<uint16_t>(c.lastDate);
    canvas.calls.clear();
    TDay_Login window;
    window.Paint();
    std::vector<widget_test::Call> labels;
    int32_t barY = -1;
    for (const widget_test::Call& t : canvas.Of("text")) {
      if (t.text.rfind("第 ", 0) == 0) labels.push_back(t);
      if (t.text == std::string(46, ' ') && t.backColor == 0xF800) barY = t.y;
    }
    ASSERT_EQ(labels.size(), 16u);
    EXPECT_EQ(labels.front().text, c.first);
    EXPECT_EQ(labels[1].y - labels[0].y, 19);
    for (const widget_test::Call& t : labels) {
      if (t.text != c.marked) {
        EXPECT_EQ(t.textColor, 0xFFFF) << t.text;
        continue;
      }
      EXPECT_EQ(t.textColor, c.colour);
      EXPECT_EQ(t.y, barY) << "the bar lies under the shown day";
    }
  }
  // A reward text joins each item with its count.
  role.DayState = 3;
  role.DayNumber = static_cast<uint16_t>(today);
  canvas.calls.clear();
  TDay_Login window;
  window.Paint();
  bool joined = false;
  for (const widget_test::Call& t : canvas.Of("text")) joined = joined || t.text == "铁盔X2+青龙卡X1";
  EXPECT_TRUE(joined);
  SetWidgetCanvas(kept);
}

// A frame of the login window opened from the command panel: its title,
// headings, notes and claim label are drawn wide and outlined; the day lines
// and the bar under the shown day are plain. Every text is keyed over what
// lies beneath, so the shown day's label and reward leave the red bar under
// them.
TEST_F(RewardsTest, DayLoginTextsAreOutlinedExceptTheDayLines) {
  struct TableSwap {
    std::unique_ptr<gamedata::TDayLoginItemTBManager> kept = std::move(gamedata::DayLoginItemTB);
    ~TableSwap() { gamedata::DayLoginItemTB = std::move(kept); }
  } swap;
  gamedata::DayLoginItemTB = std::make_unique<gamedata::TDayLoginItemTBManager>();
  std::string file("\x01\x00\x00\x00", 4);
  const auto bytes = gamedata::EncodeDayLoginRecord(gamedata::DayLoginItemRec{1, {{{kRewardItem, 2}, {0, 0}, {0, 0}}}});
  file.append(bytes.begin(), bytes.end());
  gamedata::DayLoginItemTB->LoadFromBytes({reinterpret_cast<const uint8_t*>(file.data()), file.size()});
  platform::FakeClock clock;
  role.DayState = 1;
  role.DayNumber = static_cast<uint16_t>(TDay_Login::Today());
  widget_test::RecordingCanvas canvas;
  Tqm_WidgetCanvas* kept = SetWidgetCanvas(&canvas);
  RewardsModule::Get().OpenDailyLogin();
  handler.DrawAll();
  SetWidgetCanvas(kept);
  struct Case {
    std::string text;
    int kind;
    uint8_t mode;
  } cases[] = {
      {"每日登入好礼", 2, 1},     {"连续登入天数", 0, 1},      {"奖励内容", 0, 1},
      {"奖励限当天领取", 0, 1},   {"登入以凌晨0点为基准", 0, 1}, {"领取奖励", 2, 1},
      {std::string(46, ' '), 0, 0}, {"第 01 天可得到：", 0, 0}, {"铁盔X2", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<widget_test::Call> texts = canvas.Of("text");
    const auto t = std::find_if(texts.begin(), texts.end(), [&](const widget_test::Call& d) { return d.text == c.text; });
    ASSERT_NE(t, texts.end());
    EXPECT_EQ(t->kind, c.kind);
    EXPECT_EQ(t->mode, c.mode);
    EXPECT_TRUE(t->transparent);
  }
}

// The exchange rows as drawn: the count the player has over the count
// needed, red when short; the money, red when short; the reward count; an
// empty tab says so. The count hint shows under the mouse.
TEST_F(RewardsTest, ExchangeRowsDrawCountsMoneyAndHints) {
  widget_test::RecordingCanvas canvas;
  Tqm_WidgetCanvas* kept = SetWidgetCanvas(&canvas);
  for (int i = 0; i < 3; ++i) Put(3, kRequirementItem);
  TItem_Exchange window;
  window.Visible = true;
  window.SetTable({Entry(1, 1, 2, 900, 4), Entry(2, 1, 5, 1001), Entry(3, 2, 1, 0)});
  window.Paint();
  auto text = [&](const std::string& what) {
    for (const widget_test::Call& t : canvas.Of("text"))
      if (t.text == what) return t;
    return widget_test::Call{};
  };
  EXPECT_EQ(text("3/2").textColor, 0x001F);
  EXPECT_EQ(text("3/2").y, window.Top + 150);
  EXPECT_EQ(text("3/5").textColor, 0xF800);
  EXPECT_EQ(text("3/5").y, window.Top + 250);
  EXPECT_EQ(text("900").textColor, 0x001F);
  EXPECT_EQ(text("1001").textColor, 0xF800);
  EXPECT_EQ(text("X4").x, window.Left + 50 + 60 * 2);
  EXPECT_EQ(text("丹药").backColor, 0xF800) << "the current tab";
  EXPECT_EQ(text("道具").backColor, 0x0000);
  EXPECT_EQ(text("无兑换品项").text, "");
  // The exchange button follows the row's check.
  EXPECT_TRUE(window.ExchangeButtons[0]->Visible);
  EXPECT_FALSE(window.ExchangeButtons[1]->Visible);
  EXPECT_FALSE(window.ExchangeButtons[2]->Visible);
  // The hint of the second row's count text.
  canvas.calls.clear();
  handler.SetMousePos(window.Left + 31, window.Top + 251);
  window.Draw(handler);
  EXPECT_EQ(text("拥有数量/需求数量").y, window.Top + 230);
  // An empty tab.
  canvas.calls.clear();
  window.MouseDown({}, window.Left + 65 * 7 + 1, window.Top + 46);
  window.Paint();
  EXPECT_EQ(text("无兑换品项").x, window.Left + 232);
  EXPECT_FALSE(window.ExchangeButtons[0]->Visible);
  SetWidgetCanvas(kept);
}

// The exchange's title, filter box, other tabs, "+" and "=" and the filter
// hint are drawn wide and outlined; the current tab, the row texts, the
// empty-tab line and the row hints plain. Every text is keyed.
TEST_F(RewardsTest, ExchangeTextsAreOutlinedExceptTheCurrentTabAndTheRowTexts) {
  Put(3, kRequirementItem);
  ExchangeRec e = Entry(1, 1, 2, 900, 4);
  e.Conditions[0] = {1, 5};
  widget_test::RecordingCanvas canvas;
  Tqm_WidgetCanvas* kept = SetWidgetCanvas(&canvas);
  OpenItemExchange();
  TItem_Exchange& window = *RewardsView().ItemExchangeWindow();
  window.SetTable({e});
  const int32_t left = window.Left, top = window.Top;
  // On the filter box, on the first count text, on "需求条件".
  for (const TPoint& mouse : {TPoint{left + 21, top + 13}, TPoint{left + 31, top + 151}, TPoint{left + 31, top + 86}}) {
    handler.SetMousePos(mouse.X, mouse.Y);
    handler.DrawAll();
  }
  window.MouseDown({}, left + 65 * 7 + 1, top + 46);  // an empty tab
  handler.DrawAll();
  SetWidgetCanvas(kept);
  struct Case {
    std::string text;
    int kind;
    uint8_t mode;
  } cases[] = {
      {"自动筛选", 0, 1}, {"兑换介面", 2, 1}, {"丹药", 2, 1}, {"装备", 2, 0}, {"+", 2, 1},
      {"=", 2, 1}, {"自动筛选可兑换物品", 0, 1}, {"需求条件", 0, 0}, {"1/2", 0, 0}, {"900", 0, 0},
      {"X4", 0, 0}, {"拥有数量/需求数量", 0, 0}, {"上线时数5", 0, 0}, {"无兑换品项", 2, 0},
  };
  const std::vector<widget_test::Call> texts = canvas.Of("text");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The last drawing of each text: the first tab is the current one until
    // the press on the seventh.
    const auto t =
        std::find_if(texts.rbegin(), texts.rend(), [&](const widget_test::Call& d) { return d.text == c.text; });
    ASSERT_NE(t, texts.rend());
    EXPECT_EQ(t->kind, c.kind);
    EXPECT_EQ(t->mode, c.mode);
    EXPECT_TRUE(t->transparent);
  }
}

// The exchange's requirement and reward items and the daily login's items
// show their description once the mouse has rested on them 400 ms.
TEST_F(RewardsTest, TheRewardWindowsItemsAreDescribedAfterTheMouseRestsOnThem) {
  widget_test::RecordingCanvas canvas;
  Tqm_WidgetCanvas* kept = SetWidgetCanvas(&canvas);
  Tqm_ItemInfoForm& info = ItemsView().PlaceItemInfoPopup(std::make_unique<Tqm_ItemInfoForm>());
  globals.Keep(qm_NowTime);
  TItem_Exchange exchange;
  exchange.Visible = true;
  exchange.SetTable({Entry(1, 1, 2, 900, 4)});
  TDay_Login login;
  login.Visible = true;
  const TPoint e = exchange.Origin(), l = login.Origin();
  const struct {
    const char* what;
    Tqm_Form* window;
    int32_t x, y;  // a point of the item on the screen
  } cases[] = {
      {"requirement", &exchange, e.X + 22 + 18, e.Y + 107 + 18},
      {"reward", &exchange, e.X + 55 * 3 + 18, e.Y + 107 + 18},
      {"daily login item", &login, l.X + 240 + 18, l.Y + 387 + 18},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    handler.SetPopup(nullptr);
    handler.SetMousePos(c.x, c.y);
    qm_NowTime = 10000;
    c.window->Draw(handler);
    handler.HoverTransition();  // the mouse comes onto the item
    qm_NowTime += 400;
    c.window->Draw(handler);
    handler.HoverTransition();
    EXPECT_EQ(handler.Popup, nullptr) << "not yet after 400 ms";
    qm_NowTime += 1;
    c.window->Draw(handler);
    handler.HoverTransition();
    EXPECT_EQ(handler.Popup, &info);
    handler.SetMousePos(0, 0);
    c.window->Draw(handler);
    handler.HoverTransition();  // the mouse leaves the item
  }
  SetWidgetCanvas(kept);
}

// The gift window shows the words of its page with their counts and
// allotments; only that page's plus and minus buttons show, and they move
// balls.
TEST_F(RewardsTest, GiftWindowDrawsItsPageAndItsButtonsMoveBalls) {
  widget_test::RecordingCanvas canvas;
  Tqm_WidgetCanvas* kept = SetWidgetCanvas(&canvas);
  TB_ChangeGiftForm window;
  window.LoadGiftWordCounts(std::string("\x09\x05\x00", 3));
  window.SetGiftPage(1);
  EXPECT_TRUE(window.PlusButtons[8]->Visible);
  EXPECT_TRUE(window.MinusButtons[13]->Visible);
  EXPECT_FALSE(window.PlusButtons[6]->Visible);
  EXPECT_FALSE(window.MinusButtons[14]->Visible);
  window.PlusButtons[8]->OnMouseDown();
  window.PlusButtons[8]->OnMouseDown();
  window.MinusButtons[8]->OnMouseDown();
  EXPECT_EQ(window.Counts[8], 4u);
  EXPECT_EQ(window.Allotments[8], 1u);
  window.Paint();
  const int32_t y = window.Top + 87 + 37;
  std::vector<std::string> row;
  for (const widget_test::Call& t : canvas.Of("text"))
    if (t.y == y && t.x < window.Left + 300) row.push_back(t.text);
  EXPECT_EQ(row, (std::vector<std::string>{LotteryWordText(8), "4", "1"}));
  bool page = false;
  for (const widget_test::Call& t : canvas.Of("text"))
    page = page || (t.text == "2" && t.x == window.Left + 247 && t.y == window.Top + 340);
  EXPECT_TRUE(page);
  window.SetGiftPage(3);
  EXPECT_TRUE(window.PlusButtons[21]->Visible);
  EXPECT_FALSE(window.PlusButtons[20]->Visible);
  SetWidgetCanvas(kept);
}

// ---- card sets --------------------------------------------------------------------------

CardSetRec CardSet(uint16_t id, const char* name, std::vector<uint16_t> cards) {
  CardSetRec s;
  s.Id = id;
  s.Name = name;
  for (size_t i = 0; i < cards.size(); ++i) s.Cards[i] = cards[i];
  s.Reward1Id = kRewardItem;
  s.Reward1Count = 2;
  s.Money = 500;
  s.Description = "四神";
  return s;
}

std::string CardFile(const std::vector<std::string>& records, uint16_t stated) {
  std::string file("\x00\x00", 2);
  file.push_back(static_cast<char>(stated & 0xFF));
  file.push_back(static_cast<char>(stated >> 8));
  for (const std::string& r : records) file += r;
  return file;
}

TEST(CardSetTables, TextRecordsConvertAndBrokenOnesAreLeftOut) {
  const CardSetRec set = CardSet(1, "四神套组", {kCardA, kCardB});
  const std::string good = EncodeCardSetRecord(set);
  ASSERT_EQ(good.size(), kCardSetTextSize);
  // A card id above 65535 is a broken record: left out with one warning.
  CardSetRec wide = set;
  std::string broken = EncodeCardSetRecord(wide);
  const std::string big = "70000";
  broken[27] = static_cast<char>(big.size());
  broken.replace(28, big.size(), big);
  // A text that is no number reads 0.
  std::string word = good;
  word[27 + 11] = 3;
  word.replace(28 + 11, 3, "abc");
  const std::vector<CardSetRec> sets = ReadCardSetTable(CardFile({good, broken, word}, 900));
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0].Name, "四神套组");
  EXPECT_EQ(sets[0].Cards[0], kCardA);
  EXPECT_EQ(sets[0].Reward1Count, 2);
  EXPECT_EQ(sets[0].Money, 500);
  EXPECT_EQ(sets[0].Description, "四神");
  EXPECT_EQ(sets[1].Cards[1], 0);

  const CardBonusRec bonus{0, 5, 6, 3, 7, 4};
  const std::vector<CardBonusRec> bonuses = ReadCardBonusTable(CardFile({EncodeCardBonusRecord(bonus)}, 3));
  ASSERT_EQ(bonuses.size(), 1u);
  EXPECT_EQ(CardBonusLineText(bonuses[0]), "完成  5套　臂力+3_胆识+4");
  EXPECT_EQ(CardBonusLineText(CardBonusRec{0, 12, 1, 9, 0, 0}), "完成 12套　最大精+9");
  EXPECT_EQ(CardBonusLineText(CardBonusRec{0, 100, 23, 1, 0, 0}), "完成100套　抗一般毒+1");
  EXPECT_FALSE(IsCardItem(16100));
  EXPECT_TRUE(IsCardItem(16101));
  EXPECT_TRUE(IsCardItem(16500));
  EXPECT_FALSE(IsCardItem(16501));
}

TEST_F(RewardsTest, CardSetCountsLinesAndGoldBonuses) {
  TCard_System window;
  window.SetTables({CardSet(1, "四神套组", {kCardA, kCardB}), CardSet(2, "空套组", {})},
                   {CardBonusRec{0, 1, 6, 3, 0, 0}, CardBonusRec{0, 2, 7, 4, 0, 0}});
  collected = {1};  // set position 0, card 1
  EXPECT_EQ(window.CardCount(0), 2);
  EXPECT_EQ(window.CollectedCount(0), 1);
  EXPECT_EQ(window.SetLineText(0), "四神套组                1/2");
  EXPECT_EQ(window.SetLineText(1), "空套组") << "a set without cards counts as complete";
  EXPECT_EQ(window.CompletedSetCount(), 1);
  std::vector<std::string> lines = window.BonusLines();
  EXPECT_EQ(lines[0], "[[[fontcolor=Gold]]]完成  1套　臂力+3");
  EXPECT_EQ(lines[1], "完成  2套　胆识+4");
  collected = {1, 2};
  lines = window.BonusLines();
  EXPECT_EQ(lines[0], "[[[fontcolor=Gold]]]完成  1套　臂力+3") << "the mark is put in front once";
  EXPECT_EQ(lines[1], "[[[fontcolor=Gold]]]完成  2套　胆识+4");
  EXPECT_EQ(window.SetLineText(0), "四神套组");
}

TEST_F(RewardsTest, CardSetClaimAndInsert) {
  TCard_System window;
  window.SetTables({CardSet(1, "四神套组", {kCardA, kCardB}), CardSet(2, "凤凰套组", {kCardC})}, {});
  // Claim: one card missing, then complete, then claimed.
  window.ClaimSetReward();
  EXPECT_EQ(LastNote(), "套卡尚未搜集完成");
  collected = {1, 2};
  window.ClaimSetReward();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"0C 04 01 00"});
  claimed = {1};
  window.ClaimSetReward();
  EXPECT_EQ(LastNote(), "奖励已经领过了");

  // The album: cards of container 3 in slot order, not the other items.
  sent.clear();
  collected = {1};
  Put(3, kCardC);
  Put(3, kRequirementItem);
  Put(3, kCardB);
  Put(3, kCardA);
  window.FillAlbum();
  EXPECT_EQ(window.AlbumCards[0].ItemId, kCardC);
  EXPECT_EQ(window.AlbumCards[1].ItemId, kCardB);
  EXPECT_EQ(window.AlbumScrollCount, 3);
  window.AlbumCardDblClick(0);
  EXPECT_EQ(LastNote(), "Phoenix卡不属于四神套组");
  window.AlbumCardDblClick(2);
  EXPECT_EQ(LastNote(), "青龙卡已经存在于四神套组中");
  window.AlbumCardDblClick(1);
  EXPECT_EQ(WindowOpened(), "yesno:你确定要把[白虎卡]加入[四神套组]");
  Answer(1);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"0C 05 01 00 02"});

  // Sorting shows the highest card ids first, the empty places last.
  role.Bags = {};
  role.UsedSlots = {};
  role.ItemCounts = {};
  Put(3, kCardA);
  Put(3, kCardC);
  Put(3, kCardB);
  window.FillAlbum();
  window.SortClick();
  EXPECT_EQ(window.AlbumCards[static_cast<size_t>(window.AlbumOrder[0])].ItemId, kCardC);
  EXPECT_EQ(window.AlbumCards[static_cast<size_t>(window.AlbumOrder[1])].ItemId, kCardB);
  EXPECT_EQ(window.AlbumCards[static_cast<size_t>(window.AlbumOrder[2])].ItemId, kCardA);
  EXPECT_EQ(window.AlbumCards[static_cast<size_t>(window.AlbumOrder[3])].ItemId, 0);

  // Search: by card name, letters in any case; no match lists every set.
  window.SearchText = "phoenix";
  window.SearchClick();
  ASSERT_EQ(window.ListedPositions, std::vector<int32_t>{1});
  EXPECT_EQ(window.GetSelectedSet()->Id, 2);
  window.SearchText = "麒麟";
  window.SearchClick();
  EXPECT_EQ(LastNote(), "找不到需要麒麟的套组");
  EXPECT_EQ(window.ListedPositions.size(), 2u);
}

// The sets page as drawn: the list lines with their counts, collected and
// missing card places, the album in the sort order, the rewards, and a
// double click on an album card asks to put it in; the bonus page shows the
// bonus lines instead of the album.
TEST_F(RewardsTest, CardWindowDrawsTheSetsPageAndTakesAlbumDoubleClicks) {
  widget_test::RecordingCanvas canvas;
  canvas.names = {{"Card_R1", 71}, {"Card_R2", 72}, {"Card_Tk", 73}};
  Tqm_WidgetCanvas* kept = SetWidgetCanvas(&canvas);
  TCard_System window;
  window.Visible = true;
  window.SetTables({CardSet(1, "四神套组", {kCardA, kCardB}), CardSet(2, "凤凰套组", {kCardC})},
                   {CardBonusRec{0, 1, 6, 3, 0, 0}});
  collected = {1, 17};
  Put(3, kCardA);
  Put(3, kCardB);
  window.SortClick();  // nothing carried yet: the order stays
  window.Draw(handler);
  EXPECT_EQ(window.SetList->Items,
            (std::vector<std::string>{"四神套组                1/2", "凤凰套组"}));
  std::vector<std::pair<int32_t, int32_t>> frames;
  for (const widget_test::Call& r : canvas.Of("rect"))
    if (r.index == 71 || r.index == 72) frames.push_back({r.index, r.x - window.Left});
  EXPECT_EQ(frames, (std::vector<std::pair<int32_t, int32_t>>{{71, 326}, {72, 376}}));
  std::vector<int32_t> items;
  for (const widget_test::Call& i : canvas.Of("item")) items.push_back(i.index);
  EXPECT_EQ(items, (std::vector<int32_t>{kCardA, kCardB, kCardA, kCardB, kRewardItem}));
  int ticks = 0;
  for (const widget_test::Call& p : canvas.Of("pic")) ticks += p.index == 73 ? 1 : 0;
  EXPECT_EQ(ticks, 1) << "the complete set's line";
  bool money = false;
  for (const widget_test::Call& t : canvas.Of("text")) money = money || t.text == "x500";
  EXPECT_TRUE(money);
  // The second album place holds the second card: a double click there asks.
  ASSERT_EQ(window.ShownAlbum.size(), 2u);
  handler.SetMousePos(window.Left + 345 + 10, window.Top + 318 + 10);
  window.DblClick();
  EXPECT_EQ(WindowOpened(), "yesno:你确定要把[白虎卡]加入[四神套组]");
  // Coming onto a card shows its description once; resting there does not
  // show it again, leaving and coming back does.
  Tqm_ItemInfoForm& info = ItemsView().PlaceItemInfoPopup(std::make_unique<Tqm_ItemInfoForm>());
  window.Draw(handler);
  EXPECT_EQ(handler.Popup, &info);
  handler.SetPopup(nullptr);
  window.Draw(handler);
  EXPECT_EQ(handler.Popup, nullptr);
  handler.SetMousePos(window.Left + 5, window.Top + 5);
  window.Draw(handler);
  handler.SetMousePos(window.Left + 326 + 10, window.Top + 194 + 10);  // the set's first place
  window.Draw(handler);
  EXPECT_EQ(handler.Popup, &info);
  handler.SetPopup(nullptr);
  // The bonus page draws no album and lists the reached bonus in gold.
  window.BonusPageClick();
  canvas.calls.clear();
  window.Draw(handler);
  EXPECT_TRUE(canvas.Of("item").empty());
  ASSERT_EQ(window.BonusList->Items.size(), 1u);
  EXPECT_EQ(window.BonusList->Items[0], "[[[fontcolor=Gold]]]完成  1套　臂力+3");
  SetWidgetCanvas(kept);
}

TEST_F(RewardsTest, ARewardThatIsACardSitsWhereTheCardsDo) {
  widget_test::RecordingCanvas canvas;
  Tqm_WidgetCanvas* kept = SetWidgetCanvas(&canvas);
  struct Row {
    uint16_t reward1, reward2;
    std::vector<std::pair<int32_t, int32_t>> at;  // the two icons, relative to the window
  };
  const Row rows[] = {{kCardC, kRewardItem, {{586, 323}, {583, 361}}}, {kRewardItem, kCardC, {{583, 321}, {586, 363}}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.reward1);
    CardSetRec set = CardSet(1, "四神套组", {kCardA});
    set.Reward1Id = row.reward1;
    set.Reward2Id = row.reward2;
    set.Reward2Count = 1;
    TCard_System window;
    window.Visible = true;
    window.SetTables({set}, {});
    canvas.calls.clear();
    window.Draw(handler);
    std::vector<std::pair<int32_t, int32_t>> at;
    for (const widget_test::Call& i : canvas.Of("item"))
      if (i.index != kCardA) at.push_back({i.x - window.Left, i.y - window.Top});
    EXPECT_EQ(at, row.at);
  }
  SetWidgetCanvas(kept);
}

// The album's twenty places show the first 42 x 42 pixels of their frame
// picture; the reward and money boxes show theirs whole.
TEST_F(RewardsTest, TheAlbumPlacesShowTheTopLeftOfTheirFrame) {
  widget_test::RecordingCanvas canvas;
  canvas.names = {{"Box001", 74}};
  Tqm_WidgetCanvas* kept = SetWidgetCanvas(&canvas);
  TCard_System window;
  window.Visible = true;
  window.SetTables({CardSet(1, "四神套组", {kCardA})}, {});
  window.Draw(handler);
  std::vector<std::pair<int32_t, int32_t>> places, expected, boxes;
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 5; ++c) expected.push_back({305 + 40 * c, 318 + 40 * r});
  for (const widget_test::Call& f : canvas.Of("rect")) {
    if (f.index != 74) continue;
    places.push_back({f.x - window.Left, f.y - window.Top});
    EXPECT_EQ((std::array<int32_t, 4>{f.rect.Left, f.rect.Top, f.rect.Right, f.rect.Bottom}),
              (std::array<int32_t, 4>{0, 0, 42, 42}));
  }
  EXPECT_EQ(places, expected);
  for (const widget_test::Call& p : canvas.Of("pic"))
    if (p.index == 74) boxes.push_back({p.x - window.Left, p.y - window.Top});
  EXPECT_EQ(boxes, (std::vector<std::pair<int32_t, int32_t>>{{581, 319}, {581, 399}}));
  SetWidgetCanvas(kept);
}

// On the sets page the sort button's "s" stands at the button's left edge
// on its bottom, and the rewards' heading runs down one character a line,
// the full-width space's cell between.
TEST_F(RewardsTest, TheSortCaptionAndTheRewardsHeadingOfTheSetsPage) {
  widget_test::RecordingCanvas canvas;
  Tqm_WidgetCanvas* kept = SetWidgetCanvas(&canvas);
  TCard_System window;
  window.SetVisible(true);
  window.SetTables({CardSet(1, "四神套组", {kCardA})}, {});
  window.Draw(handler);
  struct Drawn {
    int32_t x, y, wrap;
    bool operator==(const Drawn&) const = default;
  };
  const struct {
    const char* text;
    std::vector<Drawn> drawn;  // relative to the window
  } cases[] = {
      {"s", {{515, 317 + 12 - 15, 12}}},
      {"奖", {{560, 350, 20}}},
      {"　", {{560, 370, 20}}},
      {"励", {{560, 390, 20}}},
  };
  for (const auto& c : cases) {
    std::vector<Drawn> drawn;
    for (const widget_test::Call& t : canvas.Of("text"))
      if (t.text == c.text) drawn.push_back({t.x - window.Left, t.y - window.Top, t.wrapWidth});
    EXPECT_EQ(drawn, c.drawn) << c.text;
  }
  SetWidgetCanvas(kept);
}

TEST_F(RewardsTest, AlbumTakesOnlyTheFirst300SlotsOfTheThirdContainer) {
  TCard_System window;
  for (int i = 0; i < 300; ++i) Put(3, i < 23 ? kCardA : 1001);
  Put(3, kCardB);  // slot 300
  window.FillAlbum();
  EXPECT_EQ(window.AlbumScrollCount, 23 / 5 + 3);
  for (const CardImage& card : window.AlbumCards) EXPECT_NE(card.ItemId, kCardB);
}

// ---- the gift window and the word trade ---------------------------------------------

TEST_F(RewardsTest, GiftWindowBallsPagesAndExchange) {
  TB_ChangeGiftForm& gifts = OpenGiftForm();
  gifts.LoadGiftWordCounts(EncodeWordRecords({{3, 5}, {15, 1}, {18, 2}}));
  gifts.AddGiftBall(2);
  gifts.AddGiftBall(2);
  gifts.AddGiftBall(2);
  gifts.AddGiftBall(0);  // count 0: nothing
  gifts.RemoveGiftBall(1);
  EXPECT_EQ(gifts.Counts[2], 2u);
  EXPECT_EQ(gifts.Allotments[2], 3u);
  gifts.ResetGiftAllocation();
  EXPECT_EQ(gifts.Counts[2], 5u);
  EXPECT_EQ(gifts.Allotments[2], 0u);
  // Pages: four, the last holding only word 22; the ends do nothing.
  gifts.GiftPageBack();
  EXPECT_EQ(gifts.Page, 0);
  gifts.SetGiftPage(3);
  EXPECT_EQ(gifts.ShownWords, std::vector<int>{21});
  gifts.GiftPageForward();
  EXPECT_EQ(gifts.Page, 3);
  // A gift whose rule is not met says so and asks nothing.
  gifts.ClickGift(1);
  EXPECT_EQ(LastNote(), "兑换球数不足");
  EXPECT_EQ(WindowOpened(), "");
  // Gift 11 (word 15): the question, then the request; the ball is spent.
  gifts.AddGiftBall(14);
  gifts.ClickGift(11);
  EXPECT_EQ(WindowOpened(), "yesno:确定要兑换《游龙刀》");
  Answer(1);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A2 02 10 0F 01 00"});
  EXPECT_EQ(gifts.Allotments[14], 0u);
  // The golden tool set: the tool's name chooses the code.
  sent.clear();
  for (int i : {5, 6, 12, 13}) {
    gifts.Counts[static_cast<size_t>(i)] = 1;
    gifts.AddGiftBall(i);
  }
  gifts.ToolChoiceEntered(true, "黄金斧头");
  Answer(1);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A2 02 0C 06 01 00 07 01 00 0D 01 00 0E 01 00"});
  // A new word list discards the allotments.
  gifts.AddGiftBall(2);
  gifts.LoadGiftWordCounts(EncodeWordRecords({{3, 1}}));
  EXPECT_EQ(gifts.Allotments[2], 0u);
  EXPECT_EQ(gifts.Counts[2], 1u);
}

TEST_F(RewardsTest, TheGoldenToolIsPickedFromTheListOfTheSixTools) {
  TB_ChangeGiftForm& gifts = OpenGiftForm();
  for (int i : {5, 6, 12, 13}) {
    gifts.Counts[static_cast<size_t>(i)] = 1;
    gifts.AddGiftBall(i);
  }
  gifts.ClickGift(kGoldenToolGift);
  EXPECT_EQ(WindowOpened(), "name:黄金工具组");
  ASSERT_NE(DrelTextInputForm, nullptr);
  std::vector<std::string> tools;
  for (int t = 0; t < kLotteryToolCount; ++t) tools.push_back(LotteryToolName(t));
  EXPECT_EQ(DrelTextInputForm->Suggestions, tools);
  // A second click while the window is open asks nothing more.
  TDrel_TextInputForm* asked = DrelTextInputForm;
  gifts.ClickGift(kGoldenToolGift);
  EXPECT_EQ(DrelTextInputForm, asked);
  // The picked tool fills the editor; OK asks for the exchange.
  DrelTextInputForm->TakeEntry(0);
  DrelTextInputForm->Confirm();
  EXPECT_EQ(WindowOpened(), "yesno:确定要兑换" + LotteryToolName(0));
  Answer(1);
  const std::vector<std::string> sentNow = SentHex();
  ASSERT_EQ(sentNow.size(), 1u);
  EXPECT_EQ(sentNow[0].rfind("A2 02 ", 0), 0u) << sentNow[0];
}

TEST_F(RewardsTest, KingCardChoiceSendsTheWordAndSpendsWord18) {
  LotteryView lottery;
  TB_ChangeGiftForm& gifts = OpenGiftForm();
  gifts.Counts[17] = 2;
  OpenChooseWordForm();
  TB_ChooseWordForm* first = lottery.WordChoiceWindow();
  OpenChooseWordForm();
  EXPECT_EQ(lottery.WordChoiceWindow(), first) << "an open choice stays";
  ConfirmChooseWord();
  EXPECT_EQ(LastNote(), "请选择所要的字");
  EXPECT_TRUE(sent.empty());
  lottery.WordChoiceWindow()->ChosenText = "剑";
  ConfirmChooseWord();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A2 03 10"});
  EXPECT_EQ(gifts.Counts[17], 1u);
  EXPECT_EQ(lottery.WordChoiceWindow(), nullptr);
}

TEST_F(RewardsTest, WordTradeOffersMoneyAndSteps) {
  TB_ChangeWordForm& trade = OpenWordTradeForm();
  EXPECT_EQ(trade.Names[0], "我");
  trade.LoadTradeOwnWords(EncodeWordRecords({{1, 5}, {15, 2}}));
  trade.AskTradeWordAmount(0);
  EXPECT_EQ(input.Prompt, "请输入《福》字的数量(0~5)");
  Type(true, 6);
  EXPECT_EQ(LastNote(), "数字已超过上限");
  EXPECT_TRUE(sent.empty());
  trade.AskTradeWordAmount(0);
  Type(true, 3);
  trade.AskTradeWordAmount(14);
  Type(true, 2);
  EXPECT_EQ(trade.Rows[0][0], "福x 3");
  trade.AskTradeWordAmount(0);
  Type(true, 0);
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"A2 06 01 03 00", "A2 06 01 03 00 0F 02 00", "A2 06 0F 02 00"}));
  sent.clear();
  trade.AskTradeWordAmount(14);
  Type(true, 0);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A2 06"}) << "no word offered";
  // Money above 2^31 is shown unsigned.
  sent.clear();
  role.FMoney = 3000000000u;
  trade.AskTradeMoney();
  EXPECT_EQ(input.Prompt, "请输入金钱(0~3000000000)");
  Type(true, 700);
  EXPECT_EQ(trade.Money[0], "700");
  trade.ConfirmWordTradeSide();
  trade.TradeWordSide();
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"A2 0B BC 02 00 00", "A2 07", "A2 08"}));
  EXPECT_FALSE(trade.OwnOfferOpen);
  sent.clear();
  CancelWordTrade();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A2 09"});
  EXPECT_EQ(LotteryView().WordTradeWindow(), nullptr);
}

// A prompt answered after its window went answers into nothing: the trade
// ended by the server while an amount was asked, the exchange closed while a
// quantity was asked.
TEST_F(RewardsTest, APromptAnsweredAfterItsWindowWentDoesNothing) {
  TB_ChangeWordForm& trade = OpenWordTradeForm();
  trade.LoadTradeOwnWords(EncodeWordRecords({{1, 5}}));
  trade.AskTradeWordAmount(0);
  CloseWordTradeForm();
  Type(true, 3);
  Put(3, kRequirementItem);
  OpenItemExchange();
  RewardsView().ItemExchangeWindow()->SetTable({Entry(7, 1, 1, 0)});
  RewardsView().ItemExchangeWindow()->ExchangeButtonDown(0);
  RewardsView().ItemExchangeWindow()->CloseClick();
  Enter("2");
  EXPECT_TRUE(sent.empty());
}

// The trade window as drawn and pressed: the partner's confirmed step in its
// second frame, the rows of both lists, and the own side's list row, money,
// confirm and trade buttons.
TEST_F(RewardsTest, TradeWindowDrawsBothSidesAndTakesTheOwnButtons) {
  widget_test::RecordingCanvas canvas;
  canvas.names = {{"clrball6", 61}, {"clrball7", 61}, {"clrball1", 62}, {"clrball2", 62}};
  Tqm_WidgetCanvas* kept = SetWidgetCanvas(&canvas);
  TB_ChangeWordForm& trade = OpenWordTradeForm();
  ShowWordTradeForm();
  trade.LoadTradeOwnWords(EncodeWordRecords({{2, 4}}));
  trade.Names[1] = "阿青";
  trade.Money[1] = "1500";
  trade.SetPartnerWord(15, 2);
  trade.Confirmed[1] = true;
  trade.Draw(handler);
  std::vector<std::pair<int32_t, int32_t>> frames;  // picture, source left
  for (const widget_test::Call& r : canvas.Of("rect"))
    if (r.index == 61 || r.index == 62) frames.push_back({r.index, r.rect.Left});
  EXPECT_EQ(frames, (std::vector<std::pair<int32_t, int32_t>>{{61, 0}, {62, 0}, {61, 70}, {62, 0}}));
  EXPECT_EQ(trade.Lists[1]->GetRow(15).Text, "剑x 2");
  bool partner = false;
  for (const widget_test::Call& t : canvas.Of("text"))
    partner = partner || (t.text == "1500" && t.x == trade.Left + 326 && t.y == trade.Top + 285);
  EXPECT_TRUE(partner);
  // A click on an own row asks its amount; the money box asks the money.
  trade.Lists[0]->OnRowClick(1);
  EXPECT_EQ(input.Prompt, "请输入《禄》字的数量(0~4)");
  Type(true, 4);
  trade.MouseDown({}, trade.Left + 60, trade.Top + 290);
  EXPECT_EQ(input.Prompt, "请输入金钱(0~1000)");
  Type(true, 10);
  trade.MouseDown({}, trade.Left + 150, trade.Top + 340);
  EXPECT_FALSE(trade.Traded[0]) << "the trade button waits for the confirmation";
  trade.MouseDown({}, trade.Left + 60, trade.Top + 340);
  trade.MouseDown({}, trade.Left + 150, trade.Top + 340);
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"A2 06 02 04 00", "A2 0B 0A 00 00 00", "A2 07", "A2 08"}));
  canvas.calls.clear();
  trade.Draw(handler);
  EXPECT_FALSE(trade.Lists[0]->Enabled) << "the own list is locked once confirmed";
  frames.clear();
  for (const widget_test::Call& r : canvas.Of("rect"))
    if (r.index == 61 || r.index == 62) frames.push_back({r.index, r.rect.Left});
  EXPECT_EQ(frames, (std::vector<std::pair<int32_t, int32_t>>{{61, 70}, {62, 70}, {61, 70}, {62, 0}}));
  SetWidgetCanvas(kept);
}

}  // namespace rewards_test

namespace rewards_test {

// The sample tree's reward tables load whole.
TEST(RewardTablesGenerated, LoadIntoTheWindows) {
  const std::string root = ::testing::TempDir() + "rewards_tables_" + std::to_string(::getpid());
  std::filesystem::remove_all(root);
  test_support::LinkAllFamilies(root);
  const std::string kept = platform::ProgramFolder();
  platform::SetProgramFolder(root);
  TItem_Exchange exchange;
  exchange.LoadTable();
  TCard_System cards;
  cards.LoadCardTables();
  platform::SetProgramFolder(kept);
  std::filesystem::remove_all(root);
  EXPECT_EQ(exchange.Table.size(), 10u);
  EXPECT_EQ(exchange.ShownList.size(), 4u) << "tab 1";
  for (int tab = 1; tab <= kExchangeTabCount; ++tab) {
    bool found = false;
    for (const ExchangeRec& e : exchange.Table) found = found || e.Tab == tab;
    EXPECT_TRUE(found) << "tab " << tab;
  }
  ASSERT_EQ(cards.Sets.size(), 4u);
  EXPECT_EQ(cards.Sets[0].Name, "四神套组");
  EXPECT_EQ(cards.CardCount(2), 12);
  EXPECT_EQ(cards.Sets[3].Id, 4);
  EXPECT_EQ(cards.Bonuses.size(), 3u);
  EXPECT_EQ(CardBonusLineText(cards.Bonuses[1]), "完成  2套　臂力+3_胆识+3");
}

}  // namespace rewards_test
