// The real program, headless, in the game against the loopback server: the
// spinning wheel of the town opens the recipe window on its threads, and
// the craft button sends the thread's recipe to the server, which takes the
// ore and gives the thread.
#include <SDL.h>

#include <algorithm>
#include <functional>
#include <string>

#include "base/qm_bytes.h"
#include "features/building/mib_work.h"
#include "features/crafting/mib_comchooseform2.h"
#include "features/crafting/mib_listboxes.h"
#include "features/sea/drel_boatmanager.h"
#include "features/skills/pelk_highlevelskill.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_cursor.h"
#include "program_loopback_fixture.h"
#include "scene/mib_draw.h"
#include "support/hex.h"
#include "support/views/building_view.h"
#include "support/views/crafting_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/skills_view.h"
#include "ui/drel_form.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "world/npc_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

using test_support::Hex;
using loopback::LoopbackServer;

class CraftProgramTest : public ProgramLoopbackTest {};

// A recipe window still open when the game ends goes with it: the next
// game makes its own.
TEST_F(CraftProgramTest, TheRecipeWindowGoesWithTheGame) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(NpcHooks.OpenRecipeChoice);
  NpcHooks.OpenRecipeChoice(41003);
  ASSERT_NE(CraftingView().RecipeWindow(), nullptr);
  program->Shutdown();
  EXPECT_EQ(CraftingView().RecipeWindow(), nullptr);
}

TEST_F(CraftProgramTest, TheSpinningWheelsThreadIsCraftedThroughTheServer) {
  ASSERT_TRUE(EnterQuietGame());
  server.SendCraftKit();
  ASSERT_TRUE(RunUntil(
      [] { return qm_Role1->CountItem(LoopbackServer::kCraftKitMaterial) == LoopbackServer::kCraftKitCount; }, 200));
  ASSERT_TRUE(NpcHooks.OpenRecipeChoice);
  NpcHooks.OpenRecipeChoice(41003);  // the spinning wheel's number
  ASSERT_NE(CraftingView().RecipeWindow(), nullptr);
  ASSERT_GE(CraftingView().RecipeWindow()->RowCount(), 1);
  EXPECT_EQ(CraftingView().RecipeWindow()->ProductIds[0], LoopbackServer::kCraftKitProduct);
  CraftingView().RecipeWindow()->RecipeList->ItemIndex = 0;
  Step(2);  // the list shows the chosen row's recipe
  ASSERT_EQ(CraftingView().RecipeWindow()->SelectedId, LoopbackServer::kCraftKitProduct);
  CraftingView().RecipeWindow()->CraftButton->MouseDown(0, 0, 0);
  ASSERT_TRUE(RunUntil([&] { return server.CraftRequests.size() == 1; }, 50));
  // Record 3 of the sample table, the serial, no piece.
  const std::string hex = Hex("\x1B" + server.CraftRequests[0]);
  EXPECT_EQ(hex.substr(0, 8), "1B 03 00");
  EXPECT_EQ(hex.substr(hex.size() - 14), "00 00 00 00 00");
  EXPECT_EQ(CraftingView().RecipeWindow(), nullptr);
  ASSERT_TRUE(RunUntil([] { return qm_Role1->CountItem(LoopbackServer::kCraftKitProduct) == 1; }, 200));
  EXPECT_EQ(qm_Role1->CountItem(LoopbackServer::kCraftKitMaterial), LoopbackServer::kCraftKitCount - 1);
}

TEST_F(CraftProgramTest, ATakenUpToolMakesTheMapDecorationsPickable) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_NE(MibDraw, nullptr);
  MibDraw->WorkPickFlag = 0;
  qm_Role1->BeginWork(45010, 0, 1);
  EXPECT_EQ(MibDraw->WorkPickFlag, 1);
}

