// An NPC module of a player's home on the map.
#pragma once
#include "graphics/widgets/qm_object.h"

class TZOR_NPCModule : public TObject {
 public:
  virtual void Select() {}
  virtual void RightSelect() {}
};
