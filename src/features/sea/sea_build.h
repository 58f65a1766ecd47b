// The sea zone building window: the stored amounts of the five headquarters
// materials (items 49053..49057).
#pragma once
#include <array>
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class TSea_Build : public Tqm_Form {
 public:
  static constexpr uint16_t kFirstMaterial = 49053;
  std::array<uint16_t, 5> Materials{};
  void Fill(const std::array<uint16_t, 5>& amounts) { Materials = amounts; }
};

extern TSea_Build* SeaBuild;
