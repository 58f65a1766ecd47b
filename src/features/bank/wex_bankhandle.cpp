/*
 * Runs bank transactions as chains of dialogs and server answers, with one Wex_BankHandle holding
 * what must survive between the steps. Dialog callbacks capture no pointer to it: they look it up
 * in BankState when the answer comes, so an answer after the bank has ended finds no state to act
 * on. Storing goes from AddPending through AskStoreFee, OnStoreFee and perhaps OnStoreQuantity to
 * OnStoreConfirm, which sends the pieces. Taking goes from SetRecords and ShowItemList to
 * SendTake. Limits and money are checked before WearPortableBank, so a refused request costs no
 * use of the portable bank.
 */
#include "features/bank/wex_bankhandle.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "features/bank/bank_state.h"
#include "features/bank/wex_bankitemform.h"
#include "features/bank/wex_bankreciveobjform.h"
#include "features/npctalk/npctalk_module.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/trade.h"
#include "protocol/requests/work.h"
#include "ui/drel_form.h"
#include "ui/drel_textinputform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "ui/service_window.h"
#include "world/item_trade_rules.h"
#include "world/qm_role.h"

namespace {

constexpr uint16_t kBankPortableA = 48012;
constexpr uint16_t kBankPortableB = 48015;
// The largest count that survives the cast to the 16-bit count of an item request.
constexpr int32_t kBankCountMax = 65535;
constexpr int32_t kBankQuantityMax = 255;

// Hides the NPC conversation window (Tqm_TalkForm), which an NPC's script may
// still show when it ends in the service.
void BankHideTalk() {
  NpcTalkModule::Get().HideTalkWindow();
}

std::string BankItemName(uint16_t itemId) { return gamedata::ItemRecordOfId(itemId).Name(); }

// The fee question: name, the cost, the question.
std::string BankFeeQuestion(const std::string& name, uint64_t cost) {
  return name + " " + "此物品储存的费用共要" + std::to_string(cost) + "元" + "请问您愿意储存吗";
}

void BankAskStore(int32_t count, const std::string& text) {
  // The piece count travels through the dialog as its key and comes back as the count of
  // OnStoreConfirm. If the state has gone but the deposit window exists, the window just gets its
  // modal state back.
  AskOkCancel(count, text, [](uint8_t answer, int32_t key) {
    if (BankState::Of(BankModule::Get()).BankHandle)
      BankState::Of(BankModule::Get()).BankHandle->OnStoreConfirm(answer == 1, key);
    else if (BankState::Of(BankModule::Get()).BankItemForm && qm_MenuHandler)
      qm_MenuHandler->SetModal(true, BankState::Of(BankModule::Get()).BankItemForm.get());
  });
}

// Compares two decimal numbers as digit strings: the first differing
// digit decides, a prefix comes first.
int BankDigitsCompare(uint32_t a, uint32_t b) {
  // Text order differs from numeric order: 100 comes before 20, and 20 before 9. A list position
  // found by numeric comparison would be wrong.
  const std::string sa = std::to_string(a), sb = std::to_string(b);
  return sa.compare(sb) < 0 ? -1 : sa == sb ? 0 : 1;
}

}  // namespace

void ReleaseBankWindows() {
  CloseServiceWindow(BankState::Of(BankModule::Get()).BankReciveObjForm);
  CloseServiceWindow(BankState::Of(BankModule::Get()).BankItemForm);
}

Wex_BankHandle& BankHandleInstance() {
  // The owner pointer is filled after the constructor returns. Code reached from the constructor
  // must not call this function, or it would construct again without end.
  if (!BankState::Of(BankModule::Get()).BankHandle) BankState::Of(BankModule::Get()).BankHandle.reset(new Wex_BankHandle());
  return *BankState::Of(BankModule::Get()).BankHandle;
}

Wex_BankHandle::Wex_BankHandle() {
  // Windows that already exist are reused, so a new state can take over windows that are still
  // open.
  if (!BankState::Of(BankModule::Get()).BankReciveObjForm) BankState::Of(BankModule::Get()).BankReciveObjForm.reset(new Wex_BankReciveObjForm());
  if (!BankState::Of(BankModule::Get()).BankItemForm) BankState::Of(BankModule::Get()).BankItemForm.reset(new Wex_BankItemForm());
  BankState::Of(BankModule::Get()).BankItemForm->UpdateScrollRange();
  BankState::Of(BankModule::Get()).BankSinglePiece = false;
  // The take throttle starts with the state: a press within a second of
  // the bank's start is ignored.
  BankState::Of(BankModule::Get()).BankTakeThrottle = WexTime{};
  BankState::Of(BankModule::Get()).BankTakeThrottle.Start();
}

