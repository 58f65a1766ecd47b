// The competitions feature's windows and records: its own files (and the tests)
// reach them; other code calls the operations of CompetitionsModule.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "features/competitions/competitions_module.h"
#include "features/competitions/qm_crossserverlobby.h"
#include "features/competitions/qm_rankunion.h"
#include "features/competitions/qm_wugonraceform.h"
#include "features/competitions/vx_kingform.h"
#include "features/competitions/warkind19_tables.h"
#include "graphics/qm_menuhandler.h"

class TDrel_TenBoard;
class TDrel_billboard;
class TEminentFight_SelectNpc;
class TVX_KingBox;
class TVX_KingForm;
class TZor_WCGForm;
class TZor_WCGHistoryForm;
class TZor_WCGSelParty;
class Tqm_FactionHistoryForm;
class Tqm_FactionRaceForm;
class Tqm_JoinRaceForm;
class Tqm_PrizeForm;
class Tzor_FamousFight;
class Tzor_FamousSelNpc;
class Tzor_Famous_BuyItem;
class Tzor_NpcRaceForm;
class Tzor_Pop_5;
class Tzor_RankPop;
class Tzor_SelFamousFight_Num;
class Tzor_SelectNpcRole;
class Tzor_ShowMap;
class Tzor_Warkind_19_Form;
class Wex_PrizeHunterHandle;

// One object, made with the module at start-up (BuildModules). Its
// constructor registers the feature's reactions to the game events.
class CompetitionsState {
 public:
  // The state of the module in use (the one the program built, or a
  // test's fresh one), which owns it: only the feature's files reach it.
  static CompetitionsState& Of(CompetitionsModule& module) { return *module.state_; }

  CompetitionsState();
  CompetitionsState(const CompetitionsState&) = delete;
  CompetitionsState& operator=(const CompetitionsState&) = delete;

  // drel_billboard
  // The boards while open (null otherwise).
  OwnedForm<TDrel_billboard> DrelBillboard;
  OwnedForm<TDrel_TenBoard> DrelTenBoard;

  // qm_contestpages
  // The windows; null before first use.
  OwnedForm<Tqm_FactionRaceForm> FactionRaceForm;
  OwnedForm<Tqm_FactionHistoryForm> FactionHistoryForm;

  // qm_crossserverlobby
  // The cross-server lobby's records (code 50 sub-codes 47..71): the games,
  // the own seat, the history, the school and skill tables and the item
  // lock, which the lobby, room and ranking windows read. They stay through
  // the move to the alternate server and its login.
  Tqm_CrossServerLobby CrossLobby;

  // qm_joinraceform
  // The sign-up window; null before the first successful sign-up.
  OwnedForm<Tqm_JoinRaceForm> JoinRaceForm;

  // qm_prizeform
  // The prize window; null before the first prize answer.
  OwnedForm<Tqm_PrizeForm> PrizeForm;

  // qm_rankunion
  // The ranking holder (set by received messages; empty until then).
  Tqm_RankUnion RankUnion{};

  // vx_kingform
  // The champion contest's squads 1..20 (at 0..19; of a password only
  // whether it is set) and the prizes of the prize box (at most 599), as
  // received.
  ChampionSquadTable ChampionTeams{};
  static constexpr size_t kChampionPrizeMax = 599;
  std::vector<ChampionPrizeRow> ChampionPrizes;

  // qm_wugonraceform
  // The windows; null before first use.
  OwnedForm<Tqm_WugonRaceForm> WugonRaceForm;
  // The tournament class (1..3) last chosen in the competition pop-up; 0
  // before any. The history request names it.
  uint8_t TournamentRow = 0;
  OwnedForm<Tqm_WugonHistoryForm> WugonHistoryForm;

  // teminentfight_selectnpc
  // The window; null while closed.
  OwnedForm<TEminentFight_SelectNpc> EminentFightSelectNpc;

  // vx_kingform
  // The squad list and the prize box; null when closed.
  OwnedForm<TVX_KingForm> KingForm;
  OwnedForm<TVX_KingBox> KingBox;

  // warkind19_tables
  // The raw hero and note tables: zero until the first successful load, and
  // then the last content loaded.
  std::array<uint8_t, kWarkind19HeroFileSize> Warkind19HeroData{};
  std::array<uint8_t, kWarkind19NoteFileSize> Warkind19NoteData{};
  // The team slots, the tournament's participants: they live across battles
  // and the moves among the battle-mode maps until the server clears them
  // or the own character leaves those maps.
  Warkind19Slots Warkind19SlotTable{};
  // The time (frame clock ms) of the last warning that the governor's
  // residence is under attack; 0 before the first.
  uint32_t Warkind19WarningTime = 0;

  // wex_prizehunterhandle
  // The handle; null before first use.
  std::unique_ptr<Wex_PrizeHunterHandle> PrizeHunterHandle;

  // zor_famousfight
  OwnedForm<Tzor_FamousFight> FamousFight;
  OwnedForm<Tzor_SelFamousFight_Num> SelFamousFightNum;
  // The slot list of the slot window; null until its drop button is pressed.
  OwnedForm<Tzor_RankPop> RankPop;

  // zor_famousfunds
  // The hire window and the prize shop; null while closed.
  OwnedForm<Tzor_FamousSelNpc> FamousSelNpc;
  OwnedForm<Tzor_Famous_BuyItem> FamousBuyItem;

  // zor_npcraceform
  // The contest's query window; null before first use.
  OwnedForm<Tzor_NpcRaceForm> NpcRaceForm;

  // zor_pop5
  OwnedForm<Tzor_Pop_5> Pop_5;

  // zor_selectnpcrole
  // The role choice window; null when none runs.
  OwnedForm<Tzor_SelectNpcRole> SelectNpcRole;

  // zor_showmap
  // The overlay of the game stage; null on the alternate server.
  OwnedForm<Tzor_ShowMap> ShowMap;

  // zor_warkind19form
  // The panel; null while none exists.
  OwnedForm<Tzor_Warkind_19_Form> Warkind19Form;

  // zor_wcgform
  OwnedForm<TZor_WCGForm> WCGForm;
  OwnedForm<TZor_WCGHistoryForm> WCGHistoryForm;

  // zor_wcgselparty
  OwnedForm<TZor_WCGSelParty> WCGSelParty;
};
