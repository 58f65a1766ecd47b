// The skill effect entry reader over arbitrary bytes, then 120 play steps of
// the effect (no pictures, no drawing surface) from a source to a target
// taken from the input's first bytes.
// Input: bytes 0-3 target x and y offsets (two i16), the rest the entry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/qm_fieldreader.h"
#include "graphics/wex_kfhandle.h"
#include "graphics/wex_kfmanager.h"
#include "platform/dialog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4 || size > (1 << 20)) return 0;
  static Wex_KFManager* manager = [] {
    platform::SetDialogsHeadless(true);
    auto* m = new Wex_KFManager();
    platform::TakeShownDialogs();
    m->SpeedGrade = 0;
    return m;
  }();
  const int16_t dx = static_cast<int16_t>(data[0] | data[1] << 8), dy = static_cast<int16_t>(data[2] | data[3] << 8);
  KFEffectEntry entry;
  try {
    entry = ParseKFEffect(std::string_view(reinterpret_cast<const char*>(data + 4), size - 4));
  } catch (const TFieldError&) {
    return 0;
  }
  if (entry.Frames.size() > kKFMaxFrames) std::abort();
  if (!entry.Frames.empty() && entry.LoopStart >= entry.Frames.size()) std::abort();
  Wex_KFHandle h;
  h.Take(std::move(entry));
  for (int i = 0; i < 120; ++i) {
    if (h.Play(*manager, 300, 300, 300 + dx, 300 + dy, nullptr, i % 2 == 1)) h.Rewind();
    if (h.Frame < 0 || h.Frame >= kKFMaxFrames) std::abort();
  }
  return 0;
}
