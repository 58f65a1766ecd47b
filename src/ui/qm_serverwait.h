// A wait on the server without a window: while an answer of the server is
// awaited (the role-name check, the own character's teleport) the window
// manager is modal with no modal window, so no window takes the mouse or the
// keys. A server that never answers would hold the player there, so the wait
// is given up by Esc (GiveUp, from the Esc key's step) or once it has lasted
// its limit of the frame clock (Tick, once a tick): the modal state ends,
// then the wait's give-up runs. Any other end of the modal state (the
// answer's SetModal, ClearFocus, a modal window) ends the wait without it.
#pragma once
#include <cstdint>
#include <functional>

class Tqm_MenuHandler;

class Tqm_ServerWait {
 public:
  static constexpr uint32_t kLimitMs = 8000;
  // The current window manager becomes modal without a window; a running
  // wait is replaced.
  void Start(std::function<void()> giveUp, uint32_t limitMs = kLimitMs);
  // Gives the running wait up; false when none runs.
  bool GiveUp();
  // Gives the wait up once it has lasted its limit.
  void Tick();
  // A wait runs: the manager it was started on is current and still modal
  // without a window.
  bool Waiting() const;
  // Ends the wait without its give-up (the window manager goes).
  void Stop();

 private:
  Tqm_MenuHandler* handler_ = nullptr;
  uint32_t since_ = 0;
  uint32_t limit_ = 0;
  std::function<void()> giveUp_;
};

// The program's wait on the server (none runs while it is not started).
extern Tqm_ServerWait qm_ServerWait;
