// The own role's rules over the generated item table: load and condition
// states, the slot state machine, timed items and the command throttle on a
// fake clock, skills and schools, the medicine chest and followers'
// levels, recovery, and where items may be used.
#include <functional>
#include <utility>

#include "base/qm_bytes.h"
#include "role_rules_fixture.h"

namespace rolerules {
namespace {

// ---- load and condition states -------------------------------------------------------------

TEST_F(RoleRules, LoadCountsCarriedStatesAndEveryWornItem) {
  Add(101);             // weight 3
  Add(107, 50, 17);     // weight 4, use requested: not carried
  Add(40331, 50, 16);   // weight 2, locked by a window: not carried
  Add(107, 40, 21);     // weight 4, offered for sale: carried
  role->Equip[2] = RoleEquipRec{24064, 0, 9, 18};  // weight 3, worn (waiting)
  EXPECT_EQ(role->GetLoad(), 3u + 4 + 3);
  EXPECT_EQ(role->CountCarriedItems(false), 3);
  EXPECT_EQ(role->GetItemTotal(), 5);
}

TEST_F(RoleRules, ConditionStatesByTheSinglePrecisionRatio) {
  struct Case {
    uint8_t itemByte;
    int32_t state;
  };
  const Case cases[] = {{32, 2}, {33, 1}, {65, 1}, {66, 0}, {100, 0}, {0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.itemByte);
    role->ClearAllItems();
    Add(107, c.itemByte);
    EXPECT_EQ(role->GetConditionState(107), c.state);
  }
  EXPECT_EQ(role->GetConditionState(40333), -1);  // not carried
  // An item whose table gives no maximum condition is in good state, not a
  // division by zero.
  Add(28203, 7);
  EXPECT_EQ(role->GetConditionState(28203), 0);
}

TEST_F(RoleRules, CountsNeverReadPastAContainer) {
  Add(101);
  role->UsedSlots[0] = 100000;  // a mark no container has
  role->UsedSlots[2] = -7;
  EXPECT_EQ(role->UsedOf(1), Tqm_Role::kContainerSlots);
  EXPECT_EQ(role->UsedOf(3), 0);
  EXPECT_EQ(role->CountItem(101), 1);
  EXPECT_EQ(role->GetLoad(), 3u);
  role->PackItems();
  EXPECT_EQ(role->UsedSlots[0], 1);
}

// ---- the slot state machine ---------------------------------------------------------------

TEST_F(RoleRules, AddingReusesTheFirstHoleAndNeverLowersTheMark) {
  Add(107, 1);
  Add(107, 2);
  ASSERT_TRUE(role->RemoveItem(107, 0, 1, 0));
  EXPECT_EQ(role->UsedSlots[2], 2);
  EXPECT_EQ(Add(40333), 0);
  EXPECT_EQ(role->UsedSlots[2], 2);
  EXPECT_EQ(role->FLastContainer, 3);
  EXPECT_FALSE(role->AddItem(106, 0, 0, 0));  // kind 48: no container
  EXPECT_FALSE(role->RemoveItem(106, 0, 0, 0));
}

TEST_F(RoleRules, AddingStopsAt515ItemsInAll) {
  for (int i = 0; i < 515; ++i) ASSERT_TRUE(role->AddItem(i % 2 ? 101 : 105, 0, 1, 0));
  EXPECT_FALSE(role->AddItem(102, 0, 1, 0));
  EXPECT_EQ(role->ItemTotal, 515);
  role->ChangeItemCount(102, 3, 0);  // adding by count stops at the limit too
  EXPECT_EQ(role->ItemTotal, 515);
}

TEST_F(RoleRules, TransitionsOfTheSlotStates) {
  struct Step {
    const char* what;
    std::function<bool(Tqm_Role&)> act;
    bool result;
    int state;  // the slot's low seven bits afterwards, -1 emptied
  };
  const Step steps[] = {
      {"use requested is not at rest", [](Tqm_Role& r) { return r.RemoveItem(107, 0, 50, 0); }, false, 17},
      {"use result removes", [](Tqm_Role& r) { return r.RemoveItem(107, 0, 50, 17); }, true, -1},
  };
  Add(107, 50, 17);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    EXPECT_EQ(s.act(*role), s.result);
    const RoleItemRec& slot = role->Slot(3, 0);
    EXPECT_EQ(slot.ItemId == 0 ? -1 : slot.State & 0x7F, s.state);
  }

