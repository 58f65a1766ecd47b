// The house attribute window: the house the player looks at.
#pragma once
#include "graphics/widgets/qm_grbasic.h"

class TPelk_homeAttForm : public Tqm_Form {};

// The window; null while it is not open.
extern TPelk_homeAttForm* HomeAttForm;
