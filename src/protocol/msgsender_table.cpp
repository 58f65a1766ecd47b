// Game tables, mini-game results, map events, fireworks, hunters, the
// wedding family and the command panel's requests on players.
#include <stdexcept>

#include "battle/qo_fight.h"
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "base/qm_bytes.h"
#include "protocol/msgsender_world.h"

void Tqm_MsgSender::SendBillboardRequest(uint8_t action) { Send(Tqm_MsgText(0x56, action)); }
void Tqm_MsgSender::SendDiceRequest(uint8_t action) { Send(Tqm_MsgText(0x7D, action)); }
void Tqm_MsgSender::SendDiceBet(std::string_view payload) { Send(Tqm_MsgText(0x7E).Rest(payload)); }

void Tqm_MsgSender::SendLotteryNumbers(uint8_t first, uint8_t second, uint8_t third) {
  Send(Tqm_MsgText(0x84).Byte(first).Byte(second).Byte(third));
}

void Tqm_MsgSender::SendMsg85() { Send(Tqm_MsgText(0x85)); }
void Tqm_MsgSender::SendPartyDiceStake(uint8_t action, int32_t amount) { Send(Tqm_MsgText(0x87, action).DWord(amount)); }
void Tqm_MsgSender::SendPartyDiceRequest(uint8_t action) { Send(Tqm_MsgText(0x87, action)); }

void Tqm_MsgSender::SendMiniGameResult(uint8_t game, uint8_t result) {
  if (QoFight || (qm_SceneCtrl && qm_SceneCtrl->SceneKind == 2)) return;
  Send(Tqm_MsgText(0x6E).Serial(*this).Byte(game).Byte(result));
}

namespace {
uint16_t OwnMapNo() {
  const Tqm_Man* own = OwnMan();
  return own ? own->MapNo : 0;
}
// The message: code, the byte sum of the body as a dword, the body.
Tqm_MsgText WithChecksum(uint8_t code, const Tqm_MsgText& body) {
  uint32_t sum = 0;
  for (unsigned char c : body.Data()) sum += c;
  return std::move(Tqm_MsgText(code).Long(sum).Rest(body.Data()));
}
}  // namespace

void Tqm_MsgSender::SendMapEventReport(uint16_t event, std::span<const int32_t> firstList,
                                       std::span<const int32_t> secondList, int32_t value) {
  if (firstList.size() > 255) RaiseRangeError();
  Tqm_MsgText body;
  body.Word(OwnMapNo()).Serial(*this).Word(event).Rest(Int64ToFiveBytes(value)).Byte(static_cast<int64_t>(firstList.size()));
  for (const auto& list : {firstList, secondList})
    for (int32_t w : list) {
      if (w < 0 || w > 65535) RaiseRangeError();
      body.Word(w);
    }
  Send(WithChecksum(0x6B, body));
}

void Tqm_MsgSender::SendMapEventNotice(uint16_t value1, uint16_t value2) {
  Tqm_MsgText body;
  body.Word(OwnMapNo()).Serial(*this).Word(value1).Word(value2);
  Send(WithChecksum(0x6F, body));
}

void Tqm_MsgSender::SendFirework(uint8_t action, int32_t x, int32_t y, uint8_t byte1, uint8_t byte2,
                                 uint16_t word1, uint16_t word2, uint8_t byte3, int32_t count,
                                 std::span<const int32_t> list, std::string_view text) {
  if (count < 0 || static_cast<size_t>(count) > list.size()) RaiseRangeError();
  Tqm_MsgText m(0x8E, action);
  m.Word(word1).Word(word2).Byte(byte3).DWord(x).DWord(y).Byte(byte1).Byte(byte2).Byte(count);
  for (int32_t i = 0; i < count; ++i) m.DWord(list[i]);
  Send(m.Rest(text));
}

namespace {
Tqm_MsgText Words(uint8_t code, int32_t count, std::span<const uint16_t> words) {
  if (count < 0 || static_cast<size_t>(count) > words.size()) RaiseRangeError();
  Tqm_MsgText m(code);
  for (int32_t i = 0; i < count; ++i) m.Word(words[i]);
  return m;
}
}  // namespace

void Tqm_MsgSender::SendMsg82(int32_t count, std::span<const uint16_t> words) { Send(Words(0x82, count, words)); }
void Tqm_MsgSender::SendMsg83(int32_t count, std::span<const uint16_t> words) { Send(Words(0x83, count, words)); }
void Tqm_MsgSender::SendIdList(uint8_t kind, std::span<const int32_t> values) {
  Tqm_MsgText m(0x6D);
  m.Byte(kind);
  for (int32_t v : values) m.Int(v);
  Send(m);
}

