// The characters a frame of the map view drew around the own man: the
// view's draw list made as its draw pass makes it, with the own man in the
// middle of the 800x600 view. For the tests of what the own man finds
// around him, which is what the view last drew.
#pragma once
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"

namespace test_support {

inline void DrawMenAroundOwnMan(Tqm_MapCtrl& view, Tqm_ManManager& men) {
  view.ClearDrawList();
  const Tqm_Man* own = men.OwnMan;
  men.AddVisibleMen(own ? own->X - 400 : 0, own ? own->Y - 300 : 0);
}

}  // namespace test_support
