// An NPC module of a headquarters on the map.
#pragma once
#include "graphics/widgets/qm_object.h"

class TMib_NPCModule : public TObject {
 public:
  virtual void Select() {}
};
