// The battle scene object's share of a battle: start, set-up, field set-up
// and end.
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/game_events.h"
#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "battle/battle_feature_hooks.h"
#include "battle/battle_skill_hooks.h"
#include "battle/qm_qo.h"
#include "battle/qo_chipunit.h"
#include "battle/qo_fight.h"
#include "battle/qo_zoneunit.h"
#include "graphics/qm_menuhandler.h"
#include "platform/sysinfo.h"
#include "protocol/requests/travel.h"
#include "ui/drel_okcancelform.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

TBattleHooks BattleHooks;

uint8_t TQo::RandomTable(int32_t row, int32_t col) const {
  if (row < 0 || row > 255 || col < 0 || col > 255) throw std::out_of_range("invalid index");
  if (randomTable_.size() != 65536) return 0;
  return randomTable_[static_cast<size_t>(row) * 256 + static_cast<size_t>(col)];
}

void TQo::SetRandomTable(std::vector<uint8_t> table) {
  if (table.size() != 65536) throw std::invalid_argument("the battle random table is not 256 by 256 bytes");
  randomTable_ = std::move(table);
}

bool TQo::MemoryNotEnough() {
  if (QoFight) return false;
  return platform::AvailablePhysicalMemoryBytes() + platform::FreeSwapBytes() < 4000000;
}

void TQo::ResetEventScores() {
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  f.EscortedVillagers = f.KilledVillagers = 0;
  f.KillCount = 0;
  for (int32_t& score : f.SideScores) score = 0;
}

bool TQo::StartBattle(uint8_t mode, int32_t map) {
  // The sparring question that a battle of kind 12 answers is withdrawn
  // (its second button pressed).
  if (mode == 12 && qm_CommandForm && qm_CommandForm->SparringPending != 0) {
    if (DrelOKCancelForm && DrelOKCancelForm->CancelButton) DrelOKCancelForm->CancelButton->MouseDown(0, 0, 0);
    qm_CommandForm->SparringPending = 0;
  }
  // A cast the own character began ends with the battle.
  if (Tqm_Man* own = OwnMan(); own && own->Casting) own->LoadKongfuEffect(false, 0);
  if (BattleFeatureHooks.ShipControl) BattleFeatureHooks.ShipControl(false);
  // A rider gets off the horse for the battle.
  if (const Tqm_Man* own = OwnMan(); own && own->Riding && qm_MsgSender) SendRideHorse(*qm_MsgSender, 2);
  if (!QoFight) {
    try {
      QoFight = new TQo_Fight();
    } catch (const std::exception& e) {
      // No battle object: the per-battle resets are skipped and the scene
      // stays out of the battle.
      AddErrorLog(std::string("battle start: the battle object could not be made: ") + e.what());
      QoFight = nullptr;
      return false;
    }
  }
  PanelHidden = FieldPending = FieldReady = 0;
  FinishPending = 1;
  if (BattlePicturesPending) {
    BattlePicturesPending = false;
    LoadBattlePictures();
  }
  LoadThirteenPictures();
  War19PicturesTried = false;  // the mode-19 pictures a frame asks for are looked up again
  ResetEventScores();
  LoadChargeEffectPicture();
  Camp1Score = Camp2Score = EnemiesAlive = 0;
  // The overlays' per-battle state.
  GainStep = 0;
  // The battle looks for its headquarters core afresh.
  CoreSightings = CoreFound = 0;
  EffectTimes.fill(0);
  for (size_t k = 1; k < War19Marks.size(); ++k) War19Marks[k] = -1;
  TQo_Fight& f = *QoFight;
  // A reused battle object starts the new battle without the old one's state.
  f.CommandTableChanged = 1;
  f.ViewStage = 0;  // the own fighter's first standing frame centres the view again
  f.WatchedFighterId = 0;
  f.AutoFight = 0;
  f.ItemsPlaced = 0;
  f.BoostFlagA = f.BoostFlagB = 0;
  f.CampCount = 0;
  f.CountdownStarted = f.BeastDestroyed = 0;
  f.ItemEndCounter = f.GuardSummoned = 0;  // the summoning items of the last battle
  f.StartRound();
  f.SpectatorCentred = 0;
  f.MouseX = 400;
  f.MouseY = 300;
  f.SideCapacity = TQo_Fight::StartCapacity(mode, map);
  if (qm_Role1) {
    f.StartStudyPoints = qm_Role1->FLearnPoints;
    // The whole combat experience, its units of 2,000,000,000 with it.
    f.StartExperience = GetOwnCombatExp();
    // The battle value the server gave the role before the battle.
    f.StartRoleValue = qm_Role1->CarriedBattleValue;
    // In a battle of kind 10 the schools that fight only with their own
    // arts give up the others.
    if (mode == 10) qm_Role1->DeselectForeignSkills();
  }
  for (int i = 0; i < TQo_Fight::kSideSlots; ++i) {
    f.Players[i].Score = 0;
    f.Players[i].SubstituteSlot = f.Players[i].MercenarySlot = f.Players[i].ObjectIndex = -1;
    f.Npcs[i].SubstituteSlot = f.Npcs[i].MercenarySlot = f.Npcs[i].ObjectIndex = -1;
    f.Npcs[i].OwnerId = 0;
    f.Npcs[i].IgnoresOwner = 0;
    f.Npcs[i].FleeFlag = 0;
  }
  f.RebuildAllFighters();
  f.TurnTimer.Start();
  f.AnimTimer.Start();
  f.WaitTimer.Start();
  f.EffectTimer.Start();
  f.FrameTimer.Start();
  f.TickTimer.Start();
  return true;
}

