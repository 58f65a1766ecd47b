// A battle of mode 19 started on the client itself: the battle-start
// message (0xD1) is built here and handed to its handler as if received
// (features/competitions/competitions_received_war19.cpp).
#pragma once
#include <cstdint>
#include <string>

// The 24-byte battle-start payload of a mode-19 battle on a stage.
std::string BattleStartMode19Payload(uint32_t stage);
