// The start-up pictures over an arbitrary archive: the bytes stand as the
// mask archive, its first eight entries read as the mask pictures. A missing
// or damaged entry leaves that picture empty, never a crash or an overread.
#include <cstddef>
#include <cstdint>

#include "data_folder_fuzz.h"
#include "graphics/maskpics.h"
#include "graphics/mrgfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  FuzzDataFolder::Get().Write("pic\\mask.mrg", data, size);
  try {
    LoadStartupPictures();
  } catch (const EMrgError&) {
  }
  for (int kind = 1; kind <= 4; ++kind)
    for (int frame = 0; frame <= 1; ++frame) {
      const Tqm_PlainPic* p = MaskPicture(kind, frame);
      if (p && p->Width > 0 && p->Height > 0 && !p->Pixels) __builtin_trap();
    }
  FreeStartupPictures();
  return 0;
}
