// The real program, headless, in the game against the loopback server: the
// control panel's inventory button opens the inventory window, resting the
// mouse on an item shows its description, and dragging the saber of the
// starting bag onto the weapon slot sends the equip request; the server's
// answer leaves it worn.
#include <SDL.h>

#include <functional>
#include <string>

#include "base/qm_frameclock.h"
#include "features/items/qm_itemform.h"
#include "features/items/qm_iteminfoform.h"
#include "features/skills/pelk_highlevelskill.h"
#include "graphics/dxsurface.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "program_loopback_fixture.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_launcher.h"
#include "shell/qm_stagectrl.h"
#include "support/stored_picture.h"
#include "support/views/competitions_view.h"
#include "support/views/items_view.h"
#include "support/views/skills_view.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_grounditem.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

class InventoryProgramTest : public ProgramLoopbackTest {};

TEST_F(InventoryProgramTest, TheInventoryOpensDescribesAndEquipsThroughTheServer) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_NE(ItemsView().Inventory(), nullptr);
  ASSERT_NE(ItemsView().ItemInfoPopup(), nullptr);
  EXPECT_FALSE(ItemsView().Inventory()->Visible);
  ASSERT_NE(qm_ControlForm, nullptr);
  // Ctrl+3 presses the side column's inventory button.
  program->Input().InjectKey(SDLK_LCTRL, true);
  program->Input().InjectKey(SDLK_3, true);
  Step();
  program->Input().InjectKey(SDLK_3, false);
  program->Input().InjectKey(SDLK_LCTRL, false);
  ASSERT_TRUE(RunUntil([] { return ItemsView().Inventory()->Visible; }, 20));

  // The saber lies on the first page.
  Tqm_ItemImage* saber = nullptr;
  Step();
  for (Tqm_ItemImage* slot : ItemsView().Inventory()->ItemSlots)
    if (slot->GetSlotItem().Id == 11001) saber = slot;
  ASSERT_NE(saber, nullptr);
  const TPoint from = Centre(saber);
  program->Input().InjectMouseMove(from.X, from.Y);
  ASSERT_TRUE(RunUntil(
      [] { return ItemsView().ItemInfoPopup()->Visible && ItemsView().ItemInfoPopup()->ItemId == 11001; },
      200));
  EXPECT_EQ(qm_MenuHandler->Popup, ItemsView().ItemInfoPopup());

  Tqm_EquipImage* weapon = nullptr;
  for (Tqm_EquipImage* e : ItemsView().Inventory()->EquipSlots)
    if (e->Value == 6) weapon = e;
  ASSERT_NE(weapon, nullptr);
  const TPoint to = Centre(weapon);
  program->Input().InjectMouseButton(SDL_BUTTON_LEFT, true, from.X, from.Y);
  Step(2);
  program->Input().InjectMouseMove(to.X, to.Y);
  Step(2);
  program->Input().InjectMouseButton(SDL_BUTTON_LEFT, false, to.X, to.Y);
  ASSERT_TRUE(RunUntil([] { return qm_Role1->Equip[5].ItemId == 11001 && qm_Role1->Equip[5].State == 0; }, 200));
  bool equipSent = false;
  for (const auto& m : server.Received)
    if (m.code == 0x15 && m.payload.size() >= 3 && m.payload[0] == 6) equipSent = true;
  EXPECT_TRUE(equipSent);
  EXPECT_EQ(qm_Role1->CountItem(11001), 0);
}

}  // namespace
}  // namespace shelltest

