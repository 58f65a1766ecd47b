// The mini-game hub: start, frame, input and abandon (the end with its
// result is in qm_minigames_end.cpp).
#include "features/minigames/qm_minigames.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "features/map/map_module.h"
#include "features/minigames/b_gobang.h"
#include "features/minigames/b_gogame.h"
#include "features/minigames/bavel_finderror.h"
#include "features/minigames/bee.h"
#include "features/minigames/bigeagle.h"
#include "features/minigames/bird.h"
#include "features/minigames/drel_jigsaw.h"
#include "features/minigames/drel_paper.h"
#include "features/minigames/enemyfight.h"
#include "features/minigames/flystone.h"
#include "features/minigames/fruit.h"
#include "features/minigames/hitlight.h"
#include "features/minigames/mib_drinkwine.h"
#include "features/minigames/mib_hos.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/nj_flapfly.h"
#include "features/minigames/okr_fastblade.h"
#include "features/minigames/pelk_chessman.h"
#include "features/minigames/pelk_finddirtdollgame.h"
#include "features/minigames/pelk_interforce.h"
#include "features/minigames/pelk_killassassin.h"
#include "features/minigames/pelk_oddevengame.h"
#include "features/minigames/pelk_passriver.h"
#include "features/minigames/player.h"
#include "features/minigames/playerjump.h"
#include "features/minigames/poison.h"
#include "features/minigames/pya_chessmj.h"
#include "features/minigames/pya_petshark.h"
#include "features/minigames/pya_poker.h"
#include "features/minigames/pya_sharkgame.h"
#include "features/minigames/pya_sharkrace.h"
#include "features/minigames/pya_trainshark.h"
#include "features/minigames/rf_carvebee.h"
#include "features/minigames/rf_magicball.h"
#include "features/minigames/wex_catchfishhandle.h"
#include "features/minigames/wex_catchmanhandle.h"
#include "features/minigames/wex_firetoadhandle.h"
#include "features/minigames/wex_multidicehandle.h"
#include "features/minigames/zor_mj.h"
#include "features/minigames/zor_wantcake.h"
#include "features/services/services_module.h"
#include "graphics/kits/b_sgame.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/pointer.h"
#include "protocol/requests/group.h"
#include "protocol/requests/skill.h"
#include "protocol/requests/table.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

// Callbacks for work the hub does not do itself. FreeGame and Abandon test a hook before they call
// it, so an empty one is skipped.
TMiniGameHooks MiniGameHooks;

namespace {

// Both ends belong to the range: GameIn(56, 55, 56) is true.
bool GameIn(int32_t id, int32_t lo, int32_t hi) { return id >= lo && id <= hi; }

// A new object into its global; whatever the global held is freed first.
template <class T, class... Args>
void RenewGame(T*& global, Args... args) {
  // The old object goes before the new one is built, so the two never exist side by side. The
  // global is null while the constructor runs, and it stays null if the constructor throws.
  delete global;
  global = nullptr;
  global = new T(args...);
}

// The same for globals held by a smart pointer. The deleter is a template parameter, so a pointer
// with its own deleter type matches too.
template <class T, class D, class... Args>
void RenewGame(std::unique_ptr<T, D>& global, Args... args) {
  // The empty reset is needed: reset(new T(...)) alone would build the new object first and
  // destroy the old one afterwards.
  global.reset();
  global.reset(new T(args...));
}

// The object of a game that goes on with the object it finds.
template <class T, class D, class... Args>
void KeepOrMakeGame(std::unique_ptr<T, D>& global, Args... args) {
  // When an object is already there the arguments are ignored. A setting that must hold in both
  // cases has to be written after this call, as CreateGame does with Mode for game 19 and
  // ComputerFlag for game 20.
  if (!global) global.reset(new T(args...));
}

// Deleting null does nothing and the global is null afterwards, so freeing a game twice, or one
// that was never made, has no effect.
template <class T>
void FreeGameObject(T*& global) {
  delete global;
  global = nullptr;
}

template <class T, class D>
void FreeGameObject(std::unique_ptr<T, D>& global) {
  global.reset();
}

void LoadBirdCursors() {
  // Cursor 16 is the resting look of the bird games. MouseDown switches to 17 and MouseUp back to
  // 16, so these numbers must agree with the ones used there; FreeGame returns to cursor 0.
  Tqm_Cursor::LoadNumbered(16, "cursor\\Cur80_01.ani");
  Tqm_Cursor::LoadNumbered(17, "cursor\\Cur80_03.ani");
  Tqm_Cursor::LoadNumbered(18, "cursor\\Cur80_04.ani");
  if (qm_Cursor) qm_Cursor->SetCursor(16);
}

void ShowScreenCursor(int32_t id) {
  if (qm_Cursor) qm_Cursor->SetCursor(id);
}

// Step and Draw poll the mouse through these two, since most games get no MouseMove of their own.
// Without a menu handler the position is reported as 0, 0.
int32_t HubMouseX() { return qm_MenuHandler ? qm_MenuHandler->MouseX : 0; }
int32_t HubMouseY() { return qm_MenuHandler ? qm_MenuHandler->MouseY : 0; }

// The chat strip under the game: a left press there (without Ctrl, with the
// control panel shown) makes the chat line the active widget.
bool InChatStrip(int32_t x, int32_t y) { return x >= 281 && x < 617 && y >= 581 && y < 595; }

}  // namespace

// ---- derived arguments ------------------------------------------------------------------

int32_t Tqm_MiniGames::HitLightLevel() {
  // The items are asked from the highest level down and the first match decides, so a player who
  // passes the check for both 50659 and 50657 gets 9, not 5. Without a role every check fails and
  // the level is 3.
  auto exactlyOne = [](uint16_t item) { return qm_Role1 && qm_Role1->CompareItemCount(item, 2, 1); };
  if (exactlyOne(50659)) return 9;
  if (exactlyOne(50658)) return 7;
  if (exactlyOne(50657)) return 5;
  return 3;
}

// The flock size for game 5, in steps of nine by the level of skill 2503. The result must stay a
// multiple of 9, because CreateGame passes count / 9 to the game: level 50 gives 27 birds and the
// argument 3.
int32_t Tqm_MiniGames::BirdCount() {
  if (!qm_Role1) return 18;
  // The role's own count is capped at the size of the skill table, so a count that is too large
  // cannot index past its end.
  const int n = std::min<int>(qm_Role1->FSkillCount, Tqm_Role::kSkillCount);
  for (int i = 0; i < n; ++i) {
    const RoleSkillRec& s = qm_Role1->FSkills[static_cast<size_t>(i)];
    if (s.SkillId != 2503) continue;
    const int32_t level = s.Level;
    // The bands include both ends: level 20 gives 9 and level 21 gives 18. A level of 0 or above
    // 300 fits no band and falls back to 18, the same number as for a player without the skill.
    if (level >= 1 && level <= 20) return 9;
    if (level >= 21 && level <= 45) return 18;
    if (level >= 46 && level <= 70) return 27;
    if (level >= 71 && level <= 300) return 36;
    return 18;
  }
  return 18;
}

// The skill value for game 6, taken from skill 3202; 0 without a role or without the skill.
// CreateGame adds 1, so an unskilled player starts with 1, the fixed value of games 26, 51 and 63.
int32_t Tqm_MiniGames::PaperSkill() {
  if (!qm_Role1) return 0;
  int32_t k = 0;
  const int n = std::min<int>(qm_Role1->FSkillCount, Tqm_Role::kSkillCount);
  for (int i = 0; i < n; ++i) {
    const RoleSkillRec& s = qm_Role1->FSkills[static_cast<size_t>(i)];
    // From level 49 up the value is 9. Below that it is the remainder of a division by 40: level
    // 41 gives 1, level 48 gives 8 and level 40 gives 0. The loop does not stop at a match, so the
    // last record of the skill counts.
    if (s.SkillId == 3202) k = s.Level >= 49 ? 9 : s.Level % 40;
  }
  return k;
}

