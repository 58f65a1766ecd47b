// The harness of the item-use tables: the own role over a small item
// table, its own character, cursor, group manager, advanced-skill object,
// command panel, yes/no dialog, text prompt and map view; a case puts its
// item at slot 0 of its page, sets its state and presses the slot.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/qo_fight.h"
#include "features/crafting/mib_comchooseform2.h"
#include "features/items/inventory_fixture.h"
#include "features/items/tzor_weappoweradd.h"
#include "features/items/weapon_records.h"
#include "features/sea/drel_boatmanager.h"
#include "features/services/pya_normalform.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/zor_exchangepoint.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_comm.h"
#include "scene/qm_scenectrl.h"
#include "support/views/crafting_view.h"
#include "support/views/items_view.h"
#include "support/views/lists_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/sea_view.h"
#include "support/views/services_view.h"
#include "support/views/skills_view.h"
#include "ui/drel_form.h"
#include "ui/qm_commandform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"

namespace itemuse_fixture {

using inventorytest::InventoryTest;

// The items of the cases: id, kind (which chooses the page), equipment
// position, special-use mode and value.
struct UseItemDef {
  uint16_t Id;
  uint8_t Kind;
  uint8_t EquipPos = 0;
  uint8_t UseMode = 0;
  uint32_t UseValue = 0;
};
inline constexpr UseItemDef kUseItems[] = {
    {18003, 18},        {28408, 18},        {28409, 18},        {33719, 18},        {48013, 18},
    {33780, 18},        {28283, 18},        {37158, 18},        {37162, 18},        {37174, 18},
    {44069, 34},        {63065, 18},        {31701, 18},        {28055, 18},        {45211, 35},
    {45201, 35},        {28268, 18},        {28272, 18},        {30004, 18},        {40825, 18},
    {63585, 18},        {28276, 18},        {58641, 18},        {58603, 18},        {44048, 34},
    {40304, 18},        {44201, 34},        {28389, 18},        {45001, 35},        {45007, 35},
    {45002, 35},        {45003, 35},        {40145, 35},        {58098, 35},        {59601, 45},
    {45204, 35},        {45205, 35},        {45233, 35},        {28252, 18},        {28165, 18},        {31142, 18},
    {28324, 18},        {28343, 18},        {58424, 30},        {16121, 34},        {54001, 44},        {54200, 44},
    {31001, 35, 0, 1},  {31002, 18, 0, 1},  {16001, 6},         {28030, 38},        {48016, 18},
    {31003, 25},        {37300, 18},        {63001, 18, 0, 6},  {58233, 18},        {28299, 18},       {28204, 18},
    {18005, 18},        {28166, 18},        {28169, 18},        {28054, 18},        {63534, 18},
    {37122, 18},        {44087, 34},        {58638, 18},        {37309, 18},        {37111, 18},
    {40497, 18},        {40759, 18},        {29017, 18},        {63026, 18},        {37170, 18},
    {58521, 18},        {58523, 18},        {63589, 18},        {11177, 1, 6},       {59615, 45},
    {45031, 35},        {45006, 35},        {45020, 35},        {45405, 35},        {15120, 1, 6},
};

class ItemUse;

// A case: the state before the press, the slot pressed and what follows.
struct UseCase {
  const char* Name;
  int Page;
  uint16_t Id;
  std::function<void(ItemUse&)> Setup;
  const char* Note;        // the last line written ("" none)
  const char* Requests;    // the heads of the requests sent, in order ("" none)
  bool Hidden;             // the inventory window is on the hide list
  int StateAfter = -1;     // the slot's state byte afterwards (-1: not asked)
  int Cursor = -1;         // the cursor afterwards (-1: not asked)
  bool Restored = false;   // a window is on the restore list
};

class ItemUse : public InventoryTest {
 public:
  void SetUp() override {
    InventoryTest::SetUp();
    AddItems(kUseItems);
    globals.Set(ManManager, &men);
    globals.Set(qm_Cursor, &cursor);
    globals.Set(qm_GroupManager, &groups);
    SkillsView().SetHighLevelSkill(&skills);
    globals.Set(qm_CommandForm, &panel);
    globals.Set(qm_OKCancelForm, &dialog);
    globals.Set(qm_MapCtrl, &mapCtrl);
    globals.Set(TextInputForm, &textInput);
    globals.Keep(QoFight, qm_SceneCtrl, Commute);
    men.OwnMan = ownMan.get();
    ownMan->MapNo = 100;
    role->FArmStrength = 200;
  }
  void TearDown() override {
    CraftingView().FreeRecipeWindow();
    NpcTalkView().FreeTextWindow();
    CloseNormalForm();
    SkillsView().FreeOkCancelForm();
    InventoryTest::TearDown();
  }

