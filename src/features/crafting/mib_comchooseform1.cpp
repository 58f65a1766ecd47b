/*
 * Lets the player pick an equipment kind for a crafting tool and hands it to the recipe window.
 * OpenForItem maps the tool to a mode, fills the drop-down with that mode's texts and preselects
 * its first kind; a click in the list reaches RowChosen, which looks the kind up by mode and row.
 * The list finds its window through the crafting state, so it draws and reports clicks only while
 * the state holds that window. Confirm and cancel both give the window to the window manager
 * before the state lets go of its pointer.
 */
#include "features/crafting/mib_comchooseform1.h"

#include <initializer_list>
#include <span>
#include <string>

#include "features/crafting/crafting_state.h"
#include "features/crafting/mib_comchooseform2.h"
#include "features/crafting/mib_compos.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/qm_label.h"
#include "world/qm_role.h"

namespace {

// The row texts of the three kinds of list (the second-level modes show the
// texts of their first-level mode).
const char* const kWeaponTexts[] = {"刀", "剑", "杖", "枪", "鞭", "搏击武器"};
const char* const kGarmentTexts[] = {"帽", "衣", "披风", "护腕", "鞋"};
const char* const kJewelTexts[] = {"戒子", "项炼"};

// A tool belongs to the entry when it equals one of Ids or lies in one of Ranges, both ends
// included.
struct CategoryTool {
  std::initializer_list<uint16_t> Ids;
  std::initializer_list<std::pair<uint16_t, uint16_t>> Ranges;
  uint8_t Mode;
  bool WeaponWork;  // the role's work kind becomes 8
};

// No tool number occurs in two entries, so their order does not affect the result. Mode picks the
// row of KindTables and, modulo 3, the texts.
const CategoryTool kCategoryTools[] = {
    {{41002}, {{45236, 45238}, {45291, 45293}, {45343, 45345}}, 0, true},
    {{45006}, {{45230, 45232}, {45285, 45287}, {45337, 45339}}, 1, false},
    {{}, {{45245, 45247}, {45299, 45301}, {45351, 45353}}, 2, false},
    {{45415, 45435}, {}, 3, false},
    {{45417, 45437}, {}, 4, true},
    {{45420, 45440}, {}, 5, false},
};

// Tool 45292 lies in 45291..45293 and gives mode 0 with weaponWork true. Without a match the
// result is -1 and weaponWork is left untouched, so the caller has to initialise it.
int CategoryModeOf(uint16_t tool, bool& weaponWork) {
  for (const CategoryTool& t : kCategoryTools) {
    bool hit = false;
    for (uint16_t id : t.Ids) hit = hit || id == tool;
    for (const auto& [lo, hi] : t.Ranges) hit = hit || (tool >= lo && tool <= hi);
    if (hit) {
      weaponWork = t.WeaponWork;
      return t.Mode;
    }
  }
  return -1;
}

// Mode 4 gives 4 % 3 = 1, the garment texts. The span points at static arrays, so it stays valid
// after the call.
std::span<const char* const> CategoryTexts(int mode) {
  switch (mode % 3) {
    case 0: return kWeaponTexts;
    case 1: return kGarmentTexts;
    default: return kJewelTexts;
  }
}

// A null simplified name means the button has one picture for both language modes. The action
// captures the window, so the button must not be pressed after the window is gone.
Tqm_Button* CategoryButton(TMib_ComChooseForm1* form, int32_t left, int32_t top, int32_t width, int32_t height,
                           const char* picture, const char* simplified, std::function<void()> action) {
  auto* b = new Tqm_Button(form);
  b->SetBounds(left, top, width, height);
  b->Picture = WidgetCanvas().FindPicture(simplified && IsSimplifiedMode(false) ? simplified : picture);
  b->OnMouseDown = std::move(action);
  return b;
}

}  // namespace

// ---- the category list -------------------------------------------------------------

void TMib_ListBox2::Paint() {
  const TPoint o = ParentOrigin();
  if (Picture != -1) WidgetCanvas().DrawPicture(Picture, o.X + Left, o.Y + Top, true);
}

