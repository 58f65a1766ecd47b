// The objects of the map view's draw list as the program tests compare
// them: "who x,y", the name a test gives an object and the point it is
// entered at.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "world/qm_mapctrl.h"

namespace shelltest {

// "who x,y".
inline std::string DrawnAt(const std::string& who, int32_t x, int32_t y) {
  return who + " " + std::to_string(x) + "," + std::to_string(y);
}

// This frame's drawn objects (elements left out) as "who x,y", sorted; an
// object the names do not give is "other".
inline std::vector<std::string> DrawnObjects(const std::vector<std::pair<const TObject*, std::string>>& names) {
  std::vector<std::string> drawn;
  for (int32_t i = 0; i < qm_MapCtrl->GetDrawCount(); ++i) {
    const Tqm_MapCtrl::DrawItem& e = qm_MapCtrl->GetDrawItem(i);
    if (!e.Object) continue;
    const auto named = std::find_if(names.begin(), names.end(), [&e](const auto& n) { return n.first == e.Object; });
    drawn.push_back(DrawnAt(named == names.end() ? "other" : named->second, e.X, e.Y));
  }
  std::sort(drawn.begin(), drawn.end());
  return drawn;
}

}  // namespace shelltest
