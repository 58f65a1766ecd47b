#pragma once

// The pets feature's windows and records: what its module keeps to itself.
// Only the files of features/pets/ (and the tests) reach it.

#include <memory>
#include <string>

#include "features/pets/pets_module.h"
#include "features/pets/qm_petbag.h"
#include "features/pets/rf_giveflowerform.h"
#include "graphics/qm_menuhandler.h"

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
  PetsState(const PetsState&) = delete;
  PetsState& operator=(const PetsState&) = delete;

  static PetsState& Of(PetsModule& module) { return *module.state_; }
  PetsState();

  // b_devilform
  // The window while it exists (null otherwise).
  OwnedForm<TB_DevilForm> B_DevilForm;

  // pelk_castrateinfo
  // The window while it is open (null otherwise).
  OwnedForm<TPelk_CastrateInfo> CastrateInfo;

  // pelk_cutbbinfoform
  // The window while it is open (null otherwise).
  OwnedForm<TPelk_CutBBInfoForm> CutBBInfoForm;

  // pelk_petskillform
  // The windows while they are open (null otherwise).
  OwnedForm<TPelk_PetSkillForm> PetSkillForm;
  OwnedForm<TPelk_SelSkillForm> SelSkillForm;

  // qm_horseform
  // The window while it exists (null otherwise).
  OwnedForm<Tqm_HorseForm> HorseForm;

  // qm_horsenameform
  // The window while it exists (null otherwise).
  OwnedForm<Tqm_HorseNameForm> HorseNameForm;

  // rf_airlightform
  // The window (null before the first lantern use).
  OwnedForm<Trf_AirLightForm> AirLightForm;

  // rf_airlightlist
  // The member list (null before the first received list).
  OwnedForm<Trf_OrgMemberForm> RfOrgMemberForm;

  // rf_faceoffform
  // The windows while they exist (null otherwise).
  OwnedForm<Trf_FaceOffForm> FaceOffForm;
  OwnedForm<TZor_FaceOffForm> ZorFaceOffForm;
  OwnedForm<TZor_FaceOffForm2> ZorFaceOffForm2;

  // rf_giveflowerform
  // The window while it exists (null otherwise).
  OwnedForm<Trf_GiveFlowerForm> GiveFlowerForm;
  // The last flower sent: the receiver's id (4 bytes, low first) and the
  // message, and the receiver's name.
  std::string PendingFlowerMessage{};
  std::string PendingFlowerReceiver{};

  // rf_itemselectform
  // The window, made with the trade window's first add-items press (null before).
  OwnedForm<Trf_ItemSelectForm> ItemSelectForm;

  // rf_mercenaryform
  // The window while it exists (null otherwise).
  OwnedForm<Trf_MercenaryForm> MercenaryForm;
  // The action-mode chooser, made with its first use (null before).
  OwnedForm<Trf_ListForm> MercenaryListForm;

  // rf_petform
  // The window while it exists (null otherwise).
  OwnedForm<Trf_PetForm> PetForm;

  // rf_petlistform
  // The window while it exists (null otherwise).
  OwnedForm<Trf_PetListForm> PetListForm;

  // rf_petstoreform
  // The offers while the shop has been made once (null before).
  std::unique_ptr<Trf_PetStore> PetStore;
  // The window while it exists (null otherwise).
  OwnedForm<Trf_PetStoreForm> PetStoreForm;

  // rf_pettradeform
  // The window while it exists (null otherwise).
  OwnedForm<Trf_PetTradeForm> PetTradeForm;

  // rf_purelistform
  // The window while it exists (null otherwise).
  OwnedForm<Trf_PureListForm> PureListForm;

  // rf_textinputform
  // The name question (null before the toolkit start-up makes it).
  OwnedForm<Trf_TextInputForm> RfTextInputForm;

  // zor_godangel
  // The windows while open (null otherwise).
  OwnedForm<TZor_God_Angel> GodAngelForm;
  OwnedForm<TZor_God_Angel_Point> GodAngelPointForm;

  // zor_petbankform
  // The window while it exists (null otherwise).
  OwnedForm<Tzor_PetBankForm> PetBankForm;
  // The money window while it exists (null otherwise).
  OwnedForm<Tzor_InputEditForm> PetMoneyForm;

  // zor_petlifeskillform
  // The window, made with the first errand (null before); it is open while
  // visible and each opening fills it anew.
  OwnedForm<Tzor_PetLifeSkillForm> PetLifeSkillForm;

  // pets_received_bag
  // The items the own Q-pet carries (code 183 sub-codes 35..38).
  Tqm_PetBag PetBag;
};
