// The item action popup and its answers (dropping, system recycling, the
// promotion, the gift packs), the belt bag, the treasure map, the repair
// box, the greeting card, the number field and the workshop windows, in the
// game stage of the list answers' fixture with the inventory window made.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "features/bank/drel_superpili.h"
#include "features/building/tzor_zonecompound.h"
#include "features/building/zor_newholy.h"
#include "features/items/qm_itemform.h"
#include "features/items/tzor_readbeatifycard.h"
#include "features/items/tzor_repairbox.h"
#include "features/items/tzor_weappoweradd.h"
#include "features/items/weapon_records.h"
#include "features/map/drel_treasure.h"
#include "features/rewards/drel_bonus.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/pelk_highlevelskill.h"
#include "graphics/widgets/drel_grid.h"
#include "list_answers_fixture.h"
#include "support/global_guard.h"
#include "support/views/bank_view.h"
#include "support/views/building_view.h"
#include "support/views/items_view.h"
#include "support/views/lists_view.h"
#include "support/views/map_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/rewards_view.h"
#include "support/views/skills_view.h"
#include "ui/drel_editor.h"
#include "world/role_item_lock.h"

namespace item_actions_test {

// Items of this file's own: a repairable helmet of class 2101 (full
// quality 50), one of another class, one without a full quality, a
// belt-bag item, the belt pouch, a class-8 item that may be stored anyway,
// a class-8 item that may not, a heavy stone, a tool with a bonus counter,
// a necklace, a stone, a pill and a class-5 item that is never dropped.
struct ExtraItem {
  uint16_t id;
  uint8_t kind;
  uint8_t weight;
  uint8_t itemClass;
  uint32_t repairClass;
  uint8_t fullQuality;
};
constexpr ExtraItem kExtraItems[] = {
    {13501, 12, 1, 0, 2101, 50}, {13502, 12, 1, 0, 2201, 50}, {13503, 12, 1, 0, 2101, 0}, {58276, 30, 0, 0, 0, 0},
    {40943, 30, 0, 0, 0, 0},     {58405, 30, 0, 8, 0, 0},     {58407, 30, 0, 8, 0, 0},    {34002, 34, 30, 0, 0, 0},
    {58397, 30, 0, 0, 0, 0},     {24034, 12, 1, 0, 0, 0},     {44037, 34, 0, 0, 0, 0},    {45001, 30, 0, 0, 0, 0},
    {58408, 30, 0, 5, 0, 0},     {43998, 34, 0, 0, 0, 0},     {44003, 34, 0, 0, 0, 0},    {44004, 34, 0, 0, 0, 0},
};
// A pill of the third container (page 3).
constexpr uint16_t kPill = 45001;

// The little-endian word at a byte offset of a message.
uint16_t WordOf(const std::string& m, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(m.at(at)) | (static_cast<uint8_t>(m.at(at + 1)) << 8));
}

class ItemActions : public list_answers_test::ListAnswersTest {
 protected:
  void SetUp() override {
    ListAnswersTest::SetUp();
    ResetAnswers();
    uint16_t position = gamedata::ItemCount;
    for (const ExtraItem& t : kExtraItems) {
      gamedata::ItemDataRec& r = gamedata::ItemRecords[++position];
      r.SetItemId(t.id);
      r.SetKind(t.kind);
      r.SetName("item" + std::to_string(t.id));
      r.SetWeight(t.weight);
      r.SetU8(176, t.itemClass);
      r.SetU32(150, t.repairClass);
      r.SetU8(173, t.fullQuality);
      gamedata::ItemIdIndex[t.id] = position;
    }
    gamedata::ItemCount = position;
    globals.Keep(RoleItemLocked, RoleHooks);
    itemForm = &ItemsView().PlaceInventory(std::make_unique<Tqm_ItemForm>());
    RoleItemLocked = nullptr;
  }
  void TearDown() override {
    RewardsView().FreeBonusPopup();
    BankView().FreeDrelSuperPiLi();
    MapView().FreeTreasureWindow();
    ItemsView().FreeRepairBox();
    ItemsView().FreeCardViewer();
    BuildingView().FreeZoneCompoundPop();
    BuildingView().FreeZoneCompound();
    handler.Forget(itemForm);
    ListAnswersTest::TearDown();
  }

  // n slots of an item in a container (word and byte per slot from fn).
  void Fill(int container, uint16_t id, int n, uint16_t word = 0, uint8_t itemByte = 0, uint8_t state = 0) {
    const auto c = static_cast<size_t>(container - 1);
    for (int i = 0; i < n; ++i) {
      role.Bags[c][static_cast<size_t>(role.UsedSlots[c])] = RoleItemRec{id, word, itemByte, 1, state, 0};
      ++role.UsedSlots[c];
      ++role.ItemCounts[c];
    }
  }
  // The inventory window's selection as a double click leaves it, then the
  // action popup on it.
  void Select(int page, uint16_t id, uint16_t word, uint8_t itemByte, int32_t count) {
    itemForm->PendingPage = static_cast<uint8_t>(page);
    itemForm->PendingId = id;
    itemForm->PendingWord = word;
    itemForm->PendingByte = itemByte;
    itemForm->PendingCount = count;
    OpenBonusPopup(4, "item#@#(1.." + std::to_string(count) + ")");
    ASSERT_NE(RewardsView().BonusPopup(), nullptr);
  }
  // A click in the middle of the popup's row (1-based).
  void ClickRow(int32_t row) {
    const int32_t x = RewardsView().BonusPopup()->Left + 100,
                  y = RewardsView().BonusPopup()->Top + 25 + 25 * (row - 1) + 8;
    RewardsView().BonusPopup()->MouseDown({}, x, y);
  }

