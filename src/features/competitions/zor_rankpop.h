// The ranking pop-up.
#pragma once
#include "graphics/widgets/qm_grbasic.h"

class Tzor_RankPop : public Tqm_Form {};
