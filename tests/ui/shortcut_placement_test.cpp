// Items put on the quick-use bar: the free slots of the item's container
// taken in order, the bar's pages turned when full and the page shown
// before coming back, the bound flag of container-3 items.
#include <gtest/gtest.h>

#include <string>

#include "controlform_fixture.h"
#include "gamedata/item_table.h"
#include "gendata/tables_role_items.h"
#include "handlers/handlers.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_toolkit.h"
#include "ui/shortcut_placement.h"

namespace shortcut_placement_test {

// Container-3 items of kind 35 (a tool that stays bound to its slot) and
// the two class ids with their own rule.
constexpr uint16_t kBoundTool = 45010;
constexpr uint16_t kUnboundTool = 45005;
constexpr uint16_t kBoundOther = 48005;

class ShortcutPlacement : public ControlFormTest {
 protected:
  void SetUp() override {
    ControlFormTest::SetUp();
    const std::vector<std::vector<uint8_t>> files{gendata::RoleRuleItemFile()};
    gamedata::LoadItemRecords(files);
    gamedata::FillItemIdIndex();
    const struct {
      uint16_t id;
      uint8_t kind;
    } extra[] = {{kBoundTool, 35}, {kUnboundTool, 35}, {kBoundOther, 20}};
    for (const auto& x : extra) {
      const uint16_t position = static_cast<uint16_t>(++gamedata::ItemCount);
      gamedata::ItemRecords[position].SetItemId(x.id);
      gamedata::ItemRecords[position].SetKind(x.kind);
      gamedata::ItemIdIndex[x.id] = position;
    }
    globals.Keep(RoleHooks);
    InstallRoleHooks();
    Show(1);
  }
  void TearDown() override {
    ControlFormTest::TearDown();
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
  }

  void Show(int page) {
    settings.ShortcutPage = static_cast<uint16_t>(page);
    panel->LoadShortcutPage();
  }
  // Every entry of a saved page taken by another item.
  void FillPage(int page) {
    for (ShortcutEntry& e : settings.ShortcutPages[static_cast<size_t>(page - 1)]) e = {999, 0, 0, 1, 0, 0, 0};
  }
  const ShortcutEntry& Saved(int page, int entry) const {
    return settings.ShortcutPages[static_cast<size_t>(page - 1)][static_cast<size_t>(entry)];
  }
  void Add(uint16_t id, uint8_t state, int times = 1) {
    for (int i = 0; i < times; ++i) ASSERT_TRUE(role.AddItem(id, 0, 0, state)) << id;
  }

  Tqm_StageCtrl stage;
};

TEST_F(ShortcutPlacement, TakesTheFirstFreeSlotsUpToTheCount) {
  Add(101, 3);     // waiting for the server: not free
  Add(101, 0, 5);  // slots 1..5
  PutItemsOnShortcutBar(101, 3);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(role.Shortcuts[static_cast<size_t>(k)].ItemId, 101);
    EXPECT_EQ(role.Shortcuts[static_cast<size_t>(k)].Slot, k + 1);
    EXPECT_EQ(role.Shortcuts[static_cast<size_t>(k)].Used, 1);
    EXPECT_EQ(role.Shortcuts[static_cast<size_t>(k)].Page, 1);
    EXPECT_EQ(Saved(1, k).ItemId, 101);
    EXPECT_EQ(Saved(1, k).Slot, k + 1);
  }
  EXPECT_EQ(role.Shortcuts[3].ItemId, 0);
  EXPECT_EQ(role.Slot(1, 0).State, 3);
  for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(role.Slot(1, slot).State, slot <= 3 ? 20 : 0) << slot;
  // A count below 1 places nothing; the rest of the free slots go on.
  PutItemsOnShortcutBar(101, 0);
  EXPECT_EQ(role.Shortcuts[3].ItemId, 0);
  PutItemsOnShortcutBar(101, 10);
  EXPECT_EQ(role.Shortcuts[4].Slot, 5);
  EXPECT_EQ(role.Shortcuts[5].ItemId, 0);
}

