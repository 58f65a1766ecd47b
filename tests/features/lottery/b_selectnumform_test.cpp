// The ticket window: the cell rules of each kind, the compose thresholds and
// listing order, the builder's stop, the refusals, the purchase bytes and
// the one end of the NPC action that opened the window.
#include "lottery_fixture.h"

#include <functional>

#include "graphics/kits/b_combobox.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_label.h"
#include "graphics/widgets/qm_pictbutton.h"
#include "support/views/lottery_view.h"

namespace b_selectnumform_test {

using lotto::Group;

class TicketForm : public LotteryTest {
 public:
  // Picks the numbers into the cells of a list, one after the other, from
  // the first value of the list.
  void Pick(int32_t firstValue, std::initializer_list<uint8_t> numbers) {
    // A cell is addressed by one value, the start of its list plus its index. The main list starts
    // at 0, group two at 50 and the preferred numbers at 100, so value 58 is the ninth cell of
    // group two.
    int32_t v = firstValue;
    for (uint8_t n : numbers) Ticket().SetCellNumber(v++, n);
  }
  void Numbers(uint8_t kind, int32_t firstValue, uint8_t from, uint8_t to) {
    TB_SelectNumForm& t = Ticket();
    // The tab is clicked only when the kind really changes, so numbers already picked in the same
    // kind are not touched.
    if (t.TicketKind != kind) t.KindTabClick(kind);
    int32_t v = firstValue;
    // The counter is wider than the numbers, so the loop would end even for to = 255.
    for (uint32_t n = from; n <= to; ++n) t.SetCellNumber(v++, static_cast<uint8_t>(n));
  }
};

TEST_F(TicketForm, OwnNumbersRefuseADuplicateInAnotherSlot) {
  TB_SelectNumForm& t = Ticket();
  t.SetCellNumber(1, 17);
  // The refused number leaves slot 3 empty and slot 1 keeps its 17.
  t.SetCellNumber(3, 17);
  EXPECT_EQ(LastNote(), "这个数字你已经选了");
  EXPECT_EQ(t.FirstNumbers, (std::vector<uint8_t>{0, 17, 0, 0, 0, 0}));
  const size_t notesBefore = NoteCount();
  // A slot is not compared with itself, so choosing its own number again is no duplicate and gives
  // no note.
  t.SetCellNumber(1, 17);  // the same slot again
  EXPECT_EQ(NoteCount(), notesBefore);
  // Zero empties the slot. The list keeps its six places here, unlike the wheels, where a removed
  // number closes the gap.
  t.SetCellNumber(1, 0);
  EXPECT_EQ(t.FirstNumbers, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0}));
}

TEST_F(TicketForm, SmartWheelMovesANumberBetweenItsLists) {
  TB_SelectNumForm& t = Ticket();
  t.KindTabClick(SmartWheel);
  Pick(0, {5, 8, 11});  // excluded
  // The number 8 leaves the middle of the excluded list, so 11 moves up from the third cell to the
  // second, and the third becomes the one empty cell offered for the next pick.
  Pick(100, {8});       // preferred: taken out of the excluded list
  EXPECT_EQ(t.FirstNumbers, (std::vector<uint8_t>{8}));
  EXPECT_EQ(t.SecondNumbers, (std::vector<uint8_t>{5, 11}));
  EXPECT_TRUE(t.NumberCells[2]->Visible);  // the empty cell after 11
  EXPECT_FALSE(t.NumberCells[3]->Visible);
  // The tile is cut from a strip at 25 pixels for each number, so the offset tells which number a
  // cell shows; offset 0 is the empty tile.
  EXPECT_EQ(t.NumberCells[1]->SourceRect.Left, 25 * 11);
  EXPECT_EQ(t.NumberCells[2]->SourceRect.Left, 0);
}

