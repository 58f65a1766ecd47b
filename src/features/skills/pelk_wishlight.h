// A wish light on the map.
#pragma once
#include "graphics/widgets/qm_object.h"

class TPelk_WishLight : public TObject {
 public:
  virtual void Select() {}
};
