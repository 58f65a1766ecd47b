// The battle link's entry for the battle messages the server sends during a
// battle (codes 198, 210..251 and 253).
#pragma once
#include <cstdint>
#include <string>

// Processes one received battle message; does nothing outside a battle.
void ProcessBattleMessage(uint8_t code, const std::string& payload);
