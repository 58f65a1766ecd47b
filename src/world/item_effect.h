// The timed aura an own item of kind 27 starts on the own character.
#pragma once
#include <cstdint>

class Tqm_Man;

// Items 37001..37006 give the aura its level and length (37001: level 1 for
// 600,000 ms; 37002: 1, 37003: 4, 37004: 3, 37005: 2 for 900,000 ms;
// 37006: 1 for 300,000 ms); any item restamps the aura's start.
void StartItemEffect(Tqm_Man& man, uint16_t itemId);
