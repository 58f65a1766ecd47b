// The real program, headless, in the game against the loopback server: where
// the scene forbids using items, an item used from the quick-use bar is
// refused with the scene's line before any other rule.
#include <string>

#include "program_loopback_fixture.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

class ItemPlacesProgramTest : public ProgramLoopbackTest {};

TEST_F(ItemPlacesProgramTest, TheSceneThatForbidsItemsRefusesTheQuickBarsTravelItem) {
  constexpr uint16_t kTravelItem = 48022;
  ASSERT_TRUE(EnterQuietGame());
  server.GiveItems(kTravelItem, 1);
  ASSERT_TRUE(RunUntil([] { return qm_Role1->CountItem(kTravelItem) == 1; }, 200));
  ASSERT_NE(qm_ControlForm, nullptr);
  ASSERT_NE(qm_SceneCtrl, nullptr);
  struct Case {
    uint16_t map;
    const char* note;  // the last line of the message log
    uint16_t travelItem;  // the destination prompt waits for this item (0: not opened)
  } cases[] = {
      // The arena closed to every command: its line comes first.
      {17369, "此场景无法使用挪动仪", 0},
      // The town lets the rules go on: the demo character leads a horse.
      {8000, "带马时无法使用此物品", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    int container = 0, slot = -1;
    for (int k = 1; k <= 4 && slot < 0; ++k)
      for (int i = 0; i < qm_Role1->UsedOf(k) && slot < 0; ++i)
        if (qm_Role1->Slot(k, i).ItemId == kTravelItem) container = k, slot = i;
    ASSERT_GE(slot, 0);
    int entry = -1;
    for (int i = 0; i < Tqm_Role::kShortcutEntries && entry < 0; ++i)
      if (qm_Role1->Shortcuts[static_cast<size_t>(i)].ItemId == kTravelItem) entry = i;
    if (entry < 0) {
      ASSERT_TRUE(qm_Role1->PlaceOnShortcutBar(container, slot));
      for (int i = 0; i < Tqm_Role::kShortcutEntries && entry < 0; ++i)
        if (qm_Role1->Shortcuts[static_cast<size_t>(i)].ItemId == kTravelItem) entry = i;
    }
    ASSERT_GE(entry, 0);
    qm_SceneCtrl->MapId = c.map;
    qm_ControlForm->PendingShortcutItem = 0;
    qm_NoteForm->Notices.clear();
    qm_ControlForm->ShortcutImages[static_cast<size_t>(entry)].RightMouseDown(0, 0, 0);
    EXPECT_EQ(qm_NoteForm->Notices.empty() ? std::string() : qm_NoteForm->Notices.back().text, c.note);
    EXPECT_EQ(qm_ControlForm->PendingShortcutItem, c.travelItem);
  }
}

}  // namespace
}  // namespace shelltest
