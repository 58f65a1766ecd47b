#include "assistant/effect_manager.h"

TEffectManager* EffectManager = nullptr;
