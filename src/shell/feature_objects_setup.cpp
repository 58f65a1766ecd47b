#include "shell/feature_objects_setup.h"

#include "shell/seasonal_setup.h"
#include "features/lottery/b_selectnumform.h"
#include "features/map/b_weather.h"
#include "features/minigames/drel_casino.h"
#include "features/minigames/drel_casinomenu.h"
#include "features/escort/wex_bodygaurd.h"
#include "features/escort/wex_postoffice.h"
#include "features/competitions/zor_warkind19form.h"
#include "features/competitions/zor_wcgform.h"
#include "features/competitions/zor_wcgselparty.h"
#include "features/org/drel_itemform.h"
#include "features/org/drel_npctalk.h"
#include "features/org/drel_orgfightday.h"
#include "features/org/drel_orgsnews.h"
#include "features/org/mib_mail.h"
#include "features/pets/rf_airlightform.h"
#include "features/pets/rf_giveflowerform.h"
#include "features/sea/drel_buildship.h"
#include "features/sea/drel_buildstock.h"
#include "features/sea/drel_doshipitem.h"
#include "features/sea/drel_donewboat.h"
#include "features/pets/pelk_petskillform.h"
#include "features/pets/rf_itemselectform.h"
#include "features/pets/rf_mercenaryform.h"
#include "features/pets/zor_petbankform.h"
#include "features/pets/zor_petlifeskillform.h"
#include "features/sea/drel_cartgoal.h"
#include "features/sea/drel_cartschedule.h"
#include "features/sea/drel_cartticket.h"
#include "features/sea/drel_invitman.h"
#include "features/sea/drel_mainselform.h"
#include "features/sea/drel_seasupply.h"
#include "features/sea/drel_selrebuildship.h"
#include "features/sea/xut_feedstbeast.h"
#include "features/sea/xut_feedstbeastform.h"
#include "features/sea/drel_ammumanager.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/sea_build.h"
#include "features/sea/xut_seazoneedit.h"
#include "features/skills/pelk_goldstoveform.h"
#include "features/items/pelk_gunbulletloaded.h"
#include "features/skills/pelk_learnrestriction.h"
#include "features/items/pelk_stonemaker.h"
#include "features/skills/pelk_wugontrain.h"
#include "features/skills/pelk_wugontraininfo.h"
#include "features/items/tzor_weappoweradd.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/pelk_highlevelskillrepair.h"
#include "features/skills/pelk_permitworkerform.h"
#include "features/skills/pelk_radar.h"
#include "features/skills/pelk_wishlighthandler.h"
#include "graphics/qm_menuhandler.h"
#include "features/building/building_module.h"
#include "features/building/pelk_chandleryform.h"
#include "features/building/pelk_regraterform.h"
#include "features/competitions/competitions_module.h"
#include "features/escort/escort_module.h"
#include "features/items/items_module.h"
#include "features/lottery/lottery_module.h"
#include "features/map/map_module.h"
#include "features/minigames/minigames_module.h"
#include "features/org/org_module.h"
#include "features/pets/pets_module.h"
#include "features/sea/sea_module.h"
#include "features/skills/skills_module.h"

namespace {

template <class T>
void DeleteFeatureObject(T*& global) {
  T* object = global;
  global = nullptr;
  delete object;
}

}  // namespace

