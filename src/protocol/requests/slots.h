// The requests of skills, tools, role and game master; the slot machines: the prize-group choice,
// the ring machines, the treasure boxes and the ticket slot machine (defined in
// msgsender_slots.cpp).
#pragma once
#include <array>
#include <cstdint>

#include "protocol/requests/sender.h"

// ---- skills, tools, role and game master ---------------------------------
void SendLabaChoice(Tqm_MsgSender& sender, uint8_t choice);  // 0x31 0x41

// ---- the slot machines: the prize-group choice, the ring machines, the treasure boxes and the ticket slot machine ----
void SendLabaPrizeGroups(Tqm_MsgSender& sender, const std::array<uint16_t, 9>& itemIds);  // 0x31 0x3F: A, then B, then C
void SendLabaSpin(Tqm_MsgSender& sender);                                                 // 0x31 0x40
void SendLabaTakePrize(Tqm_MsgSender& sender);                                            // 0x31 0x41 0x03
void SendLabaClose(Tqm_MsgSender& sender);                                                // 0x31 0x42
void SendOnlineLabaSpin(Tqm_MsgSender& sender);                                           // 0x31 0x80
void SendOnlineLabaPlayAgain(Tqm_MsgSender& sender);                                      // 0x31 0x81
void SendOnlineLabaClose(Tqm_MsgSender& sender);                                          // 0x31 0x82
// 0x31 0x7F, 0x99, 0x83 or 0xB1 for the box pop-up's kind 0..3; other
// kinds send nothing.
void SendBoxPopupFinished(Tqm_MsgSender& sender, uint8_t kind);
void SendBoxOpenNext(Tqm_MsgSender& sender);                        // 0x31 0x99
void SendBoxSpinOne(Tqm_MsgSender& sender);                         // 0x31 0xA3
void SendBoxSpinAll(Tqm_MsgSender& sender);                         // 0x31 0x9A
void SendBoxOpenAgain(Tqm_MsgSender& sender);                       // 0x31 0x9B
void SendBoxRaiseStake(Tqm_MsgSender& sender);                      // 0x31 0x9D
void SendBoxFinished(Tqm_MsgSender& sender);                        // 0x31 0x9C
void SendLabaBonusMachinePull(Tqm_MsgSender& sender);               // 0x31 0x88
void SendLuckyLabaPull(Tqm_MsgSender& sender);                      // 0x31 0xB7
void SendTicketLabaTicketPull(Tqm_MsgSender& sender, uint16_t ticketId);  // 0xA2 0x32
void SendPokeCell(Tqm_MsgSender& sender, uint16_t gameNo, uint32_t boardSerial, uint8_t column, uint8_t row);  // 0x31 0x46
void SendPokeLeave(Tqm_MsgSender& sender);                                            // 0x31 0x47
// 0xA2 0x1C: the lotto prize claim: the issue, the claim choice (1..6)
// and the 1-based option of each of the four tiers.
void SendLottoExchange(Tqm_MsgSender& sender, uint16_t issue, uint8_t claimChoice, const std::array<uint8_t, 4>& options);