  // Adds item records after those already in the table.
  template <size_t N>
  void AddItems(const UseItemDef (&items)[N]) {
    uint16_t position = static_cast<uint16_t>(gamedata::ItemCount);
    for (const UseItemDef& d : items) {
      gamedata::ItemDataRec& r = gamedata::ItemRecords[++position];
      r.SetItemId(d.Id);
      r.SetKind(d.Kind);
      r.SetName("item" + std::to_string(d.Id));
      r.SetU8(162, d.EquipPos);
      r.SetU8(467, d.UseMode);
      r.SetU32(468, d.UseValue);
      gamedata::ItemIdIndex[d.Id] = position;
    }
    gamedata::ItemCount = position;
  }

  // A fresh role, own character and window, nothing sent, noted or hidden,
  // and the case's item at slot 0 of its page.
  void Prepare(uint16_t id, int casePage) {
    role = std::make_unique<Tqm_Role>();
    qm_Role1 = role.get();
    role->FArmStrength = 200;
    role->FLearnPoints = 5000;
    ownMan = std::make_unique<Tqm_Man>();
    men.OwnMan = ownMan.get();
    ownMan->MapNo = 100;
    fight.reset();
    QoFight = nullptr;
    scene.reset();
    qm_SceneCtrl = nullptr;
    SeaView().FreeBoatManager();
    Commute = nullptr;
    groups.OwnGroupLeader = 0;
    notes.Notices.clear();
    sent.clear();
    handler.HideList.Entries.clear();
    handler.RestoreList.Entries.clear();
    cursor.CurrentCursor = 0;
    cursor.TimedStart = 0;
    form = &ItemsView().PlaceInventory(std::make_unique<Tqm_ItemForm>());
    // The page of a case that puts the item on an odd page is the case's own.
    if (Tqm_Role::ContainerOfItem(id) == casePage) {
      Put(id);
    } else {
      role->Bags[static_cast<size_t>(casePage - 1)][0] = {id, 0, 50, 1, 0, 0};
    }
    page = casePage;
  }

  // An inventory window of the case's own, outside the items module: the
  // module holds none (the one it held goes).
  void OwnInventory() {
    ItemsView().FreeInventory();
    ownInventory = std::make_unique<Tqm_ItemForm>();
    form = ownInventory.get();
  }

  // ---- what the cases set ----------------------------------------------------------------
  void Battle(uint8_t mode) {
    fight = std::make_unique<TQo_Fight>();
    fight->BattleMode = mode;
    fight->Players[0].LeadValue = 50;
    QoFight = fight.get();
  }
  void Scene(uint16_t map) {
    scene = std::make_unique<Tqm_SceneCtrl>();
    scene->MapId = map;
    qm_SceneCtrl = scene.get();
  }
  void Group() {
    groups.AddGroup(77, "team");
    groups.OwnGroupLeader = 77;
  }

  // ---- the press --------------------------------------------------------------------------
  // Puts the item into its page's container at the next slot with the
  // state byte; returns the slot.
  int Put(uint16_t id, uint8_t state = 0) {
    EXPECT_TRUE(role->AddItem(id, 0, 50, state)) << id;
    const int c = Tqm_Role::ContainerOfItem(id);
    RoleItemRec& s = role->Bags[static_cast<size_t>(c - 1)][static_cast<size_t>(role->UsedOf(c) - 1)];
    s.State = state;
    return role->UsedOf(c) - 1;
  }
  // A right press on grid position `position` of page `page`.
  void Press(int page, int position) {
    form->Value = page;
    form->ItemSlots[static_cast<size_t>(position)]->RightMouseDown(0, 0, 0);
  }
  std::string Heads() const {
    std::string out;
    for (const std::string& m : sent) {
      const auto code = static_cast<unsigned char>(m[0]);
      std::string head = Hex(m.substr(0, code == 0x31 || code == 0x97 || code == 0xA3 ? 2 : 1));
      out += (out.empty() ? "" : ",") + head;
    }
    return out;
  }
  Tqm_Role& R() { return *role; }
  gamedata::ItemDataRec& Rec(uint16_t id) { return Record(id); }
  // The slot the case presses (slot 0 of the case's page).
  RoleItemRec& Pressed() { return role->Bags[static_cast<size_t>(page - 1)][0]; }
  bool OnHideList(const Tqm_GrBasic* w) const { return handler.HideList.IndexOf(w) >= 0; }

  Tqm_ManManager men;
  std::unique_ptr<Tqm_Man> ownMan = std::make_unique<Tqm_Man>();
  Tqm_Man& Own() { return *ownMan; }
  Tqm_Cursor cursor;
  Tqm_GroupManager groups;
  TPelk_HighLevelSkill skills;
  Tqm_CommandForm panel;
  Tqm_OKCancelForm dialog;
  Tqm_MapCtrl mapCtrl;
  Tqm_TextInputForm textInput;
  std::unique_ptr<TQo_Fight> fight;
  std::unique_ptr<Tqm_SceneCtrl> scene;
  Tqm_ItemForm* form = nullptr;
  std::unique_ptr<Tqm_ItemForm> ownInventory;
  int page = 3;
};

inline void Nothing(ItemUse&) {}


}  // namespace itemuse_fixture
