// The game-master window: its command list (not built yet) and what its
// commands leave behind for the requests and the hot keys.
#pragma once
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class Wex_GMForm : public Tqm_Form {
 public:
  std::string Text;  // the form's text field
  // The timed report: every ReportMinutes minutes (0 off) the GM command 15
  // goes out for ReportTarget.
  int32_t ReportMinutes = 0;
  int32_t ReportTarget = 0;
  // The id of the last "jump to" command (Alt+T repeats it; 0 none).
  int32_t LastJumpTarget = 0;
  // The monitor switch: while on (not 0) the players' records shown are
  // also written to the monitor file.
  uint32_t MonitorOn = 0;

  // Makes the window the active one and modal.
  void ShowList();
};

// The GM window (null until F9 makes it).
extern Wex_GMForm* GmWindow;
