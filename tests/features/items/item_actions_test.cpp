// The own role's item actions as the inventory window and the server's
// answers drive them: use, drop, equip and take off, the server's take-offs,
// the belt pouch, the quick-use bar pages, the work tools and the stall.
#include <gtest/gtest.h>

#include "features/items/inventory_fixture.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_gameset.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace itemactionstest {

using inventorytest::InventoryTest;

// Extra items: a belt pouch, a tool of each reach, a farm item, a bound
// tool (kind 35), a uniform helmet, a stall of goods.
struct ExtraItem {
  uint16_t id;
  uint8_t kind;
  // Position the item is worn in, counted from 1, with 0 for an item without one. The 1 of item
  // 11128 is the position kept in Equip[0].
  uint8_t equipSlot;
};
constexpr ExtraItem kExtraItems[] = {
    {40943, 20, 0}, {45010, 35, 0}, {45001, 35, 0}, {44201, 34, 0}, {45005, 35, 0},
    {11128, 7, 1},  {18002, 18, 0}, {18003, 18, 0}, {16013, 2, 0},
};

// Runs the role against real managers, settings and a cursor, and replaces the control panel by
// hooks that copy the live bar to and from the stored pages. Tests that swap in a new role must
// also set qm_Role1 again.
class ItemActions : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    // ItemCount is the index of the last record, so the increment before use puts the first extra
    // item right behind it. With 40 records the nine extras would take 41 to 49.
    uint16_t position = gamedata::ItemCount;
    for (const ExtraItem& t : kExtraItems) {
      gamedata::ItemDataRec& r = gamedata::ItemRecords[++position];
      r.SetItemId(t.id);
      r.SetKind(t.kind);
      r.SetName("item");
      r.SetWeight(1);
      r.SetU8(162, t.equipSlot);
      // Lookups go from the id through this index to the record, so a record without its entry
      // here would not be found by id.
      gamedata::ItemIdIndex[t.id] = position;
    }
    gamedata::ItemCount = position;
    globals.Set(ManManager, &men);
    globals.Set(GdItemManager, &ground);
    globals.Set(qm_GameSet, &settings);
    globals.Set(qm_Cursor, &cursor);
    men.OwnMan = &own;
    // The drop range and the reach of tools and recipes below are all measured from this spot, 500
    // by 400.
    own.PlaceAt(500, 400, 4);
    role->FArmStrength = 200;  // room enough to carry
    // The control panel's page operations over the live bar.
    RoleHooks.SaveShortcutPage = [this] { settings.ShortcutPages[settings.ShortcutPage - 1u] = role->Shortcuts; };
    RoleHooks.LoadShortcutPage = [this] { role->Shortcuts = settings.ShortcutPages[settings.ShortcutPage - 1u]; };
    // The order matters: the live bar is saved under the old page number before the number
    // changes, and only then is the new page loaded. Pages run from 1 to 50 and are stored from
    // index 0; after 50 comes 1.
    RoleHooks.NextShortcutPage = [this] {
      RoleHooks.SaveShortcutPage();
      settings.ShortcutPage = settings.ShortcutPage < 50 ? settings.ShortcutPage + 1 : 1;
      RoleHooks.LoadShortcutPage();
    };
  }
  // Adds an item and answers its slot in its container.
  int Add(uint16_t id, uint8_t itemByte = 50, uint8_t state = 0, uint16_t word = 0) {
    EXPECT_TRUE(role->AddItem(id, word, itemByte, state)) << id;
    // The new item is taken to be the last used slot of its container. In an empty container,
    // after a failed add, this gives -1.
    return role->UsedOf(Tqm_Role::ContainerOfItem(id)) - 1;
  }
  // Containers count from 1 and slots from 0, so Slot(3, 0) is Bags[2][0]. The reference belongs
  // to the current role and must not be kept once a test replaces it.
  RoleItemRec& Slot(int container, int slot) {
    return role->Bags[static_cast<size_t>(container - 1)][static_cast<size_t>(slot)];
  }
  // The state of the first bag slot holding the item, -1 when none does.
  int StateOfItem(uint16_t id, uint16_t word, uint8_t itemByte) {
    const int c = Tqm_Role::ContainerOfItem(id);
    for (int i = 0; i < role->UsedOf(c); ++i) {
      const RoleItemRec& s = Slot(c, i);
      // Id, word and item byte must all agree, since two items of one id can differ in the other
      // two.
      if (s.ItemId == id && s.Word == word && s.ItemByte == itemByte) return s.State;
    }
    return -1;
  }
  // Turns the messages into text in the order they were sent, so one comparison checks bytes,
  // number and order together.
  std::vector<std::string> HexSent() const {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(Hex(m));
    return out;
  }

  Tqm_ManManager men;
  Tqm_Man own;
  Tqm_GdItemManager ground;
  Tqm_GameSet settings;
  Tqm_Cursor cursor;
};

