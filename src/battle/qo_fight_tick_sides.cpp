// The side passes of the per-frame work: the players' walks and the own
// fighter's follow-up, the pick-up of ground items on arrival, the computer
// fighters' walks, automatic fighting and facing.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <cstdlib>
#include <string>

#include "base/qm_frameclock.h"
#include "battle/battle_feature_hooks.h"
#include "battle/qm_qo.h"
#include "battle/qo_aiunit.h"
#include "battle/qo_battlelink.h"
#include "battle/qo_diffunit.h"
#include "battle/qo_fight.h"
#include "battle/qo_fight_tick.h"
#include "gamedata/item_table.h"
#include "platform/random.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/battle.h"
#include "protocol/requests/item.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

constexpr int32_t kSubstituteKind = 38179;

// The mode is widened to int so that it compares with the braced list. An empty list matches no
// mode.
bool SideModeIn(uint8_t mode, std::initializer_list<int> modes) {
  return std::find(modes.begin(), modes.end(), static_cast<int>(mode)) != modes.end();
}

// Battle modes 5, 11, 13, 15, and mode 12 on the battle maps 9601..9603.
bool ZoneViewMode(const TQo_Fight& f) {
  return SideModeIn(f.BattleMode, {5, 11, 13, 15}) || (f.BattleMode == 12 && f.BattleMap >= 9601 && f.BattleMap <= 9603);
}

// Like the other rule hooks used here, this one is tested before the call, so an unset hook means
// the step is skipped.
void TriggerCellTraps(TQo_Fight& f, const Human& h) {
  if (BattleRuleHooks.TriggerTraps) BattleRuleHooks.TriggerTraps(f, h.Row, h.Col, h.Camp);
}

}  // namespace

// ---- side 1 -----------------------------------------------------------------------------