  // A pick-up waits in state 3; code 16 settles it at rest, code 168 takes it.
  role->ClearAllItems();
  ASSERT_TRUE(role->AddPendingItem(107, 4, 9));
  EXPECT_TRUE(role->SettleState3Item(107, 4, 9, true));
  EXPECT_EQ(role->Slot(3, 0).State, 0);
  ASSERT_TRUE(role->AddPendingItem(40333, 0, 1));
  EXPECT_TRUE(role->RemovePendingItem(40333, 0, 1));
  EXPECT_EQ(role->ItemTotal, 1);

  // A drop waits in state 19: refused, it is at rest again; confirmed, it goes.
  role->Bags[2][0].State = 19 | 0x80;
  EXPECT_TRUE(role->SettleState19Item(107, 4, 9, false));
  EXPECT_EQ(role->Slot(3, 0).State, 0x80);  // bit 7 (listed in the store) stays
  EXPECT_TRUE(role->SettleState19Item(107, 4, 9, true));  // no state 19: the one at rest goes
  EXPECT_EQ(role->ItemTotal, 0);
}

TEST_F(RoleRules, BarItemsLeaveTheBarWithTheirSlot) {
  const int slot = Add(16013, 5, 20);
  role->Shortcuts[2] = ShortcutEntry{16013, 0, 5, 1, static_cast<uint16_t>(slot), 1, 1};
  int container = 0, found = -1;
  EXPECT_TRUE(role->FindShortcutItem(16013, 0, 5, container, found));
  EXPECT_EQ(container, 1);
  EXPECT_EQ(found, slot);
  EXPECT_TRUE(role->RemoveItem(16013, 0, 5, 20));
  EXPECT_EQ(role->Shortcuts[2].ItemId, 0);
  Add(105, 5, 20);  // container 5 items are never found on the bar
  EXPECT_FALSE(role->FindShortcutItem(105, 0, 5, container, found));
}

TEST_F(RoleRules, TimedItemsWaitForAPendingEquip) {
  role->Equip[0].State = 18;
  EXPECT_FALSE(role->AddItem(11178, 0, 1, 0));
  role->Equip[0].State = 0;
  Add(11178, 232, 0, 1000);
  role->Equip[0].State = 18;
  // Not yet started while an equip waits: the search is for state 18.
  EXPECT_FALSE(role->RemoveItem(11178, 1000, 232, 0));
  EXPECT_FALSE(Tqm_Role::IsUnstartedTimedItem(11178, 3, 232));
  EXPECT_TRUE(Tqm_Role::IsUnstartedTimedItem(11178, 7, 232));  // (7 & 3) x 256 + 232
}

TEST_F(RoleRules, CountsAndRemovalsByCount) {
  Add(107, 9);
  Add(107, 9, 20);
  Add(107, 9, 21);
  Add(107, 8, 4);
  EXPECT_EQ(role->CountItem(107), 4);
  EXPECT_EQ(role->CountFreeItem(107), 2);  // state 0, and 4 in container 3
  EXPECT_EQ(role->CountFreeItemByByte(107, 9), 1);
  role->ChangeItemCount(107, -3, 0);  // at rest and on the bar first, then on sale
  EXPECT_EQ(role->CountItem(107), 1);
  EXPECT_EQ(role->Slot(3, 3).ItemId, 107);
  role->RemoveItemsById(107, 4, 5);
  EXPECT_EQ(role->ItemTotal, 0);
  EXPECT_EQ(role->ItemCounts[2], 0);
}

TEST_F(RoleRules, StoreFlagsAndUsableSlots) {
  const int parcel = Add(47040);
  const int tool = Add(45003);
  EXPECT_FALSE(role->IsSlotUsable(3, parcel));  // escort goods
  EXPECT_TRUE(role->IsSlotUsable(3, tool));
  EXPECT_TRUE(role->IsEscorting());
  role->MarkStoreItem(45003, 0, 50, 1200);
  EXPECT_TRUE(role->IsFlaggedSlotUsable(3, tool));
  EXPECT_EQ(role->Slot(3, tool).Price, 1200u);
  role->ClearStoreFlags();
  EXPECT_FALSE(role->IsFlaggedSlotUsable(3, tool));
  EXPECT_FALSE(role->IsSlotUsable(5, 0));
  EXPECT_FALSE(role->IsSlotUsable(3, 515));
}

TEST_F(RoleRules, SortingTheBag) {
  Add(107, 30);
  Add(40333, 1);
  Add(45003, 10);
  ASSERT_TRUE(role->RemoveItem(40333, 0, 1, 0));
  role->SortBag();
  EXPECT_EQ(role->Slot(3, 0).ItemId, 107);
  EXPECT_EQ(role->Slot(3, 1).ItemId, 45003);
  EXPECT_EQ(role->Slot(3, 2).ItemId, 0);
  for (int k = 0; k < 6; ++k) role->Equip[static_cast<size_t>(k)].ItemId = 20056;
  role->Equip[6].ItemId = 20083;
  EXPECT_FALSE(role->WearsEquipSet(1));
  role->Equip[6].ItemId = 27133;
  EXPECT_TRUE(role->WearsEquipSet(1));
}

// ---- timed items and wear -----------------------------------------------------------------

TEST_F(RoleRules, TheWearTickLowersLivesAndReportsWhatRanOut) {
  Add(47005, 1);         // escort parcel
  Add(107, 2, 17);       // a tool whose use was requested
  Add(103, 1);           // kind 20: never wears in the tick
  Add(104, 200);         // 200 never wears
  Add(51020, 1, 23);     // container 5 wears in any state
  role->WearTick();
  EXPECT_EQ(role->CountItem(47005), 0);
  const RoleItemRec& tool = role->Slot(3, 1);
  EXPECT_EQ(tool.ItemByte, 1);
  EXPECT_EQ(tool.State, 0);
  EXPECT_EQ(role->Slot(3, 2).ItemByte, 1);
  EXPECT_EQ(role->Slot(4, 0).ItemByte, 200);
  EXPECT_EQ(role->CountItem(51020), 0);
  ASSERT_GE(notes.Notices.size(), 2u);
  EXPECT_EQ(notes.Notices[0].text, "代送镖局包裹失败！");
  EXPECT_EQ(notes.Notices[0].colour, 2);
  EXPECT_EQ(notes.Notices[1].text, "保护雇主失败！");
  EXPECT_EQ(role->UsedSlots[2], 3);  // emptied slots stay gaps
}

TEST_F(RoleRules, ADecayRemovesWhatItUsesUpAndPacks) {
  Add(107, 3);
  Add(107, 4);
  role->DecayItems(3);
  EXPECT_EQ(role->CountItem(107), 1);
  EXPECT_EQ(role->Slot(3, 0).ItemByte, 1);
  EXPECT_EQ(role->UsedSlots[2], 1);
  EXPECT_EQ(LastNote(), "物品107腐坏");
}

TEST_F(RoleRules, TheDailyNoticeAgesTimedItemsByItsAmount) {
  Add(107, 3);
  Add(107, 4);
  role->AgeTimedItems(9, 0);  // nothing to age: nothing packed or lowered
  EXPECT_EQ(role->CountItem(107), 2);
  EXPECT_EQ(role->Slot(3, 0).ItemByte, 3);
  role->AgeTimedItems(9, 3);
  EXPECT_EQ(role->CountItem(107), 1);
  EXPECT_EQ(role->Slot(3, 0).ItemByte, 1);
  EXPECT_EQ(LastNote(), "物品107腐坏");
}

TEST_F(RoleRules, WornEquipmentWearsAndBreaks) {
  role->Equip[5] = RoleEquipRec{24064, 0, 9, 0};
  man.SetWornItem(6, 24064, 0, 9);
  role->WearEquipment(24064, 0, 3, 9);
  EXPECT_EQ(role->Equip[5].ItemByte, 3);
  EXPECT_EQ(LastNote(), "物品24064 快要损坏");
  role->WearEquipment(24064, 0, 0, 3);
  EXPECT_EQ(role->Equip[5].ItemId, 0);
  EXPECT_EQ(LastNote(), "!$*!物品24064损坏");
}

TEST_F(RoleRules, TheCommandThrottleOnTheFrameClock) {
  const bool expected[] = {true, true, true, true, true, false};
  for (bool e : expected) {
    qm_NowTime += 100;
    EXPECT_EQ(role->ThrottleCommand(), e);
  }
  qm_NowTime = role->FThrottleStart + 1001;
  EXPECT_TRUE(role->ThrottleCommand());
  EXPECT_EQ(role->FThrottleCount, 1u);
}

// ---- server changes ---------------------------------------------------------------------------

TEST_F(RoleRules, ToolBytesAndItemWords) {
  Add(45003, 40, 4);
  role->FWorkToolId = 45003;  // the tool in hand
  role->FWorkToolByte = 40;
  role->ChangeToolByte(45003, 0, 39, 40);
  EXPECT_EQ(role->Slot(3, 0).ItemByte, 39);
  EXPECT_EQ(role->Slot(3, 0).State, 0);
  EXPECT_EQ(role->FWorkToolByte, 39);
  Add(24064, 9, 0, 5);
  role->Equip[5] = RoleEquipRec{24064, 5, 9, 0};
  role->SetItemWord(24064, 5, 6, 9);  // the weapon slot comes first
  EXPECT_EQ(role->Equip[5].Word, 6);
  EXPECT_EQ(role->Slot(1, 0).Word, 5);
}

// ---- skills and schools -----------------------------------------------------------------------

TEST_F(RoleRules, TheSkillListStoresAtMost50AndCountsWhatItStored) {
  std::string list;
  for (int i = 1; i <= 60; ++i) list += PackWord(static_cast<uint16_t>(i)) + PackWord(7) + PackLong(9);
  role->LoadSkillList(list);
  EXPECT_EQ(role->FSkillCount, 50);
  EXPECT_EQ(role->FSkills[49].SkillId, 50);
  role->LoadSkillList("");
  EXPECT_EQ(role->FSkillCount, 0);
  EXPECT_EQ(role->FSkills[0].SkillId, 0);
}

TEST_F(RoleRules, MartialSkillQueries) {
  role->SetSkill(1201, 30, 5);
  role->SetSkill(10001, 201, 0);
  struct Case {
    uint16_t id, level;
    int mode;
    bool result;
  };
  const Case cases[] = {{9999, 1, 1, true},   {1201, 30, 1, false}, {1201, 31, 1, true}, {1201, 30, 2, true},
                        {1201, 31, 2, false}, {10001, 1, 3, false}, {1201, 1, 3, true},  {1201, 1, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.mode));
    EXPECT_EQ(HasMartialSkill(*role, c.id, c.level, c.mode), c.result);
  }
  EXPECT_EQ(role->CountSkillsAtLevel(200), 1);
  EXPECT_TRUE(role->HasHighSkillCode());
  role->FSpecialSkills[3] = 1201;
  role->SetSkill(1201, 0, 0);  // level and proficiency 0 forget it
  EXPECT_FALSE(role->HasSkill(1201));
  EXPECT_EQ(role->FSpecialSkills[3], 0);
  EXPECT_EQ(role->FSkillCount, 1);
}

