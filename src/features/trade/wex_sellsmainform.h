// The auction window (one instance while it is open). A battle start
// closes it; the auction handlers then drop their pending auction object.
#pragma once
#include "graphics/widgets/qm_grbasic.h"

class TWex_SellsMainForm : public Tqm_Form {};

// The auction window while it exists (null otherwise).
extern TWex_SellsMainForm* Wex_SellsMainForm;
