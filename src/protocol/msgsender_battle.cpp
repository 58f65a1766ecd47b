// The battle loading reports (what the client tells the server once the
// battle field is prepared) and the battle commands: walks, action codes,
// battle arrays, pick-up, escape and the result reports.
#include <stdexcept>

#include "protocol/qm_msgsender.h"
#include "protocol/requests/battle.h"

void SendBattleGridReport(Tqm_MsgSender& sender, uint16_t battleNumber, uint8_t cellsPerLine) {
  // The battle number goes out through Long here but through Word in SendBattleCellReport, so the
  // two openings must not be merged into one helper.
  sender.Send(Tqm_MsgText(0xD2).Long(battleNumber).Byte(cellsPerLine));  // 0xD2
}

void SendBattleCellReport(Tqm_MsgSender& sender, uint16_t battleNumber, std::span<const BattleCellRef> cells) {
  // The limit is 63001 cells. It is tested before the message is built, so an oversized list sends
  // nothing at all.
  if (cells.size() > 251u * 251u) throw std::range_error("too many cells for the cell report");
  Tqm_MsgText m(0xD9);
  m.Word(battleNumber);
  // No count is written: the row and column pairs run to the end of the message. An empty list
  // leaves the battle number alone.
  for (const BattleCellRef& c : cells) m.Byte(c.Row).Byte(c.Col);
  sender.Send(m);
}

void SendBattleRosterReport(Tqm_MsgSender& sender, std::span<const BattleRosterRef> fighters) {
  if (fighters.size() > 500) throw std::range_error("too many fighters for the roster report");
  Tqm_MsgText m(0xDA);
  // Unlike the cell report, this one states its count ahead of the entries. The limit of 500 above
  // keeps that count well inside a 16-bit word.
  m.Word(static_cast<int64_t>(fighters.size()));
  for (const BattleRosterRef& f : fighters) m.Int(f.FighterId).Byte(f.Row).Byte(f.Col);
  sender.Send(m);
}

void SendBattleLoadReport(Tqm_MsgSender& sender, uint8_t load) { sender.Send(Tqm_MsgText(0xDB).Byte(load)); }

void SendBattlePositionReport(Tqm_MsgSender& sender, int32_t fighterId, uint8_t row, uint8_t col, uint8_t facing) {
  sender.Send(Tqm_MsgText(0xE3).Int(fighterId).Byte(row).Byte(col).Byte(facing));
}

void SendBattleFacingReport(Tqm_MsgSender& sender, int32_t fighterId, uint8_t facing) {
  sender.Send(Tqm_MsgText(0xE7).Int(fighterId).Byte(facing));
}

void SendBattleReadyReport(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0xEE)); }

void SendBattleHitList(Tqm_MsgSender& sender, uint8_t kind, uint32_t actor, uint8_t count, std::span<const uint32_t> targets) {
  // The kind is itself the message code. One other than these two is dropped silently, whereas
  // SendBattleResult throws for a wrong kind.
  if (kind != 0xD8 && kind != 0xDF) return;
  Tqm_MsgText m(kind);  // 0xD8, 0xDF
  // count is written as the caller gives it; the loop below goes by the span and sends every
  // target in it, whatever count says.
  m.Long(actor).Byte(count);
  for (uint32_t t : targets) m.Long(t);
  // The serial closes the message, behind the targets. SendBattleObjectTargets and
  // SendBattleAreaTargets put theirs ahead of the ids.
  sender.Send(m.Serial(sender));
}

void SendBattleWalk(Tqm_MsgSender& sender, uint8_t row, uint8_t col, uint32_t tick, uint8_t moveMode) {
  Tqm_MsgText m(0xD3);
  m.Byte(row).Byte(col).Long(tick);
  // Mode 0 is expressed by leaving the byte out, so the message then ends with the tick; mode 2
  // would add one byte 2 behind it.
  if (moveMode != 0) m.Byte(moveMode);
  sender.Send(m);
}

void SendBattleNpcWalk(Tqm_MsgSender& sender, int32_t fighterId, uint8_t destRow, uint8_t destCol, uint32_t tick,
                       uint8_t moveExtra) {
  Tqm_MsgText m(0xD4);
  m.Int(fighterId).Byte(destRow).Byte(destCol).Long(tick);
  // As in SendBattleWalk, a zero is not sent, and the message ends with the tick.
  if (moveExtra != 0) m.Byte(moveExtra);
  sender.Send(m);
}

