// The real program, headless, in the game against the loopback server: a
// right press on a potion on the inventory's third page sends the use
// request; the server takes the potion out of the bag and heals the role,
// and the slot shows what is left.
#include <SDL.h>

#include "features/items/items_state.h"
#include "features/items/qm_itemform.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "program_loopback_fixture.h"
#include "shell/qm_launcher.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

class ItemUseProgramTest : public ProgramLoopbackTest {
 protected:
  int ShownPotions() const {
    int n = 0;
    for (Tqm_ItemImage* slot : ItemsState::Of(ItemsModule::Get()).ItemForm->ItemSlots)
      if (slot->ShownId == loopback::LoopbackServer::kDemoPotion) ++n;
    return n;
  }
};

TEST_F(ItemUseProgramTest, ARightPressOnAPotionUsesItThroughTheServer) {
  constexpr uint16_t kPotion = loopback::LoopbackServer::kDemoPotion;
  ASSERT_TRUE(EnterQuietGame());
  server.SendSpareMedicine();
  ASSERT_TRUE(RunUntil([] { return qm_Role1->CountItem(kPotion) == loopback::LoopbackServer::kSpareMedicineCount; },
                       200));
  qm_Role1->FQi = 100;
  CtrlKey(SDLK_3);
  ASSERT_TRUE(RunUntil([] { return ItemsState::Of(ItemsModule::Get()).ItemForm->Visible; }, 20));
  Click(Centre(ItemsState::Of(ItemsModule::Get()).ItemForm->Tabs[3]));
  ASSERT_TRUE(RunUntil([&] { return ItemsState::Of(ItemsModule::Get()).ItemForm->Page() == 3 && ShownPotions() == 2; }, 20));
  Tqm_ItemImage* potion = nullptr;
  for (Tqm_ItemImage* slot : ItemsState::Of(ItemsModule::Get()).ItemForm->ItemSlots)
    if (!potion && slot->ShownId == kPotion) potion = slot;
  ASSERT_NE(potion, nullptr);

  const TPoint at = Centre(potion);
  program->Input().InjectMouseMove(at.X, at.Y);
  Step(2);
  program->Input().InjectMouseButton(SDL_BUTTON_RIGHT, true, at.X, at.Y);
  Step();
  program->Input().InjectMouseButton(SDL_BUTTON_RIGHT, false, at.X, at.Y);
  ASSERT_TRUE(RunUntil([&] { return UseRequestsOf(kPotion) == 1; }, 20));
  // The server's answer: one potion fewer in the slots, the qi healed.
  ASSERT_TRUE(RunUntil([&] { return ShownPotions() == 1 && qm_Role1->FQi == 800; }, 200));
  EXPECT_EQ(qm_Role1->CountItem(kPotion), 1);
  EXPECT_EQ(UseRequestsOf(kPotion), 1);
  EXPECT_TRUE(ItemsState::Of(ItemsModule::Get()).ItemForm->Visible);
}

}  // namespace
}  // namespace shelltest
