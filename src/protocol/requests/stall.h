// The requests of stalls, work, repair, lotteries, children (0xA0, 0x20, 0xA2-0xA4) (defined in
// msgsender_stall.cpp).
#pragma once
#include <cstdint>
#include <string_view>

#include "protocol/requests/sender.h"

// Builds stall, work, lottery, couple and child requests, mostly from a sub-code and payload bytes
// that the caller has already laid out. The inline functions fix the sub-code and forward to
// SendAdvancedSkillPayload or SendLotteryPayload, so a change to either reaches all its wrappers.
// Payloads are string_views that own nothing: the caller's bytes must stay alive during the call,
// and zero bytes inside them count only if the view was built with an explicit length.
void SendAdvancedSkillPayload(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload);
inline void SendToolRecipeSelect(Tqm_MsgSender& sender, std::string_view p) { SendAdvancedSkillPayload(sender, 0x01, p); }
inline void SendRadarAnswerPayload(Tqm_MsgSender& sender, std::string_view p) { SendAdvancedSkillPayload(sender, 0x02, p); }
inline void SendAuthoriseWorker(Tqm_MsgSender& sender, std::string_view p) { SendAdvancedSkillPayload(sender, 0x03, p); }
inline void SendAdvancedBookPractice(Tqm_MsgSender& sender, std::string_view p) { SendAdvancedSkillPayload(sender, 0x06, p); }
inline void SendZoneAuthListRequest(Tqm_MsgSender& sender, std::string_view p) { SendAdvancedSkillPayload(sender, 0x07, p); }
inline void SendRestoreItemSelect(Tqm_MsgSender& sender, std::string_view p) { SendAdvancedSkillPayload(sender, 0x08, p); }
inline void SendAdvancedWorkInvite(Tqm_MsgSender& sender, std::string_view p) { SendAdvancedSkillPayload(sender, 0x0B, p); }
// Sub-codes 0x0C to 0x11 are the repair deal that services.h also declares field by field; here
// the caller must lay out the bytes itself, as no wrapper checks them.
inline void SendAdvancedRepairItems(Tqm_MsgSender& sender, std::string_view p) { SendAdvancedSkillPayload(sender, 0x0C, p); }
inline void SendAdvancedRepairPut(Tqm_MsgSender& sender, std::string_view p) { SendAdvancedSkillPayload(sender, 0x0D, p); }
inline void SendAdvancedRepairTake(Tqm_MsgSender& sender, std::string_view p) { SendAdvancedSkillPayload(sender, 0x0E, p); }
inline void SendAdvancedRepairSlot(Tqm_MsgSender& sender, std::string_view p) { SendAdvancedSkillPayload(sender, 0x0F, p); }
inline void SendAdvancedRepairPay(Tqm_MsgSender& sender, std::string_view p) { SendAdvancedSkillPayload(sender, 0x10, p); }
inline void SendAdvancedRepairAnswer(Tqm_MsgSender& sender, std::string_view p) { SendAdvancedSkillPayload(sender, 0x11, p); }
// The command practice of an advanced skill (0xA0 0x1C, no payload).
void SendCommandPractice(Tqm_MsgSender& sender);
// The {} makes an empty view with size 0 and a null data pointer, so the callee must go by the
// size.
inline void SendRefineNext(Tqm_MsgSender& sender) { SendAdvancedSkillPayload(sender, 0x1E, {}); }
// Sends exactly what SendRefineNext sends, so the receiver cannot tell the two apart.
inline void SendRefineContinue(Tqm_MsgSender& sender) { SendAdvancedSkillPayload(sender, 0x1E, {}); }
inline void SendCombineInterrupted(Tqm_MsgSender& sender) { SendAdvancedSkillPayload(sender, 0x1F, {}); }  // 0xA0 0x1F
// The code comes last, after the fields, and neighbouring arguments share types, so a swapped pair
// still compiles.
void SendWorkRequest(Tqm_MsgSender& sender, uint8_t b1, uint8_t b2, uint16_t w1, uint16_t w2, uint16_t w3, uint8_t b3,
                     uint8_t code);
void SendStallRequest(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload);
void SendLotteryPayload(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload);
inline void SendLotteryWindowOpen(Tqm_MsgSender& sender) { SendLotteryPayload(sender, 0x01, {}); }
inline void SendLotteryExchange(Tqm_MsgSender& sender, std::string_view p) { SendLotteryPayload(sender, 0x02, p); }
// A wider value is cut to one byte without an error: 300 arrives as 44.
void SendChooseLotteryWord(Tqm_MsgSender& sender, uint8_t value);
void SendWordTradeAnswer(Tqm_MsgSender& sender, uint8_t which, int32_t value);
inline void SendWordTradeOffer(Tqm_MsgSender& sender, std::string_view p) { SendLotteryPayload(sender, 0x06, p); }
// For requests without a payload; sub-code 0x01 gives the same call as SendLotteryWindowOpen.
inline void SendLotteryRequest(Tqm_MsgSender& sender, uint8_t subCode) { SendLotteryPayload(sender, subCode, {}); }
void SendWordTradeMoney(Tqm_MsgSender& sender, int32_t value);
void SendCoupleRequest(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload);
void SendChildRequest(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload);
