// Clan battles and their funds, the tournament menu's requests, the task
// decision, the eminent fight's choice and the cross-server battle rooms.
#include "base/qm_bytes.h"
#include "protocol/qm_msgsender.h"

void Tqm_MsgSender::SendClanBattleOpen() { Send(Tqm_MsgText(0x31, 0x16)); }
void Tqm_MsgSender::SendClanBattleJoinSlot(uint8_t slot) { Send(Tqm_MsgText(0x31, 0x17).Byte(slot)); }
void Tqm_MsgSender::SendClanBattleJoinCamp(uint8_t slot, uint8_t camp) {
  Send(Tqm_MsgText(0x31, 0x18).Byte(slot).Byte(camp));
}
void Tqm_MsgSender::SendClanBattleLeave(uint8_t slot) { Send(Tqm_MsgText(0x31, 0x19).Byte(slot)); }
void Tqm_MsgSender::SendClanBattleField(uint8_t slot, uint16_t field) {
  Send(Tqm_MsgText(0x31, 0x1A).Byte(slot).Word(field));
}
void Tqm_MsgSender::SendClanBattleCancel(uint8_t slot) { Send(Tqm_MsgText(0x31, 0x1B).Byte(slot).Byte(0x01)); }
void Tqm_MsgSender::SendClanBattleStart(uint8_t slot) { Send(Tqm_MsgText(0x31, 0x1B).Byte(slot).Byte(0x02)); }
void Tqm_MsgSender::SendClanFighterHire(uint8_t entry) {
  Send(Tqm_MsgText(0x31, 0x1C).Byte(0x02).Word(static_cast<uint16_t>(57999 + entry)));
}
void Tqm_MsgSender::SendClanPrizeBuy(uint16_t item) { Send(Tqm_MsgText(0x31, 0x1C).Byte(0x03).Word(item)); }
void Tqm_MsgSender::SendCoinExchange() { Send(Tqm_MsgText(0x31, 0x43)); }
void Tqm_MsgSender::SendRankingQuery(uint8_t kind) { Send(Tqm_MsgText(0x31, 0x2B).Byte(kind)); }
void Tqm_MsgSender::SendTournamentPageQuery(uint8_t kind) { Send(Tqm_MsgText(0x31, 0x5A).Byte(kind)); }
void Tqm_MsgSender::SendPastResultsQuery(uint16_t edition) {
  Send(Tqm_MsgText(0x31, 0x5A).Byte(0x03).Word(edition));
}
void Tqm_MsgSender::SendTaskDecision(uint8_t decision, uint8_t task) {
  Send(Tqm_MsgText(0x9B, 0x1C).Byte(decision).Byte(task));
}
void Tqm_MsgSender::SendEminentFightChoice(uint8_t record, uint8_t side, uint8_t last) {
  Send(Tqm_MsgText(0x9B, 0x1A).Byte(record).Byte(side).Byte(last));
}
void Tqm_MsgSender::SendRoomJoin(int32_t host) { Send(Tqm_MsgText(0x31, 0x21).Int(host)); }
void Tqm_MsgSender::SendRoomLeave(uint8_t slot) { Send(Tqm_MsgText(0x31, 0x22).Byte(slot)); }
void Tqm_MsgSender::SendRoomCamp(uint8_t camp, uint8_t slot) { Send(Tqm_MsgText(0x31, 0x23).Byte(camp).Byte(slot)); }
void Tqm_MsgSender::SendRoomSlotReopen(uint8_t slot) { Send(Tqm_MsgText(0x31, 0x24).Byte(0x01).Byte(slot)); }
void Tqm_MsgSender::SendRoomExpel(int32_t member, uint8_t slot) {
  Send(Tqm_MsgText(0x31, 0x25).Int(member).Byte(slot));
}
void Tqm_MsgSender::SendRoomOptions(uint8_t options) { Send(Tqm_MsgText(0x31, 0x26).Byte(options)); }
void Tqm_MsgSender::SendRoomCreate(std::string_view name) {
  if (name.empty() || name.size() > 16) RaiseRangeError();
  Send(Tqm_MsgText(0x31, 0x27).Rest(name));
}
void Tqm_MsgSender::SendRoomDismiss() { Send(Tqm_MsgText(0x31, 0x28)); }
void Tqm_MsgSender::SendRoomBattleStart() { Send(Tqm_MsgText(0x31, 0x29)); }
void Tqm_MsgSender::SendRoomConfirm(uint8_t slot) { Send(Tqm_MsgText(0x31, 0x2C).Byte(slot)); }
void Tqm_MsgSender::SendRoomUnconfirm(uint8_t slot) { Send(Tqm_MsgText(0x31, 0x2D).Byte(slot)); }
