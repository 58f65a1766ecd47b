// What a test looks at of the competitions module in use (the one the test's
// fresh modules built), and what it puts in place that no message reaches
// in a unit test.
#pragma once

#include <memory>
#include <utility>

#include "features/competitions/competitions_module.h"
#include "features/competitions/competitions_state.h"
#include "features/competitions/drel_billboard.h"
#include "features/competitions/qm_contestpages.h"
#include "features/competitions/qm_joinraceform.h"
#include "features/competitions/qm_prizeform.h"
#include "features/competitions/qm_wugonraceform.h"
#include "features/competitions/teminentfight_selectnpc.h"
#include "features/competitions/vx_kingform.h"
#include "features/competitions/wex_prizehunterhandle.h"
#include "features/competitions/zor_famousfight.h"
#include "features/competitions/zor_famousfunds.h"
#include "features/competitions/zor_npcraceform.h"
#include "features/competitions/zor_pop5.h"
#include "features/competitions/zor_selectnpcrole.h"
#include "features/competitions/zor_showmap.h"
#include "features/competitions/zor_warkind19form.h"
#include "features/competitions/zor_wcgform.h"
#include "features/competitions/zor_wcgselparty.h"
#include "graphics/qm_menuhandler.h"
#include "support/views/hand_over.h"

class CompetitionsView {
 public:
  explicit CompetitionsView(CompetitionsModule& module = CompetitionsModule::Get()) : state_(CompetitionsState::Of(module)) {}

  // ---- what a test looks at ----
  // The champions' prize rows as received.
  const std::vector<ChampionPrizeRow>& ChampionPrizes() const { return state_.ChampionPrizes; }
  // The champion contest's squads 1..20 (at 0..19; of a password only
  // whether it is set) and the prizes of the prize box (at most 599), as
  // received.
  const ChampionSquadTable& ChampionTeams() const { return state_.ChampionTeams; }
  // The cross-server lobby's records (code 50 sub-codes 47..71): the games,
  // the own seat, the history, the school and skill tables and the item
  // lock, which the lobby, room and ranking windows read. They stay through
  // the move to the alternate server and its login.
  const Tqm_CrossServerLobby& CrossLobby() const { return state_.CrossLobby; }
  // The top-ten notice board while there is one, else null.
  TDrel_billboard* DrelBillboard() const { return state_.DrelBillboard.get(); }
  // The top-ten board of the last answer while there is one, else null.
  TDrel_TenBoard* DrelTenBoard() const { return state_.DrelTenBoard.get(); }
  // The eminent fight's role choice while there is one, else null.
  TEminentFight_SelectNpc* EminentFightSelectNpc() const { return state_.EminentFightSelectNpc.get(); }
  // The school contest's honour roll while there is one, else null.
  Tqm_FactionHistoryForm* FactionHistoryForm() const { return state_.FactionHistoryForm.get(); }
  // The school contest's query window while there is one, else null.
  Tqm_FactionRaceForm* FactionRaceForm() const { return state_.FactionRaceForm.get(); }
  // The clan battle funds' prize shop while there is one, else null.
  Tzor_Famous_BuyItem* FamousBuyItem() const { return state_.FamousBuyItem.get(); }
  // The clan battle's camp window while there is one, else null.
  Tzor_FamousFight* FamousFight() const { return state_.FamousFight.get(); }
  // The clan battle funds' hire window while there is one, else null.
  Tzor_FamousSelNpc* FamousSelNpc() const { return state_.FamousSelNpc.get(); }
  // The race sign-up result while there is one, else null.
  Tqm_JoinRaceForm* JoinRaceForm() const { return state_.JoinRaceForm.get(); }
  // The champions' prize box while there is one, else null.
  TVX_KingBox* KingBox() const { return state_.KingBox.get(); }
  // The champions' squad list while there is one, else null.
  TVX_KingForm* KingForm() const { return state_.KingForm.get(); }
  // The NPC team contest's query window while there is one, else null.
  Tzor_NpcRaceForm* NpcRaceForm() const { return state_.NpcRaceForm.get(); }
  // The shared menu pop-up while there is one, else null.
  Tzor_Pop_5* Pop_5() const { return state_.Pop_5.get(); }
  // The champions' prize choice while there is one, else null.
  Tqm_PrizeForm* PrizeForm() const { return state_.PrizeForm.get(); }
  // The clan battle's slot list while there is one, else null.
  Tzor_RankPop* RankPop() const { return state_.RankPop.get(); }
  // The ranking holder (set by received messages; empty until then).
  const Tqm_RankUnion& RankUnion() const { return state_.RankUnion; }
  // The clan battle's slot window while there is one, else null.
  Tzor_SelFamousFight_Num* SelFamousFightNum() const { return state_.SelFamousFightNum.get(); }
  // The NPC team contest's role choice while there is one, else null.
  Tzor_SelectNpcRole* SelectNpcRole() const { return state_.SelectNpcRole.get(); }
  // The maze map overlay while there is one, else null.
  Tzor_ShowMap* ShowMap() const { return state_.ShowMap.get(); }
  // The cross-server battle lobby while there is one, else null.
  TZor_WCGForm* WCGForm() const { return state_.WCGForm.get(); }
  // The cross-server battle's ranking window while there is one, else null.
  TZor_WCGHistoryForm* WCGHistoryForm() const { return state_.WCGHistoryForm.get(); }
  // The cross-server battle room while there is one, else null.
  TZor_WCGSelParty* WCGSelParty() const { return state_.WCGSelParty.get(); }
  // The command panel of battle mode 19 while there is one, else null.
  Tzor_Warkind_19_Form* Warkind19Form() const { return state_.Warkind19Form.get(); }
  // The note file of battle mode 19.
  const std::array<uint8_t, kWarkind19NoteFileSize>& Warkind19NoteData() const { return state_.Warkind19NoteData; }
  // The team slots, the tournament's participants: they live across battles
  // and the moves among the battle-mode maps until the server clears them
  // or the own character leaves those maps.
  const Warkind19Slots& Warkind19SlotTable() const { return state_.Warkind19SlotTable; }
  // The tournament's history window while there is one, else null.
  Tqm_WugonHistoryForm* WugonHistoryForm() const { return state_.WugonHistoryForm.get(); }
  // The tournament query window while there is one, else null.
  Tqm_WugonRaceForm* WugonRaceForm() const { return state_.WugonRaceForm.get(); }
  // The game the own character sits in (the lobby's own game), else null.
  CrossServerGameRec* OwnLobbyGame() const { return state_.CrossLobby.Own(); }

