// The drop-down list of a combo box (a pop-up form).
#pragma once
#include "graphics/widgets/qm_popform.h"

class TB_SelectForm : public Tqm_PopForm {};
