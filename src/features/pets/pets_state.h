#pragma once

// The pets feature's windows and records: what its module keeps to itself.
// Only the files of features/pets/ (and the tests) reach it.

#include <string>

#include "features/pets/pets_module.h"
#include "features/pets/qm_petbag.h"
#include "features/pets/rf_giveflowerform.h"

class TB_DevilForm;
class TPelk_CastrateInfo;
class TPelk_CutBBInfoForm;
class TPelk_PetSkillForm;
class TPelk_SelSkillForm;
class TZor_FaceOffForm;
class TZor_FaceOffForm2;
class TZor_God_Angel;
class TZor_God_Angel_Point;
class Tqm_HorseForm;
class Tqm_HorseNameForm;
class Trf_AirLightForm;
class Trf_FaceOffForm;
class Trf_ItemSelectForm;
class Trf_ListForm;
class Trf_MercenaryForm;
class Trf_OrgMemberForm;
class Trf_PetForm;
class Trf_PetListForm;
class Trf_PetStore;
class Trf_PetStoreForm;
class Trf_PetTradeForm;
class Trf_PureListForm;
class Trf_TextInputForm;
class Tzor_InputEditForm;
class Tzor_PetBankForm;
class Tzor_PetLifeSkillForm;

// The feature's windows and state: one object, made when the module is
// built (BuildModules); its constructor subscribes the feature to the game's
// events.
class PetsState {
 public:
  // The state of the module in use (the one the program built, or a
  // test's fresh one), which owns it: only the feature's files reach it.
  // Frees the windows and objects it still holds.
  ~PetsState();
  PetsState(const PetsState&) = delete;
  PetsState& operator=(const PetsState&) = delete;

  static PetsState& Of(PetsModule& module) { return *module.state_; }
  PetsState();

  // b_devilform
  // The window while it exists (null otherwise).
  TB_DevilForm* B_DevilForm = nullptr;

  // pelk_castrateinfo
  // The window while it is open (null otherwise).
  TPelk_CastrateInfo* CastrateInfo = nullptr;

  // pelk_cutbbinfoform
  // The window while it is open (null otherwise).
  TPelk_CutBBInfoForm* CutBBInfoForm = nullptr;

  // pelk_petskillform
  // The windows while they are open (null otherwise).
  TPelk_PetSkillForm* PetSkillForm = nullptr;
  TPelk_SelSkillForm* SelSkillForm = nullptr;

  // qm_horseform
  // The window while it exists (null otherwise).
  Tqm_HorseForm* HorseForm = nullptr;

  // qm_horsenameform
  // The window while it exists (null otherwise).
  Tqm_HorseNameForm* HorseNameForm = nullptr;

  // rf_airlightform
  // The window (null before the first lantern use).
  Trf_AirLightForm* AirLightForm = nullptr;

  // rf_airlightlist
  // The member list (null before the first received list).
  Trf_OrgMemberForm* RfOrgMemberForm = nullptr;

  // rf_faceoffform
  // The windows while they exist (null otherwise).
  Trf_FaceOffForm* FaceOffForm = nullptr;
  TZor_FaceOffForm* ZorFaceOffForm = nullptr;
  TZor_FaceOffForm2* ZorFaceOffForm2 = nullptr;

  // rf_giveflowerform
  // The window while it exists (null otherwise).
  Trf_GiveFlowerForm* GiveFlowerForm = nullptr;
  // The last flower sent: the receiver's id (4 bytes, low first) and the
  // message, and the receiver's name.
  std::string PendingFlowerMessage{};
  std::string PendingFlowerReceiver{};

  // rf_itemselectform
  // The window, made with the trade window's first add-items press (null before).
  Trf_ItemSelectForm* ItemSelectForm = nullptr;

  // rf_mercenaryform
  // The window while it exists (null otherwise).
  Trf_MercenaryForm* MercenaryForm = nullptr;
  // The action-mode chooser, made with its first use (null before).
  Trf_ListForm* MercenaryListForm = nullptr;

  // rf_petform
  // The window while it exists (null otherwise).
  Trf_PetForm* PetForm = nullptr;

  // rf_petlistform
  // The window while it exists (null otherwise).
  Trf_PetListForm* PetListForm = nullptr;

  // rf_petstoreform
  // The offers while the shop has been made once (null before).
  Trf_PetStore* PetStore = nullptr;
  // The window while it exists (null otherwise).
  Trf_PetStoreForm* PetStoreForm = nullptr;

  // rf_pettradeform
  // The window while it exists (null otherwise).
  Trf_PetTradeForm* PetTradeForm = nullptr;

  // rf_purelistform
  // The window while it exists (null otherwise).
  Trf_PureListForm* PureListForm = nullptr;

  // rf_textinputform
  // The name question (null before the toolkit start-up makes it).
  Trf_TextInputForm* RfTextInputForm = nullptr;

  // zor_godangel
  // The windows while open (null otherwise).
  TZor_God_Angel* GodAngelForm = nullptr;
  TZor_God_Angel_Point* GodAngelPointForm = nullptr;

  // zor_petbankform
  // The window while it exists (null otherwise).
  Tzor_PetBankForm* PetBankForm = nullptr;
  // The money window while it exists (null otherwise).
  Tzor_InputEditForm* PetMoneyForm = nullptr;

  // zor_petlifeskillform
  // The window, made with the first errand (null before); it is open while
  // visible and each opening fills it anew.
  Tzor_PetLifeSkillForm* PetLifeSkillForm = nullptr;

  // pets_received_bag
  // The items the own Q-pet carries (code 183 sub-codes 35..38).
  Tqm_PetBag PetBag;
};
