/*
 * Loads JPEG pictures from an archive opened for that one call, and draws text into memory
 * surfaces through ChineseFont. The text functions differ in the font method and mode they pass
 * on, and draw nothing while ChineseFont is null.
 */
#include "graphics/game_pictures.h"

#include <set>

#include "base/qm_filelog.h"
#include "graphics/jpgtobmp.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_tpu_chin.h"

void DrelMissingPicture(std::string_view archive, std::string_view name) {
  static std::set<std::string> logged;
  std::string key = std::string(archive) + "|" + std::string(name);
  // insert reports false in second for a key already present, so a picture asked for again and
  // again is logged once per archive and name.
  if (!logged.insert(key).second) return;
  LogWarning("mini game: picture \"" + std::string(name) + "\" missing in " + std::string(archive));
}

bool DrelLoadJpeg(std::string_view archiveName, std::string_view name, int32_t w, int32_t h, Tqm_PlainPic& picture,
                  std::vector<uint8_t>& bgr) {
  // The caller's buffer is sized for w x h before decoding; passing the same vector again lets its
  // memory be reused.
  bgr.assign(static_cast<size_t>(TIJL_JpgToBmp::OutputBytes(TRect{0, 0, w, h})), 0);
  bool ok = false;
  try {
    Tqm_MrgFile archive{std::string(archiveName)};
    const int32_t entry = archive.FindEntry(name);
    if (entry >= 0) {
      archive.SeekEntry(entry, 0);
      TIJL_JpgToBmp decoder;
      decoder.LoadFromMrg(entry, archive);
      ok = decoder.DecodeRect(bgr.data(), bgr.size(), TRect{0, 0, w, h});
    }
  } catch (const EMrgError&) {
    // An archive error counts as a missing picture; other exceptions pass on to the caller.
    ok = false;
  }
  if (!ok) {
    DrelMissingPicture(archiveName, name);
    return false;
  }
  // Reached only after a full decode, so a false result leaves picture unchanged.
  picture.SetSize(w, h);
  picture.FromBgr24(bgr.data());
  return true;
}

void DrelText(Tqm_MemSur& dest, int32_t x, int32_t y, const std::string& text, int32_t colour, int32_t second,
              int32_t lineStep, int32_t wrap) {
  if (ChineseFont) ChineseFont->DrawTextToMem(x, y, 0, colour, second, wrap, lineStep, text, dest, true);
}

void DrelBigText(Tqm_MemSur& dest, int32_t x, int32_t y, const std::string& text, int32_t colour, int32_t second,
                 int32_t lineStep, int32_t wrap, uint8_t mode) {
  if (ChineseFont) ChineseFont->DrawBigTextToMem(x, y, mode, colour, second, wrap, lineStep, text, dest, true);
}

void DrelWideText(Tqm_MemSur& dest, int32_t x, int32_t y, const std::string& text, int32_t colour, int32_t second,
                  int32_t lineStep, int32_t wrap) {
  if (ChineseFont) ChineseFont->DrawTextToMem(x, y, 1, colour, second, wrap, lineStep, text, dest, true);
}

void DrelWideBigText(Tqm_MemSur& dest, int32_t x, int32_t y, const std::string& text, int32_t colour,
                     int32_t second, int32_t lineStep, int32_t wrap) {
  DrelBigText(dest, x, y, text, colour, second, lineStep, wrap, 1);
}
