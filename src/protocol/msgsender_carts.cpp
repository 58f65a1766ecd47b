// Cart and ferry requests (code 0x99, sub-codes 2 and 4).
#include "protocol/qm_msgsender.h"

void Tqm_MsgSender::SendCartLeave(uint16_t vehicleId, uint8_t station, uint8_t seat) {
  Send(Tqm_MsgText(0x99, 0x02).Word(vehicleId).Byte(station).Byte(seat));
}

void Tqm_MsgSender::SendGroupCartLeave(uint16_t vehicleId, uint8_t station, uint32_t playerId, uint8_t seat,
                                       std::span<const CartSeat> members) {
  Tqm_MsgText m(0x99, 0x04);
  m.Word(vehicleId).Byte(station).DWord(playerId).Byte(seat);
  for (const CartSeat& s : members) m.DWord(s.PlayerId).Byte(s.Seat);
  Send(m);
}
