// The own role's current pet: getters and setters of its slot, mirrored into
// the walking pet of the own character.
#include <algorithm>

#include "base/qm_fieldreader.h"
#include "world/qm_horse.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"
#include "world/rf_pet.h"

namespace {

// Gives null when there is no own character or it has no pet out. Callers fetch the pointer again
// on each use and test it, so the walking pet stays optional.
Trf_Pet* OwnWalkingPet() {
  Tqm_Man* own = OwnMan();
  return own ? own->Pet : nullptr;
}

}  // namespace

// FPetIndex counts from 1: index 1 gives FPets[0], and index kPetCount gives the last slot used.
// Zero or a larger value gives null, which the getters and setters take as no current pet.
RolePetRec* Tqm_Role::CurrentPet() {
  if (FPetIndex < 1 || FPetIndex > kPetCount) return nullptr;
  return &FPets[FPetIndex - 1u];
}

const RolePetRec* Tqm_Role::CurrentPet() const {
  if (FPetIndex < 1 || FPetIndex > kPetCount) return nullptr;
  return &FPets[FPetIndex - 1u];
}

// Without a current pet the getter returns Type{}, so 0 for numbers and an empty string for the
// name; a caller can't tell that from a stored zero.
#define ROLE_PET_GETTER(Type, Getter, Field) \
  Type Tqm_Role::Getter() const {            \
    const RolePetRec* p = CurrentPet();      \
    return p ? p->Field : Type{};            \
  }
ROLE_PET_GETTER(std::string, GetPetName, Name)
ROLE_PET_GETTER(uint32_t, GetPetMoney, Money)
ROLE_PET_GETTER(uint8_t, GetPetTameness, Tameness)
ROLE_PET_GETTER(uint32_t, GetPetGrowth, Growth)
ROLE_PET_GETTER(uint8_t, GetPetSatiety, Satiety)
ROLE_PET_GETTER(uint8_t, GetPetFatigue, Fatigue)
ROLE_PET_GETTER(uint8_t, GetPetLearning, Learning)
ROLE_PET_GETTER(uint8_t, GetPetStrength, Strength)
ROLE_PET_GETTER(uint8_t, GetPetStamina, Stamina)
ROLE_PET_GETTER(uint8_t, GetPetSpeed, Speed)
ROLE_PET_GETTER(uint8_t, GetPetMood, Mood)
ROLE_PET_GETTER(uint8_t, GetPetEmotion, Emotion)
ROLE_PET_GETTER(uint8_t, GetPetSick, Sick)
ROLE_PET_GETTER(uint8_t, GetPetGrowthPoints, GrowthPoints)
#undef ROLE_PET_GETTER

#define ROLE_PET_SETTER(Type, Setter, Field)        \
  void Tqm_Role::Setter(Type v) {                   \
    RolePetRec* p = CurrentPet();                   \
    if (!p) return;                                 \
    p->Field = v;                                   \
    if (Trf_Pet* pet = OwnWalkingPet()) pet->Field = v; \
  }
ROLE_PET_SETTER(uint8_t, SetPetTameness, Tameness)
ROLE_PET_SETTER(uint32_t, SetPetGrowth, Growth)
ROLE_PET_SETTER(uint8_t, SetPetSatiety, Satiety)
ROLE_PET_SETTER(uint8_t, SetPetFatigue, Fatigue)
ROLE_PET_SETTER(uint8_t, SetPetLearning, Learning)
ROLE_PET_SETTER(uint8_t, SetPetStrength, Strength)
ROLE_PET_SETTER(uint8_t, SetPetStamina, Stamina)
ROLE_PET_SETTER(uint8_t, SetPetSpeed, Speed)
ROLE_PET_SETTER(uint8_t, SetPetMood, Mood)
ROLE_PET_SETTER(uint8_t, SetPetEmotion, Emotion)
ROLE_PET_SETTER(uint8_t, SetPetGrowthPoints, GrowthPoints)
ROLE_PET_SETTER(uint32_t, SetPetProfessionExp, ProfessionExp)
#undef ROLE_PET_SETTER

