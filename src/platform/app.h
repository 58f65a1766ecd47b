// The main loop on the main thread: takes the window's messages, hands each
// to the message callback, and calls the tick callback every 20 ms until
// quit is requested. A late tick is made up at once, but never more than
// one tick per pass of the loop, so a stall brings no burst of ticks. Under
// a FakeClock the loop's waits advance that clock, so tests run N ticks at
// once.
//
// The program finds what lies under the mouse while it draws a frame, so a
// button press must reach it after a frame has been drawn at the press's
// point: a press that comes after the mouse moved since the last tick (a
// move and a click in one batch of events) waits, with every message behind
// it, until the next tick has run.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>

#include "platform/input.h"

namespace platform {

class App {
 public:
  using MessageHandler = std::function<void(const WindowMessage&)>;
  using TickHandler = std::function<void()>;

  explicit App(Input& input, uint32_t intervalMs = 20);

  void SetMessageHandler(MessageHandler handler) { onMessage_ = std::move(handler); }
  void SetTickHandler(TickHandler handler) { onTick_ = std::move(handler); }
  void SetInterval(uint32_t ms) { interval_ = ms ? ms : 1; }
  uint32_t Interval() const { return interval_; }

  // Runs until Quit().
  void Run();
  // Runs until n more ticks have been made or Quit() is called; returns the
  // ticks made.
  uint64_t RunTicks(uint64_t n);
  // One pass: messages, at most one tick, then the wait for the next tick.
  // False once quit is requested.
  bool Step();

  void Quit() { quit_ = true; }
  bool QuitRequested() const { return quit_; }
  // Ticks made since the loop started.
  uint64_t Ticks() const { return ticks_; }

 private:
  // Hands the waiting messages over in order, up to a press that must wait
  // for the next tick.
  void Deliver();

  Input& input_;
  uint32_t interval_;
  std::deque<WindowMessage> waiting_;
  bool movedSinceTick_ = false;
  MessageHandler onMessage_;
  TickHandler onTick_;
  bool quit_ = false;
  bool started_ = false;
  uint64_t next_ = 0;
  uint64_t ticks_ = 0;
};

}  // namespace platform
