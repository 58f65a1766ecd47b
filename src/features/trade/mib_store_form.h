// The shop window (one instance while it is open). While it is open the
// stage controller keeps party invitations and similar questions away.
#pragma once
#include "graphics/widgets/qm_grbasic.h"

class TMib_Store_Form : public Tqm_Form {};

// The shop window while it exists (null otherwise).
extern TMib_Store_Form* Mib_Store_Form;
