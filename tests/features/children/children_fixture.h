// The child windows with their neighbours: the shared questions fixture
// (own role 1234, the message builder, the message log), a few items in
// the item table, the children registry with the own child, and a fixed
// frame clock. Everything is given back after each test.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "features/children/drel_childmenu.h"
#include "features/children/drel_viewchild.h"
#include "features/org/org_fixture.h"
#include "features/pets/rf_faceoffform.h"
#include "gamedata/item_table.h"
#include "platform/random.h"
#include "support/hex.h"
#include "support/views/children_view.h"
#include "support/views/pets_view.h"
#include "world/drel_childmanager.h"

namespace children_test {

// An item of the table: id, kind, weight, equipment slot byte, name.
struct ChildTestItem {
  uint16_t Id;
  uint8_t Kind, Weight, Slot;
};

class ChildrenTest : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    const ChildTestItem items[] = {{1001, 2, 3, 0},  {1002, 2, 2, 6},  {1003, 2, 1, 5},  {1004, 2, 1, 1},
                                   {58413, 20, 1, 0}, {58415, 20, 1, 0}, {40759, 2, 0, 0}, {58011, 2, 0, 0}};
    uint16_t at = 0;
    for (const ChildTestItem& i : items) {
      gamedata::ItemDataRec& r = gamedata::ItemRecords[++at];
      r.SetItemId(i.Id);
      r.SetKind(i.Kind);
      r.SetWeight(i.Weight);
      r.SetU8(162, i.Slot);
      r.SetName("item" + std::to_string(i.Id));
      gamedata::ItemIdIndex[i.Id] = at;
    }
    gamedata::ItemCount = at;
    childGlobals.Set(ChildManager, &children);
    childGlobals.Keep(qm_NowTime);
    qm_NowTime = 100000;
    role.FArmStrength = 100;  // a maximum load of 500
    savedRandom = platform::GlobalRandom().State();
  }
  void TearDown() override {
    if (ChildrenView().CareWindow()) ChildrenView().CareWindow()->CloseClick();
    if (ChildrenView().VisitWindow()) ChildrenView().VisitWindow()->CloseClick();
    PetsView().FreeFaceOffForm();
    Tick();
    platform::GlobalRandom().SetState(savedRandom);
    childGlobals.Restore();
    gamedata::ItemRecords.fill({});
    gamedata::ItemIdIndex.fill(0);
    gamedata::ItemCount = 0;
    OrgTest::TearDown();
  }
  std::vector<std::string> SentHex() const {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(test_support::Hex(m));
    return out;
  }
  std::string LastNote() const { return Notes().empty() ? "" : Notes().back(); }

  TDrel_ChildManager children;
  test_support::SavedGlobals childGlobals;
  uint32_t savedRandom = 0;
};

}  // namespace children_test
