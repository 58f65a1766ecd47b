// Messages of code 172 (the mounts, the stable and the pet shark) through
// the dispatcher (fuzz/family_fuzz.h). The stable window a message opens is
// freed after each input.
#include "family_fuzz.h"
#include "features/pets/qm_horseform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int result = RunFamilyFuzz(0xAC, data, size);
  delete HorseForm;
  HorseForm = nullptr;
  return result;
}
