// What a test looks at of the mini games module in use (the test's fresh
// one, or a whole program's while the test runs one), and what it puts in
// place that no message reaches in a unit test.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "features/minigames/drel_casino.h"
#include "features/minigames/minigames_module.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/pelk_chessman.h"
#include "features/minigames/pya_sharklobby.h"
#include "features/minigames/pya_sharkmenu.h"
#include "features/minigames/pya_sharkpoint.h"
#include "features/minigames/wex_dicehandle.h"
#include "features/minigames/wex_multidicehandle.h"
#include "features/minigames/zor_mj.h"
#include "graphics/qm_menuhandler.h"
#include "support/views/hand_over.h"

class MiniGamesView {
 public:
  explicit MiniGamesView(MiniGamesModule& module = MiniGamesModule::Get()) : state_(MiniGamesState::Of(module)) {}

  // ---- what a test looks at ----
  // Each running game, table or window, else null.
  TB_GoBang* GoBang() const { return state_.BGoBang.get(); }
  TB_GoGame* GoGame() const { return state_.BGoGame.get(); }
  TBavel_FindError* FindError() const { return state_.BavelFindError.get(); }
  CBee* BeeGame() const { return state_.Bee.get(); }
  TBigEagle* EagleClimb() const { return state_.BigEagle.get(); }
  TBird* BirdGame() const { return state_.Bird.get(); }
  // The game-table lobby and its set-up menu while they are open.
  TDrel_Casino* Casino() const { return state_.CasinoInstance.get(); }
  TDrel_CasinoMenu* CasinoMenu() const { return state_.CasinoMenuInstance.get(); }
  // The running games' number board while one shows.
  TDrel_Number* NumberBoard() const { return state_.DrelNumber.get(); }
  TDrel_Jigsaw* Jigsaw() const { return state_.DrelJigsaw.get(); }
  TDrel_Paper* PaperCutting() const { return state_.DrelPaper.get(); }
  // The arrow-dodging game: its archers and its figure.
  TEnemyFight* ArrowGame() const { return state_.EnemyFight.get(); }
  TPlayer* ArrowFigure() const { return state_.FightPlayer.get(); }
  // The light jump: its field and its figure.
  TFlyStone* JumpField() const { return state_.FlyStone.get(); }
  TPlayerJump* JumpFigure() const { return state_.PlayerJump.get(); }
  CFruit* FruitGame() const { return state_.Fruit.get(); }
  THitLight* AcupointTrial() const { return state_.HitLight.get(); }
  TMib_DrinkWine* DrinkingContest() const { return state_.MibDrinkWine.get(); }
  TMib_Hos* WardDefence() const { return state_.MibHos.get(); }
  Tnj_FlapFly* FlyStabbing() const { return state_.NjFlapFly.get(); }
  TOkr_FastBlade* QuickBlade() const { return state_.OkrFastBlade.get(); }
  TPelk_ChessMan* Chess() const { return state_.PelkChessMan.get(); }
  TPelk_FindDirtDollGame* FindDolls() const { return state_.PelkFindDirtDoll.get(); }
  TPelk_InterForce* InnerForce() const { return state_.PelkInterForce.get(); }
  TPelk_KillAssassin* AssassinRun() const { return state_.PelkKillAssassin.get(); }
  TPelk_OddEvenGame* OddEven() const { return state_.PelkOddEven.get(); }
  TPelk_PassRiver* RiverCrossing() const { return state_.PelkPassRiver.get(); }
  TPya_ChessMJ* ChessMahjong() const { return state_.PyaChessMJ.get(); }
  TPya_Poker* CardTable() const { return state_.PyaPoker.get(); }
  // The shark windows: the feeding pool, the race lobby, the care window,
  // the attribute window, the race and the training pool.
  TPya_SharkGame* FeedingPool() const { return state_.PyaSharkGame.get(); }
  TPya_SharkRaceMenu* SharkLobby() const { return state_.PyaSharkRaceMenu.get(); }
  TPya_SharkMenu* SharkCare() const { return state_.PyaSharkMenu.get(); }
  TPya_SharkPoint* SharkAttributes() const { return state_.PyaSharkPoint.get(); }
  TPya_SharkRace* SharkRace() const { return state_.PyaSharkRace.get(); }
  TPya_TrainShark* TrainingPool() const { return state_.PyaTrainShark.get(); }
  Trf_CarveBee* NeedleGame() const { return state_.RfCarveBee.get(); }
  Trf_MagicBall* MagicBall() const { return state_.RfMagicBall.get(); }
  Wex_CatchFishHandle* Fishing() const { return state_.WexCatchFish.get(); }
  Wex_CatchManHandle* Catching() const { return state_.WexCatchMan.get(); }
  // The house table and the party table while the player sits at one.
  Wex_DiceHandle* HouseTable() const { return state_.WexDiceHandle.get(); }
  Wex_MultiDiceHandle* PartyTable() const { return state_.WexMultiDiceHandle.get(); }
  Wex_FireToadHandle* FireToad() const { return state_.WexFireToad.get(); }
  Wex_LockForm* LockList() const { return state_.WexLockForm.get(); }
  TZOR_Mj* Mahjong() const { return state_.ZorMj.get(); }
  TZOR_WantCake* CakeGame() const { return state_.ZorWantCake.get(); }

