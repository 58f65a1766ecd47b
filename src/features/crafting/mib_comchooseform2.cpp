#include "features/crafting/mib_comchooseform2.h"

#include "features/crafting/mib_listboxes.h"

TMib_ComChooseForm2* ComChooseForm2 = nullptr;

TMib_ComChooseForm2::TMib_ComChooseForm2() {
  Enabled = true;
  RecipeList = new TMib_ListBox3(this);
  RecipeList->SetAutoSize(0);
  RecipeList->SetRowHeight(18);
  RecipeList->SetBounds(10, 10, 120, kPageSize * 18 + 10);
  MaterialList = new TMib_ListBox4(this);
  MaterialList->SetAutoSize(0);
  MaterialList->SetRowHeight(16);
  MaterialList->SetBounds(140, 170, 200, 6 * 16 + 10);
}

TMib_ComChooseForm2::~TMib_ComChooseForm2() {
  if (ComChooseForm2 == this) ComChooseForm2 = nullptr;
}

void TMib_ComChooseForm2::TurnPage(int32_t page) {
  Page = page < 0 ? 0 : page;
  RecipeList->ItemIndex = -1;
}

void TMib_ComChooseForm2::ShowRecipe(uint16_t productId) {
  MaterialList->Clear();
  ShownProduct = productId;
}

void TMib_ComChooseForm2::OpenForItem(uint16_t itemId) {
  OpenItem = itemId;
  SelectedIndex = -1;
  ShownProduct = 0;
  TurnPage(0);
  SetVisible(true);
}