void SendWorldBattleStep(Tqm_MsgSender& sender, int32_t fighterId, uint16_t row, uint16_t col, uint8_t facing) {
  // The world battle messages share code 0xD1 and are told apart by the byte that follows it. Rows
  // and columns are words in them, while the walks of the ordinary battle use bytes.
  sender.Send(Tqm_MsgText(0xD1).Byte(0x09).Int(fighterId).Word(row).Word(col).Byte(facing));
}

void SendWorldBattleArrival(Tqm_MsgSender& sender, uint16_t row, uint16_t col) {
  sender.Send(Tqm_MsgText(0xD1).Byte(0x0C).Word(row).Word(col));
}

void SendBattleCampReport(Tqm_MsgSender& sender, int32_t fighterId, uint8_t camp) {
  sender.Send(Tqm_MsgText(0xD6).Int(fighterId).Byte(camp));
}

void SendBattleActionCode(Tqm_MsgSender& sender, int32_t fighterId, uint8_t actionCode) {
  sender.Send(Tqm_MsgText(0xDE).Int(fighterId).Byte(actionCode).Serial(sender));
}

void SendBattleAutoFightOff(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0xE2)); }

void SendBattlePickUp(Tqm_MsgSender& sender, uint8_t row, uint8_t col) { sender.Send(Tqm_MsgText(0xE4).Byte(row).Byte(col)); }

void SendBattleResult(Tqm_MsgSender& sender, uint8_t kind, uint8_t keyedCode, uint16_t checkWord) {
  // Throws before anything is built or sent, as the kind becomes the message code itself.
  if (kind != 0xE5 && kind != 0xE6) throw std::out_of_range("not a battle result kind");
  // The serial stands between the code byte and the check word, not at the end; the order of the
  // calls is the order of the fields.
  sender.Send(Tqm_MsgText(kind).Byte(keyedCode).Serial(sender).Word(checkWord));
}

void SendBattleArrayWorking(Tqm_MsgSender& sender, uint8_t state, std::span<const int32_t> members) {
  // Exactly 250 members still pass. The message carries no count, only the state and then the ids,
  // so an empty list sends the state alone.
  if (members.size() > 250) throw std::out_of_range("too many array members");
  Tqm_MsgText m(0xE8);
  m.Byte(state);
  for (const int32_t id : members) m.Int(id);
  sender.Send(m);
}

void SendBattlePlacedArray(Tqm_MsgSender& sender, int32_t placedArray) { sender.Send(Tqm_MsgText(0xEC).Int(placedArray)); }

// Uses the same code as SendBattlePlacedArray with an id in the same place; the trailing byte 1 is
// what marks the id as a formation.
void SendBattleFormation(Tqm_MsgSender& sender, int32_t formationId) { sender.Send(Tqm_MsgText(0xEC).Int(formationId).Byte(1)); }

void SendBattleObjectHit(Tqm_MsgSender& sender, int32_t objectId, int32_t targetId) {
  Tqm_MsgText m(0xF1);
  m.Int(objectId).Serial(sender);
  // Target 0 means no target: the field is omitted and the message ends with the serial.
  if (targetId != 0) m.Int(targetId);
  sender.Send(m);
}

void SendBattleObjectTargets(Tqm_MsgSender& sender, int32_t fighterId, std::span<const int32_t> objectIds) {
  // 1501 ids are accepted and 1502 throw.
  if (objectIds.size() > 1501) throw std::out_of_range("too many field objects");
  Tqm_MsgText m(0xF2);
  m.Int(fighterId).Serial(sender);
  for (const int32_t id : objectIds) m.Int(id);
  sender.Send(m);
}

void SendBattleAreaCell(Tqm_MsgSender& sender, int32_t fighterId, uint16_t col, uint16_t row) {
  // Opens just like SendBattleObjectTargets, with the same code, the fighter and the serial, but
  // goes on with one cell instead of object ids. The column comes before the row here, the reverse
  // of the other cell messages of the battle, both in the parameters and in the message.
  sender.Send(Tqm_MsgText(0xF2).Int(fighterId).Serial(sender).Word(col).Word(row));
}

void SendBattleObjectMarks(Tqm_MsgSender& sender, int32_t objectId, uint8_t markA, uint8_t markB, uint8_t markC) {
  sender.Send(Tqm_MsgText(0xF3).Int(objectId).Byte(markA).Byte(markB).Byte(markC));
}