  // The birds while their game runs (empty otherwise).
  const std::vector<BirdRec>& Birds() const { return state_.BirdFlock; }
  // The archers while the arrow game runs (empty otherwise).
  const std::vector<ArcherRec>& Archers() const { return state_.FightArchers; }
  // The player's shark record, and the record the shark windows show.
  const TPya_PetShark& PetShark() const { return state_.PetShark; }
  const TPya_PetShark* ShownPetShark() const { return state_.OwnPetShark; }
  // What the running game leaves for its end (a score, a count or 0/1).
  int32_t GameResult() const { return state_.MiniGameResult; }
  // The seconds left shown by the fire toad game.
  int32_t FireToadSecondsLeft() const { return state_.FireToadSecondsLeft; }

  // ---- what a test puts in place ----
  // (a window handed over is the module's from then on)
  // The running game's result as the game would leave it.
  void SetGameResult(int32_t result) { state_.MiniGameResult = result; }
  // The bee game's clock, a few seconds from its end.
  void SetBeeSecondsLeft(int32_t seconds) { state_.BeeSecondsLeft = seconds; }
  // The birds and the archers, to be held still or aimed by hand.
  std::vector<BirdRec>& BirdsToSteer() { return state_.BirdFlock; }
  std::vector<ArcherRec>& ArchersToAim() { return state_.FightArchers; }
  TDrel_Casino& PlaceCasino(std::unique_ptr<TDrel_Casino> casino) {
    return test_views::HandOver(state_.CasinoInstance, std::move(casino));
  }
  TPelk_ChessMan& PlaceChess(std::unique_ptr<TPelk_ChessMan> game) {
    return test_views::HandOver(state_.PelkChessMan, std::move(game));
  }
  Wex_DiceHandle& PlaceHouseTable(std::unique_ptr<Wex_DiceHandle> table) {
    return test_views::HandOver(state_.WexDiceHandle, std::move(table));
  }
  Wex_MultiDiceHandle& PlacePartyTable(std::unique_ptr<Wex_MultiDiceHandle> table) {
    return test_views::HandOver(state_.WexMultiDiceHandle, std::move(table));
  }
  TZOR_Mj& PlaceMahjong(std::unique_ptr<TZOR_Mj> table) { return test_views::HandOver(state_.ZorMj, std::move(table)); }
  // The game-table lobby, made when there is none, in the window manager.
  TDrel_Casino& MakeCasino() { return EnsureManagedForm(state_.CasinoInstance); }
  // Each game or window ended and freed (nothing when there is none).
  void CloseChess() { state_.PelkChessMan.reset(); }
  void CloseMahjong() { state_.ZorMj.reset(); }
  void CloseSharkLobby() { FreeManagedForm(state_.PyaSharkRaceMenu); }
  void CloseSharkCare() { FreeManagedForm(state_.PyaSharkMenu); }
  void CloseSharkAttributes() { FreeManagedForm(state_.PyaSharkPoint); }

 private:
  MiniGamesState& state_;
};
