/*
 * Runs the facility window that steers the sea zone editor. The window holds the names, device
 * counts, page and row, while the mode, the chosen kind and the placing flag live in the shared
 * SeaZoneEdit, which may be absent and is tested before use. A press on a row goes through RowAt
 * and ChooseFacility into the editor, and the window then hides while the facility is placed.
 * Confirm and cancel both end by closing the editor.
 */
#include "features/sea/sea_build.h"

#include <cstdio>

#include "features/sea/drel_seaforms.h"
#include "features/sea/sea_state.h"
#include "features/sea/xut_seazoneedit.h"
#include "gamedata/const_texts.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/docks.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/qm_mapctrl.h"

namespace {

// Indexed by Page * 10 + row, so the order must match the facility names and the item ids counted
// from kFirstMaterial.
constexpr uint8_t kBuildRowKinds[5] = {TXut_SeaZoneEdit::kTower, TXut_SeaZoneEdit::kBattery, TXut_SeaZoneEdit::kGate,
                                       TXut_SeaZoneEdit::kLargeMine, TXut_SeaZoneEdit::kSmallMine};

// The name is padded on the right to 16 bytes and the count on the left to 4, so 7 becomes three
// spaces and "7"; text beyond 63 bytes is cut.
std::string BuildRowText(const std::string& name, int32_t count) {
  char b[64];
  std::snprintf(b, sizeof b, "%-16s%4s", name.c_str(), std::to_string(count).c_str());
  return b;
}

}  // namespace

TSea_Build::TSea_Build() {
  SetBounds(520, 85, 260, 350);
  SetBorder(8);
  Picture = WidgetCanvas().FindPicture("seaedit");
  // Only the first five of the 20 names are filled; the drawing loops skip the empty rest.
  for (size_t i = 0; i < 5; ++i) Names[i] = std::string(gamedata::FacilityNames[i]);
  const bool simplified = IsSimplifiedMode(false);
  ConfirmButton = NewPictureButton(this, "yes001", 26, 300, 48, 20);
  ConfirmButton->OnMouseDown = [this] { ConfirmClick(); };
  AddModeButton = NewPictureButton(this, simplified ? "org015s" : "org015", 74, 300, 48, 20);
  AddModeButton->OnMouseDown = [this] { AddModeClick(); };
  DemolishModeButton = NewPictureButton(this, simplified ? "bok010s" : "bok010", 122, 300, 48, 20);
  DemolishModeButton->OnMouseDown = [this] { DemolishModeClick(); };
  CancelButton = NewPictureButton(this, "yes002", 170, 300, 48, 20);
  CancelButton->OnMouseDown = [this] { CancelClick(); };
  NextPageButton = NewPictureButton(this, "scr002", 205, 240, 20, 18);
  NextPageButton->OnMouseDown = [this] { NextPage(); };
  NextPageButton->SetVisible(false);
  PreviousPageButton = NewPictureButton(this, "scr001", 205, 20, 20, 18);
  PreviousPageButton->OnMouseDown = [this] { PreviousPage(); };
  PreviousPageButton->SetVisible(false);
}

TSea_Build::~TSea_Build() {
  // If the shared pointer still holds this window, it lets go without deleting, since the object
  // is already being destroyed and a later reset would delete it twice.
  if (SeaState::Of(SeaModule::Get()).SeaBuild.get() == this) SeaState::Of(SeaModule::Get()).SeaBuild.release();
}

void CloseSeaBuild() { RetireSeaForm(SeaState::Of(SeaModule::Get()).SeaBuild); }

void TSea_Build::SetDeviceCount(uint16_t item, uint16_t count) {
  // Item 49055 lands in entry 2, the gate's row.
  if (item >= kFirstMaterial && item < kFirstMaterial + 5) DeviceCounts[item - kFirstMaterial] = count;
}

// Without an editor this also gives 0, the add mode, so code that goes on to use the editor must
// test for it separately.
uint8_t TSea_Build::Mode() const { return SeaState::Of(SeaModule::Get()).SeaZoneEdit ? SeaState::Of(SeaModule::Get()).SeaZoneEdit->Mode : 0; }

