// The requests of battle loading reports (0xD2, 0xD9, 0xDA, 0xDB, 0xE3, 0xE7, 0xEE); battle
// commands: walks, actions, arrays, pick-up, escape, results; battle action requests (0xD7 and the
// mode-15 and mode-19 forms) (defined in msgsender_battle.cpp).
#pragma once
#include <cstdint>
#include <span>

#include "protocol/requests/sender.h"

// ---- battle loading reports (0xD2, 0xD9, 0xDA, 0xDB, 0xE3, 0xE7, 0xEE) ----
// One cell of a battle report: row, column.
struct BattleCellRef {
  uint8_t Row = 0, Col = 0;
};

// One side-2 fighter of the roster report: its id and its cell.
struct BattleRosterRef {
  int32_t FighterId = 0;
  uint8_t Row = 0, Col = 0;
};

// 0xD2: the battle number (zero-extended to 32 bits) and the grid's cell count per line.
void SendBattleGridReport(Tqm_MsgSender& sender, uint16_t battleNumber, uint8_t cellsPerLine);
// 0xD9: the battle number and the listed cells (at most 63,001).
void SendBattleCellReport(Tqm_MsgSender& sender, uint16_t battleNumber, std::span<const BattleCellRef> cells);
// 0xDA: the count (u16) and, per side-2 fighter, its id and cell.
void SendBattleRosterReport(Tqm_MsgSender& sender, std::span<const BattleRosterRef> fighters);
void SendBattleLoadReport(Tqm_MsgSender& sender, uint8_t load);  // 0xDB
// 0xE3: a fighter's id, cell and facing.
void SendBattlePositionReport(Tqm_MsgSender& sender, int32_t fighterId, uint8_t row, uint8_t col, uint8_t facing);
void SendBattleFacingReport(Tqm_MsgSender& sender, int32_t fighterId, uint8_t facing);  // 0xE7
void SendBattleReadyReport(Tqm_MsgSender& sender);                                      // 0xEE
// 0xD8 (an action lands) and 0xDF (a further beat): the hit list of an
// action: the acting fighter's id, the count and the hit fighters' ids
// (each already combined with the battle's keys), then a serial.
void SendBattleHitList(Tqm_MsgSender& sender, uint8_t kind, uint32_t actor, uint8_t count, std::span<const uint32_t> targets);

// ---- battle commands: walks, actions, arrays, pick-up, escape, results ----
// 0xD3: the own walk's target cell, the tick, then the move mode when not 0.
void SendBattleWalk(Tqm_MsgSender& sender, uint8_t row, uint8_t col, uint32_t tick, uint8_t moveMode);
// 0xD4: a driven side-2 fighter's walk: its id, destination, the tick,
// then its jump byte when not 0.
void SendBattleNpcWalk(Tqm_MsgSender& sender, int32_t fighterId, uint8_t destRow, uint8_t destCol, uint32_t tick, uint8_t moveExtra);
// 0xD1 0x09: a walk of battle mode 19: the fighter's id, cell (16 bits
// each) and facing.
void SendWorldBattleStep(Tqm_MsgSender& sender, int32_t fighterId, uint16_t row, uint16_t col, uint8_t facing);
// 0xD1 0x0C: the own fighter of battle mode 19 stands on its new cell (16
// bits each).
void SendWorldBattleArrival(Tqm_MsgSender& sender, uint16_t row, uint16_t col);
void SendBattleCampReport(Tqm_MsgSender& sender, int32_t fighterId, uint8_t camp);        // 0xD6
void SendBattleActionCode(Tqm_MsgSender& sender, int32_t fighterId, uint8_t actionCode);  // 0xDE: id, code, serial
void SendBattleAutoFightOff(Tqm_MsgSender& sender);                                       // 0xE2
void SendBattlePickUp(Tqm_MsgSender& sender, uint8_t row, uint8_t col);                   // 0xE4
// 0xE5 or 0xE6: the result code as the caller keyed it, a serial, and
// the outcome's check word (by which the server knows the report as this
// battle's and this character's); other kinds raise a range error.
void SendBattleResult(Tqm_MsgSender& sender, uint8_t kind, uint8_t keyedCode, uint16_t checkWord);
// 0xE8: the state byte, then the ids of the array's members (at most 250).
void SendBattleArrayWorking(Tqm_MsgSender& sender, uint8_t state, std::span<const int32_t> members);
void SendBattlePlacedArray(Tqm_MsgSender& sender, int32_t placedArray);  // 0xEC
void SendBattleLagReport(Tqm_MsgSender& sender, uint8_t lagPeak);        // 0xED
void SendBattleEscape(Tqm_MsgSender& sender);                            // 0xF9
// 0xEC: the own formation switched (formation id, then the byte 1; id 0
// switches it off).
void SendBattleFormation(Tqm_MsgSender& sender, int32_t formationId);
// The field objects and areas of the headquarters and mode-8 battles:
// 0xF1 the object and the fighter it hit (target 0: none; then only the
// id and the serial go), 0xF2 the objects an attack takes (a fighter's
// id, then the object ids; at most 1501), 0xF2 in its cell form (the own
// id, then the hit area's column and row as words), 0xF3 an object's
// three marks (bare: the code alone), 0xF6 the areas an attack takes (at
// most 6).
void SendBattleObjectHit(Tqm_MsgSender& sender, int32_t objectId, int32_t targetId);
void SendBattleObjectTargets(Tqm_MsgSender& sender, int32_t fighterId, std::span<const int32_t> objectIds);
void SendBattleAreaCell(Tqm_MsgSender& sender, int32_t fighterId, uint16_t col, uint16_t row);
void SendBattleObjectMarks(Tqm_MsgSender& sender, int32_t objectId, uint8_t markA, uint8_t markB, uint8_t markC);
void SendBattleObjectMarksBare(Tqm_MsgSender& sender);
void SendBattleAreaTargets(Tqm_MsgSender& sender, int32_t fighterId, std::span<const int32_t> areaIds);

