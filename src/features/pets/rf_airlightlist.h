// A scrolling list pop-up drawn over a background picture whose name also
// chooses the list's size, its scroll controls and its rows' places and
// colours (its kind): the sky lantern themes ("tnd005") and wishes
// ("tnd006"), the name question's drop-down ("add007") and the organisation
// member list ("alf001", Trf_OrgMemberForm). A mode set by Show says what a
// pick does.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_popform.h"
#include "graphics/widgets/qm_scroll.h"

class Trf_AirLightList : public Tqm_PopForm {
 public:
  // The geometry and colours of a kind (relative to the list's corner).
  struct Kind {
    const char* name;
    int32_t width, height;
    int32_t upX, upY, downX, downY;
    int32_t thumbX, thumbMin, thumbMax;
    int32_t trackRows, trackX, trackY;  // trackRows 0: no track
    int32_t rowX, rowY;
    int32_t pressLeft, hoverLeft, rowRight;
    int32_t secondX;  // 0: no second column
    uint16_t hoverText, hoverBack, text, selectedText;
    // The wrap width of an entry under the mouse and of the others; 0: 17
    // pixels per byte of the entry.
    int32_t hoverWrap, wrap;
  };

  explicit Trf_AirLightList(const std::string& pictureName);

  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // Entry count from the entries, rows shown the smaller of it and Rows,
  // ends any modal state, shows the list.
  void Show(uint8_t mode);
  void Hide();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();
  // The entry under a screen point (the first shown row whose press area
  // holds it), -1 none.
  int32_t EntryAt(int32_t x, int32_t y) const;

  const Kind& Geometry() const { return *kind_; }

  int32_t RowsShown = 0;
  uint8_t Mode = 0;  // 0 themes, 1 wishes, 3 names, 4 organisation members
  uint8_t SecondColumnShown = 0;
  Tqm_CloseButton* CloseButton = nullptr;  // kind "alf001" only
  Tqm_Button* UpButton = nullptr;
  Tqm_Button* DownButton = nullptr;
  Tqm_ScrollButton* Thumb = nullptr;
  int32_t TrackPicture = -1;
  std::string KindName;
  std::vector<std::string> Entries;
  std::vector<std::string> SecondColumn;
  int32_t EntryCount = 0;
  int32_t Rows = 0;
  int32_t Selected = 0;
  int32_t TopEntry = 0;
  // What a pick of modes 0, 1 and 3 does beyond the selection (the lantern
  // window's or the name question's step), with the entry.
  std::function<void(uint8_t mode, int32_t entry)> OnPick;

 protected:
  virtual void DrawTitle() {}

 private:
  const Kind* kind_ = nullptr;
};

// The organisation member list.
class Trf_OrgMemberForm : public Trf_AirLightList {
 public:
  Trf_OrgMemberForm();
  // The received member list: records of a rank byte, a name length byte
  // and the name; listed by rank ("第" rank "位阶", two spaces, the name),
  // 14 rows, shown in mode 4. A record cut short ends the list there.
  void LoadMembers(std::string_view payload);

 protected:
  void DrawTitle() override;
};

// The received member list: makes the window on first use, places it at
// (90, 60) and fills it.
void ShowOrgMembers(std::string_view payload);
