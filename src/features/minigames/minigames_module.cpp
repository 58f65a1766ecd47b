/*
 * Connects the rest of the client to the mini games: outside code calls the module, which acts on
 * the windows, running games and shark record held in one MiniGamesState. Building the module
 * builds that state, and the state's constructor installs the hooks through which the scene, the
 * game tables and the end of the game stage call back in. Windows and games may be absent at any
 * moment, so calls test the pointer first and either do nothing or make the window on demand. A
 * shark message changes the record in one call and refreshes the care window in another, so the
 * record call has to come first.
 */
#include "features/minigames/minigames_module.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/game_events.h"
#include "base/qm_fieldreader.h"
#include "battle/qo_fight.h"
#include "features/minigames/b_gobang.h"
#include "features/minigames/b_gogame.h"
#include "features/minigames/bavel_finderror.h"
#include "features/minigames/bee.h"
#include "features/minigames/bigeagle.h"
#include "features/minigames/bird.h"
#include "features/minigames/drel_casino.h"
#include "features/minigames/drel_casinomenu.h"
#include "features/minigames/drel_game.h"
#include "features/minigames/drel_jigsaw.h"
#include "features/minigames/drel_paper.h"
#include "features/minigames/enemyfight.h"
#include "features/minigames/flystone.h"
#include "features/minigames/fruit.h"
#include "features/minigames/hitlight.h"
#include "features/minigames/mib_drinkwine.h"
#include "features/minigames/mib_hos.h"
#include "features/minigames/minigame_effect.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/nj_flapfly.h"
#include "features/minigames/okr_fastblade.h"
#include "features/minigames/particles.h"
#include "features/minigames/pelk_chessman.h"
#include "features/minigames/pelk_finddirtdollgame.h"
#include "features/minigames/pelk_interforce.h"
#include "features/minigames/pelk_killassassin.h"
#include "features/minigames/pelk_oddevengame.h"
#include "features/minigames/pelk_passriver.h"
#include "features/minigames/player.h"
#include "features/minigames/playerjump.h"
#include "features/minigames/pya_chessmj.h"
#include "features/minigames/pya_petshark.h"
#include "features/minigames/pya_poker.h"
#include "features/minigames/pya_sharkgame.h"
#include "features/minigames/pya_sharklobby.h"
#include "features/minigames/pya_sharkmenu.h"
#include "features/minigames/pya_sharkpoint.h"
#include "features/minigames/pya_sharkrace.h"
#include "features/minigames/pya_sharkroom.h"
#include "features/minigames/pya_trainshark.h"
#include "features/minigames/qm_minigames.h"
#include "features/minigames/rf_carvebee.h"
#include "features/minigames/rf_magicball.h"
#include "features/minigames/wex_catchfishhandle.h"
#include "features/minigames/wex_catchmanhandle.h"
#include "features/minigames/wex_dicehandle.h"
#include "features/minigames/wex_firetoadhandle.h"
#include "features/minigames/wex_lockform.h"
#include "features/minigames/wex_multidicehandle.h"
#include "features/minigames/zor_mj.h"
#include "features/minigames/zor_wantcake.h"
#include "graphics/dxsurface.h"
#include "graphics/qm_menuhandler.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/game_table_hooks.h"

// The module stores its state pointer only after this constructor returns, so nothing here may go
// through the module yet. The lambdas therefore look the state up when they run instead of
// capturing it.
MiniGamesState::MiniGamesState() {
  // The dice tables of the scene, while it has the mini-game hub.
  DiceTableHooks.Draw = Tqm_MiniGames::DiceDraw;
  DiceTableHooks.MouseDown = Tqm_MiniGames::DiceMouseDown;
  DiceTableHooks.MouseUp = Tqm_MiniGames::DiceMouseUp;
  DiceTableHooks.MouseMove = Tqm_MiniGames::DiceMouseMove;
  // A confused own role leaves the game-table lobby: it hides, and a
  // battle's command marks are reset.
  GameTableHooks.HideForConfusion = [] {
    TDrel_Casino* lobby = MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance.get();
    // With no lobby, or one already hidden, the battle's command marks stay as they are.
    if (!lobby || !lobby->Visible) return;
    lobby->Visible = false;
    if (QoFight) QoFight->ResetCommandMarks();
  };
  // The game stage's end: the set-up menu, then the game-table lobby.
  GameEvent<GameLeaving>::Subscribe(kGameLeavingMiniGames, [](const GameLeaving&) {
    FreeManagedForm(MiniGamesState::Of(MiniGamesModule::Get()).CasinoMenuInstance);
    CloseCasino();
  });
}

