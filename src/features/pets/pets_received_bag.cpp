// The items and money the own Q-pet carries (code 183 sub-codes 35, 36, 37
// and 39). Item records run to the end, 5 bytes each: word item id, word
// second word, byte. The records of the last put-on and take-off requests
// wait in the message builder until the server answers.
#include <string>

#include "base/qm_fieldreader.h"
#include "features/pets/pets_module.h"
#include "features/pets/pets_received.h"
#include "features/pets/pets_state.h"
#include "gamedata/item_table.h"
#include "protocol/qm_msgsender.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"
#include "world/rf_pet.h"

namespace {

struct PetBagRecord {
  uint16_t id = 0, word = 0;
  uint8_t byte = 0;
};

PetBagRecord NextPetBagRecord(FieldReader& r) {
  PetBagRecord rec;
  rec.id = r.NextU16("item id");
  rec.word = r.NextU16("item word");
  rec.byte = r.NextU8("item byte");
  return rec;
}

int32_t PetItemWeight(uint16_t id) { return gamedata::ItemRecordOfId(id).Weight(); }

// Every whole record of a pending list; the list is emptied.
template <class Each>
void UndoPendingPetItems(std::string& pending, Each each) {
  const std::string list = std::move(pending);
  pending.clear();
  FieldReader r(list, "pending pet items");
  while (r.Has(5)) {
    const PetBagRecord rec = NextPetBagRecord(r);
    each(rec);
  }
}

}  // namespace

// Sub-code 35: the whole bag anew; a bag item that finds no place is not weighed.
void OnPetBagList(const std::string& rest) {
  PetsState::Of(PetsModule::Get()).PetBag.Clear();
  FieldReader r(rest, "pet bag");
  while (r.Remaining() > 0) {
    const PetBagRecord rec = NextPetBagRecord(r);
    if (rec.id == 58205) {
      Tqm_Man* own = OwnMan();
      if (own && own->Pet) own->Pet->Backpack = 1;
    }
    if (PetBagEntry* e = PetsState::Of(PetsModule::Get()).PetBag.Bag.FirstEmpty()) {
      *e = PetBagEntry{rec.id, rec.word, rec.byte};
      PetsState::Of(PetsModule::Get()).PetBag.Load += PetItemWeight(rec.id);
    }
    if (PetBagEntry* e = PetsState::Of(PetsModule::Get()).PetBag.View.FirstEmpty()) *e = PetBagEntry{rec.id, rec.word, rec.byte};
  }
}

// Sub-code 36: items put on the pet. The pending put-on items come back
// into the player's bag first, then the confirmed ones leave it.
void OnItemsPutOnPet(HandlerContext& ctx, const std::string& rest) {
  if (rest.empty()) {
    AddNote("将物品放于宠物身上失败", 2);
    return;
  }
  if (ctx.Sender())
    UndoPendingPetItems(ctx.Sender()->PetText28, [](const PetBagRecord& rec) {
      if (qm_Role1) qm_Role1->AddItem(rec.id, rec.word, rec.byte, 0);
    });
  FieldReader r(rest, "items put on the pet");
  while (r.Remaining() > 0) {
    const PetBagRecord rec = NextPetBagRecord(r);
    PetsState::Of(PetsModule::Get()).PetBag.Load += PetItemWeight(rec.id);
    if (r.Remaining() == 0) AddNote("已成功将物品放于宠物身上", 2);
    if (qm_Role1) qm_Role1->RemoveItem(rec.id, rec.word, rec.byte, 0);
    PetsState::Of(PetsModule::Get()).PetBag.Add(rec.id, rec.word, rec.byte);
  }
}

// Sub-code 37: items taken from the pet. The pending take-off items leave
// the player's bag again first, then the confirmed ones come into it.
void OnItemsTakenFromPet(HandlerContext& ctx, const std::string& rest) {
  if (rest.empty()) {
    AddNote("将宠物身上物品取回失败", 2);
    return;
  }
  if (ctx.Sender())
    UndoPendingPetItems(ctx.Sender()->PetText29, [](const PetBagRecord& rec) {
      if (qm_Role1) qm_Role1->RemoveItem(rec.id, rec.word, rec.byte, 0);
    });
  FieldReader r(rest, "items taken from the pet");
  while (r.Remaining() > 0) {
    const PetBagRecord rec = NextPetBagRecord(r);
    PetsState::Of(PetsModule::Get()).PetBag.Load -= PetItemWeight(rec.id);
    if (qm_Role1) qm_Role1->AddItem(rec.id, rec.word, rec.byte, 0);
    PetsState::Of(PetsModule::Get()).PetBag.Remove(rec.id, rec.word, rec.byte);
    if (r.Remaining() == 0) AddNote("已成功从宠物身上取回物品", 2);
  }
}

// Sub-code 39: the role's and the pet's money after a transfer.
void OnPetMoney(const std::string& rest) {
  FieldReader r(rest, "pet money");
  const int32_t money = r.NonNegativeI32(0, "role money");
  const int32_t petMoney = r.NonNegativeI32(4, "pet money");
  if (qm_Role1) {
    qm_Role1->FMoney = static_cast<uint32_t>(money);
    qm_Role1->SetPetMoney(static_cast<uint32_t>(petMoney));
  }
  if (PetsModule::Get().HasPetBankWindow()) AddNote("宠物金额存取成功", 2);
}