namespace shelltest {
namespace {

class ItemActionsProgramTest : public ProgramLoopbackTest {
 protected:
  // Opens the inventory (Ctrl+3) and answers the first-page slot showing
  // the item, or null.
  Tqm_ItemImage* OpenWith(uint16_t id) {
    CtrlKey(SDLK_3);
    if (!RunUntil([] { return ItemsView().Inventory()->Visible; }, 20)) return nullptr;
    Step();
    for (Tqm_ItemImage* slot : ItemsView().Inventory()->ItemSlots)
      if (slot->GetSlotItem().Id == id) return slot;
    return nullptr;
  }
  // Presses on `from`, moves to `to` and lets go there.
  void DragTo(TPoint from, TPoint to) {
    program->Input().InjectMouseMove(from.X, from.Y);
    Step(2);
    program->Input().InjectMouseButton(SDL_BUTTON_LEFT, true, from.X, from.Y);
    Step(2);
    program->Input().InjectMouseMove(to.X, to.Y);
    Step(2);
    program->Input().InjectMouseButton(SDL_BUTTON_LEFT, false, to.X, to.Y);
    Step();
  }
  bool Sent(int code) const {
    for (const auto& m : server.Received)
      if (m.code == code) return true;
    return false;
  }
};

// The starting bag's spear and school whip, described as the mouse rests on
// them: each shows its strength and its condition; only the whip, which the
// server sends with a poison on it, shows the poison's name and doses.
TEST_F(ItemActionsProgramTest, TheBagsWeaponsDescribeTheirStrengthAndOnlyARealPoison) {
  ASSERT_TRUE(EnterQuietGame());
  struct Case {
    uint16_t id;
    bool poisoned;
  } cases[] = {{16020, false}, {24064, true}};
  ASSERT_NE(OpenWith(16020), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The spear lies in the bag; the whip is worn in the weapon slot.
    Tqm_GrBasic* slot = nullptr;
    for (Tqm_ItemImage* s : ItemsView().Inventory()->ItemSlots)
      if (s->GetSlotItem().Id == c.id) slot = s;
    if (qm_Role1->Equip[5].ItemId == c.id)
      for (Tqm_EquipImage* e : ItemsView().Inventory()->EquipSlots)
        if (e->Value == 6) slot = e;
    ASSERT_NE(slot, nullptr);
    const TPoint at = Centre(slot);
    program->Input().InjectMouseMove(at.X, at.Y);
    ASSERT_TRUE(RunUntil(
        [&] { return ItemsView().ItemInfoPopup()->Visible && ItemsView().ItemInfoPopup()->ItemId == c.id; }, 200));
    const Tqm_ItemInfoForm& info = *ItemsView().ItemInfoPopup();
    bool strength = false;
    for (const Tqm_FixedLabel* l : {info.EffectLabel1, info.EffectLabel2, info.EffectLabel3})
      strength = strength || l->Caption.rfind("武器强度 +", 0) == 0;
    EXPECT_TRUE(strength);
    EXPECT_EQ(info.ConditionLabel->Caption.rfind("状况：", 0), 0u) << info.ConditionLabel->Caption;
    if (c.poisoned) {
      EXPECT_EQ(info.PoisonLabel1->Caption.rfind("抹了", 0), 0u);
      EXPECT_GT(info.PoisonLabel1->Caption.size(), std::string("抹了").size());
      EXPECT_EQ(info.PoisonLabel2->Caption, "剩余毒 3 次");
    } else {
      EXPECT_EQ(info.PoisonLabel1->Caption, "");
      EXPECT_EQ(info.PoisonLabel2->Caption, "");
    }
  }
}

TEST_F(ItemActionsProgramTest, EquipAndTakeOffRoundTripThroughTheServer) {
  ASSERT_TRUE(EnterQuietGame());
  Tqm_ItemImage* saber = OpenWith(11001);
  ASSERT_NE(saber, nullptr);
  qm_Role1->EquipItem(6, 1, ItemsView().Inventory()->SlotIndex(saber->Value));
  ASSERT_EQ(qm_Role1->Equip[5].State, 18);
  // Code 23 confirms the slot.
  ASSERT_TRUE(RunUntil([] { return qm_Role1->Equip[5].ItemId == 11001 && qm_Role1->Equip[5].State == 0; }, 200));
  // Taken off: the saber waits in the bag (state 2) until code 24 settles it.
  qm_Role1->Unequip(6);
  EXPECT_EQ(qm_Role1->Equip[5].ItemId, 0);
  ASSERT_TRUE(RunUntil(
      [] {
        for (int i = 0; i < qm_Role1->UsedOf(1); ++i) {
          const RoleItemRec& s = qm_Role1->Bags[0][static_cast<size_t>(i)];
          if (s.ItemId == 11001) return s.State == 0;
        }
        return false;
      },
      200));
  EXPECT_TRUE(Sent(0x16));
  EXPECT_EQ(qm_Role1->CountItem(11001), 1);
}

TEST_F(ItemActionsProgramTest, AnItemDraggedOntoTheMapIsDroppedAndPickedUpAgain) {
  // No stall of the town beside the character: nothing is dropped at a stall.
  server.StallGoodLeft = 0;
  ASSERT_TRUE(EnterQuietGame());
  Tqm_ItemImage* saber = OpenWith(11001);
  ASSERT_NE(saber, nullptr);
  const int before = qm_Role1->CountItem(11001);
  ASSERT_GT(before, 0);
  // Left of the inventory window, away from the own character.
  DragTo(Centre(saber), TPoint{60, 500});
  ASSERT_EQ(qm_Role1->Bags[0][static_cast<size_t>(ItemsView().Inventory()->SlotIndex(saber->Value))].State, 19);
  ASSERT_TRUE(RunUntil([&] { return Sent(0x0D); }, 20));
  // The server's notice takes it out of the bag; it lies on the ground.
  ASSERT_TRUE(RunUntil([&] { return qm_Role1->CountItem(11001) == before - 1; }, 200));
  Tqm_GroundItem* lying = nullptr;
  for (int32_t i = 0; i < GdItemManager->GetHighWater(); ++i)
    if (Tqm_GroundItem* g = GdItemManager->Items(i); g && g->ItemId == 11001) lying = g;
  ASSERT_NE(lying, nullptr);
  EXPECT_EQ(lying->State, Tqm_GroundItem::kLying);
  // Dropped onto the own character, it comes back through the server.
  lying->DropOn(OwnMan());
  ASSERT_TRUE(RunUntil([&] { return Sent(0x0F); }, 20));
  ASSERT_TRUE(RunUntil([&] { return qm_Role1->CountItem(11001) == before; }, 200));
  bool stillLying = false;
  for (int32_t i = 0; i < GdItemManager->GetHighWater(); ++i)
    if (Tqm_GroundItem* g = GdItemManager->Items(i); g && g->ItemId == 11001) stillLying = true;
  EXPECT_FALSE(stillLying);
}

// An item pressed in the bag rides the cursor: while the button is held the
// cursor drags with the item's icon as its picture; let go over the
// window's own frame, nothing is dropped and no icon is left at the mouse.
TEST_F(ItemActionsProgramTest, AnItemHeldInTheBagShowsItsIconAtTheMouseUntilLetGo) {
  ASSERT_TRUE(EnterQuietGame());
  Tqm_ItemImage* saber = OpenWith(11001);
  ASSERT_NE(saber, nullptr);
  const Tqm_ItemForm& form = *ItemsView().Inventory();
  const TPoint frame{form.Left + 6, form.Top + form.Height / 2};
  const TRect around{frame.X - 18, frame.Y - 18, frame.X + 18, frame.Y + 18};
  const auto screen = [&] { return test_support::SurfacePpm(DXDraw->Surface, around); };
  program->Input().InjectMouseMove(frame.X, frame.Y);
  Step(3);
  ASSERT_EQ(qm_MenuHandler->Hover, &form) << "the point lies on the window's frame";
  const std::string before = screen();

  const TPoint from = Centre(saber);
  program->Input().InjectMouseMove(from.X, from.Y);
  Step(2);
  program->Input().InjectMouseButton(SDL_BUTTON_LEFT, true, from.X, from.Y);
  Step();
  program->Input().InjectMouseMove(frame.X, frame.Y);
  Step(3);
  EXPECT_EQ(qm_Cursor->Dragging, 1);
  EXPECT_EQ(qm_Cursor->DragImage, 1);

  program->Input().InjectMouseButton(SDL_BUTTON_LEFT, false, frame.X, frame.Y);
  Step(3);
  EXPECT_EQ(qm_Cursor->Dragging, 0);
  EXPECT_EQ(qm_MenuHandler->Dragged, nullptr);
  EXPECT_EQ(screen(), before) << "no icon is left at the mouse";
  EXPECT_EQ(qm_Role1->Bags[0][static_cast<size_t>(form.SlotIndex(saber->Value))].State, 0);
  EXPECT_FALSE(Sent(0x0D));
}

// The server's item lock (code 50 sub-code 71: 1 sets, 2 clears) stops a
// drop silently; once cleared the same drag drops the item.
TEST_F(ItemActionsProgramTest, TheServersItemLockStopsADropUntilItIsCleared) {
  server.StallGoodLeft = 0;
  ASSERT_TRUE(EnterQuietGame());
  Tqm_ItemImage* saber = OpenWith(11001);
  ASSERT_NE(saber, nullptr);
  const RoleItemRec& slot =
      qm_Role1->Bags[0][static_cast<size_t>(ItemsView().Inventory()->SlotIndex(saber->Value))];
  server.SendShort(0x32, std::string("\x47\x01", 2));
  ASSERT_TRUE(RunUntil([] { return CompetitionsView().CrossLobby().ItemLock == 1; }, 50));
  DragTo(Centre(saber), TPoint{60, 500});
  Step(10);
  EXPECT_EQ(slot.State, 0);
  EXPECT_FALSE(Sent(0x0D));
  server.SendShort(0x32, std::string("\x47\x02", 2));
  ASSERT_TRUE(RunUntil([] { return CompetitionsView().CrossLobby().ItemLock == 0; }, 50));
  DragTo(Centre(saber), TPoint{60, 500});
  EXPECT_EQ(slot.State, 19);
  EXPECT_TRUE(RunUntil([&] { return Sent(0x0D); }, 20));
}

// The same lock keeps the saber off the weapon slot: dragged there while it
// is set, nothing is sent and the bag keeps it; once cleared it is worn.
TEST_F(ItemActionsProgramTest, TheServersItemLockStopsEquippingUntilItIsCleared) {
  ASSERT_TRUE(EnterQuietGame());
  Tqm_ItemImage* saber = OpenWith(11001);
  ASSERT_NE(saber, nullptr);
  Tqm_EquipImage* weapon = nullptr;
  for (Tqm_EquipImage* e : ItemsView().Inventory()->EquipSlots)
    if (e->Value == 6) weapon = e;
  ASSERT_NE(weapon, nullptr);
  const auto equipSent = [this] {
    for (const auto& m : server.Received)
      if (m.code == 0x15) return true;
    return false;
  };
  const uint16_t worn = qm_Role1->Equip[5].ItemId;
  ASSERT_NE(worn, 11001);
  server.SendShort(0x32, std::string("\x47\x01", 2));
  ASSERT_TRUE(RunUntil([] { return CompetitionsView().CrossLobby().ItemLock == 1; }, 50));
  DragTo(Centre(saber), Centre(weapon));
  Step(10);
  EXPECT_EQ(qm_Role1->Equip[5].ItemId, worn);
  EXPECT_EQ(qm_Role1->CountItem(11001), 1);
  EXPECT_FALSE(equipSent());
  server.SendShort(0x32, std::string("\x47\x02", 2));
  ASSERT_TRUE(RunUntil([] { return CompetitionsView().CrossLobby().ItemLock == 0; }, 50));
  DragTo(Centre(saber), Centre(weapon));
  EXPECT_EQ(qm_Role1->Equip[5].ItemId, 11001);
  EXPECT_TRUE(RunUntil(equipSent, 20));
}

// The bag's sort button: a slot in use (state 17) goes behind the others;
// a slot whose state only carries the high mark sorts by its id.
TEST_F(ItemActionsProgramTest, TheSortButtonPutsASlotInUseBehindTheOthers) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_NE(OpenWith(11001), nullptr);
  struct Case {
    const char* name;
    uint8_t firstState;
    uint16_t firstAfter;
  };
  const Case cases[] = {{"in use", 17, 30014}, {"marked", 0x80 | 17, 11001}};
  auto& bag = qm_Role1->Bags[0];
  const int used = qm_Role1->UsedOf(1);
  ASSERT_GE(used, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < used; ++i) bag[static_cast<size_t>(i)] = RoleItemRec{};
    bag[0].ItemId = 11001;
    bag[0].State = c.firstState;
    bag[1].ItemId = 30014;
    Click(Centre(ItemsView().Inventory()->SortButton));
    EXPECT_EQ(bag[0].ItemId, c.firstAfter);
  }
}

