#pragma once

// Crafting: recipes, the recipe and category windows, automatic crafting, the multi-tool's lists.
// Depends on: npctalk

#include <cstdint>
#include <functional>
#include <memory>

#include "base/module_slot.h"
#include "graphics/widgets/qm_listbox.h"

class TMib_ComPos;
struct Tqm_InputRegistry;

// What crafting reads of the stage and the control panel (set by the
// stage's set-up; a check whose hook is not set is left to the server).
struct TCraftHooks {
  // The occupied entries among the first 20 of the special item table.
  std::function<int32_t()> SpecialItemEntries;
  // All four beast slots of holy dragon beast level k (1..6) are taken.
  std::function<bool(int32_t k)> BeastSlotsFull;
  // The stage's holy dragon beast level.
  std::function<int32_t()> BeastLevel;
  // The stage's building record (a, b) of city d; false when there is none.
  std::function<bool(int32_t d, uint8_t& a, uint8_t& b)> CityBuilding;
  // Clears the work zones' own-work flag (the gathering work stops), when
  // the work zones exist.
  std::function<void()> EndOwnWork;
  // The special item the exchange event takes and the filtered lists leave
  // out; unset, none is left out.
  std::function<bool(uint16_t itemId)> ProductExcluded;
};
extern TCraftHooks CraftHooks;

// The feature's operations: what the rest of the program asks of it. Built
// by the shell at start-up (BuildModules) in the listed order; its state
// (features/crafting/crafting_state.h) is the feature's own.
class CraftingState;
class CraftingModule : public ModuleSlot<CraftingModule> {
 public:
  // ---- the shell's wiring ----
  // Crafting's part in the game's input (the recipe window's timed craft).
  // Adds crafting's steps to the input router's lists (WireGameInput).
  void WireInput(Tqm_InputRegistry& input);
  // The organisation-building lists read the stage's building record (a, b)
  // of city d (1..8): a the building held (0 none), b its level; false
  // when there is no record.
  void WireCityBuildings(std::function<bool(int32_t d, uint8_t& a, uint8_t& b)> record);

  CraftingModule();
  ~CraftingModule();

  // The recipe window opens on the recipes of an item (made and registered
  // when there is none) and comes back after a hide.
  void OpenRecipeChoice(uint16_t item);
  // The same, the window put back on the window list when it is off it.
  void OpenRecipeChoiceListed(uint16_t item);
  // The recipe window holds the input until it closes.
  void HoldRecipeChoice();
  // A compose item pressed on a work NPC: the equipment pieces' window for
  // 41002, otherwise the recipe window of the item, each made when absent.
  void ShowRecipesOf(uint16_t item);
  // The recipe window is open.
  bool IsRecipeChoiceOpen() const;
  // Ends the recipe window's automatic repetitions (none while it is closed).
  void EndAutomaticCrafting();
  // The server refused a craft (level or materials short): the recipe
  // window's continuous crafting stops.
  void StopContinuousCrafting();

  // The recipe table, with its category window, and the recipe window are
  // given to the window manager to free: true when there was one.
  bool CloseRecipeTable();
  bool CloseRecipeChoice();

  // The craft category window of the tool opens.
  void OpenCraftCategoryWindow(uint16_t toolId);

  // The product being crafted is a practice product (the craft paths set
  // it); the result of the practice ends it.
  bool PracticeCraftPending() const;
  void EndPracticeCraft();

  // Row 1..11 of the occupation list: the tool in the bag slot the list
  // window keeps is used up, and the tool list of the occupation follows.
  void AnswerOccupationRow(int32_t occupation);

  // The recipe table (gamedata/compos_table.h), read from the program
  // folder's file when there is none.
  const TMib_ComPos& RecipeTable();

  // The recipe that makes the product (the recipe table read when missing):
  // its number and the school rank it asks; false when no recipe makes it.
  bool RecipeOfProduct(uint16_t product, int32_t& recipe, int32_t& rank);
 private:
  friend class CraftingState;
  // The feature's state, made with the module and freed with it.
  std::unique_ptr<CraftingState> state_;
};

// The recipe list of the recipe window: pages of 14 products; the product
// under the mouse shows the item information panel, the chosen one its
// materials and its large picture. It reads its owner window through the
// crafting state. The paged lists of the headquarters windows are built on
// it (their own pages of 10, their own drawing and clicks). Rows count
// within the page: ItemIndex 0 is the page's first row.
class TMib_ListBox3 : public Tqm_ListBox {
 public:
  static constexpr int32_t kPageSize = 14;

  using Tqm_ListBox::Tqm_ListBox;

  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void SetAutoSize(uint8_t value) { AutoSize = value; }
  void SetRowHeight(int32_t value) { RowHeight = value; }

  // The entry under the mouse in the last frame; -1 none.
  int16_t HoverIndex = -1;
};
