// An installation of a sea zone on the map.
#pragma once
#include "graphics/widgets/qm_object.h"

class TPelk_SeaZoneEqu : public TObject {
 public:
  virtual void Select() {}
};
