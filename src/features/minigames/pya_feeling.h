// The emote panel of the four-player tables: eight small buttons (each with
// a hint above it while the mouse is on it) that send an emote, and the
// emote bubbles of the four seats, played where each seat sits. Also the
// two-frame button the panel is made of and the yellow hint box the tables
// use for their seats.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_MenuHandler;
class Tqm_Mem8bit;
class Tqm_MrgFile;
class TPya_Ani;

// A button of two frames (at rest, pressed) cut from one picture. Style 0
// fires at once; style 1 shows the pressed frame and fires 251 ms after
// the press; style 2 shows frame 1 at rest and frame 0 under the mouse and
// fires 251 ms after the press. A press within the wait starts it again.
class TPya_GameBtn : public TObject {
 public:
  // The picture is the archive's entry (or, without an archive, the picture
  // database's picture of that name). With twoFrames the second frame lies
  // just right of frameRect.
  TPya_GameBtn(Tqm_MrgFile* archive, bool twoFrames, const TRect& frameRect, std::string_view entryName);
  ~TPya_GameBtn() override;
  TPya_GameBtn(const TPya_GameBtn&) = delete;
  TPya_GameBtn& operator=(const TPya_GameBtn&) = delete;

  void SetBounds(int32_t x, int32_t y, int32_t width, int32_t height);
  // Finds whether the mouse is on the button (the handler's Hover), then paints.
  void Draw(Tqm_MenuHandler& handler);
  void MouseDown(uint8_t button, int32_t x, int32_t y);
  // Fires a due click, draws the frame, then the hover event.
  void Paint(Tqm_MenuHandler* handler);

  uint32_t PressTime = 0;
  uint8_t Frame = 0;
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
  bool Pressed = false, Hover = false;
  std::unique_ptr<Tqm_Mem8bit> Picture;
  int32_t PictureIndex = -1;
  std::vector<TRect> Frames;
  int32_t Tag = 0;
  uint8_t Style = 1;
  bool Enabled = true;
  std::function<void(int32_t tag)> OnClick;
  bool Visible = true;
  bool HoverEvents = false;
  std::function<void(int32_t tag)> OnHover;
};

// The box of a table's hint: 8 x length + 4 wide, 19 high, with its
// top-left at (x, y) moved inside the 800 x 600 screen.
TRect TableHintBox(int32_t x, int32_t y, size_t length);
// Draws a hint: yellow text on the dark fill, small font.
void DrawTableHint(const TRect& box, const std::string& text);

class TPya_Feeling {
 public:
  static constexpr int32_t kSeats = 4;
  static constexpr int32_t kEmotes = 9;  // 1..8 the buttons, 9 the pass mark

  // Kind 1 (the tables): four seats; the pictures come from pic\PyaGame.mrg
  // (none when it is missing: the panel then draws nothing).
  explicit TPya_Feeling(uint8_t kind);
  ~TPya_Feeling();
  TPya_Feeling(const TPya_Feeling&) = delete;
  TPya_Feeling& operator=(const TPya_Feeling&) = delete;

  // Puts the panel at (x, y) and makes its eight buttons.
  void SetPos(int32_t x, int32_t y, int32_t width, int32_t height);
  void Draw(Tqm_MenuHandler& handler);
  // Plays emote 1..9 on seat 1..4; others are ignored.
  void Show(int32_t seat, int32_t emote);
  // Hands a press to the panel's button under the mouse; whether one took it.
  bool MouseDown(uint8_t button, int32_t x, int32_t y);
  // Whether an emote of the seat still plays.
  bool Playing(int32_t seat, int32_t emote) const;

  // Where emote 1..9 of seat 1..4 starts, and its frame interval and duration.
  struct TStart {
    int32_t X = 0, Y = 0;
    uint32_t Interval = 0, Duration = 0;
  };
  TStart StartOf(int32_t seat, int32_t emote) const;
  // The hint of button 1..8 ("" for others) and the box it shows in.
  static std::string HintText(int32_t emote);
  TRect HintBox(int32_t emote) const;

  uint8_t Kind = 1;
  std::array<std::unique_ptr<TPya_GameBtn>, 8> Buttons;
  std::vector<std::array<std::unique_ptr<TPya_Ani>, kEmotes>> Anims;
  std::vector<std::array<int32_t, 2>> Anchors;
  int32_t PanelX = 0, PanelY = 0;
  uint16_t DisplayTime = 3000;
  uint8_t SeatCount = 4;
  std::function<void(uint8_t emote)> OnSelect;

 private:
  void HoverHint(int32_t tag);
  std::unique_ptr<Tqm_Mem8bit> panel_;
  std::vector<std::unique_ptr<Tqm_Mem8bit>> seatPics_;
};
