/*
 * Opens, feeds and closes the bank's windows for the rest of the program, and ties them to game
 * events. Windows and states live in one BankState, which the module owns; most operations fetch
 * or make a window there, hand it its data and then show it. Counter services go through the bank
 * handle instead, and a withdrawal continues only when the server's contents answer arrives.
 * BankState's constructor installs the item and role hooks and the event handlers, so making the
 * module is enough to wire it up. Leaving the game empties the windows and states, while the
 * module itself stays.
 */
#include "features/bank/bank_module.h"

#include "base/game_events.h"
#include "features/bank/bank_state.h"
#include "features/bank/drel_superpili.h"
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
#include "graphics/qm_menuhandler.h"
#include "protocol/requests/trade.h"
#include "ui/service_window.h"
#include "world/qm_role.h"

namespace {

// The game ends: the bank's, the storages' and the home cupboards' windows
// and states go, with what was sent and not yet answered.
void LeaveBankGame() {
  BankState& s = BankState::Of(BankModule::Get());
  FreeManagedForm(s.PelkApplyStrongBox);
  FreeManagedForm(s.PelkSaveStuffForm);
  FreeManagedForm(s.ZorSaveStuffForm);
  FreeManagedForm(s.PelkJewelBox);
  // A plain value that outlives the windows, so freeing them does not reset it.
  s.StrongBoxItemPicked = 0;
  FreeManagedForm(s.VIBank);
  FreeManagedForm(s.VIExpress);
  FreeManagedForm(s.VIBodyGuard);
  s.BankHandle.reset();
  FreeManagedForm(s.BankReciveObjForm);
  FreeManagedForm(s.BankItemForm);
  // Store results take the front piece, so a leftover entry would be matched with a result of the
  // next game.
  s.BankStoresSent.clear();
  s.PortableBankOpened = false;
  s.BackHandle.reset();
  s.PlayerBoxHandle.reset();
  s.PlayerBookHandle.reset();
  FreeManagedForm(s.PlayerBoxItemForm);
  FreeManagedForm(s.PlayerBookItemForm);
}

}  // namespace

BankState::BankState() {
  // The items open the portable bank, the body guard's and the express
  // delivery's windows.
  ItemsHooks.OpenPortableBank = [](int32_t slot) { BankModule::Get().OpenPortableBank(slot); };
  // A portable bank put into the bag is worn from its new slot.
  RoleHooks.PortableBankPlaced = [](int32_t slot) { BankState::Of(BankModule::Get()).PortableBankSlot = slot; };
  ItemsHooks.OpenBodyGuard = OpenVIBodyGuard;
  ItemsHooks.OpenExpress = OpenVIExpress;
  GameEvent<GameLeaving>::Subscribe(kGameLeavingBank, [](const GameLeaving&) { LeaveBankGame(); });
  // A battle's start ends the bank's use and hides the shown backpack, each
  // on its own: a failure in one leaves the other to close.
  GameEvent<BattleStarted>::Subscribe(kBattleStartedBank, [](const BattleStarted&) {
    RunGuarded("closing the bank for the battle", [] { BankModule::Get().EndBankUse(); });
    RunGuarded("closing the backpack for the battle", [] { BankModule::Get().HideBackpack(); });
  });
}

// FurnitureKindOfSlot starts empty, and calling an empty std::function throws, so test it before
// use.
TBankHooks BankHooks;

// Defined here because the header only declares BankState, and unique_ptr needs the complete type
// to delete it.
BankModule::~BankModule() = default;

BankModule::BankModule() {
  // state_ is still null while BankState's constructor runs, so that constructor may only store
  // handlers that look the module up later, not reach the state itself.
  state_ = std::make_unique<BankState>();
}

void BankModule::AskDeposit() { BankHandleInstance().AskDeposit(); }

void BankModule::AskMoneyWithdrawal() {
  if (qm_MsgSender) SendBankQuery(*qm_MsgSender);
  // OnBankItemList reads this when the contents arrive: 0 asks the amount, or ends the bank's use
  // if the balance is 0.
  BankHandleInstance().QueryPurpose = 0;
}

void BankModule::AskItemWithdrawal() {
  if (qm_MsgSender) SendBankQuery(*qm_MsgSender);
  // The purpose stays 1 after a take, so the query OnBankItem sends next shows the item list
  // again.
  BankHandleInstance().QueryPurpose = 1;
}

void BankModule::OpenItemDeposit() { BankHandleInstance().OpenItemStore(); }

void BankModule::AskRemittance() { BankHandleInstance().AskRemitName(); }

