// The requests of travel, teaching, strong box and mounts (0x99, 0x9F) (defined in
// msgsender_travel.cpp).
#pragma once
#include <cstdint>
#include <string_view>

#include "protocol/requests/sender.h"

void SendMentorRaw(Tqm_MsgSender& sender, std::string_view payload);
// Takes the sub code apart from the payload, so each inline wrapper below is this call with its
// code fixed: SendBecomeDisciple(sender, p) is SendMentorRequest(sender, 0x07, p). The wrappers
// hand the payload on unchanged and check nothing, so its layout and length are the caller's
// business. A string_view owns no bytes: the caller's buffer has to live until the call returns.
void SendMentorRequest(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload);
inline void SendMasterInfoRequest(Tqm_MsgSender& sender, std::string_view p) { SendMentorRequest(sender, 0x06, p); }
inline void SendBecomeDisciple(Tqm_MsgSender& sender, std::string_view p) { SendMentorRequest(sender, 0x07, p); }
inline void SendTakeDisciple(Tqm_MsgSender& sender, std::string_view p) { SendMentorRequest(sender, 0x08, p); }
inline void SendExpelDisciple(Tqm_MsgSender& sender, std::string_view p) { SendMentorRequest(sender, 0x09, p); }
inline void SendWarnDisciple(Tqm_MsgSender& sender, std::string_view p) { SendMentorRequest(sender, 0x0A, p); }
inline void SendCancelDiscipleWarning(Tqm_MsgSender& sender, std::string_view p) { SendMentorRequest(sender, 0x0B, p); }
inline void SendTeachLevelsPayload(Tqm_MsgSender& sender, std::string_view p) { SendMentorRequest(sender, 0x0C, p); }
inline void SendTeachIntroPayload(Tqm_MsgSender& sender, std::string_view p) { SendMentorRequest(sender, 0x0D, p); }
inline void SendLearnConditionsPayload(Tqm_MsgSender& sender, std::string_view p) { SendMentorRequest(sender, 0x0E, p); }
// Takes no payload argument: the {} is an empty view, so sub code 0x0F goes out with no bytes of
// its own.
inline void SendDiscipleCommand(Tqm_MsgSender& sender) { SendMentorRequest(sender, 0x0F, {}); }
// Shares sub code 0x10 with SendApprenticeAnswer, which takes the requester's id and the answer as
// values. Here the caller brings those bytes already laid out.
inline void SendApprenticeAnswerPayload(Tqm_MsgSender& sender, std::string_view p) { SendMentorRequest(sender, 0x10, p); }
inline void SendDiscipleOfferAnswer(Tqm_MsgSender& sender, std::string_view p) { SendMentorRequest(sender, 0x11, p); }
// Takes typed values where the wrappers around it take a ready payload, so the caller does not lay
// out the bytes of 0x12.
void SendStudyFromMaster(Tqm_MsgSender& sender, int32_t masterId, uint16_t skill, uint16_t points);  // 0x99 0x12
void SendLeaveMasterCodes(Tqm_MsgSender& sender, std::string_view first, std::string_view second);
inline void SendTeachListPayload(Tqm_MsgSender& sender, std::string_view p) { SendMentorRequest(sender, 0x14, p); }
void SendTeleportRequest(Tqm_MsgSender& sender, uint8_t subCode, uint8_t value);
// The answer to an apprentice request: 0x99 0x10, the requester's id, 1
// (accepted) or 2 (refused).
void SendApprenticeAnswer(Tqm_MsgSender& sender, int32_t requesterId, bool accept);
// This and the two strong box wrappers use the same path as the teaching requests, with sub codes
// 0x25, 0x26 and 0x28.
inline void SendPorterRequest(Tqm_MsgSender& sender, std::string_view p) { SendMentorRequest(sender, 0x25, p); }
inline void SendStrongBoxPassword(Tqm_MsgSender& sender, std::string_view p) { SendMentorRequest(sender, 0x26, p); }
inline void SendStrongBoxRentRenewal(Tqm_MsgSender& sender, std::string_view p) { SendMentorRequest(sender, 0x28, p); }
void SendHorseRename(Tqm_MsgSender& sender, std::string_view name);  // 0x9F 0x01
void SendRideHorse(Tqm_MsgSender& sender, uint8_t value);
void SendFetchHorse(Tqm_MsgSender& sender);
void SendStableHorse(Tqm_MsgSender& sender);
void SendHorseAbandon(Tqm_MsgSender& sender);                       // 0x9F 0x05
void SendHorseCollect(Tqm_MsgSender& sender, uint8_t horseNumber);  // 0x9F 0x06
void SendLeapRequest(Tqm_MsgSender& sender, uint16_t a, uint16_t b, uint16_t c, uint16_t d);
void SendMountRequest(Tqm_MsgSender& sender, std::string_view payload);
// 0x9F 0x3A: a timed light-shadow effect of the character ran out (3, the effect id).
void SendFlashPicExpired(Tqm_MsgSender& sender, uint16_t effectId);
