// The visible markers that stand in for blank-looking characters of names
// (IsBlankChar of base/qm_textutil.h tells which those are).
#pragma once
#include <cstdint>

// Two visible marker characters for a byte pair: the first by the first byte,
// the second by the second byte.
void PairMarkers(uint8_t first, uint8_t second, char& marker1, char& marker2);
