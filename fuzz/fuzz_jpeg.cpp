// JPEG entries: the input is the bytes of one archive entry. It is read
// through an archive, its header parsed, and rectangles of it decoded: the
// whole picture (when small), a part inside it, and one that passes its
// edges. Truncated and malformed files must fail cleanly. The seeds are
// small files of the data writer's JpegPicture (colour, grey, CMYK) and cut
// or damaged copies of them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/jpgtobmp.h"
#include "graphics/mrgfile.h"
#include "platform/dialog.h"

namespace {

std::vector<uint8_t> ArchiveOf(const uint8_t* data, size_t size) {
  // One entry named "p": count, names size, the record, the name, the data.
  std::vector<uint8_t> out;
  auto put = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  put(1);
  put(3);
  put(static_cast<uint32_t>(size));
  put(0);
  put(0);
  out.push_back(0);
  out.push_back('p');
  out.push_back('\r');
  out.push_back('\n');
  if (size) out.insert(out.end(), data, data + size);
  return out;
}

void Decode(TIJL_JpgToBmp& jpeg, const TRect& rect) {
  const int64_t bytes = TIJL_JpgToBmp::OutputBytes(rect);
  if (bytes <= 0 || bytes > (1 << 22)) return;
  std::vector<uint8_t> buffer(static_cast<size_t>(bytes));
  jpeg.DecodeRect(buffer.data(), buffer.size(), rect);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  platform::SetDialogsHeadless(true);
  auto archive = Tqm_MrgFile::FromBytes(ArchiveOf(data, size));
  static TIJL_JpgToBmp jpeg;  // one decoder for all pictures, as its owners keep it
  jpeg.LoadFromMrg(0, *archive);
  if (jpeg.Loaded) {
    const int32_t w = jpeg.Width, h = jpeg.Height;
    if (static_cast<int64_t>(w) * h <= 512 * 512) Decode(jpeg, TRect{0, 0, w, h});
    if (jpeg.Loaded) Decode(jpeg, TRect{w / 3, h / 4, w / 3 + 50, h / 4 + 40});
    if (jpeg.Loaded) Decode(jpeg, TRect{w - 7, h - 5, w + 9, h + 3});
  }
  platform::TakeShownDialogs();
  return 0;
}
