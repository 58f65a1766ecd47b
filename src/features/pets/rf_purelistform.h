// The jail-rescue and mercenary claim list (one instance while it is open).
// A battle start hides it while it is shown.
#pragma once
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class Trf_PureListForm : public Tqm_Form {
 public:
  // 0 the jail list of the own map, 2 of another school's jail.
  uint8_t ListMode = 0;
  std::string Title;
};

// The window while it exists (null otherwise).
extern Trf_PureListForm* PureListForm;
