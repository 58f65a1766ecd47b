#include "platform/app.h"

#include <algorithm>

#include "platform/clock.h"

namespace platform {

App::App(Input& input, uint32_t intervalMs) : input_(input), interval_(intervalMs ? intervalMs : 1) {}

bool App::Step() {
  if (!started_) {
    started_ = true;
    next_ = MonotonicMs();
  }
  for (const WindowMessage& m : input_.Poll()) waiting_.push_back(m);
  Deliver();
  if (quit_) return false;
  uint64_t now = MonotonicMs();
  if (now >= next_) {
    ++ticks_;
    if (onTick_) onTick_();
    movedSinceTick_ = false;
    // A held press now reaches what this frame found under the mouse.
    if (!quit_) Deliver();
    now = MonotonicMs();
    // Keep the 20 ms rhythm; when the tick ran late, the next one is due at
    // once but only one: missed ticks are not made up in a row.
    next_ = std::max(next_ + interval_, now);
  }
  if (quit_) return false;
  if (next_ > now) SleepMs(static_cast<uint32_t>(std::min<uint64_t>(next_ - now, interval_)));
  return true;
}

void App::Deliver() {
  while (!waiting_.empty() && !quit_) {
    const WindowMessage m = waiting_.front();
    const bool press = IsMouseButtonMessage(m.message) && m.message != WM_LBUTTONUP && m.message != WM_RBUTTONUP &&
                       m.message != WM_MBUTTONUP;
    if (press && movedSinceTick_) return;
    waiting_.pop_front();
    if (m.message == WM_MOUSEMOVE) movedSinceTick_ = true;
    if (onMessage_) onMessage_(m);
  }
}

void App::Run() {
  while (Step()) {
  }
}

uint64_t App::RunTicks(uint64_t n) {
  const uint64_t start = ticks_;
  while (ticks_ - start < n && Step()) {
  }
  return ticks_ - start;
}

}  // namespace platform
