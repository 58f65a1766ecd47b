// The chat channel settings: the channel colour window (TDrel_SetNoteColor)
// with its colour chooser (TDrel_SelectColor), opened from the message log's
// line menu, and the channel switch window (TDrel_ChannelHotKey), opened by
// the command panel, which picks the channels the channel switch command
// steps through. Both keep their values in the settings object (ChannelColors
// words 0..7, HotKeyChannels bytes 0..7), saved with the account's settings.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/qm_editor.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

// The colours "重设" gives channels 0..7. They are not quite a fresh settings
// object's: 好友交谈 becomes yellow and 拍卖资讯 pink (a fresh object holds red
// and yellow there).
inline constexpr std::array<uint16_t, 8> kResetChannelColors = {0x07FE, 0x07D2, 0x07E0, 0x9FE0,
                                                                0xFE04, 0xF01F, 0xFFE0, 0xF816};

class TDrel_SetNoteColor : public Tqm_Form {
 public:
  TDrel_SetNoteColor();
  ~TDrel_SetNoteColor() override;
  void Paint() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  bool ClosesItself() const override { return true; }

  // Focuses the window and makes it modal.
  void ShowForm();
  // The close button: ends the modal state and leaves (freed at the next tick).
  void CloseForm();
  // The channel under a window-relative point (the last one that holds it),
  // -1 none.
  static int32_t ChannelAt(int32_t x, int32_t y);
  static bool OnReset(int32_t x, int32_t y);

  Tqm_CloseButton* CloseButton = nullptr;

 private:
  bool closed_ = false;
};

class TDrel_SelectColor : public Tqm_Form {
 public:
  TDrel_SelectColor();
  ~TDrel_SelectColor() override;
  // Also the frame's step of the three editors (below).
  void Paint() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // Loads the channel's colour, shows its parts, focuses and turns modal.
  void ShowChannel(int32_t channel);
  // OK: stores the colour as the channel's colour, then closes.
  void Apply();
  // Cancel (and after OK): leaves and gives the modal state back to the
  // channel colour window.
  void CloseForm();
  // The parts of Color into the editors.
  void ShowParts();
  // Once a frame: an editor above its part's highest value is emptied; one
  // whose value differs from its stored part (an empty or unreadable editor
  // counts 0) recomputes the colour from all three.
  void EditorStep();
  // Whether a window-relative point picks a colour (palette or a swatch).
  static bool PicksColour(int32_t x, int32_t y);

  int32_t Channel = 0;
  uint16_t Color = 0;
  uint8_t Red = 0, Green = 0, Blue = 0;
  Tqm_Editor* RedEditor = nullptr;
  Tqm_Editor* GreenEditor = nullptr;
  Tqm_Editor* BlueEditor = nullptr;
  Tqm_Button* OkButton = nullptr;
  Tqm_Button* CancelButton = nullptr;

 private:
  bool closed_ = false;
};

class TDrel_ChannelHotKey : public Tqm_Form {
 public:
  TDrel_ChannelHotKey();
  void Paint() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // Copies the settings' flags 0..7, focuses OK and turns modal.
  void ShowForm();
  void LoadFlags();
  // OK: the window's flags back into the settings.
  void Apply();
  // The label a window-relative press toggles (press areas lie 5 pixels above
  // the drawn labels), -1 none.
  static int32_t ChannelAt(int32_t x, int32_t y);
  // The label's text for a flag.
  static std::string Label(int32_t channel, bool on);

  std::array<uint8_t, 8> Flags{};
  Tqm_ModalButton* OkButton = nullptr;
  Tqm_ModalButton* CancelButton = nullptr;
};

// The line menu's entry: opens the channel colour window (once).
void OpenSetNoteColor();
// The command panel's command: opens the channel switch window (made once,
// shown again on each use).
void OpenChannelHotKey();