TEST_F(RoleRules, LeavingTheSchoolScalesAndDropsSchoolSkills) {
  role->SetSkill(1050, 40, 1);  // school-bound
  role->SetSkill(1051, 40, 1);  // school-bound, next to it
  role->SetSkill(2001, 1, 1);   // level 1 halves to 0
  role->SetSkill(2002, 9, 1);
  role->FSecondSkills[3].Level = 11;
  role->ScaleSkillLevels(1, 2);
  EXPECT_EQ(role->FSkillCount, 1);
  EXPECT_EQ(role->FSkills[0].SkillId, 2002);
  EXPECT_EQ(role->FSkills[0].Level, 4);
  EXPECT_EQ(role->FSkills[0].Exp, 0u);
  EXPECT_EQ(role->FSecondSkills[3].Level, 5);
}

TEST_F(RoleRules, SchoolRulesForSelectedSkills) {
  struct Case {
    uint16_t school, skill;
    bool usable;
  };
  const Case cases[] = {{10, 1001, true},  {10, 1101, false}, {23, 3800, true},  {23, 1101, false},
                        {12, 3831, false}, {12, 1501, false}, {12, 2701, true},  {12, 1201, true},
                        {40, 1101, true},  {19, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.school) + " " + std::to_string(c.skill));
    role->SetOwnSchool(c.school);
    EXPECT_EQ(role->IsSkillUsableBySchool(c.skill), c.usable);
  }
  TQo_Fight contest;
  contest.BattleMode = 10;
  QoFight = &contest;
  role->SetOwnSchool(10);
  EXPECT_TRUE(role->IsSkillUsableBySchool(1101));
  QoFight = nullptr;

  // School 12 deselects a foreign listed-school skill and stops at the first
  // of the five special skills.
  role->SetOwnSchool(12);
  role->FSpecialSkills = {1501, 3831, 1901};
  role->DeselectForeignSkills();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].substr(0, 2), std::string("\x61\x00", 2));
  EXPECT_EQ(static_cast<uint8_t>(sent[1][1]), 1);
}

