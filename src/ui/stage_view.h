// The stage controller, the launcher and the main window as the start-up
// windows (the login, dark-code and new-role windows) and the input router
// see them. The shell
// sets these hooks (shell/qm_stagectrl.cpp, shell/qm_launcher.cpp,
// shell/qm_game.cpp) when the program starts; unset, there is no stage
// controller, no launcher account and no main window. Function pointers,
// so that the table holds them from before any initialiser runs.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

class Tqm_Editor;

struct TStageViewHooks {
  // The launcher's account and password into the login window's editors
  // (each when the launcher holds one); the launcher's password is wiped.
  void (*TakeLauncherLogin)(Tqm_Editor& account, Tqm_Editor& password);
  // The launcher's account.
  const std::string& (*GivenAccount)();
  // The stage controller logs in (over the open link, else to the gateway);
  // false without the stage controller.
  bool (*LogIn)(const std::string& account, const std::string& password);
  // The stage controller closes the link and quits from the login; false
  // without the stage controller.
  bool (*LeaveFromLogin)();
  // The stage controller keeps the new password and secondary code.
  void (*KeepNewCodes)(const std::string& password, const std::string& secondary);
  // Whether the stage controller's banned words are in `text`.
  bool (*HasBannedWord)(const std::string& text);
  // A new role's base attribute `i` as the stage controller holds it.
  uint8_t (*NewRoleBaseAttr)(size_t i);
  // The stage controller sends the step text (the new role's name).
  void (*SendNewRoleName)(const std::string& text);
  // Whether the main window's server mode `m` (1..4) is on.
  bool (*ServerMode)(int m);
  // The main window's server mode `m` (1..4) on (without the main window
  // nothing).
  void (*MarkServerMode)(int m);

  // The input router's questions and steps.
  // Whether the stage controller is made.
  bool (*StagePresent)();
  // Whether the stage controller drops every mouse press and key-down.
  bool (*InputBlocked)();
  // Whether the stage controller's move lock keeps ground clicks from walking.
  bool (*MoveLocked)();
  // Whether the game stage runs.
  bool (*InGame)();
  // On the news pages, goes on to the next stage; false on another stage.
  bool (*PassNewsPage)();
  // Sets the stage controller's quit request (Alt+F4; without the stage
  // controller nothing).
  void (*RequestQuit)();
  // The main window's game-master monitor off, its overlay
  // switched (each without the main window nothing).
  void (*ClearGmMonitor)();
  // The main window's game-master monitor on (without the main window
  // nothing).
  void (*StartGmMonitor)();
  void (*SwitchGmOverlay)();
  // Reads the tester's settings file.
  void (*RereadTesterSettings)();
};
extern TStageViewHooks StageViewHooks;

// Whether the stage controller's banned words are in `text` (none without
// the stage controller).
bool StageHasBannedWord(const std::string& text);
