// The cross-server battle lobby, and its history window.
#pragma once
#include "graphics/widgets/qm_grbasic.h"

class TZor_WCGForm : public Tqm_Form {
 public:
  // Prepares the lobby and makes it the active window.
  void Show();
};

class TZor_WCGHistoryForm : public Tqm_Form {};

extern TZor_WCGForm* WCGForm;
extern TZor_WCGHistoryForm* WCGHistoryForm;