// ---- the composed frame -----------------------------------------------------------------------

void Tqm_MiniGames::FrameFills(const Tqm_SceneCtrl& scene, std::vector<TFrameFill>& out) {
  // MiniGameKind keeps its number after Abandon, so the scene kind has to be tested as well: 3 is
  // the value Start sets while a game has the screen.
  if (scene.SceneKind != 3) return;
  switch (scene.MiniGameKind) {
    case 4:
      if (MiniGamesState::Of(MiniGamesModule::Get()).PlayerJump) MiniGamesState::Of(MiniGamesModule::Get()).PlayerJump->DrawLifeBar(out);
      break;
    case 24: case 33: case 34: case 35: case 50:
      if (MiniGamesState::Of(MiniGamesModule::Get()).DrelJigsaw) MiniGamesState::Of(MiniGamesModule::Get()).DrelJigsaw->DrawGrid(out);
      break;
    default:
      break;
  }
}

// ---- panels ---------------------------------------------------------------------------------

void Tqm_MiniGames::HidePanels() {
  if (!qm_MenuHandler) return;
  // The six side buttons of the game screen, then the important messages.
  if (qm_ControlForm)
    for (Tqm_SysButton& b : qm_ControlForm->SysButtons) qm_MenuHandler->AddHideForm(&b);
  ServicesModule::Get().ListImportantMessages(&Tqm_MenuHandler::AddHideForm);
}

// The counterpart of HidePanels: the same buttons and the same messages, handed over for
// restoring.
void Tqm_MiniGames::RestorePanels() {
  if (qm_MenuHandler && qm_ControlForm)
    for (Tqm_SysButton& b : qm_ControlForm->SysButtons) qm_MenuHandler->AddRestoreForm(&b);
  ServicesModule::Get().ListImportantMessages(&Tqm_MenuHandler::AddRestoreForm);
}

void Tqm_MiniGames::RestoreGameScreen() {
  RestorePanels();
  // A game's end also brings the message log back to its first mode.
  if (qm_NoteForm) qm_NoteForm->DisplayMode = 1;
}

// ---- start ------------------------------------------------------------------------------------

void Tqm_MiniGames::Start(Tqm_SceneCtrl& scene, int32_t gameId) {
  // The old kind must be saved before it is overwritten, since Abandon goes back to it.
  scene.SavedSceneKind = scene.SceneKind;
  // Game 17 has no object and no screen of its own here, so the scene stays as it is; CreateGame
  // only sends a request for it.
  if (gameId != 17) scene.SceneKind = 3;
  scene.MiniGameKind = gameId;
  // These games are not announced to the server. Game 56 falls in the range 55 to 56 and sends
  // nothing, while 57 lies between the ranges and is announced.
  const bool silent = GameIn(gameId, 36, 45) || GameIn(gameId, 49, 51) || GameIn(gameId, 55, 56) ||
                      GameIn(gameId, 61, 64);
  if (!silent && qm_MsgSender) SendWeddingRequest(*qm_MsgSender, std::string(1, '\x0F'));
  HidePanels();
  if (qm_NoteForm) {
    qm_NoteForm->DisplayMode = 1;
    qm_NoteForm->PanelShown = 0;
  }
  // The chat line becomes the active widget, which is why KeyDown can pass the editing keys on to
  // an editor while a game runs.
  if (qm_MenuHandler && qm_MenuHandler->ChatLine) qm_MenuHandler->SetActive(qm_MenuHandler->ChatLine);
  // A game ended by the operation that starts this one goes first.
  FreePending();
  // FreePending has to come before this. FreeGame knows a game only by its number, so when a game
  // is followed by one of the same kind, a late clean-up would delete the new object instead of
  // the old one.
  CreateGame(scene, gameId);
  live_ = true;
}

// Closes one hub call. Calls can nest, and only when the depth is back to 0 has the outermost one
// finished; then the games that ended in the meantime are freed. The entry points hold such an
// object as a local, so every return path runs this.
Tqm_MiniGames::TGameCall::~TGameCall() {
  if (--hub_.callDepth_ == 0) hub_.FreePending();
}

// A game often ends from inside its own Step, Draw or mouse handler. Freeing it there would
// destroy the object whose method is still running, so its number waits in pendingFree_ until the
// call returns. Outside a hub call it is freed at once.
void Tqm_MiniGames::FreeWhenReturned(int32_t gameId) {
  if (callDepth_ > 0) pendingFree_.push_back(gameId);
  else FreeGame(gameId);
}

// The list is swapped into a local first. A number queued while the games are being freed then
// lands in the emptied member and does not disturb the loop, and a nested call does not free the
// same entries again.
void Tqm_MiniGames::FreePending() {
  std::vector<int32_t> ids;
  ids.swap(pendingFree_);
  for (int32_t id : ids) FreeGame(id);
}