TEST_F(TicketForm, RemovingAFullWheelNumberClosesTheGap) {
  TB_SelectNumForm& t = Ticket();
  t.KindTabClick(FullWheel);
  Pick(0, {3, 9, 20, 31, 44});
  // Five numbers show six cells, because one empty cell always follows the last number as long as
  // there is room.
  ASSERT_TRUE(t.NumberCells[5]->Visible);
  t.SetCellNumber(1, 0);
  EXPECT_EQ(t.FirstNumbers, (std::vector<uint8_t>{3, 20, 31, 44}));
  EXPECT_EQ(t.NumberCells[1]->SourceRect.Left, 25 * 20);
  EXPECT_EQ(t.NumberCells[3]->SourceRect.Left, 25 * 44);
  EXPECT_EQ(t.NumberCells[4]->SourceRect.Left, 0);  // the fifth cell shows empty
  EXPECT_TRUE(t.NumberCells[4]->Visible);
  EXPECT_FALSE(t.NumberCells[5]->Visible);
}

TEST_F(TicketForm, GroupWheelGroupsStopAtTwentyOneAndGroupTwoFollowsGroupOne) {
  TB_SelectNumForm& t = Ticket();
  // With 21 numbers the group is full, so no empty cell follows and a value for the 22nd has no
  // effect.
  Numbers(GroupWheel, 0, 1, 21);
  EXPECT_EQ(t.FirstNumbers.size(), 21u);
  EXPECT_FALSE(t.NumberCells[21]->Visible);
  t.SetCellNumber(21, 30);  // no cell for a 22nd number
  EXPECT_EQ(t.FirstNumbers.size(), 21u);
  // Removing the last number brings back the empty cell at index 20, and the label of group two is
  // placed 30 below that cell.
  t.SetCellNumber(20, 0);
  EXPECT_EQ(t.SecondGroupLabel->Top, t.NumberCells[20]->Top + 30);
  Pick(50, {40, 41, 42, 43, 44, 45, 46, 47});
  // A row holds eight cells, so index 8 is the first of the second row: 25 from the label to the
  // cells and 27 for one row.
  EXPECT_EQ(t.SecondCells[8]->Top, t.SecondGroupLabel->Top + 25 + 27);
  // Picking a group-1 number into group 2 moves it.
  t.SetCellNumber(58, 5);
  EXPECT_EQ(std::count(t.FirstNumbers.begin(), t.FirstNumbers.end(), 5), 0);
  EXPECT_EQ(t.SecondNumbers.back(), 5);
}

TEST_F(TicketForm, ComposeListsDirectlyOrThroughTheBuilder) {
  struct Case {
    const char* what;
    uint8_t kind;
    std::vector<uint8_t> first, second;  // main grid (or preferred), second list
    uint8_t pick;
    bool threaded;
    size_t rows;
    const char* firstRow;
  };
  std::vector<uint8_t> twelve, thirteen, avail12, avail14;
  for (uint8_t n = 1; n <= 12; ++n) twelve.push_back(n);
  for (uint8_t n = 1; n <= 13; ++n) thirteen.push_back(n);
  // Listings of up to 924 groups are made at once, those of 1716 go through the builder. The first
  // case is given unsorted and must come out sorted. In the smart case nothing is excluded, so 49
  // - 1 = 48 numbers are available and five of them are chosen: 1712304 groups.
  const Case cases[] = {
      {"full 6", FullWheel, {9, 3, 40, 12, 7, 25}, {}, 0, false, 1, "03 ,07 ,09 ,12 ,25 ,40"},
      {"full 12", FullWheel, twelve, {}, 0, false, 924, "01 ,02 ,03 ,04 ,05 ,06"},
      {"full 13", FullWheel, thirteen, {}, 0, true, 1716, "01 ,02 ,03 ,04 ,05 ,06"},
      {"smart 1 of 48", SmartWheel, {30}, {}, 0, true, 1712304, "30 ,01 ,02 ,03 ,04 ,05"},
  };
  for (const Case& c : cases) {
    // The same window serves all cases, so the exact row counts below also require that the rows
    // of the case before are gone.
    TB_SelectNumForm& t = Ticket();
    t.KindTabClick(c.kind);
    if (c.kind == SmartWheel) {
      t.ComposeSmartWheel(c.first, c.second);
    } else {
      t.ComposeFullWheel(c.first);
    }
    // This must be asked before DrainBuilder, which runs the listing to its end.
    EXPECT_EQ(t.Composing(), c.threaded) << c.what;
    if (c.threaded) {
      EXPECT_TRUE(t.StopButton->Visible && !t.ComposeButton->Visible) << c.what;
    }
    DrainBuilder(t);
    EXPECT_EQ(t.GroupList->GroupCount(), c.rows) << c.what;
    EXPECT_EQ(t.GroupList->RowText(0), c.firstRow) << c.what;
    EXPECT_EQ(t.GroupCountText(), std::to_string(c.rows)) << c.what;
    // A group costs 2000.
    EXPECT_EQ(t.TotalMoneyText(), std::to_string(c.rows * 2000)) << c.what;
    EXPECT_TRUE(t.ComposeButton->Visible && !t.StopButton->Visible) << c.what;
  }
}

