// The requests of the sailing panel, crew posts and boarding (defined in msgsender_sailing.cpp).
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "protocol/requests/sender.h"

// One crew post: the character id and the post code.
using CrewPost = std::pair<uint32_t, uint8_t>;
void SendInviteAboard(Tqm_MsgSender& sender, uint32_t characterId);             // 0x9C 0x0D
void SendCrewPosts(Tqm_MsgSender& sender, const std::vector<CrewPost>& posts);  // 0x9C 0x0F
// 0x9C 0x11: the heading confirmed on the panel (ship id, own post, angle).
void SendPanelCourse(Tqm_MsgSender& sender, uint32_t shipId, uint8_t post, uint16_t angle);
void SendSetOut(Tqm_MsgSender& sender, uint8_t answer);                                  // 0x9C 0x12
void SendRepairRoom(Tqm_MsgSender& sender, uint32_t shipId, uint8_t room);               // 0x9C 0x17
void SendDismissGuest(Tqm_MsgSender& sender, uint32_t characterId);                      // 0x9C 0x1D
void SendBroadside(Tqm_MsgSender& sender, uint32_t shipId, uint8_t gun, uint8_t shell);  // 0x9C 0x1E
// 0x9C 0x1F: the aimed shot (ship id, gun, target, elevation, gun class).
void SendAimedShot(Tqm_MsgSender& sender, uint32_t shipId, uint8_t gun, uint16_t x, uint16_t y, uint8_t elevation, uint8_t gunClass);
void SendMeleeTarget(Tqm_MsgSender& sender, uint32_t shipId);     // 0x9C 0x21
void SendAnchor(Tqm_MsgSender& sender, uint8_t what);             // 0x9C 0x28
void SendSails(Tqm_MsgSender& sender, uint8_t what);              // 0x9C 0x29
void SendRowing(Tqm_MsgSender& sender, uint8_t what);             // 0x9C 0x2A
void SendAidTarget(Tqm_MsgSender& sender, uint32_t shipId);       // 0x9C 0x2B
void SendLanding(Tqm_MsgSender& sender, uint16_t x, uint16_t y);  // 0x9C 0x34