// Maps a game number to its object and its starting values. Several numbers share one object and
// differ only in the arguments, so a number added here needs its place in FreeGame, Step, Draw and
// the input methods too.
void Tqm_MiniGames::CreateGame(const Tqm_SceneCtrl& scene, int32_t gameId) {
  switch (gameId) {
    case 1: case 62:
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).MibDrinkWine);
      break;
    case 2:
      // Games 2, 18 and 46 use one class. The first argument is a level, which only game 18 takes
      // from the player's items, and the second one sets game 46 apart.
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).HitLight, 0, uint8_t{0});
      break;
    case 18:
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).HitLight, HitLightLevel(), uint8_t{0});
      break;
    case 46:
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).HitLight, 0, uint8_t{1});
      break;
    case 3:
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).FightPlayer);
      // The seven archers are reset to blank records between the two objects, so the list is
      // already filled when the EnemyFight constructor runs.
      MiniGamesState::Of(MiniGamesModule::Get()).FightArchers.assign(7, ArcherRec{});
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).EnemyFight);
      break;
    case 4:
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).FlyStone);
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).PlayerJump);
      break;
    case 5: {
      // The flock is sized before the game object is made, and both come from the same count: 36
      // birds go with the argument 4, 9 birds with 1.
      const int32_t count = BirdCount();
      MiniGamesState::Of(MiniGamesModule::Get()).BirdFlock.assign(static_cast<size_t>(count), BirdRec{});
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).Bird, count / 9);
      LoadBirdCursors();
      break;
    }
    case 25: case 64:
      // A fixed flock that ignores the skill. Here 5 is given directly, since the division by 9
      // used for game 5 would turn 15 into 1.
      MiniGamesState::Of(MiniGamesModule::Get()).BirdFlock.assign(15, BirdRec{});
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).Bird, 5);
      LoadBirdCursors();
      break;
    case 6:
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).DrelPaper, PaperSkill() + 1);
      break;
    case 26: case 51: case 63:
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).DrelPaper, 1);
      break;
    case 7: case 49:
      RenewGame(Poison);
      platform::SetPointerHidden(true);  // the game draws its own hand
      break;
    case 8:
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).BigEagle);
      break;
    case 9:
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).RfCarveBee);
      break;
    case 19:
      KeepOrMakeGame(MiniGamesState::Of(MiniGamesModule::Get()).RfCarveBee);
      // Written after the call so that it holds for an object that was found as well as for a new
      // one. Game 9 uses the same global but always replaces the object, which drops this mode.
      MiniGamesState::Of(MiniGamesModule::Get()).RfCarveBee->Mode = 1;
      break;
    case 11: case 53:
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).WexCatchFish);
      break;
    case 12: case 54:
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).Fruit);
      break;
    case 13:
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).Bee);
      break;
    case 14: case 47: case 48: case 52: case 60: {
      // Turns the scattered numbers into a variant 0 to 4: 14 gives 0, 47 gives 1, 48 gives 2, 52
      // gives 3 and the remaining label, 60, gives 4.
      const int32_t variant = gameId == 14 ? 0 : gameId == 47 ? 1 : gameId == 48 ? 2 : gameId == 52 ? 3 : 4;
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).WexCatchMan, variant);
      break;
    }
    case 15:
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).WexFireToad);
      break;
    case 16:
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).MibHos, 0);
      break;
    case 17:
      // Nothing is created for this game: the request goes out and FreeGame later only calls a
      // hook.
      if (qm_MsgSender) SendActivityRequest(*qm_MsgSender, 13, 0, 0, "");
      break;
    case 20:
      KeepOrMakeGame(MiniGamesState::Of(MiniGamesModule::Get()).RfMagicBall, 0);
      MiniGamesState::Of(MiniGamesModule::Get()).RfMagicBall->ComputerFlag = 1;
      break;
    case 21:
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).PelkOddEven);
      break;
    case 22:
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).ZorWantCake);
      break;
    case 23:
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).PelkFindDirtDoll);
      break;
    case 24: case 33: case 34: case 35: case 50: {
      // Pictures 0 to 3 belong to games 24, 33, 34 and 35. Game 50 comes out at the last branch
      // and shares picture 1 with game 33.
      const int32_t picture = gameId == 24 ? 0 : gameId == 33 ? 1 : gameId == 34 ? 2 : gameId == 35 ? 3 : 1;
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).DrelJigsaw, picture);
      // Construction alone does not begin this game; it has its own Start, called once the global
      // is set.
      MiniGamesState::Of(MiniGamesModule::Get()).DrelJigsaw->Start();
      break;
    }
    case 27:
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).NjFlapFly);
      break;
    case 28:
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).OkrFastBlade);
      break;
    case 29:
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).PelkInterForce);
      break;
    case 30: case 61:
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).PelkKillAssassin);
      break;
    case 31:
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).PelkPassRiver);
      break;
    case 32:
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).BavelFindError);
      break;
    case 36:
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).BGoGame);
      break;
    case 37:
      // The seating, table number, minutes and currency are read from the scene at this moment, so
      // they must be in place before Start is called for game 37.
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).PelkChessMan, scene.GameTablePlayers, scene.GameTableNo, scene.GameTableMinutes,
                scene.TableCurrency);
      break;
    case 38:  // the table reads its seats, number and time from the scene
      KeepOrMakeGame(MiniGamesState::Of(MiniGamesModule::Get()).ZorMj);
      break;
    case 39:
      RenewGame(MiniGamesState::Of(MiniGamesModule::Get()).BGoBang);
      break;
    case 55:
      KeepOrMakeGame(MiniGamesState::Of(MiniGamesModule::Get()).PyaChessMJ);
      break;
    case 56:
      KeepOrMakeGame(MiniGamesState::Of(MiniGamesModule::Get()).PyaPoker);
      break;
    case 57:
      // Without an own pet shark the colour is 0, for which SharkPictureOf returns an empty name;
      // the training still runs, without a shark picture. When a training object already exists
      // the colour passed here has no effect.
      KeepOrMakeGame(MiniGamesState::Of(MiniGamesModule::Get()).PyaTrainShark,
                     MiniGamesState::Of(MiniGamesModule::Get()).OwnPetShark ? MiniGamesState::Of(MiniGamesModule::Get()).OwnPetShark->Colour() : uint8_t{0});
      break;
    case 58:
      KeepOrMakeGame(MiniGamesState::Of(MiniGamesModule::Get()).PyaSharkGame);
      break;
    case 59:
      KeepOrMakeGame(MiniGamesState::Of(MiniGamesModule::Get()).PyaSharkRace);
      break;
    default:
      // 10 and 40..45: the scene shows the mini game with nothing to run.
      break;
  }
}

// ---- clean-up -----------------------------------------------------------------------------

void Tqm_MiniGames::FreeGame(int32_t gameId) {
  switch (gameId) {
    case 17:
      // Game 17 owns no object in the hub, so closing it is left to the hook.
      if (MiniGameHooks.CloseTimedQuiz) MiniGameHooks.CloseTimedQuiz();
      break;
    case 1: case 62:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).MibDrinkWine);
      break;
    case 2: case 18: case 46:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).HitLight);
      break;
    case 3:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).FightPlayer);
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).EnemyFight);
      MiniGamesState::Of(MiniGamesModule::Get()).FightArchers.clear();
      break;
    case 4:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).FlyStone);
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).PlayerJump);
      break;
    case 5: case 25: case 64:
      // The cursor goes back to number 0 first; otherwise the bird cursor set by the mouse
      // handlers would remain after the game.
      ShowScreenCursor(0);
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).Bird);
      MiniGamesState::Of(MiniGamesModule::Get()).BirdFlock.clear();
      break;
    case 6: case 26: case 51: case 63:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).DrelPaper);
      break;
    case 7: case 49:
      ShowScreenCursor(0);
      // CreateGame hid the system pointer for this game. Without this line it would stay hidden on
      // the normal screen.
      platform::SetPointerHidden(false);
      FreeGameObject(Poison);
      break;
    case 8:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).BigEagle);
      break;
    case 9: case 19:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).RfCarveBee);
      break;
    case 11: case 53:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).WexCatchFish);
      break;
    case 12: case 54:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).Fruit);
      break;
    case 13:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).Bee);
      break;
    case 14: case 47: case 48: case 52: case 60:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).WexCatchMan);
      // The weather is dropped along with this game, for all five of its variants.
      MapModule::Get().DropWeather();
      break;
    case 15:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).WexFireToad);
      break;
    case 16:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).MibHos);
      break;
    case 20:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).RfMagicBall);
      break;
    case 21:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).PelkOddEven);
      break;
    case 22:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).ZorWantCake);
      break;
    case 23:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).PelkFindDirtDoll);
      break;
    case 24: case 33: case 34: case 35: case 50:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).DrelJigsaw);
      break;
    case 27:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).NjFlapFly);
      break;
    case 28:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).OkrFastBlade);
      break;
    case 29:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).PelkInterForce);
      break;
    case 30: case 61:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).PelkKillAssassin);
      break;
    case 31:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).PelkPassRiver);
      break;
    case 32:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).BavelFindError);
      break;
    case 36:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).BGoGame);
      // Games 36, 37 and 39 share this one message form, so each of them frees it together with
      // its board. If it was never made, this does nothing.
      FreeGameObject(SGameMsgForm);
      break;
    case 39:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).BGoBang);
      FreeGameObject(SGameMsgForm);
      break;
    case 37:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).PelkChessMan);
      FreeGameObject(SGameMsgForm);
      break;
    case 38:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).ZorMj);
      break;
    case 55:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).PyaChessMJ);
      break;
    case 56:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).PyaPoker);
      break;
    case 57:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).PyaTrainShark);
      break;
    case 58:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).PyaSharkGame);
      break;
    case 59:
      FreeGameObject(MiniGamesState::Of(MiniGamesModule::Get()).PyaSharkRace);
      break;
    default:
      break;
  }
}

// Leaves the running game without a result. The scene and the panels come back at once, while the
// object itself may live on until the current hub call returns. MiniGameKind is not cleared, which
// lets the clean-up still find the number.
void Tqm_MiniGames::Abandon(Tqm_SceneCtrl& scene) {
  scene.SceneKind = scene.SavedSceneKind;
  RestoreGameScreen();
  // Cleared before the object is freed: Step reads it to skip the second object of a game that has
  // just ended, and TakesKey stops claiming keys.
  live_ = false;
  // The same clean-up as the end with a result: nothing of the game stays.
  FreeWhenReturned(scene.MiniGameKind);
  scene.MiniGameEndTime = qm_NowTime;
  // A game an item started ends here without anything sent.
  if (qm_CommandForm && qm_CommandForm->ItemMiniGame) {
    // The mark is used up here. If it stayed set, the next game abandoned, even one that no item
    // started, would also leave without telling the server.
    qm_CommandForm->ItemMiniGame = 0;
    return;
  }
  if (qm_MsgSender) SendStateFlag(*qm_MsgSender, 5, 1);
  if (MiniGameHooks.EndHomeGameBoard) MiniGameHooks.EndHomeGameBoard();
}