// ---- chest, followers and recovery ------------------------------------------------------------

TEST_F(RoleRules, TheMedicineChest) {
  role->ChestAdd(58264, 3);
  EXPECT_EQ(role->ChestTake(58264, 3), 0);
  EXPECT_TRUE(role->ChestIsEmpty());
  for (uint16_t id = 1; id <= 65; ++id) role->ChestAdd(id, 1);
  role->ChestAdd(66, 1);  // full
  EXPECT_EQ(role->ChestCount(66), -1);
  EXPECT_EQ(role->ChestTake(4, 9), 3);
  role->ChestAdd(66, 1);
  EXPECT_EQ(role->ChestIndexOf(66), 3);
  // A count from the server saturates instead of wrapping.
  role->ChestAdd(5, 65000);
  role->ChestAdd(5, 65000);
  EXPECT_EQ(role->ChestCount(5), 65535);
}

TEST_F(RoleRules, PetLevelsAndSlots) {
  EXPECT_EQ(Tqm_Role::GetPetProfessionLevel(149), 1);
  EXPECT_EQ(Tqm_Role::GetPetProfessionLevel(150), 2);
  EXPECT_EQ(Tqm_Role::GetPetProfessionLevel(4294967295u), 255);  // saturates
  const std::pair<uint32_t, uint8_t> life[] = {{0, 0}, {4, 4}, {5, 5}, {7, 6}, {15, 10}, {16, 10}, {18, 11},
                                               {1049, 99}, {1050, 100}, {90000, 100}};
  for (auto [exp, level] : life) EXPECT_EQ(Tqm_Role::GetPetLifeSkillLevel(exp), level) << exp;
  for (int i = 0; i < 5; ++i) {
    role->FPets[static_cast<size_t>(i)].Kind = 52001u + static_cast<uint32_t>(i);
    role->FPets[static_cast<size_t>(i)].Money = 10u * static_cast<uint32_t>(i);
    role->FPets[static_cast<size_t>(i)].State = 2;
  }
  role->RemovePet(2);
  EXPECT_EQ(role->FPets[1].Kind, 52003u);
  EXPECT_EQ(role->FPets[1].Money, 20u);  // a pet's money moves with it
  EXPECT_EQ(role->FPets[4].State, 0);
  EXPECT_EQ(role->FPets[4].Money, 0u);
  role->SetPetEmotionFromMood(1, 25);
  EXPECT_EQ(role->FPets[0].Emotion, 4);
  role->SetPetEmotionFromMood(1, 101);
  EXPECT_EQ(role->FPets[0].Emotion, 4);
  EXPECT_EQ(Tqm_Role::PetPictureOfKind(52000), -1);
  EXPECT_EQ(Tqm_Role::PetPictureOfKind(52008), 20511);
}

