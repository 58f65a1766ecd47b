#include "features/pets/zor_petbankform.h"

#include <algorithm>

#include "features/pets/qm_petbag.h"
#include "features/trade/item_trade_rules.h"
#include "gamedata/item_table.h"
#include "graphics/kits/pya_util.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_msgsender.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

Tzor_PetBankForm* PetBankForm = nullptr;

namespace {

int32_t PetBankWeight(uint16_t id) { return gamedata::ItemRecordOfId(id).Weight(); }

bool PetNeverTakes(uint16_t id) {
  static constexpr uint16_t kSingle[] = {28019, 28032, 28041, 28062, 35053, 40322, 40781, 40840, 40916, 43086};
  if (std::find(std::begin(kSingle), std::end(kSingle), id) != std::end(kSingle)) return true;
  return (id >= 38101 && id <= 38105) || (id >= 45018 && id <= 45027) || (id >= 48005 && id <= 48009);
}

bool IsBookItem(uint16_t id) {
  return (id >= 33553 && id <= 33557) || (id >= 33624 && id <= 33635) || (id >= 56001 && id <= 56999) ||
         (id >= 57001 && id <= 57699) || (id >= 57701 && id <= 57999);
}

bool SameMove(const Rrf_ItemType& a, const Rrf_ItemType& b) {
  return a.ItemId == b.ItemId && a.Word == b.Word && a.Byte == b.Byte;
}

std::string PetBankPayload(const std::vector<Rrf_ItemType>& list) {
  std::string s;
  for (const Rrf_ItemType& e : list) {
    if (e.ItemId == 0) continue;
    for (uint16_t v : {e.ItemId, e.Word}) {
      s.push_back(static_cast<char>(v & 0xFF));
      s.push_back(static_cast<char>(v >> 8));
    }
    s.push_back(static_cast<char>(e.Byte));
  }
  return s;
}

}  // namespace

void Tzor_PetBankForm::ShowForm(const Tqm_PetBag& bag) {
  Items = {};
  PutList.clear();
  TakeList.clear();
  ItemCount = 0;
  PetLoad = 0;
  RoleLoad = qm_Role1 ? static_cast<int32_t>(qm_Role1->GetLoad()) : 0;
  LoadPetBag(bag);
  Withdraw = 0;
  Deposit = 1;
  Visible = true;
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

void Tzor_PetBankForm::LoadPetBag(const Tqm_PetBag& bag) {
  for (int c = 0; c < kColumns; ++c)
    for (int r = 0; r < kRows; ++r) {
      const PetBagEntry& e = bag.Bag.Entries[static_cast<size_t>(c)][static_cast<size_t>(r)];
      Rrf_ItemType& slot = Items[static_cast<size_t>(c * kRows + r)];
      slot = Rrf_ItemType{};
      slot.ItemId = e.ItemId;
      slot.Word = e.Word;
      slot.Byte = e.Byte;
      if (e.ItemId == 0) continue;
      ++ItemCount;
      PetLoad += PetBankWeight(e.ItemId);
    }
}

bool Tzor_PetBankForm::PetHoldsBackpack() const {
  return std::any_of(Items.begin(), Items.end(), [](const Rrf_ItemType& e) { return e.ItemId == kPetBackpack; });
}

void Tzor_PetBankForm::PutItem(int tab, int index) {
  if (!qm_Role1 || tab < 1 || tab > 4 || index < 0 || index >= Tqm_Role::kContainerSlots) return;
  Tqm_Role& role = *qm_Role1;
  const RoleItemRec item = role.Slot(tab, index);
  if (item.ItemId == 0) return;  // an empty place offers nothing to give
  const int32_t maxLoad = role.GetPetMaxLoad(PetHoldsBackpack());
  if (maxLoad <= PetLoad) return AddNote("宠物无足够负重！", 2);
  if (role.GetPetSick()) return AddNote("宠物生病了无法帮你背负物品！", 2);
  if (role.GetPetFatigue() >= 201) return AddNote("宠物太累了无法帮你背负物品！", 2);
  if (role.GetPetEmotion() == 4) return AddNote("宠物难过中无法帮你背负物品！", 2);
  const uint16_t id = item.ItemId;
  if (tab == 3) {
    if (id == kPetBackpack && ItemCount >= 1) return AddNote("放入宠物背包失败,请先清空宠物身上其他物品", 0);
    if (id == 48012 || id == 48013 || id == 48015) return;
    if (id == 40943 && role.HasBeltItems()) return AddNote("请先卸下霹雳腰包上的东西", 0);
  }
  if (!ItemMayBeStored(id, 0)) return AddNote("此物品不可存放", 0);
  if (PetNeverTakes(id)) return AddNote("此物品不可储存", 0);
  if (ItemCount >= kPlaces) return;
  if (IsBookItem(id)) return AddNote("秘笈手札只能存放于书柜", 0);
  const int32_t weight = PetBankWeight(id);
  if (maxLoad < weight + PetLoad) return AddNote("宠物负重量不足", 2);
  if (tab == 3 && id == kPetBackpack && PetHoldsBackpack()) return AddNote("宠物身上已背背包", 2);
  if (ItemAlreadyActivated(id, item.Word, item.ItemByte)) return;
  AddToPet(id, item.Word, 0, item.ItemByte);
  role.RemoveItem(id, item.Word, item.ItemByte, 0);
}

void Tzor_PetBankForm::AddToPet(uint16_t id, uint16_t word, uint8_t lastByte, uint8_t byte) {
  Rrf_ItemType rec;
  rec.ItemId = id;
  rec.Word = word;
  rec.Byte = byte;
  rec.LastByte = lastByte;
  PutList.push_back(rec);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      Rrf_ItemType& slot = Items[static_cast<size_t>(c * kRows + r)];
      if (slot.ItemId != 0) continue;
      slot = rec;
      r = kRows;
      break;
    }
  const int32_t weight = PetBankWeight(id);
  PetLoad += weight;
  RoleLoad -= weight;
  ++ItemCount;
}