// The same code as SendBattleObjectMarks, sent without the object and its marks.
void SendBattleObjectMarksBare(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0xF3)); }

void SendBattleAreaTargets(Tqm_MsgSender& sender, int32_t fighterId, std::span<const int32_t> areaIds) {
  // Up to six ids follow the serial, without a count. An empty list is allowed and sends the
  // fighter and the serial only.
  if (areaIds.size() > 6) throw std::out_of_range("too many areas");
  Tqm_MsgText m(0xF6);
  m.Int(fighterId).Serial(sender);
  for (const int32_t id : areaIds) m.Int(id);
  sender.Send(m);
}

void SendBattleLagReport(Tqm_MsgSender& sender, uint8_t lagPeak) { sender.Send(Tqm_MsgText(0xED).Byte(lagPeak)); }

void SendBattleEscape(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0xF9)); }

void SendBattleAction(Tqm_MsgSender& sender, const BattleActionFields& a) {
  Tqm_MsgText m(0xD7);
  // The chain over these three lines fixes the field order of the message, which is independent of
  // the order in the struct. The target cell goes ahead of the aim cell, and the effect's level is
  // split off from its id and kind: it comes last, behind the serial.
  m.Int(a.FighterId).Byte(a.ActionKind).Byte(a.ActionLevel).Int(a.EffectId).Byte(a.EffectKind);
  m.Byte(a.TargetRow).Byte(a.TargetCol).Byte(a.AimRow).Byte(a.AimCol).Byte(a.Direction);
  m.Word(a.ItemId).Word(a.ItemWord).Byte(a.ItemState).Serial(sender).Word(a.EffectLevel);
  sender.Send(m);
}

void SendSiegeStrike(Tqm_MsgSender& sender, uint8_t targetRow, uint8_t targetCol) {
  // The 0x9B requests of the battle write what selects the request as the first byte after the
  // code: 0x26 here, 0x23, 0x25 and 0x1B in the zone requests below.
  sender.Send(Tqm_MsgText(0x9B).Byte(0x26).Byte(targetRow).Byte(targetCol));
}

void SendWorldBattleWarAction(Tqm_MsgSender& sender, int32_t fighterId, uint16_t areaRow, uint16_t areaCol, uint8_t facing) {
  sender.Send(Tqm_MsgText(0xD1).Byte(0x0A).Int(fighterId).Word(areaRow).Word(areaCol).Byte(facing));
}

void SendWorldBattleArt(Tqm_MsgSender& sender, int32_t fighterId, uint16_t art, uint16_t targetRow, uint16_t targetCol,
                        uint16_t areaRow, uint16_t areaCol) {
  // The target cell is sent ahead of the area cell. All four are words of the same type, so the
  // compiler does not notice a swapped pair.
  sender.Send(Tqm_MsgText(0xD1).Byte(0x07).Int(fighterId).Word(art).Word(targetRow).Word(targetCol).Word(areaRow).Word(
      areaCol));
}

void SendWarSkillOption(Tqm_MsgSender& sender, uint8_t option, uint16_t optionId, uint32_t ownId) {  // 0xD1 0x06
  sender.Send(Tqm_MsgText(0xD1, 0x06).Byte(option).Word(optionId).DWord(ownId));
}

void SendMinimapZone(Tqm_MsgSender& sender, uint8_t value) { sender.Send(Tqm_MsgText(0xD1, 0x0E).Byte(value)); }  // 0xD1 0x0E

void SendZoneArt(Tqm_MsgSender& sender, uint8_t row, uint8_t col) { sender.Send(Tqm_MsgText(0x9B).Byte(0x23).Byte(row).Byte(col)); }
void SendZoneHiddenWeapon(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x9B).Byte(0x25)); }
void SendZoneExit(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x9B).Byte(0x1B)); }
// Differs from SendBattleSchoolPillEffect only in the sub-code, 0x73 against 0x37, which are
// easily mistaken for each other.
void SendBattlePillEffect(Tqm_MsgSender& sender, uint8_t effect) { sender.Send(Tqm_MsgText(0x31, 0x73).Byte(effect)); }
void SendBattleSchoolPillEffect(Tqm_MsgSender& sender, uint8_t effect) { sender.Send(Tqm_MsgText(0x31, 0x37).Byte(effect)); }
void SendBattlePeaceChoice(Tqm_MsgSender& sender, uint8_t value) { sender.Send(Tqm_MsgText(0x31, 0x97).Byte(value)); }
void SendBattleGateRequest(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x98)); }