// ---- use -----------------------------------------------------------------------------------

TEST_F(ItemActions, UseMarksTheSlotOfTheModesContainerAndSendsOneRequest) {
  // The mode decides the container: 1 and 5 use the first, 3 and 7 the third, 4 and 8 the fourth.
  // Modes 1 and 4 leave the slot in state 17, modes 5 and 8 in 255, and 3 and 7 leave it free. The
  // extra value 9 passed to UseItem shows up only in the request of mode 7.
  struct Case {
    uint8_t mode;
    uint16_t id;
    int container;
    uint8_t stateAfter;
    const char* request;  // empty: nothing sent
  } cases[] = {
      {1, 1001, 1, 17, "0b e9 03 00 00 32 01 00 00 00 00 00"},
      {5, 1001, 1, 255, "0b e9 03 00 00 32 01 00 00 00 00 00"},
      {3, 18001, 3, 0, "0b 51 46 00 00 32 01 00 00 00 00 00"},
      {7, 18001, 3, 0, "0b 51 46 00 00 32 01 00 09 00 00 00"},
      {4, 34001, 4, 17, "0b d1 84 00 00 32 01 00 00 00 00 00"},
      {8, 34001, 4, 255, "0b d1 84 00 00 32 01 00 00 00 00 00"},
      {2, 1001, 1, 0, ""},
      {9, 1001, 1, 0, ""},
  };
  for (const Case& c : cases) {
    role = std::make_unique<Tqm_Role>();
    // The assignment above destroyed the old role, so the global has to follow before any code
    // reaches the role through it.
    qm_Role1 = role.get();
    sent.clear();
    const int slot = Add(c.id);
    role->UseItem(c.mode, slot, 9);
    EXPECT_EQ(Slot(c.container, slot).State, c.stateAfter) << int{c.mode};
    if (*c.request == '\0') {
      EXPECT_TRUE(sent.empty()) << int{c.mode};
    } else {
      ASSERT_EQ(sent.size(), 1u) << int{c.mode};
      // The serial sits in byte 7; the rest is the item, the count, the extra.
      std::string bytes = Hex(sent[0]);
      // Twelve bytes make up the request. The first 20 characters are bytes 0 to 6 and the last 11
      // are bytes 8 to 11, which leaves out just the serial in byte 7.
      EXPECT_EQ(bytes.substr(0, 20), std::string(c.request).substr(0, 20)) << int{c.mode};
      EXPECT_EQ(bytes.substr(bytes.size() - 11), std::string(c.request).substr(std::string(c.request).size() - 11))
          << int{c.mode};
    }
  }
}

TEST_F(ItemActions, AFaintedRoleUsesNothing) {
  const int slot = Add(1001);
  // This status entry makes the role faint. The refusal must come before the slot is marked, or
  // the item would be left in a waiting state with no request on its way.
  role->FStatus[9] = 31;
  role->UseItem(1, slot, 0);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(Slot(1, slot).State, 0);
  EXPECT_EQ(LastNote(), "昏迷中......");
}

// ---- drop ------------------------------------------------------------------------------------

TEST_F(ItemActions, DroppingPutsTheItemBesideTheOwnCharacterAndWaitsForTheServer) {
  // The landing spot varies from drop to drop, so the range is tried forty times. Settling the
  // slot at the end of a pass removes the item, and the next pass starts with none.
  for (int i = 0; i < 40; ++i) {
    sent.clear();
    const int slot = Add(1001, 50, 0, 7);
    role->DropItem(1, slot);
    ASSERT_EQ(Slot(1, slot).State, 19);
    ASSERT_EQ(sent.size(), 1u);
    const std::string& m = sent[0];
    ASSERT_EQ(m.size(), 10u);
    EXPECT_EQ(Hex(m.substr(0, 6)), "0d e9 03 07 00 32");
    // The coordinates are sent low byte first. The casts to uint8_t are needed because char may be
    // signed: 500 arrives as F4 01, and F4 read as a negative number would spoil the sum 244 +
    // 256.
    const int x = static_cast<uint8_t>(m[6]) | static_cast<uint8_t>(m[7]) << 8;
    const int y = static_cast<uint8_t>(m[8]) | static_cast<uint8_t>(m[9]) << 8;
    // The spot lies between 10 below and 9 above the character's own coordinate, on both axes.
    EXPECT_GE(x, 490);
    EXPECT_LE(x, 509);
    EXPECT_GE(y, 390);
    EXPECT_LE(y, 409);
    // The item already lies on the local ground at exactly the coordinates that were sent, marked
    // as an own drop, before the server has answered.
    EXPECT_GE(ground.Find(1001, 7, static_cast<uint16_t>(x), static_cast<uint16_t>(y), 50, Tqm_GroundItem::kOwnDrop), 0);
    // The server's drop notice settles the slot.
    EXPECT_TRUE(role->SettleState19Item(1001, 7, 50, true));
  }
  EXPECT_EQ(role->CountItem(1001), 0);
}

