// The greeting card viewer: one of six new-year greetings, drawn at random
// each time a card is opened, over the card picture; any click closes it.
#pragma once
#include <array>
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class TZor_ReadBeatifyCard : public Tqm_Form {
 public:
  static constexpr int kCards = 6, kLines = 7;
  // The greetings; an empty line keeps its place.
  static const std::array<std::array<const char*, kLines>, kCards> kGreetings;

  TZor_ReadBeatifyCard();
  void Show();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  uint8_t CardNo = 1;  // 1..6

 private:
  int32_t Background = -1;
};

// Nothing while a viewer is open (false); else it is made, registered and
// shown (true).
bool OpenGreetingCard();
