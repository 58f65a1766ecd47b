// Requests of code 0xC1: the daily reward, an assistant request and sparring
// challenges.
#include "protocol/qm_msgsender.h"

#include <stdexcept>

namespace {
Tqm_MsgText C1(int32_t sub1, int32_t sub2) { return Tqm_MsgText(0xC1, sub1).Byte(sub2); }
}  // namespace

void Tqm_MsgSender::SendDailyRewardClaim() { Send(C1(0x04, 0x02)); }

void Tqm_MsgSender::SendBackRefresh(uint8_t freePlaces) { Send(C1(0x01, 0x03).Byte(freePlaces)); }

void Tqm_MsgSender::SendBackCollect(uint32_t key, uint8_t entry) {
  Send(C1(0x01, 0x02).Long(key).Byte(entry));
}

void Tqm_MsgSender::SendAssistantEntry(uint8_t kind, uint16_t entry) {
  Send(C1(0x03, 0x03).DWord(kAssistantEntryValue).Word(entry).Int(kind == 3 ? NextSerial() : 0));
}

void Tqm_MsgSender::SendMoveTo(int32_t index, uint16_t map, int32_t x, int32_t y) {
  Send(C1(0x03, 0x02).DWord(kAssistantEntryValue).Int(index).Word(map).Int(x).Int(y));
}

void Tqm_MsgSender::SendSyncListRequest(uint8_t list) {
  if (list != 1 && list != 2) throw std::out_of_range("invalid list");
  Send(C1(0x06, list));
}

void Tqm_MsgSender::SendSparChallenge(int64_t target) {
  if (target == 0) return;
  Send(C1(0x07, 0x01).DWord(target));
}

void Tqm_MsgSender::SendSparAnswer(int64_t id, uint8_t answer) {
  if (id == 0) return;
  Send(C1(0x07, 0x02).DWord(id).Byte(answer));
}
