#include "features/pets/rf_pettradeform.h"

#include <algorithm>

#include "features/pets/rf_itemselectform.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_msgsender.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_role.h"

namespace {

// One record of a trade offer: item id, item value, item byte, 1.
std::string PetTradeRecord(uint16_t id, uint16_t word, uint8_t byte) {
  std::string r;
  r.push_back(static_cast<char>(id & 0xFF));
  r.push_back(static_cast<char>(id >> 8));
  r.push_back(static_cast<char>(word & 0xFF));
  r.push_back(static_cast<char>(word >> 8));
  r.push_back(static_cast<char>(byte));
  r.push_back(1);
  return r;
}

constexpr const char* kPetOwnerRefused = "拥有Q宝的交易方,无法使用此按钮!";

}  // namespace

Trf_PetTradeForm* PetTradeForm = nullptr;

void Trf_PetTradeForm::Start(uint8_t side) {
  Reset();
  Side = side;
  TradePending = 1;
  OwnConfirmation = 1;
  Visible = true;
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

void Trf_PetTradeForm::OfferOwnPet() {
  if (!qm_Role1) return;
  const uint32_t kind = qm_Role1->GetPetKind();
  if (kind == 0 || kind > 0xFFFF) return;
  const uint16_t id = static_cast<uint16_t>(kind);
  if (const RolePetRec* pet = qm_Role1->CurrentPet()) {
    Offered.Kind = pet->Kind;
    Offered.Tameness = pet->Tameness;
    Offered.Growth = pet->Growth;
  }
  if (qm_MsgSender) qm_MsgSender->SendPetTradeOffer(1, PetTradeRecord(id, 0, gamedata::ItemRecordOfId(id).U8(173)));
}

void Trf_PetTradeForm::ShowOffer(const Offer& offer) {
  Offered = offer;
  const uint8_t mood = offer.Mood;
  if (mood <= 100) Offered.Emotion = mood < 25 ? 3 : mood < 50 ? 4 : mood <= 75 ? 0 : 2;
}

void Trf_PetTradeForm::AddListedItem(uint16_t id, uint16_t word, uint8_t byte) {
  std::vector<ListedItem>& list = IsPetKind(id) ? PetList : ItemList;
  if (static_cast<int>(list.size()) >= kListCapacity) return;
  list.push_back({id, word, byte});
  if (!IsPetKind(id) && Side == 2 && qm_Role1) qm_Role1->RemoveItem(id, word, byte, 0);
}

void Trf_PetTradeForm::RemoveListedItem(uint16_t id, uint16_t word, uint8_t byte) {
  const auto it = std::find_if(ItemList.begin(), ItemList.end(), [&](const ListedItem& e) {
    return e.ItemId == id && e.Word == word && e.Byte == byte;
  });
  if (it == ItemList.end()) return;
  ItemList.erase(it);
  if (Side == 2 && qm_Role1) qm_Role1->AddItem(id, word, byte, 0);
}

int32_t Trf_PetTradeForm::ItemRows() const {
  const int32_t count = static_cast<int32_t>(ItemList.size());
  return count / 2 + (count % 2 != 0 ? 6 : 5);
}

void Trf_PetTradeForm::Complete() {
  TradePending = 1;
  if (!qm_Role1) return;
  Tqm_Role& role = *qm_Role1;
  const int64_t price = Price;
  if (Side == 1) {
    role.FMoney = static_cast<uint32_t>(std::clamp<int64_t>(role.FMoney + price, 0, UINT32_MAX));
    for (const ListedItem& e : ItemList)
      if (e.ItemId != 0 && !IsPetKind(e.ItemId)) role.AddItem(e.ItemId, e.Word, e.Byte, 0);
    ItemList.clear();
  } else if (Side == 2) {
    role.FMoney = static_cast<uint32_t>(std::clamp<int64_t>(role.FMoney - price, 0, UINT32_MAX));
    for (const ListedItem& e : PetList) role.AddItem(e.ItemId, e.Word, e.Byte, 0);
    PetList.clear();
  }
}

void Trf_PetTradeForm::Cancelled() {
  if (Side != 2) return;
  if (qm_Role1)
    for (const ListedItem& e : ItemList)
      if (e.ItemId != 0) qm_Role1->AddItem(e.ItemId, e.Word, e.Byte, 0);
  ItemList.clear();
}

void Trf_PetTradeForm::WithdrawItem(int32_t index) {
  if (Side != 2 || !OwnConfirmation || index < 0 || index >= static_cast<int32_t>(ItemList.size())) return;
  const ListedItem& e = ItemList[static_cast<size_t>(index)];
  if (e.ItemId != 0 && qm_MsgSender) qm_MsgSender->SendPetTradeOffer(2, PetTradeRecord(e.ItemId, e.Word, e.Byte));
}

void Trf_PetTradeForm::CloseClick() {
  if (qm_MsgSender) qm_MsgSender->SendPetTradeStep(0);
}

void Trf_PetTradeForm::ConfirmClick() {
  OwnConfirmation = 0;
  if (qm_MsgSender) qm_MsgSender->SendPetTradeStep(1);
}

void Trf_PetTradeForm::UnconfirmClick() {
  if (qm_MsgSender) qm_MsgSender->SendPetTradeStep(2);
}

void Trf_PetTradeForm::MoneyClick() {
  if (Side == 1) {
    AddNote(kPetOwnerRefused, 0);
    return;
  }
  if (!OwnConfirmation) return;
  AskText("请输入交易金额", 0, [](bool ok, int32_t number) {
    if (ok && qm_MsgSender) qm_MsgSender->SendPetTradeMoney(number);
  });
}

void Trf_PetTradeForm::ItemsClick() {
  if (Side == 1) return AddNote(kPetOwnerRefused, 0);
  EnsureManagedForm(ItemSelectForm).ShowForm();
}

void Trf_PetTradeForm::Reset() {
  TradePending = 0;
  OwnConfirmation = 0;
  PartnerConfirmed = 0;
  Price = 0;
  PetList.clear();
  ItemList.clear();
  Offered = Offer{};
}

void Trf_PetTradeForm::CloseForm() {
  Visible = false;
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, this);
}
