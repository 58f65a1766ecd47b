// The Q-pet purchase and rename results and the Q-pet trade (code 183
// sub-codes 10, 11 and 27..31). The trade window keeps the trade's flags:
// while its trade-pending flag is set, the next purchase or abandon result
// reports the end of the trade instead.
#include <string>

#include "base/qm_fieldreader.h"
#include "features/pets/pets_received.h"
#include "features/pets/pets_state.h"
#include "features/pets/rf_pettradeform.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_gameset.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// The name of a known player; empty for an id the player manager does not hold.
std::string PetTraderName(int32_t id) {
  const Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr;
  return p ? p->GetName() : std::string();
}

// Takes the trade-pending flag: true when it was set (it is cleared).
bool TakePetTradePending() {
  if (!PetsState::Of(PetsModule::Get()).PetTradeForm || !PetsState::Of(PetsModule::Get()).PetTradeForm->TradePending) return false;
  PetsState::Of(PetsModule::Get()).PetTradeForm->TradePending = 0;
  return true;
}

}  // namespace

// Sub-code 10: the purchase (or trade-in) result and the role's money.
void OnPetBought(const std::string& rest) {
  FieldReader r(rest, "pet bought");
  r.Skip(1, "unused");
  const uint8_t result = r.NextU8("result");
  if (result != 1 && result != 2) {
    AddNote("", 0);
    return;
  }
  const int32_t money = r.NonNegativeI32(r.Position(), "money");
  if (result == 1 && qm_Role1) {
    for (int k = 1; k <= Tqm_Role::kPetCount; ++k) {
      RolePetRec& slot = qm_Role1->FPets[static_cast<size_t>(k - 1)];
      if (slot.State != 0) continue;
      slot.State = 1;
      qm_Role1->FPetIndex = static_cast<uint8_t>(k);
      break;
    }
  }
  if (qm_Role1) qm_Role1->FMoney = static_cast<uint32_t>(money);
  const bool trade = TakePetTradePending();
  if (result == 1) AddNote(trade ? "完成Q宝交易!" : "购买Q宝成功!", 2);
  else AddNote(trade ? "Q宝交易失败!" : "购买Q宝失败!", 1);
}

// Sub-code 11: the rename result; the name (at most 10 bytes) goes to the current pet.
void OnPetRenamed(const std::string& rest) {
  FieldReader r(rest, "pet renamed");
  const uint8_t result = r.NextU8("result");
  if (result == 1) {
    std::string name(r.Rest(1, "name").substr(0, 10));
    name = name.substr(0, name.find('\0'));
    if (qm_Role1) qm_Role1->SetPetName(name);
    AddNote("更改Q宝名称成功!", 0);
  } else if (result == 2) {
    AddNote("更改Q宝名称失败!", 0);
  } else {
    AddNote("", 0);
  }
}

// Sub-code 27: the trade opens, showing the offered pet (only while the
// settings admit Q-pet trade windows).
void OnPetTradeOpen(const std::string& rest) {
  if (!qm_GameSet || !qm_GameSet->PetTradeWindows()) return;
  FieldReader r(rest, "pet trade");
  const int32_t first = r.NonNegativeI32(r.Position(), "first trader");
  r.Skip(4);
  const int32_t second = r.NonNegativeI32(r.Position(), "second trader");
  r.Skip(4);
  Trf_PetTradeForm::Offer offer;
  offer.Tameness = r.NextU8("tameness");
  offer.Growth = static_cast<uint32_t>(r.NonNegativeI32(r.Position(), "growth"));
  r.Skip(4);
  offer.Satiety = r.NextU8("satiety");
  offer.Fatigue = r.NextU8("fatigue");
  offer.Learning = r.NextU8("learning");
  offer.Strength = r.NextU8("strength");
  offer.Stamina = r.NextU8("stamina");
  offer.Speed = r.NextU8("speed");
  offer.Mood = r.NextU8("mood");
  offer.Sick = r.NextU8("sickness");
  offer.GrowthPoints = r.NextU8("growth points");
  offer.Kind = r.NextU16("kind");
  offer.FirstTrader = PetTraderName(first);
  offer.SecondTrader = PetTraderName(second);
  EnsureManagedForm(PetsState::Of(PetsModule::Get()).PetTradeForm);
  const bool own = first == OwnManOrRoleId();
  PetsState::Of(PetsModule::Get()).PetTradeForm->Start(own ? 1 : 2);
  if (own) PetsState::Of(PetsModule::Get()).PetTradeForm->OfferOwnPet();
  PetsState::Of(PetsModule::Get()).PetTradeForm->ShowOffer(offer);
}