TEST_F(TicketForm, SmartAndGroupWheelThresholds) {
  TB_SelectNumForm& t = Ticket();
  // Two preferred and 14 available numbers: 1001 groups, through the builder.
  std::vector<uint8_t> excluded;
  // 17 to 49 are 33 numbers; 49 - 33 - 2 leaves 14 available, and four of them join the two
  // preferred ones in each group. The preferred pair is sorted but stays in front, so the first
  // row reads 02, 09 and then 01.
  for (uint8_t n = 17; n <= 49; ++n) excluded.push_back(n);
  t.KindTabClick(SmartWheel);
  t.ComposeSmartWheel({9, 2}, excluded);
  EXPECT_TRUE(t.Composing());
  DrainBuilder(t);
  EXPECT_EQ(t.GroupList->GroupCount(), 1001u);
  EXPECT_EQ(t.GroupList->RowText(0), "02 ,09 ,01 ,03 ,04 ,05");
  // One preferred and 12 available: 792 groups at once.
  for (uint8_t n : {16, 15, 14}) excluded.push_back(n);
  t.KindTabClick(SmartWheel);
  t.ComposeSmartWheel({1}, excluded);
  EXPECT_FALSE(t.Composing());
  EXPECT_EQ(t.GroupList->GroupCount(), 792u);
  // A group wheel: k of the first group, then 6 - k of the second, unsorted.
  t.KindTabClick(GroupWheel);
  // Two of three numbers and all four of the second group give 3 * 1 = 3 rows, in the order the
  // numbers were passed.
  t.ComposeGroupWheel({30, 4, 17}, {40, 2, 9, 11}, 2);
  EXPECT_EQ(t.GroupList->GroupCount(), 3u);
  EXPECT_EQ(Rows(t), (std::vector<std::string>{"30 ,04 ,40 ,02 ,09 ,11", "30 ,17 ,40 ,02 ,09 ,11",
                                               "04 ,17 ,40 ,02 ,09 ,11"}));
  // k larger than the first group: nothing, the totals as they were.
  t.ComposeGroupWheel({30, 4}, {40, 2, 9, 11}, 3);
  EXPECT_EQ(t.GroupList->GroupCount(), 3u);
  EXPECT_EQ(t.GroupCountText(), "3");
}

TEST_F(TicketForm, StopInTheMiddleKeepsTheRowsAndBringsComposeBack) {
  TB_SelectNumForm& t = Ticket();
  t.KindTabClick(FullWheel);
  t.AllClick();
  t.ComposeClick();
  ASSERT_TRUE(t.Composing());
  // The totals stand for the whole listing as soon as it starts, long before the rows are there.
  EXPECT_EQ(t.GroupCountText(), "13983816");
  EXPECT_EQ(t.TotalMoneyText(), "27967632000");  // beyond 32 bits
  while (t.GroupList->GroupCount() == 0) t.TakeComposedGroups();
  t.StopClick();
  EXPECT_FALSE(t.Composing());
  const size_t kept = t.GroupList->GroupCount();
  EXPECT_GT(kept, 0u);
  EXPECT_LT(kept, 13983816u);
  // The last row must be a whole line, also when the stop came in the middle: 22 characters, as
  // every formatted group has.
  EXPECT_EQ(t.GroupList->RowText(kept - 1).size(), 22u);
  EXPECT_TRUE(t.ComposeButton->Visible);
  EXPECT_FALSE(t.StopButton->Visible);
  t.TakeComposedGroups();
  EXPECT_EQ(t.GroupList->GroupCount(), kept);  // nothing arrives after the stop
}