std::array<uint16_t, 5> TSea_Build::CountsBlock() const {
  std::array<uint16_t, 5> counts{};
  for (size_t i = 0; i < 5; ++i) counts[i] = static_cast<uint16_t>(DeviceCounts[i]);
  return counts;
}

// Bands are 25 pixels high and half open, so neighbours never overlap: row 2 covers Top + 95 up to
// but not including Top + 120.
int32_t TSea_Build::RowAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < 10; ++i)
    if (x >= Left + 40 && x < Left + 40 + Width && y >= Top + 45 + 25 * i && y < Top + 70 + 25 * i) return i;
  return -1;
}

void TSea_Build::ChooseFacility() {
  const int32_t k = Page * 10 + SelectedRow;
  // Covers both no selection and rows past the five facilities, including the whole second page.
  if (k < 0 || k >= 5 || !SeaState::Of(SeaModule::Get()).SeaZoneEdit) return;
  if (DeviceCounts[static_cast<size_t>(k)] <= 0) return AddNote("装置不足", 0);
  SeaState::Of(SeaModule::Get()).SeaZoneEdit->Kind = kBuildRowKinds[k];
  SeaState::Of(SeaModule::Get()).SeaZoneEdit->Placing = 1;
}

// Picks a row in add mode only; what happens next depends on the kind ChooseFacility left in the
// editor.
void TSea_Build::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Form::MouseDown(shift, x, y);
  if (Mode() != 0 || !SeaState::Of(SeaModule::Get()).SeaZoneEdit) return;
  const int32_t row = RowAt(x, y);
  if (row < 0) return;
  SelectedRow = row;
  if (Page * 10 + SelectedRow >= 5) return;
  ChooseFacility();
  if (SeaState::Of(SeaModule::Get()).SeaZoneEdit->Kind == TXut_SeaZoneEdit::kGate) {
    SetVisible(false);
    AskOkCancel(0, "要新增或修复水闸门吗", [](uint8_t answer, int32_t) {
      // The editor is looked up again because it may have closed before the answer arrives.
      if (SeaState::Of(SeaModule::Get()).SeaZoneEdit) SeaState::Of(SeaModule::Get()).SeaZoneEdit->AnswerWaterGate(answer == 1);
    });
  } else if (SeaState::Of(SeaModule::Get()).SeaZoneEdit->Kind == TXut_SeaZoneEdit::kNone) {
    // No kind was set, as when the devices have run out, so the row is deselected and the window
    // stays open.
    SelectedRow = -1;
    SeaState::Of(SeaModule::Get()).SeaZoneEdit->Placing = 0;
  } else {
    SetVisible(false);
    SeaState::Of(SeaModule::Get()).SeaZoneEdit->DrawChosenAt(x, y);
  }
}

void TSea_Build::RightMouseDown(TShiftState, int32_t, int32_t) { Click(); }

void TSea_Build::Click() {
  TXut_SeaZoneEdit* edit = SeaState::Of(SeaModule::Get()).SeaZoneEdit.get();
  // A gate choice is left alone because its question still has to be answered through the editor.
  if (edit && edit->Kind == TXut_SeaZoneEdit::kGate) return;
  if (edit) {
    edit->Kind = TXut_SeaZoneEdit::kNone;
    edit->Placing = 0;
  }
  SelectedRow = -1;
  SetVisible(true);
  NextPageButton->SetVisible(false);
  PreviousPageButton->SetVisible(false);
}

void TSea_Build::ConfirmClick() {
  // The layout and remaining counts are handed over before the editor is closed.
  if (SeaState::Of(SeaModule::Get()).SeaZoneEdit) SeaState::Of(SeaModule::Get()).SeaZoneEdit->SaveChanges(CountsBlock());
  CloseSeaZoneEdit();
}

void TSea_Build::CancelClick() {
  if (qm_MsgSender) SendSeaZoneUnchanged(*qm_MsgSender);
  CloseSeaZoneEdit();
}

void TSea_Build::AddModeClick() {
  if (!SeaState::Of(SeaModule::Get()).SeaZoneEdit || SeaState::Of(SeaModule::Get()).SeaZoneEdit->Mode == 0) return;
  SeaState::Of(SeaModule::Get()).SeaZoneEdit->Mode = 0;
  NextPageButton->SetVisible(true);
  PreviousPageButton->SetVisible(true);
}

