// The quiz contest's score inquiry: a two-entry menu, then the count of
// right answers and the points the server reports; the second entry opens
// the prize exchange.
#pragma once
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tzor_Inquire_QA : public Tqm_Form {
 public:
  // Sends the score inquiry.
  Tzor_Inquire_QA();
  ~Tzor_Inquire_QA() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  bool ClosesItself() const override { return true; }

  void KeepModal();
  void SetScores(int32_t rightCount, int32_t points);
  void Close();
  // The menu row 0 or 1 under a point from the window's corner (the row's
  // top given), -1 for none.
  static int32_t MenuRowAt(int32_t x, int32_t y, int32_t firstTop);

  Tqm_CloseButton* CloseButton = nullptr;
  uint8_t Page = 0;
  int32_t RightCount = 0;
  int32_t Points = 0;
  std::string RightLine, PointsLine;
  bool Closed = false;

 private:
  int32_t BackgroundPicture = -1;
};

// The command panel's score inquiry: opens the window when it is not open.
void OpenScoreInquiry();