// The unselected rows are drawn first, red or, under the mouse, in swapped green and red; the
// selected row follows in its own colours and shows no hover.
void TMib_ListBox2::Draw(Tqm_MenuHandler& handler) {
  if (!CraftingState::Of(CraftingModule::Get()).ComChooseForm1 || !CraftingState::Of(CraftingModule::Get()).ComChooseForm1->DropDownOpen ||
      Parent != CraftingState::Of(CraftingModule::Get()).ComChooseForm1.get())
    return;
  Paint();
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const TPoint o = ParentOrigin();
  const int32_t x = o.X + Left + 20;
  for (int32_t r = 0; r < static_cast<int32_t>(Items.size()); ++r) {
    if (r == ItemIndex) continue;
    const std::string& text = Items[static_cast<size_t>(r)];
    const int32_t y = o.Y + Top + 15 + r * RowHeight;
    // The hover width counts the bytes of the text, not its characters, times CharWidth.
    const TRect rect{x, y, x + static_cast<int32_t>(text.size()) * CharWidth, y + RowHeight};
    const bool hovered = PointInRect(rect, handler.MouseX, handler.MouseY);
    canvas.DrawText(0, x, y, 0, hovered ? 0x07E0 : 0xF800, hovered ? 0xF800 : 0x0000, 0, RowHeight, text, true);
  }
  if (ItemIndex >= 0 && ItemIndex < static_cast<int32_t>(Items.size()))
    canvas.DrawText(0, x, o.Y + Top + 15 + ItemIndex * RowHeight, 0, 0xFFE0, 0x001F, 0, RowHeight,
                    Items[static_cast<size_t>(ItemIndex)], true);
  // The area that takes the pointer reaches 20 pixels past the right edge, as much as the rows are
  // indented on the left.
  TRect wide = ScreenRect();
  wide.Right += 20;
  HoverIfInside(handler, wide);
}

void TMib_ListBox2::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  // The base class handles the click first, because the ItemIndex read below is the one it leaves
  // behind.
  Tqm_ListBox::MouseDown(shift, x, y);
  if (ItemIndex >= 0 && CraftingState::Of(CraftingModule::Get()).ComChooseForm1 && Parent == CraftingState::Of(CraftingModule::Get()).ComChooseForm1.get())
    CraftingState::Of(CraftingModule::Get()).ComChooseForm1->RowChosen(ItemIndex);
}

// ---- the window ----------------------------------------------------------------------

TMib_ComChooseForm1::TMib_ComChooseForm1() {
  Enabled = true;
  SetBounds(350, 150, 200, 130);
  Picture = WidgetCanvas().FindPicture("ivt002");
  KindLabel = new Tqm_Label(this);
  KindLabel->SetBounds(44, 51, 98, 18);
  KindList = new TMib_ListBox2(this);
  KindList->AutoSize = 0;
  KindList->RowHeight = 18;
  KindList->SetBounds(41, 72, 98, 100);
  KindList->Picture = WidgetCanvas().FindPicture("ivt006");
  CategoryButton(this, 46, 93, 48, 20, "ivt003", "ivt003s", [this] { ConfirmClick(); });
  CategoryButton(this, 115, 93, 48, 20, "ivt004", "ivt004s", [this] { CancelClick(); });
  CategoryButton(this, 148, 50, 20, 17, "ivt005", nullptr, [this] { DropDownClick(); });
  // The tables must be filled before OpenForItem or RowChosen reads a kind from them.
  InitKindTables();
}

TMib_ComChooseForm1::~TMib_ComChooseForm1() {
  // The object is already being destroyed, so the state gives up its pointer by release; deleting
  // through it would destroy the window twice.
  if (CraftingState::Of(CraftingModule::Get()).ComChooseForm1.get() == this) CraftingState::Of(CraftingModule::Get()).ComChooseForm1.release();
}

// The order within each list is tied to the order of the row texts: mode 1, row 2 is the third
// garment text and gives kind 20. Cells without a kind stay 0, so a change to one list needs the
// matching change to the other.
void TMib_ComChooseForm1::InitKindTables() {
  KindTables = {};
  const std::initializer_list<uint8_t> kinds[kModes] = {
      {11, 12, 13, 14, 15, 18}, {25, 27, 20, 22, 26}, {23, 24}, {107, 108, 109, 110, 111},
      {101, 102, 103, 104, 105, 106}, {112, 113}};
  for (int m = 0; m < kModes; ++m) {
    size_t i = 0;
    for (uint8_t k : kinds[m]) KindTables[static_cast<size_t>(m)][i++] = k;
  }
}

