#include "features/competitions/zor_warkind19form.h"

Tzor_Warkind_19_Form* Warkind19Form = nullptr;