  Tqm_ItemForm* itemForm = nullptr;
};

// ---- the popup --------------------------------------------------------------------------

TEST_F(ItemActions, TheItemMenuTakesItsPromptsFromTheTextAndRowsFromTheirRectangles) {
  Select(3, 1001, 0, 0, 7);
  TDrel_Bonus& b = *RewardsView().BonusPopup();
  EXPECT_EQ(b.CountText, "7");
  EXPECT_EQ(b.DropPrompt, "请输入要丢弃「item」物品的数量(1..7)");
  EXPECT_EQ(b.RecyclePrompt, "请输入要系统回收「item」物品的数量(1..7)");
  EXPECT_EQ(b.ShortcutPrompt, "请输入要放置「item」的物品到快捷列的数量(1..7)");
  const struct {
    int32_t dy;
    int32_t row;
  } hits[] = {{25, 1}, {40, 1}, {41, 0}, {49, 0}, {50, 2}, {100, 4}, {115, 4}, {116, 0}};
  for (const auto& h : hits) EXPECT_EQ(b.RowAt(b.Left + 25, b.Top + h.dy), h.row) << h.dy;
  EXPECT_EQ(b.RowAt(b.Left + 250, b.Top + 30), 0) << "the right edge is outside";
  // A second opener does nothing while the popup is open.
  OpenBonusPopup(5, "");
  EXPECT_EQ(RewardsView().BonusPopup()->Mode, 4);
}

TEST_F(ItemActions, DroppingSendsOneRecordPerSlotUpToTheCount) {
  const struct {
    int carried;
    int32_t asked;
    size_t records;  // 0: nothing sent
    const char* note;
  } cases[] = {
      {60, 50, 50, ""}, {60, 51, 0, "一次最多只能丢弃50个"}, {12, 30, 12, ""}, {5, 0, 0, ""}, {5, -3, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.carried) + "/" + std::to_string(c.asked));
    ResetAnswers();
    sent.clear();
    Fill(3, kPill, c.carried);
    Select(3, kPill, 0, 0, c.carried);
    ClickRow(2);
    EXPECT_EQ(WindowOpened(), "ask:" + RewardsView().BonusPopup()->DropPrompt);
    EXPECT_FALSE(RewardsView().BonusPopup()->Visible) << "hidden while the count is asked";
    Type(true, c.asked);
    EXPECT_EQ(RewardsView().BonusPopup(), nullptr);
    EXPECT_EQ(LastNote(), c.note);
    if (c.records == 0) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 1 + 9 * c.records);
    EXPECT_EQ(sent[0][0], '\x0D');
    // The pill, word 0, byte 0, then a spot within 10 of (100, 200).
    EXPECT_EQ(WordOf(sent[0], 1), kPill);
    EXPECT_NEAR(WordOf(sent[0], 6), 100, 10);
    EXPECT_NEAR(WordOf(sent[0], 8), 200, 10);
    EXPECT_EQ(role.CountItem(kPill), c.carried) << "the role changes only when the server answers";
  }
}

TEST_F(ItemActions, DroppingSkipsBusySlotsAndSendsNoRecordWhenNoneIsFree) {
  Fill(3, kPill, 2, 0, 0, 20);  // on the quick-use bar
  Select(3, kPill, 0, 0, 2);
  ClickRow(2);
  Type(true, 2);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"0D"}) << "no slot qualifies: no record";
  sent.clear();
  // The server's item lock (the game stage answers it through the role's
  // hook): silent.
  Fill(3, kPill, 3);
  bool locked = true;
  RoleItemLocked = [&locked] { return locked; };
  Select(3, kPill, 0, 0, 3);
  ClickRow(2);
  Type(true, 3);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(LastNote(), "");
  locked = false;
  Select(3, kPill, 0, 0, 3);
  ClickRow(2);
  Type(true, 3);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].size(), 1u + 9 * 3) << "the two busy slots stay";
}

