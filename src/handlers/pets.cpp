// The own Q-pets and the walking pets of characters (code 183): the pet
// list, taking a pet out, another character's walking pet and the current
// pet's whole state. Each reads its rest with the checked field reader: a
// short rest ends the handler at the missing field with the effects before
// it kept.
#include <string>

#include "base/qm_fieldreader.h"
#include "shell/qm_stagectrl.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"
#include "world/rf_pet.h"

namespace {

// A non-negative int field; a value with the top bit set is refused.
uint32_t PetCount32(FieldReader& r, const char* field) {
  const size_t at = r.Position();
  const int32_t v = r.NextI32(field);
  if (v < 0) r.BadValue(at, v, field);
  return static_cast<uint32_t>(v);
}

}  // namespace

// Sub-code 22: all own Q-pets, slot by slot (no window).
void Tqm_StageCtrl::OnPetList(const std::string& rest) {
  FieldReader r(rest, "pet list");
  if (rest.empty()) return;
  const uint8_t count = r.NextU8("count");
  if (count == 0 || !qm_Role1) return;
  for (int k = 1; k <= count; ++k) {
    if (r.Remaining() == 0) continue;
    if (k > Tqm_Role::kPetCount) r.BadValue(r.Position(), k, "pet slot");
    r.Skip(1, "unused");
    RolePetRec p = qm_Role1->FPets[static_cast<size_t>(k - 1)];
    p.Kind = r.NextU16("kind");
    const uint8_t length = r.NextU8("name length");
    p.Name = std::string(r.NextBytes(length, "name").substr(0, 10));
    p.Tameness = r.NextU8("tameness");
    p.Growth = PetCount32(r, "growth");
    p.Satiety = r.NextU8("satiety");
    p.Fatigue = r.NextU8("fatigue");
    p.Learning = r.NextU8("learning");
    p.Strength = r.NextU8("strength");
    p.Stamina = r.NextU8("stamina");
    p.Speed = r.NextU8("speed");
    const uint8_t mood = r.NextU8("mood");
    const uint8_t sick = r.NextU8("sickness");
    p.GrowthPoints = r.NextU8("growth points");
    r.NextI32("fostering time");
    p.ProfessionExp = PetCount32(r, "profession proficiency");
    for (uint32_t& e : p.LifeSkillExp) e = PetCount32(r, "life-skill proficiency");
    p.Mood = mood;
    p.State = 1;
    qm_Role1->FPets[static_cast<size_t>(k - 1)] = p;
    qm_Role1->SetPetEmotionFromMood(k, mood);
    qm_Role1->SetPetSick(k, sick);
  }
}

// Sub-code 14: a slot becomes the current pet and walks beside the own character.
void Tqm_StageCtrl::OnPetTakenOut(const std::string& rest) {
  if (rest.empty() || !qm_Role1) return;
  qm_Role1->FPetIndex = FieldReader(rest, "pet taken out").U8(0, "slot");
  Tqm_Man* own = OwnMan();
  if (!own) return;
  own->SetPet(qm_Role1->GetPetKind(), qm_Role1->GetPetName());
  qm_Role1->MirrorPetToOwnMan();
}

// Sub-code 23: a character's walking pet is shown (a kind) or taken away (0).
void Tqm_StageCtrl::OnManPet(const std::string& rest) {
  FieldReader r(rest, "character's pet");
  const int32_t id = r.NextI32("character id");
  const uint16_t kind = r.NextU16("kind");
  const std::string name(r.Rest(r.Position(), "name"));
  Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr;
  if (!man) return;
  if (kind == 0) man->FreePet();
  else man->SetPet(kind, name);
}

// Sub-code 24: the whole state of the current pet, read first, then set in order.
void Tqm_StageCtrl::OnPetState(const std::string& rest) {
  if (rest.empty()) return;
  FieldReader r(rest, "pet state");
  const uint8_t tameness = r.NextU8("tameness");
  const int32_t growth = r.NextI32("growth");
  const uint8_t satiety = r.NextU8("satiety");
  const uint8_t fatigue = r.NextU8("fatigue");
  const uint8_t learning = r.NextU8("learning");
  const uint8_t strength = r.NextU8("strength");
  const uint8_t stamina = r.NextU8("stamina");
  const uint8_t speed = r.NextU8("speed");
  const uint8_t mood = r.NextU8("mood");
  const uint8_t sick = r.NextU8("sickness");
  const uint8_t points = r.NextU8("growth points");
  const uint16_t kind = r.NextU16("kind");
  const int32_t profession = r.NextI32("profession proficiency");
  int32_t life[6];
  for (int32_t& e : life) e = r.NextI32("life-skill proficiency");
  const std::string name(r.Rest(r.Position(), "name"));
  Tqm_Role* role = qm_Role1;
  if (!role) return;
  role->SetPetTameness(tameness);
  role->SetPetGrowth(static_cast<uint32_t>(growth));
  role->SetPetSatiety(satiety);
  role->SetPetFatigue(fatigue);
  role->SetPetLearning(learning);
  role->SetPetStrength(strength);
  role->SetPetStamina(stamina);
  role->SetPetSpeed(speed);
  role->SetPetMood(mood);
  role->SetPetEmotionFromMood(role->FPetIndex, mood);
  role->SetPetSick(role->FPetIndex, sick);
  role->SetPetGrowthPoints(points);
  role->SetPetKind(kind);
  role->SetPetProfessionExp(static_cast<uint32_t>(profession));
  for (int i = 0; i < 6; ++i) role->SetPetLifeSkillExp(i + 1, static_cast<uint32_t>(life[i]));
  role->SetPetName(name);
  role->MirrorPetToOwnMan();
}