TEST_F(RoleRules, TheRecoveryTick) {
  role->FSatiety = 50;
  role->FWater = 50;
  role->FCombatExp = 500;
  role->FMaxEssence = 100;
  role->FEssence = 10;
  role->FMaxForce = 5;
  role->FForce = 0;
  role->FMaxQi = 100;
  role->FQi = 5;
  role->FStatus[9] = 25;  // fainting forbids recovery
  role->RecoverTick();
  EXPECT_EQ(role->FSatiety, 46);
  EXPECT_EQ(role->FEssence, 10);
  EXPECT_EQ(role->FStatus[9], 5);
  role->RecoverTick();
  EXPECT_EQ(role->FStatus[9], 0);
  role->RecoverTick();
  EXPECT_EQ(role->FEssence, 40);  // 100 x 3 div 10
  EXPECT_EQ(role->FForce, 1);     // at least 1
  role->FStatus[7] = 1;
  role->FStatus[8] = 1;  // drains qi, never below 0
  role->RecoverTick();
  EXPECT_GE(role->FQi, 0);
  role->FSatiety = 0;
  role->FStatus[7] = role->FStatus[8] = 0;
  role->FFoodWaterFlag = 1;
  const uint16_t essence = role->FEssence;
  role->RecoverTick();
  EXPECT_EQ(role->FEssence, essence);
  EXPECT_EQ(role->FSatiety, 100);
}

