// The bank feature's state: its windows and records, kept by the feature's
// own files (its module's operations are what others call). Made once, by
// the module at start-up; tests reach it here.
#pragma once

#include <memory>

#include "features/bank/bank_module.h"
#include "features/bank/pelk_jewelbox.h"
#include "features/bank/pelk_storagewindows.h"
#include "features/bank/wex_bankhandle.h"
#include "features/bank/zor_playerbox.h"
#include "graphics/qm_menuhandler.h"

class TDrel_SuperPiLi;
class TPelk_VIBank;
class TPelk_VIBodyGuard;
class TPelk_VIExpress;
class Wex_BackHandle;
class Wex_BankItemForm;
class Wex_BankReciveObjForm;
class ZOR_PlayerBookHandle;
class ZOR_PlayerBookItemForm;

class BankState {
 public:
  // The state of the module in use (the one the program built, or a
  // test's fresh one), which owns it: only the feature's files reach it.
  BankState(const BankState&) = delete;
  BankState& operator=(const BankState&) = delete;

  static BankState& Of(BankModule& module) { return *module.state_; }

  BankState();

  // drel_superpili
  // The window while it is open (null otherwise).
  OwnedForm<TDrel_SuperPiLi> DrelSuperPiLi;

  // pelk_jewelbox
  // The box's contents as the server last listed them (kept with the role's
  // data while the window is open).
  std::array<JewelBoxItem, TPelk_JewelBox::kEntries> JewelBoxContents{};
  // The window while it is open (null otherwise).
  OwnedForm<TPelk_JewelBox> PelkJewelBox;

  // pelk_storagewindows
  OwnedForm<Tzor_SaveStuffForm> ZorSaveStuffForm;
  // The windows while they exist (null otherwise).
  OwnedForm<TPelk_ApplyStrongBox> PelkApplyStrongBox;
  // The quantity typed for a take-out of the strong box (mode 2).
  int32_t StrongBoxQuantity = 0;
  OwnedForm<TPelk_SaveStuffForm> PelkSaveStuffForm;
  // Set when the player picks an item from the strongbox window's pictures;
  // the porter storage window clears it.
  uint8_t StrongBoxItemPicked = 0;

  // pelk_viwindows
  // The windows while they are open (null otherwise).
  OwnedForm<TPelk_VIBank> VIBank;
  OwnedForm<TPelk_VIExpress> VIExpress;
  OwnedForm<TPelk_VIBodyGuard> VIBodyGuard;

  // wex_backhandle
  // The backpack (null until first used; kept for the game stage).
  std::unique_ptr<Wex_BackHandle> BackHandle;

  // wex_bankhandle
  // The bank state (null while the bank is not in use).
  std::unique_ptr<Wex_BankHandle> BankHandle;
  // The bank's values that outlive one state.
  // Money in the bank from the last contents answer (0..2,147,483,647).
  int32_t BankBalance = 0;
  // From the last contents answer: the sum of the counts, at most the record
  // count; 0 when nothing is stored.
  int32_t BankStoredPieces = 0;
  // The fee of one piece from the last quote.
  uint32_t BankStoreFee = 0;
  // The store in hand is of one piece (left press) or of a typed quantity.
  bool BankSinglePiece = false;
  // How many pieces a quantity store may take (0..255).
  int32_t BankQuantityLimit = 0;
  // At most one single-piece take per second, started with the bank state.
  WexTime BankTakeThrottle{};
  // The pieces sent for storing, oldest first: each store result takes the
  // front one out of the bag.
  std::deque<BankPiece> BankStoresSent{};
  // Set when the bank was opened from the portable bank item, with that
  // item's slot in the third container.
  bool PortableBankOpened = false;
  int32_t PortableBankSlot = 0;

  // wex_bankitemform
  // The deposit window; null while it does not exist.
  OwnedForm<Wex_BankItemForm> BankItemForm;

  // wex_bankreciveobjform
  // The withdrawal window (made with the first bank state; null before).
  OwnedForm<Wex_BankReciveObjForm> BankReciveObjForm;

  // zor_playerbook
  // The bookcase state and its window (null while none is open).
  std::unique_ptr<ZOR_PlayerBookHandle> PlayerBookHandle;
  OwnedForm<ZOR_PlayerBookItemForm> PlayerBookItemForm;

  // zor_playerbox
  // The furniture number in use (the last use result's).
  uint8_t HomeFurnitureNumber = 0;
  // The cupboard state and its window (null while none is open).
  std::unique_ptr<ZOR_PlayerBoxHandle> PlayerBoxHandle;
  OwnedForm<ZOR_PlayerBoxItemForm> PlayerBoxItemForm;
};
