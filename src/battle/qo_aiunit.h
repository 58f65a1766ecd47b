// The automatic fighting of the side-2 fighters: one decision per fighter
// whose gauge is full (rest, act on a target, approach it or wander), sent
// to the server as an ordinary battle command; the behaviour records that
// parameterise it; the substitute that stands in for a player whose
// automatic fighting is on; and the fighters put to flight.
//
// Every routine takes the battle object and a side-2 slot 0..249; a slot
// outside that raises "invalid index" before any record is touched. Random
// numbers come from the program's one random source (platform::Random), in
// the order the routines describe, so a seeded source repeats a decision.
#pragma once
#include <cstdint>

class TQo_Fight;

namespace Qo_AiUnit {

// ---- the cycle (qo_aiunit.cpp) ------------------------------------------------------------
// One decision for the side-2 fighter in the slot (called by the per-frame
// work for a standing fighter it lets act): who decides, the life rule, a
// full gauge, the random gate, the rest tests, the target and then the
// action, the approach or wandering.
void DriveFighter(TQo_Fight& f, int32_t slot);
// The random gate: the fighter acts in this frame with probability 2/N (N
// by battle mode and kind, else NpcCount div 10 + 5).
bool MayActNow(TQo_Fight& f, int32_t slot);
// The own substitute rests while the own fighter is not confused; a
// confused owner's substitute rests now and then by the owner's life.
bool SubstituteWantsRest(TQo_Fight& f, int32_t slot);
// Every other fighter rests now and then by its life (more often in
// behaviour mode 3); never while bleeding or hurt inside.
bool WantsRest(TQo_Fight& f, int32_t slot);
// The rest command (0xDE with action code 9).
void Rest(TQo_Fight& f, int32_t slot);

// ---- target choice (qo_aiunit.cpp) ---------------------------------------------------------
// A turn of decisions of the side-2 fighters: while it is open, the
// ordinary target choice looks the enemies up in an index of the
// AllFighters entries by cells instead of going over every entry, with the
// same outcome. The index is made at the turn's first such choice and again
// after RebuildAllFighters; nothing else may change the entries while the
// turn is open (the per-frame work of side 2 opens one around its fighters).
class TurnScope {
 public:
  explicit TurnScope(TQo_Fight& f);
  ~TurnScope();
  TurnScope(const TurnScope&) = delete;
  TurnScope& operator=(const TurnScope&) = delete;

 private:
  TQo_Fight& f_;
  bool wasOpen_;
};
// The AllFighters index the fighter goes for, -1 none; d receives the
// distance the choice was made at. May write TargetSlot, TargetPart and
// HoldsAction.
int32_t ChooseTarget(TQo_Fight& f, int32_t slot, int32_t& d);

// ---- the action (qo_aiunit_action.cpp) -----------------------------------------------------
// With the target t (of the fighter's TargetPart) at distance d: act on it
// (0xD7) when it is in reach, else approach it.
void DecideAction(TQo_Fight& f, int32_t slot, int32_t t, int32_t& d);
// Fills BehaviourRecs[slot] from the defaults, the fighter's NPC record and
// the rules by battle mode, kind and behaviour mode (MercenaryOrder, which
// some rules set). Callers copy the record into the fighter's Behaviour.
void InitFighterAi(TQo_Fight& f, int32_t slot);

// ---- movement, flight and the substitute (qo_aiunit_move.cpp) ------------------------------
// A fighter without a target walks a random step (unless it never walks).
void Wander(TQo_Fight& f, int32_t slot);
// A fleeing fighter (kinds 40116..40122) goes for its escape cell: found
// is set and (row, col) replaced.
void FleeDestination(TQo_Fight& f, int32_t slot, bool& found, int32_t& row, int32_t& col);
// A fleeing fighter without an owner standing on an escape cell leaves the
// battle with a line in the message log.
void CheckFled(TQo_Fight& f, int32_t slot);
// A side-2 fighter of the substitute kind links to its owner.
void AttachSubstitute(TQo_Fight& f, int32_t slot);
// The substitute leaves: the own fighter takes its place again.
void ReleaseSubstitute(TQo_Fight& f, int32_t slot);
// The player's substitute follows the player's move (player slot).
void SubstituteFollowOwner(TQo_Fight& f, int32_t playerSlot);
// The hidden own fighter jumps to its substitute's cell.
void CopySubstituteToOwn(TQo_Fight& f, int32_t slot);
// A click on the field ends the own automatic fighting (not while confused).
void CancelAutoFight(TQo_Fight& f);

// The substitute's kind.
inline constexpr int32_t kSubstituteKind = 38179;

}  // namespace Qo_AiUnit