void Tqm_Role::SetPetMoney(uint32_t v) {
  RolePetRec* p = CurrentPet();
  if (!p) return;
  p->Money = v;
  if (Trf_Pet* pet = OwnWalkingPet()) pet->Money = v;
}

void Tqm_Role::SetPetName(const std::string& name) {
  RolePetRec* p = CurrentPet();
  if (!p) return;
  // The record keeps at most 10 bytes, so a 14-byte name loses its last 4. A shorter or empty name
  // is kept whole.
  p->Name = name.substr(0, 10);
  if (Trf_Pet* pet = OwnWalkingPet()) pet->Name = name;
}

// The role's record changes first, so the kind is kept even when no own character exists yet.
void Tqm_Role::SetPetKind(uint32_t kind) {
  RolePetRec* p = CurrentPet();
  if (!p) return;
  p->Kind = kind;
  Tqm_Man* own = OwnMan();
  if (!own) return;
  // With no pet out, one is requested with this kind and an empty name; otherwise the present pet
  // changes kind in place.
  if (!own->Pet) own->SetPet(kind, "");
  else own->Pet->SetKind(kind);
  own->PetKind = kind;
}

void Tqm_Role::SetPetLifeSkillExp(int skill, uint32_t v) {
  RolePetRec* p = CurrentPet();
  // Skills count from 1, so 1 to 6 map to entries 0 to 5; other numbers change nothing.
  if (!p || skill < 1 || skill > 6) return;
  p->LifeSkillExp[static_cast<size_t>(skill - 1)] = v;
  if (Trf_Pet* pet = OwnWalkingPet()) pet->LifeSkillExp[static_cast<size_t>(skill - 1)] = v;
}

// Copies the current record's condition and experience values over those of the walking pet in one
// go. Name, money and kind are left alone here; their setters pass them on.
void Tqm_Role::MirrorPetToOwnMan() const {
  const RolePetRec* p = CurrentPet();
  Trf_Pet* pet = OwnWalkingPet();
  if (!p || !pet) return;
  pet->Learning = p->Learning;
  pet->Tameness = p->Tameness;
  pet->Growth = p->Growth;
  pet->Satiety = p->Satiety;
  pet->Fatigue = p->Fatigue;
  pet->Strength = p->Strength;
  pet->Stamina = p->Stamina;
  pet->Speed = p->Speed;
  pet->Mood = p->Mood;
  pet->Emotion = p->Emotion;
  pet->Sick = p->Sick;
  pet->GrowthPoints = p->GrowthPoints;
  pet->ProfessionExp = p->ProfessionExp;
  pet->LifeSkillExp = p->LifeSkillExp;
}

// ---- the own horse ---------------------------------------------------------------

void Tqm_Role::LoadMountRecord(std::string_view record) {
  // Bytes beyond kMountRecordSize are cut off and ignored.
  FieldReader r(record.substr(0, std::min(record.size(), kMountRecordSize)), "mount record");
  r.Span(0, kMountRecordSize, "mount record");  // the whole record, or nothing changes
  // Each read moves the reader on, so the order of these lines is the record's layout.
  FMountFirst = r.NextU8("first byte");
  FMountKind = r.NextU8("kind");
  FMountName = r.NextShort(10, nullptr, "name");
  FMountA = r.NextU32("value");
  FMountB = r.NextU16("stamina");
  FMountC = r.NextU16("maximum stamina");
  FMountTameness = r.NextU8("tameness");
}

// Carries the fields set by LoadMountRecord to the own character, so load first. Without an own
// character the fields stay on the role for a later call.
void Tqm_Role::ApplyMount() {
  Tqm_Man* own = OwnMan();
  if (!own) return;
  if (FMountKind == 0) {
    own->Dismount();
    return;
  }
  // Kind 0 has already returned, so the subtraction can't wrap; kind 3 mounts horse 2.
  own->Mount(FMountKind - 1u);
  if (!own->Horse) return;
  own->Horse->SetName(FMountName);
  own->Horse->Health = FMountB;
  own->Horse->HealthMax = FMountC;
  own->Horse->KeptValue = FMountA;
}
