// The invitation result list: the players an invitation card reached
// ("成功") and those it did not ("失败"), twelve rows with a scroll thumb.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_scroll.h"

class TDrel_RcvInvit : public Tqm_Form {
 public:
  static constexpr int32_t kRows = 12;

  TDrel_RcvInvit();
  ~TDrel_RcvInvit() override;

  void Paint() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  bool ClosesItself() const override { return true; }

  // The names of a name list (length byte and text each; a last entry cut
  // short keeps the bytes there are).
  static std::vector<std::string> ReadNames(std::string_view payload);
  // Every name with "成功"; the window becomes active and modal.
  void ShowList(std::string_view payload);
  // Every name appended with "失败".
  void ShowResult(std::string_view payload);
  void CloseForm();
  void UpClick();
  void DownClick();
  void ThumbMove();
  void PlaceThumb();

  std::vector<std::string> Names, Results;
  int32_t Count = 0;
  int32_t TopIndex = 0;
  int32_t RowsShown = 0;
  int32_t SelIndex = -1;
  int32_t TrackPicture = -1;
  Tqm_CloseButton* CloseButton = nullptr;
  Tqm_Button* UpButton = nullptr;
  Tqm_Button* DownButton = nullptr;
  Tqm_ScrollButton* Thumb = nullptr;

 private:
  void UpdateCounts();
  bool closed_ = false;
};