void TQo_Fight::UpdatePlayers() {
  Human& own = Players[0];
  if (own.Present && !own.Fallen) {
    // Holds the position before the walk; the subtraction at the end of the block leaves old minus
    // new. A fighter going from pixel x 400 to 404 gives -4. With the own fighter absent or
    // fallen, both values stay as they were.
    ShiftAddX = own.PixelX;
    ShiftAddY = own.PixelY;
    if (!own.ActionReady) WalkFighterStep(1, 0);
    // Tested after the walk step, so a fighter that reaches its cell in this frame is handled as
    // arrived in the same frame. Setting ActionReady makes the arrival work run once per walk.
    if (!own.ActionReady && FighterArrived(own)) {
      own.ActionReady = 1;
      if (BattleMode == 19 && qm_MsgSender) SendWorldBattleArrival(*qm_MsgSender, own.Row, own.Col);
      if (CellAt(own.Row, own.Col).GroundItemId != 0) PickUpGroundItem();
      SnapArrivedFighter(own);
      own.ArcRemaining = 0;
      TriggerCellTraps(*this, own);
      if (IsZoneBattle() && BattleRuleHooks.MarkObjectsToSeeThrough) BattleRuleHooks.MarkObjectsToSeeThrough(*this);
      PlayersMoved = 1;
      if (!SideModeIn(BattleMode, {5, 11, 13, 15, 19})) OutcomeCheck = 1;
    }
    // Not an else of the arrival: a fighter that has just arrived goes on to its view and command
    // work without losing a frame.
    if (own.ActionReady) {
      // Stage 1 is tested before stage 0, so a new view is centred in one frame and the move range
      // is built in the next.
      if (ViewStage == 1) {
        Qo_DiffUnit::MarkReach(*this, 0, 0);
        BuildMoveRangeMap(own.Row, own.Col, own.Camp, own.MoveRange, 0);
        ViewStage = 2;
      }
      if (ViewStage == 0) {
        if (ViewMode != 6) {
          MouseX = 400;
          MouseY = 300;
        }
        CenterViewOnOwnFighter(own.PixelX, own.PixelY);
        ViewStage = 1;
      }
      // During the first 3000 ms of the turn timer the view follows the own fighter. After that
      // SpectatorCentred is set and keeps this following off, even if the timer starts again,
      // until it is cleared.
      if (ZoneViewMode(*this) && ViewMode == 6) {
        if (SpectatorCentred == 0 && TurnTimer.Elapsed() < 3000) CenterViewOnOwnFighter(own.PixelX, own.PixelY);
        else SpectatorCentred = 1;
      }
      if (OwnStatusChanged) {
        // Cleared before the two syncs, because SyncOwnStatusFromRole may raise it again to ask
        // for another try. Clearing it afterwards would lose that request.
        OwnStatusChanged = 0;
        SyncOwnLifeFromRole();
        SyncOwnStatusFromRole();
      }
      OpenTurnWhenGaugeFull();
      // The slot is used as an index into Npcs, so its range is checked first. While it names a
      // fighter of the substitute kind, CommandDone is put back to 0 in each frame.
      if (own.SubstituteSlot >= 0 && own.SubstituteSlot < kSideSlots &&
          Npcs[own.SubstituteSlot].KindId == kSubstituteKind) {
        CommandDone = 0;
        if (AutoFight == 0 && Npcs[own.SubstituteSlot].ActionKind == 0) SendBattleCommand(0xE2, 0, 0);
      }
      if (IsLeadValueAtLeast43() && CurCommand.Visible != 0) {
        std::array<uint8_t, 4>& queued = CurCommand.QueuedCommand;
        // A nonzero fourth byte says that a command is queued; the first byte is its stage. For
        // {2, 5, 3, 1} the stage is 2, Kind becomes 5 and ChosenRow 3. In stage 1 the second byte
        // is ChosenKind instead.
        if (queued[3] != 0) {
          CurCommand.Stage = queued[0];
          if (CurCommand.Stage == 1) {
            CurCommand.ChosenKind = queued[1];
            if (BattleRuleHooks.AttackCommand) BattleRuleHooks.AttackCommand(*this, true);
          } else if (CurCommand.Stage == 2) {
            CurCommand.Kind = queued[1];
            CurCommand.ChosenRow = queued[2];
            if (BattleRuleHooks.ChooseListEntry) BattleRuleHooks.ChooseListEntry(*this);
          }
          Qo_DiffUnit::MarkReach(*this, 0, 0);
        }
        // Runs after the queued command and so overrides its stage and choice. The clicked cell,
        // the choice and the reach marks are set up in turn before ActOnClickedCell is called.
        if (ContinuousAction) {
          CurCommand.Stage = ContinuousLevel;
          if (CurCommand.Stage == 1) {
            CurCommand.ChosenKind = ContinuousPath[1];
          } else if (CurCommand.Stage == 2) {
            CurCommand.Kind = ContinuousPath[1];
            CurCommand.ChosenRow = ContinuousPath[2];
          }
          ClickRow = ContinuousRow;
          ClickCol = ContinuousCol;
          if (CurCommand.Stage == 1 && BattleRuleHooks.AttackCommand) BattleRuleHooks.AttackCommand(*this, true);
          if (CurCommand.Stage == 2 && BattleRuleHooks.ChooseListEntry) BattleRuleHooks.ChooseListEntry(*this);
          Qo_DiffUnit::MarkReach(*this, 3, 0);
          if (BattleRuleHooks.ActOnClickedCell) BattleRuleHooks.ActOnClickedCell(*this);
        }
      }
    }
    ShiftAddX -= own.PixelX;
    ShiftAddY -= own.PixelY;
  }
  // The count is capped at the array size. Slot 0 is left out because the own fighter was handled
  // above; the others have no pick-up or command work on arrival.
  const int32_t n = std::min<int32_t>(PlayerCount, kSideSlots);
  for (int32_t i = 1; i < n; ++i) {
    Human& h = Players[i];
    if (!h.Present || h.Fallen) continue;
    if (!h.ActionReady) WalkFighterStep(1, i);
    if (!h.ActionReady && FighterArrived(h)) {
      h.ActionReady = 1;
      SnapArrivedFighter(h);
      TriggerCellTraps(*this, h);
      PlayersMoved = 1;
    }
  }
  // The siege battle: the role's timed movement state 8 (the server's
  // special state) ends after 90 seconds and the own reach is 4 again.
  if (BattleMode == 15 && qm_Role1 && qm_Role1->SpecialState == 8 &&
      (qm_NowTime - qm_Role1->SpecialStateTime) / 1000 >= 90) {
    own.MoveRange = 4;
    qm_Role1->SpecialState = 0;
    qm_Role1->SpecialStateTime = 0;
  }
}

// A fall in InternalPower is taken at once. A rise is taken only with no raise blink running, and
// starts one: 80 to 100 sets the blink and stores 100. A rise met during a blink is left for a
// later call. In the listed modes the role's values are not copied.
void TQo_Fight::SyncOwnLifeFromRole() {
  if (SideModeIn(BattleMode, {11, 13, 15, 19}) || !qm_Role1) return;
  Human& own = Players[0];
  const Tqm_Role& role = *qm_Role1;
  if (own.Life != role.FQi) own.Life = role.FQi;
  const int32_t r = role.FForce;
  if (r < own.InternalPower) {
    own.InternalPower = r;
  } else if (own.LifeRaiseBlink == 0 && r > own.InternalPower) {
    own.LifeRaiseBlink = 1;
    own.InternalPower = r;
  }
}

