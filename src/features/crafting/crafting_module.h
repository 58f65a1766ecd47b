#pragma once

// Crafting: recipes, the recipe and category windows, automatic crafting, the multi-tool's lists.
// Depends on: npctalk

#include <cstdint>
#include <functional>
#include <memory>

#include "base/module_slot.h"

struct Tqm_InputRegistry;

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
  // The server refused a craft (level or materials short): the recipe
  // window's continuous crafting stops.
  void StopContinuousCrafting();

  // The recipe table, with its category window, and the recipe window are
  // given to the window manager to free: true when there was one.
  bool CloseRecipeTable();
  bool CloseRecipeChoice();

  // The craft category window of the tool opens.
  void OpenCraftCategoryWindow(uint16_t toolId);

  // The recipe that makes the product (the recipe table read when missing):
  // its number and the school rank it asks; false when no recipe makes it.
  bool RecipeOfProduct(uint16_t product, int32_t& recipe, int32_t& rank);
 private:
  friend class CraftingState;
  // The feature's state, made with the module and freed with it.
  std::unique_ptr<CraftingState> state_;
};
