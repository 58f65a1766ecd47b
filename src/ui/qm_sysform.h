// The system menu: ten entries (on-line time, password change, the guide
// pages, music, chat channels, sound effects, clearing the message log,
// client options, the message log's display, leaving the game) and a close
// button. An entry hides the menu when its pressed look ends, then runs.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_DoCloseButton;
class Tqm_CloseButton;

// What the menu asks of the program around it (set by the game stage).
struct Tqm_SysFormHooks {
  // The on-line counter of the stage (75 seconds a unit).
  std::function<uint32_t()> OnlineUnits;
  // Leaves the game: marks the logout as asked for, sends it, closes the
  // link and closes the main window the normal way.
  std::function<void()> LeaveGame;
  // Opens the client options window (none: a warning-log line).
  std::function<void()> OpenOptions;
  // Clears the running battle's command marks (after every entry).
  std::function<void()> ClearBattleMarks;
};

class Tqm_SysForm : public Tqm_Form {
 public:
  static constexpr int kEntries = 10;
  Tqm_SysForm();
  ~Tqm_SysForm() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // Shows the menu and makes it the active window.
  void Open();

  // The entries.
  void ShowOnlineTime();
  void OpenPasswordChange();
  void OpenNews();
  void ToggleMusic();
  void OpenChannels();
  void ToggleSoundEffects();
  void ClearMessageLog();
  void OpenOptions();
  void ToggleScreenDialogue();
  void AskLeaveGame();
  void LeaveGameAnswer(uint8_t answer);
  // Run after every entry and by the close button: clears the battle's
  // command marks.
  void AfterCommand();

  // "累计上线时间：" with the hours and minutes of an on-line counter.
  static std::string OnlineTimeText(uint32_t counter);

  std::array<Tqm_DoCloseButton*, kEntries> Entries{};
  Tqm_CloseButton* CloseButton = nullptr;
  Tqm_SysFormHooks Hooks;
};

// The system menu of the game stage (null outside it).
extern Tqm_SysForm* qm_SysForm;