// Sub-code 28: items listed in (mode 1) or taken out of (mode 2) the trade.
void OnPetTradeItems(const std::string& rest) {
  FieldReader r(rest, "pet trade items");
  r.NonNegativeI32(0, "trader");
  r.Skip(4);
  const uint8_t mode = r.NextU8("mode");
  while (r.Remaining() > 0) {
    const uint16_t id = r.NextU16("item id");
    const uint16_t word = r.NextU16("item word");
    const uint8_t byte = r.NextU8("item byte");
    r.Skip(1, "unused");
    if (!PetsState::Of(PetsModule::Get()).PetTradeForm) continue;
    if (mode == 1)
      PetsState::Of(PetsModule::Get()).PetTradeForm->AddListedItem(id, word, byte);
    else if (mode == 2)
      PetsState::Of(PetsModule::Get()).PetTradeForm->RemoveListedItem(id, word, byte);
  }
}

// Sub-code 29: the trade price.
void OnPetTradeMoney(const std::string& rest) {
  FieldReader r(rest, "pet trade money");
  r.NonNegativeI32(0, "trader");
  const int32_t price = r.I32(4, "price");
  if (PetsState::Of(PetsModule::Get()).PetTradeForm) PetsState::Of(PetsModule::Get()).PetTradeForm->SetPrice(price);
}

// Sub-code 30: the trade is done: applied to the own role, the window closes.
void OnPetTradeDone(const std::string&) {
  if (PetsState::Of(PetsModule::Get()).PetTradeForm) {
    PetsState::Of(PetsModule::Get()).PetTradeForm->Complete();
    PetsState::Of(PetsModule::Get()).PetTradeForm->CloseForm();
  }
  AddNote("完成Q宝交易!", 2);
}

// Sub-code 31: the trade's status; 0..3 name a player.
void OnPetTradeState(const std::string& rest) {
  FieldReader r(rest, "pet trade state");
  const uint8_t status = r.NextU8("status");
  if (status > 4) return;
  if (status == 4) {
    AddNote("对方可拥有的Q宝数量已满,无法进行Q宝交易", 0);
    return;
  }
  const int32_t id = r.I32(1, "player id");
  const std::string name = PetTraderName(id);
  switch (status) {
    case 0:
      if (PetsState::Of(PetsModule::Get()).PetTradeForm) {
        PetsState::Of(PetsModule::Get()).PetTradeForm->Cancelled();
        PetsState::Of(PetsModule::Get()).PetTradeForm->Reset();
        PetsState::Of(PetsModule::Get()).PetTradeForm->CloseForm();
      }
      AddNote("交易取消", 0);
      break;
    case 1:
      if (!PetsState::Of(PetsModule::Get()).PetTradeForm || id == OwnManOrRoleId()) return;
      PetsState::Of(PetsModule::Get()).PetTradeForm->OwnConfirmation = 0;
      PetsState::Of(PetsModule::Get()).PetTradeForm->PartnerConfirmed = 1;
      AddNote(name + "已经确认交易", 0);
      break;
    case 2:
      // The buyer's listed items come back; the window stays open as it was.
      // The trade no longer waits for its end, so the next purchase result
      // reads as a purchase.
      if (PetsState::Of(PetsModule::Get()).PetTradeForm) {
        PetsState::Of(PetsModule::Get()).PetTradeForm->Cancelled();
        PetsState::Of(PetsModule::Get()).PetTradeForm->TradePending = 0;
      }
      AddNote("Server取消交易", 0);
      break;
    case 3:
      if (!PetsState::Of(PetsModule::Get()).PetTradeForm) return;
      PetsState::Of(PetsModule::Get()).PetTradeForm->OwnConfirmation = 1;
      PetsState::Of(PetsModule::Get()).PetTradeForm->PartnerConfirmed = 0;
      AddNote(name + "已经取消交易", 0);
      break;
  }
}
