// The transformation map: every man placed on it is drawn as another figure.
#pragma once
#include <cstdint>

class Tqm_Man;

inline constexpr uint16_t kTransformMap = 3345;

// On the transformation map the man takes the special state pair (1, 10102);
// nothing elsewhere or for null.
void MarkTransformMap(Tqm_Man* man, uint16_t map);
