// The wedding booking window: the next eight game days, four slots of three
// double hours each, with the booker of every slot and, on hover, the three
// raffle gifts the booker offers. In booking mode (1) the player picks one
// free slot, confirms the deposit and presses OK, which sends the booking
// and closes; in looking mode (2) presses do nothing.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "features/org/wedding_common.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class TDrel_BookWedding : public Tqm_Form {
 public:
  static constexpr int kDays = 8;
  static constexpr int kSlots = 4;
  static constexpr uint8_t kNone = 255;

  struct Cell {
    std::string Name;     // the booker, "" for a free slot
    std::string Line1, Line2;  // the name cut for the cell
    std::string Summary;  // the gift names joined by "_"
  };

  TDrel_BookWedding();
  ~TDrel_BookWedding() override;

  void Paint() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // Fills the table from the payload (base time, then 37-byte entries: slot
  // number 1..32 and a wedding record), looks for the own booking, stores
  // the mode and makes the window active and modal. A slot number outside
  // 1..32 is skipped; a last entry cut short is dropped with a warning.
  void ShowBookings(uint8_t mode, std::string_view payload);
  // Stores the base time and builds the eight day labels.
  void SetBaseTime(int32_t base);
  void SetCellName(int day, int slot, const std::string& name);
  // Line 1 and line 2 of a name as the cell shows them.
  static std::array<std::string, 2> CutName(std::string_view name);
  // True, with the cell selected, when a cell holds the own player's name.
  bool FindOwnBooking();
  // A press on a cell (booking mode only).
  void PressCell(int day, int slot);
  void OkClick();
  void CloseClick();
  void BookAnswer(uint8_t answer);
  void CancelAnswer(uint8_t answer);
  // The start of a cell's slot in game quarter hours.
  uint32_t SlotStart(int day, int slot) const;
  // The day label of a column: month + "月" + day + "日".
  std::string DayLabel(int day) const { return MonthText[day] + "月" + DayText[day] + "日"; }
  Cell& CellAt(int day, int slot) { return Cells[static_cast<size_t>(day)][static_cast<size_t>(slot)]; }

  std::array<std::string, kDays> MonthText, DayText;
  int32_t BaseTime = 0;
  std::array<std::array<Cell, kSlots>, kDays> Cells;
  uint8_t SelDay = kNone, SelSlot = kNone;
  uint8_t PendingDay = kNone, PendingSlot = kNone;
  uint8_t ExistingDay = kNone;
  uint8_t OwnBooking = 0;
  uint8_t Mode = 0;
  Tqm_Button* OkButton = nullptr;
  Tqm_Button* CancelButton = nullptr;
  TWeddingQuestion Question;

 private:
  // The cell under a screen point; false outside every cell.
  bool CellAtPoint(int32_t x, int32_t y, int& day, int& slot) const;
  bool closed_ = false;
};