void MiniGamesModule::SetUpSceneMiniGames() {
  // One hub serves every scene: it is built on the first call and lives until the program ends, so
  // a later call only sets the same pointer again and whatever the hub holds carries over.
  static Tqm_MiniGames miniGames;
  MiniGameHub = &miniGames;
  SceneHooks.RunMiniGame = RunMiniGameEffect;
}

// Defaulted here and not in the header, because the unique_ptr needs the complete MiniGamesState
// to delete it and the header only declares that class.
MiniGamesModule::~MiniGamesModule() = default;

MiniGamesModule::MiniGamesModule() {
  state_ = std::make_unique<MiniGamesState>();
}

// Tells whether the lobby exists, not whether it shows: a lobby hidden for confusion still counts
// as open.
bool MiniGamesModule::IsCasinoOpen() const { return state_->CasinoInstance != nullptr; }
bool MiniGamesModule::IsGameTableWindow(const Tqm_GrBasic* form) const {
  // Without this test a null form would equal the empty pointer of a window that does not exist,
  // and the answer would be true.
  if (!form) return false;
  return form == static_cast<const Tqm_GrBasic*>(state_->CasinoMenuInstance.get()) ||
         form == static_cast<const Tqm_GrBasic*>(state_->CasinoInstance.get());
}

bool MiniGamesModule::IsSharkRaceEntryShown() const {
  const TPya_SharkRaceMenu* menu = state_->PyaSharkRaceMenu.get();
  return menu && (menu->Visible || (menu->Room && menu->Room->Visible));
}

void MiniGamesModule::OpenSharkCare() { EnsureManagedForm(state_->PyaSharkMenu).Open(); }

void MiniGamesModule::OpenSharkRaceLobby() { EnsureSharkRaceMenu().Open(""); }

void MiniGamesModule::TakeSharkWindowMessage(uint8_t sub, const std::string& rest) {
  MiniGamesState& state = *state_;
  switch (sub) {
    case 28: case 31: case 32: case 33: case 36: case 37:
      // Sub-code 28 both starts the race and is its first message. The lobby closes, game 59
      // starts, and the same bytes then go to the race. The pointer is tested again afterwards
      // because the start may not have produced a race; the other sub-codes of this group are
      // dropped when none runs.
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
      // Lobby messages make the lobby window if it is missing, but are ignored during a race.
      if (!state.PyaSharkRace) EnsureSharkRaceMenu().HandleMessage(sub, rest);
      break;
    default:
      break;
  }
}

void MiniGamesModule::SharkRecordChanged(uint8_t sub) {
  TPya_SharkMenu* menu = state_->PyaSharkMenu.get();
  if (!menu || sub < 14 || sub > 22) return;
  // These two sub-codes clear the record, so there are no values left to show.
  if (sub == 17 || sub == 21)
    menu->Close();
  else
    menu->RefreshValues();
}

