// The requests of stalls, work, repair, lotteries, children (0xA0, 0x20, 0xA2-0xA4) (defined in
// msgsender_stall.cpp).
#pragma once
#include <cstdint>
#include <string_view>

#include "protocol/requests/sender.h"

void SendA0Payload(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload);
inline void SendMsgA001(Tqm_MsgSender& sender, std::string_view p) { SendA0Payload(sender, 0x01, p); }
inline void SendMsgA002(Tqm_MsgSender& sender, std::string_view p) { SendA0Payload(sender, 0x02, p); }
inline void SendMsgA003(Tqm_MsgSender& sender, std::string_view p) { SendA0Payload(sender, 0x03, p); }
inline void SendMsgA006(Tqm_MsgSender& sender, std::string_view p) { SendA0Payload(sender, 0x06, p); }
inline void SendMsgA007(Tqm_MsgSender& sender, std::string_view p) { SendA0Payload(sender, 0x07, p); }
inline void SendMsgA008(Tqm_MsgSender& sender, std::string_view p) { SendA0Payload(sender, 0x08, p); }
inline void SendMsgA00B(Tqm_MsgSender& sender, std::string_view p) { SendA0Payload(sender, 0x0B, p); }
inline void SendMsgA00C(Tqm_MsgSender& sender, std::string_view p) { SendA0Payload(sender, 0x0C, p); }
inline void SendMsgA00D(Tqm_MsgSender& sender, std::string_view p) { SendA0Payload(sender, 0x0D, p); }
inline void SendMsgA00E(Tqm_MsgSender& sender, std::string_view p) { SendA0Payload(sender, 0x0E, p); }
inline void SendMsgA00F(Tqm_MsgSender& sender, std::string_view p) { SendA0Payload(sender, 0x0F, p); }
inline void SendMsgA010(Tqm_MsgSender& sender, std::string_view p) { SendA0Payload(sender, 0x10, p); }
inline void SendMsgA011(Tqm_MsgSender& sender, std::string_view p) { SendA0Payload(sender, 0x11, p); }
// The command practice of an advanced skill (0xA0 0x1C, no payload).
void SendCommandPractice(Tqm_MsgSender& sender);
inline void SendMsgA01E(Tqm_MsgSender& sender) { SendA0Payload(sender, 0x1E, {}); }
inline void SendRefineContinue(Tqm_MsgSender& sender) { SendA0Payload(sender, 0x1E, {}); }
inline void SendCombineInterrupted(Tqm_MsgSender& sender) { SendA0Payload(sender, 0x1F, {}); }  // 0xA0 0x1F
void SendWorkRequest(Tqm_MsgSender& sender, uint8_t b1, uint8_t b2, uint16_t w1, uint16_t w2, uint16_t w3, uint8_t b3,
                     uint8_t code);
void SendStallRequest(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload);
void SendA2Payload(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload);
inline void SendMsgA201(Tqm_MsgSender& sender) { SendA2Payload(sender, 0x01, {}); }
inline void SendMsgA202(Tqm_MsgSender& sender, std::string_view p) { SendA2Payload(sender, 0x02, p); }
void SendMsgA203(Tqm_MsgSender& sender, uint8_t value);
void SendMsgA205(Tqm_MsgSender& sender, uint8_t which, int32_t value);
inline void SendMsgA206(Tqm_MsgSender& sender, std::string_view p) { SendA2Payload(sender, 0x06, p); }
inline void SendMsgA2(Tqm_MsgSender& sender, uint8_t subCode) { SendA2Payload(sender, subCode, {}); }
void SendMsgA20B(Tqm_MsgSender& sender, int32_t value);
void SendMsgA3(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload);
void SendChildRequest(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload);
