// Messages of code 183 (the Q-pets, the little ghost and the battle mines)
// through the dispatcher (fuzz/family_fuzz.h). The windows the messages
// open are freed after each input.
#include "family_fuzz.h"
#include "features/pets/b_devilform.h"
#include "features/pets/rf_petlistform.h"
#include "features/pets/rf_pettradeform.h"
#include "support/views/pets_view.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int result = RunFamilyFuzz(0xB7, data, size);
  PetsView().FreePetTradeForm();
  PetsView().FreePetListForm();
  PetsView().FreeB_DevilForm();
  return result;
}