TEST_F(ItemActions, DropRefusals) {
  // Slot states 17 and 20 refuse without a notice, while trade class 5 and a running match give
  // one. State 4, a tool in hand, does not stop the drop, and neither does class 6.
  struct Case {
    const char* what;
    uint16_t id;
    uint8_t state;
    uint8_t tradeClass;
    bool inMatch;
    const char* note;
    bool dropped;
  } cases[] = {
      {"a work tool in hand", 45010, 4, 0, false, "", true},
      {"an item being used", 1001, 17, 0, false, "", false},
      {"on the bar", 1001, 20, 0, false, "", false},
      {"a bound item", 1001, 0, 5, false, "此物品无法丢弃", false},
      {"another class", 1001, 0, 6, false, "", true},
      {"during a match", 1001, 0, 0, true, "比赛中无法丢弃物品", false},
  };
  for (const Case& c : cases) {
    role = std::make_unique<Tqm_Role>();
    qm_Role1 = role.get();
    sent.clear();
    notes.Notices.clear();
    Record(c.id).SetU8(176, c.tradeClass);
    RoleHooks.InMatch = [&c] { return c.inMatch; };
    const int container = Tqm_Role::ContainerOfItem(c.id);
    const int slot = Add(c.id, 50, c.state);
    role->DropItem(container, slot);
    EXPECT_EQ(sent.size(), c.dropped ? 1u : 0u) << c.what;
    EXPECT_EQ(Slot(container, slot).State, c.dropped ? 19 : c.state) << c.what;
    EXPECT_EQ(LastNote(), c.note) << c.what;
    // The item records outlive the role that is replaced for each row, so the class has to be put
    // back or the next rows using item 1001 would inherit it.
    Record(c.id).SetU8(176, 0);
  }
}

TEST_F(ItemActions, TheBeltPouchIsDroppedOnlyEmptyAndTheWindowTurnsSmall) {
  int smallLayouts = 0;
  RoleHooks.InventoryToSmallLayout = [&] { ++smallLayouts; };
  const int slot = Add(40943);
  // Filled directly, without the put-in request, so that the only thing that can be sent in this
  // test is the drop itself. One occupied entry is enough to refuse the pouch.
  role->BeltBag[3].ItemId = 18001;
  role->DropItem(3, slot);
  EXPECT_EQ(LastNote(), "请先卸下霹雳腰包上的东西");
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(smallLayouts, 0);
  role->BeltBag[3] = RoleItemRec{};
  role->DropItem(3, slot);
  EXPECT_EQ(smallLayouts, 1);
  EXPECT_EQ(sent.size(), 1u);
}

// ---- equip and take off ---------------------------------------------------------------------

TEST_F(ItemActions, TakingOffIntoAFullBagIsRefusedAndSendsNothing) {
  role->Equip[0] = RoleEquipRec{13001, 1, 80, 0};
  // Setting the total alone makes the bag count as full without filling it. The refusal must leave
  // the helmet worn, since nothing has been asked of the server.
  role->ItemTotal = Tqm_Role::kMaxCarried;
  role->Unequip(1);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(role->Equip[0].ItemId, 13001);
  EXPECT_FALSE(LastNote().empty());
  // With room the helmet goes back into the bag and waits for the server.
  role->ItemTotal = 0;
  role->Unequip(1);
  EXPECT_EQ(HexSent(), std::vector<std::string>{"16 01"});
  EXPECT_EQ(role->Equip[0].ItemId, 0);
  EXPECT_EQ(Slot(1, 0).ItemId, 13001);
  EXPECT_EQ(Slot(1, 0).State, 2);
  // The answer for position 1 settles the slot: state 2 goes back to 0 and the helmet can be used
  // again. Unequip(1) and the request 16 01 name the same position, which is Equip[0].
  role->ServerTakeOff(1);
  EXPECT_EQ(Slot(1, 0).State, 0);
}

