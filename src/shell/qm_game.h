// The main window's module: the main window TForm1, which brings the client up
// (FormCreate, the drawing device's initialise and surface events), runs its
// 20 ms frame tick, forwards input to the stage controller and tears
// everything down again (FormDestroy); and the program-wide state it sets.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "base/qm_wextime.h"
#include "platform/input.h"

namespace platform {
class Display;
}
class TDXDraw;

// ---- program-wide state of the main window ---------------------------------
extern std::string ProgramVersion;   // the program's own version text
extern uint32_t SavedDisplayBits;    // bits per pixel of the display mode at start
// The server's two chat switches (message 140): all chat, and the public
// channels.
extern uint8_t ServerAllowsChat;
extern uint8_t ServerAllowsChannelChat;
// The game calendar (date-time, 0 until the server sets it) and the frame
// clock at its last step.
extern double GameClock;
extern uint32_t LastClockStep;

// Advances GameClock by whole elapsed seconds of qm_NowTime (the tick's step).
void StepGameClock();

// A forced exit: start-up failures and refusals end the program with it.
// The program's loop catches it, runs FormDestroy (which saves only what
// Closing allows) and ends with the code.
struct EProgramExit {
  int code = 0;
};

// Start-up of the main module: launcher values cleared, the folder
// "log" and the three logs, the keep-alive sender, the settings files read
// at start. MainUnitFinalize closes the logs and frees the keep-alive sender.
void MainUnitInitialize();
void MainUnitFinalize();

class TForm1 {
 public:
  static constexpr uint32_t kClientBuild = 384679;
  // The shortest frame of a battle on a flagged scene (the scene-battle
  // flag of the own role), in ms.
  static constexpr uint32_t kFlaggedBattleFrameMs = 25;

  // display: where frames go (headless or a window); may be null in tests
  // that draw nothing.
  explicit TForm1(platform::Display* display);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // ---- own fields ----------------------------------------------------------
  uint8_t ContractShowing = 0;
  uint8_t FirstInit = 0;
  uint8_t AppActive = 1;
  uint8_t Closing = 0;
  std::unique_ptr<WexTime> GmReportTimer;
  std::array<uint8_t, 4> ServerMode{};
  std::array<uint8_t, 4> VariantFlags{};
  // While either is set, names shown in narrow places are cut to 5 bytes
  // instead of 6 (Tqm_StageCtrl::TruncateName).
  std::array<uint8_t, 2> ShortNameFlags{};
  // The game master's monitor of a player's record: switched on by the GM
  // window's command 15, off when F9 opens the GM window. While on, the
  // record is asked for again every few minutes and the records shown go
  // to the monitor file.
  uint8_t GmReportOn = 0;
  // The GM overlay switch (F9 for the overlay accounts).
  uint8_t GmOverlay = 0;
  std::string ImeName;
  uint8_t LinkClosedByExit = 0;
  uint32_t ClientBuild = 0;
  std::string Caption = "Falrenne";

  // ---- the drawing device and the frame timer ------------------------------
  std::unique_ptr<TDXDraw> DXDraw1;
  bool DeviceInitialized = false;
  bool TimerEnabled = false;   // the 20 ms frame timer
  uint32_t FrameRate = 0;      // frames drawn in the last whole second
  // Closing the main window: FormDestroy follows in the program's loop.
  std::function<void()> OnClose;
  bool CloseRequested = false;

  // ---- start-up and shut-down ----------------------------------------------
  // Runs the whole start-up on the launcher's parameters (program name
  // excluded). A forced exit sets Closing and throws EProgramExit.
  void FormCreate(const std::vector<std::string>& params);
  void FormDestroy();
  // The drawing device: Initialize fires DXDraw1Initialize and then
  // DXDraw1InitializeSurface; Finalize fires DXDraw1FinalizeSurface.
  void InitializeDevice();
  void FinalizeDevice();
  void DXDraw1Initialize();
  void DXDraw1InitializeSurface();
  void DXDraw1FinalizeSurface();
  // Both expansion archives present and large enough.
  bool CheckExpansionData() const;
  // The update package beside the program becomes the updater.
  void SelfUpdateRename() const;
  // Shows the agreement; returns when agreed (or there is none).
  void ShowContract();
  // Closes the main window (FormDestroy runs after the loop ends).
  void Close();

  // ---- the frame -------------------------------------------------------------
  void DXTimer1Timer();
  // The window's messages: input forwarded to the stage controller's
  // pointers, activation, and the messages the window handles itself.
  void HandleMessage(const platform::WindowMessage& m);
  void AppActivate();
  void AppDeactivate();
  // ImeName from the input method's description.
  void UpdateImeName();

 private:
  void Exit(int code);
  // A start-up failure: the box (with boxLine under the text when given),
  // the text on the terminal and in the error log, and the exit status.
  void FailStart(const std::string& text, int code = 0, const std::string& boxLine = {});
  void DrawDebugOverlay();
  void CountFrame();

  platform::Display* display_;
  uint32_t frameSecond_ = 0;
  uint32_t framesThisSecond_ = 0;
};

// The main window (null before the program's main routine makes it).
extern TForm1* Form1;
