/*
 * A finished drag on a cell is the main way in: DropCell passes it to ChooseItem or ReturnItem,
 * which keep the mark in the role's bag and the entry in ChosenItems in step. CurrentTab and
 * TopRow together decide which bag slot a cell stands for, and BagBar writes the row back for the
 * current tab. OkClick and CancelClick both clear the marks before CloseForm, because ShowForm
 * empties ChosenItems without touching them.
 */
#include "features/pets/rf_itemselectform.h"

#include <algorithm>
#include <string>

#include "base/qm_bytes.h"
#include "features/pets/pets_state.h"
#include "features/pets/rf_petitemimage.h"
#include "features/pets/rf_pettradeform.h"
#include "gamedata/item_table.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_scroll.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "graphics/widgets/qm_tabtop.h"
#include "protocol/requests/pet.h"
#include "ui/qm_noteform.h"
#include "world/item_trade_rules.h"
#include "world/qm_role.h"

Trf_ItemSelectForm::Trf_ItemSelectForm() {
  SetBounds(100, 30, 549, 435);
  Picture = WidgetCanvas().FindPicture("ivt001");
  Tqm_Button* ok = NewPictureButton(this, "saf001", 333, 342, 56, 30);
  ok->OnMouseDown = [this] { OkClick(); };
  Tqm_Button* cancel = NewPictureButton(this, "saf002", 405, 342, 56, 30);
  cancel->OnMouseDown = [this] { CancelClick(); };
  auto* close = new Tqm_CloseButton(this);
  close->SetBounds(484, 38, 16, 20);
  close->Picture = WidgetCanvas().FindPicture("cls002");
  close->OnMouseDown = [this] { CancelClick(); };
  const bool simplified = IsSimplifiedMode(false);
  for (int32_t k = 1; k <= 4; ++k) {
    auto* tab = new Tqm_TabButton(this);
    // The tabs are 56 wide but stand 50 apart, so neighbours overlap by 6 pixels and the drawing
    // order decides which one covers the other.
    tab->SetBounds(66 + 50 * (k - 1), 187, 56, 20);
    tab->Picture = WidgetCanvas().FindPicture("tab00" + std::to_string(k) + (simplified ? "s" : ""));
    tab->Value = k;
    tab->OnMouseDown = [this] { SelectTab(Value); };
    tab->SetDown(k == 1);
    Tabs[static_cast<size_t>(k - 1)] = tab;
  }
  // Both grids share this handler. The cast holds because it is installed on Trf_PetItemImage
  // cells alone.
  const auto dropped = [this](Tqm_GrBasic* sender, TObject*) { DropCell(*static_cast<Trf_PetItemImage*>(sender)); };
  for (int32_t row = 0; row < kBagRows; ++row)
    for (int32_t column = 0; column < kBagColumns; ++column) {
      auto* cell = new Trf_PetItemImage(this, Trf_PetItemImage::kBagView, column, row);
      cell->Side = 0;
      cell->SetBounds(66 + 40 * column, 210 + 40 * row, 36, 36);
      cell->OnEndDrag = dropped;
      BagCells.push_back(cell);
    }
  for (int32_t row = 0; row < kChosenRows; ++row)
    for (int32_t column = 0; column < kChosenColumns; ++column) {
      auto* cell = new Trf_PetItemImage(this, Trf_PetItemImage::kChosenView, column, row);
      cell->Side = 1;
      cell->SetBounds(320 + 40 * column, 80 + 40 * row, 36, 36);
      cell->OnEndDrag = dropped;
      ChosenCells.push_back(cell);
    }
  // The position is stored under the current tab, so each tab keeps its own scroll place.
  BagBar = NewPetScrollBar(this, 269, 205, 26, 166, "scr001", "scr002", "scr003", [this] {
    TopRow[static_cast<size_t>(CurrentTab - 1)] = BagBar->Position;
  });
  UpdateScrollRange();
  ChosenItems = {};
  SetVisible(false);
}