// The hooks read battle and clay by reference, so a row changes the situation by assigning to
// them. With the created art's class fixed at 12, item 11001 counts as another class and is
// refused in battle kind 9. A row without a notice must send exactly one message.
TEST_F(ItemActions, BattleRulesOfEquipping) {
  int battle = -1;
  bool clay = false;
  RoleHooks.RunningBattleKind = [&] { return battle; };
  RoleHooks.ClayFigureActive = [&] { return clay; };
  RoleHooks.CreatedArtWeaponClass = [] { return 12; };
  struct Case {
    const char* what;
    int battle;
    bool clay;
    uint16_t id;
    int onto;
    const char* note;
  } cases[] = {
      {"a clay figure", 1, true, 13001, 1, "绝学泥偶效用仍在,不得使用此指令"},
      {"creating an art: another weapon class", 9, false, 11001, 6, "自创武功时只能换同性质武器"},
      {"the conference", 6, false, 11128, 1, ""},  // uniform gear is not banned there
      {"plain battle", 1, false, 13001, 1, ""},
  };
  for (const Case& c : cases) {
    role = std::make_unique<Tqm_Role>();
    qm_Role1 = role.get();
    sent.clear();
    notes.Notices.clear();
    battle = c.battle;
    clay = c.clay;
    const int slot = Add(c.id);
    role->EquipItem(c.onto, 1, slot);
    EXPECT_EQ(LastNote(), c.note) << c.what;
    EXPECT_EQ(sent.size(), *c.note ? 0u : 1u) << c.what;
  }
}

TEST_F(ItemActions, TheServersTakeOffsAndUniforms) {
  // Dresses a new role at positions 1, 5, 6 and 9. The entries are written directly and ItemTotal
  // stays 0, so the total after a take-off counts just the items that came back into the bag.
  const auto wear = [this] {
    role = std::make_unique<Tqm_Role>();
    qm_Role1 = role.get();
    role->Equip[0] = RoleEquipRec{13001, 0, 9, 0};
    role->Equip[4] = RoleEquipRec{13002, 0, 9, 0};
    role->Equip[5] = RoleEquipRec{11001, 0, 9, 0};
    role->Equip[8] = RoleEquipRec{22001, 0, 9, 0};
  };
  struct Case {
    // Code 10 clears positions 1 and 9 together, 21 only the first, 29 only the ninth and 13 the
    // sixth. Code 15 changes nothing on this role.
    int code;
    std::array<uint16_t, 9> worn;  // item ids after
    int bagged;                    // items back in the bag
  } cases[] = {
      {10, {0, 0, 0, 0, 13002, 11001, 0, 0, 0}, 2},
      {13, {13001, 0, 0, 0, 13002, 0, 0, 0, 22001}, 1},
      {21, {0, 0, 0, 0, 13002, 11001, 0, 0, 22001}, 1},
      {29, {13001, 0, 0, 0, 13002, 11001, 0, 0, 0}, 1},
      {15, {13001, 0, 0, 0, 13002, 11001, 0, 0, 22001}, 0},
  };
  for (const Case& c : cases) {
    wear();
    role->ServerTakeOff(c.code);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(role->Equip[static_cast<size_t>(i)].ItemId, c.worn[static_cast<size_t>(i)]) << c.code;
    EXPECT_EQ(role->ItemTotal, c.bagged) << c.code;
  }
  // Uniforms: the server puts one on from the bag, and code 11 takes every
  // one away, worn or carried.
  wear();
  Add(11128, 5);
  Add(11128, 6);
  // Word 0 and byte 5 pick the first of the two carried pieces for position 1, so one piece, the
  // one with byte 6, must be left in the bag.
  role->PlaceUniformEquipment(11128, 0, 5, 1);
  EXPECT_EQ(role->Equip[0].ItemId, 11128);
  EXPECT_EQ(role->Equip[0].State, 0);
  EXPECT_EQ(role->CountItem(11128), 1);
  role->ServerTakeOff(11);
  EXPECT_EQ(role->Equip[0].ItemId, 0);
  EXPECT_EQ(role->CountItem(11128), 0);
  EXPECT_EQ(role->ItemTotal, 0);
}

TEST_F(ItemActions, ItemsTheServerTakesAwayComeFromTheBagFirstThenTheEquipment) {
  role->Equip[0] = RoleEquipRec{13001, 0, 9, 0};
  // The same item is both worn and carried, and the carried one is on the quick-use bar (state
  // 20), which does not protect it. It goes first and without a message; only the second call
  // reaches the worn one and sends 16 01.
  Add(13001, 9, 20);
  role->RemoveTakenItem(13001, 0, 9);
  EXPECT_EQ(role->CountItem(13001), 0);
  EXPECT_TRUE(sent.empty());
  role->RemoveTakenItem(13001, 0, 9);
  EXPECT_EQ(role->Equip[0].ItemId, 0);
  EXPECT_EQ(HexSent(), std::vector<std::string>{"16 01"});
  // Equipment still waiting for the server stays.
  sent.clear();
  // State 18 marks a piece with a request still open. The call answers false and sends nothing, so
  // no second request is made for the same position.
  role->Equip[0] = RoleEquipRec{13001, 0, 9, 18};
  EXPECT_FALSE(role->UnequipForServer(13001, 0, 9));
  EXPECT_TRUE(sent.empty());
}

// ---- belt pouch -------------------------------------------------------------------------------

