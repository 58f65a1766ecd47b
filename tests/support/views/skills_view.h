// What a test looks at of the skills module in use (the one the test's fresh
// modules built), and what it puts in place that no message reaches in a
// unit test.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/drel_mainwugon.h"
#include "features/skills/drel_useforce.h"
#include "features/skills/pelk_goldstoveform.h"
#include "features/skills/pelk_highlevelskillrepair.h"
#include "features/skills/pelk_learnrestriction.h"
#include "features/skills/pelk_radar.h"
#include "features/skills/pelk_wishlighthandler.h"
#include "features/skills/pelk_wugontrain.h"
#include "features/skills/pelk_wugontraininfo.h"
#include "features/skills/pya_logoutstudy.h"
#include "features/skills/skills_module.h"
#include "features/skills/skills_state.h"
#include "features/skills/zor_exchangepoint.h"
#include "features/skills/zor_threeturnrolewugon.h"
#include "graphics/qm_menuhandler.h"
#include "support/views/hand_over.h"

class SkillsView {
 public:
  explicit SkillsView(SkillsModule& module = SkillsModule::Get()) : state_(SkillsState::Of(module)) {}

  // ---- what a test looks at ----
  // The practice window while it exists, else null.
  TB_PracticeSKillForm* PracticeSkillForm() const { return state_.PracticeSkillForm.get(); }
  // The barbecue window while one is open, else null.
  TDrel_Barbecue* Barbecue() const { return state_.Barbecue.get(); }
  // The light builder while there is one, else null.
  TDrel_BuildLight* BuildLight() const { return state_.BuildLight.get(); }
  // The map objects' manager while a map object kind is in use, else null.
  TDrel_ItemNpcManager* ItemNpcManager() const { return state_.ItemNpcManager.get(); }
  // The light window while it exists, else null.
  TDrel_LightForm* LightForm() const { return state_.LightForm.get(); }
  // The made-art window while it exists, else null.
  TDrel_MainWugon* MainWugon() const { return state_.MainWugon.get(); }
  // The tier of the next made art (after the self-challenge answer: the weapon skill code).
  uint8_t MadeArtTier() const { return state_.MadeArtTier; }
  // The basic-art level of the chosen weapon kind.
  uint16_t MadeArtBasicLevel() const { return state_.MadeArtBasicLevel; }
  // The partner of a joint technique (0 none).
  int32_t MadeArtPartnerId() const { return state_.MadeArtPartnerId; }
  // The weapon kind of the joint technique under discussion (0 none).
  int32_t MadeArtJointKind() const { return state_.MadeArtJointKind; }
  // The joint invitation sent and not answered.
  uint8_t MadeArtInviteSent() const { return state_.MadeArtInviteSent; }
  // The art record window while one is open, else null.
  TDrel_RecordWugon* RecordWugon() const { return state_.RecordWugon.get(); }
  // The force window while one is open, else null.
  TDrel_UseForce* UseForce() const { return state_.UseForce.get(); }
  // The gold stove window while it exists, else null.
  TPelk_GoldStoveForm* GoldStoveForm() const { return state_.GoldStoveForm.get(); }
  // The gold stove's explanation while it exists, else null.
  TPelk_ExplainForm* ExplainForm() const { return state_.ExplainForm.get(); }
  // The advanced-skill object in use, else null.
  TPelk_HighLevelSkill* HighLevelSkill() const { return state_.HighLevelSkill; }
  // The repair window while one is open, else null.
  TPelk_HighLevelSkillRepair* HighLevelSkillRepair() const { return state_.HighLevelSkillRepair.get(); }
  // The learning conditions window while it exists, else null.
  TPelk_LearnRestriction* LearnRestriction() const { return state_.LearnRestriction.get(); }
  // The running picture effect, else null.
  TPelk_MovingPic* MovingPic() const { return state_.MovingPic.get(); }
  // The running arrow effect, else null.
  TPelk_MovingArrow* MovingArrow() const { return state_.MovingArrow.get(); }
  // The running mechanism effect, else null.
  TPelk_MovinGjiguan* MovinGjiguan() const { return state_.MovinGjiguan.get(); }
  // The permit-worker window while it exists, else null.
  TPelk_PermitWorkerForm* PermitWorkerForm() const { return state_.PermitWorkerForm.get(); }
  // The radar window while it exists, else null.
  TPelk_Radar* Radar() const { return state_.PelkRadar.get(); }
  // The wish reader while it is open, else null.
  TPelk_ReadWishMsg* ReadWishMsg() const { return state_.ReadWishMsg.get(); }
  // The wish lights' handler once the server lit them, else null.
  TPelk_WhishLightHandler* WishLightHandler() const { return state_.WhishLightHandler.get(); }
  // The wish editor while it is open, else null.
  TPelk_EditWishMsg* EditWishMsg() const { return state_.EditWishMsg.get(); }
  // The training window while it exists, else null.
  TPelk_WuGonTrain* WuGonTrain() const { return state_.WuGonTrain.get(); }
  // The training details window while it exists, else null.
  TPelk_WuGonTrainInfo* WuGonTrainInfo() const { return state_.WuGonTrainInfo.get(); }
  // The offline practice window while one is open, else null.
  TPya_LogoutStudy* LogoutStudy() const { return state_.PyaLogoutStudy.get(); }
  // The martial-skill panel of the game stage, else null.
  Tqm_WugonForm* WugonForm() const { return state_.WugonForm.get(); }
  // The skill point chooser while it exists, else null.
  TPelk_PickSkillPtForm* PickSkillPointForm() const { return state_.PelkPickSkillPtForm.get(); }
  // The forget-a-skill window while it exists, else null.
  Wex_DelSKillForm* DelSkillForm() const { return state_.WexDelSkillForm.get(); }
  // The teaching lists as the server last gave them.
  const Wex_TeachLists& TeachLists() const { return state_.KFTeachLists; }
  // The drill window while it is open, else null.
  Tzor_DrillWugon* DrillWugon() const { return state_.ZorDrillWugon.get(); }
  // The point exchange window while it exists, else null.
  Tzor_ExchangePoint* ExchangePoint() const { return state_.ZorExchangePoint.get(); }
  // The point exchange's yes/no window while it exists, else null.
  Tzor_OkCancelForm* OkCancelForm() const { return state_.ZorOkCancelForm.get(); }
  // The preview's engine during the preview, else null.
  TZOR_EditLight* EditLight() const { return state_.EditLight.get(); }
  // The preview window during the preview, else null.
  TZOR_KFDemo* KFDemo() const { return state_.KFDemo.get(); }
  // The third-turn art window while it exists, else null.
  TZor_ThreeTurnRoleWugon* ThreeTurnRoleWugon() const { return state_.ThreeTurnRoleWugon.get(); }
  // The teaching partner (0 none).
  int32_t TeachPartnerId() const { return state_.TeachPartnerId; }
  // The teaching partner's name.
  const std::string& TeachPartnerName() const { return state_.TeachPartnerName; }
  // Whether the school traits came.
  uint8_t SchoolTraitsReceived() const { return state_.SchoolTraitsReceived; }
  // The ten school traits as the server gave them.
  const std::array<int16_t, 10>& SchoolTraits() const { return state_.SchoolTraits; }

