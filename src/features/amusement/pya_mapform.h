// The second map window: the local maps of a few map groups, shown in place
// of the world map when it has the map.
#pragma once
#include <cstdint>
#include <set>

#include "graphics/widgets/qm_grbasic.h"

class TPya_MapForm : public Tqm_Form {
 public:
  // True when the window has a local map for the map number.
  bool AcceptsMap(uint16_t map) const { return AcceptedMaps.count(map) != 0; }
  // Shows the window with the accepted map.
  void ShowMap();

  // The maps the window has pictures for (none until they are loaded).
  std::set<uint16_t> AcceptedMaps;
  uint16_t ShownMap = 0;
};

extern TPya_MapForm* PyaMapForm;
