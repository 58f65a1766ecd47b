/*
 * Turns one direction of a packed frame-set entry into palette-index pixels. A source, either
 * plain memory or an archive entry, hands out bytes by offset and refuses ranges outside its size.
 * The decoder reads header, records and packed data in that order, checking each part before it
 * relies on it. Pixels are allocated only after the last check that can fail, so an error leaves
 * the result empty, while a single bad stream costs just its own frame.
 */
#include "world/role_frameset.h"

#include <algorithm>
#include <cstring>

#include "graphics/lzss.h"
#include "graphics/mrgfile.h"

bool BytesFrameSetSource::Read(int64_t offset, void* buffer, int32_t count) {
  // Comparing count with what remains after offset avoids a sum that could overflow.
  if (offset < 0 || count < 0 || offset > static_cast<int64_t>(size_) ||
      count > static_cast<int64_t>(size_) - offset)
    return false;
  if (count > 0) std::memcpy(buffer, data_ + offset, static_cast<size_t>(count));
  return true;
}

ArchiveFrameSetSource::ArchiveFrameSetSource(Tqm_MrgFile& archive, int32_t entry)
    : archive_(archive), entry_(entry), size_(std::max<int64_t>(archive.EntrySize(entry), 0)) {
  // An entry that states more bytes than its file holds is cut to the file.
  if (archive.ValidIndex(entry)) {
    // With a file of 1000 bytes, a start at 900 and a stated size of 300, the size becomes 100; a
    // start beyond the end gives 0.
    const int64_t start = archive.DataStart + archive.Entries[static_cast<size_t>(entry)].Offset;
    const int64_t avail = archive.FileSize() - start;
    if (avail < size_) size_ = std::max<int64_t>(avail, 0);
  }
}

bool ArchiveFrameSetSource::Read(int64_t offset, void* buffer, int32_t count) {
  if (offset < 0 || count < 0 || offset > size_ || count > size_ - offset) return false;
  if (count == 0) return true;
  // Archive errors become a plain false, as the source interface promises, and a short read counts
  // as a failure too.
  try {
    return archive_.ReadAt(entry_, buffer, static_cast<int32_t>(offset), count) == count;
  } catch (const EMrgError&) {
    return false;
  }
}

namespace {

int32_t I32(const uint8_t* p) {
  // The top byte is widened to unsigned first, since shifting it as an int could overflow into the
  // sign bit.
  return static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24));
}
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) { return static_cast<uint32_t>(I32(p)); }

FrameRec ParseRec(const uint8_t* p) {
  FrameRec r;
  // Offsets are signed and may be negative; width and height are not.
  r.OffsetX = static_cast<int16_t>(U16(p));
  r.OffsetY = static_cast<int16_t>(U16(p + 2));
  r.Width = U16(p + 4);
  r.Height = U16(p + 6);
  r.DataEnd = U32(p + 8);
  return r;
}

}  // namespace

