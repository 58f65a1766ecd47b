// The requests of contests, ships and sea zones (0x9B, 0x9C, 0xA5, 0xA6); docks, the shipyard and
// the sea headquarters (defined in msgsender_sea.cpp).
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "protocol/requests/sender.h"

// ---- contests, ships and sea zones (0x9B, 0x9C, 0xA5, 0xA6) --------------
void SendContestRequest(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload);
void SendCheckpointMapClick(Tqm_MsgSender& sender);  // 0x9B 0x2A: the right button on the checkpoint map
// 0x9B 0x39: the debug jump of a GM to a map and point.
void SendJumpTo(Tqm_MsgSender& sender, uint16_t map, uint16_t x, uint16_t y);
void SendContestMapNpcClick(Tqm_MsgSender& sender);  // 0x31 0x61: an NPC clicked on the contest map
void SendBoatRequest(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload);
// 0x9C 0x10: the own ship's course (heading, target, direction code).
void SendShipCourse(Tqm_MsgSender& sender, uint16_t heading, uint16_t x, uint16_t y, uint8_t direction);
// 0x9C 0x3C: the course of an NPC ship that chases the own ship.
void SendNpcShipCourse(Tqm_MsgSender& sender, uint32_t npcId, uint16_t heading, uint16_t x, uint16_t y, uint8_t direction);
// 0x9C 0x3E: an NPC ship fires at a point (elevation, then the byte 3).
void SendNpcShipShot(Tqm_MsgSender& sender, uint32_t npcId, uint16_t x, uint16_t y, uint8_t elevation);
// 0x9C 0x3F: an NPC ship's chase of the own ship starts (1) or ends (2).
void SendNpcShipChase(Tqm_MsgSender& sender, uint32_t npcId, uint8_t what);
// 0x9C 0x20 (a ship's shot) or 0x40 (an NPC ship's shot): where a reported
// shot landed (x + k, y + k, k) and the ships near it.
void SendShotLanding(Tqm_MsgSender& sender, bool npcShot, uint16_t shotId, uint16_t x, uint16_t y, uint8_t k,
                     const std::vector<uint32_t>& ships);
// 0x98 0xA1: where the own snowball landed (x + k, y + k, k) and whom it hit.
void SendSnowballLanding(Tqm_MsgSender& sender, uint16_t shotId, uint16_t x, uint16_t y, uint8_t k, uint32_t hitId);
// 0x9C 0x2E: the own character stands on its own cell of the deck.
void SendStandHere(Tqm_MsgSender& sender, uint16_t x, uint16_t y);
// 0x9E 0x43: the own ship attacks a sea-zone fortress (its number, the own character).
void SendAttackFortress(Tqm_MsgSender& sender, uint16_t number, uint32_t characterId);
// 0x9E 0x45: a kind 8 ship touched something at the point.
void SendShipContact(Tqm_MsgSender& sender, uint16_t x, uint16_t y);
// 0x66: the answer to the server's ship check, the value agreed with it.
void SendShipCheckReply(Tqm_MsgSender& sender, uint32_t value);

// ---- docks, the shipyard and the sea headquarters (msgsender_docks.cpp) ----
void SendLearnPointRequest(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload);
void SendSeaHqRequest(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload);
// 0xa6 0x09: eaten item 1..3 taken.
void SendEatenItem(Tqm_MsgSender& sender, uint8_t item);
