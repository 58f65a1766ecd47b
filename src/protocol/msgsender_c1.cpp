// Requests of code 0xC1: the daily reward, an assistant request and sparring
// challenges.
#include "protocol/qm_msgsender.h"
#include "protocol/requests/c1.h"

#include <stdexcept>

namespace {
// Builds the common opening, with the second sub-code as the first byte behind the first one. It
// returns the message by value, so that callers can chain their own fields onto it.
Tqm_MsgText C1(int32_t sub1, int32_t sub2) { return Tqm_MsgText(0xC1, sub1).Byte(sub2); }
}  // namespace

void SendDailyRewardClaim(Tqm_MsgSender& sender) { sender.Send(C1(0x04, 0x02)); }

void SendBackRefresh(Tqm_MsgSender& sender, uint8_t freePlaces) { sender.Send(C1(0x01, 0x03).Byte(freePlaces)); }

void SendBackCollect(Tqm_MsgSender& sender, uint32_t key, uint8_t entry) {
  sender.Send(C1(0x01, 0x02).Long(key).Byte(entry));
}

void SendAssistantEntry(Tqm_MsgSender& sender, uint8_t kind, uint16_t entry) {
  // Only kind 3 takes a serial from the sender; for the others NextSerial is not called and 0
  // fills the field. The kind itself is not sent.
  sender.Send(C1(0x03, 0x03).DWord(kAssistantEntryValue).Word(entry).Int(kind == 3 ? sender.NextSerial() : 0));
}

void SendMoveTo(Tqm_MsgSender& sender, int32_t index, uint16_t map, int32_t x, int32_t y) {
  sender.Send(C1(0x03, 0x02).DWord(kAssistantEntryValue).Int(index).Word(map).Int(x).Int(y));
}

void SendSyncListRequest(Tqm_MsgSender& sender, uint8_t list) {
  // The list number doubles as the second sub-code, so a value other than 1 or 2 would form a
  // different request.
  if (list != 1 && list != 2) throw std::out_of_range("invalid list");
  sender.Send(C1(0x06, list));
}

void SendSparAnswer(Tqm_MsgSender& sender, int64_t id, uint8_t answer) {
  // Without an id there is nobody to answer, and nothing is sent.
  if (id == 0) return;
  sender.Send(C1(0x07, 0x02).DWord(id).Byte(answer));
}
