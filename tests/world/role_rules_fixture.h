// The own role over the generated item table of its rules, with a message
// log, an own man, a scene controller (the current map), a capturing message
// builder and the frame clock, all restored after each test.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "battle/qo_fight.h"
#include "gamedata/item_table.h"
#include "gendata/tables_role_items.h"
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "ui/qm_noteform.h"
#include "ui/qm_toolkit.h"
#include "world/qm_factionmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace rolerules {

class RoleRules : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<std::vector<uint8_t>> files{gendata::RoleRuleItemFile()};
    gamedata::LoadItemRecords(files);
    gamedata::FillItemIdIndex();
    role = std::make_unique<Tqm_Role>();
    globals.Set(qm_NowTime, 100000u);
    globals.Set(qm_Role1, role.get());
    globals.Set(qm_NoteForm, &notes);
    globals.Set(ManManager, &men);
    globals.Set(qm_SceneCtrl, &scene);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(FactionManager, &factions);
    globals.Keep(QoFight, RoleHooks);
    InstallRoleHooks();
    men.OwnMan = &man;
  }
  void TearDown() override {
    globals.Restore();
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
  }

  // The last line of the message log ("" when none).
  std::string LastNote() const { return notes.Notices.empty() ? std::string() : notes.Notices.back().text; }
  // Adds an item in a state and answers its slot.
  int Add(uint16_t id, uint8_t itemByte = 50, uint8_t state = 0, uint16_t word = 0) {
    EXPECT_TRUE(role->AddItem(id, word, itemByte, state)) << id;
    const int c = Tqm_Role::ContainerOfItem(id);
    for (int i = 0; i < role->UsedOf(c); ++i) {
      const RoleItemRec& s = role->Slot(c, i);
      if (s.ItemId == id && s.Word == word && s.ItemByte == itemByte && (s.State & 0x7F) == (state & 0x7F)) return i;
    }
    return -1;
  }

  std::unique_ptr<Tqm_Role> role;
  Tqm_NoteForm notes;
  Tqm_Man man;
  Tqm_ManManager men;
  Tqm_SceneCtrl scene;
  Tqm_FactionManager factions;
  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  test_support::SavedGlobals globals;
};

}  // namespace rolerules