// ---- frame ----------------------------------------------------------------------------------

void Tqm_MiniGames::Step(Tqm_SceneCtrl& scene) {
  // Must be the first local: it is destroyed last, after every use of the game below, and that is
  // when a game which ended in this step is freed.
  const TGameCall call(*this);
  const int32_t mx = HubMouseX(), my = HubMouseY();
  // Some games count from the corner of the board and get bx and by; others work in screen
  // coordinates and get mx and my. The two must not be mixed up when a case is added.
  const int32_t bx = mx - kBoardX, by = my - kBoardY;
  switch (scene.MiniGameKind) {
    case 1: case 62:
      if (MiniGamesState::Of(MiniGamesModule::Get()).MibDrinkWine) MiniGamesState::Of(MiniGamesModule::Get()).MibDrinkWine->Step();
      break;
    case 2: case 18: case 46:
      if (MiniGamesState::Of(MiniGamesModule::Get()).HitLight) MiniGamesState::Of(MiniGamesModule::Get()).HitLight->Step();
      break;
    case 3:
      if (MiniGamesState::Of(MiniGamesModule::Get()).FightPlayer) MiniGamesState::Of(MiniGamesModule::Get()).FightPlayer->Step(bx, by);
      // The step before may have ended the game through Abandon. The object then still exists,
      // because its freeing waits for the return of this call, so the pointer test is not enough
      // and live_ must be asked as well.
      if (MiniGamesState::Of(MiniGamesModule::Get()).EnemyFight && live_) MiniGamesState::Of(MiniGamesModule::Get()).EnemyFight->Step();
      break;
    case 4:
      if (MiniGamesState::Of(MiniGamesModule::Get()).FlyStone) MiniGamesState::Of(MiniGamesModule::Get()).FlyStone->Step();
      // Guarded by live_ for the same reason as in game 3: the stone's step comes first and may
      // have ended the game.
      if (MiniGamesState::Of(MiniGamesModule::Get()).PlayerJump && live_) MiniGamesState::Of(MiniGamesModule::Get()).PlayerJump->Step(bx);
      break;
    case 5: case 25: case 64:
      if (MiniGamesState::Of(MiniGamesModule::Get()).Bird) MiniGamesState::Of(MiniGamesModule::Get()).Bird->Step(bx, by);
      break;
    case 6: case 26: case 51: case 63:
      if (MiniGamesState::Of(MiniGamesModule::Get()).DrelPaper) MiniGamesState::Of(MiniGamesModule::Get()).DrelPaper->Step();
      break;
    case 7: case 49:
      if (Poison) Poison->Step(bx, by);
      break;
    case 8:
      if (MiniGamesState::Of(MiniGamesModule::Get()).BigEagle) MiniGamesState::Of(MiniGamesModule::Get()).BigEagle->Step();
      break;
    case 9: case 19:
      if (MiniGamesState::Of(MiniGamesModule::Get()).RfCarveBee) {
        // GrabX and GrabY are added to the mouse position, so the wanted place keeps a fixed
        // distance from the mouse instead of jumping onto it.
        MiniGamesState::Of(MiniGamesModule::Get()).RfCarveBee->DesiredX = mx + MiniGamesState::Of(MiniGamesModule::Get()).RfCarveBee->GrabX;
        MiniGamesState::Of(MiniGamesModule::Get()).RfCarveBee->DesiredY = my + MiniGamesState::Of(MiniGamesModule::Get()).RfCarveBee->GrabY;
        MiniGamesState::Of(MiniGamesModule::Get()).RfCarveBee->Step();
        // The pointer is tested again because the step may have changed it: a Start reached from
        // inside the step runs FreePending straight away. The cursor changes only while the mouse
        // is over the part that can be grabbed.
        if (MiniGamesState::Of(MiniGamesModule::Get()).RfCarveBee && MiniGamesState::Of(MiniGamesModule::Get()).RfCarveBee->GrabContains(mx, my) && qm_Cursor)
          qm_Cursor->ChangeCursor(5);
      }
      break;
    case 11: case 53:
      if (MiniGamesState::Of(MiniGamesModule::Get()).WexCatchFish) MiniGamesState::Of(MiniGamesModule::Get()).WexCatchFish->Step();
      break;
    case 12: case 54:
      if (MiniGamesState::Of(MiniGamesModule::Get()).Fruit) MiniGamesState::Of(MiniGamesModule::Get()).Fruit->Step();
      break;
    case 13:
      if (MiniGamesState::Of(MiniGamesModule::Get()).Bee) MiniGamesState::Of(MiniGamesModule::Get()).Bee->Step();
      break;
    case 14: case 47: case 48: case 52: case 60:
      if (MiniGamesState::Of(MiniGamesModule::Get()).WexCatchMan) MiniGamesState::Of(MiniGamesModule::Get()).WexCatchMan->Step();
      break;
    case 16:
      if (MiniGamesState::Of(MiniGamesModule::Get()).MibHos) MiniGamesState::Of(MiniGamesModule::Get()).MibHos->Step();
      break;
    case 20:
      if (MiniGamesState::Of(MiniGamesModule::Get()).RfMagicBall) MiniGamesState::Of(MiniGamesModule::Get()).RfMagicBall->Step();
      break;
    case 24: case 33: case 34: case 35: case 50:
      if (MiniGamesState::Of(MiniGamesModule::Get()).DrelJigsaw) MiniGamesState::Of(MiniGamesModule::Get()).DrelJigsaw->Step();
      break;
    case 27:
      if (MiniGamesState::Of(MiniGamesModule::Get()).NjFlapFly) MiniGamesState::Of(MiniGamesModule::Get()).NjFlapFly->Step();
      break;
    case 28:
      if (MiniGamesState::Of(MiniGamesModule::Get()).OkrFastBlade) MiniGamesState::Of(MiniGamesModule::Get()).OkrFastBlade->Step();
      break;
    case 32:
      if (MiniGamesState::Of(MiniGamesModule::Get()).BavelFindError) MiniGamesState::Of(MiniGamesModule::Get()).BavelFindError->Step();
      break;
    case 55:
      if (MiniGamesState::Of(MiniGamesModule::Get()).PyaChessMJ) MiniGamesState::Of(MiniGamesModule::Get()).PyaChessMJ->Step();
      break;
    case 56:
      if (MiniGamesState::Of(MiniGamesModule::Get()).PyaPoker) MiniGamesState::Of(MiniGamesModule::Get()).PyaPoker->Step();
      break;
    case 57:
      // This Update may ask the scene to end the game and then return into its own code, so it
      // relies on the object outliving the call.
      if (MiniGamesState::Of(MiniGamesModule::Get()).PyaTrainShark) MiniGamesState::Of(MiniGamesModule::Get()).PyaTrainShark->Update();
      break;
    case 58:
      if (MiniGamesState::Of(MiniGamesModule::Get()).PyaSharkGame) MiniGamesState::Of(MiniGamesModule::Get()).PyaSharkGame->Update();
      break;
    case 59:
      if (MiniGamesState::Of(MiniGamesModule::Get()).PyaSharkRace) MiniGamesState::Of(MiniGamesModule::Get()).PyaSharkRace->Update();
      break;
    default:
      break;
  }
}