TEST_F(ShortcutPlacement, TheKindChoosesTheContainerAndItsFreeStates) {
  const struct {
    uint16_t id;
    uint8_t state;
    bool placed;
  } cases[] = {
      {102, 0, true},     // container 2
      {102, 4, false},    // state 4 is free in the third container only
      {103, 4, true},     // container 3
      {103, 0x80, true},  // listed in the store: the low seven bits count
      {104, 0, true},     // container 4
      {105, 0, false},    // container 5 never goes on the bar
      {106, 0, false},    // no container
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " state " + std::to_string(c.state));
    role.Shortcuts = {};
    settings.ShortcutPages[0] = {};
    const int container = Tqm_Role::ContainerOfItem(c.id);
    if (container) Add(c.id, c.state);  // an item without a container is never carried
    PutItemsOnShortcutBar(c.id, 1);
    EXPECT_EQ(role.Shortcuts[0].ItemId, c.placed ? c.id : 0);
    EXPECT_EQ(Saved(1, 0).ItemId, c.placed ? c.id : 0);
    if (container >= 1 && container <= 4) {
      const RoleItemRec& slot = role.Slot(container, role.UsedOf(container) - 1);
      EXPECT_EQ(slot.State & 0x7F, c.placed ? 20 : c.state & 0x7F);
    }
  }
}

TEST_F(ShortcutPlacement, AFullBarTurnsThePageAndThePageShownComesBack) {
  FillPage(1);
  Show(1);
  Add(101, 0, 2);
  PutItemsOnShortcutBar(101, 2);
  EXPECT_EQ(Saved(2, 0).ItemId, 101);
  EXPECT_EQ(Saved(2, 1).ItemId, 101);
  EXPECT_EQ(Saved(2, 0).Page, 2);
  EXPECT_EQ(settings.ShortcutPage, 1);
  EXPECT_EQ(role.Shortcuts[0].ItemId, 999);  // page 1 is shown again

  // From the last page, the first saved page with a free entry.
  for (int page = 1; page <= Tqm_GameSet::kShortcutPageCount; ++page) FillPage(page);
  settings.ShortcutPages[6][5] = {};
  Show(50);
  Add(104, 0);
  PutItemsOnShortcutBar(104, 1);
  EXPECT_EQ(Saved(7, 5).ItemId, 104);
  EXPECT_EQ(Saved(7, 5).Page, 7);
  EXPECT_EQ(settings.ShortcutPage, 50);

  // No free entry anywhere: the item stays in its slot, free.
  Add(102, 0);
  PutItemsOnShortcutBar(102, 1);
  EXPECT_EQ(role.Slot(2, role.UsedOf(2) - 1).State, 0);
  EXPECT_EQ(settings.ShortcutPage, 50);
}

TEST_F(ShortcutPlacement, ContainerThreeToolsAreBoundToTheirSlot) {
  const struct {
    uint16_t id;
    uint8_t bound;
  } cases[] = {{kBoundTool, 1}, {kUnboundTool, 0}, {kBoundOther, 1}, {103, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    role.Shortcuts = {};
    settings.ShortcutPages[0] = {};
    Add(c.id, 0);
    PutItemsOnShortcutBar(c.id, 1);
    EXPECT_EQ(role.Shortcuts[0].ItemId, c.id);
    EXPECT_EQ(role.Shortcuts[0].Bound, c.bound);
    EXPECT_EQ(role.Shortcuts[0].Slot, role.UsedOf(3) - 1);
  }
}

// Without a control panel the items still go onto the live bar and its
// saved page; the page is not turned.
TEST_F(ShortcutPlacement, WithoutThePanelAFullBarPlacesNothing) {
  FillPage(1);
  Show(1);
  test_support::ScopedGlobal noPanel(qm_ControlForm, static_cast<Tqm_ControlForm*>(nullptr));
  Add(101, 0);
  PutItemsOnShortcutBar(101, 1);
  EXPECT_EQ(role.Slot(1, 0).State, 0);
  EXPECT_EQ(settings.ShortcutPage, 1);
}

}  // namespace shortcut_placement_test
