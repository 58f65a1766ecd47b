// The bag's small changes as the server sends them (code 190): the event
// items leave the bag and the inlaid item comes back.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "gamedata/common_data.h"
#include "gamedata/item_table.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace items_received_returns_test {

std::string Sub(int sub) { return std::string(1, static_cast<char>(sub)); }

class BagReturns : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Set(qm_Role1, &role);
    globals.Set(ManManager, &men);
    globals.Set(qm_NoteForm, &log);
    role.SetCharacterId(21);
    men.CreateOwnMan(21, 100, 100);
  }
  void TearDown() override { globals.Restore(); }
  std::string LastNote() const { return log.Notices.empty() ? "" : log.Notices.back().text; }

  Tqm_Role role;
  Tqm_ManManager men;
  Tqm_NoteForm log;
  test_support::SavedGlobals globals;
  Tqm_StageCtrl stage;
};

TEST_F(BagReturns, TheInlaidItemComesBackAndItsLineComesEvenToAFullBag) {
  stage.Dispatch(0xBE, Sub(50) + PackWord(1005) + PackWord(2) + Sub(3));
  EXPECT_EQ(LastNote(), "武防镶嵌成功");
  EXPECT_EQ(role.CountItem(1005), 1);
  // A full bag refuses the item; the line still comes.
  log.Notices.clear();
  for (int i = 0; role.CanAddItem(1005) && i < 1000; ++i) role.AddItem(1005, 2, 3, 0);
  const int32_t carried = role.CountItem(1005);
  stage.Dispatch(0xBE, Sub(50) + PackWord(1005) + PackWord(2) + Sub(3));
  EXPECT_EQ(LastNote(), "武防镶嵌成功");
  EXPECT_EQ(role.CountItem(1005), carried);
  EXPECT_THROW(stage.Dispatch(0xBE, Sub(50) + PackWord(1005) + PackWord(2)), std::out_of_range);
}

TEST_F(BagReturns, EventItemsLeaveTheBagAndTheSkillsClose) {
  for (uint16_t id : {58184, 58194, 58194, 57901, 57950, 33550, 33622, 33727, 33728, 58195, 33553})
    role.AddItem(id, 0, 0, 0);
  role.AddItem(58184, 0, 0, 5);  // waiting for the server: kept
  role.FSkills[1].SkillId = 2001;
  role.FSkills[1].Level = 3;
  role.FSkills[3].SkillId = 2002;
  role.FSkillCount = 4;
  stage.Dispatch(0xBE, Sub(2));
  for (uint16_t id : {58194, 57901, 57950, 33550, 33622, 33727, 33728}) EXPECT_EQ(role.CountItem(id), 0) << id;
  EXPECT_EQ(role.CountItem(58184), 1);
  EXPECT_EQ(role.CountItem(58195), 1);
  EXPECT_EQ(role.CountItem(33553), 1);
  EXPECT_EQ(role.FSkills[0].SkillId, 2001);
  EXPECT_EQ(role.FSkills[0].Level, 3);
  EXPECT_EQ(role.FSkills[1].SkillId, 2002);
  EXPECT_EQ(role.FSkills[2].SkillId, 0);
  EXPECT_EQ(role.FSkills[3].SkillId, 0);
}

// The own school's items of class 3 leave every carried, worn, belted and
// barred place last; another school's item and another class stay.
TEST_F(BagReturns, EventItemsTakeTheOwnSchoolsClassThreeItemsWhereverTheyAre) {
  struct Saved {
    uint16_t id;
    gamedata::ItemDataRec rec;
    uint16_t index;
  };
  std::vector<Saved> saved;
  uint16_t position = 29990;
  const auto item = [&](uint16_t id, uint8_t itemClass) {
    saved.push_back({id, gamedata::ItemRecords[position], gamedata::ItemIdIndex[id]});
    gamedata::ItemRecords[position].SetItemId(id);
    gamedata::ItemRecords[position].SetU8(176, itemClass);
    gamedata::ItemIdIndex[id] = position++;
  };
  const auto schoolItems = gamedata::SchoolItems;
  gamedata::InitSchoolItems();
  item(24064, 3);  // a school item of sect 25
  item(24116, 1);  // sect 25's, another class
  item(24067, 3);  // sect 36's
  role.SetOwnSchool(25);
  for (uint16_t id : {24064, 24064, 24116, 24067}) role.AddItem(id, 0, 0, 0);
  role.Equip[2] = {24064, 0, 0, 0};
  role.Equip[3] = {24067, 0, 0, 0};
  role.BeltBag[0].ItemId = 24064;
  role.Shortcuts[1].ItemId = 24064;
  stage.Dispatch(0xBE, Sub(2));
  EXPECT_EQ(role.CountItem(24064), 0);
  EXPECT_EQ(role.CountItem(24116), 1);
  EXPECT_EQ(role.CountItem(24067), 1);
  EXPECT_EQ(role.Equip[2].ItemId, 0);
  EXPECT_EQ(role.Equip[3].ItemId, 24067);
  EXPECT_EQ(role.BeltBag[0].ItemId, 0);
  EXPECT_EQ(role.Shortcuts[1].ItemId, 0);
  for (const Saved& s : saved) {
    gamedata::ItemRecords[gamedata::ItemIdIndex[s.id]] = s.rec;
    gamedata::ItemIdIndex[s.id] = s.index;
  }
  gamedata::SchoolItems = schoolItems;
}

}  // namespace items_received_returns_test
