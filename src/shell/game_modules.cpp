/*
 * Owns the feature modules through one hidden struct and fixes the three orders they depend on:
 * building and destroying, input wiring, and window entries. The constructor fills Built from top
 * to bottom and the destructor empties it from bottom to top, so a module can still use those
 * listed above it while it is being destroyed. The free functions below hold no GameModules
 * object; they reach each module through its Get(). Adding a module means a member, a line in the
 * constructor and a line in the destructor, all at the matching place.
 */
#include "shell/game_modules.h"

#include <memory>

#include "features/auction/auction_module.h"
#include "features/bank/bank_module.h"
#include "features/building/building_module.h"
#include "features/children/children_module.h"
#include "features/competitions/competitions_module.h"
#include "features/crafting/crafting_module.h"
#include "features/escort/escort_module.h"
#include "features/events/events_module.h"
#include "features/items/items_module.h"
#include "features/lists/lists_module.h"
#include "features/lottery/lottery_module.h"
#include "features/map/map_module.h"
#include "features/minigames/minigames_module.h"
#include "features/music/music_module.h"
#include "features/notices/notices_module.h"
#include "features/npcservices/npcservices_module.h"
#include "features/npctalk/npctalk_module.h"
#include "features/org/org_module.h"
#include "features/pets/pets_module.h"
#include "features/quiz/quiz_module.h"
#include "features/rewards/rewards_module.h"
#include "features/role/role_module.h"
#include "features/screenshot/screenshot_module.h"
#include "features/sea/sea_module.h"
#include "features/services/services_module.h"
#include "features/skills/skills_module.h"
#include "features/trade/trade_module.h"

// The modules, in the listed order: each is built after every module it
// uses and destroyed before them.
struct GameModules::Built {
  // Keep this order equal to the constructor's. Members are destroyed in reverse of their
  // declaration, so the order counts whenever Built is destroyed with modules still in it, as
  // after a failed construction.
  std::unique_ptr<MusicModule> music;
  std::unique_ptr<NpcTalkModule> npcTalk;
  std::unique_ptr<CraftingModule> crafting;
  std::unique_ptr<TradeModule> trade;
  std::unique_ptr<PetsModule> pets;
  std::unique_ptr<ScreenshotModule> screenshot;
  std::unique_ptr<EventsModule> events;
  std::unique_ptr<ServicesModule> services;
  std::unique_ptr<MapModule> map;
  std::unique_ptr<MiniGamesModule> miniGames;
  std::unique_ptr<SeaModule> sea;
  std::unique_ptr<LotteryModule> lottery;
  std::unique_ptr<SkillsModule> skills;
  std::unique_ptr<ItemsModule> items;
  std::unique_ptr<EscortModule> escort;
  std::unique_ptr<BankModule> bank;
  std::unique_ptr<RewardsModule> rewards;
  std::unique_ptr<ListsModule> lists;
  std::unique_ptr<CompetitionsModule> competitions;
  std::unique_ptr<OrgModule> org;
  std::unique_ptr<ChildrenModule> children;
  std::unique_ptr<AuctionModule> auction;
  std::unique_ptr<BuildingModule> building;
  std::unique_ptr<NpcServicesModule> npcServices;
  std::unique_ptr<QuizModule> quiz;
  std::unique_ptr<RoleModule> role;
  std::unique_ptr<NoticesModule> notices;
};

// If a module's constructor throws, the destructor below does not run, but built_ is already
// complete: its own destruction frees the modules made so far, the last one first, and the
// pointers still null are skipped.
GameModules::GameModules() : built_(std::make_unique<Built>()) {
  built_->music = std::make_unique<MusicModule>();
  built_->npcTalk = std::make_unique<NpcTalkModule>();
  built_->crafting = std::make_unique<CraftingModule>();
  built_->trade = std::make_unique<TradeModule>();
  built_->pets = std::make_unique<PetsModule>();
  built_->screenshot = std::make_unique<ScreenshotModule>();
  built_->events = std::make_unique<EventsModule>();
  built_->services = std::make_unique<ServicesModule>();
  built_->map = std::make_unique<MapModule>();
  built_->miniGames = std::make_unique<MiniGamesModule>();
  built_->sea = std::make_unique<SeaModule>();
  built_->lottery = std::make_unique<LotteryModule>();
  built_->skills = std::make_unique<SkillsModule>();
  built_->items = std::make_unique<ItemsModule>();
  built_->escort = std::make_unique<EscortModule>();
  built_->bank = std::make_unique<BankModule>();
  built_->rewards = std::make_unique<RewardsModule>();
  built_->lists = std::make_unique<ListsModule>();
  built_->competitions = std::make_unique<CompetitionsModule>();
  built_->org = std::make_unique<OrgModule>();
  built_->children = std::make_unique<ChildrenModule>();
  built_->auction = std::make_unique<AuctionModule>();
  built_->building = std::make_unique<BuildingModule>();
  built_->npcServices = std::make_unique<NpcServicesModule>();
  built_->quiz = std::make_unique<QuizModule>();
  built_->role = std::make_unique<RoleModule>();
  built_->notices = std::make_unique<NoticesModule>();
}

// Defined here and not in the header because Built is a complete type only in this file, which the
// unique_ptr needs to delete it.
GameModules::~GameModules() {
  // The exact mirror of the constructor. A module missing from this list would still be freed
  // along with built_, but only after this body has ended, and so after music and the others it
  // may use are gone.
  built_->notices.reset();
  built_->role.reset();
  built_->quiz.reset();
  built_->npcServices.reset();
  built_->building.reset();
  built_->auction.reset();
  built_->children.reset();
  built_->org.reset();
  built_->competitions.reset();
  built_->lists.reset();
  built_->rewards.reset();
  built_->bank.reset();
  built_->escort.reset();
  built_->items.reset();
  built_->skills.reset();
  built_->lottery.reset();
  built_->sea.reset();
  built_->miniGames.reset();
  built_->map.reset();
  built_->services.reset();
  built_->events.reset();
  built_->screenshot.reset();
  built_->pets.reset();
  built_->trade.reset();
  built_->crafting.reset();
  built_->npcTalk.reset();
  built_->music.reset();
}

// The caller owns the result and with it the life of every module: dropping the pointer destroys
// them all at once.
std::unique_ptr<GameModules> BuildModules() { return std::make_unique<GameModules>(); }

// Destroys no module; that happens when the GameModules object goes. This must run before then, as
// it still calls into the lottery module.
void TakeDownModules() {
  // The lottery's ticket window and its number picker are kept hidden between
  // openings, with the issue they know, until the program ends.
  LotteryModule::Get().FreeTicketWindows();
}

void WireModulesInput(Tqm_InputRegistry& input) {
  // This order is separate from the build order: map is built ninth but wired first. The features
  // add their steps to the same registry, so moving a line can change whose step comes first.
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
  LotteryModule::Get().WireInput(input);
}

// Only the modules that have entries appear here. The order does not follow the build order
// either: auction comes first here but is built near the end.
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
