// The battle tick and the per-frame work: the change flags, the rebuilt
// fighter array, the display counters of the fighters' texts and marks.
#include "battle/qo_fight_tick.h"

#include <algorithm>
#include <exception>
#include <string>

#include "base/qm_filelog.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "protocol/qm_comm.h"

TBattleRuleHooks BattleRuleHooks = BattleCommandHooks();

bool BattleLinkUp() {
  if (BattleRuleHooks.LinkUp) return BattleRuleHooks.LinkUp();
  return Commute && Commute->Connected;
}

namespace {

// One step of the tick under its own guard: an error is logged and the
// tick goes on with the next step.
template <class Step>
void RunTickStep(const char* name, Step&& step) {
  try {
    step();
  } catch (const std::exception& e) {
    AddErrorLog(std::string("battle tick, ") + name + ": " + e.what());
  }
}

// The present records of a side: slots 0 .. count - 1.
template <class Fn>
void ForPresentOfSide(HeapTable<Human, TQo_Fight::kSideSlots>& side, int32_t count, Fn&& fn) {
  const int32_t n = std::min<int32_t>(count, TQo_Fight::kSideSlots);
  for (int32_t i = 0; i < n; ++i)
    if (side[i].Present) fn(side[i]);
}

// A one-byte counter that runs while nonzero and ends at `end`.
bool StepTickCounter(uint8_t& counter, int end) {
  if (counter == 0) return false;
  ++counter;
  if (counter >= end) {
    counter = 0;
    return true;
  }
  return false;
}

}  // namespace

bool TQo_Fight::TalkRunning() const { return qm_Qo && qm_Qo->TalkPause != 0; }

bool TQo_Fight::OwnFighterLeft() const { return TickSuspended != 0 && Players[0].Present == 0; }

void TQo_Fight::BattleTick() {
  // The own fighter has left the battle: nothing moves any more, the
  // battle is over for this client.
  if (OwnFighterLeft()) BattleOver = 1;
  if (TickSuspended) return;
  RunTickStep("per-frame work", [&] { PerFrameWork(); });
  RunTickStep("action gauges", [&] { FillActionGauges(); });
  FrameTimer.Step();
  RunTickStep("objects near the core", [&] {
    if (BattleRuleHooks.MarkObjectsNearCore) BattleRuleHooks.MarkObjectsNearCore(*this);
  });
  RunTickStep("action beats", [&] { AdvanceActionBeats(false); });
  RunTickStep("battle talk", [&] { RunBattleTalk(); });
  RunTickStep("view", [&] { ScrollView(); });
}

void TQo_Fight::PerFrameWork() {
  RunTickStep("fighter array", [&] {
    if (MessageArrived) RebuildAllFighters();
  });
  RunTickStep("life history", [&] { ShiftLifeDeltaHistory(); });
  RunTickStep("display counters", [&] {
    AdvanceDisplayCounterA();
    AdvanceDisplayCounterB();
    AdvanceDisplayCounterC();
    AdvanceChargeCounters();
    AdvanceDisplayCounterD();
    AdvanceSkillBanner();
    AdvanceMissText();
    AdvanceTextSlots();
  });
  RunTickStep("players", [&] { UpdatePlayers(); });
  RunTickStep("computer fighters", [&] { UpdateNpcs(); });
  RunTickStep("move marks", [&] {
    if ((PlayersMoved || NpcsMoved) && BattleRuleHooks.MarkMoveRange) BattleRuleHooks.MarkMoveRange(*this);
  });
  RunTickStep("towers", [&] {
    if (BattleRuleHooks.TowersTakeAim) BattleRuleHooks.TowersTakeAim(*this);
  });
  RunTickStep("battle-ending item", [&] {
    if (BattleRuleHooks.SummonEndStep) BattleRuleHooks.SummonEndStep(*this);
  });
  RunTickStep("battle arrays", [&] {
    if (ArrayCheckFlag && (PlayersMoved || CommandTableChanged) && BattleRuleHooks.UpdateArraysStep)
      BattleRuleHooks.UpdateArraysStep(*this);
  });
  RunTickStep("target marks", [&] {
    if ((FightersChanged || PlayersMoved || NpcsMoved) && BattleRuleHooks.RecomputeTargetMarks)
      BattleRuleHooks.RecomputeTargetMarks(*this);
  });
  RunTickStep("outcome", [&] {
    if (OutcomeCheck || OutcomeRecheck || (ResultCode != 0 && WaitTimer.Elapsed() > 15000)) CheckOutcome();
  });
  RunTickStep("fighter array", [&] { RebuildAllFighters(); });
  MessageArrived = FightersChanged = OutcomeCheck = CommandTableChanged = PlayersMoved = NpcsMoved = 0;
}

