// The alchemy furnace: the grade menu, the level, material, load and
// servant checks, the portion question and the batch of start requests,
// one portion at a time; the result of each portion (code 189) continues
// the batch. The batch's state (portions left, product, servant, grade)
// lives in the advanced-skill object so that it outlives the window.
#pragma once
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class TPelk_GoldStoveForm : public Tqm_Form {
 public:
  static constexpr int kGrades = 6;
  static constexpr int32_t kAidPortions = 144;
  static constexpr uint32_t kContinuePeriodMs = 300000;
  static constexpr uint32_t kTestContinuePeriodMs = 1000;  // a test character's

  TPelk_GoldStoveForm();
  ~TPelk_GoldStoveForm() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  void Open();
  void Close();

  // The product of a grade (1..6) of an alchemy kind (1 tools, 2 pills); 0
  // for another kind or grade.
  static uint16_t ProductOf(uint8_t kind, int grade);
  // The alchemy level a grade needs (grade 0 and others: never met).
  static bool LevelSuffices(int grade, uint8_t level);
  // The money a servant's portion needs, by grade 1..4 and kind; 0 for none.
  static uint32_t ServantMoney(int grade, uint8_t kind);
  // The "炼金术" grade menu in the shared choice window.
  void RefineClick();
  // A grade chosen in the menu (1..6).
  void LevelChosen(int row);
  // The grade menu's hovered row (0..5): the box with the product's materials.
  void DrawRecipeBox(int32_t row);
  // The portions typed (free text: digits only).
  void CountEntered(bool ok, const std::string& text);
  // One portion's start request (after the load test), the busy cursor.
  void StartRefining();
  // Every frame while the window exists: the continuation request once a
  // progress period has passed and a result has arrived.
  void Tick();

  // ---- kept for the result handler (code 189) --------------------------------
  // After a portion's result: the busy cursor for the next portion, or, when
  // the role carries its full load, "负重超载,无法合成" and the run ends. The
  // server is asked for nothing (the continuation comes from Tick).
  void ContinueCraft();
  // Ends the run: no progress time, no portions left, the plain cursor.
  void StopRun();

  std::string Title;  // "<<炼工具>> " or "<<炼丹>> "
  uint32_t PendingItem = 0;  // the product being refined
  int32_t Portions = 0;      // what the carried materials allow
  // The start of the current progress period (qm_NowTime); 0 while none.
  uint32_t WorkStartTime = 0;
  // 1 once a portion's result has arrived since the last continuation.
  uint8_t ProductArrived = 1;
  uint8_t HintRise = 0;

 private:
  int32_t Background = -1;
};

// One portion of the running batch: the start request of the batch's
// product (also while the window is closed), or, when the role carries its
// full load, "负重超载,无法合成" and the batch ends.
void StartRefiningPortion();
// The start request of the batch's product and the busy cursor, without the
// load test: the batch taken up again after a new login goes on as it stood.
void SendRefiningPortion();
// Opens the furnace window (made and registered when it is not open).
void OpenGoldStoveForm();

// The explanation that the furnace item opens first ("炼金炉使用说明"); its
// button opens the furnace for a character who has learnt alchemy.
class TPelk_ExplainForm : public Tqm_Form {
 public:
  TPelk_ExplainForm();
  ~TPelk_ExplainForm() override;
  void Paint() override;
  void Open();
  void ContinueClick();
  void Close();

 private:
  int32_t Background = -1;
};

void OpenExplainForm();
