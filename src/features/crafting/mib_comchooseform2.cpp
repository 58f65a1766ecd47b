/*
 * Shows the recipes an opener allows in pages of 14, with the chosen product's requirements beside
 * them. OpenForItem clears the selection and fills the rows; ShowRecipe then copies the product's
 * record into Recipe and RecordNo, fields the automatic craft path also refreshes for itself. The
 * recipe table is shared through the crafting state, fetched on demand and dropped both by
 * CloseClick and by the destructor. Closing passes the window to the window manager, after which
 * the state no longer finds it.
 */
#include "features/crafting/mib_comchooseform2.h"

#include <string>

#include "features/crafting/crafting_state.h"
#include "features/crafting/mib_listboxes.h"
#include "gamedata/item_table.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "world/qm_role.h"

namespace {

Tqm_Button* ChooseButton(TMib_ComChooseForm2* form, int32_t left, int32_t top, int32_t width, int32_t height,
                         const char* picture, const char* simplified, std::function<void()> action) {
  auto* b = new Tqm_Button(form);
  b->SetBounds(left, top, width, height);
  b->Picture = WidgetCanvas().FindPicture(simplified && IsSimplifiedMode(false) ? simplified : picture);
  b->OnMouseDown = std::move(action);
  return b;
}

// The word a headquarters recipe shows for its material.
const char* HqMaterialWord(uint16_t id) {
  switch (id) {
    case 44156: return "木材";
    case 44007: return "石头";
    case 44014: return "钢铁";
    case 44157: return "炭火";
    case 36001: return "金钱";
    // Any other material gives an empty word, so its line shows just the x and the count.
    default: return "";
  }
}

}  // namespace

TMib_ComChooseForm2::TMib_ComChooseForm2() {
  Enabled = true;
  SetBounds(290, 64, 390, 360);
  Picture = WidgetCanvas().FindPicture("Get003");
  CraftButton = ChooseButton(this, 96, 327, 48, 20, "ivt003", "ivt003s", [this] { CraftClick(); });
  AutoButton = ChooseButton(this, 178, 327, 48, 20, "ato001", "ato001s", [this] { AutoCraftClick(); });
  CloseButton = ChooseButton(this, 260, 327, 48, 20, "ivt004", "ivt004s", [this] { CloseClick(); });
  CloseButton->Tag = 9;  // the window's way out: Esc presses it
  RecipeList = new TMib_ListBox3(this);
  RecipeList->SetAutoSize(0);
  RecipeList->SetRowHeight(18);
  RecipeList->SetBounds(40, 44, 260, 180);
  PageUpButton = ChooseButton(this, 357, 43, 20, 17, "Scr001", nullptr, [this] { PageUpClick(); });
  PageDownButton = ChooseButton(this, 357, 305, 20, 17, "Scr002", nullptr, [this] { PageDownClick(); });
  MaterialList = new TMib_ListBox4(this);
  MaterialList->SetAutoSize(0);
  MaterialList->SetRowHeight(18);
  MaterialList->SetBounds(180, 154, 150, 200);
}

TMib_ComChooseForm2::~TMib_ComChooseForm2() {
  // Release, not deletion: the destructor is already running, and the state must not keep a
  // pointer to the dead window.
  if (CraftingState::Of(CraftingModule::Get()).ComChooseForm2.get() == this) CraftingState::Of(CraftingModule::Get()).ComChooseForm2.release();
  // However the window goes (a reset of the window manager too), the recipe
  // table goes with it; its next user reads the file again.
  DeleteComPosTable();
}

void TMib_ComChooseForm2::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (Picture != -1) {
    canvas.DrawPicture(Picture, Left, Top, true);
    if (canvas.IsOpaqueAt(Picture, handler.MouseX - Left, handler.MouseY - Top)) HoverIfInside(handler, ScreenRect());
  } else {
    HoverIfInside(handler, ScreenRect());
  }
  // The children are drawn by name so that MaterialList can be left out; it follows below only
  // when a row of the current page is selected.
  for (Tqm_GrBasic* w : {static_cast<Tqm_GrBasic*>(CraftButton), static_cast<Tqm_GrBasic*>(AutoButton),
                         static_cast<Tqm_GrBasic*>(CloseButton), static_cast<Tqm_GrBasic*>(RecipeList),
                         static_cast<Tqm_GrBasic*>(PageUpButton), static_cast<Tqm_GrBasic*>(PageDownButton)})
    w->Draw(handler);
  const int32_t row = RecipeList->ItemIndex;
  // With row 3 on page 1 the entry is 14 + 3 = 17, so at least 18 rows are needed for the
  // materials to show.
  if (row < 0 || Page * kPageSize + row >= RowCount()) return;
  // The recipe's lines reach down over the automatic and close buttons;
  // where a button lies, the button keeps the pointer (and its press).
  TObject* const under = handler.Hover;
  // The list covers x 180 to 330 and y 154 to 354 of the window, while the automatic button covers
  // x 178 to 226 and y 327 to 347. Drawing the list can therefore take the hover from a button
  // drawn earlier.
  MaterialList->Draw(handler);
  if (handler.Hover == MaterialList && (under == CraftButton || under == AutoButton || under == CloseButton))
    handler.Hover = under;
}

