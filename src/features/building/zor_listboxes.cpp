/*
 * Draws the two home lists and passes the work list's choice to its form. Neither box keeps a
 * page: each call reads it from the form in BuildingState and uses page 0 while that form is
 * missing. The choice is reported from Draw, not from MouseDown.
 */
#include "features/building/zor_listboxes.h"

#include "features/building/building_state.h"
#include "features/building/mib_listboxes.h"
#include "features/building/zor_homestoreform.h"
#include "features/building/zor_homeworkform.h"
#include "graphics/widgets/listbox_rows.h"

using namespace listbox_rows;

void TZOR_ListBox5::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  TZOR_HomeWorkForm* owner = BuildingState::Of(BuildingModule::Get()).HomeWorkForm.get();
  const int64_t selected =
      DrawPage(*this, handler, owner ? owner->Page : 0, kPageSize, 0xF800, true, kFirstBlankEntry);
  // Runs again on each draw while the conditions hold, so ChooseEntry gets the same entry
  // repeatedly. The range test keeps the cast from wrapping: 65536 would turn into entry 0.
  if (owner && ItemIndex != -1 && owner->Mode < 2 && selected >= 0 && selected <= 0xFFFF)
    owner->ChooseEntry(static_cast<uint16_t>(selected));
  HoverIfInside(handler, ShiftedRect(*this, 0, 10));
}

void TZOR_ListBox5::MouseDown(TShiftState /*shift*/, int32_t x, int32_t y) {
  TZOR_HomeWorkForm* owner = BuildingState::Of(BuildingModule::Get()).HomeWorkForm.get();
  WorkListClick(*this, owner ? owner->Page : 0, kPageSize, owner ? &owner->Mode : nullptr, x, y);
}

void TZOR_ListBox6::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  DrawStoreHeading(*this);
  DrawPage(*this, handler, BuildingState::Of(BuildingModule::Get()).HomeStoreForm ? BuildingState::Of(BuildingModule::Get()).HomeStoreForm->Page : 0,
           kPageSize, 0xFFFF, false, -1);
}