FrameSetError DecodeFrameSetDirection(FrameSetSource& source, int32_t direction, int32_t maxFrames,
                                      bool keepPalette, DecodedDirection& out) {
  out = DecodedDirection{};
  if (direction < 0 || direction > 7) return FrameSetError::BadDirection;
  if (maxFrames > DecodedDirection::kMaxFrames) maxFrames = DecodedDirection::kMaxFrames;
  uint8_t head[kFrameSetRecordsAt];
  if (source.Size() < kFrameSetRecordsAt) return FrameSetError::Short;
  if (!source.Read(0, head, kFrameSetRecordsAt)) return FrameSetError::ReadFailed;
  const int32_t n = I32(head);
  if (n < kMinFrameRecords || n > kMaxFrameRecords) return FrameSetError::BadCount;
  // Records left over by the division belong to no direction: n = 123 gives 15 each and 3 unused.
  // The slot limit also bites before the record limit, as 201 would need 25.
  const int32_t perDir = n / 8;
  if (perDir > maxFrames) return FrameSetError::BadCount;
  const int64_t dataStart = kFrameSetRecordsAt + static_cast<int64_t>(kFrameRecSize) * n;
  if (source.Size() < dataStart) return FrameSetError::Short;
  std::vector<uint8_t> recBytes(static_cast<size_t>(kFrameRecSize) * n);
  if (!source.Read(kFrameSetRecordsAt, recBytes.data(), static_cast<int32_t>(recBytes.size())))
    return FrameSetError::ReadFailed;

  const int32_t first = direction * perDir;
  std::array<FrameRec, DecodedDirection::kMaxFrames> recs{};
  for (int32_t j = 0; j < perDir; ++j) recs[j] = ParseRec(recBytes.data() + static_cast<size_t>(first + j) * kFrameRecSize);
  // A direction's data begins where the record before its first one ends; only direction 0 has
  // none before it and starts at 0.
  const uint32_t packedStart = first == 0 ? 0 : ParseRec(recBytes.data() + static_cast<size_t>(first - 1) * kFrameRecSize).DataEnd;
  const uint32_t packedEnd = recs[perDir - 1].DataEnd;
  // The streams of the direction lie back to back inside the entry.
  uint32_t prev = packedStart;
  int64_t size = 0;
  for (int32_t j = 0; j < perDir; ++j) {
    // Rising ends keep every stream length from going below zero, and make the single check of
    // packedEnd below cover all the streams.
    if (recs[j].DataEnd < prev) return FrameSetError::BadStream;
    prev = recs[j].DataEnd;
    const int64_t pixels = static_cast<int64_t>(recs[j].Width) * recs[j].Height;
    if (pixels > kMaxFramePixels) return FrameSetError::TooLarge;
    size += pixels;
  }
  if (static_cast<int64_t>(packedEnd) > source.Size() - dataStart) return FrameSetError::Short;

  const int64_t packedLength = static_cast<int64_t>(packedEnd) - packedStart;
  std::vector<uint8_t> packed(static_cast<size_t>(packedLength));
  if (packedLength > 0 &&
      !source.Read(dataStart + packedStart, packed.data(), static_cast<int32_t>(packedLength)))
    return FrameSetError::ReadFailed;

  // At least one byte is allocated, so Pixels is set even when all frames are empty. The array
  // starts zeroed, which undecoded frames rely on.
  out.Pixels = std::make_unique<uint8_t[]>(static_cast<size_t>(size > 0 ? size : 1));
  out.Size = static_cast<int32_t>(size);
  if (keepPalette)
    for (int32_t i = 0; i < 256; ++i) out.Palette[i] = U16(head + kFrameSetPaletteAt + 2 * i);
  // Three running positions: in within the packed bytes, at within the pixels, last as the
  // previous DataEnd. Ends of 100 and 160 after a start of 40 give lengths 60 and 60.
  uint32_t in = 0, at = 0, last = packedStart;
  for (int32_t j = 0; j < perDir; ++j) {
    const uint32_t length = recs[j].DataEnd - last;
    last = recs[j].DataEnd;
    const uint32_t want = static_cast<uint32_t>(recs[j].Width) * recs[j].Height;
    out.Frames[j] = recs[j];
    out.FrameOffset[j] = at;
    const int32_t got = want == 0 ? 0
                                  : LzssDecode(static_cast<int32_t>(length), packed.data() + in, out.Pixels.get() + at,
                                               static_cast<int32_t>(want));
    out.FrameLength[j] = static_cast<uint32_t>(got) == want ? want : 0;
    // Wipes what a failed stream had already written, so the frame's pixels are zero again.
    if (out.FrameLength[j] == 0 && got > 0) std::memset(out.Pixels.get() + at, 0, static_cast<size_t>(got));
    in += length;
    // Advances by the full frame size even after a failure, keeping later offsets in line with the
    // sizes summed above.
    at += want;
  }
  out.FrameCount = perDir;
  static uint64_t decodings = 0;
  // Incremented before use, so the first serial is 1 and 0 stays free for an undecoded direction.
  out.Serial = ++decodings;
  return FrameSetError::None;
}
