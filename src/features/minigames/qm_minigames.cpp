// The mini-game hub: start, frame, input and abandon (the end with its
// result is in qm_minigames_end.cpp).
#include "features/minigames/qm_minigames.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "features/building/pelk_homehandle.h"
#include "features/map/b_weather.h"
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
#include "features/services/pelk_importantmes.h"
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
#include "features/building/building_module.h"
#include "features/map/map_module.h"
#include "features/minigames/minigames_module.h"
#include "features/services/services_module.h"

TMiniGameHooks MiniGameHooks;

namespace {

bool GameIn(int32_t id, int32_t lo, int32_t hi) { return id >= lo && id <= hi; }

// A new object into its global; whatever the global held is freed first.
template <class T, class... Args>
void RenewGame(T*& global, Args... args) {
  delete global;
  global = nullptr;
  global = new T(args...);
}

// The object of a game that goes on with the object it finds.
template <class T, class... Args>
void KeepOrMakeGame(T*& global, Args... args) {
  if (!global) global = new T(args...);
}

template <class T>
void FreeGameObject(T*& global) {
  delete global;
  global = nullptr;
}

void LoadBirdCursors() {
  Tqm_Cursor::LoadNumbered(16, "cursor\\Cur80_01.ani");
  Tqm_Cursor::LoadNumbered(17, "cursor\\Cur80_03.ani");
  Tqm_Cursor::LoadNumbered(18, "cursor\\Cur80_04.ani");
  if (qm_Cursor) qm_Cursor->SetCursor(16);
}

void ShowScreenCursor(int32_t id) {
  if (qm_Cursor) qm_Cursor->SetCursor(id);
}

int32_t HubMouseX() { return qm_MenuHandler ? qm_MenuHandler->MouseX : 0; }
int32_t HubMouseY() { return qm_MenuHandler ? qm_MenuHandler->MouseY : 0; }

// The chat strip under the game: a left press there (without Ctrl, with the
// control panel shown) makes the chat line the active widget.
bool InChatStrip(int32_t x, int32_t y) { return x >= 281 && x < 617 && y >= 581 && y < 595; }

}  // namespace

// ---- derived arguments ------------------------------------------------------------------

int32_t Tqm_MiniGames::HitLightLevel() {
  auto exactlyOne = [](uint16_t item) { return qm_Role1 && qm_Role1->CompareItemCount(item, 2, 1); };
  if (exactlyOne(50659)) return 9;
  if (exactlyOne(50658)) return 7;
  if (exactlyOne(50657)) return 5;
  return 3;
}

int32_t Tqm_MiniGames::BirdCount() {
  if (!qm_Role1) return 18;
  const int n = std::min<int>(qm_Role1->FSkillCount, Tqm_Role::kSkillCount);
  for (int i = 0; i < n; ++i) {
    const RoleSkillRec& s = qm_Role1->FSkills[static_cast<size_t>(i)];
    if (s.SkillId != 2503) continue;
    const int32_t level = s.Level;
    if (level >= 1 && level <= 20) return 9;
    if (level >= 21 && level <= 45) return 18;
    if (level >= 46 && level <= 70) return 27;
    if (level >= 71 && level <= 300) return 36;
    return 18;
  }
  return 18;
}

int32_t Tqm_MiniGames::PaperSkill() {
  if (!qm_Role1) return 0;
  int32_t k = 0;
  const int n = std::min<int>(qm_Role1->FSkillCount, Tqm_Role::kSkillCount);
  for (int i = 0; i < n; ++i) {
    const RoleSkillRec& s = qm_Role1->FSkills[static_cast<size_t>(i)];
    if (s.SkillId == 3202) k = s.Level >= 49 ? 9 : s.Level % 40;
  }
  return k;
}

// ---- the composed frame -----------------------------------------------------------------------