TEST_F(ItemActions, RecyclingGroupsEqualSlotsAndRemovesThemAtOnce) {
  const struct {
    int32_t count;
    const char* hex;
  } cases[] = {
      {5, "99 23 C9 AF 01 00 00 02 00 C9 AF 02 00 00 03 00"},
      {3, "99 23 C9 AF 01 00 00 02 00 C9 AF 02 00 00 01 00"},
      {1, "99 23 C9 AF 01 00 00 01 00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    ResetAnswers();
    sent.clear();
    // Keys A A B B B, held as B A B A B.
    for (uint16_t word : {2, 1, 2, 1, 2}) Fill(3, kPill, 1, word);
    Select(3, kPill, 1, 0, 5);
    ClickRow(3);
    Type(true, c.count);
    EXPECT_EQ(RewardsView().BonusPopup(), nullptr) << "closed before the confirmation is answered";
    EXPECT_EQ(WindowOpened(), "yesno:确定要系统回收「item45001」物品" + std::to_string(c.count) + "个");
    Answer(1);
    EXPECT_EQ(SentHex(), std::vector<std::string>{c.hex});
    EXPECT_EQ(role.CountItem(kPill), 5 - c.count);
  }
  // No slot of the kind free: nothing is sent.
  ResetAnswers();
  sent.clear();
  Fill(3, kPill, 2, 0, 0, 20);
  Select(3, kPill, 0, 0, 2);
  ClickRow(3);
  Type(true, 2);
  Answer(1);
  EXPECT_TRUE(sent.empty());
}

TEST_F(ItemActions, RecyclingTheLastToolLowersItsBonus) {
  TPelk_HighLevelSkill skill;
  SkillsView().SetHighLevelSkill(&skill);
  skill.ToolBonus[1] = 300;
  Fill(3, 58397, 2);
  for (int round = 0; round < 2; ++round) {
    Select(3, 58397, 0, 0, 2 - round);
    ClickRow(3);
    Type(true, 1);
    Answer(1);
  }
  EXPECT_EQ(skill.ToolBonus[1], 200) << "only the last one lowers it";
  SkillsView().SetHighLevelSkill(nullptr);
}

TEST_F(ItemActions, DroppingRefusesClassesFourFiveEightAndNine) {
  Fill(3, kPill, 1);
  for (const uint8_t itemClass : {4, 5, 6, 7, 8, 9}) {
    SCOPED_TRACE(int{itemClass});
    const bool kept = itemClass == 4 || itemClass == 5 || itemClass == 8 || itemClass == 9;
    gamedata::ItemRecords[gamedata::ItemIndexOfId(kPill)].SetU8(176, itemClass);
    log.Notices.clear();
    Select(3, kPill, 0, 0, 1);
    ClickRow(2);
    EXPECT_EQ(LastNote(), kept ? "此物品无法丢弃" : "");
    EXPECT_EQ(RewardsView().BonusPopup() == nullptr, kept);
    if (!kept) Type(false, -1);
    RewardsView().FreeBonusPopup();
  }
  gamedata::ItemRecords[gamedata::ItemIndexOfId(kPill)].SetU8(176, 0);
}

TEST_F(ItemActions, OnTheSeaMapsTheStonesAreRecycledInsteadOfDropped) {
  const struct {
    uint16_t map, id;
    int32_t row;
  } cases[] = {{9140, 43998, 3}, {9122, 44003, 3}, {9141, 44004, 2}, {1000, 43998, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.map) + " " + std::to_string(c.id));
    men.OwnMan->MapNo = c.map;
    Fill(3, c.id, 1);
    Select(3, c.id, 0, 0, 1);
    TDrel_Bonus& bonus = *RewardsView().BonusPopup();
    ClickRow(2);
    EXPECT_EQ(bonus.Selected, c.row);
    EXPECT_EQ(WindowOpened(), "ask:" + (c.row == 3 ? bonus.RecyclePrompt : bonus.DropPrompt));
    Type(false, -1);
    RewardsView().FreeBonusPopup();
  }
}

TEST_F(ItemActions, TheItemMenuRefusesWithItsNotes) {
  // Class 5 is never dropped and recycled only when excluded; the belt
  // pouch is not recycled; a competition refuses both.
  Fill(3, 58408, 1);
  for (int32_t row : {2, 3}) {
    Select(3, 58408, 0, 0, 1);
    ClickRow(row);
    EXPECT_EQ(LastNote(), "此物品无法丢弃");
    EXPECT_EQ(RewardsView().BonusPopup(), nullptr);
  }
  Fill(3, 40943, 1);
  Select(3, 40943, 0, 0, 1);
  ClickRow(3);
  Type(true, 1);
  EXPECT_EQ(WindowOpened(), "") << "the pouch is not recycled";
  RoleHooks.InMatch = [] { return true; };
  Select(3, kPill, 0, 0, 1);
  ClickRow(2);
  EXPECT_EQ(LastNote(), "比赛中无法丢弃物品");
  RoleHooks.InMatch = nullptr;
  // Where a sand castle stands under the character nothing is dropped; a
  // recycle is not a drop.
  {
    // The skills state owns the map objects; they go at the block's end.
    TDrel_ItemNpcManager& objects = SkillsView().PlaceItemNpcManager(std::make_unique<TDrel_ItemNpcManager>());
    const Tqm_Man* own = OwnMan();
    ASSERT_NE(own, nullptr);
    TDrel_ItemNpc& castle = *objects.Items(objects.AddItemNpc(9, TDrel_ItemNpc::kSandCastle, own->X, own->Y, 0, 0));
    castle.Left = own->X - 65;
    castle.Top = own->Y - 65;
    Select(3, kPill, 0, 0, 1);
    ClickRow(2);
    EXPECT_EQ(LastNote(), "请留口饭给别人吧");
    EXPECT_EQ(RewardsView().BonusPopup(), nullptr);
    Select(3, kPill, 0, 0, 1);
    ClickRow(3);
    EXPECT_NE(WindowOpened(), "") << "the recycle asks its count";
    ResetAnswers();
    SkillsView().FreeItemNpcManager();
  }
  // An unknown item keeps the popup open.
  Select(3, 999, 0, 0, 1);
  ClickRow(2);
  EXPECT_NE(RewardsView().BonusPopup(), nullptr);
  EXPECT_EQ(WindowOpened(), "");
}

