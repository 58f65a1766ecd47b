/*
 * Copies the horse's fields by value into ManManager's KeptHorse, overwriting a horse kept
 * earlier, so later changes to the man or his horse don't reach the copy.
 */
#include "world/qm_parkedhorse.h"

#include "world/qm_horse.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

void ParkOwnHorse(const Tqm_Man& own, uint8_t roleHorse) {
  if (!own.Horse || !ManManager) return;
  const Tqm_Horse& horse = *own.Horse;
  TParkedHorse& kept = ManManager->KeptHorse;
  kept.Parked = 1;
  kept.Kind = static_cast<uint8_t>(horse.Kind);
  kept.Name = horse.Name.substr(0, 10);
  kept.Health = static_cast<uint16_t>(horse.Health);
  kept.KeptValue = horse.KeptValue;
  kept.RoleHorse = roleHorse;
  kept.Riding = own.Riding;
}
