// The requests of combat, party and commands (defined in msgsender_combat.cpp).
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "protocol/requests/sender.h"

void SendTargetAction(Tqm_MsgSender& sender, int64_t target, uint8_t action, int32_t count, std::span<const uint32_t> ids);
void SendCreateParty(Tqm_MsgSender& sender, std::string_view name);
void SendDisbandParty(Tqm_MsgSender& sender);
void SendExpelPartyMember(Tqm_MsgSender& sender, int64_t member);
void SendLeaveTeam(Tqm_MsgSender& sender);
void SendPartyInvite(Tqm_MsgSender& sender, int64_t character);
void SendPartyAnswer(Tqm_MsgSender& sender, uint8_t answer, int64_t inviter);
void SendFightRequest(Tqm_MsgSender& sender, int64_t target, uint8_t kind, uint8_t flag1, uint8_t flag2, uint8_t fieldKind,
                      uint8_t flag3, uint8_t flag4, int64_t battleField, int64_t randomValue,
                      uint16_t word1, uint16_t word2);
void SendBattleEndItemNotice(Tqm_MsgSender& sender);  // 0x31 0x0F: a battle ends for a role holding the end-of-battle item
void SendTimedEffectEnded(Tqm_MsgSender& sender);     // 0x31 0x07: the own role's automatic charge has run out
void SendChargeEffectEnded(Tqm_MsgSender& sender);    // 0x31 0x04: the own fighter's timed charge effect has run out
void SendSupplyFieldTransfer(Tqm_MsgSender& sender);  // 0x31 0x1C 0x05: the own fighter stands on its camp's supply cell
void SendDuelAnswer(Tqm_MsgSender& sender, uint8_t answer, int64_t challenger);
void SendInpowerShare(Tqm_MsgSender& sender, uint8_t share);
void SendSelectWugon(Tqm_MsgSender& sender, uint8_t slot, uint16_t skill);
void SendEvaluateTarget(Tqm_MsgSender& sender, int64_t id);
void SendIntimidateNpc(Tqm_MsgSender& sender, int64_t value);
void SendHqBattleTest(Tqm_MsgSender& sender);  // 0x95: the game master's headquarters battle test
void SendPlayerValueQuery(Tqm_MsgSender& sender, uint8_t sub, int32_t value);
void SendSelfWugonRequest(Tqm_MsgSender& sender, uint8_t sub, std::string_view payload);
