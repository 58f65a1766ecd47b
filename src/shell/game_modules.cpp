#include "shell/game_modules.h"

#include "features/auction/auction_module.h"
#include "features/bank/bank_module.h"
#include "features/building/building_module.h"
#include "features/children/children_module.h"
#include "features/competitions/competitions_module.h"
#include "features/crafting/crafting_module.h"
#include "features/escort/escort_module.h"
#include "features/items/items_module.h"
#include "features/lists/lists_module.h"
#include "features/lottery/lottery_module.h"
#include "features/map/map_module.h"
#include "features/minigames/minigames_module.h"
#include "features/music/music_module.h"
#include "features/npcservices/npcservices_module.h"
#include "features/npctalk/npctalk_module.h"
#include "features/org/org_module.h"
#include "features/pets/pets_module.h"
#include "features/quiz/quiz_module.h"
#include "features/rewards/rewards_module.h"
#include "features/screenshot/screenshot_module.h"
#include "features/sea/sea_module.h"
#include "features/services/services_module.h"
#include "features/skills/skills_module.h"
#include "features/trade/trade_module.h"

// Each module may use only those built before it (its header says which).
void BuildModules() {
  MusicModule::Get();
  NpcTalkModule::Get();
  CraftingModule::Get();
  TradeModule::Get();
  PetsModule::Get();
  ScreenshotModule::Get();
  ServicesModule::Get();
  MapModule::Get();
  MiniGamesModule::Get();
  SeaModule::Get();
  LotteryModule::Get();
  SkillsModule::Get();
  ItemsModule::Get();
  EscortModule::Get();
  BankModule::Get();
  RewardsModule::Get();
  ListsModule::Get();
  CompetitionsModule::Get();
  OrgModule::Get();
  ChildrenModule::Get();
  AuctionModule::Get();
  BuildingModule::Get();
  NpcServicesModule::Get();
  QuizModule::Get();
}

void TakeDownModules() {
  // The lottery's ticket window and its number picker are kept hidden between
  // openings, with the issue they know, until the program ends.
  LotteryModule::Get().FreeTicketWindows();
}

void WireModulesInput(Tqm_InputRegistry& input) {
  MapModule::Get().WireInput(input);
  CompetitionsModule::Get().WireInput(input);
  SeaModule::Get().WireInput(input);
  BuildingModule::Get().WireInput(input);
  SkillsModule::Get().WireInput(input);
  CraftingModule::Get().WireInput(input);
  ItemsModule::Get().WireInput(input);
  NpcTalkModule::Get().WireInput(input);
  OrgModule::Get().WireInput(input);
  PetsModule::Get().WireInput(input);
  QuizModule::Get().WireInput(input);
  ScreenshotModule::Get().WireInput(input);
}

void AddModulesUiEntries() {
  AuctionModule::Get().AddUiEntries();
  BankModule::Get().AddUiEntries();
  BuildingModule::Get().AddUiEntries();
  CompetitionsModule::Get().AddUiEntries();
  ItemsModule::Get().AddUiEntries();
  ListsModule::Get().AddUiEntries();
  LotteryModule::Get().AddUiEntries();
  NpcTalkModule::Get().AddUiEntries();
  OrgModule::Get().AddUiEntries();
  PetsModule::Get().AddUiEntries();
  QuizModule::Get().AddUiEntries();
  SkillsModule::Get().AddUiEntries();
  TradeModule::Get().AddUiEntries();
  // (Their entries go into lists kept in order of priority or that no other
  // feature fills: their turn after the others changes nothing.)
  MiniGamesModule::Get().AddUiEntries();
  SeaModule::Get().AddUiEntries();
}
