// The real program, headless, in the game against the loopback server: the
// control panel's inventory button opens the inventory window, resting the
// mouse on an item shows its description, and dragging the saber of the
// starting bag onto the weapon slot sends the equip request; the server's
// answer leaves it worn.
#include <SDL.h>

#include "features/items/qm_iteminfoform.h"
#include "features/items/qm_itemform.h"
#include "graphics/qm_menuhandler.h"
#include "program_loopback_fixture.h"
#include "shell/qm_launcher.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_controlform.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

class InventoryProgramTest : public ProgramLoopbackTest {};

TEST_F(InventoryProgramTest, TheInventoryOpensDescribesAndEquipsThroughTheServer) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_NE(ItemForm, nullptr);
  ASSERT_NE(ItemInfoForm, nullptr);
  EXPECT_FALSE(ItemForm->Visible);
  ASSERT_NE(qm_ControlForm, nullptr);
  // Ctrl+3 presses the side column's inventory button.
  program->Input().InjectKey(SDLK_LCTRL, true);
  program->Input().InjectKey(SDLK_3, true);
  Step();
  program->Input().InjectKey(SDLK_3, false);
  program->Input().InjectKey(SDLK_LCTRL, false);
  ASSERT_TRUE(RunUntil([] { return ItemForm->Visible; }, 20));

  // The saber lies on the first page.
  Tqm_ItemImage* saber = nullptr;
  Step();
  for (Tqm_ItemImage* slot : ItemForm->ItemSlots)
    if (slot->GetSlotItem().Id == 11001) saber = slot;
  ASSERT_NE(saber, nullptr);
  const TPoint from = Centre(saber);
  program->Input().InjectMouseMove(from.X, from.Y);
  ASSERT_TRUE(RunUntil([] { return ItemInfoForm->Visible && ItemInfoForm->ItemId == 11001; }, 200));
  EXPECT_EQ(qm_MenuHandler->Popup, ItemInfoForm);

  Tqm_EquipImage* weapon = nullptr;
  for (Tqm_EquipImage* e : ItemForm->EquipSlots)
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
