// The saved shortcut pages of the game settings (add, remove, purge) and
// the reset of every running activity before the own character is moved,
// its requests caught by a recording message builder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/items/inventory_fixture.h"
#include "features/items/item_rules.h"
#include "features/pets/rf_airlightform.h"
#include "features/pets/rf_faceoffform.h"
#include "features/pets/rf_giveflowerform.h"
#include "features/pets/rf_mercenaryform.h"
#include "features/pets/rf_purelistform.h"
#include "features/skills/drel_drillwugon.h"
#include "features/skills/pelk_goldstoveform.h"
#include "features/skills/pelk_highlevelskill.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_gameset.h"
#include "protocol/qm_msgsender.h"
#include "support/global_guard.h"
#include "support/views/pets_view.h"
#include "support/views/skills_view.h"
#include "ui/qm_commandform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace shortcutpagestest {

using inventorytest::InventoryTest;
using namespace ItemUnit;

// Checks the functions that edit the saved shortcut pages and the one that stops running
// activities, against local settings, cursor and own character. The saved pages sit in the
// settings; the role holds a working copy of the current page, and the replaced role hooks copy
// between the two and count each load. The activity tests build on the same fixture and add a
// message builder that records every request together with the state at that moment. That makes
// the order of the steps testable, not only their end result.
class ShortcutPages : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    globals.Set(qm_GameSet, &settings);
    globals.Set(ManManager, &men);
    globals.Set(qm_Cursor, &cursor);
    globals.Keep(DrillWugon);
    men.OwnMan = &own;
    // Page numbers start at 1 and the array at 0, so page 1 is stored at index 0 and a page number
    // of 0 would fall outside the array.
    RoleHooks.SaveShortcutPage = [this] { settings.ShortcutPages[settings.ShortcutPage - 1u] = role->Shortcuts; };
    RoleHooks.LoadShortcutPage = [this] {
      ++reloads;
      role->Shortcuts = settings.ShortcutPages[settings.ShortcutPage - 1u];
    };
    // The save has to come before the number changes, or the entries on show would overwrite the
    // next page. After page 50 the count starts again at 1.
    RoleHooks.NextShortcutPage = [this] {
      RoleHooks.SaveShortcutPage();
      settings.ShortcutPage = settings.ShortcutPage < 50 ? settings.ShortcutPage + 1 : 1;
      RoleHooks.LoadShortcutPage();
    };
  }
  void TearDown() override {
    SkillsView().FreeGoldStoveForm();
    InventoryTest::TearDown();
  }
  // Page and entry both count from 1, as in the test texts: Saved(2, 1) is index [1][0].
  ShortcutEntry& Saved(int page, int entry) { return settings.ShortcutPages[page - 1u][entry - 1u]; }
  // Every filled entry gets its own id: page 1 entry 5 holds 20015 and page 50 entry 8 holds
  // 20508. None equals 18001 or 1001, the ids that the tests add.
  void FillPages(int pages) {
    for (int p = 1; p <= pages; ++p)
      for (int e = 1; e <= 8; ++e) Saved(p, e).ItemId = static_cast<uint16_t>(20000 + p * 10 + e);
  }

  Tqm_GameSet settings;
  Tqm_ManManager men;
  Tqm_Man own;
  Tqm_Cursor cursor;
  int reloads = 0;
};

TEST_F(ShortcutPages, AddTakesTheFirstFreeEntryInPageOrder) {
  FillPages(1);
  // Page 1 is full, so the new entry lands on page 2 and the working copy is loaded again once.
  AddShortcutEntry(18001, 7, 3);
  EXPECT_EQ(Saved(2, 1).ItemId, 18001);
  EXPECT_EQ(Saved(2, 1).Word, 7);
  EXPECT_EQ(Saved(2, 1).ItemByte, 3);
  EXPECT_EQ(reloads, 1);
  // A gap on page 1 comes before page 2's next entry.
  Saved(1, 5).ItemId = 0;
  AddShortcutEntry(1001, 1, 1);
  EXPECT_EQ(Saved(1, 5).ItemId, 1001);
  EXPECT_EQ(Saved(2, 2).ItemId, 0);
  EXPECT_EQ(reloads, 2);
}

TEST_F(ShortcutPages, AddToFullPagesChangesNothing) {
  FillPages(50);
  // A copy by value, so later changes to the settings cannot alter what the test compares with.
  const auto before = settings.ShortcutPages;
  AddShortcutEntry(18001, 7, 3);
  // With all 400 entries taken nothing is written, and so nothing is loaded again either.
  EXPECT_EQ(reloads, 0);
  for (int p = 1; p <= 50; ++p)
    for (int e = 1; e <= 8; ++e) EXPECT_EQ(Saved(p, e).ItemId, before[p - 1u][e - 1u].ItemId);
}

