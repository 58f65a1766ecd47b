// The second map window.
#pragma once
#include "graphics/widgets/qm_grbasic.h"

class TPya_MapForm : public Tqm_Form {};

inline TPya_MapForm* PyaMapForm = nullptr;
