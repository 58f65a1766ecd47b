// The drop-down lists of the cart windows (routes, destinations, passenger
// kinds, goals, timetable routes): a framed scrolling list at its own place
// whose rows are 20 pixels apart from 10 below its top; a press on a row
// that holds an entry chooses it (OnChoose with the entry) and closes the
// list.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/widgets/qm_popform.h"

class TDrel_CartPop : public TDrel_PopForm {
 public:
  // At (left, top) on the screen, w x h, framed by the picture; rows hit
  // from hitX to 132 and drawn at textX (both from the left edge), lit
  // while the mouse is over them from textX to 132.
  TDrel_CartPop(int32_t left, int32_t top, int32_t w, int32_t h, std::string_view frame, int32_t hitX, int32_t textX);
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  void SetEntries(std::vector<std::string> entries);
  // The entry under the screen point; -1 for none.
  int32_t EntryAt(int32_t x, int32_t y) const;

  // A list that does not scroll: no arrows, no thumb.
  void HideScrollParts();
  // The scroll parts of the skill windows, their track drawn beside the rows.
  void UseTrackParts();

  std::vector<std::string> Entries;
  int32_t HitX = 8, TextX = 8;
  bool DrawsTrack = false;
  std::function<void(int32_t entry)> OnChoose;

 private:
  // The entry whose row, from boxX (from the left edge) to 132, holds the
  // screen point; -1 for none.
  int32_t EntryFrom(int32_t boxX, int32_t x, int32_t y) const;
};

// The timetable's route list: ten entries a page, rows 18 pixels apart from
// 10 below its top, a page-up and a page-down button on its right edge; a
// press on a row holding an entry chooses page x 10 + row (OnChoose) and
// closes the list.
class TDrel_CartSchedulePop : public Tqm_PopForm {
 public:
  static constexpr int32_t kPageRows = 10;
  TDrel_CartSchedulePop();
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  void SetEntries(std::vector<std::string> entries);
  // The entry under the screen point on the current page; -1 for none.
  int32_t EntryAt(int32_t x, int32_t y) const;
  void PageUp();
  void PageDown();

  std::vector<std::string> Entries;
  uint8_t Page = 0;
  Tqm_Button *PageUpButton = nullptr, *PageDownButton = nullptr;
  std::function<void(int32_t entry)> OnChoose;
};
