// The requests of competition queries and champion squads (0x9B, 0x31) (defined in
// msgsender_contest.cpp).
#pragma once
#include <cstdint>
#include <string_view>

#include "protocol/requests/sender.h"

// 0x9B 3: a tournament query of a class (action 1 own schedule, 2 a
// player's next match, 3 the best eight, 4 a player's results; the name,
// no length byte, for 2 and 4).
void SendTournamentQuery(Tqm_MsgSender& sender, uint8_t raceClass, uint8_t action, std::string_view name);
// 0x9B 4: an edition of the tournament's history; the row byte only when
// it is not 0.
void SendTournamentHistoryQuery(Tqm_MsgSender& sender, uint16_t edition, uint8_t row);
// 0x9B 6: the champions' prizes of ranks 1 to 3.
void SendPrizeChoice(Tqm_MsgSender& sender, uint16_t first, uint16_t second, uint16_t third);
// 0x9B 7: a school contest query (action 1 own schedule, 2 a player's next
// match, 3 a player's results; the name for 2 and 3).
void SendSchoolContestQuery(Tqm_MsgSender& sender, uint16_t school, uint8_t action, std::string_view name);
// 0x9B 8: an edition of a school's honour roll.
void SendSchoolHonourQuery(Tqm_MsgSender& sender, uint16_t school, uint16_t edition);
// 0x9B 13: the NPC team contest's members (kind 5 the own team, 6 a
// player's team, then the name).
void SendTeamContestQuery(Tqm_MsgSender& sender, uint8_t kind, std::string_view name);
void SendNpcRoleChoice(Tqm_MsgSender& sender, uint8_t role);  // 0x9B 15: the role chosen (0 none)
void SendNpcRoleChoiceDone(Tqm_MsgSender& sender);            // 0x9B 19: the role choice ends
// 0x31 0x66: register a champion squad; the password (at most 8 bytes,
// refused past that) may be empty.
void SendChampionSquadRegister(Tqm_MsgSender& sender, std::string_view password);
// 0x31 0x67: join squad 1..20 with its password (at most 8 bytes).
void SendChampionSquadJoin(Tqm_MsgSender& sender, uint8_t squad, std::string_view password);
void SendChampionSquadLeave(Tqm_MsgSender& sender, uint8_t squad);  // 0x31 0x68
// 0x31 0x6A 1: take a quantity of an item from the prize box.
void SendChampionPrizeTake(Tqm_MsgSender& sender, uint16_t item, uint16_t quantity);
