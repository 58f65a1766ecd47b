// The requests of travel, teaching, strong box and mounts (0x99, 0x9F) (defined in
// msgsender_carts.cpp).
#pragma once
#include <cstdint>
#include <span>

#include "protocol/requests/sender.h"

// Leaving a cart or ferry at its station (0x99): alone, sub-code 2 with
// the vehicle, its station and the own seat (1..20; 21 none); in a group,
// sub-code 4 with the vehicle, its station, the own player and seat, then
// the id and seat of every group member found on a seat.
struct CartSeat {
  uint32_t PlayerId = 0;
  uint8_t Seat = 0;
};

void SendCartLeave(Tqm_MsgSender& sender, uint16_t vehicleId, uint8_t station, uint8_t seat);
void SendGroupCartLeave(Tqm_MsgSender& sender, uint16_t vehicleId, uint8_t station, uint32_t playerId, uint8_t seat,
                        std::span<const CartSeat> members);
// 0x99 0x05: a ticket of the route from the boarding to the destination
// position for 1 or 7 passengers.
void SendBuyTicket(Tqm_MsgSender& sender, uint8_t route, uint8_t boarding, uint8_t destination, uint8_t passengers);

// A carried ticket (or pass) named for boarding.
struct CartTicketItem {
  uint16_t ItemId = 0;
  uint16_t Word = 0;
  uint8_t Byte = 0;
};

// Boarding the cart at the station with the ticket: alone 0x99 0x01; a
// group leader 0x99 0x03 with the own id and the members' ids after the
// ticket. A pass carries the goal position (passGoal not 0) after the
// ticket.
void SendUseTicket(Tqm_MsgSender& sender, uint16_t cartId, uint8_t station, const CartTicketItem& ticket, uint8_t passGoal);
void SendUseGroupTicket(Tqm_MsgSender& sender, uint16_t cartId, uint8_t station, const CartTicketItem& ticket, uint8_t passGoal,
                        uint32_t ownId, std::span<const uint32_t> members);