TEST_F(ShortcutPages, RemoveClearsOnlyTheFirstMatchWhole) {
  Saved(3, 2) = {18001, 5, 6, 1, 40, 1, 3};
  // The same id on a later page. It differs in slot and page, which shows that the search stops at
  // page 3 and leaves this entry whole.
  Saved(7, 1) = {18001, 5, 6, 1, 41, 1, 7};
  RemoveShortcutEntry(18001);
  EXPECT_EQ(Saved(3, 2).ItemId, 0);
  EXPECT_EQ(Saved(3, 2).Word, 0);
  EXPECT_EQ(Saved(3, 2).ItemByte, 0);
  EXPECT_EQ(Saved(3, 2).Used, 0);
  EXPECT_EQ(Saved(3, 2).Slot, 0);
  EXPECT_EQ(Saved(3, 2).Bound, 0);
  EXPECT_EQ(Saved(3, 2).Page, 0);
  EXPECT_EQ(Saved(7, 1).ItemId, 18001);
  EXPECT_EQ(Saved(7, 1).Slot, 41);
  EXPECT_EQ(reloads, 1);
  // An id that is on no page changes nothing, so the load count stays at 1.
  RemoveShortcutEntry(1001);
  EXPECT_EQ(reloads, 1);
}

TEST_F(ShortcutPages, PurgeEmptiesEveryPage) {
  Saved(1, 1).ItemId = 18001;
  // The ids sit in the first and last entry of page 1, in the middle and in the very last entry of
  // page 50. An error at either end of the loops would leave one behind.
  Saved(1, 8).ItemId = 18001;
  Saved(20, 4).ItemId = 1001;
  Saved(50, 8).ItemId = 34001;
  PurgeShortcutPages();
  for (int p = 1; p <= 50; ++p)
    for (int e = 1; e <= 8; ++e) EXPECT_EQ(Saved(p, e).ItemId, 0) << p << " " << e;
}

// ---- the activity reset ----------------------------------------------------------------

// What had been reset when a request left.
struct SendSnapshot {
  std::string bytes;
  bool stoveOpen;
  bool autoWork;
};

class ActivityReset : public ShortcutPages {
 protected:
  void SetUp() override {
    ShortcutPages::SetUp();
    globals.Set(qm_MsgSender, &recorder);
  }
  // Reduces the snapshots to their hex texts, so a test can compare the number, content and order
  // of requests in one step.
  std::vector<std::string> Sent() const {
    std::vector<std::string> out;
    for (const SendSnapshot& s : snapshots) out.push_back(s.bytes);
    return out;
  }

  std::vector<SendSnapshot> snapshots;
  // Runs inside the send call, so stove and work flag are read as they stand when the request
  // leaves. Returning the full length reports every byte as sent.
  Tqm_MsgSender recorder{[this](const std::string& m) {
    snapshots.push_back(
        {Hex(m), SkillsView().GoldStoveForm() != nullptr, role->AutoWork != 0});
    return static_cast<int32_t>(m.size());
  }};
  TPelk_HighLevelSkill advanced;
};

TEST_F(ActivityReset, WithNothingRunningOnlyTheStallRequestLeaves) {
  CancelActivities();
  // The stall request leaves even when there is nothing to stop.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"a0 19"}));
}

TEST_F(ActivityReset, EverythingRunningEndsInOrder) {
  SkillsView skillsView;
  skillsView.SetHighLevelSkill(&advanced);
  advanced.PracticeAt = 9;
  advanced.PracticeMode = 2;
  cursor.CustomActive = 1;
  cursor.ActionDuration = 4000;
  cursor.CurrentCursor = 47;
  role->AutoWork = 1;
  skillsView.PlaceGoldStoveForm(std::make_unique<TPelk_GoldStoveForm>());
  handler.AddForm(skillsView.GoldStoveForm());
  // Action 5 is the one that the reset ends. The cast has moved the character from its base height
  // 300 to 280, and the reset has to put it back to 300.
  own.Action = 5;
  own.Casting = 1;
  own.CastBaseY = 300;
  own.SetY(280);
  own.Shown = 0;
  role->FTeleportSent = 1;
  CancelActivities();
  // An assertion that stops the test, because the lines below index two snapshots and would read
  // past the end if fewer had been sent.
  ASSERT_EQ(Sent(), (std::vector<std::string>{"98 06", "a0 19"}));
  // The game action leaves before the work and the stove end; the stall
  // request after both.
  EXPECT_TRUE(snapshots[0].autoWork);
  EXPECT_TRUE(snapshots[0].stoveOpen);
  EXPECT_FALSE(snapshots[1].autoWork);
  EXPECT_FALSE(snapshots[1].stoveOpen);
  EXPECT_EQ(skillsView.GoldStoveForm(), nullptr);
  EXPECT_EQ(advanced.PracticeAt, 0u);
  EXPECT_EQ(advanced.PracticeMode, 0);
  EXPECT_EQ(cursor.CustomActive, 0);
  EXPECT_EQ(cursor.ActionDuration, 0);
  EXPECT_EQ(cursor.CurrentCursor, 0);
  EXPECT_EQ(own.Action, 0);
  EXPECT_EQ(own.Casting, 0);
  EXPECT_EQ(own.Y, 300);
  EXPECT_EQ(own.Shown, 1);
  EXPECT_EQ(role->FTeleportSent, 0);
}

