// The control panel at the bottom of the game screen: its shortcut slots, its
// system buttons, the chat-channel button and the display states that the
// per-account panel-state file keeps.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "graphics/widgets/qm_grbasic.h"
#include "platform/input.h"

class Tqm_Editor;

// A command button of the panel: shows a command (kind x 1000 + index); F1
// to F8 press the eight buttons.
class Tqm_TagButton {
 public:
  int32_t Code = -1;  // -1: empty slot
  void SetCode(int32_t code) { Code = code; }
  // A press runs the button's command (OnPress, when assigned).
  void MouseDown(platform::TShiftState shift, int32_t x, int32_t y);
  std::function<void(int32_t code)> OnPress;
};

// One of the panel's six on/off system buttons (each opens its window).
class Tqm_SysButton {
 public:
  uint8_t On = 0;
  void Toggle() { On = On ? 0 : 1; }
  // A press flips the button and opens or closes its window (OnPress).
  void MouseDown(platform::TShiftState shift, int32_t x, int32_t y);
  std::function<void()> OnPress;
};

// A slot of the quick-use bar (Alt+1 to Alt+8): a right press uses its entry.
class Tqm_ShortCutImage {
 public:
  int32_t Index = 0;  // 0..7
  void RightMouseDown(platform::TShiftState shift, int32_t x, int32_t y);
  std::function<void(int32_t index)> OnUse;
};

// The chat-channel button: the channel the chat line speaks on (0..8) and
// the caption it shows.
class Tqm_ChannelButton {
 public:
  int32_t Value = 0;
  std::string Caption;
};

class Tqm_ControlForm : public Tqm_Form {
 public:
  static constexpr int kSlotCount = 8;
  static constexpr int kSysButtonCount = 6;
  static constexpr uint8_t kLogModeCount = 3;

  uint8_t Raised = 0;        // the panel is raised
  uint8_t ShortcutBar = 0;   // the shortcut bar is shown
  uint8_t PanelEventByte = 0;  // set by code 169 sub-code 117
  uint8_t LogMode = 0;       // message-log display mode 0..2
  std::array<Tqm_TagButton, kSlotCount> TagButtons;
  std::array<Tqm_SysButton, kSysButtonCount> SysButtons;
  Tqm_ChannelButton ChannelButton;
  std::array<Tqm_ShortCutImage, kSlotCount> ShortcutImages;
  // Ctrl is held (set by its key-down, cleared by its key-up).
  uint8_t CtrlHeld = 0;

  Tqm_ControlForm();

  // The chat line and the chat-channel button as widgets of the panel (null
  // until the panel has built them).
  Tqm_Editor* ChatEdit = nullptr;
  Tqm_GrBasic* ChannelWidget = nullptr;
  // The player the chat line whispers to (0 none).
  int32_t WhisperTarget = 0;

  // Makes a player the chat line's whisper target.
  void WhisperTo(int32_t playerId) { WhisperTarget = playerId; }
  // Back to the panel's first state (the widgets stay).
  void ClearPanelState();

  void ToggleRaised() { Raised = Raised ? 0 : 1; }
  void ToggleShortcutBar() { ShortcutBar = ShortcutBar ? 0 : 1; }
  // Advances the message-log display mode by one (after 2 back to 0) and
  // shows the log in that mode.
  void ApplyLogMode() { LogMode = static_cast<uint8_t>((LogMode + 1) % kLogModeCount); }

  // The quick-use bar's pages (1..50, the game settings' QuickBarPage):
  // first, last, previous and next (the last two wrap round).
  void FirstShortcutPage();
  void LastShortcutPage();
  void PrevShortcutPage();
  void NextShortcutPage();
  // The command buttons' pages (1..9, the game settings' ShortcutPage),
  // wrapping round; the buttons show the page's commands.
  void PrevCommandPage();
  void NextCommandPage();

  // The plots shown on the plot maps (1..22; 0 unused): cleared by every
  // scene load, set by the server.
  std::array<uint8_t, 23> PlotFlags{};
};

// The control panel of the game stage (null outside it).
extern Tqm_ControlForm* qm_ControlForm;

// Names of the chat channels the chat line offers; the seventh is the
// friends' channel.
extern std::array<std::string, 7> ChatChannelNames;