  // ---- what a test puts in place ----
  // The champions' prize rows as received, as a test sets it.
  void SetChampionPrizes(std::vector<ChampionPrizeRow> value) { state_.ChampionPrizes = std::move(value); }
  // The champions' squads as received, as a test sets it.
  void SetChampionTeams(ChampionSquadTable value) { state_.ChampionTeams = std::move(value); }
  // The cross-server lobby's records, for a test to fill in as the server's messages would.
  Tqm_CrossServerLobby& ArrangeCrossLobby() { return state_.CrossLobby; }
  // The cross-server lobby's records, as a test sets it.
  void SetCrossLobby(Tqm_CrossServerLobby value) { state_.CrossLobby = std::move(value); }
  // The eminent fight's role choice made when there is none and registered with the window manager.
  TEminentFight_SelectNpc& EnsureEminentFightSelectNpc() { return EnsureManagedForm(state_.EminentFightSelectNpc); }
  // The eminent fight's role choice freed (it leaves the window manager first).
  void FreeEminentFightSelectNpc() { state_.EminentFightSelectNpc.reset(); }
  // The school contest's honour roll put in place, made by the test: the module's from then on.
  Tqm_FactionHistoryForm& PlaceFactionHistoryForm(std::unique_ptr<Tqm_FactionHistoryForm> made) {
    return test_views::HandOver(state_.FactionHistoryForm, std::move(made));
  }
  // The school contest's honour roll made when there is none and registered with the window
  // manager.
  Tqm_FactionHistoryForm& EnsureFactionHistoryForm() { return EnsureManagedForm(state_.FactionHistoryForm); }
  // The school contest's query window put in place, made by the test: the module's from then on.
  Tqm_FactionRaceForm& PlaceFactionRaceForm(std::unique_ptr<Tqm_FactionRaceForm> made) {
    return test_views::HandOver(state_.FactionRaceForm, std::move(made));
  }
  // The school contest's query window made when there is none and registered with the window
  // manager.
  Tqm_FactionRaceForm& EnsureFactionRaceForm() { return EnsureManagedForm(state_.FactionRaceForm); }
  // The school contest's query window freed (it leaves the window manager first).
  void FreeFactionRaceForm() { state_.FactionRaceForm.reset(); }
  // The clan battle funds' prize shop made when there is none and registered with the window
  // manager.
  Tzor_Famous_BuyItem& EnsureFamousBuyItem() { return EnsureManagedForm(state_.FamousBuyItem); }
  // The clan battle funds' prize shop freed (it leaves the window manager first).
  void FreeFamousBuyItem() { state_.FamousBuyItem.reset(); }
  // The clan battle's camp window put in place, made by the test: the module's from then on.
  Tzor_FamousFight& PlaceFamousFight(std::unique_ptr<Tzor_FamousFight> made) {
    return test_views::HandOver(state_.FamousFight, std::move(made));
  }
  // The clan battle's camp window made when there is none and registered with the window manager.
  Tzor_FamousFight& EnsureFamousFight() { return EnsureManagedForm(state_.FamousFight); }
  // The clan battle funds' hire window made when there is none and registered with the window
  // manager.
  Tzor_FamousSelNpc& EnsureFamousSelNpc() { return EnsureManagedForm(state_.FamousSelNpc); }
  // The clan battle funds' hire window freed (it leaves the window manager first).
  void FreeFamousSelNpc() { state_.FamousSelNpc.reset(); }
  // The race sign-up result made when there is none and registered with the window manager.
  Tqm_JoinRaceForm& EnsureJoinRaceForm() { return EnsureManagedForm(state_.JoinRaceForm); }
  // The champions' prize box made when there is none and registered with the window manager.
  TVX_KingBox& EnsureKingBox() { return EnsureManagedForm(state_.KingBox); }
  // The champions' squad list made when there is none and registered with the window manager.
  TVX_KingForm& EnsureKingForm() { return EnsureManagedForm(state_.KingForm); }
  // The bounty hunter's dialogs, none while no bounty is being set.
  const Wex_PrizeHunterHandle* PrizeHunterHandle() const { return state_.PrizeHunterHandle.get(); }
  // The champions' squad list freed (it leaves the window manager first).
  void FreeKingForm() { state_.KingForm.reset(); }
  // The NPC team contest's query window put in place, made by the test: the module's from then on.
  Tzor_NpcRaceForm& PlaceNpcRaceForm(std::unique_ptr<Tzor_NpcRaceForm> made) {
    return test_views::HandOver(state_.NpcRaceForm, std::move(made));
  }
  // The NPC team contest's query window made when there is none and registered with the window
  // manager.
  Tzor_NpcRaceForm& EnsureNpcRaceForm() { return EnsureManagedForm(state_.NpcRaceForm); }
  // The NPC team contest's query window freed (it leaves the window manager first).
  void FreeNpcRaceForm() { state_.NpcRaceForm.reset(); }
  // The shared menu pop-up made when there is none and registered with the window manager.
  Tzor_Pop_5& EnsurePop_5() { return EnsureManagedForm(state_.Pop_5); }
  // The shared menu pop-up freed (it leaves the window manager first).
  void FreePop_5() { state_.Pop_5.reset(); }
  // The champions' prize choice made when there is none and registered with the window manager.
  Tqm_PrizeForm& EnsurePrizeForm() { return EnsureManagedForm(state_.PrizeForm); }
  // The champions' prize choice freed (it leaves the window manager first).
  void FreePrizeForm() { state_.PrizeForm.reset(); }
  // The ranking holder, as a test sets it.
  void SetRankUnion(Tqm_RankUnion value) { state_.RankUnion = std::move(value); }
  // The clan battle's slot window made when there is none and registered with the window manager.
  Tzor_SelFamousFight_Num& EnsureSelFamousFightNum() { return EnsureManagedForm(state_.SelFamousFightNum); }
  // The NPC team contest's role choice made when there is none and registered with the window
  // manager.
  Tzor_SelectNpcRole& EnsureSelectNpcRole() { return EnsureManagedForm(state_.SelectNpcRole); }
  // The NPC team contest's role choice freed (it leaves the window manager first).
  void FreeSelectNpcRole() { state_.SelectNpcRole.reset(); }
  // The maze map overlay put in place, made by the test: the module's from then on.
  Tzor_ShowMap& PlaceShowMap(std::unique_ptr<Tzor_ShowMap> made) {
    return test_views::HandOver(state_.ShowMap, std::move(made));
  }
  // The tournament window's row, as a test sets it.
  void SetTournamentRow(uint8_t value) { state_.TournamentRow = value; }
  // The cross-server battle lobby put in place, made by the test: the module's from then on.
  TZor_WCGForm& PlaceWCGForm(std::unique_ptr<TZor_WCGForm> made) {
    return test_views::HandOver(state_.WCGForm, std::move(made));
  }
  // The cross-server battle lobby made when there is none and registered with the window manager.
  TZor_WCGForm& EnsureWCGForm() { return EnsureManagedForm(state_.WCGForm); }
  // The cross-server battle lobby freed (it leaves the window manager first).
  void FreeWCGForm() { state_.WCGForm.reset(); }
  // The cross-server battle's ranking window made when there is none and registered with the
  // window manager.
  TZor_WCGHistoryForm& EnsureWCGHistoryForm() { return EnsureManagedForm(state_.WCGHistoryForm); }
  // The cross-server battle room put in place, made by the test: the module's from then on.
  TZor_WCGSelParty& PlaceWCGSelParty(std::unique_ptr<TZor_WCGSelParty> made) {
    return test_views::HandOver(state_.WCGSelParty, std::move(made));
  }
  // The cross-server battle room made when there is none and registered with the window manager.
  TZor_WCGSelParty& EnsureWCGSelParty() { return EnsureManagedForm(state_.WCGSelParty); }
  // The cross-server battle room freed (it leaves the window manager first).
  void FreeWCGSelParty() { state_.WCGSelParty.reset(); }
  // The command panel of battle mode 19 put in place, made by the test: the module's from then on.
  Tzor_Warkind_19_Form& PlaceWarkind19Form(std::unique_ptr<Tzor_Warkind_19_Form> made) {
    return test_views::HandOver(state_.Warkind19Form, std::move(made));
  }
  // The command panel of battle mode 19 freed (it leaves the window manager first).
  void FreeWarkind19Form() { state_.Warkind19Form.reset(); }
  // The hero file of battle mode 19, for a test to fill in as the server's messages would.
  std::array<uint8_t, kWarkind19HeroFileSize>& ArrangeWarkind19HeroData() { return state_.Warkind19HeroData; }
  // The note file of battle mode 19, for a test to fill in as the server's messages would.
  std::array<uint8_t, kWarkind19NoteFileSize>& ArrangeWarkind19NoteData() { return state_.Warkind19NoteData; }
  // The team slots of battle mode 19, for a test to fill in as the server's messages would.
  Warkind19Slots& ArrangeWarkind19SlotTable() { return state_.Warkind19SlotTable; }
  // The time of battle mode 19's last warning, as a test sets it.
  void SetWarkind19WarningTime(uint32_t value) { state_.Warkind19WarningTime = value; }
  // The tournament's history window made when there is none and registered with the window manager.
  Tqm_WugonHistoryForm& EnsureWugonHistoryForm() { return EnsureManagedForm(state_.WugonHistoryForm); }
  // The tournament's history window freed (it leaves the window manager first).
  void FreeWugonHistoryForm() { state_.WugonHistoryForm.reset(); }
  // The tournament query window put in place, made by the test: the module's from then on.
  Tqm_WugonRaceForm& PlaceWugonRaceForm(std::unique_ptr<Tqm_WugonRaceForm> made) {
    return test_views::HandOver(state_.WugonRaceForm, std::move(made));
  }
  // The tournament query window made when there is none and registered with the window manager.
  Tqm_WugonRaceForm& EnsureWugonRaceForm() { return EnsureManagedForm(state_.WugonRaceForm); }

 private:
  CompetitionsState& state_;
};
