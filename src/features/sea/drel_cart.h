// A scheduled cart or ferry on the map.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_object.h"

class TDrel_Cart : public TObject {
 public:
  uint8_t Boarding = 0;  // 1: boarding is open to group followers too
  virtual void Select() {}
};
