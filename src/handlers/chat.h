// State of the chat and notice handlers that other parts read or set.
#pragma once
#include <cstdint>
#include <string>

// The server's clock text, from the last notice that announced it.
extern std::string ServerTime;
// 1 while the server saves the world.
extern uint8_t SavingInProgress;
