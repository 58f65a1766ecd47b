#include "features/skills/zor_kfdemo.h"

TZOR_KFDemo* KFDemo = nullptr;

void TZOR_KFDemo::KeyDown(uint16_t key) { LastKey = key; }
