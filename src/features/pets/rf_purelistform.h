// The jail-rescue and mercenary claim list (one instance while it is open).
// A battle start hides it while it is shown.
#pragma once
#include "graphics/widgets/qm_grbasic.h"

class Trf_PureListForm : public Tqm_Form {};

// The window while it exists (null otherwise).
extern Trf_PureListForm* PureListForm;