// ---- display counters ------------------------------------------------------------------

void TQo_Fight::ShiftLifeDeltaHistory() {
  auto shift = [](Human& h) {
    if (h.LifeChanged == 0) return;
    std::copy_backward(h.LifeDeltaHistory.begin(), h.LifeDeltaHistory.begin() + 30, h.LifeDeltaHistory.begin() + 31);
    h.LifeDeltaHistory[0] = h.Fallen ? 0 : h.LifeDelta;
    h.LifeDelta = 0;
    if (StepTickCounter(h.LifeChanged, 30)) h.LinkState = 0;
  };
  ForPresentOfSide(Players, PlayerCount, shift);
  ForPresentOfSide(Npcs, NpcCount, shift);
}

void TQo_Fight::AdvanceDisplayCounterA() {
  ForPresentOfSide(Players, PlayerCount, [](Human& h) { StepTickCounter(h.DisplayCounterA, 30); });
}

void TQo_Fight::AdvanceDisplayCounterB() {
  ForPresentOfSide(Players, PlayerCount, [](Human& h) { StepTickCounter(h.DisplayCounterB, 30); });
}

void TQo_Fight::AdvanceDisplayCounterC() {
  ForPresentOfSide(Players, PlayerCount, [](Human& h) { StepTickCounter(h.DisplayCounterC, 30); });
}

void TQo_Fight::AdvanceDisplayCounterD() {
  ForPresentOfSide(Players, PlayerCount, [](Human& h) {
    StepTickCounter(h.DisplayCounterD, 30);
    if (h.HoldCounter != 0) {
      // The hold stays put in state 6 but still ends once it reached 30.
      if (h.HoldState != 6) ++h.HoldCounter;
      if (h.HoldCounter >= 30) h.HoldCounter = 0;
    }
  });
}

void TQo_Fight::AdvanceChargeCounters() {
  ForPresentOfSide(Players, PlayerCount, [](Human& h) {
    if (h.ChargeKind != 0 && h.ChargeAmount > 0) {
      // It also steps from 0: the charge cycles for as long as it lasts.
      if (++h.ChargeCounter >= 30) {
        h.ChargeCounter = 0;
        h.ChargeValue = 0;
      }
    }
    if (StepTickCounter(h.BurstCounter, 30)) h.BurstValue = 0;
  });
}

void TQo_Fight::AdvanceSkillBanner() {
  auto step = [](Human& h) {
    if (StepTickCounter(h.SkillBannerCounter, 30)) h.SkillBannerText.clear();
  };
  ForPresentOfSide(Players, PlayerCount, step);
  ForPresentOfSide(Npcs, NpcCount, step);
}

int32_t TQo_Fight::BounceTextY(int32_t c, int32_t y) {
  if (c >= 1 && c <= 12) return y - (13 - c) / 3;
  if (c >= 13 && c <= 22) return y + c / 7;
  if (c >= 23 && c <= 30) return y - (31 - c) / 3;
  if (c >= 31 && c <= 35) return y + 1;
  return y;
}

namespace {

// A text slot: the bounce of its offset (when it has one), then its
// counter; at the end the text is emptied.
void StepTextSlot(uint8_t& on, std::string& text, int32_t* y, int end) {
  if (on == 0) return;
  if (y) *y = TQo_Fight::BounceTextY(on, *y);
  if (StepTickCounter(on, end)) text.clear();
}

}  // namespace

void TQo_Fight::AdvanceMissText() {
  auto step = [](Human& h) { StepTextSlot(h.MissTextOn, h.MissText, &h.MissTextY, 36); };
  ForPresentOfSide(Players, PlayerCount, step);
  ForPresentOfSide(Npcs, NpcCount, step);
}

void TQo_Fight::AdvanceTextSlots() {
  ForPresentOfSide(Players, PlayerCount, [](Human& h) {
    StepTextSlot(h.InnerArtTextOn, h.InnerArtText, &h.InnerArtTextY, 55);
    StepTextSlot(h.TwinHandTextOn, h.TwinHandText, &h.TwinHandTextY, 36);
    StepTextSlot(h.SpecialArtTextOn, h.SpecialArtText, nullptr, 36);
    StepTextSlot(h.BoostTextOn, h.BoostText, &h.BoostTextY, 36);
  });
}