// The windows go with the state: no window is left to act on a state that
// a money result (or any other end) has freed.
Wex_BankHandle::~Wex_BankHandle() {
  // OnDepositAmount and OnWithdrawAmount delete the object directly while the owner still points
  // to it. Letting go here prevents a second free; on reset() the owner is already empty and the
  // test fails.
  if (BankState::Of(BankModule::Get()).BankHandle.get() == this) BankState::Of(BankModule::Get()).BankHandle.release();
  ReleaseBankWindows();
}

// ---- text helpers ---------------------------------------------------------------------

int32_t ParseBankAmount(const std::string& text) {
  // Ten digits are enough for the largest amount and keep the 64-bit sum far from overflow.
  // "2147483648" passes this test but fails the range test at the end; "007" gives 7; signs and
  // spaces are refused.
  if (text.empty() || text.size() > 10) return -1;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v >= 1 && v <= 2147483647 ? static_cast<int32_t>(v) : -1;
}

std::vector<BankItemRec> OrderBankRecords(std::vector<BankItemRec> records) {
  const auto less = [](const BankItemRec& a, const BankItemRec& b) {
    for (const auto& [x, y] : {std::pair<uint32_t, uint32_t>{a.ItemId, b.ItemId}, {a.Word, b.Word},
                               {a.ItemByte, b.ItemByte}, {a.Count, b.Count}}) {
      const int c = BankDigitsCompare(x, y);
      if (c != 0) return c < 0;
    }
    return false;
  };
  // Sorting puts identical records side by side, which std::unique needs to find them. Count is
  // one of the compared fields, so two records of the same item with counts 3 and 5 both stay,
  // while two with count 3 become one.
  std::stable_sort(records.begin(), records.end(), less);
  records.erase(std::unique(records.begin(), records.end(),
                            [&](const BankItemRec& a, const BankItemRec& b) { return !less(a, b) && !less(b, a); }),
                records.end());
  return records;
}

std::string BankRowText(const std::string& name, uint32_t count) {
  std::string row = name;
  // The padding counts bytes, not characters: a 6-byte name gets 9 spaces. A name longer than 15
  // bytes is not cut and pushes the count to the right.
  if (row.size() < 15) row.append(15 - row.size(), ' ');
  return row + " X " + std::to_string(count);
}

// ---- shared ---------------------------------------------------------------------------

void Wex_BankHandle::CloseBank() {
  // Freeing the state also releases the windows through the destructor; the other branch serves
  // windows that are open without a state. The function is static and touches no member, so it can
  // finish after the object is gone.
  if (BankState::Of(BankModule::Get()).BankHandle)
    BankState::Of(BankModule::Get()).BankHandle.reset();
  else ReleaseBankWindows();
  BankHideTalk();
}

// Without a role there is no money to compare, so the answer is false.
bool Wex_BankHandle::HasMoneyFor(uint32_t amount) { return qm_Role1 && amount <= qm_Role1->FMoney; }

bool Wex_BankHandle::HasPortableBank() {
  if (!qm_Role1) return false;
  const auto& bag = qm_Role1->Bags[2];
  // The clamp keeps the end of the scan within the container even if the slot count is negative or
  // too large.
  const int32_t used = std::clamp(qm_Role1->UsedSlots[2], 0, Tqm_Role::kContainerSlots);
  return std::any_of(bag.begin(), bag.begin() + used, [](const RoleItemRec& s) {
    return s.ItemId == kBankPortableA || s.ItemId == kBankPortableB;
  });
}

void Wex_BankHandle::WearPortableBank() {
  if (BankState::Of(BankModule::Get()).PortableBankOpened && qm_Role1) qm_Role1->UseItem(3, BankState::Of(BankModule::Get()).PortableBankSlot, 0);
}

bool Wex_BankHandle::CheckPortableBank() {
  if (!BankState::Of(BankModule::Get()).PortableBankOpened || HasPortableBank()) return false;
  // Cleared before closing, so that the next frame does not note the loss again.
  BankState::Of(BankModule::Get()).PortableBankOpened = false;
  AddNote("方便袋随身钱庄已损坏", 0);
  CloseBank();
  return true;
}

// ---- money ----------------------------------------------------------------------------

