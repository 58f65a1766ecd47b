#include "features/pets/rf_itemselectform.h"

#include <algorithm>
#include <string>

#include "base/qm_bytes.h"
#include "features/pets/rf_pettradeform.h"
#include "features/trade/item_trade_rules.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/qm_msgsender.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

Trf_ItemSelectForm* ItemSelectForm = nullptr;

Trf_ItemSelectForm::Trf_ItemSelectForm() {
  SetBounds(100, 30, 549, 435);
  Picture = WidgetCanvas().FindPicture("ivt001");
  Tqm_Button* ok = NewPictureButton(this, "saf001", 333, 342, 56, 30);
  ok->OnMouseDown = [this] { OkClick(); };
  Tqm_Button* cancel = NewPictureButton(this, "saf002", 405, 342, 56, 30);
  cancel->OnMouseDown = [this] { CancelClick(); };
  Tqm_Button* close = NewPictureButton(this, "cls002", 484, 38, 16, 20);
  close->OnMouseDown = [this] { CancelClick(); };
  for (int32_t k = 1; k <= 4; ++k) {
    Tqm_Button* tab = NewPictureButton(this, "tab00" + std::to_string(k), 66 + 50 * (k - 1), 187, 56, 20);
    tab->OnMouseDown = [this, k] { SelectTab(k); };
  }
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

void Trf_ItemSelectForm::UpdateScrollRange() {
  for (int32_t k = 0; k < 4; ++k) {
    const int32_t used = qm_Role1 ? qm_Role1->UsedSlots[static_cast<size_t>(k)] : 0;
    HighTopRow[static_cast<size_t>(k)] = std::max((used + 4) / 5 - 1, 0);
    TopRow[static_cast<size_t>(k)] = std::min(TopRow[static_cast<size_t>(k)], HighTopRow[static_cast<size_t>(k)]);
  }
}

void Trf_ItemSelectForm::SelectTab(int32_t tab) {
  if (tab < 1 || tab > 4) return;
  CurrentTab = tab;
  UpdateScrollRange();
}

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
  ClearItemSellMark(c.ItemId, c.Value, c.Byte);
  c = Chosen{};
}

void Trf_ItemSelectForm::ClearSelection() {
  for (int32_t i = 0; i < kChosenSlots; ++i) ReturnItem(i);
}

void Trf_ItemSelectForm::OkClick() {
  if (!PetTradeForm) return;
  std::string records;
  for (Chosen& c : ChosenItems) {
    if (c.ItemId == 0) continue;
    records += PackWord(c.ItemId) + PackWord(c.Value);
    records.push_back(static_cast<char>(c.Byte));
    records.push_back('\1');
    ClearItemSellMark(c.ItemId, c.Value, c.Byte);
  }
  if (!records.empty() && qm_MsgSender) qm_MsgSender->SendPetTradeOffer(1, records);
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
  Tqm_WidgetCanvas& c = WidgetCanvas();
  if (qm_Role1)
    for (int32_t row = 0; row < kBagRows; ++row)
      for (int32_t column = 0; column < kBagColumns; ++column) {
        const int32_t slot = BagSlotOf(column, row);
        if (slot >= Tqm_Role::kContainerSlots || !ItemOfferable(CurrentTab, slot)) continue;
        c.DrawItem(Left + 66 + 40 * column, Top + 210 + 40 * row, qm_Role1->Slot(CurrentTab, slot).ItemId, true);
      }
  for (int32_t i = 0; i < kChosenSlots; ++i) {
    const Chosen& item = ChosenItems[static_cast<size_t>(i)];
    if (item.ItemId != 0)
      c.DrawItem(Left + 320 + 40 * (i % kChosenColumns), Top + 80 + 40 * (i / kChosenColumns), item.ItemId, true);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
