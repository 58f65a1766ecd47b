// The real program, headless, in the game against the loopback server: the
// spinning wheel of the town opens the recipe window on its threads, and
// the craft button sends the thread's recipe to the server, which takes the
// ore and gives the thread.
#include <SDL.h>

#include "features/crafting/mib_comchooseform2.h"
#include "features/crafting/mib_listboxes.h"
#include "graphics/widgets/qm_button.h"
#include "program_loopback_fixture.h"
#include "support/hex.h"
#include "world/npc_hooks.h"
#include "world/qm_role.h"
#include "features/crafting/crafting_module.h"

namespace shelltest {
namespace {

using test_support::Hex;
using loopback::LoopbackServer;

class CraftProgramTest : public ProgramLoopbackTest {};

TEST_F(CraftProgramTest, TheSpinningWheelsThreadIsCraftedThroughTheServer) {
  ASSERT_TRUE(EnterQuietGame());
  server.SendCraftKit();
  ASSERT_TRUE(RunUntil(
      [] { return qm_Role1->CountItem(LoopbackServer::kCraftKitMaterial) == LoopbackServer::kCraftKitCount; }, 200));
  ASSERT_TRUE(NpcHooks.OpenRecipeChoice);
  NpcHooks.OpenRecipeChoice(41003);  // the spinning wheel's number
  ASSERT_NE(CraftingModule::Get().ComChooseForm2, nullptr);
  ASSERT_GE(CraftingModule::Get().ComChooseForm2->RowCount(), 1);
  EXPECT_EQ(CraftingModule::Get().ComChooseForm2->ProductIds[0], LoopbackServer::kCraftKitProduct);
  CraftingModule::Get().ComChooseForm2->RecipeList->ItemIndex = 0;
  Step(2);  // the list shows the chosen row's recipe
  ASSERT_EQ(CraftingModule::Get().ComChooseForm2->SelectedId, LoopbackServer::kCraftKitProduct);
  CraftingModule::Get().ComChooseForm2->CraftButton->MouseDown(0, 0, 0);
  ASSERT_TRUE(RunUntil([&] { return server.CraftRequests.size() == 1; }, 50));
  // Record 3 of the sample table, the serial, no piece.
  const std::string hex = Hex("\x1B" + server.CraftRequests[0]);
  EXPECT_EQ(hex.substr(0, 8), "1B 03 00");
  EXPECT_EQ(hex.substr(hex.size() - 14), "00 00 00 00 00");
  EXPECT_EQ(CraftingModule::Get().ComChooseForm2, nullptr);
  ASSERT_TRUE(RunUntil([] { return qm_Role1->CountItem(LoopbackServer::kCraftKitProduct) == 1; }, 200));
  EXPECT_EQ(qm_Role1->CountItem(LoopbackServer::kCraftKitMaterial), LoopbackServer::kCraftKitCount - 1);
}

}  // namespace
}  // namespace shelltest
