/*
 * Holds the global pointer to the look-up window, null at startup.
 */
#include "features/org/drel_textinputform.h"

TDrel_TextInputForm* DrelTextInputForm = nullptr;
