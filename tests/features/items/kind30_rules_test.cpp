// The gate of the kind-30 items: the gift packs' experience and room, the
// hammers and scrolls that run one at a time, the boosts' online time and
// caps, and the item that runs a command.
#include <gtest/gtest.h>

#include "features/items/inventory_fixture.h"
#include "features/items/item_rules.h"
#include "features/items/qm_itemuserules.h"
#include "features/skills/pelk_highlevelskill.h"
#include "support/views/skills_view.h"
#include "ui/qm_controlform.h"

namespace kind30rulestest {

using inventorytest::InventoryTest;

// Puts one role and a few item records in place, then asks CanUseItemNow whether an item id may be
// used now. The tests compare both its answer and the line it wrote, since a refusal can be
// silent. An accepted call can change the role or the skills, so the order of the Check calls
// within a test matters.
class Kind30Rules : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    globals.Keep(ItemRuleHooks);
    // The packs' contents weigh 1 x 10 + 2 x 3 + 0 x 5 + 4 x 1 = 20.
    for (auto [id, weight] : {std::pair<uint16_t, uint8_t>{58182, 1}, {40270, 2}, {28201, 0}, {58595, 4}, {34002, 0}})
      AddRecord(id, weight);
    // The hook reads the online field at each call, so a test only assigns online before it calls
    // Check.
    ItemRuleHooks.OnlineTime = [this] { return online; };
    role->FArmStrength = 10;  // carries 50
  }
  // Takes the next free position by raising ItemCount first, then points the id's index entry at
  // it, so the record can be found by id.
  void AddRecord(uint16_t id, uint8_t weight) {
    const auto position = static_cast<uint16_t>(++gamedata::ItemCount);
    gamedata::ItemDataRec& r = gamedata::ItemRecords[position];
    r.SetItemId(id);
    r.SetKind(34);
    r.SetWeight(weight);
    gamedata::ItemIdIndex[id] = position;
  }
  // Carries n weightless items.
  void Carry(int n) {
    // A failed ASSERT leaves only this helper, not the calling test. The weightless item fills
    // room without touching the load, so the two limits can be tried apart.
    for (int i = 0; i < n; ++i) ASSERT_TRUE(role->AddItem(34002, 0, 1, 0));
  }
  // The answer and the line it wrote ("" for none).
  std::pair<bool, std::string> Check(uint16_t id, uint16_t word = 0, uint8_t itemByte = 0) {
    // Clearing first ensures that LastNote reports this call's line and not one left by an earlier
    // call.
    notes.Notices.clear();
    const bool ok = CanUseItemNow(id, word, itemByte);
    return {ok, LastNote()};
  }

  int32_t online = 0;
};

// Both packs accept experience up to and including 20000000, and 28316 also asks for at least
// 5000000. The contents are 10 + 3 + 5 + 1 = 19 pieces weighing 20. Strength carries five each, so
// 4 just suffices and 3 does not. With 282 items carried, 282 + 19 = 301 passes the 300 places.
TEST_F(Kind30Rules, GiftPacksNeedTheirExperienceAndRoom) {
  struct Case {
    uint16_t pack;
    uint32_t exp;
    uint16_t arm;
    int carried;
    bool ok;
    std::string line;
  } cases[] = {
      {28315, 20000000, 10, 0, true, ""},
      {28315, 20000001, 10, 0, false, "已超过使用之实战上限"},
      {28316, 4999999, 10, 0, false, "未达使用之实战上限"},
      {28316, 5000000, 10, 0, true, ""},
      {28316, 20000001, 10, 0, false, "已超过使用之实战上限"},
      {28315, 0, 4, 0, true, ""},        // 20 of 20
      {28315, 0, 3, 0, false, "空间或负重不足"},  // 20 of 15
      {28315, 0, 10, 281, true, ""},     // 281 + 19 = 300
      {28315, 0, 10, 282, false, "空间或负重不足"},
  };
  for (const Case& c : cases) {
    // A new role per case drops the items carried in the last one. The assignment destroys the old
    // role, so qm_Role1 has to be pointed at the new one before anything reads it.
    role = std::make_unique<Tqm_Role>();
    qm_Role1 = role.get();
    role->FCombatExp = c.exp;
    role->FArmStrength = c.arm;
    Carry(c.carried);
    EXPECT_EQ(Check(c.pack), std::make_pair(c.ok, c.line)) << c.pack << " " << c.exp << " " << c.arm << " " << c.carried;
  }
}

