#pragma once

// The mini games' state (features/minigames/ only; the module's operations
// are what the rest of the program calls).

#include <memory>

#include "features/minigames/bee.h"
#include "features/minigames/bird.h"
#include "features/minigames/enemyfight.h"
#include "features/minigames/minigames_module.h"
#include "features/minigames/pya_petshark.h"
#include "features/minigames/qm_minigames.h"
#include "features/minigames/wex_firetoadhandle.h"
#include "graphics/qm_menuhandler.h"

class CFruit;
class TB_GoBang;
class TB_GoGame;
class TBavel_FindError;
class TBigEagle;
class TDrel_Casino;
class TDrel_CasinoMenu;
class TDrel_Jigsaw;
class TDrel_Number;
class TDrel_Paper;
class TFlyStone;
class THitLight;
class TMib_DrinkWine;
class TMib_Hos;
class TOkr_FastBlade;
class TParticleSystem;
class TPelk_ChessMan;
class TPelk_FindDirtDollGame;
class TPelk_InterForce;
class TPelk_KillAssassin;
class TPelk_OddEvenGame;
class TPelk_PassRiver;
class TPlayer;
class TPlayerJump;
class TPya_ChessMJ;
class TPya_PetShark;
class TPya_Poker;
class TPya_SharkGame;
class TPya_SharkMenu;
class TPya_SharkPoint;
class TPya_SharkRace;
class TPya_SharkRaceMenu;
class TPya_TrainShark;
class TZOR_Mj;
class TZOR_WantCake;
class Tnj_FlapFly;
class Trf_CarveBee;
class Trf_MagicBall;
class Wex_CatchFishHandle;
class Wex_CatchManHandle;
class Wex_DiceHandle;
class Wex_LockForm;
class Wex_MultiDiceHandle;

// The mini games' windows and state, the feature's own (only the files of
// features/minigames/ and the tests name it). Made with the module at
// start-up; its constructor registers the feature's reactions to the game
// events.
class MiniGamesState {
 public:
  // The state of the module in use (the one the program built, or a
  // test's fresh one), which owns it: only the feature's files reach it.
  MiniGamesState(const MiniGamesState&) = delete;
  MiniGamesState& operator=(const MiniGamesState&) = delete;

  static MiniGamesState& Of(MiniGamesModule& module) { return *module.state_; }
  MiniGamesState();

  // b_gobang
  // The running five-in-a-row game (null while none runs).
  std::unique_ptr<TB_GoBang> BGoBang;

  // b_gogame
  // The running Go game (null while none runs).
  std::unique_ptr<TB_GoGame> BGoGame;

  // bavel_finderror
  // The running spot-the-difference game (null while none runs).
  std::unique_ptr<TBavel_FindError> BavelFindError;

  // bee
  // Seconds left of the bee game (60 from each start).
  int32_t BeeSecondsLeft = 60;
  // The running bee game (null while none runs).
  std::unique_ptr<CBee> Bee;

  // bigeagle
  // The running eagle climb (null while none runs).
  std::unique_ptr<TBigEagle> BigEagle;

  // bird
  // The birds (N while the game runs, empty otherwise).
  std::vector<BirdRec> BirdFlock{};
  // The running bird-grabbing game (null while none runs).
  std::unique_ptr<TBird> Bird;

  // drel_casino
  // The game-table lobby (null while it is not open).
  OwnedForm<TDrel_Casino> CasinoInstance;

  // drel_casinomenu
  // The set-up menu (null while it is not open).
  OwnedForm<TDrel_CasinoMenu> CasinoMenuInstance;

  // drel_game
  // The running games' number board (null when none shows).
  std::unique_ptr<TDrel_Number> DrelNumber;

  // drel_jigsaw
  // The running jigsaw (null while none runs).
  std::unique_ptr<TDrel_Jigsaw> DrelJigsaw;

  // drel_paper
  // The running paper-cutting game (null while none runs).
  std::unique_ptr<TDrel_Paper> DrelPaper;

  // enemyfight
  // The archers (seven while the game runs, empty otherwise).
  std::vector<ArcherRec> FightArchers{};
  // The running arrow-dodging game's archers (null while it does not run).
  std::unique_ptr<TEnemyFight> EnemyFight;

  // flystone
  // The running light-jump field (null while the game does not run).
  std::unique_ptr<TFlyStone> FlyStone;

  // fruit
  // The running fruit game (null while none runs).
  std::unique_ptr<CFruit> Fruit;

  // hitlight
  // The running acupoint trial (null while none runs).
  std::unique_ptr<THitLight> HitLight;

  // mib_drinkwine
  // The running drinking contest (null while none runs).
  std::unique_ptr<TMib_DrinkWine> MibDrinkWine;

  // mib_hos
  // The running ward defence (null while none runs).
  std::unique_ptr<TMib_Hos> MibHos;

