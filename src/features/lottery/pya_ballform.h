// The zodiac draw band shown to everybody at the draw: a ball at the top of
// the screen turns into the drawn sign after three seconds (with falling
// pieces while effects are on), and the band goes three seconds later. A
// winner is told the prize.
#pragma once
#include <array>
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class TPya_BallForm : public Tqm_Form {
 public:
  static constexpr uint16_t kPrizeItem = 37915;

  TPya_BallForm();
  void Paint() override {}
  void Draw(Tqm_MenuHandler& handler) override;

  // Starts (or restarts) the draw of a sign 1..12.
  void Start(uint8_t sign);
  void ShowResult();

  uint32_t StartTime = 0;
  uint32_t ResultTime = 0;
  uint8_t Sign = 0;
  int32_t BallPicture = -1;
  int32_t SignPicture = -1;
  int32_t LuckyBallPicture = -1;
  int32_t BackBallPicture = -1;
  std::array<int32_t, 12> SignPictures{};

 private:
  int32_t BackgroundPicture = -1;
};

// The draw of message 169/212 kind 2: signs outside 1..12 do nothing.
void StartZodiacDraw(uint8_t sign);
// Frees the band's falling pieces and hides the band.
void CloseBallForm();
