/*
 * Counts the race's frames and starts its global pointer at null.
 */
#include "features/amusement/pya_sharkrace.h"

TPya_SharkRace* PyaSharkRace = nullptr;

void TPya_SharkRace::Step() { ++Frames; }
