// The map window: the whole map of the own character's area, filled by the
// map request's answer. Shown until the next key.
#pragma once
#include <array>
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class TMib_MapForm : public Tqm_Form {
 public:
  uint8_t PageFlag = 0;  // cleared before each map request
  // The marks drawn on the map: the first MarkCount of ten (id, a, b).
  struct Mark {
    uint16_t Id = 0, A = 0, B = 0;
  };
  static constexpr int kMarkCount = 10;
  uint8_t MarkCount = 0;
  std::array<Mark, kMarkCount> Marks{};
};

extern TMib_MapForm* MapForm;
