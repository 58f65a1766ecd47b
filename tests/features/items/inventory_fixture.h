// The own role over a small item table, a recording canvas and a window
// manager, a capturing message builder, the message log and the frame
// clock, with the item description pop-up and the inventory window made as
// the game stage makes them; all restored after each test.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "features/items/qm_itemform.h"
#include "features/items/qm_iteminfoform.h"
#include "gamedata/item_table.h"
#include "graphics/widgets/widget_fixture.h"
#include "protocol/qm_msgsender.h"
#include "shell/ui_wiring.h"
#include "support/views/items_view.h"
#include "ui/qm_noteform.h"
#include "ui/qm_toolkit.h"
#include "world/qm_role.h"

namespace inventorytest {

struct TableItem {
  uint16_t id;
  uint8_t kind;
  uint8_t equipSlot = 0;
  uint8_t maxUses = 0;
};

// A saber (slot 6), a helmet (slot 1), boots (slot 9, container 2), a gun, a
// pill (container 3), plain items of pages 1 and 4, a piece of ancient gear.
inline constexpr TableItem kInventoryItems[] = {
    {11001, 1, 6, 100}, {13001, 7, 1, 100}, {22001, 12, 9, 100}, {14901, 3, 6, 20},
    {18001, 18, 0, 10}, {1001, 2, 0, 200},  {34001, 34, 0, 0},   {13002, 7, 1, 100},
    {13104, 7, 1, 100},
};

class InventoryTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // What the features add to the shared windows, as at the game stage's start.
    WireSharedWindows();
    uint16_t position = 0;
    for (const TableItem& t : kInventoryItems) {
      gamedata::ItemDataRec& r = gamedata::ItemRecords[++position];
      r.SetItemId(t.id);
      r.SetKind(t.kind);
      r.SetName("item" + std::to_string(t.id));
      r.SetDescription("about " + std::to_string(t.id));
      r.SetWeight(3);
      r.SetU8(162, t.equipSlot);
      r.SetU8(173, t.maxUses);
      gamedata::ItemIdIndex[t.id] = position;
    }
    gamedata::ItemCount = position;
    role = std::make_unique<Tqm_Role>();
    globals.Set(qm_Role1, role.get());
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_MsgSender, &sender);
    globals.Keep(RoleHooks);
    InstallRoleHooks();
  }
  void TearDown() override {
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
    WidgetTest::TearDown();
  }
  gamedata::ItemDataRec& Record(uint16_t id) { return gamedata::ItemRecords[gamedata::ItemIdIndex[id]]; }
  std::string LastNote() const { return notes.Notices.empty() ? std::string() : notes.Notices.back().text; }
  // The bytes of a request as "15 06 e9 2a ..." (lower-case hex).
  static std::string Hex(const std::string& m) {
    std::string out;
    char b[4];
    for (unsigned char c : m) {
      std::snprintf(b, sizeof b, out.empty() ? "%02x" : " %02x", c);
      out += b;
    }
    return out;
  }

  std::unique_ptr<Tqm_Role> role;
  Tqm_NoteForm notes;
  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  // The item description pop-up, the items module's.
  Tqm_ItemInfoForm& info = ItemsView().PlaceItemInfoPopup(std::make_unique<Tqm_ItemInfoForm>());
};

}  // namespace inventorytest