void Tqm_MiniGames::FrameFills(const Tqm_SceneCtrl& scene, std::vector<TFrameFill>& out) {
  if (scene.SceneKind != 3) return;
  switch (scene.MiniGameKind) {
    case 4:
      if (MiniGamesModule::Get().PlayerJump) MiniGamesModule::Get().PlayerJump->DrawLifeBar(out);
      break;
    case 24: case 33: case 34: case 35: case 50:
      if (MiniGamesModule::Get().DrelJigsaw) MiniGamesModule::Get().DrelJigsaw->DrawGrid(out);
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

void Tqm_MiniGames::RestorePanels() {
  if (qm_MenuHandler && qm_ControlForm)
    for (Tqm_SysButton& b : qm_ControlForm->SysButtons) qm_MenuHandler->AddRestoreForm(&b);
  ServicesModule::Get().ListImportantMessages(&Tqm_MenuHandler::AddRestoreForm);
  if (qm_NoteForm) qm_NoteForm->DisplayMode = 1;
}

// ---- start ------------------------------------------------------------------------------------

void Tqm_MiniGames::Start(Tqm_SceneCtrl& scene, int32_t gameId) {
  scene.SavedSceneKind = scene.SceneKind;
  if (gameId != 17) scene.SceneKind = 3;
  scene.MiniGameKind = gameId;
  const bool silent = GameIn(gameId, 36, 45) || GameIn(gameId, 49, 51) || GameIn(gameId, 55, 56) ||
                      GameIn(gameId, 61, 64);
  if (!silent && qm_MsgSender) SendWeddingRequest(*qm_MsgSender, std::string(1, '\x0F'));
  HidePanels();
  if (qm_NoteForm) {
    qm_NoteForm->DisplayMode = 1;
    qm_NoteForm->PanelShown = 0;
  }
  if (qm_MenuHandler && qm_MenuHandler->ChatLine) qm_MenuHandler->SetActive(qm_MenuHandler->ChatLine);
  // A game ended by the operation that starts this one goes first.
  FreePending();
  CreateGame(scene, gameId);
  live_ = true;
}

Tqm_MiniGames::TGameCall::~TGameCall() {
  if (--hub_.callDepth_ == 0) hub_.FreePending();
}

void Tqm_MiniGames::FreeWhenReturned(int32_t gameId) {
  if (callDepth_ > 0) pendingFree_.push_back(gameId);
  else FreeGame(gameId);
}

void Tqm_MiniGames::FreePending() {
  std::vector<int32_t> ids;
  ids.swap(pendingFree_);
  for (int32_t id : ids) FreeGame(id);
}

void Tqm_MiniGames::CreateGame(const Tqm_SceneCtrl& scene, int32_t gameId) {
  switch (gameId) {
    case 1: case 62:
      RenewGame(MiniGamesModule::Get().MibDrinkWine);
      break;
    case 2:
      RenewGame(MiniGamesModule::Get().HitLight, 0, uint8_t{0});
      break;
    case 18:
      RenewGame(MiniGamesModule::Get().HitLight, HitLightLevel(), uint8_t{0});
      break;
    case 46:
      RenewGame(MiniGamesModule::Get().HitLight, 0, uint8_t{1});
      break;
    case 3:
      RenewGame(MiniGamesModule::Get().FightPlayer);
      MiniGamesModule::Get().FightArchers.assign(7, ArcherRec{});
      RenewGame(MiniGamesModule::Get().EnemyFight);
      break;
    case 4:
      RenewGame(MiniGamesModule::Get().FlyStone);
      RenewGame(MiniGamesModule::Get().PlayerJump);
      break;
    case 5: {
      const int32_t count = BirdCount();
      MiniGamesModule::Get().BirdFlock.assign(static_cast<size_t>(count), BirdRec{});
      RenewGame(MiniGamesModule::Get().Bird, count / 9);
      LoadBirdCursors();
      break;
    }
    case 25: case 64:
      MiniGamesModule::Get().BirdFlock.assign(15, BirdRec{});
      RenewGame(MiniGamesModule::Get().Bird, 5);
      LoadBirdCursors();
      break;
    case 6:
      RenewGame(MiniGamesModule::Get().DrelPaper, PaperSkill() + 1);
      break;
    case 26: case 51: case 63:
      RenewGame(MiniGamesModule::Get().DrelPaper, 1);
      break;
    case 7: case 49:
      RenewGame(Poison);
      platform::SetPointerHidden(true);  // the game draws its own hand
      break;
    case 8:
      RenewGame(MiniGamesModule::Get().BigEagle);
      break;
    case 9:
      RenewGame(MiniGamesModule::Get().RfCarveBee);
      break;
    case 19:
      KeepOrMakeGame(MiniGamesModule::Get().RfCarveBee);
      MiniGamesModule::Get().RfCarveBee->Mode = 1;
      break;
    case 11: case 53:
      RenewGame(MiniGamesModule::Get().WexCatchFish);
      break;
    case 12: case 54:
      RenewGame(MiniGamesModule::Get().Fruit);
      break;
    case 13:
      RenewGame(MiniGamesModule::Get().Bee);
      break;
    case 14: case 47: case 48: case 52: case 60: {
      const int32_t variant = gameId == 14 ? 0 : gameId == 47 ? 1 : gameId == 48 ? 2 : gameId == 52 ? 3 : 4;
      RenewGame(MiniGamesModule::Get().WexCatchMan, variant);
      break;
    }
    case 15:
      RenewGame(MiniGamesModule::Get().WexFireToad);
      break;
    case 16:
      RenewGame(MiniGamesModule::Get().MibHos, 0);
      break;
    case 17:
      if (qm_MsgSender) SendMsg94(*qm_MsgSender, 13, 0, 0, "");
      break;
    case 20:
      KeepOrMakeGame(MiniGamesModule::Get().RfMagicBall, 0);
      MiniGamesModule::Get().RfMagicBall->ComputerFlag = 1;
      break;
    case 21:
      RenewGame(MiniGamesModule::Get().PelkOddEven);
      break;
    case 22:
      RenewGame(MiniGamesModule::Get().ZorWantCake);
      break;
    case 23:
      RenewGame(MiniGamesModule::Get().PelkFindDirtDoll);
      break;
    case 24: case 33: case 34: case 35: case 50: {
      const int32_t picture = gameId == 24 ? 0 : gameId == 33 ? 1 : gameId == 34 ? 2 : gameId == 35 ? 3 : 1;
      RenewGame(MiniGamesModule::Get().DrelJigsaw, picture);
      MiniGamesModule::Get().DrelJigsaw->Start();
      break;
    }
    case 27:
      RenewGame(MiniGamesModule::Get().NjFlapFly);
      break;
    case 28:
      RenewGame(MiniGamesModule::Get().OkrFastBlade);
      break;
    case 29:
      RenewGame(MiniGamesModule::Get().PelkInterForce);
      break;
    case 30: case 61:
      RenewGame(MiniGamesModule::Get().PelkKillAssassin);
      break;
    case 31:
      RenewGame(MiniGamesModule::Get().PelkPassRiver);
      break;
    case 32:
      RenewGame(MiniGamesModule::Get().BavelFindError);
      break;
    case 36:  // a board left from the last game serves the next one
      KeepOrMakeGame(MiniGamesModule::Get().BGoGame);
      break;
    case 37:
      RenewGame(MiniGamesModule::Get().PelkChessMan, scene.GameTablePlayers, scene.GameTableNo, scene.GameTableMinutes,
                scene.TableCurrency);
      break;
    case 38:  // the table reads its seats, number and time from the scene
      KeepOrMakeGame(MiniGamesModule::Get().ZorMj);
      break;
    case 39:
      KeepOrMakeGame(MiniGamesModule::Get().BGoBang);
      break;
    case 55:
      KeepOrMakeGame(MiniGamesModule::Get().PyaChessMJ);
      break;
    case 56:
      KeepOrMakeGame(MiniGamesModule::Get().PyaPoker);
      break;
    case 57:
      KeepOrMakeGame(MiniGamesModule::Get().PyaTrainShark,
                     MiniGamesModule::Get().OwnPetShark ? MiniGamesModule::Get().OwnPetShark->Colour() : uint8_t{0});
      break;
    case 58:
      KeepOrMakeGame(MiniGamesModule::Get().PyaSharkGame);
      break;
    case 59:
      KeepOrMakeGame(MiniGamesModule::Get().PyaSharkRace);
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
      if (MiniGameHooks.CloseTimedQuiz) MiniGameHooks.CloseTimedQuiz();
      break;
    case 1: case 62:
      FreeGameObject(MiniGamesModule::Get().MibDrinkWine);
      break;
    case 2: case 18: case 46:
      FreeGameObject(MiniGamesModule::Get().HitLight);
      break;
    case 3:
      FreeGameObject(MiniGamesModule::Get().FightPlayer);
      FreeGameObject(MiniGamesModule::Get().EnemyFight);
      MiniGamesModule::Get().FightArchers.clear();
      break;
    case 4:
      FreeGameObject(MiniGamesModule::Get().FlyStone);
      FreeGameObject(MiniGamesModule::Get().PlayerJump);
      break;
    case 5: case 25: case 64:
      ShowScreenCursor(0);
      FreeGameObject(MiniGamesModule::Get().Bird);
      MiniGamesModule::Get().BirdFlock.clear();
      break;
    case 6: case 26: case 51: case 63:
      FreeGameObject(MiniGamesModule::Get().DrelPaper);
      break;
    case 7: case 49:
      ShowScreenCursor(0);
      platform::SetPointerHidden(false);
      FreeGameObject(Poison);
      break;
    case 8:
      FreeGameObject(MiniGamesModule::Get().BigEagle);
      break;
    case 9: case 19:
      FreeGameObject(MiniGamesModule::Get().RfCarveBee);
      break;
    case 11: case 53:
      FreeGameObject(MiniGamesModule::Get().WexCatchFish);
      break;
    case 12: case 54:
      FreeGameObject(MiniGamesModule::Get().Fruit);
      break;
    case 13:
      FreeGameObject(MiniGamesModule::Get().Bee);
      break;
    case 14: case 47: case 48: case 52: case 60:
      FreeGameObject(MiniGamesModule::Get().WexCatchMan);
      FreeGameObject(MapModule::Get().WeatherMgr);
      break;
    case 15:
      FreeGameObject(MiniGamesModule::Get().WexFireToad);
      break;
    case 16:
      FreeGameObject(MiniGamesModule::Get().MibHos);
      break;
    case 20:
      FreeGameObject(MiniGamesModule::Get().RfMagicBall);
      break;
    case 21:
      FreeGameObject(MiniGamesModule::Get().PelkOddEven);
      break;
    case 22:
      FreeGameObject(MiniGamesModule::Get().ZorWantCake);
      break;
    case 23:
      FreeGameObject(MiniGamesModule::Get().PelkFindDirtDoll);
      break;
    case 24: case 33: case 34: case 35: case 50:
      FreeGameObject(MiniGamesModule::Get().DrelJigsaw);
      break;
    case 27:
      FreeGameObject(MiniGamesModule::Get().NjFlapFly);
      break;
    case 28:
      FreeGameObject(MiniGamesModule::Get().OkrFastBlade);
      break;
    case 29:
      FreeGameObject(MiniGamesModule::Get().PelkInterForce);
      break;
    case 30: case 61:
      FreeGameObject(MiniGamesModule::Get().PelkKillAssassin);
      break;
    case 31:
      FreeGameObject(MiniGamesModule::Get().PelkPassRiver);
      break;
    case 32:
      FreeGameObject(MiniGamesModule::Get().BavelFindError);
      break;
    case 36:
      FreeGameObject(MiniGamesModule::Get().BGoGame);
      FreeGameObject(SGameMsgForm);
      break;
    case 39:
      FreeGameObject(MiniGamesModule::Get().BGoBang);
      FreeGameObject(SGameMsgForm);
      break;
    case 37:
      FreeGameObject(MiniGamesModule::Get().PelkChessMan);
      FreeGameObject(SGameMsgForm);
      break;
    case 38:
      FreeGameObject(MiniGamesModule::Get().ZorMj);
      break;
    case 55:
      FreeGameObject(MiniGamesModule::Get().PyaChessMJ);
      break;
    case 56:
      FreeGameObject(MiniGamesModule::Get().PyaPoker);
      break;
    case 57:
      FreeGameObject(MiniGamesModule::Get().PyaTrainShark);
      break;
    case 58:
      FreeGameObject(MiniGamesModule::Get().PyaSharkGame);
      break;
    case 59:
      FreeGameObject(MiniGamesModule::Get().PyaSharkRace);
      break;
    default:
      break;
  }
}

void Tqm_MiniGames::Abandon(Tqm_SceneCtrl& scene) {
  scene.SceneKind = scene.SavedSceneKind;
  RestorePanels();
  const int32_t id = scene.MiniGameKind;
  const bool keeps = id == 10 || GameIn(id, 33, 37) || GameIn(id, 39, 46) || id == 49 || GameIn(id, 53, 59) ||
                     GameIn(id, 61, 64);
  live_ = false;
  if (!keeps) FreeWhenReturned(id);
  scene.MiniGameEndTime = qm_NowTime;
  // A game an item started ends here without anything sent.
  if (qm_CommandForm && qm_CommandForm->ItemMiniGame) {
    qm_CommandForm->ItemMiniGame = 0;
    return;
  }
  if (qm_MsgSender) SendStateFlag(*qm_MsgSender, 5, 1);
  if (BuildingModule::Get().HomeHandle) BuildingModule::Get().HomeHandle->GameBoardOpen = 0;
}

// ---- frame ----------------------------------------------------------------------------------

void Tqm_MiniGames::Step(Tqm_SceneCtrl& scene) {
  const TGameCall call(*this);
  const int32_t mx = HubMouseX(), my = HubMouseY();
  const int32_t bx = mx - kBoardX, by = my - kBoardY;
  switch (scene.MiniGameKind) {
    case 1: case 62:
      if (MiniGamesModule::Get().MibDrinkWine) MiniGamesModule::Get().MibDrinkWine->Step();
      break;
    case 2: case 18: case 46:
      if (MiniGamesModule::Get().HitLight) MiniGamesModule::Get().HitLight->Step();
      break;
    case 3:
      if (MiniGamesModule::Get().FightPlayer) MiniGamesModule::Get().FightPlayer->Step(bx, by);
      if (MiniGamesModule::Get().EnemyFight && live_) MiniGamesModule::Get().EnemyFight->Step();
      break;
    case 4:
      if (MiniGamesModule::Get().FlyStone) MiniGamesModule::Get().FlyStone->Step();
      if (MiniGamesModule::Get().PlayerJump && live_) MiniGamesModule::Get().PlayerJump->Step(bx);
      break;
    case 5: case 25: case 64:
      if (MiniGamesModule::Get().Bird) MiniGamesModule::Get().Bird->Step(bx, by);
      break;
    case 6: case 26: case 51: case 63:
      if (MiniGamesModule::Get().DrelPaper) MiniGamesModule::Get().DrelPaper->Step();
      break;
    case 7: case 49:
      if (Poison) Poison->Step(bx, by);
      break;
    case 8:
      if (MiniGamesModule::Get().BigEagle) MiniGamesModule::Get().BigEagle->Step();
      break;
    case 9: case 19:
      if (MiniGamesModule::Get().RfCarveBee) {
        MiniGamesModule::Get().RfCarveBee->DesiredX = mx + MiniGamesModule::Get().RfCarveBee->GrabX;
        MiniGamesModule::Get().RfCarveBee->DesiredY = my + MiniGamesModule::Get().RfCarveBee->GrabY;
        MiniGamesModule::Get().RfCarveBee->Step();
        if (MiniGamesModule::Get().RfCarveBee && MiniGamesModule::Get().RfCarveBee->GrabContains(mx, my) && qm_Cursor)
          qm_Cursor->ChangeCursor(5);
      }
      break;
    case 11: case 53:
      if (MiniGamesModule::Get().WexCatchFish) MiniGamesModule::Get().WexCatchFish->Step();
      break;
    case 12: case 54:
      if (MiniGamesModule::Get().Fruit) MiniGamesModule::Get().Fruit->Step();
      break;
    case 13:
      if (MiniGamesModule::Get().Bee) MiniGamesModule::Get().Bee->Step();
      break;
    case 14: case 47: case 48: case 52: case 60:
      if (MiniGamesModule::Get().WexCatchMan) MiniGamesModule::Get().WexCatchMan->Step();
      break;
    case 16:
      if (MiniGamesModule::Get().MibHos) MiniGamesModule::Get().MibHos->Step();
      break;
    case 20:
      if (MiniGamesModule::Get().RfMagicBall) MiniGamesModule::Get().RfMagicBall->Step();
      break;
    case 24: case 33: case 34: case 35: case 50:
      if (MiniGamesModule::Get().DrelJigsaw) MiniGamesModule::Get().DrelJigsaw->Step();
      break;
    case 27:
      if (MiniGamesModule::Get().NjFlapFly) MiniGamesModule::Get().NjFlapFly->Step();
      break;
    case 28:
      if (MiniGamesModule::Get().OkrFastBlade) MiniGamesModule::Get().OkrFastBlade->Step();
      break;
    case 32:
      if (MiniGamesModule::Get().BavelFindError) MiniGamesModule::Get().BavelFindError->Step();
      break;
    case 55:
      if (MiniGamesModule::Get().PyaChessMJ) MiniGamesModule::Get().PyaChessMJ->Step();
      break;
    case 56:
      if (MiniGamesModule::Get().PyaPoker) MiniGamesModule::Get().PyaPoker->Step();
      break;
    case 57:
      if (MiniGamesModule::Get().PyaTrainShark) MiniGamesModule::Get().PyaTrainShark->Update();
      break;
    case 58:
      if (MiniGamesModule::Get().PyaSharkGame) MiniGamesModule::Get().PyaSharkGame->Update();
      break;
    case 59:
      if (MiniGamesModule::Get().PyaSharkRace) MiniGamesModule::Get().PyaSharkRace->Update();
      break;
    default:
      break;
  }
}

void Tqm_MiniGames::Draw(Tqm_SceneCtrl& scene, Tqm_MemSur& dest) {
  const TGameCall call(*this);
  switch (scene.MiniGameKind) {
    case 1: case 62:
      if (MiniGamesModule::Get().MibDrinkWine) MiniGamesModule::Get().MibDrinkWine->Draw(dest);
      break;
    case 2: case 18: case 46:
      if (MiniGamesModule::Get().HitLight) MiniGamesModule::Get().HitLight->Draw(dest);
      break;
    case 3:
      if (MiniGamesModule::Get().EnemyFight) MiniGamesModule::Get().EnemyFight->Draw(dest);
      if (MiniGamesModule::Get().FightPlayer) MiniGamesModule::Get().FightPlayer->Draw(dest);
      break;
    case 4:
      if (MiniGamesModule::Get().FlyStone) MiniGamesModule::Get().FlyStone->Draw(dest);
      if (MiniGamesModule::Get().PlayerJump) MiniGamesModule::Get().PlayerJump->Draw(dest);
      break;
    case 5: case 25: case 64:
      if (MiniGamesModule::Get().Bird) MiniGamesModule::Get().Bird->Draw(dest);
      break;
    case 6: case 26: case 51: case 63:
      if (MiniGamesModule::Get().DrelPaper) MiniGamesModule::Get().DrelPaper->Draw(dest);
      break;
    case 7: case 49:
      if (Poison) Poison->Draw(dest, HubMouseX() - kBoardX, HubMouseY() - kBoardY);
      break;
    case 8:
      if (MiniGamesModule::Get().BigEagle) MiniGamesModule::Get().BigEagle->Draw(dest);
      break;
    case 9: case 19:
      if (MiniGamesModule::Get().RfCarveBee) MiniGamesModule::Get().RfCarveBee->Draw(dest);
      break;
    case 11: case 53:
      if (MiniGamesModule::Get().WexCatchFish) MiniGamesModule::Get().WexCatchFish->Draw(dest);
      break;
    case 12: case 54:
      if (MiniGamesModule::Get().Fruit) MiniGamesModule::Get().Fruit->Draw(dest);
      break;
    case 13:
      if (MiniGamesModule::Get().Bee) MiniGamesModule::Get().Bee->Draw(dest);
      break;
    case 14: case 47: case 48: case 52: case 60:
      if (MiniGamesModule::Get().WexCatchMan) MiniGamesModule::Get().WexCatchMan->Draw(dest);
      break;
    case 15:
      if (MiniGamesModule::Get().WexFireToad) MiniGamesModule::Get().WexFireToad->Draw(dest);
      break;
    case 16:
      if (MiniGamesModule::Get().MibHos) MiniGamesModule::Get().MibHos->Draw(dest);
      break;
    case 20:
      if (MiniGamesModule::Get().RfMagicBall) MiniGamesModule::Get().RfMagicBall->Draw(dest);
      break;
    case 21:
      if (MiniGamesModule::Get().PelkOddEven) MiniGamesModule::Get().PelkOddEven->Draw(dest);
      break;
    case 22:
      if (MiniGamesModule::Get().ZorWantCake) MiniGamesModule::Get().ZorWantCake->Draw(dest);
      break;
    case 23:
      if (MiniGamesModule::Get().PelkFindDirtDoll) MiniGamesModule::Get().PelkFindDirtDoll->Draw(dest);
      break;
    case 29:
      if (MiniGamesModule::Get().PelkInterForce) MiniGamesModule::Get().PelkInterForce->Draw(dest);
      break;
    case 30: case 61:
      if (MiniGamesModule::Get().PelkKillAssassin) MiniGamesModule::Get().PelkKillAssassin->Draw(dest);
      break;
    case 31:
      if (MiniGamesModule::Get().PelkPassRiver) MiniGamesModule::Get().PelkPassRiver->Draw(dest);
      break;
    case 24: case 33: case 34: case 35: case 50:
      if (MiniGamesModule::Get().DrelJigsaw) MiniGamesModule::Get().DrelJigsaw->Draw(dest);
      break;
    case 27:
      if (MiniGamesModule::Get().NjFlapFly) MiniGamesModule::Get().NjFlapFly->Draw(dest);
      break;
    case 28:
      if (MiniGamesModule::Get().OkrFastBlade) MiniGamesModule::Get().OkrFastBlade->Draw(dest);
      break;
    case 32:
      if (MiniGamesModule::Get().BavelFindError) MiniGamesModule::Get().BavelFindError->Draw(dest);
      break;
    case 37:
      if (MiniGamesModule::Get().PelkChessMan) MiniGamesModule::Get().PelkChessMan->Draw(dest);
      break;
    case 38:
      if (MiniGamesModule::Get().ZorMj) MiniGamesModule::Get().ZorMj->Draw(dest);
      break;
    case 55:
      if (MiniGamesModule::Get().PyaChessMJ) MiniGamesModule::Get().PyaChessMJ->Draw(dest);
      break;
    case 56:
      if (MiniGamesModule::Get().PyaPoker) MiniGamesModule::Get().PyaPoker->Draw(dest);
      break;
    case 57:
      if (MiniGamesModule::Get().PyaTrainShark) MiniGamesModule::Get().PyaTrainShark->Paint(dest);
      break;
    case 58:
      if (MiniGamesModule::Get().PyaSharkGame) MiniGamesModule::Get().PyaSharkGame->Paint(dest);
      break;
    case 59:
      if (MiniGamesModule::Get().PyaSharkRace) MiniGamesModule::Get().PyaSharkRace->Paint(dest);
      break;
    default:
      // 36 and 39 draw over the composed frame (DrawBoards).
      break;
  }
}

void Tqm_MiniGames::DrawBoards(Tqm_SceneCtrl& scene) {
  auto* hub = dynamic_cast<Tqm_MiniGames*>(MiniGameHub);
  if (!hub || scene.SceneKind != 3 || !qm_MenuHandler) return;
  const TGameCall call(*hub);
  if (scene.MiniGameKind == 36 && MiniGamesModule::Get().BGoGame) MiniGamesModule::Get().BGoGame->Draw(*qm_MenuHandler);
  if (scene.MiniGameKind == 39 && MiniGamesModule::Get().BGoBang) MiniGamesModule::Get().BGoBang->Draw(*qm_MenuHandler);
  if (scene.MiniGameKind == 55 && MiniGamesModule::Get().PyaChessMJ) MiniGamesModule::Get().PyaChessMJ->DrawWidgets();
  if (scene.MiniGameKind == 56 && MiniGamesModule::Get().PyaPoker) MiniGamesModule::Get().PyaPoker->DrawWidgets();
}

// ---- input ------------------------------------------------------------------------------------

void Tqm_MiniGames::MouseDown(Tqm_SceneCtrl& scene, uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  const TGameCall call(*this);
  const int32_t id = scene.MiniGameKind;
  const int32_t bx = x - kBoardX, by = y - kBoardY;
  if (button == 1) {
    // Only these games hear the right button; the widgets get nothing.
    if (id == 4 && MiniGamesModule::Get().PlayerJump) MiniGamesModule::Get().PlayerJump->RightJump = 1;
    if (id == 16 && MiniGamesModule::Get().MibHos) MiniGamesModule::Get().MibHos->MouseDown(x, y, button);
    if (id == 38 && MiniGamesModule::Get().ZorMj) MiniGamesModule::Get().ZorMj->MouseDown(button, shift, x, y);
    if (id == 57 && MiniGamesModule::Get().PyaTrainShark) MiniGamesModule::Get().PyaTrainShark->Jump(x, y);
    return;
  }
  if (button != 0) return;
  switch (id) {
    case 1: case 62:
      if (MiniGamesModule::Get().MibDrinkWine) {
        MiniGamesModule::Get().MibDrinkWine->Held = 1;
        MiniGamesModule::Get().MibDrinkWine->Released = 0;
      }
      break;
    case 2: case 18: case 46:
      if (MiniGamesModule::Get().HitLight) {
        MiniGamesModule::Get().HitLight->ClickX = bx;
        MiniGamesModule::Get().HitLight->ClickY = by;
      }
      break;
    case 4:
      if (MiniGamesModule::Get().PlayerJump) MiniGamesModule::Get().PlayerJump->LeftJump = 1;
      break;
    case 5: case 25: case 64:
      if (MiniGamesModule::Get().Bird) {
        MiniGamesModule::Get().Bird->PressX = bx;
        MiniGamesModule::Get().Bird->PressY = by;
      }
      ShowScreenCursor(17);
      break;
    case 6: case 26: case 51: case 63:
      if (MiniGamesModule::Get().DrelPaper && MiniGamesModule::Get().DrelPaper->Armed) {
        MiniGamesModule::Get().DrelPaper->Held = 1;
        MiniGamesModule::Get().DrelPaper->TimerStart = qm_NowTime;
      }
      break;
    case 7: case 49:
      if (Poison) {
        Poison->PressX = bx;
        Poison->PressY = by;
        Poison->Pressed = true;
      }
      break;
    case 8:
      if (MiniGamesModule::Get().BigEagle) MiniGamesModule::Get().BigEagle->MouseDown();
      break;
    case 9: case 19:
      if (MiniGamesModule::Get().RfCarveBee) MiniGamesModule::Get().RfCarveBee->Grab(x, y);
      break;
    case 11: case 53:
      if (MiniGamesModule::Get().WexCatchFish) MiniGamesModule::Get().WexCatchFish->MouseDown(button, shift, x, y);
      break;
    case 12: case 54:
      if (MiniGamesModule::Get().Fruit) MiniGamesModule::Get().Fruit->Click(x, y);
      break;
    case 13:
      if (MiniGamesModule::Get().Bee) MiniGamesModule::Get().Bee->Click(x, y);
      break;
    case 14: case 47: case 48: case 52: case 60:
      if (MiniGamesModule::Get().WexCatchMan) MiniGamesModule::Get().WexCatchMan->MouseDown(button, shift, x, y);
      break;
    case 15:
      if (MiniGamesModule::Get().WexFireToad) MiniGamesModule::Get().WexFireToad->MouseDown(button, shift, x, y);
      break;
    case 16:
      if (MiniGamesModule::Get().MibHos) MiniGamesModule::Get().MibHos->MouseDown(x, y, button);
      break;
    case 21:
      if (MiniGamesModule::Get().PelkOddEven) MiniGamesModule::Get().PelkOddEven->MouseDown(button, shift, x, y);
      break;
    case 22:
      if (MiniGamesModule::Get().ZorWantCake) MiniGamesModule::Get().ZorWantCake->MouseDown(button, shift, x, y);
      break;
    case 23:
      if (MiniGamesModule::Get().PelkFindDirtDoll)
        MiniGamesModule::Get().PelkFindDirtDoll->MouseDown(button, shift, x, y);
      break;
    case 29:
      if (MiniGamesModule::Get().PelkInterForce) MiniGamesModule::Get().PelkInterForce->MouseDown(button, shift, x, y);
      break;
    case 30: case 61:
      if (MiniGamesModule::Get().PelkKillAssassin)
        MiniGamesModule::Get().PelkKillAssassin->MouseDown(button, shift, x, y);
      break;
    case 31:
      if (MiniGamesModule::Get().PelkPassRiver) MiniGamesModule::Get().PelkPassRiver->MouseDown(button, shift, x, y);
      break;
    case 24: case 33: case 34: case 35: case 50:
      if (MiniGamesModule::Get().DrelJigsaw) MiniGamesModule::Get().DrelJigsaw->MouseDown(x, y);
      break;
    case 32:
      if (MiniGamesModule::Get().BavelFindError) MiniGamesModule::Get().BavelFindError->MouseDown(x, y);
      break;
    case 36:
      if (MiniGamesModule::Get().BGoGame) MiniGamesModule::Get().BGoGame->MouseDown(button, shift, x, y);
      break;
    case 39:
      if (MiniGamesModule::Get().BGoBang) MiniGamesModule::Get().BGoBang->MouseDown(button, shift, x, y);
      break;
    case 37:
      if (MiniGamesModule::Get().PelkChessMan) MiniGamesModule::Get().PelkChessMan->MouseDown(button, shift, x, y);
      break;
    case 38:
      if (MiniGamesModule::Get().ZorMj) MiniGamesModule::Get().ZorMj->MouseDown(button, shift, x, y);
      break;
    case 55:
      if (MiniGamesModule::Get().PyaChessMJ) MiniGamesModule::Get().PyaChessMJ->MouseDown(button, shift, x, y);
      break;
    case 56:
      if (MiniGamesModule::Get().PyaPoker) MiniGamesModule::Get().PyaPoker->MouseDown(button, shift, x, y);
      break;
    default:
      break;
  }
  // The chat strip, else the widgets.
  const bool ctrl = (shift & 4) != 0;
  if (InChatStrip(x, y) && !ctrl && scene.SceneKind != 5 && qm_ControlForm && qm_ControlForm->Visible) {
    if (qm_MenuHandler && qm_MenuHandler->ChatLine) qm_MenuHandler->SetActive(qm_MenuHandler->ChatLine);
    return;
  }
  if (qm_MenuHandler) qm_MenuHandler->WidgetMouseDown(platform::mbLeft, static_cast<TShiftState>(shift), x, y);
}

void Tqm_MiniGames::MouseUp(Tqm_SceneCtrl& scene, uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  const TGameCall call(*this);
  if (button != 0) return;
  const int32_t bx = x - kBoardX, by = y - kBoardY;
  switch (scene.MiniGameKind) {
    case 1: case 62:
      if (MiniGamesModule::Get().MibDrinkWine) {
        MiniGamesModule::Get().MibDrinkWine->Held = 0;
        MiniGamesModule::Get().MibDrinkWine->Released = 1;
      }
      break;
    case 5: case 25: case 64:
      if (MiniGamesModule::Get().Bird) {
        MiniGamesModule::Get().Bird->ReleaseX = bx;
        MiniGamesModule::Get().Bird->ReleaseY = by;
      }
      ShowScreenCursor(16);
      break;
    case 6: case 26: case 51: case 63:
      if (MiniGamesModule::Get().DrelPaper) MiniGamesModule::Get().DrelPaper->Held = 0;
      break;
    case 7: case 49:
      if (Poison) {
        Poison->ReleaseX = bx;
        Poison->ReleaseY = by;
        Poison->Pressed = false;
      }
      break;
    case 9: case 19:
      if (MiniGamesModule::Get().RfCarveBee) MiniGamesModule::Get().RfCarveBee->Dragging = 0;
      break;
    case 11: case 53:
      if (MiniGamesModule::Get().WexCatchFish) MiniGamesModule::Get().WexCatchFish->MouseUp(button, shift, x, y);
      break;
    case 13:
      if (MiniGamesModule::Get().Bee) MiniGamesModule::Get().Bee->MouseUp(x, y);
      break;
    case 14: case 47: case 48: case 52: case 60:
      if (MiniGamesModule::Get().WexCatchMan) MiniGamesModule::Get().WexCatchMan->MouseUp(button, shift, x, y);
      break;
    case 15:
      if (MiniGamesModule::Get().WexFireToad) MiniGamesModule::Get().WexFireToad->MouseUp(button, shift, x, y);
      break;
    case 24: case 33: case 34: case 35: case 50:
      if (MiniGamesModule::Get().DrelJigsaw) MiniGamesModule::Get().DrelJigsaw->MouseUp(x, y);
      break;
    case 37:
      if (MiniGamesModule::Get().PelkChessMan) MiniGamesModule::Get().PelkChessMan->MouseUp(button, shift, x, y);
      break;
    case 38:
      if (MiniGamesModule::Get().ZorMj) MiniGamesModule::Get().ZorMj->MouseUp(button, shift, x, y);
      break;
    default:
      break;
  }
}

void Tqm_MiniGames::MouseMove(Tqm_SceneCtrl& scene, uint32_t shift, int32_t x, int32_t y) {
  const TGameCall call(*this);
  switch (scene.MiniGameKind) {
    case 15:
      if (MiniGamesModule::Get().WexFireToad) MiniGamesModule::Get().WexFireToad->MouseMove(shift, x, y);
      break;
    case 37:
      if (MiniGamesModule::Get().PelkChessMan) MiniGamesModule::Get().PelkChessMan->MouseMove(shift, x, y);
      break;
    case 38:
      if (MiniGamesModule::Get().ZorMj) MiniGamesModule::Get().ZorMj->MouseMove(shift, x, y);
      break;
    case 55:
      if (MiniGamesModule::Get().PyaChessMJ) MiniGamesModule::Get().PyaChessMJ->MouseMove(shift, x, y);
      break;
    case 57:
      if (MiniGamesModule::Get().PyaTrainShark) MiniGamesModule::Get().PyaTrainShark->MouseMove(shift, x, y);
      break;
    case 58:
      if (MiniGamesModule::Get().PyaSharkGame) MiniGamesModule::Get().PyaSharkGame->MouseMove(shift, x, y);
      break;
    default:
      break;
  }
}

void Tqm_MiniGames::KeyDown(Tqm_SceneCtrl& scene, uint16_t& key, uint16_t shift) {
  const TGameCall call(*this);
  switch (scene.MiniGameKind) {
    case 9: case 19:
      // Ctrl+Alt+Shift+Insert gives the needle game one more life (up to
      // 15), only with the debug switch on: the client decides its result.
      if (MiniGamesModule::Get().MiniGameDebug && key == 45 && (shift & 7) == 7 && MiniGamesModule::Get().RfCarveBee &&
          MiniGamesModule::Get().RfCarveBee->Lives < 15)
        ++MiniGamesModule::Get().RfCarveBee->Lives;
      break;
    case 14: case 47: case 48: case 52: case 60:
      if (MiniGamesModule::Get().WexCatchMan) MiniGamesModule::Get().WexCatchMan->KeyDown(key);
      break;
    case 15:
      if (MiniGamesModule::Get().WexFireToad) MiniGamesModule::Get().WexFireToad->KeyDown(key, shift);
      break;
    case 20:
      if (MiniGamesModule::Get().RfMagicBall) MiniGamesModule::Get().RfMagicBall->KeyDown(key, shift);
      break;
    case 27:
      if (MiniGamesModule::Get().NjFlapFly) MiniGamesModule::Get().NjFlapFly->KeyDown(key, shift);
      break;
    case 28:
      if (MiniGamesModule::Get().OkrFastBlade) MiniGamesModule::Get().OkrFastBlade->KeyDown(key);
      break;
    default:
      break;
  }
  // The editing keys still reach an active editor (the chat line).
  if (key == 8 || key == 13 || key == 37 || key == 39) {
    if (auto* editor = qm_MenuHandler ? dynamic_cast<Tqm_Editor*>(qm_MenuHandler->Active) : nullptr)
      editor->KeyDown(key, shift);
  }
}

bool Tqm_MiniGames::TakesKey(const Tqm_SceneCtrl& scene, uint16_t key) const {
  return live_ && scene.SceneKind == 3 && scene.MiniGameKind == 27 && key == 27;
}

void Tqm_MiniGames::KeyUp(Tqm_SceneCtrl& scene, uint16_t& key, uint16_t shift) {
  const TGameCall call(*this);
  if (scene.MiniGameKind == 15 && MiniGamesModule::Get().WexFireToad)
    MiniGamesModule::Get().WexFireToad->KeyUp(key, shift);
  if (scene.MiniGameKind == 27 && MiniGamesModule::Get().NjFlapFly) MiniGamesModule::Get().NjFlapFly->KeyUp(key, shift);
}

// ---- the dice tables ------------------------------------------------------------------------

void Tqm_MiniGames::DiceDraw(Tqm_SceneCtrl& scene, Tqm_MemSur& dest) {
  if (scene.DiceMode == 0 && MiniGamesModule::Get().WexDiceHandle) MiniGamesModule::Get().WexDiceHandle->Draw(dest);
  if (scene.DiceMode == 1 && MiniGamesModule::Get().WexMultiDiceHandle)
    MiniGamesModule::Get().WexMultiDiceHandle->Draw(dest);
}

void Tqm_MiniGames::DiceMouseDown(Tqm_SceneCtrl& scene, uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  if (scene.DiceMode == 0 && MiniGamesModule::Get().WexDiceHandle)
    MiniGamesModule::Get().WexDiceHandle->MouseDown(button, shift, x, y);
  if (scene.DiceMode == 1 && MiniGamesModule::Get().WexMultiDiceHandle)
    MiniGamesModule::Get().WexMultiDiceHandle->MouseDown(button, shift, x, y);
}

void Tqm_MiniGames::DiceMouseUp(Tqm_SceneCtrl& scene, uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  if (scene.DiceMode == 0 && MiniGamesModule::Get().WexDiceHandle)
    MiniGamesModule::Get().WexDiceHandle->MouseUp(button, shift, x, y);
  if (scene.DiceMode == 1 && MiniGamesModule::Get().WexMultiDiceHandle)
    MiniGamesModule::Get().WexMultiDiceHandle->MouseUp(button, shift, x, y);
}

void Tqm_MiniGames::DiceMouseMove(Tqm_SceneCtrl& scene, uint32_t shift, int32_t x, int32_t y) {
  if (scene.DiceMode == 0 && MiniGamesModule::Get().WexDiceHandle)
    MiniGamesModule::Get().WexDiceHandle->MouseMove(shift, x, y);
  if (scene.DiceMode == 1 && MiniGamesModule::Get().WexMultiDiceHandle)
    MiniGamesModule::Get().WexMultiDiceHandle->MouseMove(shift, x, y);
}
