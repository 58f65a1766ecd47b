#include "features/building/zor_homestoreform.h"

#include "base/qm_textutil.h"
#include "features/building/building_state.h"
#include "features/building/home_buttons.h"
#include "features/building/zor_listboxes.h"
#include "gamedata/const_texts.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "ui/service_window.h"

TZOR_HomeStoreForm::TZOR_HomeStoreForm() {
  Enabled = true;
  List = new TZOR_ListBox6(this);
  List->SetAutoSize(0);
  List->SetRowHeight(18);
  // The list's area of the frame picture; the heading stands 30 pixels
  // above the first row's band and the ten rows run down below the area.
  List->SetBounds(120, 100, 350, 100);
  // The size of its background: presses on the window stay off the map.
  SetBounds(67, 68, 599, 422);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Background = c.FindPicture("alf001");
  const struct {
    const char* picture;
    int32_t x, y, w, h;
    void (TZOR_HomeStoreForm::*action)();
  } buttons[] = {{"Scr001", 516, 85, 17, 20, &TZOR_HomeStoreForm::PageUp},
                 {"Scr002", 516, 305, 17, 20, &TZOR_HomeStoreForm::PageDown},
                 {"cls002", 559, 25, 17, 17, &TZOR_HomeStoreForm::CloseClick}};
  for (const auto& b : buttons) HomeButton(this, b.picture, b.x, b.y, b.w, b.h, [this, action = b.action] { (this->*action)(); });
}

TZOR_HomeStoreForm::~TZOR_HomeStoreForm() {
  if (BuildingState::Of(BuildingModule::Get()).HomeStoreForm.get() == this) BuildingState::Of(BuildingModule::Get()).HomeStoreForm.release();
}

std::string StoreRow(const std::string& name, int32_t amount, int32_t placed) {
  std::string row;
  row.reserve(48);
  AppendPadded(row, name, 20);
  AppendPadded(row, std::to_string(amount), 14);
  AppendPadded(row, std::to_string(amount - placed), 14);
  return row;
}

std::string TZOR_HomeStoreForm::KindName(int32_t kind) {
  for (int32_t group = 1; group <= 22; ++group) {
    const int32_t first = group <= 18 ? 4 * group - 3 : group == 19 ? 73 : group + 55;
    if (first == kind) return std::string(gamedata::FurnitureGroupNames[static_cast<size_t>(group - 1)]);
  }
  return "";
}

void TZOR_HomeStoreForm::Refresh() {
  if (!List) return;
  List->Clear();
  for (const StoreEntry& e : Entries) {
    const std::string name = e.Kind != 0 ? KindName(e.Kind) : std::string();
    if (name.empty()) continue;
    List->AddItem(StoreRow(name, e.Amount, e.Placed));
  }
}

void TZOR_HomeStoreForm::PageUp() {
  if (Page > 0) --Page;
  if (List) List->ItemIndex = -1;
}

void TZOR_HomeStoreForm::PageDown() {
  ++Page;
  if (List) List->ItemIndex = -1;
}

void TZOR_HomeStoreForm::CloseClick() { CloseServiceWindow(BuildingState::Of(BuildingModule::Get()).HomeStoreForm); }

void TZOR_HomeStoreForm::Paint() { WidgetCanvas().DrawPicture(Background, Left, Top, true); }
