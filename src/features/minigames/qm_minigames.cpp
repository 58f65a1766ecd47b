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
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

int32_t MiniGameResult = 0;
uint8_t MiniGameDebug = 0;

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
      if (PlayerJump) PlayerJump->DrawLifeBar(out);
      break;
    case 24: case 33: case 34: case 35: case 50:
      if (DrelJigsaw) DrelJigsaw->DrawGrid(out);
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
  if (PelkImportantMes) qm_MenuHandler->AddHideForm(PelkImportantMes);
}

void Tqm_MiniGames::RestorePanels() {
  if (qm_MenuHandler && qm_ControlForm)
    for (Tqm_SysButton& b : qm_ControlForm->SysButtons) qm_MenuHandler->AddRestoreForm(&b);
  if (qm_MenuHandler && PelkImportantMes) qm_MenuHandler->AddRestoreForm(PelkImportantMes);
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
      RenewGame(MibDrinkWine);
      break;
    case 2:
      RenewGame(HitLight, 0, uint8_t{0});
      break;
    case 18:
      RenewGame(HitLight, HitLightLevel(), uint8_t{0});
      break;
    case 46:
      RenewGame(HitLight, 0, uint8_t{1});
      break;
    case 3:
      RenewGame(FightPlayer);
      FightArchers.assign(7, ArcherRec{});
      RenewGame(EnemyFight);
      break;
    case 4:
      RenewGame(FlyStone);
      RenewGame(PlayerJump);
      break;
    case 5: {
      const int32_t count = BirdCount();
      BirdFlock.assign(static_cast<size_t>(count), BirdRec{});
      RenewGame(Bird, count / 9);
      LoadBirdCursors();
      break;
    }
    case 25: case 64:
      BirdFlock.assign(15, BirdRec{});
      RenewGame(Bird, 5);
      LoadBirdCursors();
      break;
    case 6:
      RenewGame(DrelPaper, PaperSkill() + 1);
      break;
    case 26: case 51: case 63:
      RenewGame(DrelPaper, 1);
      break;
    case 7: case 49:
      RenewGame(Poison);
      platform::SetPointerHidden(true);  // the game draws its own hand
      break;
    case 8:
      RenewGame(BigEagle);
      break;
    case 9:
      RenewGame(RfCarveBee);
      break;
    case 19:
      KeepOrMakeGame(RfCarveBee);
      RfCarveBee->Mode = 1;
      break;
    case 11: case 53:
      RenewGame(WexCatchFish);
      break;
    case 12: case 54:
      RenewGame(Fruit);
      break;
    case 13:
      RenewGame(Bee);
      break;
    case 14: case 47: case 48: case 52: case 60: {
      const int32_t variant = gameId == 14 ? 0 : gameId == 47 ? 1 : gameId == 48 ? 2 : gameId == 52 ? 3 : 4;
      RenewGame(WexCatchMan, variant);
      break;
    }
    case 15:
      RenewGame(WexFireToad);
      break;
    case 16:
      RenewGame(MibHos, 0);
      break;
    case 17:
      if (qm_MsgSender) SendMsg94(*qm_MsgSender, 13, 0, 0, "");
      break;
    case 20:
      KeepOrMakeGame(RfMagicBall, 0);
      RfMagicBall->ComputerFlag = 1;
      break;
    case 21:
      RenewGame(PelkOddEven);
      break;
    case 22:
      RenewGame(ZorWantCake);
      break;
    case 23:
      RenewGame(PelkFindDirtDoll);
      break;
    case 24: case 33: case 34: case 35: case 50: {
      const int32_t picture = gameId == 24 ? 0 : gameId == 33 ? 1 : gameId == 34 ? 2 : gameId == 35 ? 3 : 1;
      RenewGame(DrelJigsaw, picture);
      DrelJigsaw->Start();
      break;
    }
    case 27:
      RenewGame(NjFlapFly);
      break;
    case 28:
      RenewGame(OkrFastBlade);
      break;
    case 29:
      RenewGame(PelkInterForce);
      break;
    case 30: case 61:
      RenewGame(PelkKillAssassin);
      break;
    case 31:
      RenewGame(PelkPassRiver);
      break;
    case 32:
      RenewGame(BavelFindError);
      break;
    case 36:  // a board left from the last game serves the next one
      KeepOrMakeGame(BGoGame);
      break;
    case 37:
      RenewGame(PelkChessMan, scene.GameTablePlayers, scene.GameTableNo, scene.GameTableMinutes, scene.TableCurrency);
      break;
    case 38:  // the table reads its seats, number and time from the scene
      KeepOrMakeGame(ZorMj);
      break;
    case 39:
      KeepOrMakeGame(BGoBang);
      break;
    case 55:
      KeepOrMakeGame(PyaChessMJ);
      break;
    case 56:
      KeepOrMakeGame(PyaPoker);
      break;
    case 57:
      KeepOrMakeGame(PyaTrainShark, OwnPetShark ? OwnPetShark->Colour() : uint8_t{0});
      break;
    case 58:
      KeepOrMakeGame(PyaSharkGame);
      break;
    case 59:
      KeepOrMakeGame(PyaSharkRace);
      break;
    default:
      // 10 and 40..45: the scene shows the mini game with nothing to run.
      break;
  }
}