void TakeDownFeatureObjects() {
  TakeDownSeasonalEvents();
  // No lottery builder outlives the game stage.
  if (LotteryModule::Get().SelectNumForm) LotteryModule::Get().SelectNumForm->StopComposeThread();
  // The purchase and selling stalls' windows are made by the server's stall
  // messages and belong to the house visited in this stage.
  FreeManagedForm(BuildingModule::Get().RegraterForm);
  FreeManagedForm(BuildingModule::Get().ChandleryForm);
  FreeManagedForm(BuildingModule::Get().ChandleryBuyerForm);
  FreeOrgWarWindows();
  FreeSiegeWindows();
  FreeManagedForm(OrgModule::Get().DrelItemForm);
  FreeManagedForm(OrgModule::Get().DrelNpcTalk);
  FreeManagedForm(CompetitionsModule::Get().Warkind19Form);
  FreeManagedForm(SkillsModule::Get().EditWishMsg);
  FreeManagedForm(SeaModule::Get().SeaBuild);
  FreeMailWindows();
  FreeManagedForm(PetsModule::Get().GiveFlowerForm);
  FreeManagedForm(PetsModule::Get().AirLightForm);
  DeleteFeatureObject(SeaModule::Get().SeaZoneEdit);
  FreeManagedForm(SeaModule::Get().BuildStock);
  FreeManagedForm(SeaModule::Get().DoShipItem);
  DeleteFeatureObject(SeaModule::Get().BuildShip);
  FreeManagedForm(SeaModule::Get().MainSelForm);
  FreeManagedForm(SeaModule::Get().DoNewBoat);
  FreeManagedForm(SeaModule::Get().SelReBuildShip);
  FreeManagedForm(SeaModule::Get().SeaSupply);
  FreeManagedForm(SeaModule::Get().FeedStBeast);
  FreeManagedForm(SeaModule::Get().FeedStBeastForm);
  FreeManagedForm(SeaModule::Get().RewardFeedForm);
  DeleteFeatureObject(SkillsModule::Get().WhishLightHandler);
  DeleteFeatureObject(SeaModule::Get().AmmuManager);
  DeleteFeatureObject(SeaModule::Get().qm_BoatManager);
  FreeManagedForm(SeaModule::Get().qm_CtrlBoat);
  DeleteFeatureObject(MapModule::Get().WeatherMgr);
  CloseHighLevelSkillRepair();
  FreeManagedForm(SkillsModule::Get().PelkRadar);
  FreeManagedForm(SkillsModule::Get().PermitWorkerForm);
  FreeManagedForm(MiniGamesModule::Get().CasinoMenuInstance);
  CloseCasino();
  DeleteFeatureObject(SkillsModule::Get().ItemNpcManager);
  FreeManagedForm(ItemsModule::Get().StoneMaker);
  FreeManagedForm(SkillsModule::Get().WuGonTrain);
  FreeManagedForm(SkillsModule::Get().WuGonTrainInfo);
  FreeManagedForm(SkillsModule::Get().ExplainForm);
  FreeManagedForm(SkillsModule::Get().ReadWishMsg);
  FreeManagedForm(SkillsModule::Get().LearnRestriction);
  FreeManagedForm(ItemsModule::Get().GunBulletLoaded);
  FreeManagedForm(ItemsModule::Get().WeapPowerAdd);
  FreeManagedForm(EscortModule::Get().BodyGaurdListCanSendForm);
  FreeManagedForm(EscortModule::Get().BodyGaurdItemForm);
  FreeManagedForm(EscortModule::Get().BodyGaurdReciveObjForm);
  DeleteFeatureObject(EscortModule::Get().BodyGaurdHandle);
  FreePostOfficeHandle();
  FreeManagedForm(EscortModule::Get().PostOfficeWorkForm);
  // The mercenary, pet errand, trade selection and cart windows.
  FreeManagedForm(PetsModule::Get().MercenaryListForm);
  FreeManagedForm(PetsModule::Get().MercenaryForm);
  FreeManagedForm(PetsModule::Get().PetSkillForm);
  FreeManagedForm(PetsModule::Get().SelSkillForm);
  FreeManagedForm(PetsModule::Get().PetLifeSkillForm);
  FreeManagedForm(PetsModule::Get().ItemSelectForm);
  FreeManagedForm(PetsModule::Get().PetMoneyForm);
  FreeManagedForm(PetsModule::Get().PetBankForm);
  FreeManagedForm(SeaModule::Get().CartTicket);
  FreeManagedForm(SeaModule::Get().CartGoal);
  FreeManagedForm(SeaModule::Get().CartSchedule);
  // A voyage's boarding invitation left open: kept, it would stop the next
  // game's voyage from opening its own (and take no input there).
  FreeManagedForm(SeaModule::Get().InvitManGetOnShip);
  // The cross-server lobby, its room and its records: a room left open when
  // the game ends must not stand over the next game's windows.
  FreeManagedForm(CompetitionsModule::Get().WCGSelParty);
  FreeManagedForm(CompetitionsModule::Get().WCGHistoryForm);
  FreeManagedForm(CompetitionsModule::Get().WCGForm);
}

void TakeDownProgramFeatureObjects() {
  // The lottery's ticket window and its number picker are kept hidden between
  // openings, with the issue they know, until the program ends.
  FreeManagedForm(LotteryModule::Get().SelectNumPop);
  FreeManagedForm(LotteryModule::Get().SelectNumForm);
}
