// The own role's orders (the work request of the tool in hand, the use of an
// item by its id) and the current mercenary's values mirrored into the own
// player's record, over the generated item table of the role's rules.
#include <string>
#include <vector>

#include "graphics/widgets/qm_cursor.h"
#include "role_rules_fixture.h"
#include "support/hex.h"
#include "world/qm_playermanager.h"

namespace role_orders_test {

using rolerules::RoleRules;

// The message without its four serial bytes (which follow the code bytes).
std::string WithoutSerial(const std::string& m, size_t codeBytes) {
  return m.substr(0, codeBytes) + m.substr(codeBytes + 4);
}

TEST_F(RoleRules, UsingAnItemByIdSearchesItsContainers) {
  // Item 103 lies in container 3 behind item 107, item 104 in container 4
  // behind an emptied slot.
  Add(107);
  const int slot3 = Add(103, 9);
  Add(104, 5);
  const int slot4 = Add(104, 9);
  role->RemoveItem(104, 0, 5, 0);
  ASSERT_EQ(slot3, 1);
  ASSERT_EQ(slot4, 1);
  struct Case {
    int mode;
    uint16_t id;
    int usedContainer;  // 0: nothing used
  };
  const Case cases[] = {
      {1, 103, 3}, {1, 104, 0}, {2, 104, 4}, {2, 103, 0}, {3, 103, 3},
      {3, 104, 4}, {3, 101, 0}, {0, 103, 0}, {4, 104, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " item " << c.id);
    sent.clear();
    role->Bags[3][1].State = 0;
    EXPECT_EQ(role->UseItemById(c.mode, c.id), c.usedContainer != 0);
    ASSERT_EQ(sent.size(), c.usedContainer != 0 ? 1u : 0u);
    if (!sent.empty()) { EXPECT_EQ(test_support::Hex(sent[0].substr(0, 3)), c.id == 103 ? "0B 67 00" : "0B 68 00"); }
    // Container 4's item waits for the use's answer; container 3's does not.
    EXPECT_EQ(role->Slot(4, 1).State, c.usedContainer == 4 ? 17 : 0);
    EXPECT_EQ(role->Slot(3, 1).State, 0);
  }
}

TEST_F(RoleRules, UsingAnItemByIdFindsNothingPastTheUsedSlots) {
  // A stale id beyond the high-water mark is not an item.
  role->Bags[2][3].ItemId = 103;
  EXPECT_FALSE(role->UseItemById(1, 103));
  EXPECT_FALSE(role->UseItemById(3, 0));
  EXPECT_TRUE(sent.empty());
}

TEST_F(RoleRules, TheWorkOrderCarriesTheToolInHand) {
  Tqm_Cursor cursor;
  globals.Set(qm_Cursor, &cursor);
  role->FWorkToolId = 45003;  // 0xAFCB
  role->FWorkToolWord = 0x0102;
  role->FWorkToolByte = 9;
  struct Case {
    uint8_t kind, level, mode;
    size_t codeBytes;
    std::string expected;  // without the serial
    bool cursorCleared;
  };
  const Case cases[] = {
      {2, 0, 1, 1, "20 01 02 20 00 CB AF 02 01 09", false},
      {2, 0x20, 2, 2, "A0 20 02 02 20 00 CB AF 02 01 09", false},
      {4, 0, 1, 1, "20 01 04 20 00 00 00 00 00 00", false},  // kind 4 sends no tool
      {7, 0, 3, 1, "20 03 07 20 00 CB AF 02 01 09", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    sent.clear();
    cursor.WorkKind = c.kind;
    cursor.WorkLevel = c.level;
    role->SendWorkOrder(c.mode);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(test_support::Hex(WithoutSerial(sent[0], c.codeBytes)), c.expected);
    EXPECT_EQ(cursor.WorkKind == 0 && cursor.WorkLevel == 0, c.cursorCleared || (c.kind == 0 && c.level == 0));
  }
  // The stop of a running work is the same order.
  sent.clear();
  cursor.WorkKind = 2;
  role->SendWorkOrder(3);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(cursor.WorkKind, 0);
}

TEST_F(RoleRules, TheCurrentMercenaryIsMirroredIntoTheOwnPlayerRecord) {
  Tqm_PlayerManager players;
  globals.Set(qm_PlayerManager, &players);
  role->FCharacterId = 21;
  Tqm_Player& own = *players.Ensure(21);
  const auto setAll = [this] {
    role->SetMercenaryLevel(12);
    role->SetMercenaryExp(3400);
    role->SetMercenaryQi(56);
    role->SetMercenaryMaxQi(78);
    role->SetMercenaryMode(2);
  };
  // Without a current mercenary (0 or past the four slots) nothing changes.
  for (const uint8_t index : {0, 5}) {
    role->FMercenaryIndex = index;
    setAll();
    for (const RoleMercenaryRec& m : role->FMercenaries) EXPECT_EQ(m.Level + m.Exp + m.Qi + m.MaxQi + m.Mode, 0u);
    EXPECT_EQ(own.MercenaryLevel + own.MercenaryExp + own.MercenaryQi + own.MercenaryMaxQi + own.MercenaryMode, 0u);
    EXPECT_EQ(role->GetMercenaryExp(), 0u);
  }
  role->FMercenaryIndex = 3;
  setAll();
  const RoleMercenaryRec& m = role->FMercenaries[2];
  EXPECT_EQ(m.Level, 12);
  EXPECT_EQ(m.Exp, 3400u);
  EXPECT_EQ(m.Qi, 56u);
  EXPECT_EQ(m.MaxQi, 78u);
  EXPECT_EQ(m.Mode, 2);
  EXPECT_EQ(role->GetMercenaryLevel(), 12);
  EXPECT_EQ(role->GetMercenaryExp(), 3400u);
  EXPECT_EQ(role->GetMercenaryQi(), 56u);
  EXPECT_EQ(role->GetMercenaryMaxQi(), 78u);
  EXPECT_EQ(role->GetMercenaryMode(), 2);
  EXPECT_EQ(own.MercenaryLevel, 12);
  EXPECT_EQ(own.MercenaryExp, 3400u);
  EXPECT_EQ(own.MercenaryQi, 56u);
  EXPECT_EQ(own.MercenaryMaxQi, 78u);
  EXPECT_EQ(own.MercenaryMode, 2);
  // Without the own record the slot still takes the value.
  role->FCharacterId = 22;
  role->SetMercenaryQi(1);
  EXPECT_EQ(m.Qi, 1u);
  EXPECT_EQ(own.MercenaryQi, 56u);
}

TEST_F(RoleRules, PetCountsAndProficienciesOfTheCurrentPet) {
  const uint8_t states[] = {1, 2, 1, 1, 0};
  const uint32_t kinds[] = {52003, 52003, 52007, 52003, 52003};
  for (size_t i = 0; i < 5; ++i) {
    role->FPets[i].State = states[i];
    role->FPets[i].Kind = kinds[i];
    role->FPets[i].ProfessionExp = 100 + static_cast<uint32_t>(i);
    role->FPets[i].LifeSkillExp = {1, 2, 3, 4, 5, static_cast<uint32_t>(60 + i)};
  }
  EXPECT_EQ(role->CountPetsOfKindWithPlayer(52003), 2);
  EXPECT_EQ(role->CountPetsOfKindWithPlayer(52007), 1);
  EXPECT_EQ(role->CountPetsOfKindWithPlayer(52001), 0);
  EXPECT_EQ(role->GetPetProfessionExp(), 0u);
  EXPECT_EQ(role->GetPetLifeSkillExp(6), 0u);
  role->FPetIndex = 2;
  EXPECT_EQ(role->GetPetProfessionExp(), 101u);
  EXPECT_EQ(role->GetPetLifeSkillExp(1), 1u);
  EXPECT_EQ(role->GetPetLifeSkillExp(6), 61u);
  EXPECT_EQ(role->GetPetLifeSkillExp(0), 0u);
  EXPECT_EQ(role->GetPetLifeSkillExp(7), 0u);
}

}  // namespace role_orders_test
