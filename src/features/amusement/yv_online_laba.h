// The online lucky draw: a wheel of 22 prizes in the role's online draw
// slots.
#pragma once

#include "features/amusement/laba_spin.h"

class TYv_Online_Laba : public TLabaSpinForm {};

// The online lucky draw (null while it is not open).
extern TYv_Online_Laba* YvOnlineLaba;