TEST_F(TicketForm, SwitchingKindClosingAndClearingStopTheBuilder) {
  // Each round starts the longest listing there is, so the builder is certainly still at work when
  // the window is switched, closed or cleared.
  for (int way = 0; way < 3; ++way) {
    TB_SelectNumForm& t = Ticket();
    t.KindTabClick(FullWheel);
    t.AllClick();
    t.ComposeClick();
    ASSERT_TRUE(t.Composing());
    if (way == 0) t.KindTabClick(GroupWheel);
    if (way == 1) t.CloseClick();
    if (way == 2) t.ClearClick();
    EXPECT_FALSE(t.Composing()) << way;
    // The count is taken after the stop and may differ between the three ways; what matters is
    // that another take adds nothing to it.
    const size_t rows = t.GroupList->GroupCount();
    t.TakeComposedGroups();
    EXPECT_EQ(t.GroupList->GroupCount(), rows) << way;
    if (way == 2) {
      EXPECT_EQ(t.GroupCountText(), "0");
    }
  }
}

TEST_F(TicketForm, RefusalsLeaveTheWindowAsItWas) {
  struct Case {
    const char* what;
    uint8_t kind;
    // Runs after the tab click, on the window of the wanted kind. It gets the fixture itself,
    // which is why Pick and Numbers are public there.
    std::function<void(TicketForm&)> fill;
    bool buy;
    const char* note;
  };
  const Case cases[] = {
      {"own, empty slot", OwnNumbers,
       [](TicketForm& f) {
         f.Pick(0, {1, 2, 3, 4, 5});
       },
       false, "请选择六个数字"},
      {"own buy, empty slot", OwnNumbers,
       [](TicketForm& f) {
         f.Pick(0, {1, 2, 3});
       },
       true, "请选择六个数字"},
      {"full, five", FullWheel,
       [](TicketForm& f) {
         f.Pick(0, {1, 2, 3, 4, 5});
       },
       false, "数字要六个以上"},
      {"full buy, five", FullWheel,
       [](TicketForm& f) {
         f.Pick(0, {1, 2, 3, 4, 5});
       },
       true, "数字要六个以上"},
      {"smart, 37 excluded", SmartWheel,
       [](TicketForm& f) {
         f.Pick(100, {1});
         // The numbers 2 to 38 are 37 in all and do not overlap with the preferred 1, so none of
         // them is moved between the lists.
         f.Numbers(SmartWheel, 0, 2, 38);
       },
       false, "可用的数字不足六个"},
      {"smart, no preferred", SmartWheel, [](TicketForm& f) { f.Pick(0, {1}); }, true, "至少要选一个优先使用的号码"},
      {"group, empty group", GroupWheel,
       [](TicketForm& f) {
         f.Pick(0, {1, 2});
       },
       false, "第一、二组号码至少各一个"},
      {"group, bad k", GroupWheel,
       [](TicketForm& f) {
         f.Pick(0, {1, 2});
         f.Pick(50, {3});
         // Seven is no possible share of a group of six, so the choice is refused although both
         // groups hold numbers.
         LotteryView().TicketWindow()->PickCombo->SetText("7");
       },
       true, "请选择选项"},
      {"group, too few", GroupWheel,
       [](TicketForm& f) {
         f.Pick(0, {1, 2});
         f.Pick(50, {3, 4, 5});
         // With one number from the first group five are needed from the second, which has only
         // three.
         LotteryView().TicketWindow()->PickCombo->SetText("1");
       },
       false, "可用的数字不足六个"},
  };
  for (const Case& c : cases) {
    TB_SelectNumForm& t = Ticket();
    // Rows of an earlier case are removed first, so the count of zero below speaks for this case
    // alone.
    t.GroupList->ClearGroups();
    t.KindTabClick(c.kind);
    c.fill(*this);
    // These are copies made after the filling; the refused click must leave both lists equal to
    // them.
    const std::vector<uint8_t> first = t.FirstNumbers, second = t.SecondNumbers;
    if (c.buy) {
      t.BuyClick();
    } else {
      t.ComposeClick();
    }
    EXPECT_EQ(LastNote(), c.note) << c.what;
    EXPECT_EQ(t.GroupList->GroupCount(), 0u) << c.what;
    EXPECT_EQ(t.FirstNumbers, first) << c.what;
    EXPECT_EQ(t.SecondNumbers, second) << c.what;
    EXPECT_TRUE(sent.empty()) << c.what;
  }
}

