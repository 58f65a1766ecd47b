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

// Builds and sends the kind's command; false for a kind it does not own.
bool SendBattleFieldCommand(TQo_Fight& f, Tqm_MsgSender& sender, uint8_t kind, uint8_t sub, int32_t arg);
