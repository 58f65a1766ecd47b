// Game actions (code 0x98): mini games, board and card tables and the many
// small features that share the family.
#include "base/qm_bytes.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/game.h"

namespace {
Tqm_MsgText Game(int32_t sub) { return Tqm_MsgText(0x98, sub); }
}  // namespace

bool GameActionAccepts(uint8_t s, bool* withPayload) {
  const bool bare = s >= 4 && s <= 6;
  const bool payload = s == 2 || s == 3 || (s >= 8 && s <= 12) || (s >= 14 && s <= 29) ||
                       (s >= 90 && s <= 163) || (s >= 171 && s <= 175) || (s >= 177 && s <= 193);
  if (withPayload) *withPayload = payload;
  return bare || payload;
}

void SendGameAction(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload) {
  bool withPayload = false;
  Tqm_MsgText m;
  if (GameActionAccepts(subCode, &withPayload)) {
    m = Game(subCode);
    if (withPayload) m.Rest(payload);
  }
  sender.Send(m);
}

uint8_t CatchCheckByte(uint32_t roleId, uint32_t roleLoad) {
  return static_cast<uint8_t>((roleId + roleLoad * 7u + 0x5Bu) & 0xFFu);
}

void SendCatchCount(Tqm_MsgSender& sender, uint16_t count, uint32_t roleId, uint32_t roleLoad) {
  const uint8_t check = CatchCheckByte(roleId, roleLoad);
  const auto word = static_cast<uint16_t>(count ^ ((check << 8) | check) ^ 0xA55Au);
  sender.Send(Game(163).Byte(check).Word(word));
}

void SendRoastItem(Tqm_MsgSender& sender, uint32_t fireId, uint16_t itemId, uint16_t word, uint8_t itemByte) {
  sender.Send(Game(0x14).Long(fireId).Word(itemId).Word(word).Byte(itemByte));
}

std::string PadTextTo8(std::string_view text) {
  if (text.size() > 8) RaiseRangeError();
  std::string padded(text);
  padded.resize(8, ' ');
  return padded;
}

void SendSkyLantern(Tqm_MsgSender& sender, int32_t value, uint16_t small, std::string_view text) {
  sender.Send(Game(0x01).DWord(value).Word(small).Rest(PadTextTo8(text)));
}

void SendCastrateCodes(Tqm_MsgSender& sender, std::string_view first, std::string_view second) {
  sender.Send(Game(0x0D).Text8(first).Text8(second));
}

void SendMahjongAction(Tqm_MsgSender& sender, uint8_t subCode, uint8_t value, std::string_view payload) {
  Tqm_MsgText m;
  if (subCode == 0x29) m = Game(subCode).Byte(0x03).Byte(value);
  else if (subCode >= 0x2B && subCode <= 0x35) m = Game(subCode).Byte(0x03).Byte(value).Rest(payload);
  sender.Send(m);
}

// ---- the chess table (the table byte first; points in the first mover's orientation) ----
void SendChessMove(Tqm_MsgSender& sender, uint8_t table, uint8_t piece, uint8_t from, uint8_t to, uint8_t captured) {
  sender.Send(Game(0x3C).Byte(table).Byte(piece).Byte(from).Byte(to).Byte(captured));
}
void SendChessDrawOffer(Tqm_MsgSender& sender, uint8_t table) { sender.Send(Game(0x3D).Byte(table)); }
void SendChessDrawAnswer(Tqm_MsgSender& sender, uint8_t table, uint8_t answer) { sender.Send(Game(0x3E).Byte(table).Byte(answer)); }
void SendChessResign(Tqm_MsgSender& sender, uint8_t table, uint8_t kind) { sender.Send(Game(0x3F).Byte(table).Byte(kind)); }
void SendChessRematchAnswer(Tqm_MsgSender& sender, uint8_t table, uint8_t answer) { sender.Send(Game(0x41).Byte(table).Byte(answer)); }
void SendChessCheck(Tqm_MsgSender& sender, uint8_t table, uint8_t piece, uint8_t at, uint8_t king) {
  sender.Send(Game(0x42).Byte(table).Byte(piece).Byte(at).Byte(king));
}
void SendPetItemChoice(Tqm_MsgSender& sender, std::string_view p) { sender.Send(Game(0x96).Rest(p)); }
void SendItemExchange(Tqm_MsgSender& sender, uint8_t code, uint8_t itemByte) {
  sender.Send(Game(0x96).Byte(code).Byte(0).Byte(itemByte));
}
void SendItemOnMan(Tqm_MsgSender& sender, uint8_t kind, uint8_t value, uint32_t manId) {
  sender.Send(Game(0x96).Byte(kind).Byte(0).Byte(value).Long(manId));
}
void SendItemEvent(Tqm_MsgSender& sender, uint8_t code) { sender.Send(Game(0x03).Byte(code)); }
void SendItemEventWithItem(Tqm_MsgSender& sender, uint8_t subCode, uint16_t itemId, uint16_t word, uint8_t itemByte) {
  Tqm_MsgText m;
  if (subCode == 8 || subCode == 10) m = Game(subCode).Word(itemId).Word(word).Byte(itemByte);
  sender.Send(m);
}
void SendQuickSpendStart(Tqm_MsgSender& sender) { sender.Send(Game(0xAA)); }
void SendChildItemChoice(Tqm_MsgSender& sender, std::string_view p) { sender.Send(Game(0xB0).Rest(p)); }
