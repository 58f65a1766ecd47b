// The game-master form.
#pragma once
#include <string>

class Tqm_GmForm {
 public:
  std::string Text;  // the form's text field
  // The timed report: every ReportMinutes minutes (0 off) the GM command 15
  // goes out for ReportTarget.
  int32_t ReportMinutes = 0;
  int32_t ReportTarget = 0;
};

extern Tqm_GmForm* qm_GmForm;