TEST_F(ItemActions, ReferrerAccountsAreCheckedBeforeTheyAreSent) {
  const struct {
    const char* typed;
    const char* note;
    const char* hex;
  } cases[] = {
      {"tw12345678", "", "8A 10 4E 61 BC 00"},
      {"TW1234567", "请填完整十码", nullptr},
      {"TW123456789", "请填完整十码", nullptr},
      {"XX12345678", "请正确输入帐号", nullptr},
      {"TW1234567a", "请正确输入帐号", nullptr},
      {"TW00000007", "介绍人不能是自己", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ResetAnswers();
    sent.clear();
    OpenBonusPopup(1, "");
    RewardsView().BonusPopup()->ReferrerIdAnswer(true, c.typed);
    EXPECT_EQ(RewardsView().BonusPopup(), nullptr);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(SentHex(), c.hex ? std::vector<std::string>{c.hex} : std::vector<std::string>{});
  }
}

TEST_F(ItemActions, GiftPacksAskAndSendTheirRow) {
  OpenBonusPopup(6, "");
  const int32_t y = RewardsView().BonusPopup()->Top + 80 + 40 + 5;
  RewardsView().BonusPopup()->MouseDown({}, RewardsView().BonusPopup()->Left + 60, y);
  EXPECT_EQ(WindowOpened(), "yesno:确定要换『玄穹庆典救难信号弹1 + 飞马1_(一经按下「确认」后,恕无法退换宝物)");
  Answer(0);
  EXPECT_NE(RewardsView().BonusPopup(), nullptr) << "no keeps the popup";
  EXPECT_TRUE(sent.empty());
  RewardsView().BonusPopup()->MouseDown({}, RewardsView().BonusPopup()->Left + 60, y);
  Answer(1);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"98 65 02"});
  EXPECT_EQ(RewardsView().BonusPopup(), nullptr);
}

// ---- the belt bag -------------------------------------------------------------------------

TEST_F(ItemActions, TheBeltBagCountsItsPlaces) {
  Fill(3, 58276, 1);
  Fill(3, kPill, 2);
  Fill(3, 58405, 1);
  const struct {
    int inBag;
    const char* note;
  } cases[] = {{98, ""}, {99, "数量过多"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inBag);
    OpenBeltBag(TDrel_SuperPiLi::kStore, std::vector<TDrel_SuperPiLi::BagEntry>(static_cast<size_t>(c.inBag)));
    ASSERT_NE(BankView().DrelSuperPiLi(), nullptr);
    TDrel_SuperPiLi& w = *BankView().DrelSuperPiLi();
    EXPECT_EQ(w.FreeSpace, 100 - c.inBag);
    w.PickToStore(kPill, 0, 0, -1);
    EXPECT_EQ(w.SelectedCount(), 1);
    w.PickToStore(kPill, 0, 0, -1);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(w.SelectedCount(), c.inBag == 98 ? 2 : 1);
    w.Close();
  }
  EXPECT_FALSE(TDrel_SuperPiLi::IsUnstorable(58405)) << "stored though of class 8";
  EXPECT_TRUE(TDrel_SuperPiLi::IsUnstorable(58407));
  EXPECT_TRUE(TDrel_SuperPiLi::IsUnstorable(40943));
  // Without the bag item nothing opens; an empty bag has 100 places.
  OpenBeltBag(TDrel_SuperPiLi::kStore, {});
  EXPECT_EQ(BankView().DrelSuperPiLi()->FreeSpace, 100);
  BankView().DrelSuperPiLi()->Close();
  role.Bags = {};
  role.UsedSlots = {};
  role.ItemCounts = {};
  OpenBeltBag(TDrel_SuperPiLi::kStore, {});
  EXPECT_EQ(BankView().DrelSuperPiLi(), nullptr);
}

