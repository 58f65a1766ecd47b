#include "shell/game_modules.h"

#include <memory>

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

// The modules, as members in the listed order: each is built after every
// module it uses and destroyed before them.
struct GameModules::Built {
  MusicModule music;
  NpcTalkModule npcTalk;
  CraftingModule crafting;
  TradeModule trade;
  PetsModule pets;
  ScreenshotModule screenshot;
  ServicesModule services;
  MapModule map;
  MiniGamesModule miniGames;
  SeaModule sea;
  LotteryModule lottery;
  SkillsModule skills;
  ItemsModule items;
  EscortModule escort;
  BankModule bank;
  RewardsModule rewards;
  ListsModule lists;
  CompetitionsModule competitions;
  OrgModule org;
  ChildrenModule children;
  AuctionModule auction;
  BuildingModule building;
  NpcServicesModule npcServices;
  QuizModule quiz;
};

GameModules::GameModules() : built_(std::make_unique<Built>()) {}

GameModules::~GameModules() = default;

std::unique_ptr<GameModules> BuildModules() { return std::make_unique<GameModules>(); }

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