void Tzor_PetBankForm::TakeItem(int column, int row) {
  if (!qm_Role1 || column < 0 || column >= kColumns || row < 0 || row >= kRows) return;
  Tqm_Role& role = *qm_Role1;
  Rrf_ItemType& slot = Items[static_cast<size_t>(column * kRows + row)];
  if (slot.ItemId == 0) return;  // an empty place holds nothing to take
  if (ItemCount > 1 && slot.ItemId == kPetBackpack) {
    AddNote("取下宠物背包失败,请先清空宠物身上其他物品", 2);
    UndoMoves();
    CloseForm();
    return;
  }
  if (role.GetItemTotal() >= 300) return AddNote("空间不足", 2);
  const int32_t weight = PetBankWeight(slot.ItemId);
  if (role.GetMaxLoad() < weight + RoleLoad) return AddNote("玩家负重量不足", 2);
  --ItemCount;
  PetLoad -= weight;
  RoleLoad += weight;
  role.AddItem(slot.ItemId, slot.Word, slot.Byte, 0);
  TakeList.push_back(slot);
  slot = Rrf_ItemType{};
}

void Tzor_PetBankForm::PairMoves() {
  for (Rrf_ItemType& take : TakeList) {
    if (take.ItemId == 0) continue;
    for (Rrf_ItemType& put : PutList) {
      if (put.ItemId == 0 || !SameMove(take, put)) continue;
      take = Rrf_ItemType{};
      put = Rrf_ItemType{};
      break;
    }
  }
}

void Tzor_PetBankForm::Confirm() {
  if (!PutList.empty() || !TakeList.empty()) {
    PairMoves();
    const std::string take = PetBankPayload(TakeList);
    const std::string put = PetBankPayload(PutList);
    if (qm_MsgSender) {
      if (!take.empty()) qm_MsgSender->SendMsg97TextOrAmount(29, take, 0);
      if (!put.empty()) qm_MsgSender->SendMsg97TextOrAmount(28, put, 0);
    }
  }
  CloseForm();
}

void Tzor_PetBankForm::UndoMoves() {
  if (PutList.empty() && TakeList.empty()) return;
  PairMoves();
  if (qm_Role1) {
    for (const Rrf_ItemType& e : TakeList)
      if (e.ItemId != 0) qm_Role1->RemoveItem(e.ItemId, e.Word, e.Byte, 0);
    for (const Rrf_ItemType& e : PutList)
      if (e.ItemId != 0) qm_Role1->AddItem(e.ItemId, e.Word, e.Byte, 0);
  }
  PutList.clear();
  TakeList.clear();
}

void Tzor_PetBankForm::CloseForm() {
  PutList.clear();
  TakeList.clear();
  Visible = false;
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, this);
}

int64_t PlayerMoneyCap(uint8_t figure, uint16_t tradeLevel) {
  const bool trader = (figure >= 11 && figure <= 18) || (figure >= 138 && figure <= 145);
  if (trader && tradeLevel >= 10) return static_cast<int64_t>(tradeLevel / 10) * 100000000;
  return 6000000;
}

PetMoneyOutcome ConfirmPetMoney(const std::string& text, bool withdraw, uint32_t playerMoney, uint32_t petMoney,
                                int64_t playerCap) {
  PetMoneyOutcome out;
  if (text.empty()) {
    out.Note = "请输入正确数字";
    return out;
  }
  if (text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return out;
  const int64_t amount = std::stoll(text);
  if (withdraw) {
    if (static_cast<int64_t>(playerMoney) + amount > playerCap) out.Note = "玩家金额上限已满";
    else if (petMoney < amount) out.Note = "宠物身上无那么多金额！";
  } else {
    if (static_cast<int64_t>(petMoney) + amount > kPetMoneyCap) out.Note = "宠物金额上限已满";
    else if (playerMoney < amount) out.Note = "玩家身上无足够金额！";
  }
  if (!out.Note.empty()) return out;
  out.Closes = true;
  if (amount != 0 && qm_MsgSender) {
    qm_MsgSender->SendMsg97TextOrAmount(withdraw ? 32 : 31, "", static_cast<int32_t>(amount));
    out.Sent = true;
  }
  return out;
}
