// The own role's automatic use of items from the saved shortcut pages, with
// the control panel turning the pages: essence and spirit batches, training
// pills on a frame clock, the bar entries they empty, and the bar counters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "controlform_fixture.h"
#include "gamedata/item_table.h"
#include "gendata/tables_role_items.h"
#include "graphics/widgets/qm_cursor.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_toolkit.h"
#include "world/qm_npc.h"

namespace role_autouse_test {

// What a use request carries: item id, second word, count and item byte.
using Use = std::tuple<uint16_t, uint16_t, int, int>;

class RoleAutoUse : public ControlFormTest {
 protected:
  void SetUp() override {
    ControlFormTest::SetUp();
    const std::vector<std::vector<uint8_t>> files{gendata::RoleRuleItemFile()};
    gamedata::LoadItemRecords(files);
    gamedata::FillItemIdIndex();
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

  // Makes a page the current one and loads it into the live bar.
  void Show(int page) {
    settings.ShortcutPage = static_cast<uint16_t>(page);
    panel->LoadShortcutPage();
  }
  // Puts a bag item (state 20) on a saved page; on the current page the live
  // bar gets the entry too.
  void Place(int page, int slot, uint16_t id, uint8_t itemByte = 0, uint16_t word = 0) {
    ASSERT_TRUE(role.AddItem(id, word, itemByte, 20)) << id;
    const int c = Tqm_Role::ContainerOfItem(id);
    ShortcutEntry e{id, word, itemByte, 1, static_cast<uint16_t>(role.UsedOf(c) - 1), 0, static_cast<uint8_t>(page)};
    settings.ShortcutPages[static_cast<size_t>(page - 1)][static_cast<size_t>(slot)] = e;
    if (page == settings.ShortcutPage) role.Shortcuts[static_cast<size_t>(slot)] = e;
  }
  const ShortcutEntry& Saved(int page, int slot) const {
    return settings.ShortcutPages[static_cast<size_t>(page - 1)][static_cast<size_t>(slot)];
  }
  // The use requests sent (code 0x0B).
  std::vector<Use> Uses() const {
    std::vector<Use> out;
    for (const std::string& m : sent) {
      // Code, id, word, flag, count, the serial dword, the target dword.
      if (m.size() < 15 || static_cast<uint8_t>(m[0]) != 0x0B) continue;
      const auto b = [&m](size_t i) { return static_cast<uint8_t>(m[i]); };
      out.emplace_back(static_cast<uint16_t>(b(1) | b(2) << 8), static_cast<uint16_t>(b(3) | b(4) << 8), b(6), b(11));
    }
    return out;
  }
  int InState20(uint16_t id) const { return role.CountShortcutItems(id); }
};

// ---- the essence and spirit batches ------------------------------------------------------

struct BatchCase {
  const char* name;
  bool essence;
  uint16_t current, maximum, attr51;
  std::vector<std::tuple<int, int, uint16_t, uint8_t>> placed;  // page, slot, id, item byte
  std::vector<Use> uses;
  int left;  // entries still on the saved pages
};

TEST_F(RoleAutoUse, BatchesUseWhatFitsUnderTheMaximum) {
  const std::vector<BatchCase> cases{
      {"two of three fit, one request for the same id and byte", true, 90, 100, 0,
       {{1, 0, 58001, 0}, {2, 3, 58001, 0}, {3, 7, 58001, 0}}, {Use{58001, 0, 2, 0}}, 1},
      {"another item byte is a request of its own", true, 90, 100, 0,
       {{1, 0, 58001, 0}, {2, 0, 58001, 4}}, {Use{58001, 0, 1, 0}, Use{58001, 0, 1, 4}}, 0},
      {"the first one is used even when it overshoots", true, 99, 100, 0,
       {{4, 2, 58002, 0}, {5, 0, 58001, 0}}, {Use{58002, 0, 1, 0}}, 1},
      {"attribute 51 caps the batch at 14 minus it", true, 0, 1000, 12,
       {{1, 0, 58001, 0}, {1, 1, 58001, 1}, {1, 2, 58001, 2}}, {Use{58001, 0, 1, 0}, Use{58001, 0, 1, 1}}, 1},
      {"at 14 one item is still used", true, 0, 1000, 14, {{1, 0, 58001, 0}, {1, 1, 58001, 1}},
       {Use{58001, 0, 1, 0}}, 1},
      {"above 14 nothing", true, 0, 1000, 15, {{1, 0, 58001, 0}}, {}, 1},
      {"the third effect slot does not restore essence", true, 0, 1000, 0, {{1, 0, 58003, 0}}, {}, 1},
      {"the spirit batch reads all three slots", false, 0, 25, 14,
       {{1, 0, 58004, 0}, {2, 0, 58004, 0}, {3, 0, 58004, 0}, {3, 1, 58001, 0}}, {Use{58004, 0, 2, 0}}, 2},
      {"nothing to use", false, 0, 25, 0, {}, {}, 0},
  };
  for (const BatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    role.ClearAllItems();
    settings.ShortcutPages = {};
    sent.clear();
    Show(1);
    for (const auto& [page, slot, id, itemByte] : c.placed) Place(page, slot, id, itemByte);
    role.FEssenceSkip = 0;
    role.FAttr51 = c.attr51;
    (c.essence ? role.FEssence : role.FSpirit) = c.current;
    (c.essence ? role.FMaxEssence : role.FMaxSpirit) = c.maximum;

    const bool used = c.essence ? role.AutoUseEssenceItems() : role.AutoUseSpiritItems();

    EXPECT_EQ(used, !c.uses.empty());
    EXPECT_EQ(Uses(), c.uses);
    int left = 0, taken = 0;
    for (const auto& [page, slot, id, itemByte] : c.placed) {
      const bool stays = Saved(page, slot).ItemId == id;
      left += stays;
      taken += !stays;
    }
    EXPECT_EQ(left, c.left);
    // A used item leaves the bar: its bag slot is released from state 20.
    int stillMarked = 0;
    for (uint16_t id : {58001, 58002, 58003, 58004}) stillMarked += role.CountShortcutItems(id);
    EXPECT_EQ(stillMarked, c.left);
    if (c.essence) {
      EXPECT_EQ(role.FEssenceSkip, taken);
    }
  }
}

TEST_F(RoleAutoUse, AfterABatchTheBarShowsThePageOfTheLastItemUsed) {
  Show(2);
  Place(2, 0, 58001);
  Place(6, 4, 58001, 1);
  Place(6, 5, 101);
  role.FMaxEssence = 100;
  ASSERT_TRUE(role.AutoUseEssenceItems());
  EXPECT_EQ(settings.ShortcutPage, 6);
  EXPECT_EQ(role.Shortcuts[4].ItemId, 0);
  EXPECT_EQ(role.Shortcuts[5].ItemId, 101);
  // The saved entry keeps its bound flag only; its page byte was remembered.
  EXPECT_EQ(Saved(6, 4).Page, 0);
  EXPECT_EQ(role.FShortcutPageMemo, 6);
}

TEST_F(RoleAutoUse, AnEmptiedBarTurnsToTheNextPage) {
  Show(50);
  Place(50, 3, 58001);
  role.FMaxEssence = 100;
  ASSERT_TRUE(role.AutoUseEssenceItems());
  // Page 50's bar is empty now: page 1 follows it.
  EXPECT_EQ(settings.ShortcutPage, 1);
}

// ---- the essence rule of attribute 22 ---------------------------------------------------

TEST_F(RoleAutoUse, ASelfStudyDrillShortOfEssenceUsesItemsOnce) {
  Place(3, 0, 58001);
  Place(3, 1, 58001);
  role.FMaxEssence = 600;  // self-study cap 80
  role.FEssence = 500;
  struct Step {
    uint8_t mode;
    int64_t essence;
    size_t uses;  // requests sent so far
  };
  // Off, above the cap, then in a drill below it: two items in one request
  // (skip 2); the two essence changes they cause only lower the skip.
  for (const Step& s : {Step{0, 10, 0}, Step{1, 90, 0}, Step{1, 70, 1}, Step{1, 75, 1}, Step{2, 79, 1}}) {
    role.FActivityMode = s.mode;
    role.SetAttribute(22, s.essence);
    EXPECT_EQ(Uses().size(), s.uses) << "essence " << s.essence;
  }
  EXPECT_EQ(role.FEssenceSkip, 0);
  ASSERT_EQ(Uses().size(), 1u);
  EXPECT_EQ(Uses()[0], (Use{58001, 0, 2, 0}));
}

// ---- training pills -----------------------------------------------------------------------

TEST_F(RoleAutoUse, APillOnAnotherPageIsFoundByTurningPages) {
  Place(7, 5, Tqm_Role::kTrainingPill1, 0, 3);
  Show(3);
  role.FAutoPill1 = 1;
  role.AutoUseTrainingPill();
  EXPECT_EQ(settings.ShortcutPage, 7);
  EXPECT_EQ(Uses(), (std::vector<Use>{{Tqm_Role::kTrainingPill1, 3, 1, 0}}));
  EXPECT_EQ(role.Shortcuts[5].ItemId, 0);
  EXPECT_EQ(role.CountShortcutItems(Tqm_Role::kTrainingPill1), 0);
  EXPECT_TRUE(role.FTimers[0].EffectRunning());
  EXPECT_EQ(Notes().back(), "「练功丹」药效开始");
  EXPECT_EQ(role.FAutoPill1, 1);
}

TEST_F(RoleAutoUse, NoPillSwitchesTheAutomaticUseOff) {
  role.FAutoPill2 = 1;
  role.AutoUseTrainingPill2();
  EXPECT_TRUE(Uses().empty());
  EXPECT_EQ(role.FAutoPill2, 0);
  EXPECT_EQ(Notes().back(), "停止,自动使用「练功丹」");
}

TEST_F(RoleAutoUse, PillsAreTakenAgainWhenTheEffectEndsOnTheTrainingMaps) {
  for (int slot = 0; slot < 3; ++slot) Place(1, slot, Tqm_Role::kTrainingPill2);
  Show(1);
  role.FAutoPill2 = 1;
  struct Step {
    uint32_t advanceMs;
    uint16_t map;
    size_t uses;
  };
  const std::vector<Step> steps{
      {0, 13000, 1},             // the first pill
      {7199000, 13185, 1},       // still working
      {1000, 13185, 1},          // 7,200 s later: run out, its line first
      {0, 13185, 2},             // the next frame: the next one
      {7200000, 13100, 2},       // run out again
      {0, 13100, 3},
      {0, 13186, 3},             // off the training maps the automatic use ends
      {7200000, 13100, 3},
  };
  for (const Step& s : steps) {
    qm_NowTime += s.advanceMs;
    role.PillTimersTick(s.map);
    EXPECT_EQ(Uses().size(), s.uses) << "map " << s.map;
  }
  EXPECT_EQ(role.FAutoPill2, 0);
  EXPECT_EQ(role.CountShortcutItems(Tqm_Role::kTrainingPill2), 0);
  role.FreeOwnedTimers();
  EXPECT_FALSE(role.FTimers[1].EffectRunning());
}

// ---- bar entries and counters ---------------------------------------------------------------

TEST_F(RoleAutoUse, ClearingALiveEntryReleasesItsBagSlot) {
  Place(1, 0, 103);
  Place(1, 1, 103, 7, 9);
  role.Shortcuts[0].Bound = 1;  // bound to its container-3 slot
  role.Shortcuts[1].Slot = 60000;  // a slot past the container: looked up instead
  role.Shortcuts[1].Bound = 1;
  EXPECT_EQ(role.CountShortcutItems(103), 2);
  EXPECT_EQ(role.CountShortcutItemsExact(103, 9, 7), 1);

  role.ClearShortcut(0);
  EXPECT_EQ(role.CountShortcutItemsExact(103, 0, 0), 0);
  EXPECT_EQ(role.Shortcuts[0].Bound, 0);
  role.ClearShortcut(1);
  EXPECT_EQ(role.CountShortcutItems(103), 0);
  // The entry keeps its second word: the bar is not empty and stays.
  EXPECT_EQ(role.Shortcuts[1].Word, 9);
  EXPECT_FALSE(role.IsShortcutBarEmpty());
  EXPECT_EQ(settings.ShortcutPage, 1);
  role.ClearShortcut(8);  // no such entry
  role.ClearShortcutEntry(1);
  EXPECT_TRUE(role.IsShortcutBarEmpty());
}

TEST_F(RoleAutoUse, ClearingASavedEntryOfAnotherPageReleasesTheBagItem) {
  Place(4, 2, 101, 3);
  settings.ShortcutPages[3][2].Bound = 1;
  role.ClearShortcutPageEntry(4, 2);
  EXPECT_EQ(Saved(4, 2).ItemId, 0);
  EXPECT_EQ(Saved(4, 2).Bound, 1);
  EXPECT_EQ(role.CountShortcutItems(101), 0);
  EXPECT_EQ(role.CountItem(101), 1);  // the item stays in the bag
  role.ClearShortcutPageEntry(51, 0);
  role.ClearShortcutPageEntry(1, 8);
}

TEST_F(RoleAutoUse, AToolsNewByteFollowsOnTheMarkedBarEntry) {
  Tqm_Cursor cursor;
  test_support::ScopedGlobal cursorGuard(qm_Cursor, &cursor);
  Place(1, 2, 45003, 40);  // container 3, slot 0
  role.Shortcuts[2].Bound = 1;
  cursor.ShortcutSlot = 2;
  role.ChangeToolByte(45003, 0, 39, 40);
  EXPECT_EQ(role.Slot(3, 0).ItemByte, 39);
  EXPECT_EQ(role.Shortcuts[2].ItemByte, 39);
  EXPECT_EQ(Saved(1, 2).ItemByte, 39);
  // The cursor marks another entry: the bar keeps the old byte.
  cursor.ShortcutSlot = 1;
  role.ChangeToolByte(45003, 0, 38, 39);
  EXPECT_EQ(role.Slot(3, 0).ItemByte, 38);
  EXPECT_EQ(role.Shortcuts[2].ItemByte, 39);
  // Reloading the bound entry takes the slot's item again.
  role.Shortcuts[2].Used = 0;
  for (int index : {-1, 8, 255}) role.RefreshShortcut(index);
  EXPECT_EQ(role.Shortcuts[2].ItemByte, 39);
  role.RefreshShortcut(2);
  EXPECT_EQ(role.Shortcuts[2].ItemByte, 38);
  EXPECT_EQ(role.Shortcuts[2].Used, 1);
  EXPECT_EQ(role.Slot(3, 0).State, 20);
  // A slot number past the container's used part is not read.
  role.Shortcuts[2].Slot = 400;
  role.Shortcuts[2].ItemByte = 1;
  role.RefreshShortcut(2);
  EXPECT_EQ(role.Shortcuts[2].ItemByte, 1);
}

TEST_F(RoleAutoUse, TheHealingPickNeedsAHealingSkillSpiritAndEssence) {
  Tqm_Cursor cursor;
  test_support::ScopedGlobal cursorGuard(qm_Cursor, &cursor);
  struct Step {
    uint16_t skill, spirit, essence;
    bool picks;
    const char* line;
  };
  for (const Step& s : {Step{1905, 9, 9, false, "需要装备疗伤的特殊武功（1906 或 1322）才能为人疗伤"},
                        Step{1322, 0, 9, false, "神不足"}, Step{1906, 9, 0, false, "精不足"},
                        Step{1906, 9, 9, true, nullptr}}) {
    role.FSpecialSkills[14] = s.skill;
    role.FSpirit = s.spirit;
    role.FEssence = s.essence;
    cursor.PickHandler = nullptr;
    role.StartHealingPick();
    EXPECT_EQ(static_cast<bool>(cursor.PickHandler), s.picks) << s.skill;
    if (s.line) { EXPECT_EQ(Notes().back(), s.line); }
  }
  EXPECT_EQ(cursor.CurrentCursor, 6);
  // The pick heals the character under the mouse, and nothing else.
  cursor.PickHandler(1, 0, 0, 0);
  EXPECT_TRUE(sent.empty());
  handler.Hover = men.OwnMan;
  cursor.PickHandler(1, 0, 0, 0);
  handler.Hover = nullptr;
  ASSERT_EQ(sent.size(), 1u);
  // The internal-force request 0x62 with sub-code 9 and the character's id (7).
  EXPECT_EQ(SentHex()[0].substr(0, 5), "62 09");
  EXPECT_EQ(SentHex()[0].substr(18), "07 00 00 00");
}

TEST_F(RoleAutoUse, TheComposeToolMustSuitTheWorkNpc) {
  Tqm_NPC npc;
  struct Case {
    uint16_t kind;
    uint32_t item;
    bool right;
  };
  EXPECT_FALSE(role.IsToolRightForNpc());  // nothing under the mouse
  handler.Hover = &npc;
  for (const Case& c : {Case{41001, 45013, true}, Case{41026, 45025, true}, Case{41001, 45003, false},
                        Case{41055, 45019, true}, Case{41029, 45022, true}, Case{41037, 45012, true},
                        Case{41037, 45013, false}, Case{41003, 45013, false}}) {
    npc.Number = c.kind;
    role.FComposeItem = c.item;
    EXPECT_EQ(role.IsToolRightForNpc(), c.right) << c.kind << " " << c.item;
  }
  handler.Hover = nullptr;
}

TEST_F(RoleAutoUse, SmallQueries) {
  role.FFlagBytes = {200, 200, 1, 2, 3};
  EXPECT_EQ(role.SumFlagBytes(), 406);
  role.FCombatExp = 5;
  Tqm_StageCtrl stage;
  test_support::ScopedGlobal guard(qm_StageCtrl, &stage);
  stage.CombatExpUnits = 1;
  EXPECT_EQ(GetOwnCombatExp(), 2000000005ull);
  role.ChangeAttribute53(1234);
  EXPECT_EQ(role.FLoadBonus, 1234);
  // A dropped item lands within 10 of the own man.
  for (int i = 0; i < 20; ++i) {
    uint16_t x = 0, y = 0;
    role.GetDropPosition(x, y);
    EXPECT_LE(std::abs(x - men.OwnMan->GetX()), 10);
    EXPECT_LE(std::abs(y - men.OwnMan->GetY()), 10);
  }
}

}  // namespace role_autouse_test