// Draws the running game into the given surface. A game can end in here too: the table games'
// buttons fire their action while a later frame is drawn, so drawing holds the same call guard as
// a step.
void Tqm_MiniGames::Draw(Tqm_SceneCtrl& scene, Tqm_MemSur& dest) {
  const TGameCall call(*this);
  switch (scene.MiniGameKind) {
    case 1: case 62:
      if (MiniGamesState::Of(MiniGamesModule::Get()).MibDrinkWine) MiniGamesState::Of(MiniGamesModule::Get()).MibDrinkWine->Draw(dest);
      break;
    case 2: case 18: case 46:
      if (MiniGamesState::Of(MiniGamesModule::Get()).HitLight) MiniGamesState::Of(MiniGamesModule::Get()).HitLight->Draw(dest);
      break;
    case 3:
      // The drawing order decides what lies on top: the enemies first, then the player over them.
      // It is the reverse of the order in Step.
      if (MiniGamesState::Of(MiniGamesModule::Get()).EnemyFight) MiniGamesState::Of(MiniGamesModule::Get()).EnemyFight->Draw(dest);
      if (MiniGamesState::Of(MiniGamesModule::Get()).FightPlayer) MiniGamesState::Of(MiniGamesModule::Get()).FightPlayer->Draw(dest);
      break;
    case 4:
      if (MiniGamesState::Of(MiniGamesModule::Get()).FlyStone) MiniGamesState::Of(MiniGamesModule::Get()).FlyStone->Draw(dest);
      if (MiniGamesState::Of(MiniGamesModule::Get()).PlayerJump) MiniGamesState::Of(MiniGamesModule::Get()).PlayerJump->Draw(dest);
      break;
    case 5: case 25: case 64:
      if (MiniGamesState::Of(MiniGamesModule::Get()).Bird) MiniGamesState::Of(MiniGamesModule::Get()).Bird->Draw(dest);
      break;
    case 6: case 26: case 51: case 63:
      if (MiniGamesState::Of(MiniGamesModule::Get()).DrelPaper) MiniGamesState::Of(MiniGamesModule::Get()).DrelPaper->Draw(dest);
      break;
    case 7: case 49:
      // Drawn at the mouse position of this moment, not the one from the last step, since the game
      // shows its own hand in place of the hidden pointer.
      if (Poison) Poison->Draw(dest, HubMouseX() - kBoardX, HubMouseY() - kBoardY);
      break;
    case 8:
      if (MiniGamesState::Of(MiniGamesModule::Get()).BigEagle) MiniGamesState::Of(MiniGamesModule::Get()).BigEagle->Draw(dest);
      break;
    case 9: case 19:
      if (MiniGamesState::Of(MiniGamesModule::Get()).RfCarveBee) MiniGamesState::Of(MiniGamesModule::Get()).RfCarveBee->Draw(dest);
      break;
    case 11: case 53:
      if (MiniGamesState::Of(MiniGamesModule::Get()).WexCatchFish) MiniGamesState::Of(MiniGamesModule::Get()).WexCatchFish->Draw(dest);
      break;
    case 12: case 54:
      if (MiniGamesState::Of(MiniGamesModule::Get()).Fruit) MiniGamesState::Of(MiniGamesModule::Get()).Fruit->Draw(dest);
      break;
    case 13:
      if (MiniGamesState::Of(MiniGamesModule::Get()).Bee) MiniGamesState::Of(MiniGamesModule::Get()).Bee->Draw(dest);
      break;
    case 14: case 47: case 48: case 52: case 60:
      if (MiniGamesState::Of(MiniGamesModule::Get()).WexCatchMan) MiniGamesState::Of(MiniGamesModule::Get()).WexCatchMan->Draw(dest);
      break;
    case 15:
      if (MiniGamesState::Of(MiniGamesModule::Get()).WexFireToad) MiniGamesState::Of(MiniGamesModule::Get()).WexFireToad->Draw(dest);
      break;
    case 16:
      if (MiniGamesState::Of(MiniGamesModule::Get()).MibHos) MiniGamesState::Of(MiniGamesModule::Get()).MibHos->Draw(dest);
      break;
    case 20:
      if (MiniGamesState::Of(MiniGamesModule::Get()).RfMagicBall) MiniGamesState::Of(MiniGamesModule::Get()).RfMagicBall->Draw(dest);
      break;
    case 21:
      if (MiniGamesState::Of(MiniGamesModule::Get()).PelkOddEven) MiniGamesState::Of(MiniGamesModule::Get()).PelkOddEven->Draw(dest);
      break;
    case 22:
      if (MiniGamesState::Of(MiniGamesModule::Get()).ZorWantCake) MiniGamesState::Of(MiniGamesModule::Get()).ZorWantCake->Draw(dest);
      break;
    case 23:
      if (MiniGamesState::Of(MiniGamesModule::Get()).PelkFindDirtDoll) MiniGamesState::Of(MiniGamesModule::Get()).PelkFindDirtDoll->Draw(dest);
      break;
    case 29:
      if (MiniGamesState::Of(MiniGamesModule::Get()).PelkInterForce) MiniGamesState::Of(MiniGamesModule::Get()).PelkInterForce->Draw(dest);
      break;
    case 30: case 61:
      if (MiniGamesState::Of(MiniGamesModule::Get()).PelkKillAssassin) MiniGamesState::Of(MiniGamesModule::Get()).PelkKillAssassin->Draw(dest);
      break;
    case 31:
      if (MiniGamesState::Of(MiniGamesModule::Get()).PelkPassRiver) MiniGamesState::Of(MiniGamesModule::Get()).PelkPassRiver->Draw(dest);
      break;
    case 24: case 33: case 34: case 35: case 50:
      if (MiniGamesState::Of(MiniGamesModule::Get()).DrelJigsaw) MiniGamesState::Of(MiniGamesModule::Get()).DrelJigsaw->Draw(dest);
      break;
    case 27:
      if (MiniGamesState::Of(MiniGamesModule::Get()).NjFlapFly) MiniGamesState::Of(MiniGamesModule::Get()).NjFlapFly->Draw(dest);
      break;
    case 28:
      if (MiniGamesState::Of(MiniGamesModule::Get()).OkrFastBlade) MiniGamesState::Of(MiniGamesModule::Get()).OkrFastBlade->Draw(dest);
      break;
    case 32:
      if (MiniGamesState::Of(MiniGamesModule::Get()).BavelFindError) MiniGamesState::Of(MiniGamesModule::Get()).BavelFindError->Draw(dest);
      break;
    case 37:
      if (MiniGamesState::Of(MiniGamesModule::Get()).PelkChessMan) MiniGamesState::Of(MiniGamesModule::Get()).PelkChessMan->Draw(dest);
      break;
    case 38:
      if (MiniGamesState::Of(MiniGamesModule::Get()).ZorMj) MiniGamesState::Of(MiniGamesModule::Get()).ZorMj->Draw(dest);
      break;
    case 55:
      if (MiniGamesState::Of(MiniGamesModule::Get()).PyaChessMJ) MiniGamesState::Of(MiniGamesModule::Get()).PyaChessMJ->Draw(dest);
      break;
    case 56:
      if (MiniGamesState::Of(MiniGamesModule::Get()).PyaPoker) MiniGamesState::Of(MiniGamesModule::Get()).PyaPoker->Draw(dest);
      break;
    case 57:
      // Draws as well when the training is over: the result text stays up until the object is
      // freed.
      if (MiniGamesState::Of(MiniGamesModule::Get()).PyaTrainShark) MiniGamesState::Of(MiniGamesModule::Get()).PyaTrainShark->Paint(dest);
      break;
    case 58:
      if (MiniGamesState::Of(MiniGamesModule::Get()).PyaSharkGame) MiniGamesState::Of(MiniGamesModule::Get()).PyaSharkGame->Paint(dest);
      break;
    case 59:
      if (MiniGamesState::Of(MiniGamesModule::Get()).PyaSharkRace) MiniGamesState::Of(MiniGamesModule::Get()).PyaSharkRace->Paint(dest);
      break;
    default:
      // 36 and 39 draw over the composed frame (DrawBoards).
      break;
  }
}

