// State of the chat and notice handlers that other parts read or set.
#pragma once
#include <cstdint>
#include <string>

// The server's clock text, from the last notice that announced it.
extern std::string ServerTime;
// 1 while the server saves the world.
extern uint8_t SavingInProgress;

// The reaction to a system notice of kind 1..13 (others do nothing); b and c
// are the two numbers of kind 4.
void ShowSystemNotice(uint8_t kind, const std::string& text, uint32_t b, uint32_t c);
