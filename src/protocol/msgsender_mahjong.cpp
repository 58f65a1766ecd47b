// The mahjong table's requests: 0x98, the sub-code, the byte 3 and the
// table number, then the request's fields.
#include "protocol/qm_msgsender.h"

namespace {
Tqm_MsgText MahjongMsg(int32_t sub, uint8_t table) { return Tqm_MsgText(0x98, sub).Byte(3).Byte(table); }
}  // namespace

void Tqm_MsgSender::SendMahjongStart(uint8_t table) { Send(MahjongMsg(41, table)); }

void Tqm_MsgSender::SendMahjongFlowers(uint8_t table, uint8_t seat, std::string_view flowers) {
  Send(MahjongMsg(43, table).Byte(seat).Rest(flowers));
}

void Tqm_MsgSender::SendMahjongWin(uint8_t table, uint8_t points, std::string_view hand, uint8_t drawnTile,
                                   std::string_view kongs, std::string_view fans) {
  const size_t count = hand.size() + (drawnTile != 0 ? 1 : 0);
  Tqm_MsgText m = MahjongMsg(44, table).Byte(points).Byte(static_cast<int64_t>(count)).Rest(hand);
  if (drawnTile != 0) m.Byte(drawnTile);
  m.Byte(static_cast<int64_t>(kongs.size())).Rest(kongs).Rest(fans);
  Send(m);
}

void Tqm_MsgSender::SendMahjongDiscardKong(uint8_t table, uint8_t tile) { Send(MahjongMsg(45, table).Byte(tile)); }
void Tqm_MsgSender::SendMahjongConcealedKong(uint8_t table, uint8_t tile) { Send(MahjongMsg(46, table).Byte(tile)); }
void Tqm_MsgSender::SendMahjongPong(uint8_t table, uint8_t tile) { Send(MahjongMsg(47, table).Byte(tile)); }
void Tqm_MsgSender::SendMahjongDiscard(uint8_t table, uint8_t tile) { Send(MahjongMsg(49, table).Byte(tile)); }

void Tqm_MsgSender::SendMahjongChi(uint8_t table, uint8_t claimed, uint8_t first, uint8_t second) {
  Send(MahjongMsg(50, table).Byte(claimed).Byte(first).Byte(second));
}

void Tqm_MsgSender::SendMahjongSeatChoice(uint8_t table, uint8_t seat, uint8_t choice) {
  Send(MahjongMsg(51, table).Byte(seat).Byte(choice));
}

void Tqm_MsgSender::SendMahjongPass(uint8_t table, uint8_t seat) { Send(MahjongMsg(52, table).Byte(seat)); }

void Tqm_MsgSender::SendMahjongAddKong(uint8_t table, uint8_t seat, uint8_t tile) {
  Send(MahjongMsg(53, table).Byte(seat).Byte(tile));
}
