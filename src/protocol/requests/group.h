// The requests of organisation, headquarters, sect and friend chat (defined in
// msgsender_group.cpp).
#pragma once
#include <cstdint>
#include <string_view>

#include "protocol/requests/sender.h"

// Declares the builders for friend chat and for organisation, headquarters, activity and faction
// messages, each working on the sender the caller passes in. Several take the sub-code as an
// argument, so the caller picks the action and must fill the other fields to suit it.
void SendFriendChat(Tqm_MsgSender& sender, std::string_view text);
void SendDissolveWithPassword(Tqm_MsgSender& sender, std::string_view payload);
void SendOrgMerge(Tqm_MsgSender& sender, uint8_t subCode, std::string_view text, int32_t value);
void SendExpelListRequest(Tqm_MsgSender& sender);
void SendOrgHqRequest(Tqm_MsgSender& sender, uint8_t subCode, uint8_t value, int64_t big);
void SendHqRequest(Tqm_MsgSender& sender, uint8_t subCode, uint16_t word, std::string_view text);
void SendActivityRequest(Tqm_MsgSender& sender, uint8_t subCode, int32_t value, uint8_t small, std::string_view text);
void SendFactionRequest(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload);
