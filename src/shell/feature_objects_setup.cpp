#include "shell/feature_objects_setup.h"

#include "shell/seasonal_setup.h"
#include "features/lottery/b_selectnumform.h"
#include "features/map/b_weather.h"
#include "features/minigames/drel_casino.h"
#include "features/minigames/drel_casinomenu.h"
#include "features/bank/pelk_jewelbox.h"
#include "features/auction/tzor_monthcard.h"
#include "features/auction/wex_sellshandle.h"
#include "features/auction/wex_sellsmainform.h"
#include "features/auction/wex_sellsselectobjform.h"
#include "features/bank/wex_bankhandle.h"
#include "features/escort/wex_bodygaurd.h"
#include "features/escort/wex_postoffice.h"
#include "features/bank/wex_backhandle.h"
#include "features/bank/wex_bankitemform.h"
#include "features/bank/wex_bankreciveobjform.h"
#include "features/bank/zor_playerbook.h"
#include "features/crafting/mib_compos.h"
#include "features/competitions/zor_warkind19form.h"
#include "features/competitions/zor_wcgform.h"
#include "features/competitions/zor_wcgselparty.h"
#include "features/bank/pelk_storagewindows.h"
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
#include "features/services/pya_normalform.h"
#include "features/skills/pelk_goldstoveform.h"
#include "features/items/pelk_gunbulletloaded.h"
#include "features/skills/pelk_learnrestriction.h"
#include "features/items/pelk_stonemaker.h"
#include "features/bank/pelk_viwindows.h"
#include "features/skills/pelk_wugontrain.h"
#include "features/skills/pelk_wugontraininfo.h"
#include "features/items/tzor_weappoweradd.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/pelk_highlevelskillrepair.h"
#include "features/skills/pelk_permitworkerform.h"
#include "features/skills/pelk_radar.h"
#include "features/skills/pelk_wishlighthandler.h"
#include "features/trade/stall_forms.h"
#include "graphics/qm_menuhandler.h"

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
  if (SelectNumForm) SelectNumForm->StopComposeThread();
  FreeManagedForm(PelkApplyStrongBox);
  FreeOrgWarWindows();
  FreeSiegeWindows();
  FreeManagedForm(DrelItemForm);
  FreeManagedForm(DrelNpcTalk);
  FreeManagedForm(Warkind19Form);
  FreeManagedForm(PelkSaveStuffForm);
  FreeManagedForm(ZorSaveStuffForm);
  FreeManagedForm(PelkJewelBox);
  FreeManagedForm(EditWishMsg);
  FreeManagedForm(SeaBuild);
  FreeMailWindows();
  FreeManagedForm(GiveFlowerForm);
  FreeManagedForm(AirLightForm);
  DeleteFeatureObject(SeaZoneEdit);
  FreeManagedForm(BuildStock);
  FreeManagedForm(DoShipItem);
  DeleteFeatureObject(BuildShip);
  FreeManagedForm(MainSelForm);
  FreeManagedForm(DoNewBoat);
  FreeManagedForm(SelReBuildShip);
  FreeManagedForm(SeaSupply);
  FreeManagedForm(FeedStBeast);
  FreeManagedForm(FeedStBeastForm);
  FreeManagedForm(RewardFeedForm);
  DeleteFeatureObject(WhishLightHandler);
  DeleteFeatureObject(AmmuManager);
  DeleteFeatureObject(qm_BoatManager);
  FreeManagedForm(qm_CtrlBoat);
  DeleteFeatureObject(WeatherMgr);
  CloseHighLevelSkillRepair();
  FreeManagedForm(PelkRadar);
  FreeManagedForm(PermitWorkerForm);
  CloseNormalForm();
  FreeManagedForm(CasinoMenuInstance);
  CloseCasino();
  DeleteFeatureObject(ItemNpcManager);
  B_PendingPrices.clear();
  K_PendingPrices.clear();
  FreeAllStallForms();
  StrongBoxItemPicked = 0;
  FreeManagedForm(VIBank);
  FreeManagedForm(VIExpress);
  FreeManagedForm(VIBodyGuard);
  FreeManagedForm(StoneMaker);
  FreeManagedForm(WuGonTrain);
  FreeManagedForm(WuGonTrainInfo);
  FreeManagedForm(ExplainForm);
  FreeManagedForm(ReadWishMsg);
  FreeManagedForm(LearnRestriction);
  FreeManagedForm(GunBulletLoaded);
  FreeManagedForm(WeapPowerAdd);
  DeleteFeatureObject(BankHandle);
  FreeManagedForm(BodyGaurdListCanSendForm);
  FreeManagedForm(BodyGaurdItemForm);
  FreeManagedForm(BodyGaurdReciveObjForm);
  FreeManagedForm(BankReciveObjForm);
  FreeManagedForm(BankItemForm);
  BankStoresSent.clear();
  PortableBankOpened = false;
  DeleteFeatureObject(BackHandle);
  DeleteFeatureObject(PlayerBoxHandle);
  DeleteFeatureObject(PlayerBookHandle);
  FreeManagedForm(PlayerBoxItemForm);
  FreeManagedForm(PlayerBookItemForm);
  DeleteFeatureObject(BodyGaurdHandle);
  FreePostOfficeHandle();
  FreeManagedForm(PostOfficeWorkForm);
  FreeManagedForm(Wex_SellsSelectObjForm);
  if (Wex_SellsMainForm) FreeManagedForm(Wex_SellsMainForm->RankPop);
  FreeManagedForm(Wex_SellsMainForm);
  DropAuctionState();
  FreeManagedForm(CardPriceForm);
  FreeManagedForm(MonthCardInfo);
  DeleteFeatureObject(ComPosTable);
  // The mercenary, pet errand, trade selection and cart windows.
  FreeManagedForm(MercenaryListForm);
  FreeManagedForm(MercenaryForm);
  FreeManagedForm(PetSkillForm);
  FreeManagedForm(SelSkillForm);
  FreeManagedForm(PetLifeSkillForm);
  FreeManagedForm(ItemSelectForm);
  FreeManagedForm(PetMoneyForm);
  FreeManagedForm(PetBankForm);
  FreeManagedForm(CartTicket);
  FreeManagedForm(CartGoal);
  FreeManagedForm(CartSchedule);
  // The cross-server lobby, its room and its records: a room left open when
  // the game ends must not stand over the next game's windows.
  FreeManagedForm(WCGSelParty);
  FreeManagedForm(WCGHistoryForm);
  FreeManagedForm(WCGForm);
}