namespace {

void SetOwnFighter(TQo_Fight& f, uint8_t camp) {
  Human& own = f.Players[0];
  if (const Tqm_Man* man = OwnMan()) {
    own.CharId = man->Id;
    own.KindId = man->Id;
    own.Name = man->Name;
  }
  own.Camp = own.HomeCamp = camp;
}

}  // namespace

void TQo::SetupBattle(uint32_t battleId, uint8_t side, uint8_t b8, uint8_t b9, uint8_t mode, uint8_t b11,
                      uint8_t b12, int32_t map, uint32_t d, uint16_t e) {
  (void)b8, (void)b9, (void)b11, (void)d, (void)e;
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  f.BattleMode = mode;
  f.BattleMap = map;
  f.ViewMode = b12;
  f.BattleKeyBase = static_cast<int32_t>(battleId & 0x7FFFFFFF);
  SetOwnFighter(f, static_cast<uint8_t>(side ? 2 : 1));
}

void TQo::SetupBattleJoin(uint32_t battleId, uint8_t zero, uint16_t join, uint32_t d, uint8_t b8, uint8_t rawSide,
                          int32_t map, uint8_t mode, uint8_t b11, uint8_t b12, uint8_t b9) {
  (void)zero, (void)join, (void)d, (void)b8, (void)b11, (void)b9;
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  f.BattleMode = mode;
  f.BattleMap = map;
  f.ViewMode = b12;
  f.BattleKeyBase = static_cast<int32_t>(battleId & 0x7FFFFFFF);
  SetOwnFighter(f, static_cast<uint8_t>(rawSide ? 2 : 1));
}

void TQo::SetUpField() {
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  const uint8_t mode = f.BattleMode;
  if (mode == 4 || mode == 9) {
    f.FrontAxis = static_cast<uint8_t>(f.BattleMap / 1000 % 10);
    f.FieldPattern = f.BattleMap / 100 % 10;
  }
  if (mode == 4) Qo_ChipUnit::ScatterCellProps(f);
  else if (mode == 7) Qo_ChipUnit::PrepareMode7Field(f);
  if (mode == 5 && (f.BattleMap == 9608 || f.BattleMap == 9612)) {
    // The two hall cells outside the hall's rectangle are blocked.
    for (const auto& [row, col] : {std::pair{88, 93}, std::pair{119, 93}})
      if (row <= f.GridSize && col <= f.GridSize) f.Grid(row, col).CellFlag = 99;
  }
  if (mode == 13 || mode == 14 || mode == 20) Qo_ZoneUnit::BlockFixedCells(f);
}

void TQo::StartMovingPic(uint8_t kind, int32_t field) {
  MovingPicOn = 0;
  if (BattleSkillHooks.StopMovingPic) BattleSkillHooks.StopMovingPic();
  if (kind != 14 || field != 645600) return;
  const int32_t x = QoFight ? -QoFight->ViewOriginX : 0, y = QoFight ? -QoFight->ViewOriginY : 0;
  if (BattleSkillHooks.StartMovingPic) BattleSkillHooks.StartMovingPic(x, y);
  MovingPicOn = 1;
}

void TQo::EndBattle() {
  // The six side buttons of the game screen stand again.
  if (qm_MenuHandler && qm_ControlForm)
    for (Tqm_SysButton& b : qm_ControlForm->SysButtons) qm_MenuHandler->AddRestoreForm(&b);
  if (BattleFeatureHooks.ShipControl) BattleFeatureHooks.ShipControl(true);
  // The game screen is back from now: a ground click waits 250 ms after it.
  if (qm_MenuHandler) qm_MenuHandler->ResumeTime = qm_NowTime;
  // A story talk the battle's end cut short: the control panel stands again
  // and nothing of the next battle waits for the talk.
  if (TalkPause != 0) {
    if (qm_MenuHandler && qm_ControlForm) qm_MenuHandler->AddRestoreForm(qm_ControlForm);
    TalkPause = 0;
    PanelHidden = 0;
  }
  // Nothing of the headquarters core of this battle is left for the next.
  CoreCol = CoreRow = 0;
  CoreSightings = CoreFound = 0;
  if (QoFight) {
    KFEffects.Clear();
    delete QoFight;
    QoFight = nullptr;
  }
  ClearWar19Slots();
  MovingPicOn = 0;
  for (auto& p : ThirteenPics) p.reset();
  ChargeEffectPic.reset();
  FieldPending = FieldReady = FinishPending = 0;
  GameEvent<BattleEnded>::Raise({});
}
