// The ranking holder: the side of the ranking statue, the statue the map
// placed (its point and figure) and the current ranking event's two names.
#pragma once
#include <cstdint>
#include <string>

class Tqm_RankUnion {
 public:
  int32_t StatueSide = 0;  // 1 or 2; 0 none
  int32_t StatueX = 0, StatueY = 0, StatueFigure = 0;
  int32_t EventId = 0;  // 0: no current event
  std::string EventName1, EventName2;

  void RememberStatue(int32_t x, int32_t y, int32_t figure) {
    StatueX = x;
    StatueY = y;
    StatueFigure = figure;
  }
  // "name1-name2" while an event is current, else empty.
  std::string EventNames() const { return EventId != 0 ? EventName1 + "-" + EventName2 : std::string(); }
};

// The ranking holder (set by received messages; empty until then).
extern Tqm_RankUnion RankUnion;