TEST_F(CraftProgramTest, AutomaticFieldWorkKeepsToTheFieldItStartedOn) {
  ASSERT_TRUE(EnterQuietGame());
  TMib_Work* work = BuildingView().MibWork();
  ASSERT_NE(work, nullptr);
  ASSERT_NE(MibDraw, nullptr);
  ASSERT_NE(qm_Cursor, nullptr);
  const Tqm_Man* own = OwnMan();
  ASSERT_NE(own, nullptr);
  // Field 7 carries a crop; the field work is chosen on the map view and
  // the mouse picked field 7.
  work->Fields[6].Crop = 16121;
  work->Fields[2].Crop = 16121;
  MibDraw->HitKind = 4;
  MibDraw->PickedGroundRecord = 7;
  qm_Role1->BeginWork(45014, 0, 1);  // a hoe
  qm_Cursor->ChangeCursor(21);       // over the field
  qm_Role1->WorkAtPickedPoint(own->GetX(), own->GetY());
  EXPECT_EQ(qm_Role1->AutoKind, 1);
  EXPECT_EQ(qm_Role1->AutoZoneByte, 7);
  EXPECT_EQ(work->OwnSpot, 7);
  // The mouse picks another field meanwhile; the next automatic step still
  // tends field 7.
  MibDraw->PickedGroundRecord = 3;
  qm_Role1->FWorkSelect = 0;
  qm_Cursor->ChangeCursor(21);
  qm_Role1->AutoWorkStep();
  EXPECT_EQ(work->OwnSpot, 7);
  EXPECT_EQ(qm_Role1->FWorkSelect, 5);
}

