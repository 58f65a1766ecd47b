// A clickable building of an organisation's headquarters on the map: one
// per building the headquarters layout shows, with the building's kind.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_object.h"

class TMib_NPCModule : public TObject {
 public:
  // The click on the building (ClickZoneBuilding with this module).
  virtual void Select();
  // The headquarters building kind (1..162).
  uint16_t Kind = 0;
};

// A click on a headquarters building, by its kind: a bed (3, 33..35) asks
// whether to rest, a locked (72, 80) or an unlocked cabinet (73, 74) asks
// for its contents, a guardian beast or shrine (93..97, 160..162) opens the
// workshop pop-up unless it or the beast's feeding window is open.
void ClickZoneBuilding(const TMib_NPCModule& module);
