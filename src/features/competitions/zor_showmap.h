// The maze map viewer.
#pragma once
#include "graphics/widgets/qm_grbasic.h"

class Tzor_ShowMap : public Tqm_Form {};

inline Tzor_ShowMap* ShowMap = nullptr;
