// The requests of the mahjong table (0x98, sub-code, 3, table) (defined in msgsender_mahjong.cpp).
#pragma once
#include <cstdint>
#include <string_view>

#include "protocol/requests/sender.h"

void SendMahjongStart(Tqm_MsgSender& sender, uint8_t table);                        // 41
// 43: flowers reached the seat's hand (one code a byte).
void SendMahjongFlowers(Tqm_MsgSender& sender, uint8_t table, uint8_t seat, std::string_view flowers);
// 44: points, tile count, the hand's codes and the drawn tile when held
// (drawnTile 0: none), the concealed kong count and tiles, the fan codes.
void SendMahjongWin(Tqm_MsgSender& sender, uint8_t table, uint8_t points, std::string_view hand, uint8_t drawnTile, std::string_view kongs,
                    std::string_view fans);
void SendMahjongDiscardKong(Tqm_MsgSender& sender, uint8_t table, uint8_t tile);                            // 45
void SendMahjongConcealedKong(Tqm_MsgSender& sender, uint8_t table, uint8_t tile);                          // 46
void SendMahjongPong(Tqm_MsgSender& sender, uint8_t table, uint8_t tile);                                   // 47
void SendMahjongDiscard(Tqm_MsgSender& sender, uint8_t table, uint8_t tile);                                // 49
void SendMahjongChi(Tqm_MsgSender& sender, uint8_t table, uint8_t claimed, uint8_t first, uint8_t second);  // 50
// 51: 1 ready for the next round, 2 leave from the result, 3 leave in play.
void SendMahjongSeatChoice(Tqm_MsgSender& sender, uint8_t table, uint8_t seat, uint8_t choice);
void SendMahjongPass(Tqm_MsgSender& sender, uint8_t table, uint8_t seat);                   // 52: the own seat passes
void SendMahjongAddKong(Tqm_MsgSender& sender, uint8_t table, uint8_t seat, uint8_t tile);  // 53
