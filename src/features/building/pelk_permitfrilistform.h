// The permitted users list: the players a house (or a furnishing) is
// permitted to, and whether the owner's organisation is.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;
class Tqm_ScrollButton;

// A home list window of 12 rows at a time, scrolled by single rows: the up
// and down buttons, the thumb on its track and the close button.
class TPelk_HomeListForm : public Tqm_Form {
 public:
  static constexpr int32_t kRowsShown = 12;
  static constexpr int32_t kThumbLowest = 78;

  // The window at its place with its frame; the buttons at their places
  // (the down button at downTop), the thumb moving from 78 to thumbHighest.
  TPelk_HomeListForm(int32_t left, int32_t top, int32_t width, int32_t height, const char* frame, int32_t downTop,
                     int32_t thumbHighest);

  // Row count, scroll step and rows shown from the rows; active and modal.
  void ShowRows();
  void RowUp();
  void RowDown();
  // The thumb's place for the first row; a drag of the thumb moves the
  // first row along (more than 12 rows), its release puts it in place.
  void PlaceThumb();
  void ThumbMoved();
  // The frame and the track in two pieces.
  void Paint() override;
  // Modal off, out of the window manager, freed at the next tick.
  virtual void Close() = 0;

  std::vector<std::string> Rows;
  int32_t RowCount = 0;
  int32_t TopRow = 0;
  int32_t RowsShown = 0;
  int32_t ThumbHighest = 0;
  int32_t Frame = -1, Track = -1;
  Tqm_ScrollButton* Thumb = nullptr;  // a child: freed with the window
  // The button that closes the list (Esc presses it too).
  Tqm_Button* CloseButton = nullptr;

 protected:
  bool closed_ = false;
};

class TPelk_PermitFriListForm : public TPelk_HomeListForm {
 public:
  TPelk_PermitFriListForm();
  ~TPelk_PermitFriListForm() override;

  // The line the window shows for the organisation mark.
  const char* OrgLine() const { return OrgMark ? "~你已经授权给你的组织~" : "~你尚未授权给你的组织~"; }
  // A permitted player's name joins the list (shown by ShowList).
  void AddName(std::string name) { Names.push_back(std::move(name)); }
  // Row count, scroll step and rows shown from the names; active and modal.
  void ShowList();
  void Close() override;
  void Draw(Tqm_MenuHandler& handler) override;

  std::vector<std::string>& Names = Rows;
  uint8_t OrgMark = 0;  // a new window starts clear
};