// The inventory's side button (Ctrl+3) opens it only while the own
// character is idle, the panel's commands are ready, no home is being
// furnished and no practice runs.
TEST_F(ItemActionsProgramTest, TheInventoryOpensOnlyWhileNothingElseHoldsTheRole) {
  ASSERT_TRUE(EnterQuietGame());
  struct Case {
    const char* name;
    std::function<void()> state;
    bool opens;
  };
  const Case cases[] = {
      {"idle", [] {}, true},
      {"a state of the own character", [] { OwnMan()->State = 3; }, false},
      {"the escort agency's dialogs", [] { qm_CommandForm->CommandsReady = 0; }, false},
      {"furnishing the home", [] { qm_SceneCtrl->SceneKind = 9; }, false},
      {"a practice runs", [] { SkillsView().HighLevelSkill()->PracticeAt = 1; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemsView().Inventory()->SetVisible(false);
    const uint8_t state = OwnMan()->State, kind = qm_SceneCtrl->SceneKind;
    c.state();
    CtrlKey(SDLK_3);
    Step(3);
    EXPECT_EQ(ItemsView().Inventory()->Visible, c.opens);
    OwnMan()->State = state;
    qm_CommandForm->CommandsReady = 1;
    qm_SceneCtrl->SceneKind = kind;
    SkillsView().HighLevelSkill()->PracticeAt = 0;
  }
}

// Opening the inventory by its side button sums the equipment's bonuses
// again: defence pills taken since (the first adds 200 to the sun defence,
// the fourth 200 to the ice defence) count from that opening on; an opening
// refused sums nothing.
TEST_F(ItemActionsProgramTest, OpeningTheInventorySumsTheEquipmentBonusesAgain) {
  ASSERT_TRUE(EnterQuietGame());
  TPelk_HighLevelSkill& skill = *SkillsView().HighLevelSkill();
  const auto open = [this] {
    ItemsView().Inventory()->SetVisible(false);
    CtrlKey(SDLK_3);
    Step(3);
  };
  open();
  ASSERT_TRUE(ItemsView().Inventory()->Visible);
  const auto elements = skill.ElementValues;
  const auto ice = skill.IceValues;
  skill.DefencePillStart[0] = skill.DefencePillStart[3] = qm_NowTime;
  // Busy (a state of the own character): the window stays shut, the sums
  // as they were.
  OwnMan()->State = 3;
  open();
  EXPECT_FALSE(ItemsView().Inventory()->Visible);
  EXPECT_EQ(skill.ElementValues, elements);
  EXPECT_EQ(skill.IceValues, ice);
  OwnMan()->State = 0;
  open();
  ASSERT_TRUE(ItemsView().Inventory()->Visible);
  EXPECT_EQ(skill.ElementValues[1], elements[1] + 200);
  EXPECT_EQ(skill.IceValues[1], ice[1] + 200);
}

}  // namespace
}  // namespace shelltest
