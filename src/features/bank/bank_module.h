#pragma once

// The bank, storage boxes, the strong box, the belt bag, the portable bank, logistics and escort
// windows.
// Depends on: escort, items, npctalk, services, skills, trade

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/module_slot.h"

class FieldReader;
struct JewelBoxRecord;

// The most a strong box take-out request carries (its quantity is one byte).
inline constexpr int32_t kStrongBoxTakeMax = 255;

// What the bank asks of the features built after it, which set it when they
// make their state. Unset, no furniture kind is known (0).
struct TBankHooks {
  // The kind of the furniture in the home's slot (1..8 cupboards, 9..16
  // bookcases), 0 when the home's list does not know it.
  std::function<int32_t(int32_t slot)> FurnitureKindOfSlot;
};
extern TBankHooks BankHooks;

// The feature's operations: what the rest of the program asks of it. Built
// by the shell at start-up (BuildModules) in the listed order; its state
// (features/bank/bank_state.h) is the feature's own.
class BankState;
class BankModule : public ModuleSlot<BankModule> {
 public:
  // ---- the shell's wiring ----
  // What the bank feature adds to the shared windows (ui/registries.h): the
  // command panel's system backpack command.
  // The shell registers them (WireSharedWindows).
  void AddUiEntries();

  BankModule();
  ~BankModule();

  // The deposit window shows (made and registered when there is none; one
  // already open is shown again).
  void ShowDeposit();
  // A use of the bank in hand (a state, the deposit or the withdrawal
  // window) ends with its windows.
  void EndBankUse();
  // The backpack, while it is shown, closes.
  void HideBackpack();
  // The small notices of the backpack (code 93 sub-code 1), read on from
  // the notice's reader: kind 1 the list of entries, 3 an entry collected.
  void ReceiveBackNotice(uint8_t kind, FieldReader& notice);

  // The bank's services at the counter: the deposit amount is asked, the
  // bank's contents are asked for a withdrawal of money (then the amount) or
  // of items (then the list), the deposit window shows, the remittance asks
  // the recipient's name.
  void AskDeposit();
  void AskMoneyWithdrawal();
  void AskItemWithdrawal();
  void OpenItemDeposit();
  void AskRemittance();

  // The portable bank's menu opens from the item in the given slot of the
  // third container.
  void OpenPortableBank(int32_t slot);

  // The strong box's window: to apply for a box, to end its rent.
  void OpenStrongBoxApplication();
  void OpenStrongBoxRentEnd();
  // A take of one piece of a strong box row: the window opens on the row.
  void OpenStrongBoxTake(uint16_t itemId, uint16_t word, uint8_t itemByte, const std::string& name);
  // A quantity was typed for a take: the open window takes the row.
  void TakeStrongBoxQuantity(uint16_t itemId, uint16_t word, uint8_t itemByte, const std::string& name);
  // The answer to the take-out quantity question of a stored entry (count
  // pieces stored, at most kStrongBoxTakeMax a request): 1..limit opens the
  // code window, more writes "您没有那么多 " name " 请重新输入"; a cancel, -1
  // or 0 return to the contents list. True when the code window opened.
  bool AnswerStrongBoxQuantity(bool ok, int32_t quantity, uint16_t count, const std::string& name);
  // The strong box's fee of an item: the storage window, while it is open,
  // asks its question.
  void StrongBoxFeeQuoted(uint16_t itemId, int32_t fee, const std::string& name);

  // The porter's storage window opens in the given mode; a modal one holds
  // the input until it closes.
  void OpenPorterStorage(uint8_t mode, bool modal);
  // The window where items are put into a storage box (0..2) opens on top.
  void OpenBoxStorage(uint8_t box);

  // The jewel box: open with its contents (a second opening while it is
  // open is ignored), and closed after a placing or a taking.
  bool IsJewelBoxOpen() const;
  void OpenJewelBox(const std::vector<JewelBoxRecord>& records);
  void CloseJewelBox();

  // The furniture answers of code 187 for the home's cupboards and
  // bookcases: an opening's result, the contents, a piece stored, a piece
  // taken.
  void TakeFurnitureOpening(std::string_view rest);
  void ShowFurnitureContents(std::string_view rest);
  void TakeFurnitureStored(std::string_view rest);
  void TakeFurnitureTaken(std::string_view rest);
 private:
  friend class BankState;
  // The feature's state, made with the module and freed with it.
  std::unique_ptr<BankState> state_;
};