  // nj_flapfly
  // The running fly-stabbing game (null while none runs).
  std::unique_ptr<Tnj_FlapFly> NjFlapFly;

  // okr_fastblade
  // The running quick-blade duel (null while none runs).
  std::unique_ptr<TOkr_FastBlade> OkrFastBlade;

  // particles
  // The scene's particle system (null before the game scene is set up).
  TParticleSystem* ParticleSystem = nullptr;
  // The particle system MakeParticleSystem made (null when the scene's is
  // none or another's).
  std::unique_ptr<TParticleSystem> MadeParticleSystem;

  // pelk_chessman
  // The running chess game (null while none runs).
  std::unique_ptr<TPelk_ChessMan> PelkChessMan;

  // pelk_finddirtdollgame
  // The running find-the-dolls game (null while none runs).
  std::unique_ptr<TPelk_FindDirtDollGame> PelkFindDirtDoll;

  // pelk_interforce
  // The running inner-force game (null while none runs).
  std::unique_ptr<TPelk_InterForce> PelkInterForce;

  // pelk_killassassin
  // The running assassin run (null while none runs).
  std::unique_ptr<TPelk_KillAssassin> PelkKillAssassin;

  // pelk_oddevengame
  // The running odd-or-even game (null while none runs).
  std::unique_ptr<TPelk_OddEvenGame> PelkOddEven;

  // pelk_passriver
  // The running river-crossing game (null while none runs).
  std::unique_ptr<TPelk_PassRiver> PelkPassRiver;

  // player
  // The running arrow-dodging game's figure (null while it does not run).
  std::unique_ptr<TPlayer> FightPlayer;

  // playerjump
  // The running light-jump figure (null while the game does not run).
  std::unique_ptr<TPlayerJump> PlayerJump;

  // pya_chessmj
  // The chess mahjong table (null while none is open).
  std::unique_ptr<TPya_ChessMJ> PyaChessMJ;

  // pya_petshark
  // The player's shark record (code 172), and the record the shark windows
  // show: the own one.
  TPya_PetShark PetShark;
  TPya_PetShark* OwnPetShark = &PetShark;

  // pya_poker
  // The climbing card table (null while none is open).
  std::unique_ptr<TPya_Poker> PyaPoker;

  // pya_sharkgame
  // The feeding pool (null while none is open).
  std::unique_ptr<TPya_SharkGame> PyaSharkGame;

  // pya_sharklobby
  // The lobby (null until an NPC service or the server opens it).
  OwnedForm<TPya_SharkRaceMenu> PyaSharkRaceMenu;

  // pya_sharkmenu
  // The care window (null until an NPC service opens it).
  OwnedForm<TPya_SharkMenu> PyaSharkMenu;

  // pya_sharkpoint
  // The attribute window (null until first used).
  OwnedForm<TPya_SharkPoint> PyaSharkPoint;

  // pya_sharkrace
  // The race (null while none runs).
  std::unique_ptr<TPya_SharkRace> PyaSharkRace;

  // pya_trainshark
  // The training pool (null while none is open).
  std::unique_ptr<TPya_TrainShark> PyaTrainShark;

  // qm_minigames
  // The value the running game leaves for its end: a score, a count or 0/1,
  // by game. The mini-game effect sets it to 0 before a game starts.
  int32_t MiniGameResult = 0;

  // rf_carvebee
  // The running needle game (null while none runs).
  std::unique_ptr<Trf_CarveBee> RfCarveBee;

  // rf_magicball
  // The running falling-ball duel (null while none runs).
  std::unique_ptr<Trf_MagicBall> RfMagicBall;

  // wex_catchfishhandle
  // The running fishing game (null while none runs).
  std::unique_ptr<Wex_CatchFishHandle> WexCatchFish;

  // wex_catchmanhandle
  // The running catching game (null while none runs).
  std::unique_ptr<Wex_CatchManHandle> WexCatchMan;

  // wex_dicehandle
  // The house table (null while the player sits at none).
  std::unique_ptr<Wex_DiceHandle> WexDiceHandle;

  // wex_firetoadhandle
  // The seconds left shown by the fire toad game.
  int32_t FireToadSecondsLeft = 120;
  // The running fire toad game (null while none runs).
  std::unique_ptr<Wex_FireToadHandle> WexFireToad;

  // wex_lockform
  // The lock list (null until first shown).
  OwnedForm<Wex_LockForm> WexLockForm;

  // wex_multidicehandle
  // The party table (null while the player plays at none).
  std::unique_ptr<Wex_MultiDiceHandle> WexMultiDiceHandle;

  // zor_mj
  // The running mahjong table (null while no mahjong game runs).
  std::unique_ptr<TZOR_Mj> ZorMj;

  // zor_wantcake
  // The running cake game (null while none runs).
  std::unique_ptr<TZOR_WantCake> ZorWantCake;
};
