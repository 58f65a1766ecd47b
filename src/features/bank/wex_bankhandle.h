// The bank (钱庄): the state of one use of the bank, from the service chosen
// until the transaction ends, its money services (deposit, withdrawal,
// remittance), the contents list, taking items out and storing items, and
// the portable bank that opens the bank anywhere and wears with each use.
// The windows (Wex_BankReciveObjForm, Wex_BankItemForm) are made with the
// state and released with it.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "base/qm_wextime.h"

// One stored item kind: item id (0 = empty), count, second word, item byte.
struct BankItemRec {
  uint16_t ItemId = 0;
  uint32_t Count = 0;
  uint16_t Word = 0;
  uint8_t ItemByte = 0;
};

// One bag piece by its three values.
struct BankPiece {
  uint16_t ItemId = 0;
  uint16_t Word = 0;
  uint8_t ItemByte = 0;
  bool operator==(const BankPiece&) const = default;
};

class Wex_BankHandle {
 public:
  static constexpr int32_t kMaxRecords = 1001;
  static constexpr uint32_t kTakeGapMs = 1000;

  // Makes the two windows when they do not exist yet; mode -1, no records,
  // empty pending lists. Freeing the state releases the windows.
  Wex_BankHandle();
  ~Wex_BankHandle();
  Wex_BankHandle(const Wex_BankHandle&) = delete;
  Wex_BankHandle& operator=(const Wex_BankHandle&) = delete;

  // ---- money ------------------------------------------------------------------------
  // Deposit: asks the amount ("请输入存款金额"); the answer sends 0x21 0 when
  // the carried money covers it, else notes "您的钱不够喔" and ends the bank.
  void AskDeposit();
  void OnDepositAmount(bool ok, const std::string& text);
  // Withdrawal after a contents answer in money mode: asks 1..balance.
  void AskWithdrawAmount();
  void OnWithdrawAmount(bool ok, const std::string& text);
  // Remittance: the recipient's name, then the amount.
  void AskRemitName();
  void OnRemitName(bool ok, const std::string& text);
  void OnRemitAmount(bool ok, int32_t amount);

  // ---- withdrawal list ----------------------------------------------------------------
  // Keeps the records of a contents answer (already ordered); at most 1001.
  void SetRecords(const std::vector<BankItemRec>& records);
  // Fills the withdrawal list from the records and shows it modal; "您没有
  // 任何物品" when nothing is stored.
  void ShowItemList();
  // A left press on list row `row` (-1: none): one piece of its record.
  void TakeOne(int32_t row);
  // The answer of the take quantity dialog for RememberedRow.
  void OnTakeQuantity(bool ok, int32_t quantity);

  // ---- deposit -----------------------------------------------------------------------
  // Shows the deposit window modal.
  void OpenItemStore();
  // The pending pieces, kept in ascending order of the item byte (a new
  // piece goes after every piece whose byte is not greater).
  void AddPending(uint16_t itemId, uint16_t word, uint8_t itemByte);
  void ClearPending();
  size_t PendingCount() const { return PendingIds.size(); }
  BankPiece Pending(size_t i) const { return {PendingIds[i], PendingWords[i], PendingBytes[i]}; }
  // Refuses unstorable items ("此物品不可储存", pending emptied); otherwise
  // quotes the piece with 0x71. True when the quote was sent.
  bool AskStoreFee(uint16_t itemId, uint16_t word, uint8_t itemByte);
  // The fee answer (code 136): a yes/no for a single piece, else a quantity.
  void OnStoreFee(uint16_t itemId, uint32_t fee);
  void OnStoreQuantity(bool ok, int32_t quantity);
  // The yes/no of a store of `count` pieces: sends the first count pending
  // pieces as runs of equal item bytes and queues them for the results.
  void OnStoreConfirm(bool yes, int32_t count);

  // ---- shared ------------------------------------------------------------------------
  // Takes both windows off the screen, frees the state, hides the talk window.
  static void CloseBank();
  // The unsigned amount is at most the carried money.
  static bool HasMoneyFor(uint32_t amount);
  // A used slot of the third container holds a portable bank (48012, 48015).
  static bool HasPortableBank();
  // Before a request that moves money or items: uses the portable bank when
  // the bank was opened from it.
  static void WearPortableBank();
  // Every frame of a bank window: a portable bank that has gone closes the
  // bank with "方便袋随身钱庄已损坏". True when it closed.
  static bool CheckPortableBank();

  std::vector<uint16_t> PendingIds;
  std::vector<uint16_t> PendingWords;
  std::vector<uint8_t> PendingBytes;
  uint16_t QuotedId = 0;  // the item whose fee was asked (its name is noted)
  // What the next contents answer is for: -1 none, 0 money withdrawal,
  // 1 item withdrawal.
  int32_t QueryPurpose = -1;
  std::array<BankItemRec, kMaxRecords> Records{};
  int32_t RecordCount = 0;
  std::string Recipient;
  // The record chosen for a take with a typed quantity; -1 none.
  int32_t RememberedRow = -1;

 private:
  // Sends a take of `count` pieces of record `row` when it is a stored item,
  // wearing the portable bank first unless the caller has.
  bool SendTake(int32_t row, int32_t count, bool wear = true);
  std::string QuotedName() const;
};

// The bank state, made on first use.
Wex_BankHandle& BankHandleInstance();
// Takes the two bank windows off the screen; they are freed at the window
// manager's next tick.
void ReleaseBankWindows();

// A typed amount: decimal digits only, 1..2,147,483,647; otherwise -1.
int32_t ParseBankAmount(const std::string& text);
// Orders contents records as their texts: id, word, byte, count compared
// field by field as digit strings; identical records count once.
std::vector<BankItemRec> OrderBankRecords(std::vector<BankItemRec> records);
// A list row: the name padded to 15 bytes, " X ", the count.
std::string BankRowText(const std::string& name, uint32_t count);
