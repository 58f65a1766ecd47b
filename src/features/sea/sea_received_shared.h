// What the sea's received files share: the sea zone's equipment list, the
// ports' landing places and the answer to an invitation aboard a ship.
#pragma once
#include <cstdint>
#include <string>

class Tqm_MsgSender;
struct HandlerContext;

// Rebuilds the boat manager's sea-zone equipment from a list: u16 count,
// then 9-byte records (kind, x, y, strength).
void ReadSeaZoneEquipment(HandlerContext& ctx, const std::string& payload);
// The landing place (x, y, map) of a port code; another code leaves them.
void PortPosition(int32_t code, int32_t& x, int32_t& y, int32_t& map);
// The invitation aboard a ship: 0x9C 14 with the captain and 1 yes / 2 no
// (nothing without a sender or for a negative captain).
void AnswerBoardInvite(Tqm_MsgSender* sender, bool yes, int32_t captain);