TEST_F(ItemActions, PuttingIntoTheBeltMovesOneItemAndSendsTakeOutBeforePutIn) {
  Add(40943);
  const int pill = Add(18001, 50, 0, 2);
  const int count = role->ItemCounts[2];
  role->PutIntoBelt(0, 3, pill);
  // The request holds 98 0e, then id, word and byte: 18001 is 0x4651 and goes out as 51 46, word 2
  // as 02 00 and byte 50 as 32.
  EXPECT_EQ(HexSent(), std::vector<std::string>{"98 0e 51 46 02 00 32"});
  EXPECT_EQ(role->ItemCounts[2], count - 1);
  EXPECT_EQ(role->BeltBag[0].ItemId, 18001);
  // State 22 keeps the entry waiting until ConfirmBeltPut. BeltSource remembers the container the
  // item came from, here 3.
  EXPECT_EQ(role->BeltBag[0].State, 22);
  EXPECT_EQ(role->BeltSource[0], 3);
  EXPECT_TRUE(role->HasBeltItems());
  // A waiting entry takes nothing more.
  sent.clear();
  const int second = Add(18002);
  // Steps past the 500 ms between two moves. Without it the call would be ignored for its timing,
  // and the test would not show that state 22 is what holds it back.
  qm_NowTime += 600;
  role->PutIntoBelt(0, 3, second);
  EXPECT_TRUE(sent.empty());
  // Settled, it is swapped: the old item comes back waiting (state 5).
  role->ConfirmBeltPut(18001, 2, 50);
  EXPECT_EQ(role->BeltBag[0].State, 0);
  qm_NowTime += 600;
  role->PutIntoBelt(0, 3, second);
  // In a swap the old item is taken out (0f) before the new one is put in (0e), as the entry holds
  // one item at a time.
  EXPECT_EQ(HexSent(), (std::vector<std::string>{"98 0f 51 46 02 00 32", "98 0e 52 46 00 00 32"}));
  EXPECT_EQ(role->BeltBag[0].ItemId, 18002);
  EXPECT_EQ(StateOfItem(18001, 2, 50), 5);
  role->ConfirmBeltTake(18001, 2, 50);
  EXPECT_EQ(StateOfItem(18001, 2, 50), 0);
}

TEST_F(ItemActions, BeltRefusals) {
  Record(18003).SetU8(176, 8);
  const int bound = Add(18003);
  role->PutIntoBelt(1, 3, bound);
  EXPECT_EQ(LastNote(), "此物品不可存放");
  EXPECT_TRUE(sent.empty());
  // Within 500 ms of the last move nothing happens at all.
  notes.Notices.clear();
  // The refused try just before already starts the waiting time, so the second call gives not even
  // the notice.
  role->PutIntoBelt(1, 3, bound);
  EXPECT_TRUE(notes.Notices.empty());
  // Taking out into a bag without room is refused before anything changes.
  role->SetBeltEntry(2, 18001, 0, 0, 9);
  role->ItemTotal = Tqm_Role::kMaxCarried;
  // The clock has not moved since the refused put, yet this call gets as far as its own notice, so
  // taking out is not held back by that waiting time.
  role->TakeFromBelt(2);
  EXPECT_EQ(LastNote(), "空间不足，无法拿霹雳腰包上的东西");
  EXPECT_EQ(role->BeltBag[2].ItemId, 18001);
  EXPECT_TRUE(sent.empty());
  role->ItemTotal = 0;
  role->TakeFromBelt(2);
  EXPECT_EQ(HexSent(), std::vector<std::string>{"98 0f 51 46 00 00 09"});
  EXPECT_EQ(role->BeltBag[2].ItemId, 0);
  EXPECT_EQ(StateOfItem(18001, 0, 9), 5);
}

// ---- quick-use bar pages --------------------------------------------------------------------------

TEST_F(ItemActions, ClearingTheLastEntryOfAPageTurnsToTheNextOne) {
  // The bar turns when the cleared item had word 0 and the page is empty afterwards: page 3 goes
  // to 4 and page 50 to 1. With word 7 the page stays, although it is just as empty.
  struct Case {
    uint16_t page;
    uint16_t keptWord;
    uint16_t pageAfter;
  } cases[] = {{3, 0, 4}, {50, 0, 1}, {3, 7, 3}};
  for (const Case& c : cases) {
    role = std::make_unique<Tqm_Role>();
    qm_Role1 = role.get();
    settings.ShortcutPage = c.page;
    const int slot = Add(1001, 50, 0, c.keptWord);
    ASSERT_TRUE(role->PlaceOnShortcutBar(1, slot));
    EXPECT_EQ(Slot(1, slot).State, 20);
    role->ClearShortcut(0);
    EXPECT_EQ(Slot(1, slot).State, 0);
    EXPECT_EQ(settings.ShortcutPage, c.pageAfter) << c.page << " " << c.keptWord;
  }
}

