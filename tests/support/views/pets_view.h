// What a test looks at of the pets module in use (the one the test's
// fresh modules built), and what it puts in place that no message reaches
// in a unit test.
#pragma once

#include <memory>
#include <utility>

#include "features/pets/b_devilform.h"
#include "features/pets/pelk_castrateinfo.h"
#include "features/pets/pelk_cutbbinfoform.h"
#include "features/pets/pelk_petskillform.h"
#include "features/pets/pets_module.h"
#include "features/pets/pets_state.h"
#include "features/pets/qm_horseform.h"
#include "features/pets/qm_horsenameform.h"
#include "features/pets/rf_airlightform.h"
#include "features/pets/rf_airlightlist.h"
#include "features/pets/rf_faceoffform.h"
#include "features/pets/rf_giveflowerform.h"
#include "features/pets/rf_itemselectform.h"
#include "features/pets/rf_mercenaryform.h"
#include "features/pets/rf_petform.h"
#include "features/pets/rf_petlistform.h"
#include "features/pets/rf_petstoreform.h"
#include "features/pets/rf_pettradeform.h"
#include "features/pets/rf_purelistform.h"
#include "features/pets/rf_textinputform.h"
#include "features/pets/zor_godangel.h"
#include "features/pets/zor_petbankform.h"
#include "features/pets/zor_petlifeskillform.h"
#include "graphics/qm_menuhandler.h"
#include "support/views/hand_over.h"

class PetsView {
 public:
  explicit PetsView(PetsModule& module = PetsModule::Get()) : state_(PetsState::Of(module)) {}

  // ---- what a test looks at ----
  // The sky lantern window while there is one, else null.
  Trf_AirLightForm* AirLightForm() const { return state_.AirLightForm.get(); }
  // The little ghost's window while there is one, else null.
  TB_DevilForm* B_DevilForm() const { return state_.B_DevilForm.get(); }
  // The warning before the self-castration while there is one, else null.
  TPelk_CastrateInfo* CastrateInfo() const { return state_.CastrateInfo.get(); }
  // The costume list while there is one, else null.
  TPelk_CutBBInfoForm* CutBBInfoForm() const { return state_.CutBBInfoForm.get(); }
  // The own character's appearance window while there is one, else null.
  Trf_FaceOffForm* FaceOffForm() const { return state_.FaceOffForm.get(); }
  // The flower giving window while there is one, else null.
  Trf_GiveFlowerForm* GiveFlowerForm() const { return state_.GiveFlowerForm.get(); }
  // The guardian god window while there is one, else null.
  TZor_God_Angel* GodAngelForm() const { return state_.GodAngelForm.get(); }
  // The guardian god's point allocation window while there is one, else null.
  TZor_God_Angel_Point* GodAngelPointForm() const { return state_.GodAngelPointForm.get(); }
  // The stable window while there is one, else null.
  Tqm_HorseForm* HorseForm() const { return state_.HorseForm.get(); }
  // The horse's naming window while there is one, else null.
  Tqm_HorseNameForm* HorseNameForm() const { return state_.HorseNameForm.get(); }
  // The pet trade's item selection while there is one, else null.
  Trf_ItemSelectForm* ItemSelectForm() const { return state_.ItemSelectForm.get(); }
  // The mercenary window while there is one, else null.
  Trf_MercenaryForm* MercenaryForm() const { return state_.MercenaryForm.get(); }
  // The mercenary's action-mode chooser while there is one, else null.
  Trf_ListForm* MercenaryListForm() const { return state_.MercenaryListForm.get(); }
  // The receiver of the flowers being given.
  const std::string& PendingFlowerReceiver() const { return state_.PendingFlowerReceiver; }
  // The items the own Q-pet carries (code 183 sub-codes 35..38).
  const Tqm_PetBag& PetBag() const { return state_.PetBag; }
  // The pet bag window while there is one, else null.
  Tzor_PetBankForm* PetBankForm() const { return state_.PetBankForm.get(); }
  // The pet window while there is one, else null.
  Trf_PetForm* PetForm() const { return state_.PetForm.get(); }
  // The pet's errand window while there is one, else null.
  Tzor_PetLifeSkillForm* PetLifeSkillForm() const { return state_.PetLifeSkillForm.get(); }
  // The pet list window while there is one, else null.
  Trf_PetListForm* PetListForm() const { return state_.PetListForm.get(); }
  // The pet bag's money window while there is one, else null.
  Tzor_InputEditForm* PetMoneyForm() const { return state_.PetMoneyForm.get(); }
  // The pet's skill window while there is one, else null.
  TPelk_PetSkillForm* PetSkillForm() const { return state_.PetSkillForm.get(); }
  // The pet shop's offers while there is one, else null.
  Trf_PetStore* PetStore() const { return state_.PetStore.get(); }
  // The pet shop window while there is one, else null.
  Trf_PetStoreForm* PetStoreForm() const { return state_.PetStoreForm.get(); }
  // The Q-pet trade window while there is one, else null.
  Trf_PetTradeForm* PetTradeForm() const { return state_.PetTradeForm.get(); }
  // The jail list while there is one, else null.
  Trf_PureListForm* PureListForm() const { return state_.PureListForm.get(); }
  // The organisation member list while there is one, else null.
  Trf_OrgMemberForm* RfOrgMemberForm() const { return state_.RfOrgMemberForm.get(); }
  // The name question while there is one, else null.
  Trf_TextInputForm* RfTextInputForm() const { return state_.RfTextInputForm.get(); }
  // The pet's skill choice window while there is one, else null.
  TPelk_SelSkillForm* SelSkillForm() const { return state_.SelSkillForm.get(); }
  // The second appearance window while there is one, else null.
  TZor_FaceOffForm* ZorFaceOffForm() const { return state_.ZorFaceOffForm.get(); }
  // The third appearance window while there is one, else null.
  TZor_FaceOffForm2* ZorFaceOffForm2() const { return state_.ZorFaceOffForm2.get(); }

