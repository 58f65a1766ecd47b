// A battle of mode 19 started on the client itself: the battle-start
// message (0xD1) is built here and handed to its handler as if received.
#pragma once
#include <cstdint>
#include <string>

// The 24-byte battle-start payload of a mode-19 battle on a stage.
std::string BattleStartMode19Payload(uint32_t stage);
// Starts that battle through the stage controller's battle-start handler
// (nothing without a stage controller).
void BattleStartMode19(uint32_t stage);

// Code 252: the messages that drive a battle of mode 19 (byte 0 the
// sub-code). A short or bad body stops at that field with an error; what
// was applied before stays.
void HandleWarKind19Message(const std::string& payload);