void TMib_ComChooseForm1::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (Picture != -1) {
    canvas.DrawPicture(Picture, Left, Top, true);
    // Transparent parts of the picture do not take the pointer; without a picture the whole
    // rectangle does.
    if (canvas.IsOpaqueAt(Picture, handler.MouseX - Left, handler.MouseY - Top)) HoverIfInside(handler, ScreenRect());
  } else {
    HoverIfInside(handler, ScreenRect());
  }
  DrawChildren(handler);
}

void TMib_ComChooseForm1::OpenForItem(uint16_t toolId) {
  // EnsureManagedForm can return a window that is already open, so the former tool's rows have to
  // go first.
  KindList->Clear();
  bool weaponWork = false;
  const int mode = CategoryModeOf(toolId, weaponWork);
  if (mode < 0) return;
  Mode = static_cast<uint8_t>(mode);
  for (const char* text : CategoryTexts(mode)) KindList->AddItem(text);
  // No row is marked, yet Kind and the label already hold the first entry, so confirming without a
  // choice opens that kind.
  KindList->ItemIndex = -1;
  Kind = KindTables[Mode][0];
  KindLabel->SetCaption(KindList->Items.front());
  if (weaponWork && qm_Role1) qm_Role1->WorkKind = 8;
}

void TMib_ComChooseForm1::RowChosen(int32_t row) {
  // The kRows bound protects the fixed columns of KindTables, the size check the list's texts. A
  // rejected row leaves the drop-down open.
  if (row < 0 || row >= kRows || row >= static_cast<int32_t>(KindList->Items.size())) return;
  Kind = KindTables[Mode][static_cast<size_t>(row)];
  KindLabel->SetCaption(KindList->Items[static_cast<size_t>(row)]);
  DropDownOpen = 0;
}

void TMib_ComChooseForm1::DropDownClick() { DropDownOpen = DropDownOpen ? 0 : 1; }

// The recipe window is made and filled while this one still exists. The recipe table is kept here,
// unlike in CancelClick, because the recipe window reads from it.
void TMib_ComChooseForm1::ConfirmClick() {
  TMib_ComChooseForm2& recipes = EnsureManagedForm(CraftingState::Of(CraftingModule::Get()).ComChooseForm2);
  recipes.OpenForItem(Kind);
  if (qm_MenuHandler) qm_MenuHandler->AddOwnedForm(this);
  if (CraftingState::Of(CraftingModule::Get()).ComChooseForm1.get() == this) CraftingState::Of(CraftingModule::Get()).ComChooseForm1.release();
  if (qm_MenuHandler && CraftingState::Of(CraftingModule::Get()).ComChooseForm2)
    qm_MenuHandler->AddRestoreForm(CraftingState::Of(CraftingModule::Get()).ComChooseForm2.get());
}

void TMib_ComChooseForm1::CancelClick() {
  DeleteComPosTable();
  DropDownOpen = 0;
  if (qm_MenuHandler) qm_MenuHandler->AddOwnedForm(this);
  if (CraftingState::Of(CraftingModule::Get()).ComChooseForm1.get() == this) CraftingState::Of(CraftingModule::Get()).ComChooseForm1.release();
  // Undoes what opening with the tool may have set: the shortcut is refreshed and the work kind, 8
  // for some tools, returns to 0.
  if (qm_Role1) {
    if (qm_Cursor) qm_Role1->RefreshShortcut(qm_Cursor->ShortcutSlot);
    qm_Role1->WorkKind = 0;
  }
}

void OpenCraftCategoryWindow(uint16_t toolId) {
  TMib_ComChooseForm1& form = EnsureManagedForm(CraftingState::Of(CraftingModule::Get()).ComChooseForm1);
  form.OpenForItem(toolId);
  if (qm_MenuHandler) qm_MenuHandler->AddRestoreForm(&form);
}