void TQo_Fight::SyncOwnStatusFromRole() {
  if (!qm_Role1) return;
  Human& own = Players[0];
  // Entry 0 is not copied; the role's states are taken from 1 to 27.
  for (size_t j = 1; j <= 27; ++j)
    if (own.Status[j] != qm_Role1->FStatus[j]) own.Status[j] = qm_Role1->FStatus[j];
  // AutoFight is set to 1 further down, so while it stays set a later sync stops here and does not
  // send the commands again or overwrite HomeCamp.
  if (own.Status[Human::Confused] == 0 || AutoFight != 0) return;
  if (!IsLeadValueAtLeast43()) {
    // Confused with the gauge not yet full: try again on a later frame.
    OwnStatusChanged = 1;
    return;
  }
  // The camp has to be saved before it is replaced by 3, or the former camp would be lost.
  own.HomeCamp = own.Camp;
  own.Camp = 3;
  SendBattleCommand(0xD6, 0, 0);
  own.ActionCode = 11;
  AutoFight = 1;
  SendBattleCommand(0xDE, 0, 0);
  if (CurCommand.Kind != 0 && BattleRuleHooks.ResetCommandMarks) BattleRuleHooks.ResetCommandMarks(*this);
  FinishOwnCommand(true);
}

// The guard shows the note only when an action was really running. The stored path and cell stay,
// but UpdatePlayers ignores them while the flag is 0.
void TQo_Fight::CancelContinuousAction() {
  if (!ContinuousAction) return;
  ContinuousAction = 0;
  ContinuousLevel = 0;
  AddNote("取消连续动作", 0);
}

// ---- ground items ----------------------------------------------------------------------

void TQo_Fight::PickUpGroundItem() {
  const Human& own = Players[0];
  const CellRecord& cell = CellAt(own.Row, own.Col);
  const uint16_t id = cell.GroundItemId;
  if (id == 0) return;
  const bool tally = (id >= 40421 && id <= 40425) || (id >= 33731 && id <= 33733);
  const bool neverByWeight = id >= 58027 && id <= 58030;
  const uint8_t mode = BattleMode;
  // These modes ask for any item without a weight test; the next line does so for tally items
  // alone.
  if (SideModeIn(mode, {23, 28, 31})) SendBattleCommand(0xE4, 0, 0);
  if (SideModeIn(mode, {11, 13, 15}) && tally) SendBattleCommand(0xE4, 0, 0);
  // Battle mode 19: the own team slot needs a free bag entry.
  if (mode == 19 && qm_MsgSender) {
    const Tqm_Man* ownMan = OwnMan();
    // Without an own man or without the hook there counts as no room, and nothing is sent.
    const bool free = ownMan && BattleFeatureHooks.WarBagHasRoom &&
                      BattleFeatureHooks.WarBagHasRoom(static_cast<int32_t>(ownMan->Id));
    if (free) SendWarKind19PickUp(*qm_MsgSender, id, own.Row, own.Col, cell.GroundItemPic);
  }
  // Tally items in mode 5 never reach the weight test. A decided outcome is reported first, then a
  // count of 300 or more carried items.
  if (mode == 5 && tally) {
    if (OutcomeDecided) AddNote("胜败已定,无法捡拾虎符", 0);
    else if (qm_Role1 && qm_Role1->CountCarriedItems(false) >= 300) AddNote("空间不足", 0);
    else SendBattleCommand(0xE4, 0, 0);
    return;
  }
  const bool modeRefuses = SideModeIn(mode, {11, 13, 15, 19, 23, 28, 31});
  const uint32_t weight = gamedata::ItemRecordOfId(id).Weight();
  // Added in 64 bits so that the sum cannot wrap. Reaching the limit exactly still fits: load 90
  // and weight 10 against 100. Without a role nothing fits.
  const bool fits = qm_Role1 && uint64_t{qm_Role1->GetLoad()} + weight <= qm_Role1->GetMaxLoad();
  if (fits && !modeRefuses && !neverByWeight) {
    SendBattleCommand(0xE4, 0, 0);
  } else if (modeRefuses || neverByWeight) {
    // Mode 12 is not among the refusing modes, so this note is for the ids 58027..58030, whatever
    // the load.
    if (mode == 12 && BattleMap >= 9601 && BattleMap <= 9603) AddNote("负重不足,无法捡拾", 0);
  } else {
    AddNote("负重不足,无法捡拾", 0);
  }
}

// ---- side 2 -----------------------------------------------------------------------------

