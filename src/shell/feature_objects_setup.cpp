#include "shell/feature_objects_setup.h"

#include "shell/seasonal_setup.h"
#include "features/map/b_weather.h"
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
#include "features/trade/mib_store.h"
#include "features/trade/stall_forms.h"
#include "features/trade/wex_playertrade.h"
#include "graphics/qm_menuhandler.h"
#include "features/auction/auction_module.h"
#include "features/bank/bank_module.h"
#include "features/building/building_module.h"
#include "features/building/pelk_chandleryform.h"
#include "features/building/pelk_regraterform.h"
#include "features/competitions/competitions_module.h"
#include "features/crafting/crafting_module.h"
#include "features/escort/escort_module.h"
#include "features/items/items_module.h"
#include "features/lottery/lottery_module.h"
#include "features/map/map_module.h"
#include "features/org/org_module.h"
#include "features/pets/pets_module.h"
#include "features/sea/sea_module.h"
#include "features/skills/skills_module.h"
#include "features/trade/trade_module.h"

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
  FreeManagedForm(BankModule::Get().PelkApplyStrongBox);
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
  FreeManagedForm(BankModule::Get().PelkSaveStuffForm);
  FreeManagedForm(BankModule::Get().ZorSaveStuffForm);
  FreeManagedForm(BankModule::Get().PelkJewelBox);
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
  CloseNormalForm();
  DeleteFeatureObject(SkillsModule::Get().ItemNpcManager);
  // A shop visit or a trade still open when the game ends: the basket and
  // the own offer go back to the bag, the state and the window are freed.
  EndNpcShop();
  AbandonPlayerTrade();
  TradeModule::Get().B_PendingPrices.clear();
  TradeModule::Get().K_PendingPrices.clear();
  FreeAllStallForms();
  BankModule::Get().StrongBoxItemPicked = 0;
  FreeManagedForm(BankModule::Get().VIBank);
  FreeManagedForm(BankModule::Get().VIExpress);
  FreeManagedForm(BankModule::Get().VIBodyGuard);
  FreeManagedForm(ItemsModule::Get().StoneMaker);
  FreeManagedForm(SkillsModule::Get().WuGonTrain);
  FreeManagedForm(SkillsModule::Get().WuGonTrainInfo);
  FreeManagedForm(SkillsModule::Get().ExplainForm);
  FreeManagedForm(SkillsModule::Get().ReadWishMsg);
  FreeManagedForm(SkillsModule::Get().LearnRestriction);
  FreeManagedForm(ItemsModule::Get().GunBulletLoaded);
  FreeManagedForm(ItemsModule::Get().WeapPowerAdd);
  DeleteFeatureObject(BankModule::Get().BankHandle);
  FreeManagedForm(EscortModule::Get().BodyGaurdListCanSendForm);
  FreeManagedForm(EscortModule::Get().BodyGaurdItemForm);
  FreeManagedForm(EscortModule::Get().BodyGaurdReciveObjForm);
  FreeManagedForm(BankModule::Get().BankReciveObjForm);
  FreeManagedForm(BankModule::Get().BankItemForm);
  BankModule::Get().BankStoresSent.clear();
  BankModule::Get().PortableBankOpened = false;
  DeleteFeatureObject(BankModule::Get().BackHandle);
  DeleteFeatureObject(BankModule::Get().PlayerBoxHandle);
  DeleteFeatureObject(BankModule::Get().PlayerBookHandle);
  FreeManagedForm(BankModule::Get().PlayerBoxItemForm);
  FreeManagedForm(BankModule::Get().PlayerBookItemForm);
  DeleteFeatureObject(EscortModule::Get().BodyGaurdHandle);
  FreePostOfficeHandle();
  FreeManagedForm(EscortModule::Get().PostOfficeWorkForm);
  FreeManagedForm(AuctionModule::Get().Wex_SellsSelectObjForm);
  if (AuctionModule::Get().Wex_SellsMainForm) FreeManagedForm(AuctionModule::Get().Wex_SellsMainForm->RankPop);
  FreeManagedForm(AuctionModule::Get().Wex_SellsMainForm);
  DropAuctionState();
  FreeManagedForm(AuctionModule::Get().CardPriceForm);
  FreeManagedForm(AuctionModule::Get().MonthCardInfo);
  DeleteFeatureObject(CraftingModule::Get().ComPosTable);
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
  LotteryModule::Get().FreeTicketWindows();
}