TEST_F(ItemActions, SettingSwappingAndLosingBarEntries) {
  const int a = Add(1001, 1);
  const int b = Add(1001, 2);
  role->SetShortcutEntry(4, 1, a);
  EXPECT_EQ(role->Shortcuts[4].ItemByte, 1);
  // The stored page is updated together with the live bar; page 1 is kept at index 0.
  EXPECT_EQ(settings.ShortcutPages[0][4].ItemId, 1001);
  // Replacing the entry releases the old item.
  role->SetShortcutEntry(4, 1, b);
  EXPECT_EQ(Slot(1, a).State, 0);
  EXPECT_EQ(Slot(1, b).State, 20);
  settings.ShortcutPage = 2;
  role->SwapShortcutEntries(4, 6);
  EXPECT_EQ(role->Shortcuts[6].ItemByte, 2);
  // The moved entry takes the number of the page now set, 2, and not that of the page where it was
  // first placed.
  EXPECT_EQ(role->Shortcuts[6].Page, 2);
  EXPECT_EQ(role->Shortcuts[4].ItemId, 0);
  // A bound tool on the bar of another page: removing it from the bag turns
  // the bar to that page and clears the entry there.
  settings.ShortcutPage = 1;
  role->Shortcuts = {};
  role->SetShortcutEntry(7, 1, Add(1001, 3));  // keeps page 1 from turning when the tool goes
  const int tool = Add(45010, 30);
  ASSERT_TRUE(role->PlaceOnShortcutBar(3, tool));
  EXPECT_EQ(role->Shortcuts[0].Bound, 1);
  // Two turns lead from page 1 to page 3. Turning saves the live bar, so the tool's entry now
  // exists only in the stored copy of page 1, which RemoveItem has to find.
  RoleHooks.NextShortcutPage();
  RoleHooks.NextShortcutPage();
  ASSERT_EQ(settings.ShortcutPage, 3);
  EXPECT_TRUE(role->RemoveItem(45010, 0, 30, 20));
  EXPECT_EQ(settings.ShortcutPage, 1);
  EXPECT_EQ(settings.ShortcutPages[0][0].ItemId, 0);
  EXPECT_EQ(role->Shortcuts[0].ItemId, 0);
}

TEST_F(ItemActions, ClearingAnItemFromEveryPage) {
  // Another item on each page keeps the bar from turning on its own.
  for (uint16_t page : {2, 7, 9}) {
    ShortcutEntry& e = settings.ShortcutPages[page - 1u][3];
    e.ItemId = 16013;
    e.Used = 1;
    settings.ShortcutPages[page - 1u][0].ItemId = 1001;
  }
  // The second argument limits how many entries are cleared. With 2 the search clears pages 2 and
  // 7 and stays on 7, leaving page 9 as it was.
  role->ClearItemFromShortcutPages(16013, 2);
  EXPECT_EQ(settings.ShortcutPage, 7);
  EXPECT_EQ(settings.ShortcutPages[8][3].ItemId, 16013);
  // Only one entry is left for a limit of 5, so the search runs on through the last page and the
  // bar ends at 50.
  role->ClearItemFromShortcutPages(16013, 5);
  EXPECT_EQ(settings.ShortcutPage, 50);
  EXPECT_EQ(settings.ShortcutPages[8][3].ItemId, 0);
}

// ---- work tools and compose ----------------------------------------------------------------------

TEST_F(ItemActions, WorkKindsOfTools) {
  // One role serves all rows, so a tool of kind 0 after one with a kind also shows that WorkKind
  // and WorkToolId are cleared. The automatic kind is separate from it: 45214 has work kind 0 but
  // automatic kind 1.
  struct Case {
    uint16_t id;
    uint8_t kind;
    uint8_t autoKind;
  } cases[] = {{45010, 1, 4}, {45012, 2, 0}, {45008, 5, 0}, {45014, 9, 1}, {45001, 10, 2}, {45003, 11, 0},
               {45408, 209, 1}, {45005, 0, 0}, {45028, 0, 0}, {45214, 0, 1}, {1001, 0, 0}};
  for (const Case& c : cases) {
    role->SetWorkTool(c.id);
    EXPECT_EQ(role->WorkKind, c.kind) << c.id;
    EXPECT_EQ(role->WorkToolId, c.kind ? c.id : 0) << c.id;
    EXPECT_EQ(Tqm_Role::AutoWorkKindOfTool(c.id), c.autoKind) << c.id;
  }
}

// The farm items: the ids a work step holds in state 17 and whose reach is
// 3600, at the edges of their ranges.
TEST(FarmItems, TheEdgesOfTheFarmItemRanges) {
  // The pairs 16120 and 16121, 44210 and 44211, and 44230 and 44231 lie on both sides of a lower
  // edge; 59696 and 59697 lie on both sides of an upper one.
  for (uint16_t id : {16121, 44211, 44231, 55048, 59696}) EXPECT_TRUE(Tqm_Role::IsFarmItem(id)) << id;
  for (uint16_t id : {16120, 44210, 44230, 59631, 59697}) EXPECT_FALSE(Tqm_Role::IsFarmItem(id)) << id;
}

