// The requests of pets, pet bank, mercenaries and little ghost (0x97) (defined in
// msgsender_pet.cpp).
#pragma once
#include <cstdint>
#include <string_view>

#include "protocol/requests/sender.h"

// 0x97 0x01: hire a mercenary of kind 1..10 under the name (no length field).
void SendHireMercenary(Tqm_MsgSender& sender, uint8_t kind, std::string_view name);
void SendReleaseMercenary(Tqm_MsgSender& sender);
void SendClaimListQuery(Tqm_MsgSender& sender);                    // 0x97 0x03
void SendClaimMercenary(Tqm_MsgSender& sender, uint8_t position);  // 0x97 0x04: list position 1..4
void SendDismissMercenary(Tqm_MsgSender& sender, uint8_t slot);    // 0x97 0x05: the role's slot 1..4
// Variant 1: 0x97 0x06 with the mercenary's new action mode (word and
// text unused); variant 0: 0x97 0x04 0x02, the word, then the text.
void SendMercenaryMode(Tqm_MsgSender& sender, uint8_t variant, uint16_t word, std::string_view text, uint8_t mode);
// 0x9E 0x02: buy a house of the style (1..20) on the lot of the scene.
void SendHousePurchase(Tqm_MsgSender& sender, uint16_t scene, uint8_t lot, uint8_t style);
void SendPetBuy(Tqm_MsgSender& sender, uint8_t mode, uint8_t value);
void SendPetRename(Tqm_MsgSender& sender, std::string_view name);  // 0x97 0x08
void SendPetWithdraw(Tqm_MsgSender& sender);
void SendPetDeposit(Tqm_MsgSender& sender);
void SendPetCollect(Tqm_MsgSender& sender, uint8_t position);  // 0x97 0x0B: the pet in care at that position
void SendPetAbandon(Tqm_MsgSender& sender, uint8_t slot);      // 0x97 0x0C: the pet in that slot (1-5)
void SendPetFeed(Tqm_MsgSender& sender, uint16_t itemId);      // 0x97 0x0D
void SendPetSpecialItemUse(Tqm_MsgSender& sender);
void SendPetItemUse(Tqm_MsgSender& sender, uint16_t value);
void SendPetPunish(Tqm_MsgSender& sender);                            // 0x97 0x10
void SendPetScold(Tqm_MsgSender& sender);                             // 0x97 0x11
void SendPetPoints(Tqm_MsgSender& sender, std::string_view payload);  // 0x97 0x12: (attribute code, added points) pairs
void SendPetHeal(Tqm_MsgSender& sender);
void SendPetRest(Tqm_MsgSender& sender);
void SendPetTradeRequest(Tqm_MsgSender& sender, int32_t playerId);
// 0x97 0x16: the pet trade's step (0 cancel the trade, 1 confirm, 2 take the confirmation back).
void SendPetTradeStep(Tqm_MsgSender& sender, uint8_t step);
// 0x97 0x17: operation 1 puts the records into the pet trade, 2 takes them
// out; each record is item id u16, item value u16, item byte, 1.
void SendPetTradeOffer(Tqm_MsgSender& sender, uint8_t operation, std::string_view records);
// 0x97 0x18: the money offered in the pet trade.
void SendPetTradeMoney(Tqm_MsgSender& sender, int32_t amount);
void SendPetInfoRequest(Tqm_MsgSender& sender);  // 0x97 0x19
void SendMercenaryListQuery(Tqm_MsgSender& sender);
void SendPetLifeSkill(Tqm_MsgSender& sender, std::string_view payload);
void SendPetBankRequest(Tqm_MsgSender& sender, uint8_t subCode, std::string_view text, int32_t amount);
// 0x97 0x1E: a pet errand, request 1..6 (sell, buy, deposit, repair,
// deliver, find); 5 and 6 carry the target player's id; 1..5 the item
// records (id, word, byte).
void SendPetErrand(Tqm_MsgSender& sender, uint8_t kind, int32_t value, std::string_view text);
void SendPetServiceRequest(Tqm_MsgSender& sender);
void SendPetTripOver(Tqm_MsgSender& sender);  // 0x97 0x22: the pet's trip has lasted long enough
void SendPetWork(Tqm_MsgSender& sender);      // 0x97 0x23: the pet's work trip starts
void SendLittleGhostText(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload);
void SendLittleGhostRequest(Tqm_MsgSender& sender, uint8_t subCode);
void SendLittleGhostItem(Tqm_MsgSender& sender, uint8_t subCode, uint16_t a, uint16_t b, uint8_t c);
void SendPetCommand(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload, uint8_t a, uint8_t b);
