// The requests of game tables and their boards (0x98) (defined in msgsender_tables.cpp).
#pragma once
#include <cstdint>
#include <string_view>

#include "protocol/requests/sender.h"

// The lobby: 22 a page of a hall (page 0 leaves it), 24 leave a seat,
// 26 join (a private table's pass, cut to 6 bytes and padded with spaces),
// 27 start, 28 close the own table.
void SendTablePage(Tqm_MsgSender& sender, uint8_t gameKind, uint8_t page);                                 // 0x98 0x16
void SendTableLeaveSeat(Tqm_MsgSender& sender, uint8_t gameKind, uint8_t table);                           // 0x98 0x18
void SendTableJoin(Tqm_MsgSender& sender, uint8_t gameKind, uint8_t table);                                // 0x98 0x1A
void SendTableJoinPrivate(Tqm_MsgSender& sender, uint8_t gameKind, uint8_t table, std::string_view pass);  // 0x98 0x1A
void SendTableStart(Tqm_MsgSender& sender, uint8_t gameKind, uint8_t table);                               // 0x98 0x1B
void SendTableClose(Tqm_MsgSender& sender, uint8_t gameKind, uint8_t table);                               // 0x98 0x1C
// The set-up of a table: its settings (pass padded to 6, time, note of at
// most 100 bytes) and its stake (kinds 1..4; 5 and 6 a stake choice).
void SendTableSetup(Tqm_MsgSender& sender, uint8_t gameKind, uint8_t table, std::string_view pass, uint8_t time,
                    std::string_view note);                                    // 0x98 0x19
void SendTableStake(Tqm_MsgSender& sender, uint8_t gameKind, uint8_t table, uint8_t currency, uint32_t stake);  // 0x98 0xC1
void SendChessMjStake(Tqm_MsgSender& sender, uint8_t table, uint8_t choice, uint8_t currency);  // 0x98 0xB6
void SendPokerStake(Tqm_MsgSender& sender, uint8_t table, uint8_t choice, uint8_t currency);  // 0x98 0xBC
// Leaving a board's table (table, 3) and then the scene state (5, 0).
void SendBoardLeave(Tqm_MsgSender& sender, uint8_t table);  // 0x98 0xBE
void SendBoardSceneLeave(Tqm_MsgSender& sender);            // 0x98 0x16 05 00
// The Go board: a stone, a pass, a request or answer (kind, answer), and
// playing again (1) or leaving (2). Seats are sent as seat + 1.
void SendGoPlace(Tqm_MsgSender& sender, uint8_t table, uint8_t seat, uint8_t colour, uint8_t x, uint8_t y);  // 0x98 0x50
void SendGoPass(Tqm_MsgSender& sender, uint8_t table, uint8_t seat);                                         // 0x98 0x51
void SendGoRequest(Tqm_MsgSender& sender, uint8_t table, uint8_t seat, uint8_t kind, uint8_t answer);        // 0x98 0x52
void SendGoAgain(Tqm_MsgSender& sender, uint8_t table, uint8_t choice);                                      // 0x98 0x53
// The five-in-a-row board: a stone, a request or answer, playing again or
// leaving, and five in a row found through (x, y) in a direction 0..3.
void SendGoBangPlace(Tqm_MsgSender& sender, uint8_t table, uint8_t seat, uint8_t colour, uint8_t x, uint8_t y);  // 0x98 0x6E
void SendGoBangRequest(Tqm_MsgSender& sender, uint8_t table, uint8_t seat, uint8_t kind, uint8_t answer);  // 0x98 0x6F
void SendGoBangAgain(Tqm_MsgSender& sender, uint8_t table, uint8_t choice);               // 0x98 0x70
void SendGoBangFive(Tqm_MsgSender& sender, uint8_t table, uint8_t seat, uint8_t colour, uint8_t x, uint8_t y,
                    uint8_t direction);                                                   // 0x98 0x71