// The practice window's stop comes first and resets the cursor: the
// custom cursor of a timed practice goes with it, so no game action
// follows; the stall request still leaves.
TEST_F(ActivityReset, ThePracticeWindowsStopComesFirstAndTakesTheCustomCursor) {
  DrillWugon = new TDrel_DrillWugon;  // freed by its stop
  // The same cursor values bring the game action 98 06 in the test before; here the practice
  // window clears them first.
  cursor.CustomActive = 1;
  cursor.ActionDuration = 4000;
  cursor.CurrentCursor = 47;
  CancelActivities();
  EXPECT_EQ(DrillWugon, nullptr);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"a0 19"}));
  EXPECT_EQ(cursor.CustomActive, 0);
  EXPECT_EQ(cursor.CurrentCursor, 0);
}

// A pick still waiting for its character is released (the server hears
// of it) before the stall request.
TEST_F(ActivityReset, AWaitingPickIsReleased) {
  Tqm_CommandForm panel;
  // Declared after the panel, so it goes first at the end of the test and the global never points
  // at a destroyed panel.
  test_support::ScopedGlobal panelGuard(qm_CommandForm, &panel);
  cursor.ChangeCursor(61);
  cursor.SetPickHandler([](int, uint32_t, int, int) {});
  CancelActivities();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"a3 0b", "a0 19"}));
  EXPECT_EQ(cursor.PickMode, 0);
  EXPECT_EQ(cursor.CurrentCursor, 0);
}

// A practice by book (mode 0) or item (mode 2) ends; the command practice
// goes on.
TEST_F(ActivityReset, APracticeEndsOnlyInModesZeroAndTwo) {
  SkillsView().SetHighLevelSkill(&advanced);
  const std::pair<uint8_t, bool> cases[] = {{0, true}, {1, false}, {2, true}};
  for (const auto& [mode, ends] : cases) {
    // Set anew in each turn, since a turn that ends the practice leaves 0 here.
    advanced.PracticeAt = 5;
    advanced.PracticeMode = mode;
    CancelActivities();
    EXPECT_EQ(advanced.PracticeAt, ends ? 0u : 5u) << int(mode);
    // An ended practice falls back to mode 0, so modes 0, 1 and 2 leave 0, 1 and 0. For mode 0
    // only PracticeAt tells the difference.
    EXPECT_EQ(advanced.PracticeMode, ends ? 0 : mode) << int(mode);
  }
}

TEST_F(ActivityReset, AnOwnCharacterInAnotherActionKeepsItsPlace) {
  // Casting and both heights equal those of the full reset above; only the action differs, 4
  // instead of 5, and so the height stays at 280.
  own.Action = 4;
  own.Casting = 1;
  own.CastBaseY = 300;
  own.SetY(280);
  CancelActivities();
  EXPECT_EQ(own.Action, 4);
  EXPECT_EQ(own.Y, 280);
}

TEST_F(ActivityReset, ShownSocialWindowsGoOnTheHideList) {
  // The pets state owns the windows and frees them.
  Trf_FaceOffForm& faceOff = PetsView().PlaceFaceOffForm(std::make_unique<Trf_FaceOffForm>());
  Trf_MercenaryForm& mercenary = PetsView().PlaceMercenaryForm(std::make_unique<Trf_MercenaryForm>());
  Trf_PureListForm& pureList = PetsView().PlacePureListForm(std::make_unique<Trf_PureListForm>());
  faceOff.Visible = false;
  mercenary.Visible = true;
  pureList.Visible = true;
  CancelActivities();
  // A negative index means that the window is not on the list: the reset passes over a hidden
  // window.
  EXPECT_LT(handler.HideList.IndexOf(&faceOff), 0);
  EXPECT_GE(handler.HideList.IndexOf(&mercenary), 0);
  EXPECT_GE(handler.HideList.IndexOf(&pureList), 0);
  // The list holds plain pointers to windows that the pets state frees, so the test takes them off
  // again.
  handler.RemoveHideForm(&mercenary);
  handler.RemoveHideForm(&pureList);
}

}  // namespace shortcutpagestest