TEST_F(ItemActions, TheBeltBagsContentsBecomeOneLinePerItemAndTheGridOnlyWhenTakingOut) {
  Fill(3, 58276, 1);
  const std::vector<TDrel_SuperPiLi::BagEntry> bag{{7, 12, 3}, {45001, 65535, 255}, {7, 12, 3}};
  const std::vector<std::string> lines{"0000700012003", "4500165535255", "0000700012003"};
  for (uint8_t mode : {TDrel_SuperPiLi::kStore, TDrel_SuperPiLi::kTakeOut}) {
    SCOPED_TRACE(int(mode));
    OpenBeltBag(mode, bag);
    ASSERT_NE(BankView().DrelSuperPiLi(), nullptr);
    TDrel_SuperPiLi& w = *BankView().DrelSuperPiLi();
    EXPECT_EQ(w.BagKeys, lines);
    EXPECT_EQ(w.FreeSpace, 97);
    std::vector<uint16_t> shown;
    for (const GridCell& c : w.LeftGrid->Cells[0])
      if (c.ItemId != 0) shown.push_back(c.ItemId);
    if (mode == TDrel_SuperPiLi::kStore) {
      EXPECT_TRUE(std::find(shown.begin(), shown.end(), 7) == shown.end()) << "the bag's items stay out of the grid";
    } else {
      EXPECT_EQ(std::count(shown.begin(), shown.end(), 7), 2);
      EXPECT_EQ(std::count(shown.begin(), shown.end(), 45001), 1);
    }
    EXPECT_EQ(handler.ModalRoot, &w);
    w.Close();
  }
}

// The sort button orders every page of the bag by item id; the cell of an
// item in use (state 17) is exchanged with every later one in turn, which
// moves it towards the end.
TEST_F(ItemActions, TheBeltBagsSortButtonOrdersEveryPageByItemId) {
  Fill(3, 58276, 1);
  OpenBeltBag(TDrel_SuperPiLi::kTakeOut, {{45001, 1, 0}, {7, 2, 0}, {34002, 1, 0}, {9, 1, 0}});
  ASSERT_NE(BankView().DrelSuperPiLi(), nullptr);
  TDrel_SuperPiLi& w = *BankView().DrelSuperPiLi();
  std::vector<GridCell>& page = w.LeftGrid->Cells[0];
  ASSERT_GE(page.size(), 4u);
  page[1].Flag = 17;  // item 7 is in use
  w.SortButton->MouseDown(0, 0, 0);
  std::vector<uint16_t> ids;
  for (const GridCell& c : page) ids.push_back(c.ItemId);
  ids.resize(4);
  EXPECT_EQ(ids, (std::vector<uint16_t>{9, 34002, 7, 45001}));
  w.Close();
}

TEST_F(ItemActions, TakingOutWeighsThePicksAndPuttingBackLightensThem) {
  Fill(3, 58276, 1);
  // A maximum load of 50 and a stone of 30 in the bag, twice.
  const std::vector<TDrel_SuperPiLi::BagEntry> bag{{34002, 1, 0}, {34002, 1, 0}};
  OpenBeltBag(TDrel_SuperPiLi::kTakeOut, bag);
  ASSERT_NE(BankView().DrelSuperPiLi(), nullptr);
  TDrel_SuperPiLi& w = *BankView().DrelSuperPiLi();
  w.PickToTakeOut(34002, 1, 0, 0);
  EXPECT_EQ(w.PickedWeight, 30);
  w.PickToTakeOut(34002, 1, 0, 1);
  EXPECT_EQ(LastNote(), "身上负重已满");
  EXPECT_EQ(w.PickedWeight, 30) << "a refused pick leaves the weight";
  EXPECT_EQ(w.SelectedCount(), 1);
  // Put back, the first stone no longer counts: the second may be picked.
  w.UnpickTakeOut(34002, 1, 0, 0);
  EXPECT_EQ(w.PickedWeight, 0);
  w.PickToTakeOut(34002, 1, 0, 1);
  EXPECT_EQ(w.SelectedCount(), 1);
  w.CancelSelection();
  EXPECT_EQ(w.PickedWeight, 0);
  EXPECT_EQ(w.SelectedCount(), 0);
  // OK with nothing selected closes without a request.
  w.Confirm();
  EXPECT_EQ(BankView().DrelSuperPiLi(), nullptr);
  EXPECT_TRUE(sent.empty());
  // Picked and confirmed: the entries go out and the bag flag follows the
  // stone left in the bag.
  OpenBeltBag(TDrel_SuperPiLi::kTakeOut, bag);
  BankView().DrelSuperPiLi()->PickToTakeOut(34002, 1, 0, 0);
  BankView().DrelSuperPiLi()->Confirm();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"98 AE D2 84 01 00 00"});
  EXPECT_EQ(role.BeltBagMark, 1);
}

// ---- the treasure map ---------------------------------------------------------------------

