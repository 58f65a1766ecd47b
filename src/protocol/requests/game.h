// The requests of game actions (0x98); the chess table (0x98); game tables and their boards (0x98)
// (defined in msgsender_game.cpp).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/requests/sender.h"

// ---- game actions (0x98) -------------------------------------------------
void SendGameAction(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload);
// Catch-the-falling game: 0x98 163, the number caught, guarded by a check
// byte made from two numbers of the own role (its id and load).
void SendCatchCount(Tqm_MsgSender& sender, uint16_t count, uint32_t roleId, uint32_t roleLoad);
uint8_t CatchCheckByte(uint32_t roleId, uint32_t roleLoad);
// 0x98 0x14: roast an item on a camp fire (the fire's id, the item's id,
// second word and item byte).
void SendRoastItem(Tqm_MsgSender& sender, uint32_t fireId, uint16_t itemId, uint16_t word, uint8_t itemByte);
// 0x98 0x03: an event item used (its event code byte).
void SendItemEvent(Tqm_MsgSender& sender, uint8_t code);
// 0x98 sub-code 8 or 10: an event item used with its id, second word and
// byte; other sub-codes send nothing.
void SendItemEventWithItem(Tqm_MsgSender& sender, uint8_t subCode, uint16_t itemId, uint16_t word, uint8_t itemByte);
// 0x98 0x96: an exchange item used (its exchange code, 0, its byte).
void SendItemExchange(Tqm_MsgSender& sender, uint8_t code, uint8_t itemByte);
// 0x98 0x96: an item used on another character (the use's kind, 0, the
// item's value byte, the character's id).
void SendItemOnMan(Tqm_MsgSender& sender, uint8_t kind, uint8_t value, uint32_t manId);
void SendSkyLantern(Tqm_MsgSender& sender, int32_t value, uint16_t small, std::string_view text);
void SendCastrateCodes(Tqm_MsgSender& sender, std::string_view first, std::string_view second);
void SendMahjongAction(Tqm_MsgSender& sender, uint8_t subCode, uint8_t value, std::string_view payload);

// ---- the chess table (0x98; msgsender_game.cpp) --------------------------
void SendChessMove(Tqm_MsgSender& sender, uint8_t table, uint8_t piece, uint8_t from, uint8_t to, uint8_t captured);  // a move (captured 0: none)
void SendChessDrawOffer(Tqm_MsgSender& sender, uint8_t table);             // a draw offered
void SendChessDrawAnswer(Tqm_MsgSender& sender, uint8_t table, uint8_t answer);  // the draw: 1 accepted, 2 refused
void SendChessResign(Tqm_MsgSender& sender, uint8_t table, uint8_t kind);  // 1 resigned, 2 the own clock ran out
void SendChessRematchAnswer(Tqm_MsgSender& sender, uint8_t table, uint8_t answer);  // another game: 1 yes, 2 no
void SendChessCheck(Tqm_MsgSender& sender, uint8_t table, uint8_t piece, uint8_t at, uint8_t king);  // check: the piece, its point, the king's

// ---- game tables and their boards (0x98; msgsender_tables.cpp) -----------
void SendPetItemChoice(Tqm_MsgSender& sender, std::string_view payload);
void SendQuickSpendStart(Tqm_MsgSender& sender);  // 0x98 0xAA
void SendChildItemChoice(Tqm_MsgSender& sender, std::string_view payload);
std::string PadTextTo8(std::string_view text);
bool GameActionAccepts(uint8_t subCode, bool* withPayload);