void Wex_BankHandle::AskDeposit() {
  BankHideTalk();
  AskTextPlain("请输入存款金额", [](bool ok, const std::string& text) {
    if (BankState::Of(BankModule::Get()).BankHandle) BankState::Of(BankModule::Get()).BankHandle->OnDepositAmount(ok, text);
  });
}

void Wex_BankHandle::OnDepositAmount(bool ok, const std::string& text) {
  if (!ok) return;
  const int32_t amount = ParseBankAmount(text);
  // An amount that cannot be read ends the step silently and leaves the bank open, unlike an
  // amount the player cannot pay.
  if (amount < 1) return;
  if (!HasMoneyFor(static_cast<uint32_t>(amount))) {
    AddNote("您的钱不够喔", 0);
    // The object no longer exists after this line, so the function must return without touching a
    // member. The destructor also takes the windows down.
    delete this;
    return;
  }
  WearPortableBank();
  if (qm_MsgSender) SendBankMoney(*qm_MsgSender, 0, amount);
}

void Wex_BankHandle::AskWithdrawAmount() {
  AskTextPlain("请输入金额 1.." + std::to_string(BankState::Of(BankModule::Get()).BankBalance), [](bool ok, const std::string& text) {
    if (BankState::Of(BankModule::Get()).BankHandle) BankState::Of(BankModule::Get()).BankHandle->OnWithdrawAmount(ok, text);
  });
  BankHideTalk();
}

void Wex_BankHandle::OnWithdrawAmount(bool ok, const std::string& text) {
  if (!ok) return;
  const int32_t amount = ParseBankAmount(text);
  if (amount < 1) return;
  // The balance can have changed since the question was asked, so the limit shown there is tested
  // again here.
  if (amount > BankState::Of(BankModule::Get()).BankBalance) {
    AddNote("您的存款不足", 0);
    delete this;
    return;
  }
  WearPortableBank();
  if (qm_MsgSender) SendBankMoney(*qm_MsgSender, 1, amount);
}

void Wex_BankHandle::AskRemitName() {
  // The name question with the friends' drop-down list.
  OpenDrelTextInput(2)->AskText("请输入对方姓名", [](bool ok, const std::string& text) {
    if (BankState::Of(BankModule::Get()).BankHandle) BankState::Of(BankModule::Get()).BankHandle->OnRemitName(ok, text);
  });
}

void Wex_BankHandle::OnRemitName(bool ok, const std::string& text) {
  if (!ok) return;
  // Kept in the state because the amount dialog hands back just a number; OnRemitAmount reads the
  // name from here.
  Recipient = text;
  if (Recipient.empty()) {
    AddNote("姓名不可为空白", 0);
    return;
  }
  AskText("请输入汇款金额", 0, [](bool answered, int32_t amount) {
    if (BankState::Of(BankModule::Get()).BankHandle) BankState::Of(BankModule::Get()).BankHandle->OnRemitAmount(answered, amount);
  });
}

void Wex_BankHandle::OnRemitAmount(bool ok, int32_t amount) {
  if (!ok || amount < 1 || Recipient.empty()) return;
  // Unlike a deposit, a remittance beyond the carried money leaves the state alive, so the player
  // can try again.
  if (!HasMoneyFor(static_cast<uint32_t>(amount))) {
    AddNote("您的钱不够喔", 0);
    return;
  }
  WearPortableBank();
  if (qm_MsgSender) SendBankRemit(*qm_MsgSender, amount, Recipient);
}

// ---- withdrawal list ------------------------------------------------------------------

void Wex_BankHandle::SetRecords(const std::vector<BankItemRec>& records) {
  // Clearing the whole array first keeps records of a longer earlier answer from staying behind
  // the new ones.
  Records.fill(BankItemRec{});
  RecordCount = static_cast<int32_t>(std::min<size_t>(records.size(), kMaxRecords));
  uint64_t sum = 0;
  for (int32_t i = 0; i < RecordCount; ++i) {
    Records[static_cast<size_t>(i)] = records[static_cast<size_t>(i)];
    sum += records[static_cast<size_t>(i)].Count;
  }
  // The sum is capped at the number of records: counts 5, 1 and 2 add up to 8 and give 3.
  // ShowItemList tests this value for zero, which it is when there are no records or their counts
  // are all 0.
  BankState::Of(BankModule::Get()).BankStoredPieces =
      static_cast<int32_t>(std::min<uint64_t>(sum, static_cast<uint64_t>(RecordCount)));
}

