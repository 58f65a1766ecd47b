// The battle loading reports (what the client tells the server once the
// battle field is prepared) and the battle commands: walks, action codes,
// battle arrays, pick-up, escape and the result reports.
#include <stdexcept>

#include "protocol/qm_msgsender.h"

void Tqm_MsgSender::SendBattleGridReport(uint16_t battleNumber, uint8_t cellsPerLine) {
  Send(Tqm_MsgText(0xD2).Long(battleNumber).Byte(cellsPerLine));  // 0xD2
}

void Tqm_MsgSender::SendBattleCellReport(uint16_t battleNumber, std::span<const BattleCellRef> cells) {
  if (cells.size() > 251u * 251u) throw std::range_error("too many cells for the cell report");
  Tqm_MsgText m(0xD9);
  m.Word(battleNumber);
  for (const BattleCellRef& c : cells) m.Byte(c.Row).Byte(c.Col);
  Send(m);
}

void Tqm_MsgSender::SendBattleRosterReport(std::span<const BattleRosterRef> fighters) {
  if (fighters.size() > 500) throw std::range_error("too many fighters for the roster report");
  Tqm_MsgText m(0xDA);
  m.Word(static_cast<int64_t>(fighters.size()));
  for (const BattleRosterRef& f : fighters) m.Int(f.FighterId).Byte(f.Row).Byte(f.Col);
  Send(m);
}

void Tqm_MsgSender::SendBattleLoadReport(uint8_t load) { Send(Tqm_MsgText(0xDB).Byte(load)); }

void Tqm_MsgSender::SendBattlePositionReport(int32_t fighterId, uint8_t row, uint8_t col, uint8_t facing) {
  Send(Tqm_MsgText(0xE3).Int(fighterId).Byte(row).Byte(col).Byte(facing));
}

void Tqm_MsgSender::SendBattleFacingReport(int32_t fighterId, uint8_t facing) {
  Send(Tqm_MsgText(0xE7).Int(fighterId).Byte(facing));
}

void Tqm_MsgSender::SendBattleReadyReport() { Send(Tqm_MsgText(0xEE)); }

void Tqm_MsgSender::SendBattleHitList(uint8_t kind, uint32_t actor, uint8_t count, std::span<const uint32_t> targets) {
  if (kind != 0xD8 && kind != 0xDF) return;
  Tqm_MsgText m(kind);  // 0xD8, 0xDF
  m.Long(actor).Byte(count);
  for (uint32_t t : targets) m.Long(t);
  Send(m.Serial(*this));
}

void Tqm_MsgSender::SendBattleWalk(uint8_t row, uint8_t col, uint32_t tick, uint8_t moveMode) {
  Tqm_MsgText m(0xD3);
  m.Byte(row).Byte(col).Long(tick);
  if (moveMode != 0) m.Byte(moveMode);
  Send(m);
}

void Tqm_MsgSender::SendBattleNpcWalk(int32_t fighterId, uint8_t destRow, uint8_t destCol, uint32_t tick,
                                      uint8_t moveExtra) {
  Tqm_MsgText m(0xD4);
  m.Int(fighterId).Byte(destRow).Byte(destCol).Long(tick);
  if (moveExtra != 0) m.Byte(moveExtra);
  Send(m);
}

void Tqm_MsgSender::SendWorldBattleStep(int32_t fighterId, uint16_t row, uint16_t col, uint8_t facing) {
  Send(Tqm_MsgText(0xD1).Byte(0x09).Int(fighterId).Word(row).Word(col).Byte(facing));
}

void Tqm_MsgSender::SendBattleCampReport(int32_t fighterId, uint8_t camp) {
  Send(Tqm_MsgText(0xD6).Int(fighterId).Byte(camp));
}

void Tqm_MsgSender::SendBattleActionCode(int32_t fighterId, uint8_t actionCode) {
  Send(Tqm_MsgText(0xDE).Int(fighterId).Byte(actionCode).Serial(*this));
}

void Tqm_MsgSender::SendBattleAutoFightOff() { Send(Tqm_MsgText(0xE2)); }

void Tqm_MsgSender::SendBattlePickUp(uint8_t row, uint8_t col) { Send(Tqm_MsgText(0xE4).Byte(row).Byte(col)); }

void Tqm_MsgSender::SendBattleResult(uint8_t kind, uint8_t keyedCode, uint16_t checkWord) {
  if (kind != 0xE5 && kind != 0xE6) throw std::out_of_range("not a battle result kind");
  Send(Tqm_MsgText(kind).Byte(keyedCode).Serial(*this).Word(checkWord));
}

void Tqm_MsgSender::SendBattleArrayWorking(uint8_t state, std::span<const int32_t> members) {
  if (members.size() > 250) throw std::out_of_range("too many array members");
  Tqm_MsgText m(0xE8);
  m.Byte(state);
  for (const int32_t id : members) m.Int(id);
  Send(m);
}

void Tqm_MsgSender::SendBattlePlacedArray(int32_t placedArray) { Send(Tqm_MsgText(0xEC).Int(placedArray)); }