TEST_F(ItemActions, TheTreasureMapAsksToDigOnlyNearTheSpot) {
  const struct {
    uint16_t map;
    int32_t x, y;
    bool dig;
  } cases[] = {{9806, 8936, 2104, true}, {9806, 8937, 2304, false}, {9805, 8736, 2304, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    sent.clear();
    men.OwnMan->MapNo = c.map;
    men.OwnMan->X = c.x;
    men.OwnMan->Y = c.y;
    OpenTreasureMap(9806, 8736, 2304, 0);
    ASSERT_NE(MapView().TreasureWindow(), nullptr);
    EXPECT_EQ(MapView().TreasureWindow()->Question,
              std::string("宝藏深藏于「第6海域」，座标：(8736_2304) ") + (c.dig ? "，你现在要挖宝吗？" : ""));
    form->UseItemId = 58100;
    form->UseItemWord = 2;
    form->UseItemByte = 3;
    MapView().TreasureWindow()->OkClick();
    EXPECT_EQ(MapView().TreasureWindow(), nullptr);
    EXPECT_EQ(SentHex(), c.dig ? std::vector<std::string>{"98 09 F4 E2 02 00 03"} : std::vector<std::string>{});
  }
  // Mode 1 at the spot uses the map item of container 3.
  men.OwnMan->MapNo = 9806;
  men.OwnMan->X = 8736;
  men.OwnMan->Y = 2304;
  Fill(3, kPill, 1);
  form->PendingItemId = 0;
  sent.clear();
  OpenTreasureMap(MapModule::kTreasureItemMap, MapModule::kTreasureItemX, MapModule::kTreasureItemY, 1);
  MapView().TreasureWindow()->OkClick();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][0], '\x0B');
}

// ---- the repair box -----------------------------------------------------------------------

TEST_F(ItemActions, RepairBoxPagesAndQuality) {
  const struct {
    int candidates;
    int32_t pages;
  } pages[] = {{25, 3}, {20, 2}, {0, 1}};
  for (const auto& p : pages) {
    ResetAnswers();
    Fill(1, 13501, p.candidates, 0, 10);
    Fill(1, 13502, 2);  // another class
    Fill(1, 13503, 1);  // no full quality: never a candidate
    OpenRepairBox(48030, 2);
    ASSERT_NE(ItemsView().RepairBox(), nullptr);
    EXPECT_EQ(ItemsView().RepairBox()->CandidateCount, 1 + p.candidates);
    EXPECT_EQ(ItemsView().RepairBox()->PageCount, p.pages);
    if (p.candidates == 25) {
      ItemsView().RepairBox()->NextPage();
      ItemsView().RepairBox()->NextPage();
      ItemsView().RepairBox()->NextPage();
      EXPECT_EQ(ItemsView().RepairBox()->Page, 3);
      EXPECT_EQ(ItemsView().RepairBox()->Rows[4].ItemId, 13501);
      EXPECT_EQ(ItemsView().RepairBox()->Rows[5].ItemId, 0);
    }
    ItemsView().RepairBox()->Close();
  }
  const struct {
    uint8_t b;
    const char* state;
  } states[] = {{50, "极佳"}, {40, "佳"}, {37, "良好"}, {20, "普通"}, {10, "不佳"}, {9, "快坏了"}};
  for (const auto& s : states) EXPECT_STREQ(Tzor_RepairBox::StateOf(s.b, 50).Text, s.state) << int{s.b};
  EXPECT_EQ(Tzor_RepairBox::QualityRate(37, 50), 74);
}

TEST_F(ItemActions, RepairBoxSelectsUpToItsUsesAndSendsOneRequest) {
  Fill(1, 13501, 1, 5, 50);  // whole
  Fill(1, 13501, 3, 6, 37);
  OpenRepairBox(48030, 2);
  Tzor_RepairBox& box = *ItemsView().RepairBox();
  EXPECT_EQ(box.Rows[1].QualityText, "74％");
  auto click = [&](int32_t row) { box.MouseDown({}, box.Left + 200, box.Top + 100 + 27 * row + 5); };
  click(0);
  EXPECT_EQ(LastNote(), "此物品良率完整,无须修复");
  click(1);
  click(2);
  click(3);
  EXPECT_EQ(LastNote(), "修复数量已达上限");
  EXPECT_EQ(box.SelectedCount, 2);
  click(1);  // unselected: a place is free again
  click(3);
  EXPECT_EQ(box.SelectedCount, 2);
  box.Confirm();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].size(), 17u);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9B 1D 9E BB 00 00 02 BD 34 06 00 25 BD 34 06 00 25"});
  EXPECT_EQ(ItemsView().RepairBox(), nullptr);
}

// The box's title is drawn wide and outlined; the uses left, the headers and
// the rows are plain. All of them are keyed.
TEST_F(ItemActions, TheRepairBoxTitleIsOutlinedAndItsOtherTextsPlain) {
  Fill(1, 13501, 1, 6, 37);
  widget_test::RecordingCanvas canvas;
  Tqm_WidgetCanvas* kept = SetWidgetCanvas(&canvas);
  OpenRepairBox(48030, 2);
  handler.DrawAll();
  SetWidgetCanvas(kept);
  const struct {
    std::string text;
    int kind;
    uint8_t mode;
  } cases[] = {
      {"日 光 宝 盒", 2, 1}, {"剩余使用次数:2", 0, 0}, {"↓点选", 0, 0},
      {"状况", 0, 0},        {"item13501", 0, 0},     {"良好", 0, 0},
  };
  const std::vector<widget_test::Call> texts = canvas.Of("text");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto t = std::find_if(texts.begin(), texts.end(), [&](const widget_test::Call& d) { return d.text == c.text; });
    ASSERT_NE(t, texts.end());
    EXPECT_EQ(t->kind, c.kind);
    EXPECT_EQ(t->mode, c.mode);
    EXPECT_TRUE(t->transparent);
  }
}

