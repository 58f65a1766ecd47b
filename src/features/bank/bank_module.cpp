#include "features/bank/bank_module.h"

#include "base/game_events.h"
#include "features/bank/bank_state.h"
#include "features/bank/pelk_jewelbox.h"
#include "features/bank/pelk_storagewindows.h"
#include "features/bank/pelk_viwindows.h"
#include "features/bank/wex_backhandle.h"
#include "features/bank/wex_bankhandle.h"
#include "features/bank/wex_bankitemform.h"
#include "features/bank/wex_bankreciveobjform.h"
#include "features/bank/zor_playerbook.h"
#include "features/bank/zor_playerbox.h"
#include "features/items/items_module.h"
#include "features/services/service_window.h"
#include "graphics/qm_menuhandler.h"

namespace {

template <class T>
void DeleteBankObject(T*& global) {
  T* object = global;
  global = nullptr;
  delete object;
}

// The game ends: the bank's, the storages' and the home cupboards' windows
// and states go, with what was sent and not yet answered.
void LeaveBankGame() {
  BankState& s = BankState::Get();
  FreeManagedForm(s.PelkApplyStrongBox);
  FreeManagedForm(s.PelkSaveStuffForm);
  FreeManagedForm(s.ZorSaveStuffForm);
  FreeManagedForm(s.PelkJewelBox);
  s.StrongBoxItemPicked = 0;
  FreeManagedForm(s.VIBank);
  FreeManagedForm(s.VIExpress);
  FreeManagedForm(s.VIBodyGuard);
  DeleteBankObject(s.BankHandle);
  FreeManagedForm(s.BankReciveObjForm);
  FreeManagedForm(s.BankItemForm);
  s.BankStoresSent.clear();
  s.PortableBankOpened = false;
  DeleteBankObject(s.BackHandle);
  DeleteBankObject(s.PlayerBoxHandle);
  DeleteBankObject(s.PlayerBookHandle);
  FreeManagedForm(s.PlayerBoxItemForm);
  FreeManagedForm(s.PlayerBookItemForm);
}

}  // namespace

BankState& BankState::Get() {
  static BankState state;
  return state;
}

BankState::BankState() {
  // The items open the portable bank, the body guard's and the express
  // delivery's windows.
  ItemsHooks.OpenPortableBank = [](int32_t slot) { BankModule::Get().OpenPortableBank(slot); };
  ItemsHooks.OpenBodyGuard = OpenVIBodyGuard;
  ItemsHooks.OpenExpress = OpenVIExpress;
  GameEvent<GameLeaving>::Subscribe(kGameLeavingBank, [](const GameLeaving&) { LeaveBankGame(); });
}

TBankHooks BankHooks;

BankModule& BankModule::Get() {
  static BankModule module;
  return module;
}

BankModule::BankModule() { BankState::Get(); }

void BankModule::ShowDeposit() {
  BankState& s = BankState::Get();
  const bool opened = s.BankItemForm != nullptr;
  if (!opened) s.BankItemForm = new Wex_BankItemForm();
  s.BankItemForm->SetVisible(true);
  if (qm_MenuHandler && (!opened || qm_MenuHandler->ZOrder.IndexOf(s.BankItemForm) < 0))
    qm_MenuHandler->AddForm(s.BankItemForm);
}

void BankModule::EndBankUse() {
  const BankState& s = BankState::Get();
  if (s.BankHandle || s.BankItemForm || s.BankReciveObjForm) Wex_BankHandle::CloseBank();
}

void BankModule::HideBackpack() {
  const BankState& s = BankState::Get();
  if (s.BackHandle && s.BackHandle->Form->Visible) s.BackHandle->Close();
}

void BankModule::OpenPortableBank(int32_t slot) {
  OpenVIBank();
  // The bank's actions wear the item and check that it is still carried.
  BankState& s = BankState::Get();
  s.PortableBankOpened = true;
  s.PortableBankSlot = slot;
}

void BankModule::OpenStrongBoxApplication() {
  EnsureManagedForm(BankState::Get().PelkApplyStrongBox).Show(TPelk_ApplyStrongBox::kApply);
}

void BankModule::OpenStrongBoxRentEnd() {
  EnsureManagedForm(BankState::Get().PelkApplyStrongBox).Show(TPelk_ApplyStrongBox::kStopRent);
}

void BankModule::OpenStrongBoxTake(uint16_t itemId, uint16_t word, uint8_t itemByte, const std::string& name) {
  TPelk_ApplyStrongBox& window = EnsureManagedForm(BankState::Get().PelkApplyStrongBox);
  window.SetEntry(itemId, word, itemByte, name);
  window.Show(TPelk_ApplyStrongBox::kTakeOne);
}

void BankModule::TakeStrongBoxQuantity(uint16_t itemId, uint16_t word, uint8_t itemByte, const std::string& name) {
  BankState::Get().PelkApplyStrongBox->SetEntry(itemId, word, itemByte, name);
}

void BankModule::StrongBoxFeeQuoted(uint16_t itemId, int32_t fee, const std::string& name) {
  BankState& s = BankState::Get();
  if (s.PelkSaveStuffForm) s.PelkSaveStuffForm->FeeAnswer(itemId, fee, name);
}

void BankModule::OpenPorterStorage(uint8_t mode, bool modal) {
  TPelk_SaveStuffForm& window = EnsureManagedForm(BankState::Get().PelkSaveStuffForm);
  window.Open(mode);
  if (modal && qm_MenuHandler) qm_MenuHandler->SetModal(true, &window);
}

void BankModule::OpenBoxStorage(uint8_t box) {
  Tzor_SaveStuffForm& window = EnsureManagedForm(BankState::Get().ZorSaveStuffForm);
  window.Context = box;
  window.Open(0);
  RaiseServiceWindow(&window, &window);
}

bool BankModule::IsJewelBoxOpen() const { return BankState::Get().PelkJewelBox != nullptr; }

void BankModule::OpenJewelBox(const std::vector<JewelBoxRecord>& records) {
  BankState& s = BankState::Get();
  if (s.PelkJewelBox) return;
  EnsureManagedForm(s.PelkJewelBox).Open(records);
}

void BankModule::CloseJewelBox() {
  BankState& s = BankState::Get();
  if (qm_MenuHandler && s.PelkJewelBox) qm_MenuHandler->SetModal(false, s.PelkJewelBox);
  FreeManagedForm(s.PelkJewelBox);
}
