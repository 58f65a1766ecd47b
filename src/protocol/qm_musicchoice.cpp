/*
 * Holds the program's one music choice, initially off and without a name.
 */
#include "protocol/qm_musicchoice.h"

TMusicChoice MusicChoice;
