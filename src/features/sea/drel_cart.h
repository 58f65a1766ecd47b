// A scheduled cart or ferry on the map.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_object.h"

class TDrel_Cart : public TObject {
 public:
  // Sets the vehicle id: its line (id div 100) and number (id mod 100).
  void SetId(int32_t id) {
    Id = id;
    Line = static_cast<uint8_t>(id / 100);
    Number = static_cast<uint8_t>(id % 100);
  }

  int32_t Id = 0;      // line x 100 + vehicle number
  uint8_t Number = 0;  // id mod 100
  uint8_t Line = 0;    // 1..6
  int32_t X = 0, Y = 0;  // position, map pixels
  uint8_t Boarding = 0;  // 1: boarding is open to group followers too
  virtual void Select() {}
};
