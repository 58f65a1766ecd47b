/*
 * Defines the global pointer to the selection window, null at first.
 */
#include "features/amusement/pya_selectform.h"

TPya_SelectForm* PyaSelectForm = nullptr;
