// The real program, headless, in the game against the loopback server: a
// right press on a potion on the inventory's third page sends the use
// request; the server takes the potion out of the bag and gives back the
// qi the potion's description names, up to the maximum, and the slot shows
// what is left.
#include <SDL.h>

#include "features/items/qm_itemform.h"
#include "features/items/qm_iteminfoform.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "program_loopback_fixture.h"
#include "shell/qm_launcher.h"
#include "support/views/items_view.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

class ItemUseProgramTest : public ProgramLoopbackTest {
 protected:
  int ShownPotions() const {
    int n = 0;
    for (Tqm_ItemImage* slot : ItemsView().Inventory()->ItemSlots)
      if (slot->ShownId == loopback::LoopbackServer::kDemoPotion) ++n;
    return n;
  }
};

TEST_F(ItemUseProgramTest, ARightPressOnAPotionUsesItThroughTheServer) {
  constexpr uint16_t kPotion = loopback::LoopbackServer::kDemoPotion;
  server.RoleLife = 300;  // the role comes hurt into the game
  ASSERT_TRUE(EnterQuietGame());
  EXPECT_EQ(qm_Role1->FQi, 300);
  server.SendSpareMedicine();
  ASSERT_TRUE(RunUntil([] { return qm_Role1->CountItem(kPotion) == loopback::LoopbackServer::kSpareMedicineCount; },
                       200));
  CtrlKey(SDLK_3);
  ASSERT_TRUE(RunUntil([] { return ItemsView().Inventory()->Visible; }, 20));
  Click(Centre(ItemsView().Inventory()->Tabs[3]));
  ASSERT_TRUE(RunUntil([&] { return ItemsView().Inventory()->Page() == 3 && ShownPotions() == 2; }, 20));
  Tqm_ItemImage* potion = nullptr;
  for (Tqm_ItemImage* slot : ItemsView().Inventory()->ItemSlots)
    if (!potion && slot->ShownId == kPotion) potion = slot;
  ASSERT_NE(potion, nullptr);

  // Resting on the potion shows what it gives back.
  const TPoint at = Centre(potion);
  program->Input().InjectMouseMove(at.X, at.Y);
  ASSERT_TRUE(RunUntil([] {
    const Tqm_ItemInfoForm* info = ItemsView().ItemInfoPopup();
    return info && info->Visible && info->ItemId == kPotion;
  }, 200));
  EXPECT_EQ(ItemsView().ItemInfoPopup()->EffectLabel1->Caption, "气 +300");
  Step(2);
  program->Input().InjectMouseButton(SDL_BUTTON_RIGHT, true, at.X, at.Y);
  Step();
  program->Input().InjectMouseButton(SDL_BUTTON_RIGHT, false, at.X, at.Y);
  ASSERT_TRUE(RunUntil([&] { return UseRequestsOf(kPotion) == 1; }, 20));
  // The server's answer: one potion fewer in the slots, the qi its
  // description names given back.
  ASSERT_TRUE(RunUntil([&] { return ShownPotions() == 1 && qm_Role1->FQi == 600; }, 200));
  EXPECT_EQ(server.RoleLife, 600);
  EXPECT_EQ(qm_Role1->CountItem(kPotion), 1);
  EXPECT_EQ(UseRequestsOf(kPotion), 1);
  EXPECT_TRUE(ItemsView().Inventory()->Visible);

  // The second potion gives back no more than the maximum.
  Tqm_ItemImage* last = nullptr;
  for (Tqm_ItemImage* slot : ItemsView().Inventory()->ItemSlots)
    if (!last && slot->ShownId == kPotion) last = slot;
  ASSERT_NE(last, nullptr);
  const TPoint again = Centre(last);
  program->Input().InjectMouseMove(again.X, again.Y);
  Step(2);
  program->Input().InjectMouseButton(SDL_BUTTON_RIGHT, true, again.X, again.Y);
  Step();
  program->Input().InjectMouseButton(SDL_BUTTON_RIGHT, false, again.X, again.Y);
  ASSERT_TRUE(RunUntil([&] { return UseRequestsOf(kPotion) == 2; }, 20));
  ASSERT_TRUE(RunUntil([&] { return ShownPotions() == 0; }, 200));
  Step(5);
  EXPECT_EQ(qm_Role1->FQi, 800);
  EXPECT_EQ(server.RoleLife, 800);
}

}  // namespace
}  // namespace shelltest
