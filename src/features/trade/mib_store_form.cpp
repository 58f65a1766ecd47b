#include "features/trade/mib_store_form.h"

TMib_Store_Form* Mib_Store_Form = nullptr;
