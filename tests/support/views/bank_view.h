// What a test looks at of the bank module in use (the one the test's
// fresh modules built), and what it puts in place that no message reaches
// in a unit test.
#pragma once

#include <memory>
#include <utility>

#include "features/bank/bank_module.h"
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
#include "graphics/qm_menuhandler.h"
#include "support/views/hand_over.h"

class BankView {
 public:
  explicit BankView(BankModule& module = BankModule::Get()) : state_(BankState::Of(module)) {}

  // ---- what a test looks at ----
  // The backpack state while there is one, else null.
  Wex_BackHandle* BackHandle() const { return state_.BackHandle.get(); }
  // The money in the bank from the last contents answer.
  int32_t BankBalance() const { return state_.BankBalance; }
  // The bank state (kept while the bank is in use) while there is one, else null.
  Wex_BankHandle* BankHandle() const { return state_.BankHandle.get(); }
  // The bank's deposit window while there is one, else null.
  Wex_BankItemForm* BankItemForm() const { return state_.BankItemForm.get(); }
  // How many pieces a quantity store may take.
  int32_t BankQuantityLimit() const { return state_.BankQuantityLimit; }
  // The bank's withdrawal window while there is one, else null.
  Wex_BankReciveObjForm* BankReciveObjForm() const { return state_.BankReciveObjForm.get(); }
  // The fee of one piece from the last quote.
  uint32_t BankStoreFee() const { return state_.BankStoreFee; }
  // The pieces stored, from the last contents answer.
  int32_t BankStoredPieces() const { return state_.BankStoredPieces; }
  // The pieces sent for storing, oldest first: each store result takes the
  // front one out of the bag.
  const std::deque<BankPiece>& BankStoresSent() const { return state_.BankStoresSent; }
  // The belt bag window while there is one, else null.
  TDrel_SuperPiLi* DrelSuperPiLi() const { return state_.DrelSuperPiLi.get(); }
  // The furniture number of the last use result.
  uint8_t HomeFurnitureNumber() const { return state_.HomeFurnitureNumber; }
  // The box's contents as the server last listed them (kept with the role's
  // data while the window is open).
  const std::array<JewelBoxItem, TPelk_JewelBox::kEntries>& JewelBoxContents() const { return state_.JewelBoxContents; }
  // The strongbox's password window while there is one, else null.
  TPelk_ApplyStrongBox* PelkApplyStrongBox() const { return state_.PelkApplyStrongBox.get(); }
  // The jewel box window while there is one, else null.
  TPelk_JewelBox* PelkJewelBox() const { return state_.PelkJewelBox.get(); }
  // The porter storage window while there is one, else null.
  TPelk_SaveStuffForm* PelkSaveStuffForm() const { return state_.PelkSaveStuffForm.get(); }
  // The bookcase state while there is one, else null.
  ZOR_PlayerBookHandle* PlayerBookHandle() const { return state_.PlayerBookHandle.get(); }
  // The bookcase window while there is one, else null.
  ZOR_PlayerBookItemForm* PlayerBookItemForm() const { return state_.PlayerBookItemForm.get(); }
  // The cupboard state while there is one, else null.
  ZOR_PlayerBoxHandle* PlayerBoxHandle() const { return state_.PlayerBoxHandle.get(); }
  // The cupboard window while there is one, else null.
  ZOR_PlayerBoxItemForm* PlayerBoxItemForm() const { return state_.PlayerBoxItemForm.get(); }
  // Whether the bank was opened from the portable bank item.
  bool PortableBankOpened() const { return state_.PortableBankOpened; }
  // The portable bank item's slot in the third container.
  int32_t PortableBankSlot() const { return state_.PortableBankSlot; }
  // The quantity typed for a take-out of the strongbox.
  int32_t StrongBoxQuantity() const { return state_.StrongBoxQuantity; }
  // The portable bank window while there is one, else null.
  TPelk_VIBank* VIBank() const { return state_.VIBank.get(); }
  // The portable escort agency window while there is one, else null.
  TPelk_VIBodyGuard* VIBodyGuard() const { return state_.VIBodyGuard.get(); }
  // The portable logistics window while there is one, else null.
  TPelk_VIExpress* VIExpress() const { return state_.VIExpress.get(); }
  // The second storage's window while there is one, else null.
  Tzor_SaveStuffForm* ZorSaveStuffForm() const { return state_.ZorSaveStuffForm.get(); }