  // ---- what a test puts in place ----
  // Puts the object in place of any other (the module's from then on).
  template <class W>
  W& PlaceItemNpcManager(std::unique_ptr<W> made) {
    return test_views::HandOver(state_.ItemNpcManager, std::move(made));
  }
  // Frees the object; nothing when there is none.
  void FreeItemNpcManager() { state_.ItemNpcManager.reset(); }
  // Puts the window in place of any other (the module's from then on).
  template <class W>
  W& PlaceMainWugon(std::unique_ptr<W> made) { return test_views::HandOver(state_.MainWugon, std::move(made)); }
  // Frees the window (it leaves the window manager first); nothing when there is none.
  void FreeMainWugon() { state_.MainWugon.reset(); }
  // Sets it: the tier of the next made art (after the self-challenge answer: the weapon skill code).
  void SetMadeArtTier(uint8_t value) { state_.MadeArtTier = value; }
  // Sets it: the basic-art level of the chosen weapon kind.
  void SetMadeArtBasicLevel(uint16_t value) { state_.MadeArtBasicLevel = value; }
  // Sets it: the partner of a joint technique (0 none).
  void SetMadeArtPartnerId(int32_t value) { state_.MadeArtPartnerId = value; }
  // Sets it: the weapon kind of the joint technique under discussion (0 none).
  void SetMadeArtJointKind(int32_t value) { state_.MadeArtJointKind = value; }
  // Sets it: the joint invitation sent and not answered.
  void SetMadeArtInviteSent(uint8_t value) { state_.MadeArtInviteSent = value; }
  // Frees the window (it leaves the window manager first); nothing when there is none.
  void FreeUseForce() { state_.UseForce.reset(); }
  // Puts the window in place of any other (the module's from then on).
  template <class W>
  W& PlaceGoldStoveForm(std::unique_ptr<W> made) { return test_views::HandOver(state_.GoldStoveForm, std::move(made)); }
  // Frees the window (it leaves the window manager first); nothing when there is none.
  void FreeGoldStoveForm() { state_.GoldStoveForm.reset(); }
  // Makes the object the one in use (not the module's: null takes it back).
  void SetHighLevelSkill(TPelk_HighLevelSkill* inUse) { state_.HighLevelSkill = inUse; }
  // The window, made and registered with the window manager when there is none.
  TPelk_HighLevelSkillRepair& MakeHighLevelSkillRepair() { return EnsureManagedForm(state_.HighLevelSkillRepair); }
  // Frees the window (it leaves the window manager first); nothing when there is none.
  void FreeHighLevelSkillRepair() { state_.HighLevelSkillRepair.reset(); }
  // The window, made and registered with the window manager when there is none.
  TPelk_LearnRestriction& MakeLearnRestriction() { return EnsureManagedForm(state_.LearnRestriction); }
  // Frees the window (it leaves the window manager first); nothing when there is none.
  void FreeLearnRestriction() { state_.LearnRestriction.reset(); }
  // Puts the object in place of any other (the module's from then on).
  template <class W>
  W& PlaceMovingArrow(std::unique_ptr<W> made) { return test_views::HandOver(state_.MovingArrow, std::move(made)); }
  // Puts the object in place of any other (the module's from then on).
  template <class W>
  W& PlaceMovinGjiguan(std::unique_ptr<W> made) { return test_views::HandOver(state_.MovinGjiguan, std::move(made)); }
  // The window, made and registered with the window manager when there is none.
  TPelk_Radar& MakeRadar() { return EnsureManagedForm(state_.PelkRadar); }
  // Puts the object in place of any other (the module's from then on).
  template <class W>
  W& PlaceWishLightHandler(std::unique_ptr<W> made) {
    return test_views::HandOver(state_.WhishLightHandler, std::move(made));
  }
  // The window, made and registered with the window manager when there is none.
  TPelk_EditWishMsg& MakeEditWishMsg() { return EnsureManagedForm(state_.EditWishMsg); }
  // The window, made and registered with the window manager when there is none.
  TPelk_WuGonTrain& MakeWuGonTrain() { return EnsureManagedForm(state_.WuGonTrain); }
  // Frees the window (it leaves the window manager first); nothing when there is none.
  void FreeWuGonTrain() { state_.WuGonTrain.reset(); }
  // Puts the window in place of any other (the module's from then on).
  template <class W>
  W& PlaceWuGonTrainInfo(std::unique_ptr<W> made) {
    return test_views::HandOver(state_.WuGonTrainInfo, std::move(made));
  }
  // Frees the window (it leaves the window manager first); nothing when there is none.
  void FreeWuGonTrainInfo() { state_.WuGonTrainInfo.reset(); }
  // Frees the window (it leaves the window manager first); nothing when there is none.
  void FreeLogoutStudy() { state_.PyaLogoutStudy.reset(); }
  // Puts the window in place of any other (the module's from then on).
  template <class W>
  W& PlaceWugonForm(std::unique_ptr<W> made) { return test_views::HandOver(state_.WugonForm, std::move(made)); }
  // The teaching lists as the server last gave them, for a test to fill as the server's messages would.
  Wex_TeachLists& TeachListsToFill() { return state_.KFTeachLists; }
  // Puts the window in place of any other (the module's from then on).
  template <class W>
  W& PlaceDrillWugon(std::unique_ptr<W> made) { return test_views::HandOver(state_.ZorDrillWugon, std::move(made)); }
  // Frees the window (it leaves the window manager first); nothing when there is none.
  void FreeExchangePoint() { state_.ZorExchangePoint.reset(); }
  // Frees the window (it leaves the window manager first); nothing when there is none.
  void FreeOkCancelForm() { state_.ZorOkCancelForm.reset(); }
  // Frees the window (it leaves the window manager first); nothing when there is none.
  void FreeThreeTurnRoleWugon() { state_.ThreeTurnRoleWugon.reset(); }
  // Sets it: the teaching partner (0 none).
  void SetTeachPartnerId(int32_t value) { state_.TeachPartnerId = value; }

 private:
  SkillsState& state_;
};
