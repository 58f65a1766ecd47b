// The requests of movement and scene (defined in msgsender_move.cpp).
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "protocol/requests/sender.h"

struct MemberPos {
  int32_t id;
  uint16_t x, y;
};

void SendWalk(Tqm_MsgSender& sender, uint16_t fromX, uint16_t fromY, uint16_t toX, uint16_t toY);
void SendPosition(Tqm_MsgSender& sender, uint16_t x, uint16_t y, uint8_t facing);
void SendGroupPosition(Tqm_MsgSender& sender, uint16_t x, uint16_t y, uint8_t facing, int32_t count,
                       std::span<const MemberPos> members);
void SendMark(Tqm_MsgSender& sender, uint16_t a, uint16_t b, uint16_t c, uint8_t d);
void SendSceneLoaded(Tqm_MsgSender& sender, uint8_t value);
void SendGroupMoves(Tqm_MsgSender& sender, int32_t count, std::span<const MemberPos> moves);
void SendGroupCommand(Tqm_MsgSender& sender, uint16_t value, uint8_t kind, int32_t count, std::span<const MemberPos> moves);
void SendGroupCommand2(Tqm_MsgSender& sender, uint16_t value, uint8_t kind, int32_t count, std::span<const MemberPos> moves);
void SendNoticeBoardRequest(Tqm_MsgSender& sender);
void SendPromptClosed(Tqm_MsgSender& sender);
void SendRecoveryStepEnd(Tqm_MsgSender& sender);
void SendSceneChange(Tqm_MsgSender& sender, uint16_t a, uint16_t b, uint16_t c, uint8_t d);
void SendSceneReady(Tqm_MsgSender& sender);
// A hunting monster asks leave to chase the own character (0x82) and
// gives the chase up (0x83): the code and each word (the monster's id).
void SendHunterChase(Tqm_MsgSender& sender, std::span<const uint16_t> words);
void SendHunterGiveUp(Tqm_MsgSender& sender, std::span<const uint16_t> words);
// A click on a resource NPC of the region event: in its kind 3 (0x31
// 0x7B: the NPC's number, x, y) and in the others (0x31 0x33: the map, x,
// y, the NPC's number).
void SendResourceNpcClick(Tqm_MsgSender& sender, uint16_t number, uint16_t x, uint16_t y);
void SendResourceNpcGather(Tqm_MsgSender& sender, uint16_t map, uint16_t x, uint16_t y, uint16_t number);
// The outcome of a mini game played inside a region event (0x31 0x7C: the
// event's three values, then 0 for a full success, 1 otherwise).
void SendEventGameResult(Tqm_MsgSender& sender, uint16_t value1, uint16_t value2, uint16_t value3, uint8_t failed);
// A click on an NPC of a map game (0xD1 0x02, the game, its value).
void SendMapGameNpcClick(Tqm_MsgSender& sender, uint8_t game, uint8_t value);
void SendMaterialBoxTake(Tqm_MsgSender& sender);  // 0x31 0x69: take from the raw-material keeper's box
// The request that the control panel keeps for a click on one of its
// NPCs of the special scene (0x31 0xBA: the NPC's number, x, y): the
// message's bytes, sent later by the panel.
std::string SpecialSceneNpcRequest(uint16_t number, uint16_t x, uint16_t y);
// The checkpoint map, where the race walks.
inline constexpr int32_t kCheckpointMap = 6457;
