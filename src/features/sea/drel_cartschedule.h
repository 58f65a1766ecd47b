// The coach and ferry timetables: at a station the player picks a route
// (routes 1 and 2 with a departure) and the window lists every stop with
// the game time at which the vehicle reaches it, in double-hours and
// quarters, marking the player's own stop. Computed from fixed run times and,
// for routes 3 to 6, the current game time; nothing is sent. Modal, at most
// one.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class TDrel_CartSchedulePop;
class Tqm_ScrollButton;

class TDrel_CartSchedule : public Tqm_Form {
 public:
  static constexpr int kShownRows = 7;
  static constexpr int32_t kThumbLowest = 158;

  TDrel_CartSchedule();
  ~TDrel_CartSchedule() override;
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  uint8_t StationCode = 0;
  // The position of the player's stop on the shown route (0 none).
  uint8_t MarkedPosition = 0;
  std::vector<std::string> RouteEntries;
  std::string RouteTitle, Note;
  std::vector<std::string> StopColumn, TimeColumn;
  int32_t RowCount = 0, ShownRows = 0, FirstShownRow = 0;
  int32_t ThumbPos = kThumbLowest;
  // The vertical thumb ("scr005") beside the rows; dragged, it scrolls them.
  Tqm_ScrollButton* Thumb = nullptr;
  int32_t TrackPicture = -1, FieldPicture = -1;
  uint8_t Shown = 0;
  TDrel_CartSchedulePop* RoutePop = nullptr;  // freed with the window

  void Open(uint8_t station);
  // A route entry chosen (page x 10 + row of the pop-up); entries past the
  // list do nothing.
  void ChooseEntry(int32_t entry);
  // Routes 1 and 2 with the departure of entry i (0..17).
  void ShowRun(int32_t i);
  // Routes 3 and 4 (n 4 and 3) or the ferries at a port (n 1 and 2) at the
  // current game time.
  void ShowCurrentRun(int32_t n);
  void ResetRows();
  void RowUp();
  void RowDown();
  void PlaceThumb();
  void ThumbMoved(int32_t position);
  void Close();
  int32_t ThumbHighest() const { return Height - 50; }

  // The current double-hour 0..11 of the game clock.
  static int CurrentDoubleHour();
  // The rows of a coach route leaving its first stop at double-hour d.
  static void CoachRows(int route, int d, std::vector<std::string>& stops, std::vector<std::string>& times);

  static void OpenAt(uint8_t station);
};