void BankModule::ShowDeposit() {
  BankState& s = *state_;
  const bool opened = s.BankItemForm != nullptr;
  if (!opened) s.BankItemForm.reset(new Wex_BankItemForm());
  s.BankItemForm->SetVisible(true);
  // A new form is always added; an existing one only when the handler no longer lists it (IndexOf
  // below 0), which avoids a second registration.
  if (qm_MenuHandler && (!opened || qm_MenuHandler->ZOrder.IndexOf(s.BankItemForm.get()) < 0))
    qm_MenuHandler->AddForm(s.BankItemForm.get());
}

void BankModule::EndBankUse() {
  const BankState& s = *state_;
  // Any one of the three is enough: a money result resets BankHandle alone and can leave a window
  // behind.
  if (s.BankHandle || s.BankItemForm || s.BankReciveObjForm) Wex_BankHandle::CloseBank();
}

void BankModule::HideBackpack() {
  const BankState& s = *state_;
  // The handle is kept after closing, so its existence does not mean the backpack is shown.
  if (s.BackHandle && s.BackHandle->Form->Visible) s.BackHandle->Close();
}

void BankModule::ReceiveBackNotice(uint8_t kind, FieldReader& notice) { HandleBackNotice(kind, notice); }

void BankModule::OpenPortableBank(int32_t slot) {
  OpenVIBank();
  // The bank's actions wear the item and check that it is still carried.
  BankState& s = *state_;
  s.PortableBankOpened = true;
  s.PortableBankSlot = slot;
}

void BankModule::OpenStrongBoxApplication() {
  EnsureManagedForm(state_->PelkApplyStrongBox).Show(TPelk_ApplyStrongBox::kApply);
}

void BankModule::OpenStrongBoxRentEnd() {
  EnsureManagedForm(state_->PelkApplyStrongBox).Show(TPelk_ApplyStrongBox::kStopRent);
}

void BankModule::OpenStrongBoxTake(uint16_t itemId, uint16_t word, uint8_t itemByte, const std::string& name) {
  TPelk_ApplyStrongBox& window = EnsureManagedForm(state_->PelkApplyStrongBox);
  window.SetEntry(itemId, word, itemByte, name);
  window.Show(TPelk_ApplyStrongBox::kTakeOne);
}

void BankModule::TakeStrongBoxQuantity(uint16_t itemId, uint16_t word, uint8_t itemByte, const std::string& name) {
  // Needs the window to exist already; unlike OpenStrongBoxTake, this neither makes nor shows one.
  state_->PelkApplyStrongBox->SetEntry(itemId, word, itemByte, name);
}

void BankModule::StrongBoxFeeQuoted(uint16_t itemId, int32_t fee, const std::string& name) {
  BankState& s = *state_;
  // A quote that arrives after the storage window has gone is dropped.
  if (s.PelkSaveStuffForm) s.PelkSaveStuffForm->FeeAnswer(itemId, fee, name);
}

void BankModule::OpenPorterStorage(uint8_t mode, bool modal) {
  TPelk_SaveStuffForm& window = EnsureManagedForm(state_->PelkSaveStuffForm);
  window.Open(mode);
  if (modal && qm_MenuHandler) qm_MenuHandler->SetModal(true, &window);
}

void BankModule::OpenBoxStorage(uint8_t box) {
  Tzor_SaveStuffForm& window = EnsureManagedForm(state_->ZorSaveStuffForm);
  window.Context = box;
  window.Open(0);
  RaiseServiceWindow(&window, &window);
}

bool BankModule::IsJewelBoxOpen() const { return state_->PelkJewelBox != nullptr; }

void BankModule::OpenJewelBox(const std::vector<JewelBoxRecord>& records) {
  BankState& s = *state_;
  // Keeps the contents already on display from being replaced.
  if (s.PelkJewelBox) return;
  EnsureManagedForm(s.PelkJewelBox).Open(records);
}

void BankModule::CloseJewelBox() {
  BankState& s = *state_;
  // Modality is released first, while the form pointer still exists to name the window.
  if (qm_MenuHandler && s.PelkJewelBox) qm_MenuHandler->SetModal(false, s.PelkJewelBox.get());
  FreeManagedForm(s.PelkJewelBox);
}

bool BankModule::AnswerStrongBoxQuantity(bool ok, int32_t quantity, uint16_t count, const std::string& name) {
  return StrongBoxQuantityAnswer(ok, quantity, count, name);
}

// The view owns no text, so the caller's data must last through the call; the same holds for the
// three operations below.
void BankModule::TakeFurnitureOpening(std::string_view rest) { FurnitureUseResult(rest); }

void BankModule::ShowFurnitureContents(std::string_view rest) { FurnitureContents(rest); }

void BankModule::TakeFurnitureStored(std::string_view rest) { FurnitureStored(rest); }

void BankModule::TakeFurnitureTaken(std::string_view rest) { FurnitureTaken(rest); }
