// The hero choice window of the five-man contest: each member of the own
// team picks one of the 36 heroes (made when the server sends the team's
// choices).
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class Tzor_SelectNpcRole : public Tqm_Form {
 public:
  Tzor_SelectNpcRole();
  // Marks the window as a single member's choice (or not), then brings it
  // to the top and makes it modal.
  void SetSingle(bool single);
  uint8_t Single = 0;
};

// The hero choice window; null when closed.
extern Tzor_SelectNpcRole* SelectNpcRole;
