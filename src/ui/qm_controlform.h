// The control panel at the bottom of the game screen: its shortcut slots, its
// system buttons, the chat-channel button and the display states that the
// per-account panel-state file keeps.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Editor;

// A shortcut slot of the panel: shows a shortcut code (kind x 1000 + index).
class Tqm_TagButton {
 public:
  int32_t Code = -1;  // -1: empty slot
  void SetCode(int32_t code) { Code = code; }
};

// One of the panel's six on/off system buttons.
class Tqm_SysButton {
 public:
  uint8_t On = 0;
  void Toggle() { On = On ? 0 : 1; }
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
  uint8_t LogMode = 0;       // message-log display mode 0..2
  std::array<Tqm_TagButton, kSlotCount> TagButtons;
  std::array<Tqm_SysButton, kSysButtonCount> SysButtons;
  Tqm_ChannelButton ChannelButton;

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
};

// The control panel of the game stage (nil outside it).
extern Tqm_ControlForm* qm_ControlForm;

// Names of the chat channels the chat line offers; the seventh is the
// friends' channel.
extern std::array<std::string, 7> ChatChannelNames;