// The second drawing pass, for what has to lie over the composed frame. Games 36 and 39 are drawn
// only here, while 55 and 56 draw their table in Draw and add their widgets now.
void Tqm_MiniGames::DrawBoards(Tqm_SceneCtrl& scene) {
  // The hub is fetched from the global and cast, and the cast gives null for a missing hub or one
  // of another type. It is needed for the call guard, since a button drawn here may end its game.
  auto* hub = dynamic_cast<Tqm_MiniGames*>(MiniGameHub);
  if (!hub || scene.SceneKind != 3 || !qm_MenuHandler) return;
  const TGameCall call(*hub);
  if (scene.MiniGameKind == 36 && MiniGamesState::Of(MiniGamesModule::Get()).BGoGame) MiniGamesState::Of(MiniGamesModule::Get()).BGoGame->Draw(*qm_MenuHandler);
  if (scene.MiniGameKind == 39 && MiniGamesState::Of(MiniGamesModule::Get()).BGoBang) MiniGamesState::Of(MiniGamesModule::Get()).BGoBang->Draw(*qm_MenuHandler);
  // Each line tests its pointer anew, so a table that has already gone is passed over.
  if (scene.MiniGameKind == 55 && MiniGamesState::Of(MiniGamesModule::Get()).PyaChessMJ) MiniGamesState::Of(MiniGamesModule::Get()).PyaChessMJ->DrawWidgets();
  if (scene.MiniGameKind == 56 && MiniGamesState::Of(MiniGamesModule::Get()).PyaPoker) MiniGamesState::Of(MiniGamesModule::Get()).PyaPoker->DrawWidgets();
}

// ---- input ------------------------------------------------------------------------------------

void Tqm_MiniGames::MouseDown(Tqm_SceneCtrl& scene, uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  const TGameCall call(*this);
  const int32_t id = scene.MiniGameKind;
  const int32_t bx = x - kBoardX, by = y - kBoardY;
  if (button == 1) {
    // Only these games hear the right button; the widgets get nothing.
    if (id == 4 && MiniGamesState::Of(MiniGamesModule::Get()).PlayerJump) MiniGamesState::Of(MiniGamesModule::Get()).PlayerJump->RightJump = 1;
    // Game 16 hears both buttons and is told which one it was. Its parameter order differs from
    // most others: the position first, then the button.
    if (id == 16 && MiniGamesState::Of(MiniGamesModule::Get()).MibHos) MiniGamesState::Of(MiniGamesModule::Get()).MibHos->MouseDown(x, y, button);
    if (id == 38 && MiniGamesState::Of(MiniGamesModule::Get()).ZorMj) MiniGamesState::Of(MiniGamesModule::Get()).ZorMj->MouseDown(button, shift, x, y);
    // Jump ignores a press that comes while a jump is already running.
    if (id == 57 && MiniGamesState::Of(MiniGamesModule::Get()).PyaTrainShark) MiniGamesState::Of(MiniGamesModule::Get()).PyaTrainShark->Jump(x, y);
    return;
  }
  // Any button other than left and right is dropped here, before the game or a widget sees it.
  if (button != 0) return;
  switch (id) {
    case 1: case 62:
      if (MiniGamesState::Of(MiniGamesModule::Get()).MibDrinkWine) {
        // The press is only noted. Held and Released are always set as a pair, here and in
        // MouseUp, so the two never contradict each other.
        MiniGamesState::Of(MiniGamesModule::Get()).MibDrinkWine->Held = 1;
        MiniGamesState::Of(MiniGamesModule::Get()).MibDrinkWine->Released = 0;
      }
      break;
    case 2: case 18: case 46:
      if (MiniGamesState::Of(MiniGamesModule::Get()).HitLight) {
        // Only the place of the click is stored, relative to the board; no method of the game runs
        // now.
        MiniGamesState::Of(MiniGamesModule::Get()).HitLight->ClickX = bx;
        MiniGamesState::Of(MiniGamesModule::Get()).HitLight->ClickY = by;
      }
      break;
    case 4:
      if (MiniGamesState::Of(MiniGamesModule::Get()).PlayerJump) MiniGamesState::Of(MiniGamesModule::Get()).PlayerJump->LeftJump = 1;
      break;
    case 5: case 25: case 64:
      if (MiniGamesState::Of(MiniGamesModule::Get()).Bird) {
        MiniGamesState::Of(MiniGamesModule::Get()).Bird->PressX = bx;
        MiniGamesState::Of(MiniGamesModule::Get()).Bird->PressY = by;
      }
      // The pressed look stays until MouseUp sets cursor 16 again. It is shown even if the game
      // object is missing.
      ShowScreenCursor(17);
      break;
    case 6: case 26: case 51: case 63:
      // A press counts only while the game is armed. The start time is taken together with Held,
      // so it always belongs to the press that is being held.
      if (MiniGamesState::Of(MiniGamesModule::Get()).DrelPaper && MiniGamesState::Of(MiniGamesModule::Get()).DrelPaper->Armed) {
        MiniGamesState::Of(MiniGamesModule::Get()).DrelPaper->Held = 1;
        MiniGamesState::Of(MiniGamesModule::Get()).DrelPaper->TimerStart = qm_NowTime;
      }
      break;
    case 7: case 49:
      if (Poison) {
        // The position is written before Pressed is raised, so the flag never stands for an older
        // place.
        Poison->PressX = bx;
        Poison->PressY = by;
        Poison->Pressed = true;
      }
      break;
    case 8:
      if (MiniGamesState::Of(MiniGamesModule::Get()).BigEagle) MiniGamesState::Of(MiniGamesModule::Get()).BigEagle->MouseDown();
      break;
    case 9: case 19:
      // Given in screen coordinates, like the mouse position in Step that later drags the grabbed
      // thing along.
      if (MiniGamesState::Of(MiniGamesModule::Get()).RfCarveBee) MiniGamesState::Of(MiniGamesModule::Get()).RfCarveBee->Grab(x, y);
      break;
    case 11: case 53:
      if (MiniGamesState::Of(MiniGamesModule::Get()).WexCatchFish) MiniGamesState::Of(MiniGamesModule::Get()).WexCatchFish->MouseDown(button, shift, x, y);
      break;
    case 12: case 54:
      if (MiniGamesState::Of(MiniGamesModule::Get()).Fruit) MiniGamesState::Of(MiniGamesModule::Get()).Fruit->Click(x, y);
      break;
    case 13:
      if (MiniGamesState::Of(MiniGamesModule::Get()).Bee) MiniGamesState::Of(MiniGamesModule::Get()).Bee->Click(x, y);
      break;
    case 14: case 47: case 48: case 52: case 60:
      if (MiniGamesState::Of(MiniGamesModule::Get()).WexCatchMan) MiniGamesState::Of(MiniGamesModule::Get()).WexCatchMan->MouseDown(button, shift, x, y);
      break;
    case 15:
      if (MiniGamesState::Of(MiniGamesModule::Get()).WexFireToad) MiniGamesState::Of(MiniGamesModule::Get()).WexFireToad->MouseDown(button, shift, x, y);
      break;
    case 16:
      if (MiniGamesState::Of(MiniGamesModule::Get()).MibHos) MiniGamesState::Of(MiniGamesModule::Get()).MibHos->MouseDown(x, y, button);
      break;
    case 21:
      if (MiniGamesState::Of(MiniGamesModule::Get()).PelkOddEven) MiniGamesState::Of(MiniGamesModule::Get()).PelkOddEven->MouseDown(button, shift, x, y);
      break;
    case 22:
      if (MiniGamesState::Of(MiniGamesModule::Get()).ZorWantCake) MiniGamesState::Of(MiniGamesModule::Get()).ZorWantCake->MouseDown(button, shift, x, y);
      break;
    case 23:
      if (MiniGamesState::Of(MiniGamesModule::Get()).PelkFindDirtDoll)
        MiniGamesState::Of(MiniGamesModule::Get()).PelkFindDirtDoll->MouseDown(button, shift, x, y);
      break;
    case 29:
      if (MiniGamesState::Of(MiniGamesModule::Get()).PelkInterForce) MiniGamesState::Of(MiniGamesModule::Get()).PelkInterForce->MouseDown(button, shift, x, y);
      break;
    case 30: case 61:
      if (MiniGamesState::Of(MiniGamesModule::Get()).PelkKillAssassin)
        MiniGamesState::Of(MiniGamesModule::Get()).PelkKillAssassin->MouseDown(button, shift, x, y);
      break;
    case 31:
      if (MiniGamesState::Of(MiniGamesModule::Get()).PelkPassRiver) MiniGamesState::Of(MiniGamesModule::Get()).PelkPassRiver->MouseDown(button, shift, x, y);
      break;
    case 24: case 33: case 34: case 35: case 50:
      if (MiniGamesState::Of(MiniGamesModule::Get()).DrelJigsaw) MiniGamesState::Of(MiniGamesModule::Get()).DrelJigsaw->MouseDown(x, y);
      break;
    case 32:
      if (MiniGamesState::Of(MiniGamesModule::Get()).BavelFindError) MiniGamesState::Of(MiniGamesModule::Get()).BavelFindError->MouseDown(x, y);
      break;
    case 36:
      if (MiniGamesState::Of(MiniGamesModule::Get()).BGoGame) MiniGamesState::Of(MiniGamesModule::Get()).BGoGame->MouseDown(button, shift, x, y);
      break;
    case 39:
      if (MiniGamesState::Of(MiniGamesModule::Get()).BGoBang) MiniGamesState::Of(MiniGamesModule::Get()).BGoBang->MouseDown(button, shift, x, y);
      break;
    case 37:
      if (MiniGamesState::Of(MiniGamesModule::Get()).PelkChessMan) MiniGamesState::Of(MiniGamesModule::Get()).PelkChessMan->MouseDown(button, shift, x, y);
      break;
    case 38:
      if (MiniGamesState::Of(MiniGamesModule::Get()).ZorMj) MiniGamesState::Of(MiniGamesModule::Get()).ZorMj->MouseDown(button, shift, x, y);
      break;
    case 55:
      if (MiniGamesState::Of(MiniGamesModule::Get()).PyaChessMJ) MiniGamesState::Of(MiniGamesModule::Get()).PyaChessMJ->MouseDown(button, shift, x, y);
      break;
    case 56:
      if (MiniGamesState::Of(MiniGamesModule::Get()).PyaPoker) MiniGamesState::Of(MiniGamesModule::Get()).PyaPoker->MouseDown(button, shift, x, y);
      break;
    default:
      break;
  }
  // The chat strip, else the widgets.
  const bool ctrl = (shift & 4) != 0;
  // Bit 4 of shift is Ctrl; with it held, the press goes to the widgets instead. The strip is 336
  // by 14 pixels, from 281 to 616 across and 581 to 594 down. Scene kind 5 is left out, and the
  // kind is read only now, after the game has handled the press and may have changed it.
  if (InChatStrip(x, y) && !ctrl && scene.SceneKind != 5 && qm_ControlForm && qm_ControlForm->Visible) {
    if (qm_MenuHandler && qm_MenuHandler->ChatLine) qm_MenuHandler->SetActive(qm_MenuHandler->ChatLine);
    // The press ends here, so no widget lying under the strip can take the active state away from
    // the chat line again.
    return;
  }
  if (qm_MenuHandler) qm_MenuHandler->WidgetMouseDown(platform::mbLeft, static_cast<TShiftState>(shift), x, y);
}