// ---- the greeting card and the number field ------------------------------------------------

TEST_F(ItemActions, TheGreetingCardDrawsACardAndAnyClickClosesIt) {
  for (int i = 0; i < 20; ++i) {
    OpenGreetingCard();
    ASSERT_NE(ItemsView().CardViewer(), nullptr);
    EXPECT_GE(ItemsView().CardViewer()->CardNo, 1);
    EXPECT_LE(ItemsView().CardViewer()->CardNo, 6);
    ItemsView().CardViewer()->MouseDown({}, 0, 0);
    EXPECT_EQ(ItemsView().CardViewer(), nullptr);
  }
  const auto& first = TZor_ReadBeatifyCard::kGreetings[0];
  EXPECT_STREQ(first[2], "") << "card 1 keeps the gap of line 3";
  EXPECT_STREQ(first[3], "学业进步 身体健康");
}

TEST_F(ItemActions, TheNumberFieldTakesDigitsOnly) {
  TDrel_Editor editor;
  for (char ch : {'1', 'a', '2'}) editor.KeyPress(static_cast<uint8_t>(ch));
  EXPECT_EQ(editor.Text, "12");
  EXPECT_EQ(editor.Number, 12);
  uint16_t back = 8;
  editor.KeyDown(back, {});
  editor.KeyDown(back, {});
  EXPECT_EQ(editor.Text, "");
  EXPECT_EQ(editor.Number, 0);
  const struct {
    const char* text;
    int32_t number;
  } reads[] = {{" 42\t", 42}, {"", 0}, {"99999999999", 0}};
  for (const auto& r : reads) EXPECT_EQ(TDrel_Editor::NumberOf(r.text), r.number) << r.text;
}

// ---- the workshop -------------------------------------------------------------------------

TEST_F(ItemActions, TheWorkshopPopupCarriesOutItsRows) {
  BuildingView building;
  // Row 2 by the leader sends and stays; by a member it refuses and closes.
  OpenZoneCompoundPop(95);
  ASSERT_NE(building.ZoneCompoundPop(), nullptr);
  building.ZoneCompoundPop()->DoCommand(2);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9B 1F 03"});
  EXPECT_NE(building.ZoneCompoundPop(), nullptr);
  orgs.FindOrg(9)->Members[0] = {8, 1};
  building.ZoneCompoundPop()->DoCommand(2);
  EXPECT_EQ(LastNote(), "您不是帮主,无法使用此指令");
  EXPECT_EQ(building.ZoneCompoundPop(), nullptr);
  // Row 3 off the holy-beast maps stays; a click beside the rows closes.
  OpenZoneCompoundPop(95);
  building.ZoneCompoundPop()->DoCommand(3);
  EXPECT_NE(building.ZoneCompoundPop(), nullptr);
  const Tzor_ZoneCompound_Pop& pop = *building.ZoneCompoundPop();
  EXPECT_EQ(pop.RowAt(pop.Left + 20, pop.Top + 43), 0);
  EXPECT_EQ(pop.RowAt(pop.Left + 20, pop.Top + 64), -1) << "between rows 0 and 1";
  building.ZoneCompoundPop()->MouseDown({}, pop.Left + 200, pop.Top + 200);
  EXPECT_EQ(building.ZoneCompoundPop(), nullptr);
}

TEST_F(ItemActions, TheWorkshopsFourthRowOpensTheBeastOfTheMap) {
  BuildingView building;
  test_support::ScopedGlobal<std::function<HolyBeastRec(int32_t)>> beasts(HolyBeastOfIndex);
  HolyBeastRec grown{2, 3, 1200, 44001};
  HolyBeastOfIndex = [&](int32_t index) { return index == 2 ? grown : HolyBeastRec{}; };
  // Map 9601 has beast 1, which has not grown: a note, the pop-up closes.
  men.OwnMan->MapNo = 9601;
  OpenZoneCompoundPop(95);
  building.ZoneCompoundPop()->DoCommand(3);
  EXPECT_EQ(LastNote(), "圣兽尚未升级");
  EXPECT_EQ(building.ZoneCompoundPop(), nullptr);
  EXPECT_TRUE(sent.empty());
  // Map 9607 has beast 2: its data is asked and its window opens.
  men.OwnMan->MapNo = 9607;
  OpenZoneCompoundPop(95);
  building.ZoneCompoundPop()->DoCommand(3);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9B 21"});
  EXPECT_EQ(building.ZoneCompoundPop(), nullptr);
  ASSERT_NE(building.NewHolyForm(), nullptr);
  EXPECT_EQ(building.NewHolyForm()->Index, 2);
  EXPECT_EQ(building.NewHolyForm()->Beast.Level, 3);
  CloseNewHoly();
}

