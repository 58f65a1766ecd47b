#include "features/services/wex_transmigration.h"

TWexTransmigration* WexTransmigration = nullptr;
