// Messages of code 172 (the mounts, the stable, the pet shark and its race
// lobby) through the dispatcher (fuzz/family_fuzz.h). The windows a message
// opens are freed after each input.
#include "family_fuzz.h"
#include "features/minigames/pya_sharklobby.h"
#include "features/pets/qm_horseform.h"
#include "graphics/qm_menuhandler.h"
#include "support/views/minigames_view.h"
#include "support/views/pets_view.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int result = RunFamilyFuzz(0xAC, data, size);
  PetsView().FreeHorseForm();
  MiniGamesView().CloseSharkLobby();
  return result;
}
