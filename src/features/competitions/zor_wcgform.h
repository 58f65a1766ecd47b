// The cross-server battle lobby, and its history window.
#pragma once
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class TZor_WCGForm : public Tqm_Form {
 public:
  // Prepares the lobby and makes it the active window.
  void Show();
  // Rebuilds the list of games (the lobby draws from the stage controller's
  // game records); counted.
  void RefreshList() { ++ListRefreshes; }
  int ListRefreshes = 0;
};

class TZor_WCGHistoryForm : public Tqm_Form {
 public:
  // The list of the history entries: mode 0 numbers the entries itself,
  // mode 1 shows their ranks; the page size in lines.
  void ShowList(uint8_t mode, int32_t pageSize);
  // One history item: its value and text.
  void ShowRecord(uint16_t value, const std::string& text);
  uint8_t ListMode = 0;
  int32_t PageSize = 0;
  uint16_t RecordValue = 0;
  std::string RecordText;
};

extern TZor_WCGForm* WCGForm;
extern TZor_WCGHistoryForm* WCGHistoryForm;
