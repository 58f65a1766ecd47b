// Cart and ferry requests (code 0x99): tickets, boarding and leaving.
#include "protocol/qm_msgsender.h"
#include "protocol/requests/carts.h"

void SendCartLeave(Tqm_MsgSender& sender, uint16_t vehicleId, uint8_t station, uint8_t seat) {
  sender.Send(Tqm_MsgText(0x99, 0x02).Word(vehicleId).Byte(station).Byte(seat));
}

void SendGroupCartLeave(Tqm_MsgSender& sender, uint16_t vehicleId, uint8_t station, uint32_t playerId, uint8_t seat,
                        std::span<const CartSeat> members) {
  Tqm_MsgText m(0x99, 0x04);
  m.Word(vehicleId).Byte(station).DWord(playerId).Byte(seat);
  // Each member repeats the pair written above for the player, id and then seat. No count is sent;
  // with no members the message ends after the player's own seat.
  for (const CartSeat& s : members) m.DWord(s.PlayerId).Byte(s.Seat);
  sender.Send(m);
}

void SendBuyTicket(Tqm_MsgSender& sender, uint8_t route, uint8_t boarding, uint8_t destination, uint8_t passengers) {
  sender.Send(Tqm_MsgText(0x99, 0x05).Byte(route).Byte(boarding).Byte(destination).Byte(passengers));
}

namespace {
// Appends the part that the single and the group ticket have in common to the caller's message, so
// both requests keep the same layout up to this point.
void CartTicketFields(Tqm_MsgText& m, uint16_t cartId, uint8_t station, const CartTicketItem& t,
                      uint8_t passGoal) {
  m.Word(cartId).Byte(station).Word(t.ItemId).Word(t.Word).Byte(t.Byte);
  // A goal of 0 is left out. In the group request the own id follows directly, so it then moves up
  // by this one byte.
  if (passGoal != 0) m.Byte(passGoal);
}
}  // namespace

void SendUseTicket(Tqm_MsgSender& sender, uint16_t cartId, uint8_t station, const CartTicketItem& ticket, uint8_t passGoal) {
  Tqm_MsgText m(0x99, 0x01);
  CartTicketFields(m, cartId, station, ticket, passGoal);
  sender.Send(m);
}

void SendUseGroupTicket(Tqm_MsgSender& sender, uint16_t cartId, uint8_t station, const CartTicketItem& ticket, uint8_t passGoal,
                        uint32_t ownId, std::span<const uint32_t> members) {
  Tqm_MsgText m(0x99, 0x03);
  CartTicketFields(m, cartId, station, ticket, passGoal);
  m.DWord(ownId);
  // At most six members are sent: of eight, the first six go out and the last two are dropped
  // without an error.
  for (size_t i = 0; i < members.size() && i < 6; ++i) m.DWord(members[i]);
  sender.Send(m);
}