// ---- battle action requests (0xD7 and the mode-15 and mode-19 forms) -----
// The 0xD7 payload: the acting fighter's id, its action kind and level,
// the effect id and kind, the target cell, the aimed cell (already keyed
// by the caller where the rule asks it), the facing, the reserved item
// (id, word, state), then a serial and the effect level.
struct BattleActionFields {
  int32_t FighterId = 0;
  uint8_t ActionKind = 0, ActionLevel = 0;
  int32_t EffectId = 0;
  uint8_t EffectKind = 0;
  uint8_t TargetRow = 0, TargetCol = 0;
  uint8_t AimRow = 0, AimCol = 0;
  uint8_t Direction = 0;
  uint16_t ItemId = 0, ItemWord = 0;
  uint8_t ItemState = 0;
  uint16_t EffectLevel = 0;
};

void SendBattleAction(Tqm_MsgSender& sender, const BattleActionFields& a);  // 0xD7, 27 bytes
// 0x9B 0x26: the siege strike of battle mode 15 at the target cell.
void SendSiegeStrike(Tqm_MsgSender& sender, uint8_t targetRow, uint8_t targetCol);
// 0xD1 0x0A: a war-mode action of battle mode 19: id, area cell (16 bits
// each), facing.
void SendWorldBattleWarAction(Tqm_MsgSender& sender, int32_t fighterId, uint16_t areaRow, uint16_t areaCol, uint8_t facing);
// 0xD1 0x07: a martial art of battle mode 19: id, the art (effect id div
// 100), target and area cells (16 bits each).
void SendWorldBattleArt(Tqm_MsgSender& sender, int32_t fighterId, uint16_t art, uint16_t targetRow, uint16_t targetCol, uint16_t areaRow,
                        uint16_t areaCol);
// 0xD1 0x06: the option (1..6) of the chosen war skill of battle mode 19,
// its id and the own character's id.
void SendWarSkillOption(Tqm_MsgSender& sender, uint8_t option, uint16_t optionId, uint32_t ownId);
// 0xD1 0x0E: the minimap zone clicked in battle mode 19 (4 z - 3 .. 4 z).
void SendMinimapZone(Tqm_MsgSender& sender, uint8_t value);
// The battle commands' own requests: the zone art of battle mode 15 from
// the own cell (0x9B 0x23 row col), its hidden weapon (0x9B 0x25), the
// exit of battle mode 13 (0x9B 0x1B), a weapon's pill effect 1..4 (0x31
// 0x73 n) and a school weapon's (0x31 0x37 n), the setting of battle mode
// 26 (0x31 0x97 value) and its gate (0x31 0x98).
void SendZoneArt(Tqm_MsgSender& sender, uint8_t row, uint8_t col);
void SendZoneHiddenWeapon(Tqm_MsgSender& sender);
void SendZoneExit(Tqm_MsgSender& sender);
void SendBattlePillEffect(Tqm_MsgSender& sender, uint8_t effect);
void SendBattleSchoolPillEffect(Tqm_MsgSender& sender, uint8_t effect);
void SendBattlePeaceChoice(Tqm_MsgSender& sender, uint8_t value);
void SendBattleGateRequest(Tqm_MsgSender& sender);
