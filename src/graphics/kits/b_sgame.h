// The light objects the board and gambling games draw over their play field
// (screen coordinates, drawn by their owner once per frame, not registered
// with the window manager), and the small text routines of those games.
//
// An object under the mouse makes itself the window manager's Hover while it
// is drawn; the owning game reads Hover on a press and forwards the press to
// the button or message box found there.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/kernels.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_MenuHandler;
class Tqm_MrgFile;
class Tqm_Mem8bit;

// A colour-keyed (key 0) picture read from the archive entry of that name;
// nullptr when the entry is missing or cannot be read.
std::unique_ptr<Tqm_Mem8bit> LoadKitPicture(Tqm_MrgFile& archive, std::string_view name);

// A picture-strip button. Style 0 fires OnMouseDown on the press; style 1
// shows frame 1 and style 2 frame 2 while pressed, firing OnMouseDown when
// the pressed look ends (the first paint more than 250 ms after the press).
// Style 2 strips hold the hover frame first, the normal frame second.
class TB_SGameBtn : public TObject {
 public:
  // With an archive: the strip is that archive's entry; without one the
  // picture database's picture of that name.
  TB_SGameBtn(Tqm_MrgFile* archive, std::string_view name);
  ~TB_SGameBtn() override;

  void SetBounds(int32_t x, int32_t y, int32_t width, int32_t height);
  void MouseDown(int32_t button, int32_t x, int32_t y);
  void Draw(Tqm_MenuHandler& handler);
  void Paint();

  uint32_t PressTime = 0;
  uint8_t Frame = 0;
  uint16_t X = 0, Y = 0, Width = 0, Height = 0;
  bool Pressing = false;
  bool Hover = false;
  std::unique_ptr<Tqm_Mem8bit> Picture;
  int32_t PictureIndex = -1;
  uint8_t Style = 1;
  bool Enabled = true;
  std::function<void()> OnMouseDown;
  bool Visible = true;
};

// A still picture from an archive.
class TB_SGameImage : public TObject {
 public:
  TB_SGameImage(Tqm_MrgFile* archive, std::string_view name);
  ~TB_SGameImage() override;
  void SetBounds(int32_t x, int32_t y, int32_t width, int32_t height);
  void Paint();

  std::unique_ptr<Tqm_Mem8bit> Picture;
  uint16_t X = 0, Y = 0, Width = 0, Height = 0;
  bool Visible = true;
};

// A text that can blink: OnTime ms shown, OffTime ms hidden.
class TB_SGameLabel : public TObject {
 public:
  void SetBounds(int32_t x, int32_t y, int32_t width, int32_t height);
  void SetBlink(bool on);
  void SetVisible(bool visible);
  void Paint();

  bool Shown = true;
  bool Visible = true;
  bool Blinking = false;
  uint32_t PhaseStart = 0;
  std::string Text;
  uint16_t X = 0, Y = 0, Width = 0, Height = 0;  // Width wraps, Height is the line step
  uint32_t OnTime = 500;
  uint32_t OffTime = 500;
  static constexpr uint16_t BackColor = 0;  // transparent text
  uint16_t TextColor = 0xFFFF;
};

// A countdown in hundredths of a second, shown as hours (at most 255),
// minutes, seconds and hundredths. At its end it reloads and fires
// OnTimeOut(Tag) once, how long ever it went unticked.
class TB_Timer : public TObject {
 public:
  void SetRunning(bool run);
  void SetValue(uint32_t hundredths);
  void SetPeriod(uint32_t hundredths);
  void SetTime(uint8_t hours, uint8_t minutes, uint8_t seconds, uint8_t hundredths);
  void Tick();
  void ComposeValue();
  void SplitValue();

  uint32_t LastTick = 0;
  bool Running = false;
  uint32_t Value = 0;
  uint32_t ReloadValue = 0;
  int32_t Tag = 0;
  uint8_t Hours = 0, Minutes = 0, Seconds = 0, Hundredths = 0;
  std::function<void(int32_t tag)> OnTimeOut;
};

// One line of the message box, relative to the box.
struct TB_Str {
  std::string Text;
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
};

// The small message box centred on the screen, with no, two (yes, no) or
// one (yes) button.
class TB_SGameMsgForm : public TObject {
 public:
  TB_SGameMsgForm();
  ~TB_SGameMsgForm() override;

  void ShowText(std::string_view text, uint8_t buttonMode, int32_t tag,
                std::function<void(bool yes, int32_t tag)> onResult);
  void Draw(Tqm_MenuHandler& handler);
  void Paint();
  // Only without buttons: hides the box, reports yes, runs OnClose once.
  void MouseDown(int32_t button, int32_t x, int32_t y);
  void YesClick();
  void NoClick();

  int32_t Background = -1;
  uint8_t ButtonMode = 0;
  std::vector<TB_Str> Lines;
  std::unique_ptr<TB_SGameBtn> YesButton;
  std::unique_ptr<TB_SGameBtn> NoButton;
  int32_t Tag = 0;
  std::function<void(bool yes, int32_t tag)> OnResult;
  uint16_t Left = 302, Top = 228, Width = 196, Height = 144;
  bool Visible = false;
  std::function<void()> OnClose;
};

// The board games' message box while a game runs; nullptr otherwise (the
// game that makes it frees it when it ends).
extern TB_SGameMsgForm* SGameMsgForm;

// Breaks the text with carriage returns so that a line holds width - 1
// single-byte characters (up to width bytes when a double-byte character
// starts in the last column); a double-byte character is never split. A
// carriage return already in the text counts as a column of the next line.
// The last character of the text as given is never looked at, and neither
// are the characters that inserted breaks push past that place, so the last
// line may run longer by as many bytes as breaks went in.
void WrapText(std::string& text, uint8_t width);
// True for a non-empty text of the bytes '0'..'9' only.
bool IsDigits(std::string_view text);
// Ascending, in place (insertion by adjacent swaps).
void SortBytes(std::vector<uint8_t>& values);
// 0 same point; 1 up-right (straight right and straight up too); 2
// down-right (straight down); 3 down-left (straight left); 4 up-left.
uint8_t QuadrantOf(const TPoint& from, const TPoint& to);
TRect MakeRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