int32_t TMib_ComChooseForm2::RowCount() const { return static_cast<int32_t>(RecipeList->Items.size()); }

// Only the lower end is clamped; PageDownClick guards the upper one. The selection is dropped
// because ItemIndex counts within the page and would mark a different product on the new one.
void TMib_ComChooseForm2::TurnPage(int32_t page) {
  Page = page < 0 ? 0 : page;
  RecipeList->ItemIndex = -1;
}

void TMib_ComChooseForm2::PageDownClick() {
  const int32_t count = RowCount();
  // Rounds up: 30 rows give 2 full pages and 1 more, so page 2 is the last. An empty list gives 0
  // pages and the page stays put.
  const int32_t pages = count / kPageSize + (count % kPageSize != 0 ? 1 : 0);
  if (Page < pages - 1) TurnPage(Page + 1);
}

void TMib_ComChooseForm2::PageUpClick() {
  if (Page > 0) TurnPage(Page - 1);
}

void TMib_ComChooseForm2::ShowRecipe(uint16_t productId) {
  MaterialList->Clear();
  SelectedId = productId;
  const TMib_ComPos& table = EnsureComPosTable();
  RecordNo = table.IndexOfProduct(productId);
  // A product without a recipe shows nothing (there is no record 0).
  const ComPosRecipe* found = table.RecipeOfProduct(productId);
  // Copied by value, so Recipe remains usable after the table is freed; the empty record wipes the
  // previous product's data.
  Recipe = found ? *found : ComPosRecipe{};
  if (!found) return;
  MaterialList->AddItem(std::to_string(Recipe.CrystalLevel) + " 级");
  const bool hq = productId >= 49001 && productId <= 49499;
  bool first = true;
  for (const ComPosRecipe::Material& m : Recipe.Materials) {
    if (m.Count == 0) break;
    // The ten spaces are as wide as the label, four double-width characters plus a colon and a
    // space, so later materials line up under the first.
    std::string line = first ? "需要原料: " : "          ";
    line += hq ? HqMaterialWord(m.ItemId) : gamedata::ItemRecordOfId(m.ItemId).Name();
    line += 'x';
    line += std::to_string(m.Count);
    MaterialList->AddItem(line);
    first = false;
  }
  first = true;
  const std::pair<int32_t, uint16_t> skills[] = {{Recipe.SeriesCode, Recipe.NeedSkillLevel},
                                                 {Recipe.SecondCode, Recipe.SecondLevel}};
  for (const auto& [code, level] : skills) {
    // A zero level ends the list, so a second skill is shown only when the first has a level.
    if (level == 0) break;
    MaterialList->AddItem((first ? "需要技能: " : "          ") + craft_rules::SkillText(code) + std::to_string(level));
    first = false;
  }
  if (Recipe.OrgMarker != 0 && Recipe.OrgRank != 0) MaterialList->AddItem("组织位阶: " + std::to_string(Recipe.OrgRank));
}

void TMib_ComChooseForm2::OpenForItem(uint16_t itemId) {
  OpenItem = itemId;
  SelectedIndex = -1;
  SelectedId = 0;
  FillRecipeList(itemId);
  // The grades belong to the rows' products, so they can only be filled once the rows are there.
  FillRowGrades();
  TurnPage(0);
  SetVisible(true);
}

// Members are still written after AddOwnedForm, so the manager must free the window later and not
// inside that call. Once the state has released it, RunAutoCraftRepeat finds no window and the
// repetitions end, even if the work cursor is still running.
void TMib_ComChooseForm2::CloseClick() {
  DeleteComPosTable();
  Tqm_MenuHandler* h = qm_MenuHandler;
  if (h) {
    h->SetModal(false, this);
    h->AddOwnedForm(this);
  }
  if (CraftingState::Of(CraftingModule::Get()).ComChooseForm2.get() == this) CraftingState::Of(CraftingModule::Get()).ComChooseForm2.release();
  AutoMode = 0;
  if (qm_Role1) {
    if (qm_Cursor) qm_Role1->RefreshShortcut(qm_Cursor->ShortcutSlot);
    qm_Role1->WorkKind = 0;
  }
}
