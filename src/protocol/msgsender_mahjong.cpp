// The mahjong table's requests: 0x98, the sub-code, the byte 3 and the
// table number, then the request's fields.
#include "protocol/qm_msgsender.h"
#include "protocol/requests/mahjong.h"

namespace {
// Starts each table request with the same four-byte head and lets the caller chain the remaining
// fields before sending. Sub-codes are decimal here, so 41 is the byte 0x29. No turn or seat state
// is kept, so whether a move is allowed is not decided here.
Tqm_MsgText MahjongMsg(int32_t sub, uint8_t table) { return Tqm_MsgText(0x98, sub).Byte(3).Byte(table); }
}  // namespace

void SendMahjongStart(Tqm_MsgSender& sender, uint8_t table) { sender.Send(MahjongMsg(41, table)); }

void SendMahjongFlowers(Tqm_MsgSender& sender, uint8_t table, uint8_t seat, std::string_view flowers) {
  sender.Send(MahjongMsg(43, table).Byte(seat).Rest(flowers));
}

void SendMahjongWin(Tqm_MsgSender& sender, uint8_t table, uint8_t points, std::string_view hand, uint8_t drawnTile,
                    std::string_view kongs, std::string_view fans) {
  // The drawn tile counts as part of the hand, and 0 means there is none: 13 hand bytes and a
  // drawn tile give 14, without it 13.
  const size_t count = hand.size() + (drawnTile != 0 ? 1 : 0);
  Tqm_MsgText m = MahjongMsg(44, table).Byte(points).Byte(static_cast<int64_t>(count)).Rest(hand);
  if (drawnTile != 0) m.Byte(drawnTile);
  // The kongs carry their own length because the fans follow; the fans need none, as they run to
  // the end.
  m.Byte(static_cast<int64_t>(kongs.size())).Rest(kongs).Rest(fans);
  sender.Send(m);
}

void SendMahjongDiscardKong(Tqm_MsgSender& sender, uint8_t table, uint8_t tile) { sender.Send(MahjongMsg(45, table).Byte(tile)); }
void SendMahjongConcealedKong(Tqm_MsgSender& sender, uint8_t table, uint8_t tile) { sender.Send(MahjongMsg(46, table).Byte(tile)); }
void SendMahjongPong(Tqm_MsgSender& sender, uint8_t table, uint8_t tile) { sender.Send(MahjongMsg(47, table).Byte(tile)); }
void SendMahjongDiscard(Tqm_MsgSender& sender, uint8_t table, uint8_t tile) { sender.Send(MahjongMsg(49, table).Byte(tile)); }

void SendMahjongChi(Tqm_MsgSender& sender, uint8_t table, uint8_t claimed, uint8_t first, uint8_t second) {
  sender.Send(MahjongMsg(50, table).Byte(claimed).Byte(first).Byte(second));
}

void SendMahjongSeatChoice(Tqm_MsgSender& sender, uint8_t table, uint8_t seat, uint8_t choice) {
  sender.Send(MahjongMsg(51, table).Byte(seat).Byte(choice));
}

void SendMahjongPass(Tqm_MsgSender& sender, uint8_t table, uint8_t seat) { sender.Send(MahjongMsg(52, table).Byte(seat)); }

void SendMahjongAddKong(Tqm_MsgSender& sender, uint8_t table, uint8_t seat, uint8_t tile) {
  sender.Send(MahjongMsg(53, table).Byte(seat).Byte(tile));
}
