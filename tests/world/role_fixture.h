// The own role with a small item table (ids chosen per container), a message
// log and an own man, restored after each test.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "gamedata/item_table.h"
#include "support/global_guard.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace roletest {

// Item ids of the test table and their kinds.
struct TableItem {
  uint16_t id;
  uint8_t kind;
};
inline constexpr TableItem kTableItems[] = {
    {101, 1},      // container 1
    {102, 12},     // container 2
    {103, 20},     // container 3
    {104, 34},     // container 4
    {105, 41},     // container 5
    {106, 48},     // no container
    {58137, 38},   // warning letter, container 3
    {58119, 38},   // warning letter, container 3
    {50060, 41},   // carry mark 1, container 5
    {50521, 41},   // carry mark 2, container 5
    {52005, 41},   // a pet item, container 5
    {47040, 20},   // an escort follower item, container 3
    {43002, 20},   // a mercenary contract, container 3
    {24064, 2},    // a weapon, container 1
    {40331, 20},   // a load bonus item, container 3
};

class RoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uint16_t position = 0;
    for (const TableItem& t : kTableItems) {
      ++position;
      gamedata::ItemRecords[position].SetItemId(t.id);
      gamedata::ItemRecords[position].SetKind(t.kind);
      gamedata::ItemRecords[position].SetName("item");
      gamedata::ItemIdIndex[t.id] = position;
    }
    gamedata::ItemCount = position;
    role = std::make_unique<Tqm_Role>();
    globals.Set(qm_Role1, role.get());
    globals.Set(qm_NoteForm, &notes);
    globals.Keep(ManManager);
    // The enter record's flag byte sets these.
    globals.Keep(ExtraChannelEnabled, EnterGameFlag, ShowSpeakerIds, TestIdFlag, TesterFlag, GmFlag);
  }
  void TearDown() override {
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
    globals.Restore();
  }
  // Gives the role an own man to show its record on.
  void MakeOwnMan() {
    men.OwnMan = &man;
    ManManager = &men;
  }

  std::unique_ptr<Tqm_Role> role;
  Tqm_NoteForm notes;
  Tqm_Man man;
  Tqm_ManManager men;
  test_support::SavedGlobals globals;
};

}  // namespace roletest