TEST_F(ItemActions, TheNecklaceUpgradeNeedsBothCells) {
  BuildingView building;
  OpenZoneCompoundPop(95);
  building.ZoneCompoundPop()->DoCommand(1);
  ASSERT_NE(building.ZoneCompound(), nullptr);
  Tzor_ZoneCompound& w = *building.ZoneCompound();
  EXPECT_FALSE(w.NecklaceDrop(44037, 1, 2));
  EXPECT_EQ(LastNote(), "属性不合");
  EXPECT_TRUE(w.NecklaceDrop(24038, 1, 2)) << "any necklace, whatever the map";
  EXPECT_TRUE(w.StoneDrop(44037, 3, 4));
  w.GridDrop(24038);
  EXPECT_EQ(w.Necklace.ItemId, 0);
  w.ConfirmClick();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(building.ZoneCompound(), nullptr);
  OpenZoneCompoundPop(95);
  building.ZoneCompoundPop()->DoCommand(1);
  building.ZoneCompound()->NecklaceDrop(24034, 1, 2);
  building.ZoneCompound()->StoneDrop(44037, 3, 4);
  building.ZoneCompound()->ConfirmClick();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"96 C8 E2 5D 01 00 02 05 AC 03 00 04"});
  uint16_t necklace = 0, stone = 0;
  ASSERT_TRUE(Tzor_ZoneCompound::MapItems(9612, necklace, stone));
  EXPECT_EQ(necklace, 24038);
  EXPECT_EQ(stone, 44041);
  EXPECT_FALSE(Tzor_ZoneCompound::MapItems(8000, necklace, stone));
}

// ---- the weapon attribute lists ---------------------------------------------------------

TEST_F(ItemActions, TheAttributeListShowsTheWieldedWeaponsValues) {
  role.Equip[5] = RoleEquipRec{15903, 77, 0, 0};
  ListsView().CultivatedWeaponToFill(3) =
      WeaponRecord{.Word = 77, .OwnerId = 7, .Kind1 = 12, .Value1 = 3, .Kind2 = 2, .Value2 = 7};
  ShowChoiceList(0, 6, "42");
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  ASSERT_EQ(NpcTalkView().TextWindow()->Lines().size(), 11u);
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines()[1], " 2.隐(战斗中才有效)  +7");
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines()[5], " 6.回(战斗与非战斗皆有效)  +3");
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines()[10], "11.反(战斗中才有效)");
  // Row 6 raises kind 12 with the list's context.
  Choose(6);
  EXPECT_EQ(WindowOpened(), "yesno:确定选择「回」？");
  Answer(1);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"31 36 0C 2A 00"});
  // Nine burst points in slot 3 (another player's record of the weapon)
  // ask nothing more: the yes goes on to the burst art list.
  ListsView().CultivatedWeaponToFill(3) = WeaponRecord{.Word = 77, .OwnerId = 7, .Kind1 = 11, .Value1 = 9};
  ShowChoiceList(0, 6, "42");
  Choose(5);
  Answer(1);
  EXPECT_EQ(WindowOpened(), "list:请设定『爆』搭配的武功");
  // Row 5 of weapon 15903 with nine burst points in slot 2 asks a second
  // time; no there sends nothing.
  ListsView().CultivatedWeaponToFill(2) = WeaponRecord{.Word = 77, .OwnerId = 7, .Kind1 = 11, .Value1 = 9};
  sent.clear();
  ShowChoiceList(0, 6, "42");
  Choose(5);
  Answer(1);
  EXPECT_EQ(WindowOpened(), "yesno:投第10点后将无法更换「爆」属性武功！");
  Answer(0);
  EXPECT_TRUE(sent.empty());
  // Without a record of the weapon the rows have no values.
  ListsView().ClearCultivatedWeapons();
  ShowChoiceList(0, 6, "1");
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines()[5], " 6.回(战斗与非战斗皆有效)");
}

TEST_F(ItemActions, WeaponClassesAndForgottenAttributesAreAskedAndSent) {
  ShowChoiceList(0, 5, "");
  ASSERT_EQ(NpcTalkView().TextWindow()->Lines().size(), 6u);
  Choose(2);
  EXPECT_EQ(WindowOpened(), "yesno:确定选择制作『刀』类武器_");
  Answer(1);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"31 35 02"});
  sent.clear();
  role.Equip[5] = RoleEquipRec{11180, 0x0102, 0, 0};
  ItemsView().SetWeaponRecord(4, WeaponRecord{.Word = 0x0102, .ItemId = 11180, .Kind2 = 15, .Value2 = 3});
  ShowChoiceList(0, 24, "");
  ASSERT_EQ(NpcTalkView().TextWindow()->Lines().size(), 1u) << "a pair of kind 0 has no row";
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines()[0], "属性:攻   等级:3");
  Choose(1);
  EXPECT_EQ(WindowOpened(), "yesno:确定选择「攻」？");
  Answer(1);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"31 76 02 01 0F 00"});
}

}  // namespace item_actions_test