TEST_F(ItemActions, AWorkClickStartsTheWorkAtTheSpotWithTheToolInHand) {
  int scene = 0;
  RoleHooks.SceneMode = [&] { return scene; };
  struct Start {
    int32_t x, y;
    uint8_t itemByte;
    uint16_t word, id;
  };
  std::vector<Start> starts;
  bool accept = true;
  // Stands in for the zones: it records what it was asked to start, and its result tells the role
  // whether the work began.
  RoleHooks.StartZoneWorkAt = [&](int32_t x, int32_t y, uint8_t b, uint16_t w, uint16_t id) {
    starts.push_back({x, y, b, w, id});
    return accept;
  };
  const int slot = Add(45010, 40, 4, 3);  // the axe, in hand
  role->BeginWork(45010, 3, 40);
  EXPECT_EQ(cursor.CurrentCursor, 20);
  EXPECT_EQ(role->WorkKind, 1);
  ASSERT_TRUE(cursor.PickHandler);
  // Pointer 20: not over a workable spot; the tool is only released.
  role->WorkAtPickedPoint(520, 400);
  EXPECT_TRUE(starts.empty());
  EXPECT_EQ(Slot(3, slot).State, 0);
  // Pointer 21 out of reach (80 pixels for the axe).
  Slot(3, slot).State = 4;
  cursor.CurrentCursor = 21;
  // The character stands at 500, so 581 is 81 pixels away and one too far. The click at 560
  // further down is 60 away and starts the work.
  role->WorkAtPickedPoint(581, 400);
  EXPECT_EQ(LastNote(), "距离太远，无法工作");
  EXPECT_TRUE(starts.empty());
  EXPECT_EQ(Slot(3, slot).State, 0);
  // Within reach: the zones start the work; automatic work begins.
  Slot(3, slot).State = 4;
  role->WorkAtPickedPoint(560, 400);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].x, 560);
  EXPECT_EQ(starts[0].itemByte, 40);
  EXPECT_EQ(starts[0].word, 3);
  EXPECT_EQ(starts[0].id, 45010);
  EXPECT_EQ(role->FWorkSelect, 5);
  EXPECT_EQ(cursor.CurrentCursor, 22);
  EXPECT_EQ(role->AutoKind, 4);
  EXPECT_EQ(role->AutoTargetX, 560);
  EXPECT_EQ(role->FActivityMode, 2);
  EXPECT_EQ(LastNote(), "自动做技能启动");
  // A second click while the step runs changes nothing.
  cursor.CurrentCursor = 21;
  // The pointer is set back to 21 and the spot is in reach, so only the running step can keep this
  // click from starting the work again.
  role->WorkAtPickedPoint(560, 400);
  EXPECT_EQ(starts.size(), 1u);
  // Outside the map view the tool goes back.
  scene = 1;
  role->WorkAtPickedPoint(560, 400);
  EXPECT_EQ(Slot(3, slot).State, 0);
}

TEST_F(ItemActions, AFarmItemThatStartsLeavesTheStepAndThePointer) {
  RoleHooks.SceneMode = [] { return 0; };
  RoleHooks.StartZoneWorkAt = [](int32_t, int32_t, uint8_t, uint16_t, uint16_t) { return true; };
  Add(44201, 1, 17);
  role->BeginWork(44201, 0, 1);
  cursor.CurrentCursor = 21;
  role->WorkAtPickedPoint(530, 400);
  // Starting with the axe sets FWorkSelect to 5 and the pointer to 22. A farm item leaves both
  // alone but is remembered in AutoFarmItem.
  EXPECT_EQ(role->FWorkSelect, 0);
  EXPECT_EQ(cursor.CurrentCursor, 21);
  EXPECT_EQ(role->AutoFarmItem, 44201);
}

TEST_F(ItemActions, AutomaticFarmingEndsWhenItsItemsRunOut) {
  struct Case {
    bool farmItem, tool;
    const char* note;
  } cases[] = {{true, false, "取消自动"}, {false, true, ""}};
  // Automatic farming needs both the farm item and the tool. If only the tool is missing a notice
  // tells that it ended, if only the farm item is missing it ends silently; the automatic kind and
  // the activity mode are cleared both times.
  for (const Case& c : cases) {
    role = std::make_unique<Tqm_Role>();
    qm_Role1 = role.get();
    notes.Notices.clear();
    if (c.farmItem) Add(44201);
    if (c.tool) Add(45014);
    role->AutoKind = 1;
    role->AutoFarmItem = 44201;
    role->AutoTool = 45014;
    role->FActivityMode = 2;
    role->ContinueAutoWork(true);
    EXPECT_EQ(role->AutoKind, 0);
    EXPECT_EQ(role->FActivityMode, 0);
    EXPECT_EQ(LastNote(), c.note);
  }
}

