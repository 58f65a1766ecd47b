// The headquarters siege times: the owner's booking window with its pop-up
// list of the five time slots of a day, the table of every headquarters'
// opening time, and the headquarters points ranking built like that table.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_popform.h"

class Tqm_ScrollButton;

// The five time slots of a day (slot code 1..5; 6..10 the same on the
// second day).
extern const std::array<std::string_view, 5> SiegeSlotTexts;

class TDrel_OrgFightTimePop : public Tqm_PopForm {
 public:
  TDrel_OrgFightTimePop();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // The row (0..4) whose click band holds the screen point, -1 for none.
  int32_t RowAt(int32_t x, int32_t y) const;

  std::array<std::string, 5> Rows;
  int32_t Background = -1;
};

class TDrel_SetOrgFightDay : public Tqm_Form {
 public:
  struct Booking {
    uint8_t Slot = 0;  // 0 none
    uint8_t Hq = 0;
  };
  TDrel_SetOrgFightDay();
  ~TDrel_SetOrgFightDay() override;
  bool ClosesItself() const override { return true; }
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // Day number (u16, days from 1899-12-30) and up to eight bookings (slot,
  // headquarters); missing ones are none. Then active and modal.
  void ShowBooking(std::string_view payload);
  void ShowFirstDay();
  void ShowSecondDay();
  // Sends the chosen slot code (nothing without a choice), then closes.
  void ConfirmClick();
  void CancelClick();
  void CloseAndFree();
  // Whether pop-up row i of the day the pop-up serves is booked.
  bool IsSlotBooked(int32_t row) const;
  // The first booking of that row's code: its headquarters + "已预定".
  std::string BookedText(int32_t row) const;
  bool PopServesSecondDay() const;
  // The chosen selection as the pop-up's Tag leaves it.
  void TakeChoice();

  std::string FirstDay, SecondDay, OwnBooking, FirstChoice, SecondChoice;
  std::array<Booking, 8> Bookings{};
  TDrel_OrgFightTimePop* Pop = nullptr;
  Tqm_Button* OkButton = nullptr;
  Tqm_Button* CancelButton = nullptr;
  Tqm_Button* FirstDrop = nullptr;
  Tqm_Button* SecondDrop = nullptr;
  int32_t Background = -1, BoxPicture = -1;

 private:
  void PopUpAt(int32_t top);
};

// The opening times of the headquarters; also the frame of the points
// ranking.
class TDrel_ViewOrgFightDay : public Tqm_Form {
 public:
  TDrel_ViewOrgFightDay();
  ~TDrel_ViewOrgFightDay() override;
  bool ClosesItself() const override { return true; }
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // Eight entries of a skipped byte and a date-time double; 0, and values
  // that are no finite number, give an empty text. Then active and modal.
  void ShowTimes(std::string_view payload);
  virtual void CloseAndFree();
  // "yyyy/mm/dd , hh:mm:ss" of a date-time double; empty for 0 and for a
  // value that is no finite number.
  static std::string TimeText(double dateTime);

  std::array<std::string, 8> Times;
  int32_t Background = -1;
  Tqm_CloseButton* CloseButton = nullptr;
  Tqm_ScrollButton* Thumb = nullptr;
};

// The organisations' standing in headquarters points, in the order sent: a
// new window for every list, freed by its close button.
class TDrel_IntegrationRankOrg : public TDrel_ViewOrgFightDay {
 public:
  static constexpr size_t kEntries = 700;
  struct Entry {
    int32_t OrgId = 0;  // 0 no entry
    int32_t Points = 0;
  };
  TDrel_IntegrationRankOrg();
  ~TDrel_IntegrationRankOrg() override;
  void Paint() override;
  // Up to 700 entries of 8 bytes (id, points), while whole ones last. Then
  // active and modal.
  void ShowRanking(std::string_view payload);
  void CloseAndFree() override;

  std::array<Entry, kEntries> Entries{};
};

// The openers: each makes and registers its window when none is open (the
// ranking: always a new one) and fills it.
void OpenSetOrgFightDay(std::string_view payload);
void OpenViewOrgFightDay(std::string_view payload);
void OpenIntegrationRankOrg(std::string_view payload);
// Frees the booking, the times and every ranking window (the game stage's
// end).
void FreeSiegeWindows();
