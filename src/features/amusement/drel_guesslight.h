// A riddle lantern on the map.
#pragma once
#include "graphics/widgets/qm_object.h"

class TDrel_GuessLight : public TObject {
 public:
  virtual void Select() {}
};
