#include "features/building/pelk_chandleryform.h"

#include "features/building/pelk_homehandle.h"
#include "features/building/pelk_permitfrilistform.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_msgsender.h"

TPelk_ChandleryForm* ChandleryForm = nullptr;
TPelk_Chandlery_BuyerForm* ChandleryBuyerForm = nullptr;

namespace {

void ShowStallModal(Tqm_Form* form) {
  form->Visible = true;
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(form);
    qm_MenuHandler->SetModal(true, form);
  }
}

}  // namespace

void TPelk_StallRows::FitRows(int32_t count) {
  RowCount = count;
  ScrollStep = HomeListScrollStep(count, kRowsShown);
  RowsShown = TopRow + kRowsShown <= count ? kRowsShown : count;
}

void TPelk_ChandleryForm::Open() {
  FitRows(HomeHandle ? HomeHandle->SalesCount : 0);
  ShowStallModal(this);
  if (HomeHandle) HomeHandle->OwnerStallOpen = 1;
}

bool TPelk_ChandleryForm::AddEntry(const std::string& name, uint16_t itemId, uint32_t price, uint32_t priceValue,
                                   uint8_t itemByte, uint16_t word) {
  for (StallSaleEntry& e : Entries) {
    if (e.Used == 1) continue;
    e.Name = name.substr(0, 10);
    e.ItemId = itemId;
    e.Word = word;
    e.ItemByte = itemByte;
    e.PriceValue = priceValue;
    e.Price = price;
    e.Used = 1;
    uint8_t count = 1;
    if (HomeHandle) count = ++HomeHandle->SalesCount;
    e.Number = count;
    return true;
  }
  return false;
}

void TPelk_Chandlery_BuyerForm::Open() {
  FitRows(HomeHandle ? HomeHandle->SalesCount : 0);
  ShowStallModal(this);
}

void TPelk_Chandlery_BuyerForm::FinishPurchase() {
  if (HomeHandle) {
    HomeHandle->StallDone = 1;
    HomeHandle->ItemCellMode = 1;
  }
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, this);
  if (ChandleryBuyerForm == this) {
    FreeManagedForm(ChandleryBuyerForm);  // deletes this window
  } else {
    delete this;
  }
  FreeManagedForm(ChandleryForm);
  if (qm_MsgSender) qm_MsgSender->SendSellingStallClose();
}