void Trf_ItemSelectForm::ShowForm() {
  ChosenItems = {};
  SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->RemoveHideForm(this);
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

void Trf_ItemSelectForm::CloseForm() {
  if (!qm_MenuHandler) {
    Visible = false;
    return;
  }
  qm_MenuHandler->SetModal(false, this);
  qm_MenuHandler->AddHideForm(this);
}

// The last used row may scroll up to the top of the grid: 12 used slots fill 3 rows, (12 + 4) / 5
// - 1 = 2. An empty bag or a missing role gives 0, and TopRow is pulled back when the bag has
// shrunk below it.
void Trf_ItemSelectForm::UpdateScrollRange() {
  for (int32_t k = 0; k < 4; ++k) {
    const int32_t used = qm_Role1 ? qm_Role1->UsedSlots[static_cast<size_t>(k)] : 0;
    HighTopRow[static_cast<size_t>(k)] = std::max((used + 4) / 5 - 1, 0);
    TopRow[static_cast<size_t>(k)] = std::min(TopRow[static_cast<size_t>(k)], HighTopRow[static_cast<size_t>(k)]);
  }
  const size_t t = static_cast<size_t>(CurrentTab - 1);
  if (BagBar) BagBar->SetRange(0, HighTopRow[t], TopRow[t]);
}

void Trf_ItemSelectForm::SelectTab(int32_t tab) {
  // CurrentTab - 1 indexes the arrays without further checks, so a value outside 1..4 must not get
  // past here.
  if (tab < 1 || tab > 4) return;
  CurrentTab = tab;
  for (int32_t k = 1; k <= 4; ++k)
    if (Tqm_TabButton* b = Tabs[static_cast<size_t>(k - 1)]) b->SetDown(k == tab);
  UpdateScrollRange();
}

void Trf_ItemSelectForm::DropCell(const Trf_PetItemImage& cell) {
  if (cell.Side == 0) return ChooseItem(cell.Column, cell.Row);
  ReturnItem(cell.Row * kChosenColumns + cell.Column);
}

// With TopRow 2, the cell at column 3, row 1 shows slot (2 + 1) * 5 + 3 = 18. The result can lie
// past the container's end, which ChooseItem checks.
int32_t Trf_ItemSelectForm::BagSlotOf(int32_t column, int32_t row) const {
  return (TopRow[static_cast<size_t>(CurrentTab - 1)] + row) * kBagColumns + column;
}

int32_t Trf_ItemSelectForm::ChosenCount() const {
  return static_cast<int32_t>(std::count_if(ChosenItems.begin(), ChosenItems.end(),
                                            [](const Chosen& c) { return c.ItemId != 0; }));
}

void Trf_ItemSelectForm::ChooseItem(int32_t column, int32_t row) {
  if (!qm_Role1 || column < 0 || column >= kBagColumns || row < 0 || row >= kBagRows) return;
  const int32_t slot = BagSlotOf(column, row);
  if (slot >= Tqm_Role::kContainerSlots || !ItemOfferable(CurrentTab, slot)) return;
  RoleItemRec& item = qm_Role1->Bags[static_cast<size_t>(CurrentTab - 1)][static_cast<size_t>(slot)];
  if (!ItemMayBeStored(item.ItemId, 0)) return AddNote("此物品不可拍卖", 0);
  if (static_cast<int32_t>(gamedata::ItemRecordOfId(item.ItemId).U32(179)) < 0) return;
  // The first empty entry is taken, so a gap left by ReturnItem is filled before later ones. The
  // bag item is marked only once an entry is found; a full grid leaves it unmarked.
  for (Chosen& c : ChosenItems) {
    if (c.ItemId != 0) continue;
    c = Chosen{item.ItemId, item.Word, item.ItemByte};
    item.State = 21;
    return;
  }
}

void Trf_ItemSelectForm::ReturnItem(int32_t index) {
  if (index < 0 || index >= kChosenSlots) return;
  Chosen& c = ChosenItems[static_cast<size_t>(index)];
  if (c.ItemId == 0) return;
  // The mark is found by the entry's own values, so it has to be cleared before the entry is
  // emptied.
  ClearItemSellMark(c.ItemId, c.Value, c.Byte);
  c = Chosen{};
}

void Trf_ItemSelectForm::ClearSelection() {
  for (int32_t i = 0; i < kChosenSlots; ++i) ReturnItem(i);
}

// Without a trade window nothing happens and the selection stays open. With nothing chosen the
// window just closes and no request is sent.
void Trf_ItemSelectForm::OkClick() {
  if (!PetsState::Of(PetsModule::Get()).PetTradeForm) return;
  std::string records;
  for (Chosen& c : ChosenItems) {
    if (c.ItemId == 0) continue;
    // One record is the item id and value as packed words, then the item byte and a closing byte
    // 1.
    records += PackWord(c.ItemId) + PackWord(c.Value);
    records.push_back(static_cast<char>(c.Byte));
    records.push_back('\1');
    ClearItemSellMark(c.ItemId, c.Value, c.Byte);
  }
  if (!records.empty() && qm_MsgSender) SendPetTradeOffer(*qm_MsgSender, 1, records);
  CloseForm();
}

void Trf_ItemSelectForm::CancelClick() {
  ClearSelection();
  CloseForm();
}

void Trf_ItemSelectForm::Paint() { WidgetCanvas().DrawPicture(Picture, Left, Top, true); }

void Trf_ItemSelectForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildrenTabOnTop(*this, handler, ShownTab());
}

Tqm_GrBasic* Trf_ItemSelectForm::ShownTab() const {
  return CurrentTab >= 1 && CurrentTab <= 4 ? Tabs[static_cast<size_t>(CurrentTab - 1)] : nullptr;
}