TEST_F(TicketForm, PurchasesSendTheirBytesWhenTheMoneyReaches) {
  TB_SelectNumForm& t = Ticket();
  Pick(0, {3, 7, 12, 25, 31, 49});
  // One short of the price of a single group, then exactly the price: the purchase must go through
  // when the money just reaches.
  role.FMoney = 1999;
  t.BuyClick();
  EXPECT_EQ(LastNote(), "钱不够");
  EXPECT_TRUE(sent.empty());
  role.FMoney = 2000;
  t.BuyClick();
  // Two leading bytes and the six numbers in slot order; 12 is 0C, 25 is 19, 31 is 1F and 49 is
  // 31.
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"A2 15 03 07 0C 19 1F 31"}));
  // A full wheel of 7 numbers costs 7 groups.
  t.KindTabClick(FullWheel);
  Pick(0, {9, 2, 40, 11, 6, 30, 1});
  // Six of seven numbers give 7 groups, 7 * 2000 = 14000, and again one less is refused.
  role.FMoney = 13999;
  t.BuyClick();
  EXPECT_EQ(LastNote(), "钱不够");
  role.FMoney = 14000;
  t.BuyClick();
  ASSERT_EQ(sent.size(), 1u);
  // Two leading bytes and 49 places make 51, however many numbers were picked. The numbers go out
  // in the order of picking, not sorted.
  EXPECT_EQ(sent[0].size(), 51u);
  // The length is given because the comparison is about raw bytes: two leading ones and seven
  // numbers.
  EXPECT_EQ(sent[0].substr(0, 9), std::string("\xA2\x17\x09\x02\x28\x0B\x06\x1E\x01", 9));
  sent.clear();
  // A group wheel with k 5 and a first group of 3: k becomes 3.
  role.FMoney = 100000000;
  t.KindTabClick(GroupWheel);
  Pick(0, {5, 1, 9});
  Pick(50, {40, 41, 42, 44});
  t.PickCombo->SetText("5");
  t.BuyClick();
  // The corrected value is written back to the box, so the player sees the k that is really
  // bought.
  EXPECT_EQ(t.PickCombo->GetText(), "3");
  ASSERT_EQ(sent.size(), 1u);
  // Two leading bytes and two halves of 49 bytes each.
  EXPECT_EQ(sent[0].size(), 100u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][2]), 3);
  // 2 + 49 = 51 is where the second half begins.
  EXPECT_EQ(static_cast<uint8_t>(sent[0][51]), 3);
  sent.clear();
  // Sales closed: nothing at all.
  t.SalesClosed = true;
  // The money would still be enough, so the closed sales alone cause the refusal.
  t.BuyClick();
  EXPECT_EQ(LastNote(), "目前尚不能购买");
  EXPECT_TRUE(sent.empty());
}

TEST_F(TicketForm, ComputerPickCountsAreCheckedBeforeSending) {
  TB_SelectNumForm& t = Ticket();
  // The count travels as 16 bits with the low byte first, so 65535 is the largest that can be
  // sent. A count of zero does nothing and gives no note either.
  const struct { int64_t count; uint32_t money; const char* sentHex; const char* note; } cases[] = {
      {3, 6000, "A2 16 03 00", nullptr},
      {3, 5999, nullptr, "钱不够"},
      {0, 6000, nullptr, nullptr},
      {65535, 0xFFFFFFFF, "A2 16 FF FF", nullptr},
      // Would be cut to 16 bits on the wire (70000 -> 4464 groups).
      {70000, 0xFFFFFFFF, nullptr, "购买的张数过多"},
  };
  for (const auto& c : cases) {
    role.FMoney = c.money;
    const size_t before = NoteCount();
    t.BuyComputerPicks(true, c.count);
    // A case without bytes expects an empty record, not an empty message.
    EXPECT_EQ(SentHex(), c.sentHex ? std::vector<std::string>{c.sentHex} : std::vector<std::string>{}) << c.count;
    if (c.note) {
      EXPECT_EQ(LastNote(), c.note) << c.count;
    }
    if (!c.note) {
      EXPECT_EQ(NoteCount(), before) << c.count;
    }
  }
  // The first argument is the answer to the question: with false nothing is sent, although the
  // count is valid and the money is there.
  t.BuyComputerPicks(false, 3);
  EXPECT_TRUE(sent.empty());
  // Sales closed: the tab refuses and keeps the kind and the rows.
  t.KindTabClick(FullWheel);
  // The row is put in directly so that there is something the refused tab click could lose.
  t.AddGroupLine(Group{1, 2, 3, 4, 5, 6});
  t.SalesClosed = true;
  t.ComputerPicksTabClick();
  EXPECT_EQ(LastNote(), "目前尚不能购买");
  EXPECT_EQ(t.TicketKind, FullWheel);
  EXPECT_EQ(t.GroupList->GroupCount(), 1u);
}

