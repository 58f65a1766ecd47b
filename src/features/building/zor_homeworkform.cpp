#include "features/building/zor_homeworkform.h"

#include <string>

#include "features/building/building_state.h"
#include "features/building/home_buttons.h"
#include "features/building/zor_kdraw.h"
#include "features/building/zor_listboxes.h"
#include "gamedata/const_texts.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/sender.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

std::string HomeWorkPicture(const char* name) {
  std::string picture = name;
  if (IsSimplifiedMode(false)) picture += "s";
  return picture;
}

}  // namespace

TZOR_HomeWorkForm::TZOR_HomeWorkForm() {
  Enabled = true;
  Background = WidgetCanvas().FindPicture("Pelk001");
  SetBounds(660, 70, 140, 270);
  List = new TZOR_ListBox5(this);
  List->SetAutoSize(0);
  List->SetRowHeight(18);
  List->SetBounds(10, 0, 250, 180);
  Buttons[0] = HomeButton(this, "cls002", 123, 0, 17, 17, [] { HomeWorkCancel(qm_MsgSender); });
  Buttons[1] = HomeButton(this, "Scr001", 119, 200, 17, 20, [this] { PageUp(); });
  Buttons[2] = HomeButton(this, "Scr002", 119, 220, 17, 20, [this] { PageDown(); });
  Buttons[3] = HomeButton(this, HomeWorkPicture("Pelk002"), 5, 200, 57, 20, [] { HomeWorkConfirm(); });
  Buttons[4] = HomeButton(this, HomeWorkPicture("Pelk003"), 62, 200, 57, 20, [] { HomeWorkUndo(); });
  Buttons[5] = HomeButton(this, HomeWorkPicture("Pelk004"), 5, 220, 57, 20, [] { HomeWorkDeleteMode(); });
  Buttons[6] = HomeButton(this, HomeWorkPicture("Pelk005"), 62, 220, 57, 20, [] { HomeWorkMoveMode(); });
  Buttons[7] = HomeButton(this, HomeWorkPicture("Pelk006"), 5, 240, 130, 20, [] { HomeWorkToggleGrid(); });
}

void TZOR_HomeWorkForm::Paint() { WidgetCanvas().DrawPicture(Background, Left, Top, true); }

void TZOR_HomeWorkForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void TZOR_HomeWorkForm::PageUp() {
  if (Page > 0) --Page;
  List->ItemIndex = -1;
}

void TZOR_HomeWorkForm::PageDown() {
  ++Page;
  List->ItemIndex = -1;
}

TZOR_HomeWorkForm::~TZOR_HomeWorkForm() {
  if (BuildingState::Of(BuildingModule::Get()).HomeWorkForm.get() == this) BuildingState::Of(BuildingModule::Get()).HomeWorkForm.release();
}

void TZOR_HomeWorkForm::ChooseEntry(uint16_t entry) {
  TZOR_KDraw* draw = BuildingState::Of(BuildingModule::Get()).ZorKDraw.get();
  if (entry >= EntryKinds.size() || !draw || !InHouseScene()) return;
  const int32_t kind = EntryKinds[entry];
  if (kind == 0 || draw->GroupFirst == kind) return;
  const int32_t group = TZOR_KDraw::GroupOfKind(kind);
  if (group == 0 || draw->Groups[static_cast<size_t>(group - 1)].Stock == 0) return draw->SelectKind(0);
  draw->Furnishing = 1;
  draw->GroupFirst = kind;
  draw->SelectKind(kind);
  draw->Variant = 0;
}

void TZOR_HomeWorkForm::FillKindList() {
  List->Items.clear();
  EntryKinds.clear();
  if (!BuildingState::Of(BuildingModule::Get()).ZorKDraw || !InHouseScene()) return;
  const auto& groups = BuildingState::Of(BuildingModule::Get()).ZorKDraw->Groups;
  for (size_t i = 0; i < groups.size(); ++i) {
    std::string row(gamedata::FurnitureGroupNames[i]);
    if (row.size() < 12) row.append(12 - row.size(), ' ');
    List->AddItem(row + std::to_string(groups[i].Stock));
    EntryKinds.push_back(groups[i].First);
  }
}

bool TZOR_HomeWorkForm::InHouseScene() {
  const Tqm_Man* own = OwnMan();
  return own && IsHouseScene(own->MapNo);
}

void TZOR_HomeWorkForm::AddStoredItemMark(int32_t kind, int32_t a, int32_t b) {
  if (Placed.size() < kStoredMarks) AddPlaced(kind, a, b);
}

bool TZOR_HomeWorkForm::IsFreeOfItems(int32_t kind, int32_t a, int32_t b) const {
  for (const PlacedEntry& e : Placed)
    if (e.Kind == kind && e.X == a && e.Y == b) return false;
  return true;
}
