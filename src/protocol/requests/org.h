// The requests of organisations (defined in msgsender_org.cpp).
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "protocol/requests/sender.h"

// Declares the requests on an organisation's members, ranks, rules and money as free functions
// that take the sender first and return nothing, so the call itself reports no outcome.
void SendOrgNominate(Tqm_MsgSender& sender, int32_t playerId);
void SendFoundOrg(Tqm_MsgSender& sender, std::string_view name);
// The span only borrows the caller's strings, which must stay alive and unchanged during the call.
void SendOrgRules(Tqm_MsgSender& sender, std::span<const std::string> rules);  // 0x46: rules 1..15, each number, length, text
void SendOrgHandOver(Tqm_MsgSender& sender, int32_t playerId);
void SendOrgSetRank(Tqm_MsgSender& sender, int32_t playerId, uint8_t rank, std::string_view name);
void SendOrgMoney(Tqm_MsgSender& sender, uint8_t sub, int32_t amount);
void SendOrgMoney2(Tqm_MsgSender& sender, uint8_t sub, int32_t amount);
void SendOrgSetTitle(Tqm_MsgSender& sender, int32_t playerId, std::string_view title);
void SendOrgRecruit(Tqm_MsgSender& sender, int32_t playerId);
// The answer precedes the id, unlike the id-first order of SendOrgSetRank; swapped integer
// variables still compile, and an id of 300 would become answer 44.
void SendOrgJoinAnswer(Tqm_MsgSender& sender, uint8_t answer, int32_t playerId);
void SendExpelGangMember(Tqm_MsgSender& sender, int32_t memberId, std::string_view name);
void SendOrgCommand(Tqm_MsgSender& sender, uint8_t sub);
void SendOrgRecall(Tqm_MsgSender& sender, uint8_t sub);
