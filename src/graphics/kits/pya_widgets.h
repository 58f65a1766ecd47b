// The light controls of the Pya windows and games: buttons and a tab that
// report their Value, an item slot that describes its item after a hover,
// two text buttons, a paged scroll bar (and an item-wise one), a frame-grid
// animation, and the loader of one archive picture.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/widgets/drel_grid.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_scroll.h"

class Tqm_MrgFile;
class Tqm_Mem8bit;

// "Click" below is the toolkit's click of a widget, its right-button press.

class TPya_AddButton : public Tqm_Button {
 public:
  using Tqm_Button::Tqm_Button;
  // The button press, then OnValueDown(Value), enabled or not.
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  TValueEvent OnValueDown;
};

class TPya_TabButton : public Tqm_TabButton {
 public:
  using Tqm_TabButton::Tqm_TabButton;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  TValueEvent OnValueDown;
};

class TPya_ItemImage : public Tqm_Image {
 public:
  explicit TPya_ItemImage(Tqm_GrBasic* parent);
  // Item id 0 hides (locks) the slot.
  void SetItem(uint16_t itemId, uint16_t infoWord, uint8_t infoFlag, int32_t infoExtra, uint8_t infoMode);
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;  // OnValueDown only, no drag

  uint16_t InfoWord = 0;
  uint8_t InfoFlag = 0;
  uint8_t InfoMode = 0;  // 0 describe (-1), 2 describe (InfoExtra), 23 nothing at all, else no description
  int32_t InfoExtra = 0;
  TValueEvent OnValueDown;
  bool Hovering = false;
  uint32_t HoverStart = 0;
};

class TPya_StrBtn : public Tqm_GrBasic {
 public:
  explicit TPya_StrBtn(Tqm_GrBasic* parent);
  void SetText(std::string_view text, uint8_t bigFont, uint8_t halfWidthMode);
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  uint8_t BigFont = 0;
  uint8_t HalfWidthMode = 0;
  uint32_t CurrentColour = 0xFFFF;
  int32_t TextX = 0;
  bool Selected = false;
  bool Shown = true;
  uint8_t Index = 0;
  std::function<void(uint8_t index)> OnSelect;
  std::string Text;
};

class TPya_ShowBar : public Tqm_GrBasic {
 public:
  TPya_ShowBar(Tqm_GrBasic* parent, int32_t picture);
  void SetText(std::string_view text) { Text = text; }
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  bool Shown = true;
  uint8_t Index = 0;
  std::string Text;
  std::function<void(uint8_t index)> OnSelect;
};

// A vertical paged scroll bar made of two buttons and a thumb on a window;
// Position counts pages of PageSize items. The owner paints the track.
class TPya_Scroll {
 public:
  TPya_Scroll(Tqm_Form* parent, uint8_t orientation);
  virtual ~TPya_Scroll() = default;
  TPya_Scroll(const TPya_Scroll&) = delete;
  TPya_Scroll& operator=(const TPya_Scroll&) = delete;

  virtual void ThumbMoved();
  virtual void SyncThumb();

  void SetLayout(int32_t x, int32_t y, int32_t width, int32_t height);
  void SetTrackRect(int32_t x, int32_t y, int32_t width, int32_t height);
  void SetPageSize(int32_t n);
  void SetMax(int32_t n);
  // Ignored outside 0..Max and at the current position; fires nothing.
  void SetPosition(int32_t p);
  void ScrollDown();
  void ScrollUp();
  void PaintTrack();

  int32_t PageSize = 0;
  int32_t Position = 0;
  Tqm_Form* Parent = nullptr;
  int32_t Max = 0;
  TSimpleEvent OnChange;
  Tqm_Button* UpButton = nullptr;
  Tqm_Button* DownButton = nullptr;
  Tqm_ScrollButton* Thumb = nullptr;
  int32_t TrackPicture = -1;
  uint16_t TrackLeft = 0, TrackTop = 0, TrackWidth = 0, TrackHeight = 0;
  int32_t FirstIndex = 0, LastIndex = 0;
  bool DrawTrackEnd = false;
};

// Position counts items: the view shows items Position .. Position + PageSize - 1.
class TPya_Scroll2 : public TPya_Scroll {
 public:
  using TPya_Scroll::TPya_Scroll;
  void ThumbMoved() override;
  void SyncThumb() override;
  void UpdateRange();
};

// Frames in a grid of Columns x Rows, numbered row by row, shown one after
// another every Interval ms. End modes: 2 stop when the counter reaches
// Columns - 1; 3 stop after Duration ms; 4 slide left 3 pixels a run until
// X passes LeftLimit (OnEnd on every run); others repeat.
class TPya_Ani {
 public:
  // The entry of an open archive; a missing entry or an empty grid leaves an
  // animation that never plays.
  TPya_Ani(Tqm_MrgFile& archive, std::string_view entryName, int32_t columns, int32_t rows);
  // A picture of the picture database.
  TPya_Ani(int32_t picture, int32_t frameWidth, int32_t frameHeight, int32_t columns, int32_t rows);
  virtual ~TPya_Ani();
  TPya_Ani(const TPya_Ani&) = delete;
  TPya_Ani& operator=(const TPya_Ani&) = delete;

  // Plays from frame 0 (the first run shows it at once); an animation that
  // has no frames does not start.
  void Start(int32_t x, int32_t y, uint32_t interval, uint32_t duration);
  virtual void Run();
  void Advance();
  void Paint();
  bool HasFrames() const;

  bool Playing = false;
  std::unique_ptr<Tqm_Mem8bit> Surface;
  int32_t Picture = -1;
  int32_t Columns = 0, Rows = 0;
  TRect FrameRect;
  int32_t X = 0, Y = 0;
  int32_t FrameWidth = 0, FrameHeight = 0;
  uint32_t Interval = 0;
  uint32_t Duration = 0;
  uint32_t LastFrameTime = 0, StartTime = 0;
  int32_t Frame = 0;
  TSimpleEvent OnEnd;
  uint8_t EndMode = 0;
  uint8_t SourceKind = 0;
  int32_t LeftLimit = 0;
};

// The entry of an archive file as a colour-keyed picture the caller owns;
// nullptr when the archive or the entry is missing or unreadable.
std::unique_ptr<Tqm_Mem8bit> LoadMrgSurface(const std::string& archiveFile, std::string_view entryName);
