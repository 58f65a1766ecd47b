// The sea headquarters' sacred beast: the panel shows the beast of its
// level (0..5), how much it was fed towards the next level as a bar of at
// most 230 pixels, and a feed button (to the item feeding window); the
// money-feeding window lets the organisation's leader set the money per
// feeding unit (0xA6 0x07).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Editor;
class Tqm_CloseButton;

class TXut_FeedStBeast : public Tqm_Form {
 public:
  static constexpr std::array<int32_t, 6> kThresholds = {500, 1500, 7500, 75000, 375000, 375000};
  static constexpr int32_t kBarMax = 230;
  TXut_FeedStBeast();
  ~TXut_FeedStBeast() override;
  // The beast's level and what it was fed.
  void SetState(uint8_t level, uint32_t fed);
  void Layout();
  // The fed bar's width, clamped to 0..230 (0 at level 5).
  static int32_t BarWidth(uint8_t level, uint32_t fed);
  void ShowModal();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // The feed button's screen rectangle for the level.
  static bool OnFeedButton(uint8_t level, int32_t x, int32_t y);

  Tqm_CloseButton* CloseButton = nullptr;
  int32_t Picture = -1, ButtonPicture = -1, BarFramePicture = -1, BarPicture = -1;
  uint8_t Level = 0;
  uint32_t Fed = 0;
  int32_t Width_ = 0;  // the bar's width
  uint32_t FrameTime = 0;
  uint16_t FrameInterval = 110;
  uint8_t Frame = 0;
};

class TXut_RewardFeedForm : public Tqm_Form {
 public:
  TXut_RewardFeedForm();
  ~TXut_RewardFeedForm() override;
  void ShowModal();
  void Confirm();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  static bool IsAllDigits(const std::string& text);

  Tqm_Editor* AmountEditor = nullptr;
  int32_t Picture = -1;
};

// The talk choice: the panel (made when missing) and the state request.
void OpenFeedStBeast();
void CloseFeedStBeast();
// The talk choice for the leader (rank 1); other ranks get a note.
void OpenRewardFeedForm(int32_t ownRank);
void CloseRewardFeedForm();