// A hoe clicked on a taken field must fit the advanced skills' work state:
// planting (2) takes only the planting hoes, state 3 none but refuses the
// two late hoes after setting the state back to 1; an untaken field or
// another state lets every hoe work.
TEST_F(CraftProgramTest, AHoeThatDoesNotFitTheFieldsWorkIsRefused) {
  ASSERT_TRUE(EnterQuietGame());
  TMib_Work* work = BuildingView().MibWork();
  ASSERT_NE(work, nullptr);
  ASSERT_NE(MibDraw, nullptr);
  TPelk_HighLevelSkill* skill = SkillsView().HighLevelSkill();
  ASSERT_NE(skill, nullptr);
  const Tqm_Man* own = OwnMan();
  ASSERT_NE(own, nullptr);
  work->Fields[6].Crop = 16121;
  const struct {
    const char* name;
    uint16_t hoe;
    int32_t holder;
    uint8_t state;
    bool refused;
    uint8_t stateAfter;
  } cases[] = {
      {"a common hoe while planting", 45014, 9, 2, true, 2},
      {"a late hoe while planting", 45408, 9, 2, true, 2},
      {"a planting hoe while planting", 45214, 9, 2, false, 2},
      {"a common hoe in state 3", 45026, 9, 3, true, 3},
      {"a late hoe in state 3", 45428, 9, 3, true, 1},
      {"a common hoe at work", 45014, 9, 1, false, 1},
      {"an untaken field", 45014, 0, 2, false, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    work->Fields[6].PlayerId = c.holder;
    MibDraw->HitKind = 4;
    MibDraw->PickedGroundRecord = 7;
    skill->SetState(c.state);
    qm_Role1->FWorkSelect = 0;
    qm_Role1->BeginWork(c.hoe, 0, 1);
    skill->SetState(c.state);
    qm_Cursor->ChangeCursor(21);
    qm_NoteForm->Notices.clear();
    qm_Role1->WorkAtPickedPoint(own->GetX(), own->GetY());
    const bool refused = std::any_of(qm_NoteForm->Notices.begin(), qm_NoteForm->Notices.end(),
                                     [](const auto& n) { return n.text == "锄头工具不符"; });
    EXPECT_EQ(refused, c.refused);
    EXPECT_EQ(skill->AutoWorkIdle, c.stateAfter);
  }
}

// A work click beyond the tool's reach is refused, except in the sea zone
// once its installations' list is read and its headquarters is locked (code
// 194 sub-code 1, code 182 sub-code 20): then the work zones take the click.
TEST_F(CraftProgramTest, TheLockedSeaZoneLetsWorkReachAnySpot) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_NE(MibDraw, nullptr);
  ASSERT_NE(qm_Cursor, nullptr);
  const Tqm_Man* own = OwnMan();
  ASSERT_NE(own, nullptr);
  EnsureBoatManager();  // the ships at sea, as a sea record makes them
  const std::string installations = std::string{1, 1, 0, 40} + PackWord(5000) + PackWord(5000) + PackLong(2000);
  const struct {
    const char* name;
    std::function<void()> message;
    const char* note;
  } cases[] = {
      {"the headquarters locked", [] { qm_StageCtrl->Dispatch(0xB6, std::string{20, 1}); }, "距离太远，无法工作"},
      {"the installations read, unlocked",
       [&] {
         qm_StageCtrl->Dispatch(0xB6, std::string{20, 0});
         qm_StageCtrl->Dispatch(0xC2, installations);
       },
       "距离太远，无法工作"},
      {"both", [] { qm_StageCtrl->Dispatch(0xB6, std::string{20, 1}); }, "砍树..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.message();
    MibDraw->HitKind = 1;  // a tree chosen on the map view
    qm_Role1->FWorkSelect = 0;
    qm_Role1->BeginWork(45010, 0, 1);  // the axe: 80 pixels
    qm_Cursor->ChangeCursor(21);
    qm_NoteForm->Notices.clear();
    qm_Role1->WorkAtPickedPoint(own->GetX() + 200, own->GetY());
    ASSERT_EQ(qm_NoteForm->Notices.size(), 1u);
    EXPECT_EQ(qm_NoteForm->Notices.back().text, c.note);
  }
}

TEST_F(CraftProgramTest, AutomaticCraftingStopsTheGatheringAndUsesTheListsPendingItemEachRound) {
  ASSERT_TRUE(EnterQuietGame());
  server.SendCraftKit();
  // A box before the potion: the potion's slot is not the first.
  server.GiveItems(37509, 1);
  ASSERT_TRUE(RunUntil([] { return qm_Role1->CountItem(37509) == 1; }, 200));
  server.GiveItems(LoopbackServer::kDemoPotion, 1);
  ASSERT_TRUE(RunUntil(
      [] {
        return qm_Role1->CountItem(LoopbackServer::kCraftKitMaterial) == LoopbackServer::kCraftKitCount &&
               qm_Role1->CountItem(LoopbackServer::kDemoPotion) >= 1;
      },
      200));
  TMib_Work* work = BuildingView().MibWork();
  TDrel_Form* list = NpcTalkView().TextWindow();
  ASSERT_NE(work, nullptr);
  ASSERT_NE(list, nullptr);
  work->WorkPicture = 2;  // fishing
  ASSERT_TRUE(NpcHooks.OpenRecipeChoice);
  NpcHooks.OpenRecipeChoice(41003);
  TMib_ComChooseForm2* form = CraftingView().RecipeWindow();
  ASSERT_NE(form, nullptr);
  form->RecipeList->ItemIndex = 0;
  Step(2);
  form->AutoButton->MouseDown(0, 0, 0);
  EXPECT_EQ(work->WorkPicture, 0);
  ASSERT_TRUE(RunUntil([] { return qm_OKCancelForm && qm_OKCancelForm->Asking(); }, 20));
  qm_OKCancelForm->Confirm();
  ASSERT_TRUE(RunUntil([&] { return server.CraftRequests.size() == 1; }, 50));
  ASSERT_TRUE(RunUntil([] { return qm_Role1->CountItem(LoopbackServer::kCraftKitProduct) == 1; }, 200));
  EXPECT_EQ(form->AutoMode, 1);

  // The list window holds the potion as its pending item: the end of the
  // work cursor uses it, then crafts again.
  int32_t potionSlot = -1;
  for (int32_t i = 0; i < qm_Role1->UsedSlots[2]; ++i)
    if (qm_Role1->Bags[2][static_cast<size_t>(i)].ItemId == LoopbackServer::kDemoPotion) potionSlot = i;
  ASSERT_GT(potionSlot, 0);
  NpcTalkView::SetPendingValue(*list, potionSlot);
  work->WorkPicture = 2;
  const auto usedPotions = [&] {
    int n = 0;
    for (const auto& m : server.Received)
      n += m.code == 0x0B && m.payload.size() >= 2 &&
           static_cast<uint8_t>(m.payload[0]) == (LoopbackServer::kDemoPotion & 0xFF) &&
           static_cast<uint8_t>(m.payload[1]) == (LoopbackServer::kDemoPotion >> 8);
    return n;
  };
  ASSERT_TRUE(RunUntil(
      [&] {
        clock->Advance(200);
        return server.CraftRequests.size() == 2;
      },
      400));
  EXPECT_EQ(usedPotions(), 1);
  EXPECT_EQ(work->WorkPicture, 0);
}

}  // namespace
}  // namespace shelltest
