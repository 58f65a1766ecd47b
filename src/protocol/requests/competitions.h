// The requests of clan battles, the tournament menu and the cross-server rooms (defined in
// msgsender_competitions.cpp).
#pragma once
#include <cstdint>
#include <string_view>

#include "protocol/requests/sender.h"

void SendClanBattleOpen(Tqm_MsgSender& sender);                    // 0x31 0x16
void SendClanBattleJoinSlot(Tqm_MsgSender& sender, uint8_t slot);  // 0x31 0x17: the slot 1..10
// 0x31 0x18: join a camp (0 when none is chosen yet) of the slot's battle.
void SendClanBattleJoinCamp(Tqm_MsgSender& sender, uint8_t slot, uint8_t camp);
void SendClanBattleLeave(Tqm_MsgSender& sender, uint8_t slot);                  // 0x31 0x19
void SendClanBattleField(Tqm_MsgSender& sender, uint8_t slot, uint16_t field);  // 0x31 0x1A: field 1750 or 1751
void SendClanBattleCancel(Tqm_MsgSender& sender, uint8_t slot);                 // 0x31 0x1B 0x01: the opener ends the battle
void SendClanBattleStart(Tqm_MsgSender& sender, uint8_t slot);                  // 0x31 0x1B 0x02
void SendClanFighterHire(Tqm_MsgSender& sender, uint8_t entry);                 // 0x31 0x1C 0x02: fighter 1..20 as NPC 58000..58019
void SendClanPrizeBuy(Tqm_MsgSender& sender, uint16_t item);                    // 0x31 0x1C 0x03: the prize's item id
void SendCoinExchange(Tqm_MsgSender& sender);                                   // 0x31 0x43
void SendRankingQuery(Tqm_MsgSender& sender, uint8_t kind);                     // 0x31 0x2B: 0x64 the ranking, 0 the own records
void SendTournamentPageQuery(Tqm_MsgSender& sender, uint8_t kind);              // 0x31 0x5A: 1 next opponent, 2 last eight
void SendPastResultsQuery(Tqm_MsgSender& sender, uint16_t edition); // 0x31 0x5A 0x03: an edition (0 the list)
void SendTaskDecision(Tqm_MsgSender& sender, uint8_t decision, uint8_t task);  // 0x9B 0x1C: 1 continue, 2 end; task 1..10
// 0x9B 0x1A: the eminent fight's choice (the record or record + 19, then
// the side and the kind's byte).
void SendEminentFightChoice(Tqm_MsgSender& sender, uint8_t record, uint8_t side, uint8_t last);
void SendRoomJoin(Tqm_MsgSender& sender, int32_t host);                   // 0x31 0x21: the room of that host
void SendRoomLeave(Tqm_MsgSender& sender, uint8_t slot);                  // 0x31 0x22: the own slot
void SendRoomCamp(Tqm_MsgSender& sender, uint8_t camp, uint8_t slot);     // 0x31 0x23
void SendRoomSlotReopen(Tqm_MsgSender& sender, uint8_t slot);             // 0x31 0x24 0x01 (0x02 closes: SendLobbySeatFreed)
void SendRoomExpel(Tqm_MsgSender& sender, int32_t member, uint8_t slot);  // 0x31 0x25
void SendRoomOptions(Tqm_MsgSender& sender, uint8_t options);             // 0x31 0x26
// 0x31 0x27: a room of that name (1..16 bytes, refused otherwise).
void SendRoomCreate(Tqm_MsgSender& sender, std::string_view name);
void SendRoomDismiss(Tqm_MsgSender& sender);                  // 0x31 0x28
void SendRoomBattleStart(Tqm_MsgSender& sender);              // 0x31 0x29
void SendRoomConfirm(Tqm_MsgSender& sender, uint8_t slot);    // 0x31 0x2C
void SendRoomUnconfirm(Tqm_MsgSender& sender, uint8_t slot);  // 0x31 0x2D