// ---- where items may be used ------------------------------------------------------------------

TEST_F(RoleRules, ItemUseByMapAndState) {
  struct Case {
    uint16_t map;
    int group;  // 0 none, 1 member, 2 leader
    bool battle;
    const char* here;  // "" allowed
    const char* town;
  };
  const Case cases[] = {
      {2, 0, false, "此场景无法使用此物品", "此场景无法使用此物品"},
      {1, 0, false, "", "此场景无法使用此物品"},
      {1000, 0, false, "", ""},
      {1000, 0, true, "战斗中无法使用此物品", ""},
      {1000, 2, true, "", "战斗中无法使用此物品"},
      {1000, 1, false, "队员无法使用此物品", "队员无法使用此物品"},
      {17108, 0, false, "", ""},
      {17109, 0, false, "", "此场景无法使用此物品"},
      {11250, 0, false, "此场景无法使用此物品", "此场景无法使用此物品"},
  };
  TQo_Fight fight;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    scene.MapId = c.map;
    man.Group = c.group ? 7 : 0;
    man.GroupLeader = c.group == 2;
    QoFight = c.battle ? &fight : nullptr;
    notes.Notices.clear();
    EXPECT_EQ(role->ItemUseAllowedHere(), *c.here == 0);
    EXPECT_EQ(LastNote(), c.here);
    notes.Notices.clear();
    EXPECT_EQ(role->ItemUseAllowedInTown(), *c.town == 0);
    EXPECT_EQ(LastNote(), c.town);
  }
  QoFight = nullptr;
  man.Group = 0;
  scene.MapId = 1;
  Add(47005);  // escort goods anywhere in the bags
  EXPECT_FALSE(role->ItemUseAllowedHere());
  EXPECT_EQ(LastNote(), "运镖时无法使用此物品");
  EXPECT_FALSE(IsRestrictedEquipment(0));
  EXPECT_TRUE(IsRestrictedEquipment(12170));
  EXPECT_TRUE(IsRestrictedEquipment(27125));
}

TEST_F(RoleRules, SchoolEquipmentByScene) {
  // The conference grounds take banned equipment off, with one line.
  scene.MapId = 1744;
  role->Equip[0] = RoleEquipRec{12170, 0, 5, 0};
  role->Equip[5] = RoleEquipRec{24064, 0, 5, 0};
  role->ApplySceneEquipmentRules();
  EXPECT_EQ(role->Equip[0].ItemId, 0);
  EXPECT_EQ(role->Equip[5].ItemId, 0);
  EXPECT_EQ(role->CountItem(12170), 1);
  EXPECT_EQ(LastNote(), "进入武林大会会场，卸下总坛装备");
  EXPECT_EQ(sent.size(), 2u);  // two take-off requests

  struct Case {
    uint16_t map;
    bool uniform;
    uint8_t flag;
    std::string request;  // "" none
  };
  const std::string ask("\x9B\x09\x0F\x00", 4), back("\x9B\x0A\x0F\x00", 4);
  const Case cases[] = {{1713, false, 1, ask}, {1713, false, 0, ""}, {1713, true, 1, ""},
                        {1714, false, 1, ""},  {3100, true, 1, back}, {3100, false, 1, ""}};
  role->SetOwnSchool(15);
  factions.Schools[0] = {15, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    role->ClearAllItems();
    if (c.uniform) Add(11128);
    factions.Schools[0].UniformFlag = c.flag;
    scene.MapId = c.map;
    sent.clear();
    role->ApplySceneEquipmentRules();
    EXPECT_EQ(sent.empty() ? std::string() : sent.back(), c.request);
  }
}

}  // namespace
}  // namespace rolerules
