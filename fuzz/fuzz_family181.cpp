// Messages of code 181 (the quizzes and the lantern riddles among them)
// through the dispatcher (fuzz/family_fuzz.h).
#include "family_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return RunFamilyFuzz(0xB5, data, size); }
