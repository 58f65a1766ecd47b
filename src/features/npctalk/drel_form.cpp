/*
 * Holds the shared pointer to the text window, null at the start.
 */
#include "features/npctalk/drel_form.h"

TDrel_Form* DrelForm = nullptr;
