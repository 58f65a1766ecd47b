// Cursor files (.cur and animated .ani): every input ends in a status; a
// cursor that is read has frames of bounded size and steps that show them.
#include <cstdint>
#include <cstdlib>

#include "platform/cursor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::CursorAnimation c;
  if (platform::ReadCursorBytes(data, size, c) != platform::CursorStatus::Ok) return 0;
  if (c.frames.empty() || c.steps.empty() || c.frames.size() > platform::kCursorMaxFrames ||
      c.steps.size() > platform::kCursorMaxSteps)
    std::abort();
  for (const platform::CursorImage& f : c.frames) {
    if (f.width < 1 || f.height < 1 || f.width > platform::kCursorMaxSide || f.height > platform::kCursorMaxSide)
      std::abort();
    if (f.argb.size() != static_cast<size_t>(f.width) * static_cast<size_t>(f.height)) std::abort();
    if (f.hotX < 0 || f.hotY < 0 || f.hotX >= f.width || f.hotY >= f.height) std::abort();
  }
  for (const platform::CursorStep& s : c.steps)
    if (s.frame < 0 || static_cast<size_t>(s.frame) >= c.frames.size() || (s.ms == 0 && c.Animated())) std::abort();
  // The registry takes any cursor that was read.
  platform::CursorRegistry reg;
  reg.SetWindowless(true);
  reg.Register(1, c);
  reg.Show(1, 0);
  reg.Tick(100000);
  return 0;
}
