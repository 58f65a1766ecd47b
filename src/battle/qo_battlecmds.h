// The battle commands that are not attacks nor loading reports: walks,
// action codes, camps, battle arrays, pick-up, lag, escape and the result
// reports (kinds 0xD3, 0xD4, 0xD6, 0xDE, 0xE2, 0xE4, 0xE5, 0xE6, 0xE8,
// 0xEC, 0xED, 0xF9), reached through SendBattleCommand.
#pragma once
#include <cstdint>

class TQo_Fight;
class Tqm_MsgSender;

// The own role's scene-battle flag is on and the battle mode is not 11: the
// own fighter's commands wait for the server's turn mark (TurnGranted).
bool IsFlaggedSceneBattle();
// The own fighter's wait, raised to 1 by the turn mark, goes back to the
// saved wait before a command of the turn (flagged scene battles only).
void RestoreOwnWait(TQo_Fight& f);
// Outside a flagged scene battle, or while the own fighter holds the turn mark.
bool OwnTurnAllows(const TQo_Fight& f);
// The own character's id that the battle's field keys are made from (the
// own fighter's id while no own character is on the map).
int32_t BattleKeyOwnId(const TQo_Fight& f);
// The own fighter is the own character, a player, with a firearm timer
// running (its running byte 1).
bool OwnFirearmRunning(const TQo_Fight& f);
// The same with any firearm timer, running or not.
bool OwnHasShotTimer(const TQo_Fight& f);

// The pace of the own fighter's attacks and the firearm shots, kept for the
// program's run (a new battle does not reset them). Times are the frame
// clock's milliseconds.
struct TBattleAttackPace {
  bool Stamped = false;          // an action request has passed the pace
  uint32_t AttackStamp = 0;      // when it did
  uint32_t AttackCheckTime = 0;  // when the last action request reached the pace check
  uint8_t AttackThrottled = 0;   // the last action request was held back
  int32_t CurrentArtInterval = 0;  // base interval (ms) of the own current martial art
  int32_t ShotCounter = 0;       // firearm shots since the last reload
};
// Lives as long as the program; tests keep and set it with the globals guard.
extern TBattleAttackPace BattleAttackPace;

// The action request 0xD7 (sub 0 the own fighter, 1 the driven side-2
// fighter in slot arg) and its battle-mode-15 and -19 forms.
void SendBattleActionRequest(TQo_Fight& f, Tqm_MsgSender& sender, uint8_t sub, int32_t arg);
// The hit list of an action: 0xD8 when it lands, 0xDF on a further beat.
void SendBattleHitReport(TQo_Fight& f, Tqm_MsgSender& sender, uint8_t kind, uint8_t sub, int32_t arg);

// Builds and sends the kind's command; false for a kind it does not own.
bool SendBattleFieldCommand(TQo_Fight& f, Tqm_MsgSender& sender, uint8_t kind, uint8_t sub, int32_t arg);
