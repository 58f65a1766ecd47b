// A ship on the map.
#pragma once
#include "graphics/widgets/qm_object.h"

class TDrel_Boat : public TObject {
 public:
  virtual void Select() {}
};
