/*
 * Owns the crafting state and is the entry through which other parts open and close the recipe
 * windows and read the recipe table. Building the state also subscribes to the game events and
 * fills the role and NPC hooks, which lead back into the module. Windows and table are made on
 * first use and may be gone after a battle starts or the game ends, so each method tests for them
 * or makes them anew.
 */
#include "features/crafting/crafting_module.h"

#include "base/game_events.h"
#include "features/crafting/crafting_state.h"
#include "features/crafting/mib_comchooseform1.h"
#include "features/crafting/mib_comchooseform2.h"
#include "features/crafting/mib_compos.h"
#include "features/crafting/worktool_answers.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "world/npc_hooks.h"
#include "world/qm_role.h"

// Runs before the module's state_ is assigned. The handlers therefore capture nothing from here
// and look the module up only when they are called.
CraftingState::CraftingState() {
  // The game ends: the recipe table and the recipe window go (a window left
  // open would be taken up again by the next game's recipe choice, outside
  // its window manager).
  GameEvent<GameLeaving>::Subscribe(kGameLeavingCrafting, [](const GameLeaving&) {
    CraftingState::Of(CraftingModule::Get()).ComPosTable.reset();
    FreeManagedForm(CraftingState::Of(CraftingModule::Get()).ComChooseForm2);
  });
  // A battle's start ends the recipe table and the recipe window, each on
  // its own; the quick-use entry under the cursor shows again.
  GameEvent<BattleStarted>::Subscribe(kBattleStartedCrafting, [](const BattleStarted&) {
    // Called only when a close method returns true, that is, when something was really open.
    const auto refreshShortcut = [] {
      if (qm_Role1 && qm_Cursor) qm_Role1->RefreshShortcut(qm_Cursor->ShortcutSlot);
    };
    RunGuarded("closing the recipe table for the battle", [&] {
      if (CraftingModule::Get().CloseRecipeTable()) refreshShortcut();
    });
    RunGuarded("closing the recipe window for the battle", [&] {
      if (CraftingModule::Get().CloseRecipeChoice()) refreshShortcut();
    });
  });
  // The own role's compose item and the crafting NPCs open the recipes.
  RoleHooks.OpenCompose = [](uint16_t recipe) { CraftingModule::Get().ShowRecipesOf(recipe); };
  // Goes straight to the recipe window, so item 41002 gets no special treatment on this path,
  // unlike in ShowRecipesOf.
  NpcHooks.OpenRecipeChoice = [](uint16_t number) { CraftingModule::Get().OpenRecipeChoice(number); };
}

// Defined here because deleting state_ needs the complete CraftingState type.
CraftingModule::~CraftingModule() = default;

CraftingModule::CraftingModule() {
  state_ = std::make_unique<CraftingState>();
}

void CraftingModule::WireCityBuildings(std::function<bool(int32_t d, uint8_t& a, uint8_t& b)> record) {
  CraftHooks.CityBuilding = std::move(record);
}

// An open window is reused for the new item; it is added to the menu handler only when it is
// created, but put on the restore list on each call.
void CraftingModule::OpenRecipeChoice(uint16_t item) {
  CraftingState& s = *state_;
  if (!s.ComChooseForm2) {
    s.ComChooseForm2.reset(new TMib_ComChooseForm2());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(s.ComChooseForm2.get());
  }
  s.ComChooseForm2->OpenForItem(item);
  if (qm_MenuHandler) qm_MenuHandler->AddRestoreForm(s.ComChooseForm2.get());
}

void CraftingModule::OpenRecipeChoiceListed(uint16_t item) {
  CraftingState& s = *state_;
  EnsureManagedForm(s.ComChooseForm2).OpenForItem(item);
  if (qm_MenuHandler) qm_MenuHandler->AddRestoreForm(s.ComChooseForm2.get());
}

// Call it after the window is opened, as otherwise a null form is passed. CloseRecipeChoice lifts
// the modal state again.
void CraftingModule::HoldRecipeChoice() {
  if (qm_MenuHandler) qm_MenuHandler->SetModal(true, state_->ComChooseForm2.get());
}

void CraftingModule::ShowRecipesOf(uint16_t item) {
  CraftingState& s = *state_;
  // The equipment pieces' window for 41002, the recipes' window for the
  // rest; each made when absent, and put on the restore list.
  if (item == 41002) {
    EnsureManagedForm(s.ComChooseForm1).OpenForItem(item);
    if (qm_MenuHandler) qm_MenuHandler->AddRestoreForm(s.ComChooseForm1.get());
    return;
  }
  OpenRecipeChoiceListed(item);
}

bool CraftingModule::IsRecipeChoiceOpen() const { return state_->ComChooseForm2 != nullptr; }

// The window stays open. The craft cursor's end step reads AutoMode, so a craft already running
// finishes but is not repeated.
void CraftingModule::EndAutomaticCrafting() {
  if (state_->ComChooseForm2) state_->ComChooseForm2->AutoMode = 0;
}

// Index 0 means that no recipe makes the product; recipe and rank are then left untouched.
bool CraftingModule::RecipeOfProduct(uint16_t product, int32_t& recipe, int32_t& rank) {
  TMib_ComPos& table = EnsureComPosTable();
  const uint16_t n = table.IndexOfProduct(product);
  if (n == 0) return false;
  recipe = n;
  rank = table.Record(n).OrgRank;
  return true;
}

void CraftingModule::StopContinuousCrafting() {
  if (state_->ComChooseForm2) state_->ComChooseForm2->AutoMode = 0;
}

// The equipment window is closed only along with an existing table; without a table the answer is
// false and the window is left alone.
bool CraftingModule::CloseRecipeTable() {
  CraftingState& s = *state_;
  if (!s.ComPosTable) return false;
  DeleteComPosTable();
  if (s.ComChooseForm1) {
    s.ComChooseForm1->DropDownOpen = 0;
    // The handler takes the window over while the pointer still holds it. The release after it
    // lets go without deleting; a reset would destroy the form just handed on.
    if (qm_MenuHandler) qm_MenuHandler->AddOwnedForm(s.ComChooseForm1.get());
    s.ComChooseForm1.release();
  }
  return true;
}

bool CraftingModule::CloseRecipeChoice() {
  CraftingState& s = *state_;
  if (!s.ComChooseForm2) return false;
  if (qm_MenuHandler) {
    // The modal state has to end before the window is given away, or input could stay bound to a
    // form that is going.
    qm_MenuHandler->SetModal(false, s.ComChooseForm2.get());
    qm_MenuHandler->AddOwnedForm(s.ComChooseForm2.get());
  }
  s.ComChooseForm2.release();
  return true;
}

// The leading :: picks the global function; without it the method would call itself endlessly.
void CraftingModule::OpenCraftCategoryWindow(uint16_t toolId) { ::OpenCraftCategoryWindow(toolId); }

bool CraftingModule::PracticeCraftPending() const { return craft_rules::PracticeFlag != 0; }

void CraftingModule::EndPracticeCraft() { craft_rules::PracticeFlag = 0; }

void CraftingModule::AnswerOccupationRow(int32_t occupation) { OccupationRowAnswer(occupation); }

// Builds the table when absent. Do not keep the reference: closing the table or leaving the game
// destroys it.
const TMib_ComPos& CraftingModule::RecipeTable() { return EnsureComPosTable(); }