void Tqm_MsgSender::SendMapRequest() { Send(Tqm_MsgText(0x7A)); }

// ---- wedding ------------------------------------------------------------

void Tqm_MsgSender::SendWeddingRequest(std::string_view payload) { Send(Tqm_MsgText(0x8A).Rest(payload)); }
void Tqm_MsgSender::SendWeddingBooking(uint32_t slotStart) { Send(Tqm_MsgText(0x8A, 0x02).Long(slotStart)); }

void Tqm_MsgSender::SendWeddingGifts(uint8_t kind, std::span<const WeddingGift, 3> gifts) {
  if (kind != 3 && kind != 8) throw std::out_of_range("not a wedding gift kind");
  Tqm_MsgText m(0x8A, kind);
  for (const WeddingGift& g : gifts) m.Word(g.ItemId).Word(g.Word).Byte(g.ItemByte);
  Send(m);
}

void Tqm_MsgSender::SendWeddingInvitations(std::span<const std::string> names) {
  Tqm_MsgText m(0x8A, 0x04);
  for (const std::string& name : names) m.Text8(name);
  Send(m);
}

void Tqm_MsgSender::SendMarriageAnswer(int32_t suitorId, uint8_t answer) {
  Send(Tqm_MsgText(0x8A, 0x07).Int(suitorId).Byte(answer));
}

void Tqm_MsgSender::SendMsg8A06(int32_t targetId) { Send(Tqm_MsgText(0x8A, 0x06).DWord(targetId)); }

void Tqm_MsgSender::SendMsg8A0A(uint16_t itemId, uint16_t attrWord, uint8_t slot) {
  Send(Tqm_MsgText(0x8A, 0x0A).Word(itemId).Word(attrWord).Byte(slot));
}

void Tqm_MsgSender::SendMsg8A0B(int32_t playerId) { Send(Tqm_MsgText(0x8A, 0x0B).DWord(playerId)); }
void Tqm_MsgSender::SendMsg8A0C(int32_t value, uint8_t answer) { Send(Tqm_MsgText(0x8A, 0x0C).DWord(value).Byte(answer)); }
void Tqm_MsgSender::SendMsg8A0E(int32_t value) { Send(Tqm_MsgText(0x8A, 0x0E).DWord(value)); }
void Tqm_MsgSender::SendMsg8A(uint8_t action, std::string_view payload) { Send(Tqm_MsgText(0x8A, action).Rest(payload)); }

// ---- command panel ------------------------------------------------------

void Tqm_MsgSender::SendMsg25(int32_t playerId) { Send(Tqm_MsgText(0x25).DWord(playerId)); }
void Tqm_MsgSender::SendMsg75(int32_t playerId) { Send(Tqm_MsgText(0x75).DWord(playerId)); }
void Tqm_MsgSender::SendMsg9A(int32_t targetId) { Send(Tqm_MsgText(0x9A).DWord(targetId)); }
void Tqm_MsgSender::SendMsg8F(int32_t value) { Send(Tqm_MsgText(0x8F).DWord(value)); }
void Tqm_MsgSender::SendMsg54() { Send(Tqm_MsgText(0x54)); }
void Tqm_MsgSender::SendMsg77() { Send(Tqm_MsgText(0x77)); }
void Tqm_MsgSender::SendMsg8C() { Send(Tqm_MsgText(0x8C)); }
void Tqm_MsgSender::SendMsg88(uint8_t action, std::string_view orgName) { Send(Tqm_MsgText(0x88, action).Rest(orgName)); }

void Tqm_MsgSender::SendMsg89(uint8_t byte1, uint8_t byte2, std::string_view payload) {
  Send(Tqm_MsgText(0x89, byte1).Byte(byte2).Rest(payload));
}

void Tqm_MsgSender::SendMsg90(uint8_t action) { Send(Tqm_MsgText(0x90, action)); }
void Tqm_MsgSender::SendMsg90Value(uint8_t action, int32_t value) { Send(Tqm_MsgText(0x90, action).DWord(value)); }

void Tqm_MsgSender::SendMsg90Pair(uint8_t action, int32_t value, uint8_t answer) {
  Send(Tqm_MsgText(0x90, action).DWord(value).Byte(answer));
}

void Tqm_MsgSender::SendMsg8B01(uint16_t value) { Send(Tqm_MsgText(0x8B, 0x01).Word(value)); }
void Tqm_MsgSender::SendMsg8B02(uint16_t value, int32_t value2) { Send(Tqm_MsgText(0x8B, 0x02).Word(value).DWord(value2)); }
void Tqm_MsgSender::SendMsg8B03(int32_t value) { Send(Tqm_MsgText(0x8B, 0x03).DWord(value)); }
