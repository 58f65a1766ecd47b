// The requests of travel, teaching, strong box and mounts (0x99, 0x9F) (defined in
// msgsender_travel.cpp).
#pragma once
#include <cstdint>
#include <string_view>

#include "protocol/requests/sender.h"

void SendMsg99(Tqm_MsgSender& sender, std::string_view payload);
void Send99Payload(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload);
inline void SendMsg9906(Tqm_MsgSender& sender, std::string_view p) { Send99Payload(sender, 0x06, p); }
inline void SendMsg9907(Tqm_MsgSender& sender, std::string_view p) { Send99Payload(sender, 0x07, p); }
inline void SendMsg9908(Tqm_MsgSender& sender, std::string_view p) { Send99Payload(sender, 0x08, p); }
inline void SendMsg9909(Tqm_MsgSender& sender, std::string_view p) { Send99Payload(sender, 0x09, p); }
inline void SendMsg990A(Tqm_MsgSender& sender, std::string_view p) { Send99Payload(sender, 0x0A, p); }
inline void SendMsg990B(Tqm_MsgSender& sender, std::string_view p) { Send99Payload(sender, 0x0B, p); }
inline void SendMsg990C(Tqm_MsgSender& sender, std::string_view p) { Send99Payload(sender, 0x0C, p); }
inline void SendMsg990D(Tqm_MsgSender& sender, std::string_view p) { Send99Payload(sender, 0x0D, p); }
inline void SendMsg990E(Tqm_MsgSender& sender, std::string_view p) { Send99Payload(sender, 0x0E, p); }
inline void SendMsg990F(Tqm_MsgSender& sender) { Send99Payload(sender, 0x0F, {}); }
inline void SendMsg9910(Tqm_MsgSender& sender, std::string_view p) { Send99Payload(sender, 0x10, p); }
inline void SendMsg9911(Tqm_MsgSender& sender, std::string_view p) { Send99Payload(sender, 0x11, p); }
void SendStudyFromMaster(Tqm_MsgSender& sender, int32_t masterId, uint16_t skill, uint16_t points);  // 0x99 0x12
void SendMsg9913(Tqm_MsgSender& sender, std::string_view first, std::string_view second);
inline void SendMsg9914(Tqm_MsgSender& sender, std::string_view p) { Send99Payload(sender, 0x14, p); }
void SendTeleportRequest(Tqm_MsgSender& sender, uint8_t subCode, uint8_t value);
// The answer to an apprentice request: 0x99 0x10, the requester's id, 1
// (accepted) or 2 (refused).
void SendApprenticeAnswer(Tqm_MsgSender& sender, int32_t requesterId, bool accept);
inline void SendPorterRequest(Tqm_MsgSender& sender, std::string_view p) { Send99Payload(sender, 0x25, p); }
inline void SendMsg9926(Tqm_MsgSender& sender, std::string_view p) { Send99Payload(sender, 0x26, p); }
inline void SendMsg9928(Tqm_MsgSender& sender, std::string_view p) { Send99Payload(sender, 0x28, p); }
void SendHorseRename(Tqm_MsgSender& sender, std::string_view name);  // 0x9F 0x01
void SendRideHorse(Tqm_MsgSender& sender, uint8_t value);
void SendMsg9F03(Tqm_MsgSender& sender);
void SendMsg9F04(Tqm_MsgSender& sender);
void SendHorseAbandon(Tqm_MsgSender& sender);                       // 0x9F 0x05
void SendHorseCollect(Tqm_MsgSender& sender, uint8_t horseNumber);  // 0x9F 0x06
void SendMsg9F07(Tqm_MsgSender& sender, uint16_t a, uint16_t b, uint16_t c, uint16_t d);
void SendMsg9F(Tqm_MsgSender& sender, std::string_view payload);
// 0x9F 0x3A: a timed light-shadow effect of the character ran out (3, the effect id).
void SendFlashPicExpired(Tqm_MsgSender& sender, uint16_t effectId);
