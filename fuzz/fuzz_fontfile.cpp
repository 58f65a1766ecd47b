// The font files over arbitrary contents: the bytes are the start of one of
// the two font files of a set (cut or padded to the file's size, or as they
// are when the first byte says so), the other file of the set whole; a file
// of the wrong size is refused with EFontError and the fonts loaded before
// stay, and text of every size is drawn with what was loaded.
//
// Input: a flags byte (bit 0 the set, bit 1 the bytes go to the large file,
// bit 2 the bytes keep their own size), then the file's bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data_folder_fuzz.h"
#include "graphics/memsur.h"
#include "graphics/qm_tpu_chin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > kLargeFontSize + 16) return 0;
  const FuzzDataFolder& folder = FuzzDataFolder::Get();
  static Tqm_Chinese* font = [] {
    SmallFontData.assign(kSmallFontSize, 0x5A);
    LargeFontData.assign(kLargeFontSize, 0xA5);
    SetupGlyphCaches(0);
    return new Tqm_Chinese();
  }();
  static Tqm_PlainPic surface(200, 80);
  const uint8_t flags = data[0];
  const int set = flags & 1;
  const int fuzzed = (flags & 2) ? 2 : 1;
  const size_t expected = fuzzed == 2 ? kLargeFontSize : kSmallFontSize;
  std::vector<uint8_t> file(data + 1, data + size);
  if (!(flags & 4)) file.resize(expected, static_cast<uint8_t>(kFontFileKey ^ 0x81));
  folder.Write(FontFileName(fuzzed, set), file.data(), file.size());
  const size_t other = fuzzed == 2 ? kSmallFontSize : kLargeFontSize;
  static const std::vector<uint8_t> whole(kLargeFontSize, kFontFileKey);
  folder.Write(FontFileName(3 - fuzzed, set), whole.data(), other);
  try {
    font->Initialize(set);
  } catch (const EFontError&) {
    // The fonts loaded before stay.
    if (SmallFontData.size() != kSmallFontSize || LargeFontData.size() != kLargeFontSize) __builtin_trap();
  }
  // Text whose glyphs lie all over the files: ASCII, GBK and BIG5 symbol rows.
  const std::string_view text = "Ab \xB0\xA1\xD6\xD0\xF7\xFE\xA1\xA1\xA3\xFE\xA9\xEF x";
  for (uint8_t mode = 0; mode < 3; ++mode) {
    font->DrawTextToMem(0, 0, mode, 0xFFFF, 0, 200, 16, text, surface, true);
    font->DrawMidText(0, 20, mode, 0xF800, 0, 200, 20, text, surface, false);
    font->DrawBigTextToMem(0, 40, mode, 0x07E0, 0, 200, 24, text, surface, true);
  }
  return 0;
}
