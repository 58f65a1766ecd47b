// Code 185, sub-codes 0..11: the scheduled carts and ferries (vehicles,
// arrivals, departures, boarding, passengers leaving and the results of the
// boarding and ticket requests). The cart manager reads each rest with the
// checked reader; a short one ends at the missing field with the vehicles
// before it kept.
#include <string>

#include "features/sea/drel_cartmanager.h"
#include "handlers/handlers.h"
#include "shell/qm_stagectrl.h"
#include "features/sea/sea_module.h"

void OnCartMessage(HandlerContext&, uint8_t sub, const std::string& rest) {
  if (!SeaModule::Get().CartManager) return;
  SeaModule::Get().CartManager->HandleMessage(sub, rest);
}
