#include "world/drel_letcharfire.h"

Tqm_FireTextShows FireTextShows;
