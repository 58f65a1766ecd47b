// The program's main routine: the main window over the platform's window,
// input and 20 ms loop. RunProgram runs it until the main window closes;
// tests drive a Program themselves (headless: FALRENNE_HEADLESS=1 or DisplayOptions).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/instance_lock.h"

class GameModules;
class TForm1;

namespace shell {

// The switch that ends the program once the first frame is on the screen
// (the start-up benchmark), the line "first frame shown" on the standard
// output marking that moment; the launcher's parsing passes over it.
inline constexpr const char* kExitAfterFirstFrameSwitch = "-exitafterfirstframe";

class Program {
 public:
  Program();
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Unit initialisation, the window and the main window's creation on the
  // launcher's parameters (without the program name). False when the
  // start-up ended the program (ExitCode tells how); Shutdown still follows.
  bool Start(const std::vector<std::string>& params, bool headless);
  // The loop: until the main window closes, or n ticks.
  void Run();
  uint64_t RunTicks(uint64_t n);
  // Asks the main window to close (the player's close button).
  void Close();
  // FormDestroy, then the program's singletons are freed and the logs
  // closed. Returns the exit code.
  int Shutdown();

  bool Ended() const { return app_.QuitRequested(); }
  int ExitCode() const { return exitCode_; }
  platform::Display& Display() { return display_; }
  platform::Input& Input() { return input_; }
  platform::App& App() { return app_; }
  TForm1* Form() { return form_.get(); }

 private:
  void Guard(void (*step)(Program&, const platform::WindowMessage*), const platform::WindowMessage* m);
  void End(int code);
  // What is missing of the data folder (empty when nothing is).
  static std::string MissingData();
  // One client per data folder: takes the folder's lock; the reason why
  // not when another client holds it (empty when this one may run).
  std::string TakeDataFolder();
  // The data folder (and its log folder, when there is one) must take new
  // files: the logs, the settings, the saves at exit and the screenshots go
  // there. The box's text and the terminal's line of a folder that cannot
  // be written (both empty when it can).
  struct Unwritable {
    std::string box;
    std::string line;
  };
  static Unwritable UnwritableData();
  // A failure before anything was started: its box (the reason, unless a
  // box of its own is given), its reason on the terminal and in the error
  // log, status 1. Where the error log cannot be written (`noLog` says why:
  // no folder, no data, a folder that takes no file) the terminal says so.
  bool RefuseStart(const std::string& reason, const std::string& box, const std::string& noLog);

  platform::Display display_;
  platform::Input input_;
  platform::App app_;
  platform::InstanceLock folderLock_;  // held from the start to the end
  // The feature modules, built at the start and destroyed at the end.
  std::unique_ptr<GameModules> modules_;
  std::unique_ptr<TForm1> form_;
  int exitCode_ = 0;
  bool shutDown_ = false;
  bool exitAfterFirstFrame_ = false;
};

int RunProgram(int argc, char** argv);

}  // namespace shell
