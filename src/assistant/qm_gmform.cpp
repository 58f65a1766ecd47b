/*
 * Defines the shared pointer to the form, null at start.
 */
#include "assistant/qm_gmform.h"

Tqm_GmForm* qm_GmForm = nullptr;
