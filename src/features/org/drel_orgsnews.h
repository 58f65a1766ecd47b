// The two scrolled two-column lists of the organisations: the own
// organisation's war news with its allies (a new window for every news
// message), and the bids for one headquarters (one window, filled again by
// every further bid list). Eleven rows a page; a row is picked by a press,
// the thumb and the up and down buttons scroll.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/drel_scrollform.h"

class TDrel_OrgListForm : public TDrel_ScrollForm {
 public:
  static constexpr int32_t kPageRows = 11;
  TDrel_OrgListForm();

  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // The row count and the page after the lists changed, then active and
  // modal.
  void ShowRows();
  // The screen band of shown row i (x 80..504, 16 high).
  TRect RowBand(int32_t i) const;

  std::vector<std::string> LeftRows, RightRows;

 protected:
  // Where the right column of a text starts (window x).
  virtual int32_t RightX(std::string_view text) const = 0;
  virtual const char* RightHeader() const = 0;
};

class TDrel_OrgsNews : public TDrel_OrgListForm {
 public:
  static constexpr size_t kRecordSize = 703;
  TDrel_OrgsNews();
  ~TDrel_OrgsNews() override;
  bool ClosesItself() const override { return true; }
  void Paint() override;
  void CloseHook() override;

  // Reads the news record (a short one as far as it goes, the rest zero)
  // and fills the rows.
  void ShowNews(std::string_view payload);
  // A game time in quarter hours as month, day, double hour and quarter;
  // 0 gives an empty text.
  static std::string FormatGameTime(uint32_t quarters);

  int32_t TitlePicture = -1;

 protected:
  int32_t RightX(std::string_view) const override { return 312; }
  const char* RightHeader() const override { return "----------状态----------"; }
};

class TDrel_OrgCompetePrice : public TDrel_OrgListForm {
 public:
  TDrel_OrgCompetePrice();
  ~TDrel_OrgCompetePrice() override;
  bool ClosesItself() const override { return true; }
  void Paint() override;
  void CloseHook() override;

  // The bids for headquarters hq: entries of a name (length byte, bytes)
  // and a signed 64-bit price until the payload ends; a cut entry ends the
  // list. The selection and the top row stay.
  void ShowBids(uint8_t hq, std::string_view payload);

  std::string Title;

 protected:
  int32_t RightX(std::string_view text) const override { return 488 - 8 * static_cast<int32_t>(text.size()); }
  const char* RightHeader() const override { return "---------竞标价---------"; }
};

// Opens a new news window over the payload.
void OpenOrgsNews(std::string_view payload);
// Opens the bidding list or fills the open one.
void OpenOrgCompetePrice(uint8_t hq, std::string_view payload);
// Frees every news window and the bidding list (the game stage's end).
void FreeOrgWarWindows();