  // ---- what a test puts in place ----
  // The backpack state freed.
  void FreeBackHandle() { state_.BackHandle.reset(); }
  // The bank state (kept while the bank is in use) freed.
  void FreeBankHandle() { state_.BankHandle.reset(); }
  // The bank's deposit window freed (it leaves the window manager first).
  void FreeBankItemForm() { state_.BankItemForm.reset(); }
  // The bank's withdrawal window freed (it leaves the window manager first).
  void FreeBankReciveObjForm() { state_.BankReciveObjForm.reset(); }
  // The pieces sent for storing, oldest first, as a test sets it.
  void SetBankStoresSent(std::deque<BankPiece> value) { state_.BankStoresSent = std::move(value); }
  // The belt bag window freed (it leaves the window manager first).
  void FreeDrelSuperPiLi() { state_.DrelSuperPiLi.reset(); }
  // The furniture number of the last use result, as a test sets it.
  void SetHomeFurnitureNumber(uint8_t value) { state_.HomeFurnitureNumber = value; }
  // The jewel box's contents as the server last listed them, for a test to fill in as the
  // server's messages would.
  std::array<JewelBoxItem, TPelk_JewelBox::kEntries>& ArrangeJewelBoxContents() { return state_.JewelBoxContents; }
  // The strongbox's password window made when there is none and registered with the window manager.
  TPelk_ApplyStrongBox& EnsurePelkApplyStrongBox() { return EnsureManagedForm(state_.PelkApplyStrongBox); }
  // The strongbox's password window freed (it leaves the window manager first).
  void FreePelkApplyStrongBox() { state_.PelkApplyStrongBox.reset(); }
  // The jewel box window freed (it leaves the window manager first).
  void FreePelkJewelBox() { state_.PelkJewelBox.reset(); }
  // The porter storage window put in place, made by the test: the module's from then on.
  TPelk_SaveStuffForm& PlacePelkSaveStuffForm(std::unique_ptr<TPelk_SaveStuffForm> made) {
    return test_views::HandOver(state_.PelkSaveStuffForm, std::move(made));
  }
  // The porter storage window freed (it leaves the window manager first).
  void FreePelkSaveStuffForm() { state_.PelkSaveStuffForm.reset(); }
  // The bookcase state put in place, made by the test: the module's from then on.
  ZOR_PlayerBookHandle& PlacePlayerBookHandle(std::unique_ptr<ZOR_PlayerBookHandle> made) {
    return test_views::HandOver(state_.PlayerBookHandle, std::move(made));
  }
  // The bookcase window freed (it leaves the window manager first).
  void FreePlayerBookItemForm() { state_.PlayerBookItemForm.reset(); }
  // The cupboard state put in place, made by the test: the module's from then on.
  ZOR_PlayerBoxHandle& PlacePlayerBoxHandle(std::unique_ptr<ZOR_PlayerBoxHandle> made) {
    return test_views::HandOver(state_.PlayerBoxHandle, std::move(made));
  }
  // The cupboard window freed (it leaves the window manager first).
  void FreePlayerBoxItemForm() { state_.PlayerBoxItemForm.reset(); }
  // Whether the bank was opened from the portable bank item, as a test sets it.
  void SetPortableBankOpened(bool value) { state_.PortableBankOpened = value; }
  // The quantity typed for a take-out of the strongbox, as a test sets it.
  void SetStrongBoxQuantity(int32_t value) { state_.StrongBoxQuantity = value; }
  // The portable bank window freed (it leaves the window manager first).
  void FreeVIBank() { state_.VIBank.reset(); }
  // The portable escort agency window freed (it leaves the window manager first).
  void FreeVIBodyGuard() { state_.VIBodyGuard.reset(); }
  // The portable logistics window freed (it leaves the window manager first).
  void FreeVIExpress() { state_.VIExpress.reset(); }
  // The second storage's window put in place, made by the test: the module's from then on.
  Tzor_SaveStuffForm& PlaceZorSaveStuffForm(std::unique_ptr<Tzor_SaveStuffForm> made) {
    return test_views::HandOver(state_.ZorSaveStuffForm, std::move(made));
  }

 private:
  BankState& state_;
};
