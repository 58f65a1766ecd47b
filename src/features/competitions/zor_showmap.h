// The maze map viewer: shown over the game until the next key.
#pragma once
#include "graphics/widgets/qm_grbasic.h"

class Tzor_ShowMap : public Tqm_Form {};

extern Tzor_ShowMap* ShowMap;
