// The real program, headless, against the loopback game server on a
// headquarters map: the layout the server sends places the holy beast; a
// click on it opens the workshop pop-up, whose rows lead to the necklace
// upgrade (its request reaches the server byte for byte) and to the holy
// beast's window, whose feed button opens the feeding window; an item fed
// there sends 0x22 with the number typed. Each window is compared with its
// stored picture.
#include <SDL.h>

#include "features/building/mib_kbuildingnpc.h"
#include "features/building/mib_npcmodule.h"
#include "features/building/tzor_zonecompound.h"
#include "features/building/zor_newholy.h"
#include "features/crafting/mib_comchooseform2.h"
#include "graphics/dxsurface.h"
#include "graphics/qm_editor.h"
#include "graphics/widgets/drel_grid.h"
#include "program_loopback_fixture.h"
#include "support/hex.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/building_view.h"
#include "support/views/crafting_view.h"
#include "ui/qm_textinputform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace shelltest {
namespace {

constexpr uint16_t kHolyFruit = 44210; // feeds a holy beast of any kind
constexpr uint16_t kTortoiseNecklace = 24034, kTortoiseStone = 44037;

class HolyBeastProgramTest : public ProgramLoopbackTest {
protected:
  // The game with the own character on the black tortoise's headquarters
  // (map 9601), whose beast (kind 2, level 2, 3900 fed) stands in the
  // layout the server sends.
  bool EnterHeadquarters() {
    if (!EnterTownQuietly())
      return false;
    OwnMan()->MapNo = 9601;
    server.SendShort(0xA9, std::string{51, 1, 2, 2});
    server.SendShort(0xA9, std::string{53, 0, 0, 0, 0} +
                               std::string{0x3C, 0x0F, 0, 0});
    server.SendHqLayout(std::string{93, 32, 64});
    return RunUntil(
        [] {
          return BeastPlaced() && CurrentHolyBeast().Kind == 2 &&
                 CurrentHolyBeast().Experience == 3900;
        },
        100);
  }
  static bool BeastPlaced() {
    if (!BuildingView().MibKBuildingNPC()) return false;
    for (const LayoutEntryRd& e : BuildingView().MibKBuildingNPC()->ZoneCopy)
      if (e.Kind == 93)
        return true;
    return false;
  }
  // A click on the beast of the layout: its building object is selected.
  bool ClickBeast() {
    TMib_NPCModule* beast = BuildingView().MibKBuildingNPC()->ModuleOfKind(93);
    if (!beast)
      return false;
    beast->Select();
    return RunUntil(
        [] { return BuildingView().ZoneCompoundPop() && BuildingView().ZoneCompoundPop()->Visible; }, 20);
  }
  // Clicks row 0..4 of the workshop pop-up.
  void ClickRow(int row) {
    const Tzor_ZoneCompound_Pop& pop = *BuildingView().ZoneCompoundPop();
    Click(TPoint{pop.Left + 30, pop.Top + 50 + 25 * row});
  }
  // Puts count slots of an item into a container of the own role.
  static void PutInBag(int container, uint16_t id, int count) {
    for (int i = 0; i < count; ++i) {
      RoleItemRec &slot =
          qm_Role1
              ->Bags[static_cast<size_t>(container - 1)]
                    [static_cast<size_t>(qm_Role1->UsedSlots[container - 1])];
      slot = RoleItemRec{};
      slot.ItemId = id;
      slot.Known = 1;
      ++qm_Role1->UsedSlots[container - 1];
      ++qm_Role1->ItemCounts[container - 1];
      ++qm_Role1->ItemTotal;
    }
  }
};

TEST_F(HolyBeastProgramTest, TheWorkshopUpgradesTheNecklace) {
  ASSERT_TRUE(EnterHeadquarters());
  PutInBag(2, kTortoiseNecklace, 1);
  PutInBag(4, kTortoiseStone, 1);
  ASSERT_TRUE(ClickBeast());
  ExpectScreen(TRect{300, 200, 554, 440}, "hq_workshop_pop");
  ClickRow(1);
  ASSERT_TRUE(
      RunUntil([] { return BuildingView().ZoneCompound() && BuildingView().ZoneCompound()->Visible; }, 20));
  EXPECT_EQ(BuildingView().ZoneCompoundPop(), nullptr);
  Tzor_ZoneCompound& window = *BuildingView().ZoneCompound();
  // The necklace (second bag) and the stone (fourth bag) dragged from the
  // grid into their cells.
  Click(Centre(window.ItemGrid->TabButtons[1]));
  Drag(Centre(window.ItemGrid->Images[0]), Centre(window.NecklaceCell));
  ASSERT_TRUE(RunUntil(
      [&] { return window.Necklace.ItemId == kTortoiseNecklace; }, 10));
  Click(Centre(window.ItemGrid->TabButtons[3]));
  Drag(Centre(window.ItemGrid->Images[0]), Centre(window.StoneCell));
  ASSERT_TRUE(
      RunUntil([&] { return window.Stone.ItemId == kTortoiseStone; }, 10));
  ExpectScreen(TRect{277, 24, 760, 440}, "hq_necklace_upgrade");
  const size_t mark = server.Received.size();
  Click(Centre(window.ConfirmButton));
  ASSERT_TRUE(RunUntil([&] { return !ReceivedOf(0x96, mark).empty(); }, 50));
  EXPECT_EQ(ReceivedOf(0x96, mark),
            std::vector<std::string>{"96 C8 E2 5D 00 00 00 05 AC 00 00 00"});
  EXPECT_EQ(BuildingView().ZoneCompound(), nullptr);
}

TEST_F(HolyBeastProgramTest, TheWorkshopListsTheBuildingsOfTheBeastsKindUpToItsLevel) {
  // The beast of the city (kind 2, level 2) adds the kind-2 buildings of
  // levels 1 and 2 to the tortoise's own one.
  ASSERT_TRUE(EnterHeadquarters());
  ASSERT_TRUE(ClickBeast());
  ClickRow(0);
  ASSERT_TRUE(RunUntil(
      [] { return CraftingView().RecipeWindow() && CraftingView().RecipeWindow()->Visible; }, 20));
  const TMib_ComChooseForm2& recipes = *CraftingView().RecipeWindow();
  EXPECT_EQ(std::vector<uint16_t>(recipes.ProductIds.begin(), recipes.ProductIds.begin() + recipes.RowCount()),
            (std::vector<uint16_t>{49702, 49710, 49711}));
}

TEST_F(HolyBeastProgramTest, TheBeastIsFedFromItsWindow) {
  ASSERT_TRUE(EnterHeadquarters());
  PutInBag(4, kHolyFruit, 3);
  ASSERT_TRUE(ClickBeast());
  size_t mark = server.Received.size();
  ClickRow(3);
  ASSERT_TRUE(
      RunUntil([] { return BuildingView().NewHolyForm() && BuildingView().NewHolyForm()->Visible; }, 20));
  EXPECT_EQ(ReceivedOf(0x9B, mark), std::vector<std::string>{"9B 21"});
  EXPECT_EQ(BuildingView().ZoneCompoundPop(), nullptr);
  ExpectScreen(TRect{160, 60, 682, 457}, "holy_beast");
  Click(TPoint{440, 415}); // the feed button
  ASSERT_TRUE(RunUntil(
      [] { return BuildingView().HolyGrowItemForm() && BuildingView().HolyGrowItemForm()->Visible; }, 20));
  EXPECT_EQ(BuildingView().NewHolyForm(), nullptr);
  Tzor_HolyGrowItem& feeding = *BuildingView().HolyGrowItemForm();
  ASSERT_TRUE(RunUntil(
      [&] {
        return feeding.Grid->CellCounts.size() == 4 &&
               feeding.Grid->CellCounts[3] == 3;
      },
      5));
  Click(Centre(feeding.Grid->TabButtons[3])); // the fourth bag's tab
  ExpectScreen(TRect{277, 24, 760, 440}, "holy_beast_feeding");
  feeding.CellClick(kHolyFruit, 0);
  ASSERT_TRUE(
      RunUntil([] { return TextInputForm && TextInputForm->Visible; }, 20));
  EXPECT_EQ(feeding.Available, 3);
  mark = server.Received.size();
  TextInputForm->Editor->SetText("2");
  Click(Centre(TextInputForm->OkButton));
  ASSERT_TRUE(RunUntil([&] { return !ReceivedOf(0x22, mark).empty(); }, 50));
  EXPECT_EQ(ReceivedOf(0x22, mark), std::vector<std::string>{"22 B2 AC 02 00"});
  EXPECT_EQ(BuildingView().HolyGrowItemForm(), nullptr);
}

} // namespace
} // namespace shelltest
