// The own Q-pets and the walking pets of characters (code 183): the pet
// list and its window, fostering, taking a pet out, abandoning, growth
// points, the care reactions, another character's walking pet and the
// current pet's whole state. Each reads its rest with the checked field reader: a
// short rest ends the handler at the missing field with the effects before
// it kept.
#include <string>

#include "features/pets/pets_received.h"
#include "base/qm_fieldreader.h"
#include "features/pets/pets_state.h"
#include "features/pets/rf_petlistform.h"
#include "features/pets/rf_pettradeform.h"
#include "graphics/qm_menuhandler.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_msgbox.h"
#include "ui/qm_noteform.h"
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
void OnPetList(const std::string& rest) {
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
    p.FosterTime = static_cast<uint32_t>(r.NextI32("fostering time"));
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
void OnPetTakenOut(const std::string& rest) {
  if (rest.empty() || !qm_Role1) return;
  qm_Role1->FPetIndex = FieldReader(rest, "pet taken out").U8(0, "slot");
  // A slot outside 1..5 leaves no valid current pet: no walking pet for it.
  Tqm_Man* own = OwnMan();
  if (!own || !qm_Role1->CurrentPet()) return;
  own->SetPet(qm_Role1->GetPetKind(), qm_Role1->GetPetName());
  qm_Role1->MirrorPetToOwnMan();
}

// Sub-code 23: a character's walking pet is shown (a kind) or taken away (0).
void OnManPet(const std::string& rest) {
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
void OnPetState(const std::string& rest) {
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

// Sub-code 12: all own Q-pets, then the pet list window (not for an empty list).
void OnPetListWindow(const std::string& rest) {
  if (rest.empty() || FieldReader(rest, "pet list").U8(0, "count") == 0) return;
  OnPetList(rest);
  EnsureManagedForm(PetsState::Of(PetsModule::Get()).PetListForm);
  PetsState::Of(PetsModule::Get()).PetListForm->ShowForm();
}

// Sub-code 13: the fostering result; a fostered pet is no longer current.
void OnPetFostered(const std::string& rest) {
  if (rest.empty()) return;
  const uint8_t result = FieldReader(rest, "pet fostered").U8(0, "result");
  std::string text;
  if (result == 1) {
    text = "寄养Q宝成功!";
    if (qm_Role1) qm_Role1->FPetIndex = 0;
  } else if (result == 2) {
    text = "寄养Q宝失败!";
  }
  ShowMessage(text);
  if (qm_SceneCtrl) qm_SceneCtrl->NextAction();
}

// Sub-code 15: the current pet was abandoned or traded away. The later pets
// move down whole, none is current and the pet bag is emptied.
void OnPetAbandoned(HandlerContext& ctx, const std::string& rest) {
  if (rest.empty()) return;
  const uint8_t result = FieldReader(rest, "pet abandoned").U8(0, "result");
  if (result != 1 && result != 2) return;
  const bool trade = PetsState::Of(PetsModule::Get()).PetTradeForm && PetsState::Of(PetsModule::Get()).PetTradeForm->TradePending;
  if (trade) PetsState::Of(PetsModule::Get()).PetTradeForm->TradePending = 0;
  if (result == 1) {
    if (qm_Role1) {
      qm_Role1->RemovePet(0);
      qm_Role1->FPetIndex = 0;
    }
    PetsModule::Get().EmptyPetBag(ctx.Sender());
    ShowMessage(trade ? "完成Q宝交易!" : "抛弃Q宝成功!");
  } else {
    ShowMessage(trade ? "Q宝交易失败!" : "抛弃Q宝失败!");
  }
}

// Sub-code 16: growth points spent: (attribute, new value) pairs to the end.
void OnPetGrowth(const std::string& rest) {
  FieldReader r(rest, "pet growth");
  const uint8_t status = r.NextU8("status");
  while (r.Remaining() > 0) {
    const uint8_t code = r.NextU8("attribute");
    const uint8_t value = r.NextU8("value");
    if (!qm_Role1) continue;
    switch (code) {
      case 1: qm_Role1->SetPetLearning(value); break;
      case 2: qm_Role1->SetPetStrength(value); break;
      case 3: qm_Role1->SetPetStamina(value); break;
      case 4: qm_Role1->SetPetSpeed(value); break;
      default: break;
    }
  }
  if (status == 2) ShowMessage("Q宝成长失败!");
}

namespace {

// A care reaction: result 1 gives the current pet's name and the line in
// colour 2, any other result an empty line.
void PetCareLine(const std::string& rest, const char* what, const char* line) {
  const uint8_t result = FieldReader(rest, what).U8(0, "result");
  if (result == 1) AddNote((qm_Role1 ? qm_Role1->GetPetName() : std::string()) + line, 2);
  else AddNote("", 0);
}

}  // namespace

void OnPetFed(const std::string& rest) {
  PetCareLine(rest, "pet fed", "吃完食物后,一脸满足的样子");
}
void OnPetTrained(const std::string& rest) {
  PetCareLine(rest, "pet trained", "经过训练后,变得更加聪明乖巧了");
}
void OnPetGifted(const std::string& rest) {
  PetCareLine(rest, "pet gifted", "收到礼物后,一脸很兴奋的样子");
}
void OnPetPunished(const std::string& rest) {
  PetCareLine(rest, "pet punished", "经过处罚后,更乖巧了,但一脸闷闷不乐的样子");
}
void OnPetScolded(const std::string& rest) {
  PetCareLine(rest, "pet scolded", "经过责骂后,稍微听话了点,但看来不是很高兴");
}
void OnPetHealed(const std::string& rest) {
  PetCareLine(rest, "pet healed", "经过一番治疗后,恢复健康了");
}
void OnPetRested(const std::string& rest) {
  PetCareLine(rest, "pet rested", "经过一夜的休息,精神饱满,活泼乱跳的");
}
