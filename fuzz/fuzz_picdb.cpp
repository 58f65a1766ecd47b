// The picture database over an arbitrary archive: the bytes stand as the
// interface archive, a palettised archive and the information-page archive;
// every picture is drawn (loaded on first use, evicted when the small pool
// runs full) and every page shown. A damaged archive or entry is an error or
// a picture drawn as nothing, never a crash or an overread.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "data_folder_fuzz.h"
#include "graphics/cachepicdb.h"
#include "graphics/mrgfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  const FuzzDataFolder& folder = FuzzDataFolder::Get();
  for (const char* name : {"pic\\menu.mrg", "pic\\KComMrg.mrg", "pic\\newinfo.mrg"}) folder.Write(name, data, size);
  static Tqm_PlainPic screen;
  static std::unique_ptr<TDirectDrawSurface> page;
  if (!page) {
    screen.SetSize(160, 120);
    page = std::make_unique<TDirectDrawSurface>(kScreenWidth, kScreenHeight);
  }
  PictureBudget = 4096;  // a small pool: pictures are evicted and compacted
  std::unique_ptr<Tqm_CachePicDB> db;
  try {
    db = std::make_unique<Tqm_CachePicDB>("pic\\menu.mrg");
  } catch (const EMrgError&) {
    return 0;
  } catch (const std::out_of_range&) {
    return 0;
  }
  for (int round = 0; round < 2; ++round) {
    for (int32_t i = 0; i < db->PictureCount && i < 96; ++i) {
      try {
        db->DrawToMem(i, screen, (i * 7) % 200 - 40, (i * 5) % 160 - 30, (i & 1) != 0);
        db->IsOpaqueAt(i, 3, 2);
        db->PixelAt(i, 1, 1);
      } catch (const EMrgError&) {
      }
    }
    db->AgePictures();
    db->Compact();
  }
  for (int32_t p = 0; p < db->PageCount() && p < 4; ++p) {
    try {
      db->DrawNewInfo(p, *page);
    } catch (const EMrgError&) {
    }
  }
  return 0;
}
