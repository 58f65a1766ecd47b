// The invitation card a guest receives: who marries, on which day and in
// which double hours, and the three raffle gifts. A press anywhere closes it.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/widgets/qm_grbasic.h"

class TDrel_ReadInvit : public Tqm_Form {
 public:
  TDrel_ReadInvit();
  ~TDrel_ReadInvit() override;

  void Paint() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // Reads one wedding record; a finished wedding (time 0, no name) notes
  // "婚礼已经结束" and closes the card at once. A record cut short is an error
  // (the card stays closed).
  void ShowCard(std::string_view payload);
  // The month, day and double-hour texts of a wedding time.
  void SetTime(uint32_t time);
  void CloseForm();

  std::string Name;
  int32_t NameOffset = 0;
  std::array<std::string, 3> GiftNames;
  std::string MonthText, DayText, FirstHour, LastHour;

 private:
  bool closed_ = false;
};