TEST_F(ItemActions, FindingTheNextWorkItemMarksAContainer4Slot) {
  const int seed = Add(44201, 3, 0, 5);
  uint16_t word = 0;
  uint8_t itemByte = 0;
  // Finding has a side effect: the slot goes to state 17, while its word and item byte are handed
  // back through the two references.
  ASSERT_TRUE(role->FindWorkItem(44201, word, itemByte));
  EXPECT_EQ(word, 5);
  EXPECT_EQ(itemByte, 3);
  EXPECT_EQ(Slot(4, seed).State, 17);
  EXPECT_FALSE(role->FindWorkItem(1001, word, itemByte));
}

TEST_F(ItemActions, ComposeItemsOpenTheirRecipeWithinReach) {
  std::vector<uint16_t> opened;
  RoleHooks.OpenCompose = [&](uint16_t recipe) { opened.push_back(recipe); };
  struct Case {
    // The recipe depends on the item and, for 45013 here, comes with the picked object 41008. A
    // distance of 100 is within reach and 161 is not. Item 45005 is refused with the same notice
    // even at the character's own spot.
    uint16_t item;
    int32_t x;
    uint16_t object;
    uint16_t recipe;
    const char* note;
  } cases[] = {
      {45012, 600, 0, 41037, ""},
      {45013, 500, 41008, 41002, ""},
      {45025, 500, 0, 41001, ""},
      {45012, 661, 0, 0, "距离太远，无法合成物品"},
      {45005, 500, 0, 0, "距离太远，无法合成物品"},
  };
  for (const Case& c : cases) {
    opened.clear();
    notes.Notices.clear();
    role->BeginCompose(c.item, 0, 0);
    // The pointer is set by hand to the one shown over a compose object, since no pointer movement
    // happens here. A refusal returns 0 and must leave the hook uncalled.
    cursor.CurrentCursor = 24;
    EXPECT_EQ(role->ComposeAtPickedObject(c.x, 400, c.object), c.recipe) << c.item;
    EXPECT_EQ(opened, c.recipe ? std::vector<uint16_t>{c.recipe} : std::vector<uint16_t>{}) << c.item;
    EXPECT_EQ(LastNote(), c.note) << c.item;
  }
}

// ---- portable stall ------------------------------------------------------------------------------

TEST_F(ItemActions, StallGoodsCountsKindsAndPrices) {
  role->AddStallItem(RoleStallRec{18001, 1, 0, 500, 0, 0, 0});
  role->AddStallItem(RoleStallRec{18001, 1, 0, 600, 0, 0, 0});
  // 500 and 600 of one kind would make 1100; the entry stops at 1000 and a notice is given.
  EXPECT_EQ(role->Stall[0].Count, 1000);
  EXPECT_EQ(LastNote(), "再也放不下这样物品");
  // The same id with another second word is another kind.
  role->AddStallItem(RoleStallRec{18001, 2, 0, 7, 0, 0, 0});
  EXPECT_EQ(role->CountStallItems(), 2);
  const auto left = role->TakeStallItem(18001, 2, 0, 10, true);
  // A taken item gives a value, and its ItemId is 0 once the entry is used up, as here, where 10
  // are asked of 7. An item the stall does not hold gives no value at all, which the last check of
  // this test relies on.
  ASSERT_TRUE(left.has_value());
  EXPECT_EQ(left->ItemId, 0);
  EXPECT_EQ(role->FindFreeStallEntry(), 1);
  // Entry 0 is still in use, so 49 more ids bring the stall to 50 kinds, and the next new kind is
  // refused.
  for (uint16_t id = 1; id <= 49; ++id) role->AddStallItem(RoleStallRec{id, 0, 0, 1, 0, 0, 0});
  notes.Notices.clear();
  role->AddStallItem(RoleStallRec{60000, 0, 0, 1, 0, 0, 0});
  EXPECT_EQ(LastNote(), "随身摊内的物品种类已达上限");
  EXPECT_EQ(role->FindStallItem(60000, 0), -1);
  // The entry is found by id and word, so the same id with word 9 below is reported as missing.
  // The price lands in Price3, and the entry then counts as priced.
  role->SetStallPrice(RoleStallRec{18001, 1, 0, 0, 3, 0, 900});
  EXPECT_EQ(role->Stall[0].Price3, 900u);
  EXPECT_EQ(role->CountPricedStallItems(), 1);
  role->SetStallPrice(RoleStallRec{18001, 9, 0, 0, 3, 0, 900});
  EXPECT_EQ(LastNote(), "随身摊内无此样物品");
  EXPECT_FALSE(role->TakeStallItem(18001, 9, 0, 1, true).has_value());
}

}  // namespace itemactionstest
