// The own role's current mercenary, mirrored into the own player's record,
// and the pet values the windows and the map events read.
#include <algorithm>

#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// The own player's record (null without the player table or the record).
Tqm_Player* OwnFollowerRecord(const Tqm_Role& role) {
  return qm_PlayerManager ? qm_PlayerManager->Find(static_cast<int32_t>(role.FCharacterId)) : nullptr;
}

}  // namespace

RoleMercenaryRec* Tqm_Role::CurrentMercenary() {
  if (FMercenaryIndex < 1 || FMercenaryIndex > kMercenaryCount) return nullptr;
  return &FMercenaries[FMercenaryIndex - 1u];
}

const RoleMercenaryRec* Tqm_Role::CurrentMercenary() const {
  return const_cast<Tqm_Role*>(this)->CurrentMercenary();
}

#define ROLE_MERCENARY_FIELD(Type, Getter, Setter, Field, Mirror)  \
  Type Tqm_Role::Getter() const {                                   \
    const RoleMercenaryRec* m = CurrentMercenary();                 \
    return m ? m->Field : Type{0};                                  \
  }                                                                 \
  void Tqm_Role::Setter(Type v) {                                   \
    RoleMercenaryRec* m = CurrentMercenary();                       \
    if (!m) return;                                                 \
    m->Field = v;                                                   \
    if (Tqm_Player* own = OwnFollowerRecord(*this)) own->Mirror = v; \
  }
ROLE_MERCENARY_FIELD(uint16_t, GetMercenaryLevel, SetMercenaryLevel, Level, MercenaryLevel)
ROLE_MERCENARY_FIELD(uint32_t, GetMercenaryExp, SetMercenaryExp, Exp, MercenaryExp)
ROLE_MERCENARY_FIELD(uint32_t, GetMercenaryQi, SetMercenaryQi, Qi, MercenaryQi)
ROLE_MERCENARY_FIELD(uint32_t, GetMercenaryMaxQi, SetMercenaryMaxQi, MaxQi, MercenaryMaxQi)
ROLE_MERCENARY_FIELD(uint8_t, GetMercenaryMode, SetMercenaryMode, Mode, MercenaryMode)
#undef ROLE_MERCENARY_FIELD

uint32_t Tqm_Role::GetPetProfessionExp() const {
  const RolePetRec* p = CurrentPet();
  return p ? p->ProfessionExp : 0;
}

uint32_t Tqm_Role::GetPetLifeSkillExp(int skill) const {
  const RolePetRec* p = CurrentPet();
  if (!p || skill < 1 || skill > 6) return 0;
  return p->LifeSkillExp[static_cast<size_t>(skill - 1)];
}

int Tqm_Role::CountPetsOfKindWithPlayer(uint32_t kind) const {
  return static_cast<int>(
      std::count_if(FPets.begin(), FPets.end(), [kind](const RolePetRec& p) { return p.State == 1 && p.Kind == kind; }));
}