TEST_F(Kind30Rules, HammersAndScrollsRunOneAtATime) {
  TPelk_HighLevelSkill skills;
  SkillsView().SetHighLevelSkill(&skills);
  qm_NowTime = 123456;
  struct Case {
    uint16_t id;
    std::string busy;
  } cases[] = {{37299, "天命锤效果仍在"}, {37306, "黄金锤效果仍在"}, {37339, "无极武卷使用中..."}, {37340, "无极铠卷使用中..."}};
  for (const Case& c : cases) {
    EXPECT_EQ(Check(c.id, 7, 9), std::make_pair(true, std::string())) << c.id;
    // The accepted call above has already started the effect, so the same arguments are now
    // refused with the item's own busy line.
    EXPECT_EQ(Check(c.id, 7, 9), std::make_pair(false, c.busy)) << c.id;
  }
  EXPECT_EQ(role->FateHammerOn, 1);
  EXPECT_EQ(role->GoldHammerOn, 1);
  // The scroll's entry keeps the item id, the word and byte passed to Check, and qm_NowTime as its
  // start. The refused second call leaves these values standing.
  const TPelk_HighLevelSkill::TimedPill& weapon = skills.TimedPills[13];
  EXPECT_EQ(weapon.Value1, 37339);
  EXPECT_EQ(weapon.Value2, 7);
  EXPECT_EQ(weapon.Flag, 9);
  EXPECT_EQ(weapon.Start, 123456u);
  EXPECT_EQ(skills.TimedPills[14].Value1, 37340);
}

// The online time is tested before the cap: at 479999 with 650 uses the refusal is silent, while
// at 480000 the same count gives the cap line. A cap is the first refused count, so 649 passes and
// 650 does not.
TEST_F(Kind30Rules, BoostsNeedOnlineTimeAndStopAtTheirGroupsCap) {
  struct Case {
    uint16_t id;
    int32_t online;
    uint16_t count;  // the uses counted of the id's group (1..7)
    bool ok;
    const char* note;
  } cases[] = {
      {48060, 479999, 0, false, ""},  // group 4
      {48060, 480000, 0, true, ""},
      {48060, 480000, 649, true, ""},
      {48060, 479999, 650, false, ""},
      {48060, 480000, 650, false, "该效果已达上限"},
      {48044, 480000, 799, true, ""},  // group 1
      {48044, 480000, 800, false, "该效果已达上限"},
      {48078, 480000, 249, true, ""},  // group 7
      {48078, 480000, 250, false, "该效果已达上限"},
      {48079, 480000, 0, false, ""},  // groups 8..12 never
      {48103, 480000, 0, false, ""},
  };
  for (const Case& c : cases) {
    online = c.online;
    role->BoostCounts.fill(0);
    // Five ids share a group: 48060 gives 16 / 5 = 3, the entry of group 4, and 48078 gives 34 / 5
    // = 6, that of group 7. Later ids have no count to set here.
    if (c.id <= 48078) role->BoostCounts[static_cast<size_t>((c.id - 48044) / 5)] = c.count;
    EXPECT_EQ(Check(c.id), std::make_pair(c.ok, std::string(c.note))) << c.id << " " << c.online << " " << c.count;
  }
}

TEST_F(Kind30Rules, TheCommandItemRunsItsCommandAndIsNotUsed) {
  Tqm_ControlForm panel;
  globals.Set(qm_ControlForm, &panel);
  int32_t ran = 0;
  panel.Hooks.RunCommand = [&ran](int32_t id) { ran = id; };
  // The answer is false although the command ran, so false without a line does not by itself mean
  // that nothing happened.
  EXPECT_EQ(Check(37466), std::make_pair(false, std::string()));
  EXPECT_EQ(ran, 8019);
  // Ids without a rule are refused without a line.
  EXPECT_EQ(Check(37200), std::make_pair(false, std::string()));
}

}  // namespace kind30rulestest
