// Why the own character is busy: the first reason of the mode's list wins.
#include <gtest/gtest.h>

#include "features/items/inventory_fixture.h"
#include "features/items/qm_itemuserules.h"
#include "scene/qm_scenectrl.h"
#include "world/drel_childmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace busyreasontest {

using inventorytest::InventoryTest;

class BusyReason : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    globals.Set(ManManager, &men);
    globals.Set(qm_SceneCtrl, &scene);
    men.OwnMan = &own;
  }
  void TearDown() override {
    // Members are destroyed in reverse order, so own goes before men; the pointer is cleared first
    // so that the manager is not left with a dead figure.
    men.OwnMan = nullptr;
    InventoryTest::TearDown();
  }

  Tqm_ManManager men;
  Tqm_Man own;
  Tqm_SceneCtrl scene;
};

TEST_F(BusyReason, TheFirstReasonOfTheModeWins) {
  struct Case {
    const char* what;
    uint8_t riding;
    uint32_t carriage, ship;
    uint8_t sceneKind;
    uint8_t pet, mercenary;
    int32_t group;
    uint8_t mode1, mode2;
  } cases[] = {
      {"free", 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"riding and aboard", 1, 0, 5, 0, 0, 0, 0, 1, 0},
      {"carriage and ship", 0, 3, 5, 0, 0, 0, 0, 2, 0},
      {"ship", 0, 0, 5, 0, 0, 0, 0, 3, 0},
      {"battle scene", 0, 0, 0, 2, 0, 0, 0, 4, 0},
      {"house scene", 0, 0, 0, 1, 0, 0, 0, 0, 0},
      {"pet and mercenary", 0, 0, 0, 0, 1, 2, 0, 0, 3},
      {"mercenary and group", 0, 0, 0, 0, 0, 2, 7, 0, 4},
      {"group", 0, 0, 0, 0, 0, 0, 7, 0, 6},
  };
  // Mode 1 asks in the order riding, carriage, ship, battle scene, and mode 2 pet, mercenary,
  // group. Riding with ship 5 set gives 1 in mode 1 and 0 in mode 2, which ignores both. Mode 3
  // finds no reason in these cases.
  for (const Case& c : cases) {
    // The assignment destroys the role of the case before, so qm_Role1 must be pointed at the new
    // one before anything reads it.
    role = std::make_unique<Tqm_Role>();
    qm_Role1 = role.get();
    own.Riding = c.riding;
    role->FCarriageId = c.carriage;
    role->FShipId = c.ship;
    scene.SceneKind = c.sceneKind;
    role->FPetIndex = c.pet;
    role->FMercenaryIndex = c.mercenary;
    own.Group = c.group;
    EXPECT_EQ(GetBusyReason(1), c.mode1) << c.what;
    EXPECT_EQ(GetBusyReason(2), c.mode2) << c.what;
    EXPECT_EQ(GetBusyReason(3), 0) << c.what;
  }
}

// A child walking with the own character comes first in mode 2; a child of
// the player's that does not walk with it (or no child figure) is no reason.
TEST_F(BusyReason, AFollowingChildComesBeforeTheHorse) {
  TDrel_ChildManager children;
  globals.Set(ChildManager, &children);
  own.Id = 4711;
  // The group stays set in all cases: 1 shows that the child comes ahead of it, and 6 is the
  // answer once the child is no reason.
  own.Group = 7;
  struct Case {
    const char* what;
    bool childFigure;
    uint8_t walksWith;
    uint8_t mode2;
  } cases[] = {
      {"child walks along", true, 1, 1},
      {"child stays behind", true, 0, 6},
      {"flag without a figure", false, 1, 6},
  };
  for (const Case& c : cases) {
    if (c.childFigure && !children.OwnChild) {
      // The child's id is the player's id plus 30000000, here 30004711; a negative result ends the
      // test at once.
      ASSERT_GE(children.CreateChild(4711 + 30000000u), 0) << c.what;
    } else
      children.RemoveChild(4711 + 30000000u);
    own.HasChild = c.walksWith;
    EXPECT_EQ(GetBusyReason(2), c.mode2) << c.what;
    EXPECT_EQ(GetBusyReason(1), 0) << c.what;
  }
}

}  // namespace busyreasontest
