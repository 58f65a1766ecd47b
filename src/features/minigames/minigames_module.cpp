#include "features/minigames/minigames_module.h"

#include "base/game_events.h"
#include "battle/qo_fight.h"
#include "features/minigames/drel_casino.h"
#include "features/minigames/drel_casinomenu.h"
#include "features/minigames/minigame_effect.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/particles.h"
#include "features/minigames/pya_sharklobby.h"
#include "features/minigames/pya_sharkmenu.h"
#include "features/minigames/pya_sharkrace.h"
#include "features/minigames/pya_sharkroom.h"
#include "features/minigames/qm_minigames.h"
#include "graphics/qm_menuhandler.h"
#include "scene/qm_scenectrl.h"
#include "world/game_table_hooks.h"

MiniGamesState& MiniGamesState::Get() {
  static MiniGamesState state;
  return state;
}

MiniGamesState::MiniGamesState() {
  // The dice tables of the scene, while it has the mini-game hub.
  DiceTableHooks.Draw = Tqm_MiniGames::DiceDraw;
  DiceTableHooks.MouseDown = Tqm_MiniGames::DiceMouseDown;
  DiceTableHooks.MouseUp = Tqm_MiniGames::DiceMouseUp;
  DiceTableHooks.MouseMove = Tqm_MiniGames::DiceMouseMove;
  // A confused own role leaves the game-table lobby: it hides, and a
  // battle's command marks are reset.
  GameTableHooks.HideForConfusion = [] {
    TDrel_Casino* lobby = MiniGamesState::Get().CasinoInstance;
    if (!lobby || !lobby->Visible) return;
    lobby->Visible = false;
    if (QoFight) QoFight->ResetCommandMarks();
  };
  // The game stage's end: the set-up menu, then the game-table lobby.
  GameEvent<GameLeaving>::Subscribe(kGameLeavingMiniGames, [](const GameLeaving&) {
    FreeManagedForm(MiniGamesState::Get().CasinoMenuInstance);
    CloseCasino();
  });
}

void MiniGamesModule::SetUpSceneMiniGames() {
  static Tqm_MiniGames miniGames;
  MiniGameHub = &miniGames;
  SceneHooks.RunMiniGame = RunMiniGameEffect;
}

MiniGamesModule& MiniGamesModule::Get() {
  static MiniGamesModule module;
  return module;
}

MiniGamesModule::MiniGamesModule() { MiniGamesState::Get(); }

bool MiniGamesModule::IsCasinoOpen() const { return MiniGamesState::Get().CasinoInstance != nullptr; }

bool MiniGamesModule::IsSharkRaceEntryShown() const {
  const TPya_SharkRaceMenu* menu = MiniGamesState::Get().PyaSharkRaceMenu;
  return menu && (menu->Visible || (menu->Room && menu->Room->Visible));
}

void MiniGamesModule::OpenSharkCare() { EnsureManagedForm(MiniGamesState::Get().PyaSharkMenu).Open(); }

void MiniGamesModule::OpenSharkRaceLobby() { EnsureSharkRaceMenu().Open(""); }

void MiniGamesModule::TakeSharkWindowMessage(uint8_t sub, const std::string& rest) {
  MiniGamesState& state = MiniGamesState::Get();
  switch (sub) {
    case 28: case 31: case 32: case 33: case 36: case 37:
      if (sub == 28 && !state.PyaSharkRace) {
        if (state.PyaSharkRaceMenu) state.PyaSharkRaceMenu->CloseForRace();
        if (qm_SceneCtrl) qm_SceneCtrl->StartMiniGame(59);
      }
      if (state.PyaSharkRace) state.PyaSharkRace->HandleMessage(sub, rest);
      break;
    case 38: case 39: case 40:
      if (state.PyaSharkMenu && state.PyaSharkMenu->Visible) state.PyaSharkMenu->HandleMessage(sub, rest);
      break;
    case 23: case 24: case 25: case 26: case 27: case 29: case 30: case 34: case 35:
      if (!state.PyaSharkRace) EnsureSharkRaceMenu().HandleMessage(sub, rest);
      break;
    default:
      break;
  }
}

void MiniGamesModule::SharkRecordChanged(uint8_t sub) {
  TPya_SharkMenu* menu = MiniGamesState::Get().PyaSharkMenu;
  if (!menu || sub < 14 || sub > 22) return;
  if (sub == 17 || sub == 21)
    menu->Close();
  else
    menu->RefreshValues();
}

void MiniGamesModule::ClearGameResult() { MiniGamesState::Get().MiniGameResult = 0; }

void MiniGamesModule::MakeParticleSystem() {
  MiniGamesState& state = MiniGamesState::Get();
  if (!state.ParticleSystem) state.ParticleSystem = state.MadeParticleSystem = new TParticleSystem();
}

void MiniGamesModule::FreeParticleSystem() {
  MiniGamesState& state = MiniGamesState::Get();
  if (state.ParticleSystem == state.MadeParticleSystem) state.ParticleSystem = nullptr;
  delete state.MadeParticleSystem;
  state.MadeParticleSystem = nullptr;
}

void MiniGamesModule::TickParticles() {
  if (TParticleSystem* particles = MiniGamesState::Get().ParticleSystem) particles->Tick();
}

void MiniGamesModule::DrawParticles(Tqm_MemSur& dest, int32_t viewX, int32_t viewY) {
  if (TParticleSystem* particles = MiniGamesState::Get().ParticleSystem) particles->Draw(dest, viewX, viewY);
}

void MiniGamesModule::ClearParticles() {
  if (TParticleSystem* particles = MiniGamesState::Get().ParticleSystem) particles->Clear();
}

void MiniGamesModule::EmitParticles(int32_t x, int32_t y, int32_t count, int32_t kind) {
  if (TParticleSystem* particles = MiniGamesState::Get().ParticleSystem) particles->Emit(x, y, count, kind);
}