  // ---- what a test puts in place ----
  // The sky lantern window freed (it leaves the window manager first).
  void FreeAirLightForm() { state_.AirLightForm.reset(); }
  // The little ghost's window freed (it leaves the window manager first).
  void FreeB_DevilForm() { state_.B_DevilForm.reset(); }
  // The warning before the self-castration freed (it leaves the window manager first).
  void FreeCastrateInfo() { state_.CastrateInfo.reset(); }
  // The costume list freed (it leaves the window manager first).
  void FreeCutBBInfoForm() { state_.CutBBInfoForm.reset(); }
  // The own character's appearance window put in place, made by the test: the module's from
  // then on.
  Trf_FaceOffForm& PlaceFaceOffForm(std::unique_ptr<Trf_FaceOffForm> made) {
    return test_views::HandOver(state_.FaceOffForm, std::move(made));
  }
  // The own character's appearance window freed (it leaves the window manager first).
  void FreeFaceOffForm() { state_.FaceOffForm.reset(); }
  // The flower giving window put in place, made by the test: the module's from then on.
  Trf_GiveFlowerForm& PlaceGiveFlowerForm(std::unique_ptr<Trf_GiveFlowerForm> made) {
    return test_views::HandOver(state_.GiveFlowerForm, std::move(made));
  }
  // The flower giving window freed (it leaves the window manager first).
  void FreeGiveFlowerForm() { state_.GiveFlowerForm.reset(); }
  // The stable window freed (it leaves the window manager first).
  void FreeHorseForm() { state_.HorseForm.reset(); }
  // The horse's naming window freed (it leaves the window manager first).
  void FreeHorseNameForm() { state_.HorseNameForm.reset(); }
  // The pet trade's item selection made when there is none and registered with the window manager.
  Trf_ItemSelectForm& EnsureItemSelectForm() { return EnsureManagedForm(state_.ItemSelectForm); }
  // The mercenary window put in place, made by the test: the module's from then on.
  Trf_MercenaryForm& PlaceMercenaryForm(std::unique_ptr<Trf_MercenaryForm> made) {
    return test_views::HandOver(state_.MercenaryForm, std::move(made));
  }
  // The mercenary window made when there is none and registered with the window manager.
  Trf_MercenaryForm& EnsureMercenaryForm() { return EnsureManagedForm(state_.MercenaryForm); }
  // The mercenary window freed (it leaves the window manager first).
  void FreeMercenaryForm() { state_.MercenaryForm.reset(); }
  // The items the own Q-pet carries, for a test to fill in as the server's messages would.
  Tqm_PetBag& ArrangePetBag() { return state_.PetBag; }
  // The items the own Q-pet carries, as a test sets it.
  void SetPetBag(Tqm_PetBag value) { state_.PetBag = std::move(value); }
  // The pet bag window put in place, made by the test: the module's from then on.
  Tzor_PetBankForm& PlacePetBankForm(std::unique_ptr<Tzor_PetBankForm> made) {
    return test_views::HandOver(state_.PetBankForm, std::move(made));
  }
  // The pet bag window freed (it leaves the window manager first).
  void FreePetBankForm() { state_.PetBankForm.reset(); }
  // The pet window made when there is none and registered with the window manager.
  Trf_PetForm& EnsurePetForm() { return EnsureManagedForm(state_.PetForm); }
  // The pet window freed (it leaves the window manager first).
  void FreePetForm() { state_.PetForm.reset(); }
  // The pet's errand window made when there is none and registered with the window manager.
  Tzor_PetLifeSkillForm& EnsurePetLifeSkillForm() { return EnsureManagedForm(state_.PetLifeSkillForm); }
  // The pet list window made when there is none and registered with the window manager.
  Trf_PetListForm& EnsurePetListForm() { return EnsureManagedForm(state_.PetListForm); }
  // The pet list window freed (it leaves the window manager first).
  void FreePetListForm() { state_.PetListForm.reset(); }
  // The pet's skill window made when there is none and registered with the window manager.
  TPelk_PetSkillForm& EnsurePetSkillForm() { return EnsureManagedForm(state_.PetSkillForm); }
  // The pet's skill window freed (it leaves the window manager first).
  void FreePetSkillForm() { state_.PetSkillForm.reset(); }
  // The pet shop's offers freed.
  void FreePetStore() { state_.PetStore.reset(); }
  // The pet shop window freed (it leaves the window manager first).
  void FreePetStoreForm() { state_.PetStoreForm.reset(); }
  // The Q-pet trade window put in place, made by the test: the module's from then on.
  Trf_PetTradeForm& PlacePetTradeForm(std::unique_ptr<Trf_PetTradeForm> made) {
    return test_views::HandOver(state_.PetTradeForm, std::move(made));
  }
  // The Q-pet trade window freed (it leaves the window manager first).
  void FreePetTradeForm() { state_.PetTradeForm.reset(); }
  // The jail list put in place, made by the test: the module's from then on.
  Trf_PureListForm& PlacePureListForm(std::unique_ptr<Trf_PureListForm> made) {
    return test_views::HandOver(state_.PureListForm, std::move(made));
  }
  // The jail list made when there is none and registered with the window manager.
  Trf_PureListForm& EnsurePureListForm() { return EnsureManagedForm(state_.PureListForm); }
  // The jail list freed (it leaves the window manager first).
  void FreePureListForm() { state_.PureListForm.reset(); }
  // The organisation member list freed (it leaves the window manager first).
  void FreeRfOrgMemberForm() { state_.RfOrgMemberForm.reset(); }
  // The name question put in place, made by the test: the module's from then on.
  Trf_TextInputForm& PlaceRfTextInputForm(std::unique_ptr<Trf_TextInputForm> made) {
    return test_views::HandOver(state_.RfTextInputForm, std::move(made));
  }
  // The pet's skill choice window made when there is none and registered with the window manager.
  TPelk_SelSkillForm& EnsureSelSkillForm() { return EnsureManagedForm(state_.SelSkillForm); }
  // The pet's skill choice window freed (it leaves the window manager first).
  void FreeSelSkillForm() { state_.SelSkillForm.reset(); }
  // The second appearance window freed (it leaves the window manager first).
  void FreeZorFaceOffForm() { state_.ZorFaceOffForm.reset(); }
  // The third appearance window freed (it leaves the window manager first).
  void FreeZorFaceOffForm2() { state_.ZorFaceOffForm2.reset(); }

 private:
  PetsState& state_;
};
