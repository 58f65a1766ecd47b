// The bank's received codes: money results (38), item results (39), the
// bank contents (40), the storage fee of an item (136) and the cabinet's
// messages (180/10..12); the belt bag's contents (184/177).
#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "features/bank/bank_received.h"
#include "base/qm_fieldreader.h"
#include "features/bank/bank_state.h"
#include "features/bank/drel_superpili.h"
#include "features/bank/wex_bankhandle.h"
#include "features/bank/wex_bankreciveobjform.h"
#include "features/npctalk/npctalk_module.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/requests/sender.h"
#include "protocol/requests/trade.h"
#include "ui/drel_form.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

constexpr size_t kBankDefaultByteOffset = 173;
constexpr size_t kBankItemNameCut = 87;

void BankSetMoney(int32_t money) {
  if (qm_Role1) qm_Role1->FMoney = static_cast<uint32_t>(money);
}

// Nothing stored: the withdrawal window goes and its list empties.
void BankHideEmptyList() {
  AddNote("您没有任何物品", 0);
  Wex_BankReciveObjForm* form = BankState::Of(BankModule::Get()).BankReciveObjForm.get();
  if (!form) return;
  if (qm_MenuHandler) qm_MenuHandler->RemoveForm(form);
  form->SetVisible(false);
  form->List->Clear();
}

}  // namespace

void OnBankMoney(const std::string& payload) {
  FieldReader r(payload, "bank money result (38)");
  const uint8_t kind = r.U8(0, "kind");
  const int32_t amount = r.NonNegativeI32(1, "amount");
  const int32_t money = r.NonNegativeI32(5, "money carried");
  const std::string name(kind == 2 || kind == 3 ? r.Rest(9, "name") : std::string_view());
  BankSetMoney(money);
  const std::string sum = std::to_string(amount);
  switch (kind) {
    case 0: AddNote("您已经成功存入" + sum + "元", 0); break;
    case 1: AddNote("您已经成功提出" + sum + "元", 0); break;
    case 2: AddNote("你已成功汇款给" + name + "  " + sum + "元，目前余额：" + std::to_string(money), 0); break;
    case 3: AddTalkLine("你收到" + name + "汇给你" + " " + sum + "元", 12, -1, false); break;
    default: break;
  }
  // A money result ends the use of the bank; its windows stay only as long
  // as a state is there to act on. A talk window opened meanwhile stays.
  BankState::Of(BankModule::Get()).BankHandle.reset();
}

// The medicine chest's item.
constexpr uint16_t kMedicineChestItem = 58099;

// A deposit's answer takes the pieces it names out of the bag (those on the
// quick-use bar when no other is left), tells, sets the money and empties the
// medicine chest deposited; a withdrawal's puts them in.
void OnBankItem(const std::string& payload) {
  FieldReader r(payload, "bank item result (39)");
  const uint8_t kind = r.U8(0, "kind");
  const uint16_t id = r.U16(1, "item id");
  const uint16_t word = r.U16(3, "item word");
  const uint16_t count = r.U16(5, "count");
  const int32_t money = r.NonNegativeI32(7, "money carried");
  const uint8_t storedByte = r.U8(11, "item byte");
  const std::string name = gamedata::ItemRecordOfId(id).Name();
  if (kind == 0) {
    // The medicine chest goes into the bank with its contents.
    if (id == kMedicineChestItem && qm_Role1) qm_Role1->ChestClear();
    for (int i = 0; qm_Role1 && i < count; ++i)
      if (!qm_Role1->RemoveItem(id, word, storedByte, 0)) qm_Role1->RemoveItem(id, word, storedByte, 20);
    // The pieces answered here wait for no store result.
    std::deque<BankPiece>& waiting = BankState::Of(BankModule::Get()).BankStoresSent;
    for (int i = 0; i < count; ++i) {
      const auto it = std::find(waiting.begin(), waiting.end(), BankPiece{id, word, storedByte});
      if (it == waiting.end()) break;
      waiting.erase(it);
    }
    AddTalkLine("钱庄老板:您的" + name + "已经成功存入钱庄", 10, -1, false);
    BankSetMoney(money);
  } else if (kind == 1) {
    AddTalkLine("钱庄老板:您已经成功提出" + name.substr(0, kBankItemNameCut), 10, -1, false);
    const uint8_t itemByte = gamedata::ItemRecordOfId(id).U8(kBankDefaultByteOffset);
    for (int i = 0; qm_Role1 && i < count; ++i) qm_Role1->AddItem(id, word, itemByte, 0);
    if (qm_MsgSender) SendBankQuery(*qm_MsgSender);
  }
}

