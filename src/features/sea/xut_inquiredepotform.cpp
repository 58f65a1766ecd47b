/*
 * Tallies the five facility kinds from two sources and prints them as rows of text. The
 * constructor counts the placed devices from the command panel's equipment list and shows bare
 * names; SetStock later adds the stored counts and rebuilds the rows with totals. One index 0..4
 * ties together the names, the device types, the stock items and the Kinds entries, so their
 * orders must agree.
 */
#include "features/sea/xut_inquiredepotform.h"

#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "base/qm_textutil.h"
#include "features/sea/drel_seaforms.h"
#include "features/sea/sea_state.h"
#include "gamedata/const_texts.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_label.h"
#include "ui/qm_commandform.h"

namespace {

// The equipment type of each facility kind, in the names' order.
constexpr uint8_t kDepotTypes[5] = {30, 40, 20, 50, 60};

}  // namespace

TXut_InquireDepotForm::TXut_InquireDepotForm() {
  Enabled = true;
  SetBounds(101, 45, 599, 422);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("alf001");
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(559, 25, 17, 17);
  CloseButton->Picture = c.FindPicture("cls002");
  CloseButton->OnMouseDown = [this] { CloseWindow(); };
  PreviousPageButton = NewPictureButton(this, "Scr001", 516, 85, 17, 20);
  PreviousPageButton->OnMouseDown = [this] { PreviousPage(); };
  NextPageButton = NewPictureButton(this, "Scr002", 516, 307, 17, 20);
  NextPageButton->OnMouseDown = [this] { NextPage(); };
  HeaderLabel = new Tqm_Label(this);
  HeaderLabel->MoveTo(130, 88);
  HeaderLabel->SetTextColor(0xFFE0);
  HeaderLabel->SetBackColor(0);
  HeaderLabel->SetCaption("物品名称        全部数量       剩余数量");
  HeaderLabel->SetVisible(true);
  for (size_t i = 0; i < 5; ++i) Rows[i] = std::string(gamedata::FacilityNames[i]);
  // Without a command panel an empty list is counted, which leaves each placed count at 0. The
  // totals are not built yet: that waits for SetStock.
  CountPlaced(qm_CommandForm ? qm_CommandForm->SeaZoneEquipment : std::string());
  SetVisible(true);
}

TXut_InquireDepotForm::~TXut_InquireDepotForm() {
  // Gives up the slot only if this window is still the one in it.
  if (SeaState::Of(SeaModule::Get()).InquireDepotForm.get() == this) SeaState::Of(SeaModule::Get()).InquireDepotForm.release();
}

TXut_InquireDepotForm& OpenInquireDepotForm() { return EnsureManagedForm(SeaState::Of(SeaModule::Get()).InquireDepotForm); }

void TXut_InquireDepotForm::CountPlaced(const std::string& equipment) {
  // Reset before the empty test, so an empty list clears an earlier count and a repeated call does
  // not add up.
  for (Counts& k : Kinds) k.Placed = 0;
  if (equipment.empty()) return;
  FieldReader r(equipment, "sea-zone equipment list");
  try {
    const uint16_t n = r.NextU16("device count");
    for (uint16_t i = 0; i < n; ++i) {
      // A record takes 9 bytes: one for the type and the 8 skipped below. If 6 records are
      // announced but 40 bytes follow, four are counted, 4 bytes are left over and the warning
      // reports 2 of 6 missing.
      if (!r.Has(9)) {
        LogWarning("sea-zone equipment list: " + std::to_string(n - i) + " of " + std::to_string(n) +
                   " devices missing at the end");
        return;
      }
      const uint8_t type = r.NextU8("device type");
      r.Skip(8);
      // A type that is not in the table adds to no kind.
      for (size_t k = 0; k < 5; ++k)
        if (kDepotTypes[k] == type) ++Kinds[k].Placed;
    }
  } catch (const TFieldError& e) {
    // A list too short even for its count ends here; the window still opens, with nothing counted.
    LogWarning(e.what());
  }
}

void TXut_InquireDepotForm::SetStock(const std::vector<StockEntry>& stock) {
  // Item 49055 has index 2, the kind of type 20. Other items are ignored, and if an item comes
  // twice the later count replaces the earlier one.
  for (const StockEntry& e : stock)
    if (e.Item >= kFirstDevice && e.Item < kFirstDevice + 5) Kinds[e.Item - kFirstDevice].Stored = e.Count;
  BuildRows();
}

void TXut_InquireDepotForm::BuildRows() {
  for (size_t k = 0; k < 5; ++k) {
    Counts& c = Kinds[k];
    // Total is derived here and nowhere else, so a change of Placed or Stored shows after the next
    // BuildRows. With 3 placed and 2 stored the row reads the name, 5 and 2.
    c.Total = static_cast<uint16_t>(c.Placed + c.Stored);
    const std::string_view name = gamedata::FacilityNames[k];
    std::string row;
    if (c.Total == 0) {
      row = name;
    } else {
      AppendPadded(row, name, 20);
      AppendPadded(row, std::to_string(c.Total), 14);
      AppendPadded(row, std::to_string(c.Stored), 14);
    }
    Rows[k] = std::move(row);
  }
}

void TXut_InquireDepotForm::ShowModal() {
  SetVisible(true);
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
}

// The page is set, not stepped, and stays 0 or 1: Paint's index Page * 10 + j then ends at 19, the
// last of the 20 rows. The five kinds fill the first page's upper half, so the second page is
// blank.
void TXut_InquireDepotForm::NextPage() { Page = 1; }
void TXut_InquireDepotForm::PreviousPage() { Page = 0; }

void TXut_InquireDepotForm::CloseWindow() { RetireSeaForm(SeaState::Of(SeaModule::Get()).InquireDepotForm); }

void TXut_InquireDepotForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  for (int32_t j = 0; j < 10; ++j) {
    const std::string& row = Rows[static_cast<size_t>(Page * 10 + j)];
    if (!row.empty()) c.DrawText(0, Left + 130, Top + 110 + 22 * j, 0, 0xFFFF, 0, 320, 20, row, true);
  }
}

void TXut_InquireDepotForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