void TSea_Build::DemolishModeClick() {
  if (!SeaState::Of(SeaModule::Get()).SeaZoneEdit) return;
  // Leaving add mode also drops the row, kind and placing flag, so no half-made placement carries
  // over into demolishing.
  SeaState::Of(SeaModule::Get()).SeaZoneEdit->Mode = 1;
  NextPageButton->SetVisible(false);
  PreviousPageButton->SetVisible(false);
  SelectedRow = -1;
  SeaState::Of(SeaModule::Get()).SeaZoneEdit->Placing = 0;
  SeaState::Of(SeaModule::Get()).SeaZoneEdit->Kind = TXut_SeaZoneEdit::kNone;
}

void TSea_Build::NextPage() {
  // There are just two pages, 0 and 1, each spanning ten entries.
  if (Page != 1) Page = 1;
}

void TSea_Build::PreviousPage() {
  if (Page != 0) Page = 0;
}

void TSea_Build::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  // The page buttons show in add mode only.
  NextPageButton->SetVisible(Mode() == 0);
  // Set again at every paint, so this overrides what the click handlers chose for the page
  // buttons.
  PreviousPageButton->SetVisible(Mode() == 0);
  // Map coordinates are the view's origin plus the editor's mouse position: origin 1000 and mouse
  // 250 show 1250. A missing part counts as 0.
  const int32_t wx = (qm_MapCtrl ? qm_MapCtrl->OriginX : 0) +
                     (SeaState::Of(SeaModule::Get()).SeaZoneEdit ? SeaState::Of(SeaModule::Get()).SeaZoneEdit->MouseX : 0);
  const int32_t wy = (qm_MapCtrl ? qm_MapCtrl->OriginY : 0) +
                     (SeaState::Of(SeaModule::Get()).SeaZoneEdit ? SeaState::Of(SeaModule::Get()).SeaZoneEdit->MouseY : 0);
  c.DrawText(0, Left + 40, Top + 280, 0, 0x0015, 0, 200, 20, "座标：" + std::to_string(wx) + " " + std::to_string(wy), true);
  switch (Mode()) {
    case 1:
      c.DrawText(0, Left + 136, Top + 25, 0, 0xFFE0, 0, 200, 20, "拆除模式", true);
      c.DrawText(0, Left + 72, Top + 45, 0, 0xFFE0, 0, 200, 20, "请点选设施来拆除", true);
      break;
    case 2:
      c.DrawText(0, Left + 56, Top + 25, 0, 0xFFE0, 0, 200, 20, "请由下方选择编辑模式", true);
      break;
    default:
      c.DrawText(0, Left + 136, Top + 25, 0, 0xFFE0, 0, 200, 20, "新增模式", true);
      for (int32_t i = 0; i < 10; ++i) {
        // At most 1 * 10 + 9 = 19, the last entry of the 20-element arrays.
        const auto k = static_cast<size_t>(Page * 10 + i);
        if (Names[k].empty()) continue;
        c.DrawText(0, Left + 40, Top + 45 + 25 * i, 0, 0xFFFF, 0, 200, 20, BuildRowText(Names[k], DeviceCounts[k]), true);
      }
      break;
  }
}

void TSea_Build::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  if (Mode() == 0) {
    // The names are drawn a second time over Paint's rows, so that the one under the mouse gets
    // its own colour.
    const int32_t hover = RowAt(handler.MouseX, handler.MouseY);
    for (int32_t i = 0; i < 10; ++i) {
      const auto k = static_cast<size_t>(Page * 10 + i);
      if (Names[k].empty()) continue;
      c.DrawText(0, Left + 40, Top + 45 + 25 * i, 0, i == hover ? 0xF800 : 0xFFFF, 0, 150, 20, Names[k], true);
    }
  }
  // Drawn after the hover pass so the selection's colours win; the row may be one without a
  // facility, whose name is empty.
  if (SelectedRow >= 0 && SelectedRow < 10) {
    const auto k = static_cast<size_t>(Page * 10 + SelectedRow);
    c.DrawText(0, Left + 40, Top + 45 + 25 * SelectedRow, 0, 0xFFFF, 0x001F, 130, 20, Names[k], true);
  }
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}
