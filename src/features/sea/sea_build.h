// The sea zone building window.
#pragma once
#include "graphics/widgets/qm_grbasic.h"

class TSea_Build : public Tqm_Form {};

extern TSea_Build* SeaBuild;
