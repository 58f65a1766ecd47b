// The second map window.
#pragma once
#include "graphics/widgets/qm_grbasic.h"

class TPya_MapForm : public Tqm_Form {};

extern TPya_MapForm* PyaMapForm;
