// The battle loading reports: what the client tells the server once the
// battle field is prepared.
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
