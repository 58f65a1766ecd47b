// Messages of code 185 through the dispatcher (fuzz/family_fuzz.h).
#include "family_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return RunFamilyFuzz(0xB9, data, size); }
