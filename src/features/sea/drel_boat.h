// A ship on the map.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_object.h"

class TDrel_Boat : public TObject {
 public:
  virtual void Select() {}
  // The ship's id, its state and its flag (set and cleared by the server).
  int32_t Id = 0;
  uint8_t State = 0;
  uint8_t Flag = 0;
  // The ship's kind (1 and 2 fight sea battles on their own field).
  uint8_t ShipKind = 0;
};
