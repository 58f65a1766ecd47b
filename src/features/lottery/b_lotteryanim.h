// The six-number lottery's draw: announced as two chat lines, or, when the
// account asks for it and no battle runs, after a drawing machine that
// reveals the seven numbers one by one on tiles, beside the record window
// of the player's own groups of that issue.
#pragma once
#include <array>
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class TB_Animation;

class TB_LotteryAnim : public Tqm_Form {
 public:
  TB_LotteryAnim();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // Any press: the result lines at once, and both windows go.
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  void SetResult(uint16_t issue, const std::array<uint8_t, 7>& numbers);
  void StartCycle();
  void MixingDone();
  void BallPointReached(int32_t index);
  void BallShown();
  // Modal cleared; both windows hidden at the next tick.
  void Finish();

  TB_Animation* MachineAnim = nullptr;
  TB_Animation* BallAnim = nullptr;
  int32_t BallPicture = -1;
  int32_t LandedBallPicture = -1;
  std::array<uint8_t, 7> RevealedNumbers{};
  std::array<uint8_t, 7> DrawnNumbers{};
  int32_t TilePicture = -1;
  uint16_t Issue = 0;
  uint32_t EndDelay = 3000;
  uint32_t EndTime = 0;
  bool Finished = false;
  // The result lines have been written for this announcement.
  bool LinesWritten = false;
};

// The two chat lines of a draw.
void AddLottoResultLines(uint16_t issue, const std::array<uint8_t, 7>& numbers);
// The announcement of a draw (code 151/37 case 4, after the ticket side):
// animated when animate (the account's option, no battle), else two lines.
// True when animated: the caller then asks for the issue's purchase records,
// which the record window lists.
bool AnnounceLottoDraw(uint16_t issue, const std::array<uint8_t, 7>& numbers, bool animate);
void OpenLotteryAnim();
void CloseLotteryAnim();
void ShowLotteryAnim();