// ---- clean-up -----------------------------------------------------------------------------

void Tqm_MiniGames::FreeGame(int32_t gameId) {
  switch (gameId) {
    case 1: case 62:
      FreeGameObject(MibDrinkWine);
      break;
    case 2: case 18: case 46:
      FreeGameObject(HitLight);
      break;
    case 3:
      FreeGameObject(FightPlayer);
      FreeGameObject(EnemyFight);
      FightArchers.clear();
      break;
    case 4:
      FreeGameObject(FlyStone);
      FreeGameObject(PlayerJump);
      break;
    case 5: case 25: case 64:
      ShowScreenCursor(0);
      FreeGameObject(Bird);
      BirdFlock.clear();
      break;
    case 6: case 26: case 51: case 63:
      FreeGameObject(DrelPaper);
      break;
    case 7: case 49:
      ShowScreenCursor(0);
      platform::SetPointerHidden(false);
      FreeGameObject(Poison);
      break;
    case 8:
      FreeGameObject(BigEagle);
      break;
    case 9: case 19:
      FreeGameObject(RfCarveBee);
      break;
    case 11: case 53:
      FreeGameObject(WexCatchFish);
      break;
    case 12: case 54:
      FreeGameObject(Fruit);
      break;
    case 13:
      FreeGameObject(Bee);
      break;
    case 14: case 47: case 48: case 52: case 60:
      FreeGameObject(WexCatchMan);
      FreeGameObject(WeatherMgr);
      break;
    case 15:
      FreeGameObject(WexFireToad);
      break;
    case 16:
      FreeGameObject(MibHos);
      break;
    case 20:
      FreeGameObject(RfMagicBall);
      break;
    case 21:
      FreeGameObject(PelkOddEven);
      break;
    case 22:
      FreeGameObject(ZorWantCake);
      break;
    case 23:
      FreeGameObject(PelkFindDirtDoll);
      break;
    case 24: case 33: case 34: case 35: case 50:
      FreeGameObject(DrelJigsaw);
      break;
    case 27:
      FreeGameObject(NjFlapFly);
      break;
    case 28:
      FreeGameObject(OkrFastBlade);
      break;
    case 29:
      FreeGameObject(PelkInterForce);
      break;
    case 30: case 61:
      FreeGameObject(PelkKillAssassin);
      break;
    case 31:
      FreeGameObject(PelkPassRiver);
      break;
    case 32:
      FreeGameObject(BavelFindError);
      break;
    case 36:
      FreeGameObject(BGoGame);
      FreeGameObject(SGameMsgForm);
      break;
    case 39:
      FreeGameObject(BGoBang);
      FreeGameObject(SGameMsgForm);
      break;
    case 37:
      FreeGameObject(PelkChessMan);
      FreeGameObject(SGameMsgForm);
      break;
    case 38:
      FreeGameObject(ZorMj);
      break;
    case 55:
      FreeGameObject(PyaChessMJ);
      break;
    case 56:
      FreeGameObject(PyaPoker);
      break;
    case 57:
      FreeGameObject(PyaTrainShark);
      break;
    case 58:
      FreeGameObject(PyaSharkGame);
      break;
    case 59:
      FreeGameObject(PyaSharkRace);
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
  if (qm_ControlForm && qm_ControlForm->HandOver) {
    qm_ControlForm->HandOver = 0;
    return;
  }
  if (qm_MsgSender) SendStateFlag(*qm_MsgSender, 5, 1);
  if (HomeHandle) HomeHandle->GameBoardOpen = 0;
}

// ---- frame ----------------------------------------------------------------------------------

void Tqm_MiniGames::Step(Tqm_SceneCtrl& scene) {
  const TGameCall call(*this);
  const int32_t mx = HubMouseX(), my = HubMouseY();
  const int32_t bx = mx - kBoardX, by = my - kBoardY;
  switch (scene.MiniGameKind) {
    case 1: case 62:
      if (MibDrinkWine) MibDrinkWine->Step();
      break;
    case 2: case 18: case 46:
      if (HitLight) HitLight->Step();
      break;
    case 3:
      if (FightPlayer) FightPlayer->Step(bx, by);
      if (EnemyFight && live_) EnemyFight->Step();
      break;
    case 4:
      if (FlyStone) FlyStone->Step();
      if (PlayerJump && live_) PlayerJump->Step(bx);
      break;
    case 5: case 25: case 64:
      if (Bird) Bird->Step(bx, by);
      break;
    case 6: case 26: case 51: case 63:
      if (DrelPaper) DrelPaper->Step();
      break;
    case 7: case 49:
      if (Poison) Poison->Step(bx, by);
      break;
    case 8:
      if (BigEagle) BigEagle->Step();
      break;
    case 9: case 19:
      if (RfCarveBee) {
        RfCarveBee->DesiredX = mx + RfCarveBee->GrabX;
        RfCarveBee->DesiredY = my + RfCarveBee->GrabY;
        RfCarveBee->Step();
        if (RfCarveBee && RfCarveBee->GrabContains(mx, my) && qm_Cursor) qm_Cursor->ChangeCursor(5);
      }
      break;
    case 11: case 53:
      if (WexCatchFish) WexCatchFish->Step();
      break;
    case 12: case 54:
      if (Fruit) Fruit->Step();
      break;
    case 13:
      if (Bee) Bee->Step();
      break;
    case 14: case 47: case 48: case 52: case 60:
      if (WexCatchMan) WexCatchMan->Step();
      break;
    case 16:
      if (MibHos) MibHos->Step();
      break;
    case 20:
      if (RfMagicBall) RfMagicBall->Step();
      break;
    case 24: case 33: case 34: case 35: case 50:
      if (DrelJigsaw) DrelJigsaw->Step();
      break;
    case 27:
      if (NjFlapFly) NjFlapFly->Step();
      break;
    case 28:
      if (OkrFastBlade) OkrFastBlade->Step();
      break;
    case 32:
      if (BavelFindError) BavelFindError->Step();
      break;
    case 55:
      if (PyaChessMJ) PyaChessMJ->Step();
      break;
    case 56:
      if (PyaPoker) PyaPoker->Step();
      break;
    case 57:
      if (PyaTrainShark) PyaTrainShark->Update();
      break;
    case 58:
      if (PyaSharkGame) PyaSharkGame->Update();
      break;
    case 59:
      if (PyaSharkRace) PyaSharkRace->Update();
      break;
    default:
      break;
  }
}

void Tqm_MiniGames::Draw(Tqm_SceneCtrl& scene, Tqm_MemSur& dest) {
  const TGameCall call(*this);
  switch (scene.MiniGameKind) {
    case 1: case 62:
      if (MibDrinkWine) MibDrinkWine->Draw(dest);
      break;
    case 2: case 18: case 46:
      if (HitLight) HitLight->Draw(dest);
      break;
    case 3:
      if (EnemyFight) EnemyFight->Draw(dest);
      if (FightPlayer) FightPlayer->Draw(dest);
      break;
    case 4:
      if (FlyStone) FlyStone->Draw(dest);
      if (PlayerJump) PlayerJump->Draw(dest);
      break;
    case 5: case 25: case 64:
      if (Bird) Bird->Draw(dest);
      break;
    case 6: case 26: case 51: case 63:
      if (DrelPaper) DrelPaper->Draw(dest);
      break;
    case 7: case 49:
      if (Poison) Poison->Draw(dest, HubMouseX() - kBoardX, HubMouseY() - kBoardY);
      break;
    case 8:
      if (BigEagle) BigEagle->Draw(dest);
      break;
    case 9: case 19:
      if (RfCarveBee) RfCarveBee->Draw(dest);
      break;
    case 11: case 53:
      if (WexCatchFish) WexCatchFish->Draw(dest);
      break;
    case 12: case 54:
      if (Fruit) Fruit->Draw(dest);
      break;
    case 13:
      if (Bee) Bee->Draw(dest);
      break;
    case 14: case 47: case 48: case 52: case 60:
      if (WexCatchMan) WexCatchMan->Draw(dest);
      break;
    case 15:
      if (WexFireToad) WexFireToad->Draw(dest);
      break;
    case 16:
      if (MibHos) MibHos->Draw(dest);
      break;
    case 20:
      if (RfMagicBall) RfMagicBall->Draw(dest);
      break;
    case 21:
      if (PelkOddEven) PelkOddEven->Draw(dest);
      break;
    case 22:
      if (ZorWantCake) ZorWantCake->Draw(dest);
      break;
    case 23:
      if (PelkFindDirtDoll) PelkFindDirtDoll->Draw(dest);
      break;
    case 29:
      if (PelkInterForce) PelkInterForce->Draw(dest);
      break;
    case 30: case 61:
      if (PelkKillAssassin) PelkKillAssassin->Draw(dest);
      break;
    case 31:
      if (PelkPassRiver) PelkPassRiver->Draw(dest);
      break;
    case 24: case 33: case 34: case 35: case 50:
      if (DrelJigsaw) DrelJigsaw->Draw(dest);
      break;
    case 27:
      if (NjFlapFly) NjFlapFly->Draw(dest);
      break;
    case 28:
      if (OkrFastBlade) OkrFastBlade->Draw(dest);
      break;
    case 32:
      if (BavelFindError) BavelFindError->Draw(dest);
      break;
    case 37:
      if (PelkChessMan) PelkChessMan->Draw(dest);
      break;
    case 38:
      if (ZorMj) ZorMj->Draw(dest);
      break;
    case 55:
      if (PyaChessMJ) PyaChessMJ->Draw(dest);
      break;
    case 56:
      if (PyaPoker) PyaPoker->Draw(dest);
      break;
    case 57:
      if (PyaTrainShark) PyaTrainShark->Paint(dest);
      break;
    case 58:
      if (PyaSharkGame) PyaSharkGame->Paint(dest);
      break;
    case 59:
      if (PyaSharkRace) PyaSharkRace->Paint(dest);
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
  if (scene.MiniGameKind == 36 && BGoGame) BGoGame->Draw(*qm_MenuHandler);
  if (scene.MiniGameKind == 39 && BGoBang) BGoBang->Draw(*qm_MenuHandler);
  if (scene.MiniGameKind == 55 && PyaChessMJ) PyaChessMJ->DrawWidgets();
  if (scene.MiniGameKind == 56 && PyaPoker) PyaPoker->DrawWidgets();
}

// ---- input ------------------------------------------------------------------------------------

void Tqm_MiniGames::MouseDown(Tqm_SceneCtrl& scene, uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  const TGameCall call(*this);
  const int32_t id = scene.MiniGameKind;
  const int32_t bx = x - kBoardX, by = y - kBoardY;
  if (button == 1) {
    // Only these games hear the right button; the widgets get nothing.
    if (id == 4 && PlayerJump) PlayerJump->RightJump = 1;
    if (id == 16 && MibHos) MibHos->MouseDown(x, y, button);
    if (id == 38 && ZorMj) ZorMj->MouseDown(button, shift, x, y);
    if (id == 57 && PyaTrainShark) PyaTrainShark->Jump(x, y);
    return;
  }
  if (button != 0) return;
  switch (id) {
    case 1: case 62:
      if (MibDrinkWine) {
        MibDrinkWine->Held = 1;
        MibDrinkWine->Released = 0;
      }
      break;
    case 2: case 18: case 46:
      if (HitLight) {
        HitLight->ClickX = bx;
        HitLight->ClickY = by;
      }
      break;
    case 4:
      if (PlayerJump) PlayerJump->LeftJump = 1;
      break;
    case 5: case 25: case 64:
      if (Bird) {
        Bird->PressX = bx;
        Bird->PressY = by;
      }
      ShowScreenCursor(17);
      break;
    case 6: case 26: case 51: case 63:
      if (DrelPaper && DrelPaper->Armed) {
        DrelPaper->Held = 1;
        DrelPaper->TimerStart = qm_NowTime;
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
      if (BigEagle) BigEagle->MouseDown();
      break;
    case 9: case 19:
      if (RfCarveBee) RfCarveBee->Grab(x, y);
      break;
    case 11: case 53:
      if (WexCatchFish) WexCatchFish->MouseDown(button, shift, x, y);
      break;
    case 12: case 54:
      if (Fruit) Fruit->Click(x, y);
      break;
    case 13:
      if (Bee) Bee->Click(x, y);
      break;
    case 14: case 47: case 48: case 52: case 60:
      if (WexCatchMan) WexCatchMan->MouseDown(button, shift, x, y);
      break;
    case 15:
      if (WexFireToad) WexFireToad->MouseDown(button, shift, x, y);
      break;
    case 16:
      if (MibHos) MibHos->MouseDown(x, y, button);
      break;
    case 21:
      if (PelkOddEven) PelkOddEven->MouseDown(button, shift, x, y);
      break;
    case 22:
      if (ZorWantCake) ZorWantCake->MouseDown(button, shift, x, y);
      break;
    case 23:
      if (PelkFindDirtDoll) PelkFindDirtDoll->MouseDown(button, shift, x, y);
      break;
    case 29:
      if (PelkInterForce) PelkInterForce->MouseDown(button, shift, x, y);
      break;
    case 30: case 61:
      if (PelkKillAssassin) PelkKillAssassin->MouseDown(button, shift, x, y);
      break;
    case 31:
      if (PelkPassRiver) PelkPassRiver->MouseDown(button, shift, x, y);
      break;
    case 24: case 33: case 34: case 35: case 50:
      if (DrelJigsaw) DrelJigsaw->MouseDown(x, y);
      break;
    case 32:
      if (BavelFindError) BavelFindError->MouseDown(x, y);
      break;
    case 36:
      if (BGoGame) BGoGame->MouseDown(button, shift, x, y);
      break;
    case 39:
      if (BGoBang) BGoBang->MouseDown(button, shift, x, y);
      break;
    case 37:
      if (PelkChessMan) PelkChessMan->MouseDown(button, shift, x, y);
      break;
    case 38:
      if (ZorMj) ZorMj->MouseDown(button, shift, x, y);
      break;
    case 55:
      if (PyaChessMJ) PyaChessMJ->MouseDown(button, shift, x, y);
      break;
    case 56:
      if (PyaPoker) PyaPoker->MouseDown(button, shift, x, y);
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
      if (MibDrinkWine) {
        MibDrinkWine->Held = 0;
        MibDrinkWine->Released = 1;
      }
      break;
    case 5: case 25: case 64:
      if (Bird) {
        Bird->ReleaseX = bx;
        Bird->ReleaseY = by;
      }
      ShowScreenCursor(16);
      break;
    case 6: case 26: case 51: case 63:
      if (DrelPaper) DrelPaper->Held = 0;
      break;
    case 7: case 49:
      if (Poison) {
        Poison->ReleaseX = bx;
        Poison->ReleaseY = by;
        Poison->Pressed = false;
      }
      break;
    case 9: case 19:
      if (RfCarveBee) RfCarveBee->Dragging = 0;
      break;
    case 11: case 53:
      if (WexCatchFish) WexCatchFish->MouseUp(button, shift, x, y);
      break;
    case 13:
      if (Bee) Bee->MouseUp(x, y);
      break;
    case 14: case 47: case 48: case 52: case 60:
      if (WexCatchMan) WexCatchMan->MouseUp(button, shift, x, y);
      break;
    case 15:
      if (WexFireToad) WexFireToad->MouseUp(button, shift, x, y);
      break;
    case 24: case 33: case 34: case 35: case 50:
      if (DrelJigsaw) DrelJigsaw->MouseUp(x, y);
      break;
    case 37:
      if (PelkChessMan) PelkChessMan->MouseUp(button, shift, x, y);
      break;
    case 38:
      if (ZorMj) ZorMj->MouseUp(button, shift, x, y);
      break;
    default:
      break;
  }
}

void Tqm_MiniGames::MouseMove(Tqm_SceneCtrl& scene, uint32_t shift, int32_t x, int32_t y) {
  const TGameCall call(*this);
  switch (scene.MiniGameKind) {
    case 15:
      if (WexFireToad) WexFireToad->MouseMove(shift, x, y);
      break;
    case 37:
      if (PelkChessMan) PelkChessMan->MouseMove(shift, x, y);
      break;
    case 38:
      if (ZorMj) ZorMj->MouseMove(shift, x, y);
      break;
    case 55:
      if (PyaChessMJ) PyaChessMJ->MouseMove(shift, x, y);
      break;
    case 57:
      if (PyaTrainShark) PyaTrainShark->MouseMove(shift, x, y);
      break;
    case 58:
      if (PyaSharkGame) PyaSharkGame->MouseMove(shift, x, y);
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
      if (MiniGameDebug && key == 45 && (shift & 7) == 7 && RfCarveBee && RfCarveBee->Lives < 15)
        ++RfCarveBee->Lives;
      break;
    case 14: case 47: case 48: case 52: case 60:
      if (WexCatchMan) WexCatchMan->KeyDown(key);
      break;
    case 15:
      if (WexFireToad) WexFireToad->KeyDown(key, shift);
      break;
    case 20:
      if (RfMagicBall) RfMagicBall->KeyDown(key, shift);
      break;
    case 27:
      if (NjFlapFly) NjFlapFly->KeyDown(key, shift);
      break;
    case 28:
      if (OkrFastBlade) OkrFastBlade->KeyDown(key);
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

void Tqm_MiniGames::KeyUp(Tqm_SceneCtrl& scene, uint16_t& key, uint16_t shift) {
  const TGameCall call(*this);
  if (scene.MiniGameKind == 15 && WexFireToad) WexFireToad->KeyUp(key, shift);
  if (scene.MiniGameKind == 27 && NjFlapFly) NjFlapFly->KeyUp(key, shift);
}

// ---- the dice tables ------------------------------------------------------------------------

void Tqm_MiniGames::DiceDraw(Tqm_SceneCtrl& scene, Tqm_MemSur& dest) {
  if (scene.DiceMode == 0 && WexDiceHandle) WexDiceHandle->Draw(dest);
  if (scene.DiceMode == 1 && WexMultiDiceHandle) WexMultiDiceHandle->Draw(dest);
}

void Tqm_MiniGames::DiceMouseDown(Tqm_SceneCtrl& scene, uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  if (scene.DiceMode == 0 && WexDiceHandle) WexDiceHandle->MouseDown(button, shift, x, y);
  if (scene.DiceMode == 1 && WexMultiDiceHandle) WexMultiDiceHandle->MouseDown(button, shift, x, y);
}

void Tqm_MiniGames::DiceMouseUp(Tqm_SceneCtrl& scene, uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  if (scene.DiceMode == 0 && WexDiceHandle) WexDiceHandle->MouseUp(button, shift, x, y);
  if (scene.DiceMode == 1 && WexMultiDiceHandle) WexMultiDiceHandle->MouseUp(button, shift, x, y);
}

void Tqm_MiniGames::DiceMouseMove(Tqm_SceneCtrl& scene, uint32_t shift, int32_t x, int32_t y) {
  if (scene.DiceMode == 0 && WexDiceHandle) WexDiceHandle->MouseMove(shift, x, y);
  if (scene.DiceMode == 1 && WexMultiDiceHandle) WexMultiDiceHandle->MouseMove(shift, x, y);
}
