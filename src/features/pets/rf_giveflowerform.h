// The flower giving window (one instance while it is open).
// A battle start hides it while it is shown.
#pragma once
#include "graphics/widgets/qm_grbasic.h"

class Trf_GiveFlowerForm : public Tqm_Form {};

// The window while it exists (null otherwise).
extern Trf_GiveFlowerForm* GiveFlowerForm;
