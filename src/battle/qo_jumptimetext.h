// The countdown notice of a simulated duel: the server restarts it at least
// once a second with the seconds left; a notice not restarted for over a
// second is stale and cleared.
#pragma once
#include <cstdint>
#include <string>

#include "battle/qo_gtime.h"

struct TJumpTimeText {
  uint8_t Active = 0;
  uint8_t Kind = 0;  // 1: a simulated duel
  int32_t Seconds = 0;
  TGTime Timer;

  // The notice of the kind with the seconds left (restarts its timer).
  void Start(uint8_t kind, int32_t seconds);
  // Showing: active, a kind and seconds left, and restarted within the
  // last second (a stale one is cleared).
  bool IsShowing();
  // Kind 1: "模拟比武再过 <time> 即将结束"; other kinds leave text alone.
  void GetText(std::string& text) const;
  void Clear();
};
