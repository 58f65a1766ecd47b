// The requests of login steps, chat and options (defined in msgsender_chat.cpp).
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "protocol/requests/sender.h"

void SendServerAddress(Tqm_MsgSender& sender);
void SendChatKind(Tqm_MsgSender& sender, uint8_t kind, std::string_view text);
void SendWhisper(Tqm_MsgSender& sender, int32_t partnerId, std::string_view text);
void SendChat(Tqm_MsgSender& sender, std::string_view text);
// 0x04 to the characters in view: count ids (range error past 255 or past
// the list), the attached-item block, the text.
void SendNearbyChat(Tqm_MsgSender& sender, int32_t count, std::span<const int32_t> ids, std::string_view text);
// The alternate server's chat: 0x31 0x2E, the channel (1 world, 2 table,
// 3 party), the text; and its whisper: 0x31 0x2F, the target id, the text.
void SendTableChat(Tqm_MsgSender& sender, uint8_t channel, std::string_view text);
// The creator of a cross-server game hands back the seat of a player he
// expelled: 0x31 0x24 0x02, the seat.
void SendLobbySeatFreed(Tqm_MsgSender& sender, uint8_t seat);
void SendTableWhisper(Tqm_MsgSender& sender, int32_t targetId, std::string_view text);
void SendLogout(Tqm_MsgSender& sender);
// 0x61 alone: the answer to the server's hidden check whisper.
void SendHiddenCheckReply(Tqm_MsgSender& sender);
// 0x45 and the seven bytes agreed with the server (tail): the answer to
// its check of code 181 sub-code 33. A tail of another length is refused.
void SendFixedReply(Tqm_MsgSender& sender, std::string_view tail);
void SendSecondName(Tqm_MsgSender& sender, std::string_view name);
// 0x31 0x3B: the paid rename (the 16-bit value 37750, then the new name).
void SendPaidRename(Tqm_MsgSender& sender, std::string_view name);
// 0x18: the client state, ending with the main window's client number.
void SendClientState(Tqm_MsgSender& sender, uint32_t clientNumber);
void SendStepRequest(Tqm_MsgSender& sender, uint8_t step, std::string_view text);
void SendRoleName(Tqm_MsgSender& sender, uint8_t step, std::string_view name);
void SendOptions(Tqm_MsgSender& sender, std::string_view payload);
void SendOptionOn(Tqm_MsgSender& sender, uint8_t option);
void SendOptionOff(Tqm_MsgSender& sender, uint8_t option);
void SendOption5(Tqm_MsgSender& sender, uint8_t state);
void SendChannels(Tqm_MsgSender& sender, std::string_view payload);
void SendMailListRequest(Tqm_MsgSender& sender);  // 0x38
void SendReferrer(Tqm_MsgSender& sender, int32_t referrerId, int32_t value);
inline void SendTextPairStub(Tqm_MsgSender&, std::string_view, std::string_view, int32_t) {}
// The chat line's attached-item block (a single 0 without a chat line).
std::string AttachedItems(Tqm_MsgSender& sender);
