#pragma once

// The skills feature's own state: its windows, the advanced-skill object,
// the made-art flow's values and the teaching lists. Only the feature's
// files (and its tests) reach it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "features/skills/drel_mainwugon.h"
#include "features/skills/skills_module.h"
#include "features/skills/wex_teachlists.h"
#include "features/skills/zor_threeturnrolewugon.h"
#include "graphics/qm_menuhandler.h"

class TB_PracticeSKillForm;
class TDrel_Barbecue;
class TDrel_BuildLight;
class TDrel_ItemNpcManager;
class TDrel_LightForm;
class TDrel_RecordWugon;
class TDrel_UseForce;
class TPelk_EditWishMsg;
class TPelk_ExplainForm;
class TPelk_GoldStoveForm;
class TPelk_HighLevelSkill;
class TPelk_HighLevelSkillRepair;
class TPelk_LearnRestriction;
class TPelk_MovinGjiguan;
class TPelk_MovingArrow;
class TPelk_MovingPic;
class TPelk_PermitWorkerForm;
class TPelk_PickSkillPtForm;
class TPelk_Radar;
class TPelk_ReadWishMsg;
class TPelk_WhishLightHandler;
class TPelk_WuGonTrain;
class TPelk_WuGonTrainInfo;
class TPya_LogoutStudy;
class TZOR_EditLight;
class TZOR_KFDemo;
class Tqm_WugonForm;
class Tzor_DrillWugon;
class Tzor_ExchangePoint;
class Tzor_OkCancelForm;
class Wex_DelSKillForm;

// The feature's windows and state: one object, made with the module at
// start-up (BuildModules).
class SkillsState {
 public:
  // The state of the module in use (the one the program built, or a
  // test's fresh one), which owns it: only the feature's files reach it.
  SkillsState(const SkillsState&) = delete;
  SkillsState& operator=(const SkillsState&) = delete;

  static SkillsState& Of(SkillsModule& module) { return *module.state_; }
  SkillsState();

  // b_practiceskillform
  // The window while it exists (null otherwise).
  OwnedForm<TB_PracticeSKillForm> PracticeSkillForm;

  // drel_barbecue
  // The open barbecue window (null while none is open).
  OwnedForm<TDrel_Barbecue> Barbecue;

  // drel_buildlight
  std::unique_ptr<TDrel_BuildLight> BuildLight;

  // drel_itemnpcmanager
  // The one instance; null while no map object kind is in use (every scene
  // change frees it).
  std::unique_ptr<TDrel_ItemNpcManager> ItemNpcManager;

  // drel_lightform
  OwnedForm<TDrel_LightForm> LightForm;

  // drel_mainwugon
  OwnedForm<TDrel_MainWugon> MainWugon;
  // The flow's shared values: the tier of the next art (after the
  // self-challenge answer: the weapon skill code) and the basic-art level of
  // the chosen weapon kind.
  uint8_t MadeArtTier = 0;
  uint16_t MadeArtBasicLevel = 0;
  // The partner of a joint technique (0 none).
  int32_t MadeArtPartnerId = 0;
  // The weapon kind of the joint technique under discussion (0 none) and
  // the invitation sent and not answered.
  int32_t MadeArtJointKind = 0;
  uint8_t MadeArtInviteSent = 0;

  // drel_recordwugon
  // The window; null when none is open.
  OwnedForm<TDrel_RecordWugon> RecordWugon;

  // drel_useforce
  // The window; null when none is open.
  OwnedForm<TDrel_UseForce> UseForce;

  // pelk_goldstoveform
  OwnedForm<TPelk_GoldStoveForm> GoldStoveForm;
  OwnedForm<TPelk_ExplainForm> ExplainForm;

  // pelk_highlevelskill
  // The one instance; null while it does not exist.
  TPelk_HighLevelSkill* HighLevelSkill = nullptr;
  // The one the game stage made (MakeAdvancedSkills), null otherwise.
  std::unique_ptr<TPelk_HighLevelSkill> MadeHighLevelSkill;

  // pelk_highlevelskillrepair
  // The open repair window; null when none is open.
  OwnedForm<TPelk_HighLevelSkillRepair> HighLevelSkillRepair;

  // pelk_learnrestriction
  // The window while it exists (null otherwise).
  OwnedForm<TPelk_LearnRestriction> LearnRestriction;

  // pelk_movingpics
  // The running effects (null while there is none).
  std::unique_ptr<TPelk_MovingPic> MovingPic;
  std::unique_ptr<TPelk_MovingArrow> MovingArrow;
  std::unique_ptr<TPelk_MovinGjiguan> MovinGjiguan;

  // pelk_permitworkerform
  // The permit-worker window; null while it does not exist.
  OwnedForm<TPelk_PermitWorkerForm> PermitWorkerForm;

  // pelk_radar
  // The radar window; null while it does not exist.
  OwnedForm<TPelk_Radar> PelkRadar;

  // pelk_wishlighthandler
  OwnedForm<TPelk_ReadWishMsg> ReadWishMsg;
  // The handler (null until the server lights the wishes) and the editor
  // (null while closed).
  std::unique_ptr<TPelk_WhishLightHandler> WhishLightHandler;
  OwnedForm<TPelk_EditWishMsg> EditWishMsg;

  // pelk_wugontrain
  // The window while it exists (null otherwise).
  OwnedForm<TPelk_WuGonTrain> WuGonTrain;

  // pelk_wugontraininfo
  // The window while it exists (null otherwise).
  OwnedForm<TPelk_WuGonTrainInfo> WuGonTrainInfo;

  // pya_logoutstudy
  // The offline practice window; null when none is open.
  OwnedForm<TPya_LogoutStudy> PyaLogoutStudy;

  // qm_wugonform
  // The martial-skill panel of the game stage; null outside it.
  OwnedForm<Tqm_WugonForm> WugonForm;

  // wex_delskillform
  OwnedForm<TPelk_PickSkillPtForm> PelkPickSkillPtForm;
  OwnedForm<Wex_DelSKillForm> WexDelSkillForm;

  // wex_teachlists
  // The lists of the running game.
  Wex_TeachLists KFTeachLists{};

  // zor_drillwugon
  // The window while it is open; null otherwise.
  OwnedForm<Tzor_DrillWugon> ZorDrillWugon;

  // zor_exchangepoint
  OwnedForm<Tzor_ExchangePoint> ZorExchangePoint;
  OwnedForm<Tzor_OkCancelForm> ZorOkCancelForm;

  // zor_kfdemo
  // The engine; null outside the preview.
  std::unique_ptr<TZOR_EditLight> EditLight;
  // The preview window; null outside the preview.
  OwnedForm<TZOR_KFDemo> KFDemo;

  // zor_threeturnrolewugon
  OwnedForm<TZor_ThreeTurnRoleWugon> ThreeTurnRoleWugon;

  // skills_received_teaching
  // The teaching partner (code 185 sub-codes 16 and 17) and his name.
  int32_t TeachPartnerId = 0;
  std::string TeachPartnerName;
  // The school traits (code 185 sub-code 28): received, and the ten values
  // (毒, 医, 刀, 剑, 拳掌, 鞭, 棍, 刺术, 暗器, 枪).
  uint8_t SchoolTraitsReceived = 0;
  std::array<int16_t, 10> SchoolTraits{};
};