void TQo_Fight::UpdateNpcs() {
  if (TalkRunning()) return;
  const int32_t n = std::min<int32_t>(NpcCount, kSideSlots);
  // The fighters' target choices share one index of the fighter copies.
  const Qo_AiUnit::TurnScope turn(*this);
  for (int32_t i = 0; i < n; ++i) {
    Human& h = Npcs[i];
    if (!h.Present || h.Fallen) continue;
    if (!h.ActionReady) WalkFighterStep(2, i);
    if (!h.ActionReady && FighterArrived(h)) {
      h.ActionReady = 1;
      SnapArrivedFighter(h);
      TriggerCellTraps(*this, h);
      // A goal counts only if both its row and its column are nonzero. With one set for either
      // rule, an arrival may decide the battle, so the outcome is checked at once.
      const bool goals = (Setup.OutcomeRules[0].GoalRow != 0 && Setup.OutcomeRules[0].GoalCol != 0) ||
                         (Setup.OutcomeRules[1].GoalRow != 0 && Setup.OutcomeRules[1].GoalCol != 0);
      if (goals) CheckOutcome();
      NpcsMoved = 1;
    }
    if (!h.ActionReady) continue;
    if (BattleRuleHooks.CheckFled) BattleRuleHooks.CheckFled(*this, i);
    // Asked again because the hook before it may have taken the fighter out of the battle.
    if (!h.Present || h.Fallen) continue;
    const bool saving = BattleRuleHooks.ServerSaving && BattleRuleHooks.ServerSaving();
    // The random draw limits the work per frame: with up to 40 fighters it always passes, with 80
    // about half of them act. A fighter that fails any condition is skipped for this frame only.
    const bool act = BattleLinkUp() && !saving && NpcAiBlocked == 0 && CountdownStarted == 0 &&
                     platform::Random(NpcCount) < 40 && h.Status[Human::Paralysed] == 0 && h.Status[Human::Sealed] == 0 &&
                     h.Status[Human::Stunned] == 0 && !(h.KindId >= 44009 && h.KindId <= 44013) &&
                     !(h.KindId >= 44019 && h.KindId <= 44021) &&
                     !((h.KindId == 60236 || h.KindId == 60237) && h.Life < 2);
    if (!act) continue;
    // In the large battle a fighter that waits to reappear or whose reported
    // attack still runs holds the pass: the fighters after it wait a frame.
    if (BattleMode == 19 && (h.War19Waiting == 1 || h.War19AttackFlag == 1 || h.War19Animation == 1)) return;
    if (BattleRuleHooks.DriveFighter) BattleRuleHooks.DriveFighter(*this, i);
    // Comes after the driving hook, so a target chosen there is the one faced.
    FaceNearestEnemy(i);
  }
}

// Turns the fighter towards its target or a nearer enemy. Only Direction is written; TargetSlot
// keeps its value even when another fighter is faced.
void TQo_Fight::FaceNearestEnemy(int32_t slot) {
  if (DrivesNpcs == 0 || slot < 0 || slot >= kSideSlots) return;
  Human& h = Npcs[slot];
  const int32_t kind = h.KindId;
  if (kind == kSubstituteKind || kind == 42102 || kind == 44001 || kind == 44002 || kind == 44008 ||
      (kind >= 47001 && kind <= 49999))
    return;
  if (h.Camp == 0 || h.LifeDropBlink != 0 || h.ActionKind == 1) return;
  if (BattleRuleHooks.MayActNow && !BattleRuleHooks.MayActNow(*this, slot)) return;
  // A target that is a field object or an area holds an index of another
  // table: the fighter keeps its facing.
  if (h.TargetPart != 1 && h.TargetPart != 2) return;
  // The slot indexes AllFighters, which holds both sides, so the limit is the sum of both counts.
  // A target outside it is treated as none.
  const int32_t all = std::min<int32_t>(PlayerCount + NpcCount, kAllSlots);
  int32_t t = h.TargetSlot;
  if (t < -1 || t >= all) t = -1;
  // A new choice is made only once the effect timer is past 1500 ms; before that the stored target
  // is faced.
  if (EffectTimer.Elapsed() > 1500 && !TalkRunning()) {
    auto distance = [&](const Human& o) { return CellDistance(h.Row, h.Col, o.Row, o.Col); };
    for (int32_t j = 0; j < all; ++j) {
      const Human& o = AllFighters[j];
      if (!o.Present || o.Fallen || o.Camp == h.Camp || distance(o) > 10) continue;
      // Only a strictly nearer enemy replaces the choice, so a tie keeps the current target or the
      // lower slot. With the target 6 cells away and enemies at 6 and 4, the one at 4 is faced.
      if (t == -1 || distance(o) < distance(AllFighters[t])) t = j;
    }
  }
  if (t == -1) return;
  const Human& target = AllFighters[t];
  h.Direction = DirectionTo(target.PixelX, target.PixelY, h.PixelX, h.PixelY, h.Direction);
}
