// The crafting recipe window: pages of 14 products, the chosen product's
// materials and its large picture (one instance while it is open).
#pragma once
#include <array>
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class TMib_ListBox3;
class TMib_ListBox4;

class TMib_ComChooseForm2 : public Tqm_Form {
 public:
  static constexpr int32_t kPageSize = 14;
  static constexpr size_t kProductCapacity = 256;

  TMib_ComChooseForm2();
  ~TMib_ComChooseForm2() override;

  // Shows a page of the recipe list; the list's selection is dropped.
  void TurnPage(int32_t page);
  // Refills the material list for the product.
  void ShowRecipe(uint16_t productId);
  // Opens the window on the recipes of a crafting NPC or tool (its number):
  // the first page, nothing chosen.
  void OpenForItem(uint16_t itemId);
  uint16_t OpenItem = 0;  // the NPC or tool the window was opened for

  uint8_t Selecting = 0;  // a recipe is being chosen for the repeat
  int32_t Page = 0;
  std::array<uint16_t, kProductCapacity> ProductIds{};  // 0 ends the list
  std::array<uint8_t, kProductCapacity> ProductBytes{};
  int32_t SelectedId = 0;
  // -1 until a product is chosen, so that choosing the first one shows it.
  int32_t SelectedIndex = -1;
  // The product whose materials are shown; 0 none.
  uint16_t ShownProduct = 0;
  TMib_ListBox3* RecipeList = nullptr;
  TMib_ListBox4* MaterialList = nullptr;
};

extern TMib_ComChooseForm2* ComChooseForm2;
