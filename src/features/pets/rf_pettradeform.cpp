#include "features/pets/rf_pettradeform.h"

#include <algorithm>

#include "graphics/qm_menuhandler.h"
#include "world/qm_role.h"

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
  const RolePetRec* pet = qm_Role1->CurrentPet();
  if (!pet) return;
  Offered.Kind = pet->Kind;
  Offered.Tameness = pet->Tameness;
  Offered.Growth = pet->Growth;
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

void Trf_PetTradeForm::Complete() {
  TradePending = 1;
  if (!qm_Role1) return;
  Tqm_Role& role = *qm_Role1;
  const int64_t price = Price;
  if (Side == 1) {
    role.FMoney = static_cast<uint32_t>(std::clamp<int64_t>(role.FMoney + price, 0, UINT32_MAX));
    for (const ListedItem& e : ItemList) role.AddItem(e.ItemId, e.Word, e.Byte, 0);
  } else if (Side == 2) {
    role.FMoney = static_cast<uint32_t>(std::clamp<int64_t>(role.FMoney - price, 0, UINT32_MAX));
  }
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
