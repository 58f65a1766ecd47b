#include "world/qm_parkedhorse.h"

#include "world/qm_horse.h"
#include "world/qm_man.h"

TParkedHorse ParkedHorse;

void ParkOwnHorse(const Tqm_Man& own, uint8_t roleHorse) {
  if (!own.Horse) return;
  const Tqm_Horse& horse = *own.Horse;
  ParkedHorse.Parked = 1;
  ParkedHorse.Kind = static_cast<uint8_t>(horse.Kind);
  ParkedHorse.Name = horse.Name.substr(0, 10);
  ParkedHorse.Health = static_cast<uint16_t>(horse.Health);
  ParkedHorse.KeptValue = horse.KeptValue;
  ParkedHorse.RoleHorse = roleHorse;
  ParkedHorse.Riding = own.Riding;
}
