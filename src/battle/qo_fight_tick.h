// What the battle's per-frame work calls of the battle rules and of the
// game around the battle. Each member is the routine of its name; an empty
// member is a rule that this build does not have yet, and the step that
// calls it goes on without it. The shell fills the members that reach above
// the battle (the server's saving flag).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

class TQo_Fight;

struct TBattleRuleHooks {
  // The move marks of an open move command follow moved fighters.
  std::function<void(TQo_Fight&)> MarkMoveRange;
  // The towers of a headquarters battle pick their targets.
  std::function<void(TQo_Fight&)> TowersTakeAim;
  // The battle-ending item's counter (sets the result 6 at 8).
  std::function<void(TQo_Fight&)> SummonEndStep;
  // The battle arrays are checked again.
  std::function<void(TQo_Fight&)> UpdateArraysStep;
  // The targeting marks (OnSelectedCell, Targetable) of all fighters.
  std::function<void(TQo_Fight&)> RecomputeTargetMarks;
  // The field objects near the core (battle zones).
  std::function<void(TQo_Fight&)> MarkObjectsNearCore;
  // The traps of the cell go off for a fighter of the camp.
  std::function<void(TQo_Fight&, int32_t row, int32_t col, uint8_t camp)> TriggerTraps;
  // The tall field objects that hide the own fighter.
  std::function<void(TQo_Fight&)> MarkObjectsToSeeThrough;
  // Automatic fighting of the side-2 fighter in the slot: a fleeing fighter
  // on an escape cell leaves; the random act gate; one decision.
  std::function<void(TQo_Fight&, int32_t slot)> CheckFled;
  std::function<bool(TQo_Fight&, int32_t slot)> MayActNow;
  std::function<void(TQo_Fight&, int32_t slot)> DriveFighter;
  // The command routines the own fighter's queued and continuous commands run.
  std::function<void(TQo_Fight&, bool repeat)> AttackCommand;
  std::function<void(TQo_Fight&)> ChooseListEntry;
  std::function<void(TQo_Fight&)> ActOnClickedCell;
  std::function<void(TQo_Fight&)> ResetCommandMarks;
  // A fallen fighter leaves its battle array and its formation.
  std::function<void(TQo_Fight&, int32_t index)> ClearArrayPlacement;
  std::function<void(TQo_Fight&, int32_t index)> LeaveFormation;
  // The name of a martial skill (skill id, owner 0) for the skill banner.
  std::function<std::string(int32_t skillId)> SkillName;
  // The own role's automatic school charge runs.
  std::function<bool()> AutoChargeOn;
  // The server is saving (between the system texts of its save).
  std::function<bool()> ServerSaving;
  // The link to the game server is up; empty: the connection's own state.
  std::function<bool()> LinkUp;
  // The command checks: the assistant's notes-off switch (state refusals
  // are then silent) and the slow effect of item 27173 (it halves the
  // lightness art's range).
  std::function<bool()> AssistantNotesOff;
  std::function<bool()> SlowEffectOn;
  // Keeps the own fighter's move range from before the halving of item
  // 27173 (given back when the item comes off).
  std::function<void(uint8_t range)> KeepMoveRange;
  // What the commands reach above the battle or in rules built elsewhere:
  // the battle panel windows (1 the first, 2 the second, 3 the third, 5 the
  // fifth) pressed at the cursor, a side-2 fighter's behaviour record made
  // again (into BehaviourRecs), and the own battle array withdrawn.
  std::function<void(int32_t window, int32_t x, int32_t y)> PressPanelWindow;
  std::function<void(TQo_Fight&, int32_t slot)> InitFighterAi;
  std::function<void(TQo_Fight&)> WithdrawOwnArray;
  // The headquarters' sacred beast of record 1..8: true when it is present,
  // with its level (1..5) and the figure code it shows.
  std::function<bool(int32_t record, uint8_t& level, int32_t& figure)> SacredBeast;
  // The frame timer's rate (whole frames a second) and the weight of the
  // own player-made skill of the id (ids above 10000), which the time of a
  // skill's effect takes; empty: rate 0, weight 0.
  std::function<int32_t()> FrameRate;
  std::function<int32_t(int32_t madeId)> OwnMadeSkillWeight;
};

// Filled at start-up; tests set the members they need.
extern TBattleRuleHooks BattleRuleHooks;
// The hooks with the battle object's own command routines filled in
// (AttackCommand, ChooseListEntry, ActOnClickedCell, ResetCommandMarks,
// SummonEndStep, MarkMoveRange); BattleRuleHooks starts as these.
TBattleRuleHooks BattleCommandHooks();

// The link to the game server is up (BattleRuleHooks.LinkUp, else the
// connection's own state).
bool BattleLinkUp();