// Ends what MouseDown began, for the left button only. Games without a case act on the press
// alone. Unlike MouseDown, nothing is passed on to the widgets from here.
void Tqm_MiniGames::MouseUp(Tqm_SceneCtrl& scene, uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  const TGameCall call(*this);
  if (button != 0) return;
  const int32_t bx = x - kBoardX, by = y - kBoardY;
  switch (scene.MiniGameKind) {
    case 1: case 62:
      if (MiniGamesState::Of(MiniGamesModule::Get()).MibDrinkWine) {
        // The mirror image of the press: Held falls and Released rises.
        MiniGamesState::Of(MiniGamesModule::Get()).MibDrinkWine->Held = 0;
        MiniGamesState::Of(MiniGamesModule::Get()).MibDrinkWine->Released = 1;
      }
      break;
    case 5: case 25: case 64:
      if (MiniGamesState::Of(MiniGamesModule::Get()).Bird) {
        // The release gets fields of its own and the place of the press is kept, so the game can
        // still compare the two.
        MiniGamesState::Of(MiniGamesModule::Get()).Bird->ReleaseX = bx;
        MiniGamesState::Of(MiniGamesModule::Get()).Bird->ReleaseY = by;
      }
      ShowScreenCursor(16);
      break;
    case 6: case 26: case 51: case 63:
      // Cleared without asking Armed, so a hold cannot get stuck when the game was disarmed in the
      // meantime.
      if (MiniGamesState::Of(MiniGamesModule::Get()).DrelPaper) MiniGamesState::Of(MiniGamesModule::Get()).DrelPaper->Held = 0;
      break;
    case 7: case 49:
      if (Poison) {
        Poison->ReleaseX = bx;
        Poison->ReleaseY = by;
        Poison->Pressed = false;
      }
      break;
    case 9: case 19:
      // The drag ends wherever the mouse is let go, inside the grab area or not.
      if (MiniGamesState::Of(MiniGamesModule::Get()).RfCarveBee) MiniGamesState::Of(MiniGamesModule::Get()).RfCarveBee->Dragging = 0;
      break;
    case 11: case 53:
      if (MiniGamesState::Of(MiniGamesModule::Get()).WexCatchFish) MiniGamesState::Of(MiniGamesModule::Get()).WexCatchFish->MouseUp(button, shift, x, y);
      break;
    case 13:
      if (MiniGamesState::Of(MiniGamesModule::Get()).Bee) MiniGamesState::Of(MiniGamesModule::Get()).Bee->MouseUp(x, y);
      break;
    case 14: case 47: case 48: case 52: case 60:
      if (MiniGamesState::Of(MiniGamesModule::Get()).WexCatchMan) MiniGamesState::Of(MiniGamesModule::Get()).WexCatchMan->MouseUp(button, shift, x, y);
      break;
    case 15:
      if (MiniGamesState::Of(MiniGamesModule::Get()).WexFireToad) MiniGamesState::Of(MiniGamesModule::Get()).WexFireToad->MouseUp(button, shift, x, y);
      break;
    case 24: case 33: case 34: case 35: case 50:
      if (MiniGamesState::Of(MiniGamesModule::Get()).DrelJigsaw) MiniGamesState::Of(MiniGamesModule::Get()).DrelJigsaw->MouseUp(x, y);
      break;
    case 37:
      if (MiniGamesState::Of(MiniGamesModule::Get()).PelkChessMan) MiniGamesState::Of(MiniGamesModule::Get()).PelkChessMan->MouseUp(button, shift, x, y);
      break;
    case 38:
      if (MiniGamesState::Of(MiniGamesModule::Get()).ZorMj) MiniGamesState::Of(MiniGamesModule::Get()).ZorMj->MouseUp(button, shift, x, y);
      break;
    default:
      break;
  }
}

