// The shuffled number texts of the lucky draws.
#pragma once
#include <cstdint>
#include <string>

// The numbers 1..count in a random order as one text: mode 0 each as it is,
// mode 1 each right-aligned in two characters, another mode empty.
void ShuffledNumbers(uint8_t count, uint8_t mode, std::string& text);
