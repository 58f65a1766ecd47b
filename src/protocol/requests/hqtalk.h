// The requests of the headquarters talks: encounter answers and the end of a battle story's time
// (defined in msgsender_hqtalk.cpp).
#pragma once
#include <cstdint>

#include "protocol/requests/sender.h"

void SendEncounterAnswer(Tqm_MsgSender& sender, uint8_t choice);  // 0x36: choice 1..4
void SendStoryTimeUp(Tqm_MsgSender& sender, uint8_t event);       // 0x9B 0x1C 0x02: the event 1..10
