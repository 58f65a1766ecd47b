// The famous-fight window: three choice buttons and the selection (1..3).
#pragma once
#include <array>
#include <cstdint>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tzor_FamousFight : public Tqm_Form {
 public:
  Tzor_FamousFight() {
    for (Tqm_Button*& b : Choices) {
      b = new Tqm_Button(this);
      b->Visible = true;
      b->Enabled = true;
    }
  }
  uint8_t Selection = 0;
  std::array<Tqm_Button*, 3> Choices{};  // children: freed with the window
};

extern Tzor_FamousFight* FamousFight;