void Tqm_MsgSender::SendBattleFormation(int32_t formationId) { Send(Tqm_MsgText(0xEC).Int(formationId).Byte(1)); }

void Tqm_MsgSender::SendBattleObjectHit(int32_t objectId, int32_t targetId) {
  Tqm_MsgText m(0xF1);
  m.Int(objectId).Serial(*this);
  if (targetId != 0) m.Int(targetId);
  Send(m);
}

void Tqm_MsgSender::SendBattleObjectTargets(int32_t fighterId, std::span<const int32_t> objectIds) {
  if (objectIds.size() > 1501) throw std::out_of_range("too many field objects");
  Tqm_MsgText m(0xF2);
  m.Int(fighterId).Serial(*this);
  for (const int32_t id : objectIds) m.Int(id);
  Send(m);
}

void Tqm_MsgSender::SendBattleAreaCell(int32_t fighterId, uint16_t col, uint16_t row) {
  Send(Tqm_MsgText(0xF2).Int(fighterId).Serial(*this).Word(col).Word(row));
}

void Tqm_MsgSender::SendBattleObjectMarks(int32_t objectId, uint8_t markA, uint8_t markB, uint8_t markC) {
  Send(Tqm_MsgText(0xF3).Int(objectId).Byte(markA).Byte(markB).Byte(markC));
}

void Tqm_MsgSender::SendBattleObjectMarksBare() { Send(Tqm_MsgText(0xF3)); }

void Tqm_MsgSender::SendBattleAreaTargets(int32_t fighterId, std::span<const int32_t> areaIds) {
  if (areaIds.size() > 6) throw std::out_of_range("too many areas");
  Tqm_MsgText m(0xF6);
  m.Int(fighterId).Serial(*this);
  for (const int32_t id : areaIds) m.Int(id);
  Send(m);
}

void Tqm_MsgSender::SendBattleLagReport(uint8_t lagPeak) { Send(Tqm_MsgText(0xED).Byte(lagPeak)); }

void Tqm_MsgSender::SendBattleEscape() { Send(Tqm_MsgText(0xF9)); }

void Tqm_MsgSender::SendBattleAction(const BattleActionFields& a) {
  Tqm_MsgText m(0xD7);
  m.Int(a.FighterId).Byte(a.ActionKind).Byte(a.ActionLevel).Int(a.EffectId).Byte(a.EffectKind);
  m.Byte(a.TargetRow).Byte(a.TargetCol).Byte(a.AimRow).Byte(a.AimCol).Byte(a.Direction);
  m.Word(a.ItemId).Word(a.ItemWord).Byte(a.ItemState).Serial(*this).Word(a.EffectLevel);
  Send(m);
}

void Tqm_MsgSender::SendSiegeStrike(uint8_t targetRow, uint8_t targetCol) {
  Send(Tqm_MsgText(0x9B).Byte(0x26).Byte(targetRow).Byte(targetCol));
}

void Tqm_MsgSender::SendWorldBattleWarAction(int32_t fighterId, uint16_t areaRow, uint16_t areaCol, uint8_t facing) {
  Send(Tqm_MsgText(0xD1).Byte(0x0A).Int(fighterId).Word(areaRow).Word(areaCol).Byte(facing));
}

void Tqm_MsgSender::SendWorldBattleArt(int32_t fighterId, uint16_t art, uint16_t targetRow, uint16_t targetCol,
                                       uint16_t areaRow, uint16_t areaCol) {
  Send(Tqm_MsgText(0xD1).Byte(0x07).Int(fighterId).Word(art).Word(targetRow).Word(targetCol).Word(areaRow).Word(
      areaCol));
}

void Tqm_MsgSender::SendWarSkillOption(uint8_t option, uint16_t optionId, uint32_t ownId) {  // 0xD1 0x06
  Send(Tqm_MsgText(0xD1, 0x06).Byte(option).Word(optionId).DWord(ownId));
}

void Tqm_MsgSender::SendMinimapZone(uint8_t value) { Send(Tqm_MsgText(0xD1, 0x0E).Byte(value)); }  // 0xD1 0x0E

void Tqm_MsgSender::SendZoneArt(uint8_t row, uint8_t col) { Send(Tqm_MsgText(0x9B).Byte(0x23).Byte(row).Byte(col)); }
void Tqm_MsgSender::SendZoneHiddenWeapon() { Send(Tqm_MsgText(0x9B).Byte(0x25)); }
void Tqm_MsgSender::SendZoneExit() { Send(Tqm_MsgText(0x9B).Byte(0x1B)); }
void Tqm_MsgSender::SendBattlePillEffect(uint8_t effect) { Send(Tqm_MsgText(0x31, 0x73).Byte(effect)); }
void Tqm_MsgSender::SendBattleSchoolPillEffect(uint8_t effect) { Send(Tqm_MsgText(0x31, 0x37).Byte(effect)); }
void Tqm_MsgSender::SendBattlePeaceChoice(uint8_t value) { Send(Tqm_MsgText(0x31, 0x97).Byte(value)); }
void Tqm_MsgSender::SendBattleGateRequest() { Send(Tqm_MsgText(0x31, 0x98)); }