void Wex_BankHandle::ShowItemList() {
  Wex_BankReciveObjForm* form = BankState::Of(BankModule::Get()).BankReciveObjForm.get();
  if (!form) return;
  form->List->Clear();
  // Returns before the window is shown, so an empty bank gives a note and no empty list.
  if (BankState::Of(BankModule::Get()).BankStoredPieces == 0) {
    AddNote("您没有任何物品", 0);
    return;
  }
  // One line per record with none skipped, since SendTake uses the row number as the index into
  // Records.
  for (int32_t i = 0; i < RecordCount; ++i) {
    const BankItemRec& r = Records[static_cast<size_t>(i)];
    form->List->AddLine(BankRowText(BankItemName(r.ItemId), r.Count));
  }
  BankHideTalk();
  form->SetVisible(true);
  if (qm_MenuHandler) {
    if (qm_MenuHandler->ZOrder.IndexOf(form) < 0) qm_MenuHandler->AddForm(form);
    qm_MenuHandler->RemoveHideForm(form);
    qm_MenuHandler->SetModal(true, form);
  }
}

bool Wex_BankHandle::SendTake(int32_t row, int32_t count, bool wear) {
  // A row of -1, for a press beside the rows, ends here. The upper limit on count protects the
  // 16-bit cast below.
  if (row < 0 || row >= RecordCount || count < 1 || count > kBankCountMax) return false;
  const BankItemRec& r = Records[static_cast<size_t>(row)];
  if (r.ItemId == 0) return false;
  if (wear) WearPortableBank();
  if (qm_MsgSender) SendBankItem(*qm_MsgSender, 1, r.ItemId, r.Word, r.ItemByte, static_cast<uint16_t>(count));
  return true;
}

// The list's press has worn the portable bank already.
void Wex_BankHandle::TakeOne(int32_t row) { SendTake(row, 1, false); }

void Wex_BankHandle::OnTakeQuantity(bool ok, int32_t quantity) {
  // Uses the default of wear, so the portable bank is used here and not by the caller as in
  // TakeOne.
  if (ok) SendTake(RememberedRow, quantity);
  if (BankState::Of(BankModule::Get()).BankReciveObjForm) {
    // Runs after a cancel as well: the quantity dialog has held the modal state, and the list
    // needs it back together with its item descriptions.
    if (qm_MenuHandler && BankState::Of(BankModule::Get()).BankReciveObjForm->Visible)
      qm_MenuHandler->SetModal(true, BankState::Of(BankModule::Get()).BankReciveObjForm.get());
    BankState::Of(BankModule::Get()).BankReciveObjForm->List->ItemInfoEnabled = true;
  }
}

// ---- deposit --------------------------------------------------------------------------

void Wex_BankHandle::OpenItemStore() {
  Wex_BankItemForm* form = BankState::Of(BankModule::Get()).BankItemForm.get();
  if (!form) return;
  // The range is computed again at each opening, because the window outlives a single showing.
  form->UpdateScrollRange();
  form->SetVisible(true);
  if (qm_MenuHandler) {
    if (qm_MenuHandler->ZOrder.IndexOf(form) < 0) qm_MenuHandler->AddForm(form);
    qm_MenuHandler->RemoveHideForm(form);
    qm_MenuHandler->SetModal(true, form);
  }
  BankHideTalk();
}

void Wex_BankHandle::AddPending(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  // Finds the place behind all pieces with the same or a smaller byte: adding byte 1 to bytes 1, 3
  // gives position 1 and bytes 1, 1, 3. OnStoreConfirm relies on this order to find its runs. The
  // three lists describe one piece per index, so each insertion must use the same position.
  size_t at = 0;
  while (at < PendingBytes.size() && PendingBytes[at] <= itemByte) ++at;
  PendingIds.insert(PendingIds.begin() + static_cast<std::ptrdiff_t>(at), itemId);
  PendingWords.insert(PendingWords.begin() + static_cast<std::ptrdiff_t>(at), word);
  PendingBytes.insert(PendingBytes.begin() + static_cast<std::ptrdiff_t>(at), itemByte);
}

void Wex_BankHandle::ClearPending() {
  PendingIds.clear();
  PendingWords.clear();
  PendingBytes.clear();
}

bool Wex_BankHandle::AskStoreFee(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  const uint8_t tradeClass = gamedata::ItemRecordOfId(itemId).U8(176);
  // Any one of these tests is enough to refuse the item. The pending pieces are dropped with it,
  // so they cannot slip into the next store.
  if ((qm_GameSet && qm_GameSet->IsUnstorableItem(0, itemId)) || tradeClass == 10 || tradeClass == 11 ||
      !ItemMayBeStored(itemId, 1)) {
    AddNote("此物品不可储存", 0);
    ClearPending();
    return false;
  }
  QuotedId = itemId;
  if (qm_MsgSender) SendBackStoreItem(*qm_MsgSender, itemId, word, itemByte);
  return true;
}

