/*
 * Fills and shows a scrolling list of stored building kinds inside a framed window. Callers put
 * their data into Entries through AddEntry and then call Open, which turns the entries into list
 * rows before the window becomes visible. Entries added later show up only after another Refresh.
 */
#include "features/building/mib_zonestoreform.h"

#include "features/building/building_state.h"
#include "features/building/home_buttons.h"
#include "features/building/mib_kindgroups.h"
#include "features/building/mib_listboxes.h"
#include "features/building/zor_homestoreform.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"

TMib_ZoneStoreForm::TMib_ZoneStoreForm() {
  Enabled = true;
  List = new TMib_ListBox6(this);
  List->SetAutoSize(0);
  List->SetRowHeight(18);
  // The list's area of the frame picture; the heading stands 30 pixels
  // above the first row's band and the ten rows run down below the area.
  List->SetBounds(120, 100, 350, 100);
  // The size of its background: presses on the window stay off the map.
  SetBounds(67, 68, 599, 422);
  Background = WidgetCanvas().FindPicture("alf001");
  const struct {
    const char* picture;
    int32_t x, y, w, h;
    void (TMib_ZoneStoreForm::*action)();
  } buttons[] = {{"Scr001", 516, 85, 17, 20, &TMib_ZoneStoreForm::PageUp},
                 {"Scr002", 516, 305, 17, 20, &TMib_ZoneStoreForm::PageDown},
                 {"cls002", 559, 25, 17, 17, &TMib_ZoneStoreForm::CloseClick}};
  // The action pointer is copied into each handler because the table it comes from is gone once
  // the constructor returns.
  for (const auto& b : buttons)
    HomeButton(this, b.picture, b.x, b.y, b.w, b.h, [this, action = b.action] { (this->*action)(); });
}

TMib_ZoneStoreForm::~TMib_ZoneStoreForm() {
  // release gives up the pointer without deleting, so a form destroyed from elsewhere is not
  // deleted a second time by its holder.
  if (BuildingState::Of(BuildingModule::Get()).ZoneStoreForm.get() == this) BuildingState::Of(BuildingModule::Get()).ZoneStoreForm.release();
}

std::string TMib_ZoneStoreForm::KindName(int32_t kind) { return HqKindGroupName(kind); }

void TMib_ZoneStoreForm::Refresh() {
  if (!List) return;
  List->Clear();
  for (const StoreEntry& e : Entries) {
    const std::string name = e.Kind != 0 ? KindName(e.Kind) : std::string();
    // Skipped entries leave no gap: with entries 0 and 2 named and entry 1 not, entry 2 becomes
    // row 1, so a row number is no index into Entries.
    if (name.empty()) continue;
    List->AddItem(StoreRow(name, e.Amount, e.Placed));
  }
}

void TMib_ZoneStoreForm::Open() {
  Refresh();
  SetVisible(true);
}

void TMib_ZoneStoreForm::PageUp() {
  if (Page > 0) --Page;
  if (List) List->ItemIndex = -1;
}

void TMib_ZoneStoreForm::PageDown() {
  ++Page;
  if (List) List->ItemIndex = -1;
}

void TMib_ZoneStoreForm::CloseClick() { CloseServiceWindow(BuildingState::Of(BuildingModule::Get()).ZoneStoreForm); }

void TMib_ZoneStoreForm::Paint() { WidgetCanvas().DrawPicture(Background, Left, Top, true); }
