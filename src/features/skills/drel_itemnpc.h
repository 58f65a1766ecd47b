// A resource object on the map: a resource spot, a camp fire or a wishing
// tree; a press works at it or uses it.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_object.h"

class TDrel_ItemNpc : public TObject {
 public:
  int32_t Id = 0;
  uint16_t Kind = 0;
  virtual void Select() {}
  // A camp fire of the own character: put out and taken back.
  virtual void TakeOwnCampfire() {}
};
