// The own role's current mercenary, mirrored into the own player's record,
// and the pet values the windows and the map events read.
#include <algorithm>

#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// The own player's record (null without the player table or the record).
Tqm_Player* OwnFollowerRecord(const Tqm_Role& role) {
  // Looked up by character id on each call, so no pointer to the record is kept between calls.
  return qm_PlayerManager ? qm_PlayerManager->Find(static_cast<int32_t>(role.FCharacterId)) : nullptr;
}

}  // namespace

// The index counts from 1: 2 selects FMercenaries[1]. With 0 or a value past the list there is no
// current mercenary, and callers must handle null.
RoleMercenaryRec* Tqm_Role::CurrentMercenary() {
  if (FMercenaryIndex < 1 || FMercenaryIndex > kMercenaryCount) return nullptr;
  return &FMercenaries[FMercenaryIndex - 1u];
}

const RoleMercenaryRec* Tqm_Role::CurrentMercenary() const {
  // Shares the range check of the other overload. That one changes nothing, so casting const away
  // here is harmless, and the result is const again.
  return const_cast<Tqm_Role*>(this)->CurrentMercenary();
}

// Each getter returns 0 without a current mercenary, so a 0 alone does not tell whether one
// exists.
#define ROLE_MERCENARY_GETTER(Type, Getter, Field)  \
  Type Tqm_Role::Getter() const {                   \
    const RoleMercenaryRec* m = CurrentMercenary(); \
    return m ? m->Field : Type{0};                  \
  }
ROLE_MERCENARY_GETTER(uint16_t, GetMercenaryLevel, Level)
ROLE_MERCENARY_GETTER(uint32_t, GetMercenaryExp, Exp)
ROLE_MERCENARY_GETTER(uint32_t, GetMercenaryQi, Qi)
ROLE_MERCENARY_GETTER(uint32_t, GetMercenaryMaxQi, MaxQi)
ROLE_MERCENARY_GETTER(uint8_t, GetMercenaryMode, Mode)
#undef ROLE_MERCENARY_GETTER

// The setters store into the current slot and the own player's record.
void Tqm_Role::SetMercenaryLevel(uint16_t v) {
  // Without a current slot the own player's record is left alone too.
  RoleMercenaryRec* m = CurrentMercenary();
  if (!m) return;
  m->Level = v;
  // The record may be missing; the slot has its value by then, so the role's getter is right
  // either way.
  if (Tqm_Player* own = OwnFollowerRecord(*this)) own->MercenaryLevel = v;
}

void Tqm_Role::SetMercenaryExp(uint32_t v) {
  RoleMercenaryRec* m = CurrentMercenary();
  if (!m) return;
  m->Exp = v;
  if (Tqm_Player* own = OwnFollowerRecord(*this)) own->MercenaryExp = v;
}

void Tqm_Role::SetMercenaryQi(uint32_t v) {
  // Stored as given; there is no comparison with MaxQi here or in SetMercenaryMaxQi.
  RoleMercenaryRec* m = CurrentMercenary();
  if (!m) return;
  m->Qi = v;
  if (Tqm_Player* own = OwnFollowerRecord(*this)) own->MercenaryQi = v;
}

void Tqm_Role::SetMercenaryMaxQi(uint32_t v) {
  RoleMercenaryRec* m = CurrentMercenary();
  if (!m) return;
  m->MaxQi = v;
  if (Tqm_Player* own = OwnFollowerRecord(*this)) own->MercenaryMaxQi = v;
}

void Tqm_Role::SetMercenaryMode(uint8_t v) {
  RoleMercenaryRec* m = CurrentMercenary();
  if (!m) return;
  m->Mode = v;
  if (Tqm_Player* own = OwnFollowerRecord(*this)) own->MercenaryMode = v;
}

uint32_t Tqm_Role::GetPetProfessionExp() const {
  const RolePetRec* p = CurrentPet();
  return p ? p->ProfessionExp : 0;
}

// Skills count from 1 to 6 and map to indices 0 to 5. Other numbers, or no current pet, give 0.
uint32_t Tqm_Role::GetPetLifeSkillExp(int skill) const {
  const RolePetRec* p = CurrentPet();
  if (!p || skill < 1 || skill > 6) return 0;
  return p->LifeSkillExp[static_cast<size_t>(skill - 1)];
}

// Pets in a state other than 1 are left out, even if the kind matches.
int Tqm_Role::CountPetsOfKindWithPlayer(uint32_t kind) const {
  return static_cast<int>(
      std::count_if(FPets.begin(), FPets.end(), [kind](const RolePetRec& p) { return p.State == 1 && p.Kind == kind; }));
}
