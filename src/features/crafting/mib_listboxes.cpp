/*
 * Draws the recipe and material lists and turns clicks into a selected row. In the recipe list a
 * click sets ItemIndex and calls OnSelect; the next Draw passes a changed selection to the owner
 * window and has it show the recipe. ItemIndex is a row of the current page, while HoverIndex and
 * the owner's SelectedIndex count entries of the whole list, so page turns need converting between
 * the two. Without an owner, page 0 is drawn and nothing is passed on.
 */
#include "features/crafting/mib_listboxes.h"

#include <string>

#include "features/crafting/crafting_state.h"
#include "features/crafting/mib_comchooseform2.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/listbox_rows.h"
#include "graphics/widgets/qm_canvas.h"
#include "ui/item_info_popup.h"

namespace {

constexpr uint16_t kPlain = 0xF800, kHoverText = 0x07E0, kHoverBack = 0xF800, kSelText = 0xFFE0, kSelBack = 0x001F,
                   kWhite = 0xFFFF;

int32_t Count(const Tqm_ListBox& list) { return static_cast<int32_t>(list.Items.size()); }

}  // namespace

using namespace listbox_rows;

// ---- the recipe list ---------------------------------------------------------

void TMib_ListBox3::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  Tqm_ListBox::SetBounds(left, top, width, height);
  // An old hover entry must not serve as the click fallback in MouseDown once the list has moved.
  HoverIndex = -1;
}

void TMib_ListBox3::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  TMib_ComChooseForm2* owner = CraftingState::Of(CraftingModule::Get()).ComChooseForm2.get();
  const int32_t page = owner ? owner->Page : 0;
  const int32_t rows = PageRows(Items.size(), page, kPageSize);
  bool anyHovered = false;
  for (int32_t r = 0; r < rows; ++r) {
    const int64_t e = PageEntry(page, kPageSize, r);
    const std::string& text = Items[static_cast<size_t>(e)];
    const bool hovered = RowHovered(*this, handler, r, text, 10);
    if (hovered) {
      anyHovered = true;
      // The popup is built only when the hovered entry changes, not on each frame.
      if (HoverIndex != e) {
        // Entries past the product table have no item to describe.
        if (owner && e < static_cast<int64_t>(TMib_ComChooseForm2::kProductCapacity))
          item_info_popup::Show(owner->ProductIds[static_cast<size_t>(e)], 0,
                                owner->ProductBytes[static_cast<size_t>(e)], 25, 25, -1);
        HoverIndex = static_cast<int16_t>(e);
      }
    }
    // The selected row is drawn after the loop, once the owner has taken over the selection,
    // because its picture uses SelectedId.
    if (r == ItemIndex) continue;
    DrawRow(*this, r, text, 10, hovered ? kHoverText : kPlain, hovered ? kHoverBack : 0, Width, true);
  }
  if (!anyHovered) {
    item_info_popup::Hide();
    HoverIndex = -1;
  }
  if (ItemIndex >= 0 && ItemIndex < rows) {
    const int64_t s = PageEntry(page, kPageSize, ItemIndex);
    // The comparison keeps ShowRecipe from running on each frame. As the entry depends on the
    // page, turning the page with a row selected also selects the new page's entry.
    if (owner && s < static_cast<int64_t>(TMib_ComChooseForm2::kProductCapacity) && s != owner->SelectedIndex) {
      owner->SelectedId = owner->ProductIds[static_cast<size_t>(s)];
      owner->SelectedIndex = static_cast<int32_t>(s);
      owner->ShowRecipe(static_cast<uint16_t>(owner->SelectedId));
    }
    DrawRow(*this, ItemIndex, Items[static_cast<size_t>(s)], 10, kSelText, kSelBack, Width, false);
    if (owner) {
      const TPoint o = ParentOrigin();
      WidgetCanvas().DrawItemJpeg(o.X + Left + 140, o.Y + Top, static_cast<uint16_t>(owner->SelectedId));
    }
  }
  HoverIfInside(handler, ShiftedRect(*this, 10, 0));
}

void TMib_ListBox3::MouseDown(TShiftState /*shift*/, int32_t x, int32_t y) {
  const int32_t page = CraftingState::Of(CraftingModule::Get()).ComChooseForm2 ? CraftingState::Of(CraftingModule::Get()).ComChooseForm2->Page : 0;
  const int32_t rows = PageRows(Items.size(), page, kPageSize);
  bool hit = false;
  for (int32_t r = 0; r < rows && !hit; ++r) {
    if (RowClicked(*this, r, Items[static_cast<size_t>(PageEntry(page, kPageSize, r))], 10, 26, x, y)) {
      ItemIndex = r;
      hit = true;
    }
  }
  // A click that hits no row's text area falls back to the entry last drawn as hovered.
  if (!hit && HoverIndex != -1) {
    const int64_t row = HoverIndex - PageEntry(page, kPageSize, 0);
    // A hovered entry of another page (the page turned under the mouse)
    // is no row of this one.
    if (row >= 0 && row < kPageSize) ItemIndex = static_cast<int32_t>(row);
  }
  // Called even when no row was hit; the handler then gets the earlier ItemIndex.
  if (OnSelect) OnSelect(ItemIndex);
}

// ---- the material list ---------------------------------------------------------

void TMib_ListBox4::Draw(Tqm_MenuHandler& handler) {
  // This list has no pages, hover colours or selection: each item is drawn on its own row.
  if (!Visible) return;
  for (int32_t r = 0; r < Count(*this); ++r)
    DrawRow(*this, r, Items[static_cast<size_t>(r)], 10, kWhite, 0, Width + 16, true);
  HoverIfInside(handler, ShiftedRect(*this, 10, 0));
}
