// The classification of the operating system version that the display
// set-up asks about (15 and 17 are the two systems it treats differently).
#pragma once
#include "platform/osversion.h"

// The code of a version record (0 for any combination not in the table).
int WindowsSysVersionOf(const platform::OsVersionInfo& v);
// The code of the system the program runs on (0 when the query fails).
int WindowsSysVersion();
