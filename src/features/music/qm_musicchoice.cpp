/*
 * Holds the single definition of the music choice, initially not custom.
 */
#include "features/music/qm_musicchoice.h"

TMusicChoice MusicChoice;
