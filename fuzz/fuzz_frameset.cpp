// Frame-set entries of the character pictures over arbitrary bytes: every
// direction decoded with both slot capacities, from memory and from an
// archive entry, and each decoded frame converted and drawn at full and at
// three-quarter size.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "datawriter/datawriter.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "world/astmem8bit.h"
#include "world/role_frameset.h"

namespace {

void DrawFrames(const DecodedDirection& set, Tastmem8bit& buffer, Tqm_PlainPic& dest) {
  for (int32_t j = 0; j < set.FrameCount; ++j) {
    const FrameRec& r = set.Frames[static_cast<size_t>(j)];
    const uint32_t length = set.FrameLength[static_cast<size_t>(j)];
    if (length == 0) continue;
    const uint8_t* px = set.Pixels.get() + set.FrameOffset[static_cast<size_t>(j)];
    buffer.Convert(r.OffsetX, r.OffsetY, j & 1, r.Width, r.Height, px, length, set.Palette.data(), j % 36);
    buffer.Draw(r.OffsetX % 64, r.OffsetY % 48, nullptr, true, dest);
    buffer.ConvertSmall(r.OffsetX, r.OffsetY, j & 1, r.Width, r.Height, px, length, set.Palette.data(), j % 41);
    buffer.Draw(-(r.OffsetX % 64), -(r.OffsetY % 48), nullptr, true, dest);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Tastmem8bit buffer;
  if (buffer.BufferSize == 0) buffer.SetSize(700, 700);
  Tqm_PlainPic dest(64, 48);
  for (int32_t direction = -1; direction <= 8; ++direction)
    for (int32_t maxFrames : {15, 20}) {
      BytesFrameSetSource source(data, size);
      DecodedDirection set;
      if (DecodeFrameSetDirection(source, direction, maxFrames, true, set) == FrameSetError::None)
        DrawFrames(set, buffer, dest);
    }
  // The same bytes as an archive entry, and cut short by the archive's end.
  datawriter::MrgWriter writer;
  writer.Add("role\\0001w.cp", datawriter::Bytes(data, data + size));
  datawriter::Bytes archive = writer.Build();
  for (size_t cut : {size_t{0}, size / 2}) {
    auto mrg = Tqm_MrgFile::FromBytes(datawriter::Bytes(archive.begin(), archive.end() - static_cast<long>(cut)));
    const int32_t entry = mrg->FindEntry("ROLE\\0001W.CP");
    for (int32_t direction = 0; direction < 8; ++direction) {
      ArchiveFrameSetSource source(*mrg, entry);
      DecodedDirection set;
      if (DecodeFrameSetDirection(source, direction, 20, false, set) == FrameSetError::None)
        DrawFrames(set, buffer, dest);
    }
  }
  return 0;
}
