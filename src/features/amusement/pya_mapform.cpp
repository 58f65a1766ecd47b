/*
 * Starts the window pointer at null; ShowMap makes the window visible and leaves ShownMap
 * unchanged.
 */
#include "features/amusement/pya_mapform.h"

TPya_MapForm* PyaMapForm = nullptr;

void TPya_MapForm::ShowMap() { SetVisible(true); }
