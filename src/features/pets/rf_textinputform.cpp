#include "features/pets/rf_textinputform.h"

Trf_TextInputForm* RfTextInputForm = nullptr;
