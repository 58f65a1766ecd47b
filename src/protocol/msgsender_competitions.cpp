// Clan battles and their funds, the tournament menu's requests, the task
// decision, the eminent fight's choice and the cross-server battle rooms.
#include "base/qm_bytes.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/competitions.h"

void SendClanBattleOpen(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x16)); }
void SendClanBattleJoinSlot(Tqm_MsgSender& sender, uint8_t slot) { sender.Send(Tqm_MsgText(0x31, 0x17).Byte(slot)); }
void SendClanBattleJoinCamp(Tqm_MsgSender& sender, uint8_t slot, uint8_t camp) {
  // The slot comes before the camp here, while SendRoomCamp sends the camp first. Both are bytes,
  // so a mix-up compiles.
  sender.Send(Tqm_MsgText(0x31, 0x18).Byte(slot).Byte(camp));
}
void SendClanBattleLeave(Tqm_MsgSender& sender, uint8_t slot) { sender.Send(Tqm_MsgText(0x31, 0x19).Byte(slot)); }
void SendClanBattleField(Tqm_MsgSender& sender, uint8_t slot, uint16_t field) {
  sender.Send(Tqm_MsgText(0x31, 0x1A).Byte(slot).Word(field));
}
// Cancelling and starting share one sub-code; only the last byte, 1 or 2, decides which of them
// happens to the slot.
void SendClanBattleCancel(Tqm_MsgSender& sender, uint8_t slot) { sender.Send(Tqm_MsgText(0x31, 0x1B).Byte(slot).Byte(0x01)); }
void SendClanBattleStart(Tqm_MsgSender& sender, uint8_t slot) { sender.Send(Tqm_MsgText(0x31, 0x1B).Byte(slot).Byte(0x02)); }
void SendClanFighterHire(Tqm_MsgSender& sender, uint8_t entry) {
  // The entry is turned into an item number counted from 57999: entry 1 gives 58000, and the
  // highest possible entry, 255, gives 58254, which still fits the word. The cast is there because
  // the addition is done as int.
  sender.Send(Tqm_MsgText(0x31, 0x1C).Byte(0x02).Word(static_cast<uint16_t>(57999 + entry)));
}
// Sub-code 0x1C is shared: the byte behind it is 2 for hiring, 3 for this purchase and 5 in
// SendSupplyFieldTransfer.
void SendClanPrizeBuy(Tqm_MsgSender& sender, uint16_t item) { sender.Send(Tqm_MsgText(0x31, 0x1C).Byte(0x03).Word(item)); }
void SendCoinExchange(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x43)); }
void SendRankingQuery(Tqm_MsgSender& sender, uint8_t kind) { sender.Send(Tqm_MsgText(0x31, 0x2B).Byte(kind)); }
void SendTournamentPageQuery(Tqm_MsgSender& sender, uint8_t kind) { sender.Send(Tqm_MsgText(0x31, 0x5A).Byte(kind)); }
void SendPastResultsQuery(Tqm_MsgSender& sender, uint16_t edition) {
  // The page query with the fixed kind 3, which adds the edition. SendTournamentPageQuery uses the
  // same sub-code but has no room for an edition, so past results have to be asked for here.
  sender.Send(Tqm_MsgText(0x31, 0x5A).Byte(0x03).Word(edition));
}
void SendTaskDecision(Tqm_MsgSender& sender, uint8_t decision, uint8_t task) {
  sender.Send(Tqm_MsgText(0x9B, 0x1C).Byte(decision).Byte(task));
}
void SendEminentFightChoice(Tqm_MsgSender& sender, uint8_t record, uint8_t side, uint8_t last) {
  sender.Send(Tqm_MsgText(0x9B, 0x1A).Byte(record).Byte(side).Byte(last));
}
void SendRoomJoin(Tqm_MsgSender& sender, int32_t host) { sender.Send(Tqm_MsgText(0x31, 0x21).Int(host)); }
void SendRoomLeave(Tqm_MsgSender& sender, uint8_t slot) { sender.Send(Tqm_MsgText(0x31, 0x22).Byte(slot)); }
// The parameters follow the order of the message, camp and then slot.
void SendRoomCamp(Tqm_MsgSender& sender, uint8_t camp, uint8_t slot) { sender.Send(Tqm_MsgText(0x31, 0x23).Byte(camp).Byte(slot)); }
// The byte 1 asks for the slot to be reopened; SendLobbySeatFreed sends a 2 in the same place.
void SendRoomSlotReopen(Tqm_MsgSender& sender, uint8_t slot) { sender.Send(Tqm_MsgText(0x31, 0x24).Byte(0x01).Byte(slot)); }
void SendRoomExpel(Tqm_MsgSender& sender, int32_t member, uint8_t slot) {
  // The member is named by id and by slot, so the caller has to pass the slot this member holds.
  sender.Send(Tqm_MsgText(0x31, 0x25).Int(member).Byte(slot));
}
void SendRoomOptions(Tqm_MsgSender& sender, uint8_t options) { sender.Send(Tqm_MsgText(0x31, 0x26).Byte(options)); }
void SendRoomCreate(Tqm_MsgSender& sender, std::string_view name) {
  // The name needs 1 to 16 bytes. The limit counts bytes and not characters, so a name in two-byte
  // characters may have 8 of them. The check comes first, and a name that fails it is not
  // shortened.
  if (name.empty() || name.size() > 16) RaiseRangeError();
  sender.Send(Tqm_MsgText(0x31, 0x27).Rest(name));
}
void SendRoomDismiss(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x28)); }
void SendRoomBattleStart(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x29)); }
// Confirming and taking it back are two sub-codes, 0x2C and 0x2D, with the same slot byte, not one
// request with a switch.
void SendRoomConfirm(Tqm_MsgSender& sender, uint8_t slot) { sender.Send(Tqm_MsgText(0x31, 0x2C).Byte(slot)); }
void SendRoomUnconfirm(Tqm_MsgSender& sender, uint8_t slot) { sender.Send(Tqm_MsgText(0x31, 0x2D).Byte(slot)); }
