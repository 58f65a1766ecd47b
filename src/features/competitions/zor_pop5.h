// The menu pop-up of a few numbered lines that several features share (one
// instance, made on first use). Its mode picks the content: the hero
// boards (0), the schedule (1), the champion prizes (2), the task decisions
// (3..29 but 11..13 and 16), the siege entry (11..13), the coin exchange
// (251), the server-filled pages (252 next opponent, 253 last eight, 254
// past results) and the ranking queries (255).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;

class Tzor_Pop_5 : public Tqm_Form {
 public:
  Tzor_Pop_5();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  bool ClosesItself() const override { return true; }

  // Stores the line count and the mode (252..254 switch to the large
  // layout, which stays until the pop-up is closed), then makes the pop-up
  // active and modal.
  void Show(uint8_t page, uint8_t mode);
  // Modal off, released; the global is cleared.
  void Close();
  // Sub-message 86: kind 1 next opponent (a date and the name), 2 the last
  // eight (short texts), 3 past results (held count, queried edition, short
  // texts). Kinds 5 and above are ignored.
  void LoadPage(uint8_t kind, const std::string& payload);
  // A task stage's decision (modes of TaskStage) with the dialogue's start
  // time: 180 seconds counted from that start.
  void OpenTask(uint8_t mode, uint32_t dialogueStart);
  // The prompt's answer of the past-results link.
  void QueryNumberEntered(bool ok, int32_t number);

  struct TaskStage {
    uint8_t Task;    // 0: the mode is not a task stage
    int64_t Field;   // the battle field of the stage's fight
  };
  static TaskStage TaskOf(uint8_t mode);
  static bool IsSiegeMode(uint8_t mode) { return mode >= 11 && mode <= 13; }
  // The line table of a mode (empty for the modes without lines).
  static std::vector<std::string_view> LinesOf(uint8_t mode);
  // Line i's hover rectangle (1..), and the click rectangle 3 pixels higher.
  TRect LineRect(int i, int32_t bytes) const;
  // The line (1..line count) whose click rectangle holds the point; 0 none.
  int LineAt(int32_t x, int32_t y) const;

  uint8_t Page = 0;  // the line count
  uint8_t Mode = 0;
  uint8_t ShowFlag = 1;  // 0 while the number prompt of mode 254 is open
  std::vector<std::string> Lines;
  std::string TimeText;
  int32_t HeldCount = 0, QueriedNumber = 0;
  uint32_t TaskStart = 0;
  int32_t RemainingSeconds = 0;
  Tqm_Button* CloseButton = nullptr;  // child: freed with the window

 private:
  void DrawLines(Tqm_MenuHandler& handler);
  void SiegeClick(int line);
};