void OnBankItemList(const std::string& payload) {
  Wex_BankHandle* bank = BankState::Of(BankModule::Get()).BankHandle.get();
  if (!bank) return;
  FieldReader r(payload, "bank contents (40)");
  const int32_t balance = r.NonNegativeI32(0, "bank balance");
  r.Skip(4);
  std::vector<BankItemRec> records;
  while (r.Remaining() >= 7) {
    BankItemRec rec;
    rec.ItemId = r.NextU16("item id");
    rec.Word = r.NextU16("item word");
    rec.ItemByte = r.NextU8("item byte");
    rec.Count = r.NextU16("count");
    records.push_back(rec);
  }
  if (BankState::Of(BankModule::Get()).BankReciveObjForm) BankState::Of(BankModule::Get()).BankReciveObjForm->List->Clear();
  BankState::Of(BankModule::Get()).BankBalance = balance;
  const size_t received = records.size();
  bank->SetRecords(OrderBankRecords(std::move(records)));
  // The bank keeps 1001 entries: a longer list ends the answer unshown.
  if (received > static_cast<size_t>(Wex_BankHandle::kMaxRecords))
    r.BadValue(4 + 7 * static_cast<size_t>(Wex_BankHandle::kMaxRecords), static_cast<int64_t>(received), "entry count");
  if (bank->QueryPurpose == 0) {
    if (BankState::Of(BankModule::Get()).BankBalance == 0) {
      AddNote("您在钱庄没有任何存款", 0);
      delete bank;
      // The conversation window an NPC's script may have left shown goes too.
      NpcTalkModule::Get().HideTalkWindow();
      return;
    }
    bank->AskWithdrawAmount();
  } else if (bank->QueryPurpose == 1) {
    if (BankState::Of(BankModule::Get()).BankStoredPieces == 0) return BankHideEmptyList();
    bank->ShowItemList();
  }
}

void OnBankStoreOffer(const std::string& payload) {
  FieldReader r(payload, "bank storage fee (136)");
  // Bytes 2..4 repeat the item's word and byte; the store sends what was
  // pressed.
  const uint16_t id = r.U16(0, "item id");
  const uint32_t fee = r.U32(5, "fee");
  BankHandleInstance().OnStoreFee(id, fee);
}

namespace {

// Code 180 sub-code 10: a cabinet's contents, in the order received.
void BankCabinetContents(const std::string& payload) {
  FieldReader r(payload, "cabinet contents (180/10)");
  if (r.U8(1, "refused") == 1) AddNote("你无权使用此柜", 0);
  r.Skip(2);
  std::vector<BankItemRec> records;
  while (r.Remaining() >= 6) {
    BankItemRec rec;
    rec.ItemId = r.NextU16("item id");
    rec.Word = r.NextU16("item word");
    rec.ItemByte = r.NextU8("item byte");
    rec.Count = r.NextU8("count");
    records.push_back(rec);
  }
  Wex_BankHandle& bank = BankHandleInstance();
  if (BankState::Of(BankModule::Get()).BankReciveObjForm) BankState::Of(BankModule::Get()).BankReciveObjForm->List->Clear();
  bank.SetRecords(records);
  if (BankState::Of(BankModule::Get()).BankStoredPieces == 0) return BankHideEmptyList();
  bank.ShowItemList();
}

// Code 180 sub-code 11: one stored piece leaves the bag, the oldest sent.
void BankStoreResult() {
  if (BankState::Of(BankModule::Get()).BankStoresSent.empty()) {
    AddNote("您已经成功存入", 0);
    return;
  }
  const BankPiece piece = BankState::Of(BankModule::Get()).BankStoresSent.front();
  BankState::Of(BankModule::Get()).BankStoresSent.pop_front();
  AddNote("您已经成功存入" + gamedata::ItemRecordOfId(piece.ItemId).Name(), 0);
  if (qm_Role1) qm_Role1->RemoveItem(piece.ItemId, piece.Word, piece.ItemByte, 0);
}

}  // namespace

// Code 180 sub-codes 10..12: the cabinet's contents, a store result and a
// take result.
void OnBankCabinet(const std::string& payload) {
  const uint8_t sub = FieldReader(payload, "cabinet message (180)").U8(0, "sub-code");
  if (sub == 10) BankCabinetContents(payload);
  else if (sub == 11) BankStoreResult();
  else AddNote("您已经成功提出", 0);
}

// 184/177: the belt bag's contents: records of u16 item id, u16 count and u8 item
// byte to the end; the window opens in the mode the bag menu remembered.
void OnBeltBagWindow(const std::string& rest) {
  FieldReader in(rest, "belt bag contents (184/177)");
  std::vector<TDrel_SuperPiLi::BagEntry> entries;
  while (in.Remaining() > 0) {
    TDrel_SuperPiLi::BagEntry e;
    e.ItemId = in.NextU16("item id");
    e.Count = in.NextU16("count");
    e.Byte = in.NextU8("item byte");
    entries.push_back(e);
  }
  const int32_t mode = NpcTalkModule::Get().ChoiceUserValue();
  OpenBeltBag(static_cast<uint8_t>(mode), entries);
}