std::string Wex_BankHandle::QuotedName() const { return BankItemName(QuotedId); }

void Wex_BankHandle::OnStoreFee(uint16_t itemId, uint32_t fee) {
  // The answer's own item id replaces the one remembered by AskStoreFee, so the name in the
  // questions matches the fee that was quoted.
  QuotedId = itemId;
  BankState::Of(BankModule::Get()).BankStoreFee = fee;
  const std::string name = QuotedName();
  // For a single piece the fee is already the total, so the quantity question is skipped.
  if (BankState::Of(BankModule::Get()).BankSinglePiece) return BankAskStore(1, BankFeeQuestion(name, fee));
  AskText("您将存入" + name + "  请输入数量 1.." + std::to_string(BankState::Of(BankModule::Get()).BankQuantityLimit), 0,
          [](bool ok, int32_t quantity) {
            if (BankState::Of(BankModule::Get()).BankHandle) BankState::Of(BankModule::Get()).BankHandle->OnStoreQuantity(ok, quantity);
          });
}

void Wex_BankHandle::OnStoreQuantity(bool ok, int32_t quantity) {
  // The modal state goes back to the deposit window before any check, so each early return below
  // leaves it usable.
  if (BankState::Of(BankModule::Get()).BankItemForm && qm_MenuHandler && BankState::Of(BankModule::Get()).BankItemForm->Visible)
    qm_MenuHandler->SetModal(true, BankState::Of(BankModule::Get()).BankItemForm.get());
  if (!ok || quantity == -1 || quantity == 0) return ClearPending();
  if (quantity < 0 || quantity > BankState::Of(BankModule::Get()).BankQuantityLimit) {
    AddNote("您没有那么多 " + QuotedName() + " 请重新输入", 0);
    return ClearPending();
  }
  // The 64-bit product cannot wrap: a fee of 3,000,000,000 for 2 pieces gives 6,000,000,000, which
  // the next test then catches.
  const uint64_t cost = static_cast<uint64_t>(BankState::Of(BankModule::Get()).BankStoreFee) * static_cast<uint64_t>(quantity);
  // A fee beyond 32 bits is no price to ask: the answer ends there.
  if (cost > UINT32_MAX) return;
  BankAskStore(quantity, BankFeeQuestion(QuotedName(), cost));
}

void Wex_BankHandle::OnStoreConfirm(bool yes, int32_t count) {
  if (BankState::Of(BankModule::Get()).BankItemForm && qm_MenuHandler && BankState::Of(BankModule::Get()).BankItemForm->Visible)
    qm_MenuHandler->SetModal(true, BankState::Of(BankModule::Get()).BankItemForm.get());
  if (!yes || count < 1 || count > kBankQuantityMax) return ClearPending();
  // Computed again from the stored fee and compared with the money at this moment, since the
  // player may have spent some while the question was open.
  const uint64_t cost = static_cast<uint64_t>(BankState::Of(BankModule::Get()).BankStoreFee) * static_cast<uint64_t>(count);
  if (!qm_Role1 || cost > qm_Role1->FMoney) {
    AddNote("您的钱不够喔", 0);
    return ClearPending();
  }
  // Never reads past the pending pieces, even if the count asked for is larger.
  const size_t n = std::min(static_cast<size_t>(count), PendingCount());
  size_t start = 0;
  // Sends one request per run of equal item bytes. For bytes 1, 1, 3 and a count of 3, the first
  // request covers 2 pieces and the second 1; with a count of 2 there is a single request. Id and
  // word are taken from the first piece of the run.
  while (start < n) {
    size_t end = start + 1;
    while (end < n && PendingBytes[end] == PendingBytes[start]) ++end;
    // True for the last run alone, so a store split into several requests uses the portable bank
    // once.
    if (end == n) WearPortableBank();
    const BankPiece first = Pending(start);
    if (qm_MsgSender)
      SendBankItem(*qm_MsgSender, 0, first.ItemId, first.Word, first.ItemByte, static_cast<uint16_t>(end - start));
    // Queued piece by piece, not run by run, so a run of 2 adds two elements.
    for (size_t i = start; i < end; ++i) BankState::Of(BankModule::Get()).BankStoresSent.push_back(Pending(i));
    start = end;
  }
  ClearPending();
}
