#include "features/sea/sea_build.h"

TSea_Build* SeaBuild = nullptr;
