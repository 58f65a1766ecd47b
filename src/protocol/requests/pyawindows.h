// The requests of the inner-pill, inlay and offline-practice windows (defined in
// msgsender_pyawindows.cpp).
#pragma once
#include <cstdint>

#include "protocol/requests/sender.h"

void SendInnerPillTrain(Tqm_MsgSender& sender, uint16_t points);       // 0x31 0xAF 0x03: knowledge points into the pill's level
void SendInnerPillStore(Tqm_MsgSender& sender, uint16_t points);       // 0x31 0xAF 0x04: study points into the pill's value
void SendInnerPillGather(Tqm_MsgSender& sender);                       // 0x31 0xAF 0x05
void SendInnerPillRelease(Tqm_MsgSender& sender);                      // 0x31 0xAF 0x06
void SendInnerPillStrengthen(Tqm_MsgSender& sender, uint16_t itemId);  // 0x31 0xAF 0x08: with bead 37534 or 37535
// 0x9F and the variant ('4', '5', '7' or '8'): the equipment's id, word and
// kind byte, the material's id, and for '7' and '8' also its word and kind
// byte. Any other variant is refused.
void SendInlay(Tqm_MsgSender& sender, char variant, uint16_t equipId, uint16_t equipWord, uint8_t equipKind, uint16_t materialId,
               uint16_t materialWord, uint8_t materialKind);
void SendOfflinePractice(Tqm_MsgSender& sender, uint16_t skill);  // 0x31 0xA8: the skill practised while logged out
