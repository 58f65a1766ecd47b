// The appearance window (one instance while it is open).
// A battle start hides it while it is shown.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class Trf_FaceOffForm : public Tqm_Form {
 public:
  // The styles offered start from the own man's figure and face.
  void ShowStyles(uint8_t figure, uint8_t face) {
    Figure = figure;
    Face = face;
    Visible = true;
  }
  uint8_t Figure = 0, Face = 0;
};

// The window while it exists (null otherwise).
extern Trf_FaceOffForm* FaceOffForm;
