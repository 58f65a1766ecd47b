#pragma once

// The mini games' state (features/minigames/ only; the module's operations
// are what the rest of the program calls).

#include "features/minigames/bee.h"
#include "features/minigames/bird.h"
#include "features/minigames/enemyfight.h"
#include "features/minigames/minigames_module.h"
#include "features/minigames/pya_petshark.h"
#include "features/minigames/qm_minigames.h"
#include "features/minigames/wex_firetoadhandle.h"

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
  // Frees the windows and objects it still holds.
  ~MiniGamesState();
  MiniGamesState(const MiniGamesState&) = delete;
  MiniGamesState& operator=(const MiniGamesState&) = delete;

  static MiniGamesState& Of(MiniGamesModule& module) { return *module.state_; }
  MiniGamesState();

  // b_gobang
  // The running five-in-a-row game (null while none runs).
  TB_GoBang* BGoBang = nullptr;

  // b_gogame
  // The running Go game (null while none runs).
  TB_GoGame* BGoGame = nullptr;

  // bavel_finderror
  // The running spot-the-difference game (null while none runs).
  TBavel_FindError* BavelFindError = nullptr;

  // bee
  // Seconds left of the bee game (60 from each start).
  int32_t BeeSecondsLeft = 60;
  // The running bee game (null while none runs).
  CBee* Bee = nullptr;

  // bigeagle
  // The running eagle climb (null while none runs).
  TBigEagle* BigEagle = nullptr;

  // bird
  // The birds (N while the game runs, empty otherwise).
  std::vector<BirdRec> BirdFlock{};
  // The running bird-grabbing game (null while none runs).
  TBird* Bird = nullptr;

  // drel_casino
  // The game-table lobby (null while it is not open).
  TDrel_Casino* CasinoInstance = nullptr;

  // drel_casinomenu
  // The set-up menu (null while it is not open).
  TDrel_CasinoMenu* CasinoMenuInstance = nullptr;

  // drel_game
  // The running games' number board (null when none shows).
  TDrel_Number* DrelNumber = nullptr;

  // drel_jigsaw
  // The running jigsaw (null while none runs).
  TDrel_Jigsaw* DrelJigsaw = nullptr;

  // drel_paper
  // The running paper-cutting game (null while none runs).
  TDrel_Paper* DrelPaper = nullptr;

  // enemyfight
  // The archers (seven while the game runs, empty otherwise).
  std::vector<ArcherRec> FightArchers{};
  // The running arrow-dodging game's archers (null while it does not run).
  TEnemyFight* EnemyFight = nullptr;

  // flystone
  // The running light-jump field (null while the game does not run).
  TFlyStone* FlyStone = nullptr;

  // fruit
  // The running fruit game (null while none runs).
  CFruit* Fruit = nullptr;

  // hitlight
  // The running acupoint trial (null while none runs).
  THitLight* HitLight = nullptr;

  // mib_drinkwine
  // The running drinking contest (null while none runs).
  TMib_DrinkWine* MibDrinkWine = nullptr;

  // mib_hos
  // The running ward defence (null while none runs).
  TMib_Hos* MibHos = nullptr;

  // nj_flapfly
  // The running fly-stabbing game (null while none runs).
  Tnj_FlapFly* NjFlapFly = nullptr;

  // okr_fastblade
  // The running quick-blade duel (null while none runs).
  TOkr_FastBlade* OkrFastBlade = nullptr;

  // particles
  // The scene's particle system (null before the game scene is set up).
  TParticleSystem* ParticleSystem = nullptr;
  // The particle system MakeParticleSystem made (null when the scene's is
  // none or another's).
  TParticleSystem* MadeParticleSystem = nullptr;

  // pelk_chessman
  // The running chess game (null while none runs).
  TPelk_ChessMan* PelkChessMan = nullptr;

  // pelk_finddirtdollgame
  // The running find-the-dolls game (null while none runs).
  TPelk_FindDirtDollGame* PelkFindDirtDoll = nullptr;

  // pelk_interforce
  // The running inner-force game (null while none runs).
  TPelk_InterForce* PelkInterForce = nullptr;

  // pelk_killassassin
  // The running assassin run (null while none runs).
  TPelk_KillAssassin* PelkKillAssassin = nullptr;

  // pelk_oddevengame
  // The running odd-or-even game (null while none runs).
  TPelk_OddEvenGame* PelkOddEven = nullptr;

  // pelk_passriver
  // The running river-crossing game (null while none runs).
  TPelk_PassRiver* PelkPassRiver = nullptr;

  // player
  // The running arrow-dodging game's figure (null while it does not run).
  TPlayer* FightPlayer = nullptr;

  // playerjump
  // The running light-jump figure (null while the game does not run).
  TPlayerJump* PlayerJump = nullptr;

  // pya_chessmj
  // The chess mahjong table (null while none is open).
  TPya_ChessMJ* PyaChessMJ = nullptr;

  // pya_petshark
  // The player's shark record (code 172), and the record the shark windows
  // show: the own one.
  TPya_PetShark PetShark;
  TPya_PetShark* OwnPetShark = &PetShark;

  // pya_poker
  // The climbing card table (null while none is open).
  TPya_Poker* PyaPoker = nullptr;

  // pya_sharkgame
  // The feeding pool (null while none is open).
  TPya_SharkGame* PyaSharkGame = nullptr;

  // pya_sharklobby
  // The lobby (null until an NPC service or the server opens it).
  TPya_SharkRaceMenu* PyaSharkRaceMenu = nullptr;

  // pya_sharkmenu
  // The care window (null until an NPC service opens it).
  TPya_SharkMenu* PyaSharkMenu = nullptr;

  // pya_sharkpoint
  // The attribute window (null until first used).
  TPya_SharkPoint* PyaSharkPoint = nullptr;

  // pya_sharkrace
  // The race (null while none runs).
  TPya_SharkRace* PyaSharkRace = nullptr;

  // pya_trainshark
  // The training pool (null while none is open).
  TPya_TrainShark* PyaTrainShark = nullptr;

  // qm_minigames
  // The value the running game leaves for its end: a score, a count or 0/1,
  // by game. The mini-game effect sets it to 0 before a game starts.
  int32_t MiniGameResult = 0;

  // rf_carvebee
  // The running needle game (null while none runs).
  Trf_CarveBee* RfCarveBee = nullptr;

  // rf_magicball
  // The running falling-ball duel (null while none runs).
  Trf_MagicBall* RfMagicBall = nullptr;

  // wex_catchfishhandle
  // The running fishing game (null while none runs).
  Wex_CatchFishHandle* WexCatchFish = nullptr;

  // wex_catchmanhandle
  // The running catching game (null while none runs).
  Wex_CatchManHandle* WexCatchMan = nullptr;

  // wex_dicehandle
  // The house table (null while the player sits at none).
  Wex_DiceHandle* WexDiceHandle = nullptr;

  // wex_firetoadhandle
  // The seconds left shown by the fire toad game.
  int32_t FireToadSecondsLeft = 120;
  // The running fire toad game (null while none runs).
  Wex_FireToadHandle* WexFireToad = nullptr;

  // wex_lockform
  // The lock list (null until first shown).
  Wex_LockForm* WexLockForm = nullptr;

  // wex_multidicehandle
  // The party table (null while the player plays at none).
  Wex_MultiDiceHandle* WexMultiDiceHandle = nullptr;

  // zor_mj
  // The running mahjong table (null while no mahjong game runs).
  TZOR_Mj* ZorMj = nullptr;

  // zor_wantcake
  // The running cake game (null while none runs).
  TZOR_WantCake* ZorWantCake = nullptr;
};