void MiniGamesModule::TakeSharkRecordMessage(uint8_t sub, const std::string& rest) {
  TPya_PetShark& shark = state_->PetShark;
  FieldReader r(rest, "mount message");
  switch (sub) {
    case 14: shark.Load(r.Span(0, TPya_PetShark::kRecordSize, "shark record")); break;
    case 15:
    case 19: {
      // Only a rise is told; a lower training degree is stored and then
      // refused as out of range, the bytes after it not applied.
      const uint16_t degree = r.U16(0, "training degree");
      const uint8_t third = r.U8(2, sub == 15 ? "value A" : "fatigue");
      const uint8_t fifth = r.U8(3, "attribute 5");
      // Taken before the new degree is stored, since the note tells the difference: from 100 to
      // 105 it reports 5, and an equal degree reports nothing.
      const uint16_t old = shark.TrainingDegree();
      shark.SetTrainingDegree(degree);
      if (degree < old) r.BadValue(0, degree, "training degree");
      if (degree > old) AddNote("训练度上升" + std::to_string(degree - old), 0);
      if (sub == 15) shark.SetValueA(third);
      else shark.SetFatigue(third);
      shark.SetAttribute(5, fifth);
      break;
    }
    case 16: shark.SetSatiety(r.U8(0, "satiety")); break;
    case 17:
    case 21: shark.Clear(); break;
    case 18: {
      // Both fields are read before either is stored, so a message too short for the time leaves
      // the satiety unchanged.
      const uint8_t satiety = r.U8(0, "satiety");
      const std::string_view time = r.Span(1, 8, "time");
      shark.SetSatiety(satiety);
      shark.SetTimeBytes(time);
      break;
    }
    case 20: shark.SetName(rest); break;
    case 22: {
      // Checks that all five bytes are there before the loop stores the first, so a short message
      // cannot change only some attributes. Attribute n lies at offset n - 1, attribute 5 at byte
      // 4.
      r.Span(0, 5, "attributes");
      for (int n = 1; n <= 5; ++n) shark.SetAttribute(n, r.U8(static_cast<size_t>(n - 1)));
      break;
    }
    default: break;
  }
}

std::array<uint16_t, 3> MiniGamesModule::TakeSharkWords(const std::string& rest) {
  TPya_PetShark& shark = state_->PetShark;
  FieldReader r(rest, "mount message");
  shark.ValueB = r.U16(0, "value B");
  shark.ValueC = r.U16(2, "value C");
  shark.ValueD = r.U16(4, "value D");
  return {shark.ValueB, shark.ValueC, shark.ValueD};
}

bool MiniGamesModule::SharkOwned() const {
  const auto& record = state_->PetShark.Record;
  // A single non-zero byte anywhere in the record is enough to count as owning a shark.
  return std::any_of(record.begin(), record.end(), [](uint8_t b) { return b != 0; });
}

uint8_t MiniGamesModule::SharkSatiety() const { return state_->PetShark.Satiety(); }

// Zero is also the value of a lost game, so a game that ends without a win being recorded reads as
// lost.
void MiniGamesModule::ClearGameResult() { state_->MiniGameResult = 0; }

void MiniGamesModule::MakeParticleSystem() {
  MiniGamesState& state = *state_;
  // ParticleSystem is the pointer in use and MadeParticleSystem the owner of the one made here. A
  // system already in use is kept, whoever made it.
  if (!state.ParticleSystem) {
    state.MadeParticleSystem.reset(new TParticleSystem());
    state.ParticleSystem = state.MadeParticleSystem.get();
  }
}

void MiniGamesModule::FreeParticleSystem() {
  MiniGamesState& state = *state_;
  // The shared pointer is cleared before the object is deleted, so that ticking and drawing find
  // null and not a freed system. A system made elsewhere stays in use.
  if (state.ParticleSystem == state.MadeParticleSystem.get()) state.ParticleSystem = nullptr;
  state.MadeParticleSystem.reset();
}

void MiniGamesModule::TickParticles() {
  if (TParticleSystem* particles = state_->ParticleSystem) particles->Tick();
}

void MiniGamesModule::DrawParticles(Tqm_MemSur& dest, int32_t viewX, int32_t viewY) {
  if (TParticleSystem* particles = state_->ParticleSystem) particles->Draw(dest, viewX, viewY);
}

void MiniGamesModule::EndGame(int32_t gameId) { Tqm_MiniGames::FreeGame(gameId); }

void MiniGamesModule::DrawOnFrame(Tqm_SceneCtrl& scene, TDirectDrawSurface& frame) {
  std::vector<TFrameFill> fills;
  Tqm_MiniGames::FrameFills(scene, fills);
  // Fills go straight onto the frame in list order, so a later one covers an earlier one where
  // they overlap; the boards are drawn after them all.
  for (const TFrameFill& f : fills) frame.FillRect(f.Rect, f.Colour);
  Tqm_MiniGames::DrawBoards(scene);
}

void MiniGamesModule::ClearParticles() {
  if (TParticleSystem* particles = state_->ParticleSystem) particles->Clear();
}

void MiniGamesModule::EmitParticles(int32_t x, int32_t y, int32_t count, int32_t kind) {
  if (TParticleSystem* particles = state_->ParticleSystem) particles->Emit(x, y, count, kind);
}
