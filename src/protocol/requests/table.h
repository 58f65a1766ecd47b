// The requests of game tables, map events, wedding, command panel (defined in msgsender_table.cpp).
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "protocol/requests/sender.h"

void SendBillboardRequest(Tqm_MsgSender& sender, uint8_t action);
void SendDiceRequest(Tqm_MsgSender& sender, uint8_t action);
void SendDiceBet(Tqm_MsgSender& sender, std::string_view payload);
void SendLotteryNumbers(Tqm_MsgSender& sender, uint8_t first, uint8_t second, uint8_t third);
void SendLotteryTicketRequest(Tqm_MsgSender& sender);
void SendPartyDiceStake(Tqm_MsgSender& sender, uint8_t action, int32_t amount);
void SendPartyDiceRequest(Tqm_MsgSender& sender, uint8_t action);
void SendMiniGameResult(Tqm_MsgSender& sender, uint8_t game, uint8_t result);
void SendMapEventReport(Tqm_MsgSender& sender, uint16_t event, std::span<const int32_t> firstList,
                        std::span<const int32_t> secondList, int32_t value);
void SendMapEventNotice(Tqm_MsgSender& sender, uint16_t value1, uint16_t value2);
void SendFirework(Tqm_MsgSender& sender, uint8_t action, int32_t x, int32_t y, uint8_t byte1, uint8_t byte2, uint16_t word1,
                  uint16_t word2, uint8_t byte3, int32_t count, std::span<const int32_t> list,
                  std::string_view text);
void SendHunterChaseWords(Tqm_MsgSender& sender, int32_t count, std::span<const uint16_t> words);
void SendHunterGiveUpWords(Tqm_MsgSender& sender, int32_t count, std::span<const uint16_t> words);
void SendIdList(Tqm_MsgSender& sender, uint8_t kind, std::span<const int32_t> values);  // 0x6D: the kind, then the values
void SendMapRequest(Tqm_MsgSender& sender);                                             // 0x7A: the map window's data
void SendWeddingRequest(Tqm_MsgSender& sender, std::string_view payload);

// One raffle gift of the wedding requests: item id, second word, item byte
// (an empty gift is all zeros).
struct WeddingGift {
  uint16_t ItemId = 0;
  uint16_t Word = 0;
  uint8_t ItemByte = 0;
};

void SendWeddingBooking(Tqm_MsgSender& sender, uint32_t slotStart);  // 0x8A 2: the slot's start in game quarter hours
// 0x8A 3 (the first choice) or 8 (a changed choice): the three gifts in
// slot order; any other kind is refused.
void SendWeddingGifts(Tqm_MsgSender& sender, uint8_t kind, std::span<const WeddingGift, 3> gifts);
// 0x8A 4: invitation cards to the named players (length byte and name
// each; names of more than 255 bytes are refused).
void SendWeddingInvitations(Tqm_MsgSender& sender, std::span<const std::string> names);
void SendMarriageAnswer(Tqm_MsgSender& sender, int32_t suitorId, uint8_t answer);  // 0x8A 7: answer 1 yes, 2 no
void SendMarriageProposal(Tqm_MsgSender& sender, int32_t targetId);
void SendMarriageItemUse(Tqm_MsgSender& sender, uint16_t itemId, uint16_t attrWord, uint8_t slot);
void SendDivorce(Tqm_MsgSender& sender, int32_t playerId);
void SendDivorceRequestAnswer(Tqm_MsgSender& sender, int32_t value, uint8_t answer);
void SendWeddingTarget(Tqm_MsgSender& sender, int32_t value);
void SendMarriageRequest(Tqm_MsgSender& sender, uint8_t action, std::string_view payload);
void SendRemainsPermission(Tqm_MsgSender& sender, int32_t playerId);
void SendNamedPlayerCommand(Tqm_MsgSender& sender, int32_t playerId);
void SendAlmsToNpc(Tqm_MsgSender& sender, int32_t targetId);
void SendBegFromNpc(Tqm_MsgSender& sender, int32_t value);
void SendMailAllMembers(Tqm_MsgSender& sender);
void SendPanelBareCommand(Tqm_MsgSender& sender);
void SendOrgNewsRequest(Tqm_MsgSender& sender);
void SendOrgRelation(Tqm_MsgSender& sender, uint8_t action, std::string_view orgName);
void SendOrgProposalAnswer(Tqm_MsgSender& sender, uint8_t byte1, uint8_t byte2, std::string_view payload);
void SendRapportRequest(Tqm_MsgSender& sender, uint8_t action);
void SendRapportTarget(Tqm_MsgSender& sender, uint8_t action, int32_t value);
void SendRapportAnswer(Tqm_MsgSender& sender, uint8_t action, int32_t value, uint8_t answer);
void SendJailListRequest(Tqm_MsgSender& sender, uint16_t value);
void SendJailRescue(Tqm_MsgSender& sender, uint16_t value, int32_t value2);
void SendSectEnemy(Tqm_MsgSender& sender, int32_t value);