TEST_F(TicketForm, ClearKeepsTheRowsAndOwnComposeAppendsAPlainLine) {
  TB_SelectNumForm& t = Ticket();
  Pick(0, {3, 7, 12, 25, 31, 49});
  t.ComposeClick();
  // Numbers of the own kind are listed without leading zeros and with a plain comma, unlike the
  // padded rows of the wheels.
  EXPECT_EQ(Rows(t), (std::vector<std::string>{"3, 7, 12, 25, 31, 49"}));
  EXPECT_EQ(t.TotalMoneyText(), "2000");
  t.ClearClick();
  // Clearing resets the totals and the numbers but not the list, so from here the count text and
  // the number of rows differ.
  EXPECT_EQ(t.GroupList->GroupCount(), 1u);
  EXPECT_EQ(t.GroupCountText(), "0");
  EXPECT_EQ(t.TotalMoneyText(), "0");
  // The slots are emptied, not removed: six zeros remain.
  EXPECT_EQ(t.FirstNumbers, (std::vector<uint8_t>(6, 0)));
}

TEST_F(TicketForm, TheActionThatOpenedTheWindowEndsOnceAndNoOtherDoes) {
  LotteryView lottery;
  // Three actions are queued, so one ended too many shows as a lower count and not as an already
  // empty queue.
  scene.AddAction(nullptr);
  scene.AddAction(nullptr);
  scene.AddAction(nullptr);
  // Opened by the NPC's action: the close button ends it, once.
  ShowSelectNumForm();
  lottery.TicketWindow()->EndsAction = true;
  lottery.TicketWindow()->CloseClick();
  EXPECT_EQ(scene.ActionCount, 2);
  // The window is closed already; closing it by the other way must not end the next action.
  CloseSelectNumForm();
  EXPECT_EQ(scene.ActionCount, 2);
  // Opened by a message: closing it leaves the queue alone.
  ShowSelectNumForm();
  // EndsAction is not set this time, so the value from the first opening must not have been
  // carried over.
  lottery.TicketWindow()->CloseClick();
  EXPECT_EQ(scene.ActionCount, 2);
  // The prize window the same way.
  ShowNumGiftForm();
  lottery.PrizeWindow()->EndsAction = true;
  lottery.PrizeWindow()->CloseClick();
  // The closed prize window is gone, so its pointer has to be fetched again after each opening.
  EXPECT_EQ(lottery.PrizeWindow(), nullptr);
  EXPECT_EQ(scene.ActionCount, 1);
  ShowNumGiftForm();
  CloseNumGiftForm();
  EXPECT_EQ(scene.ActionCount, 1);
  // A draw closing the hidden windows leaves another window's modal state.
  Tqm_Form other;
  menu.SetModal(true, &other);
  OpenNumGiftForm();
  CloseNumGiftForm();
  CloseSelectNumForm();
  // Both windows are closed while another form is modal, and only the form that holds the modal
  // state may give it up.
  EXPECT_EQ(menu.ModalRoot, &other);
  // The form lives on the stack, so it is released here before the menu is left with a pointer to
  // a destroyed object.
  menu.SetModal(false, &other);
}

}  // namespace b_selectnumform_test