// Only games that must follow each movement have a case. Others get the current position once a
// frame through Step, or need none at all.
void Tqm_MiniGames::MouseMove(Tqm_SceneCtrl& scene, uint32_t shift, int32_t x, int32_t y) {
  const TGameCall call(*this);
  switch (scene.MiniGameKind) {
    case 15:
      if (MiniGamesState::Of(MiniGamesModule::Get()).WexFireToad) MiniGamesState::Of(MiniGamesModule::Get()).WexFireToad->MouseMove(shift, x, y);
      break;
    case 37:
      if (MiniGamesState::Of(MiniGamesModule::Get()).PelkChessMan) MiniGamesState::Of(MiniGamesModule::Get()).PelkChessMan->MouseMove(shift, x, y);
      break;
    case 38:
      if (MiniGamesState::Of(MiniGamesModule::Get()).ZorMj) MiniGamesState::Of(MiniGamesModule::Get()).ZorMj->MouseMove(shift, x, y);
      break;
    case 55:
      if (MiniGamesState::Of(MiniGamesModule::Get()).PyaChessMJ) MiniGamesState::Of(MiniGamesModule::Get()).PyaChessMJ->MouseMove(shift, x, y);
      break;
    case 57:
      // Gives the shark its new target; the swimming itself happens in Update. A position outside
      // the pool is ignored there, so the last target inside it stays.
      if (MiniGamesState::Of(MiniGamesModule::Get()).PyaTrainShark) MiniGamesState::Of(MiniGamesModule::Get()).PyaTrainShark->MouseMove(shift, x, y);
      break;
    case 58:
      if (MiniGamesState::Of(MiniGamesModule::Get()).PyaSharkGame) MiniGamesState::Of(MiniGamesModule::Get()).PyaSharkGame->MouseMove(shift, x, y);
      break;
    default:
      break;
  }
}

// The running game gets the key first, and four editing keys then go to the active editor as well.
// A key can therefore act in both places at once, such as an arrow that steers the game and also
// moves the text cursor.
void Tqm_MiniGames::KeyDown(Tqm_SceneCtrl& scene, uint16_t& key, uint16_t shift) {
  const TGameCall call(*this);
  switch (scene.MiniGameKind) {
    case 9: case 19:
      // Ctrl+Alt+Shift+Insert gives the needle game one more life, up to 15.
      if (key == 45 && (shift & 7) == 7 && MiniGamesState::Of(MiniGamesModule::Get()).RfCarveBee &&
          MiniGamesState::Of(MiniGamesModule::Get()).RfCarveBee->Lives < 15)
        ++MiniGamesState::Of(MiniGamesModule::Get()).RfCarveBee->Lives;
      break;
    case 14: case 47: case 48: case 52: case 60:
      if (MiniGamesState::Of(MiniGamesModule::Get()).WexCatchMan) MiniGamesState::Of(MiniGamesModule::Get()).WexCatchMan->KeyDown(key);
      break;
    case 15:
      if (MiniGamesState::Of(MiniGamesModule::Get()).WexFireToad) MiniGamesState::Of(MiniGamesModule::Get()).WexFireToad->KeyDown(key, shift);
      break;
    case 20:
      if (MiniGamesState::Of(MiniGamesModule::Get()).RfMagicBall) MiniGamesState::Of(MiniGamesModule::Get()).RfMagicBall->KeyDown(key, shift);
      break;
    case 27:
      if (MiniGamesState::Of(MiniGamesModule::Get()).NjFlapFly) MiniGamesState::Of(MiniGamesModule::Get()).NjFlapFly->KeyDown(key, shift);
      break;
    case 28:
      if (MiniGamesState::Of(MiniGamesModule::Get()).OkrFastBlade) MiniGamesState::Of(MiniGamesModule::Get()).OkrFastBlade->KeyDown(key);
      break;
    default:
      break;
  }
  // The editing keys still reach an active editor (the chat line).
  if (key == 8 || key == 13 || key == 37 || key == 39) {
    // The codes 8, 13, 37 and 39 are Backspace, Enter, Left and Right. The cast gives null when no
    // widget is active or the active one is not an editor, and the key is then dropped. Other keys
    // never get this far.
    if (auto* editor = qm_MenuHandler ? dynamic_cast<Tqm_Editor*>(qm_MenuHandler->Active) : nullptr)
      editor->KeyDown(key, shift);
  }
}

bool Tqm_MiniGames::TakesKey(const Tqm_SceneCtrl& scene, uint16_t key) const {
  // The two 27s mean different things: the first is the number of the game, the second the code of
  // the Escape key. Only that game claims Escape, and only while it is live, so after its end the
  // key has its normal use again.
  return live_ && scene.SceneKind == 3 && scene.MiniGameKind == 27 && key == 27;
}

// Just two games care about a key being let go. Both tests name the game's number as well as its
// pointer, because the number alone does not prove that the object exists.
void Tqm_MiniGames::KeyUp(Tqm_SceneCtrl& scene, uint16_t& key, uint16_t shift) {
  const TGameCall call(*this);
  if (scene.MiniGameKind == 15 && MiniGamesState::Of(MiniGamesModule::Get()).WexFireToad)
    MiniGamesState::Of(MiniGamesModule::Get()).WexFireToad->KeyUp(key, shift);
  if (scene.MiniGameKind == 27 && MiniGamesState::Of(MiniGamesModule::Get()).NjFlapFly) MiniGamesState::Of(MiniGamesModule::Get()).NjFlapFly->KeyUp(key, shift);
}

// ---- the dice tables ------------------------------------------------------------------------

void Tqm_MiniGames::DiceDraw(Tqm_SceneCtrl& scene, Tqm_MemSur& dest) {
  if (scene.DiceMode == 0 && MiniGamesState::Of(MiniGamesModule::Get()).WexDiceHandle) MiniGamesState::Of(MiniGamesModule::Get()).WexDiceHandle->Draw(dest);
  if (scene.DiceMode == 1 && MiniGamesState::Of(MiniGamesModule::Get()).WexMultiDiceHandle)
    MiniGamesState::Of(MiniGamesModule::Get()).WexMultiDiceHandle->Draw(dest);
}

// Follows the same choice as DiceDraw, so the table that is seen is the one that hears the mouse.
// All buttons are passed on; the table sorts them out itself.
void Tqm_MiniGames::DiceMouseDown(Tqm_SceneCtrl& scene, uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  if (scene.DiceMode == 0 && MiniGamesState::Of(MiniGamesModule::Get()).WexDiceHandle)
    MiniGamesState::Of(MiniGamesModule::Get()).WexDiceHandle->MouseDown(button, shift, x, y);
  if (scene.DiceMode == 1 && MiniGamesState::Of(MiniGamesModule::Get()).WexMultiDiceHandle)
    MiniGamesState::Of(MiniGamesModule::Get()).WexMultiDiceHandle->MouseDown(button, shift, x, y);
}

// Releases are passed on for every button too, unlike in MouseUp, which drops all but the left
// one.
void Tqm_MiniGames::DiceMouseUp(Tqm_SceneCtrl& scene, uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  if (scene.DiceMode == 0 && MiniGamesState::Of(MiniGamesModule::Get()).WexDiceHandle)
    MiniGamesState::Of(MiniGamesModule::Get()).WexDiceHandle->MouseUp(button, shift, x, y);
  if (scene.DiceMode == 1 && MiniGamesState::Of(MiniGamesModule::Get()).WexMultiDiceHandle)
    MiniGamesState::Of(MiniGamesModule::Get()).WexMultiDiceHandle->MouseUp(button, shift, x, y);
}

// Every movement goes to the table of the current mode in screen coordinates; a table that does
// not exist is skipped.
void Tqm_MiniGames::DiceMouseMove(Tqm_SceneCtrl& scene, uint32_t shift, int32_t x, int32_t y) {
  if (scene.DiceMode == 0 && MiniGamesState::Of(MiniGamesModule::Get()).WexDiceHandle)
    MiniGamesState::Of(MiniGamesModule::Get()).WexDiceHandle->MouseMove(shift, x, y);
  if (scene.DiceMode == 1 && MiniGamesState::Of(MiniGamesModule::Get()).WexMultiDiceHandle)
    MiniGamesState::Of(MiniGamesModule::Get()).WexMultiDiceHandle->MouseMove(shift, x, y);
}
