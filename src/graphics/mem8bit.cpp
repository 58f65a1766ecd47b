#include "graphics/mem8bit.h"

#include <cstring>
#include <memory>
#include <vector>

#include "base/qm_bytes.h"
#include "graphics/kernels.h"
#include "graphics/mrgfile.h"

namespace {


// Decodes one row from coded[pos..len) into row[0..width); false when the
// row does not fit. pos advances past the row.
inline bool DecodeRow(const uint8_t* coded, size_t len, size_t& pos, int32_t width, uint8_t* row) {
  int32_t col = 0;
  while (col < width) {
    if (pos >= len) return false;
    const uint8_t n = coded[pos++];
    if (n == 0) {
      const size_t rest = static_cast<size_t>(width - col);
      if (rest > len - pos) return false;
      std::memcpy(row + col, coded + pos, rest);
      pos += rest;
      return true;
    }
    if (pos >= len || n > width - col) return false;
    std::memset(row + col, coded[pos++], n);
    col += n;
  }
  return true;
}

// n (1..255) pixels of colour c: groups of 8 pixels, the last group
// overlapping the one before (the same colour) instead of a tail loop;
// short runs by two overlapping stores.
using Pixels8 = uint16_t __attribute__((vector_size(16)));

inline void FillRun(uint16_t* d, int32_t n, uint16_t c) {
  if (n >= 8) {
    const Pixels8 v = {c, c, c, c, c, c, c, c};
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) std::memcpy(d + i, &v, 16);
    if (i < n) std::memcpy(d + n - 8, &v, 16);
    return;
  }
  const uint64_t four = c * uint64_t{0x0001000100010001};
  if (n >= 4) {
    std::memcpy(d, &four, 8);
    std::memcpy(d + n - 4, &four, 8);
    return;
  }
  const uint32_t two = c * 0x00010001u;
  if (n >= 2) {
    std::memcpy(d, &two, 4);
    std::memcpy(d + n - 2, &two, 4);
    return;
  }
  d[0] = c;
}

// As DecodeRow, writing the colours of the indices straight into row. room:
// the pixels from the row's start to the end of the picture (the next rows
// follow without a gap). A run of up to 32 pixels with 32 pixels of room is
// written as 32 pixels without a branch on its length: what lies past it is
// written again by the runs after it, or by the next rows, since a row that
// decodes writes each of its pixels.
inline bool DecodeColourRow(const uint8_t* coded, size_t len, size_t& pos, int32_t width, const uint16_t* colours,
                            uint16_t* row, int64_t room) {
  int32_t col = 0;
  while (col < width) {
    if (pos >= len) return false;
    const uint8_t n = coded[pos++];
    if (n == 0) {
      const size_t rest = static_cast<size_t>(width - col);
      if (rest > len - pos) return false;
      const uint8_t* p = coded + pos;
      if (rest >= 32) {  // the palette conversion kernel, past its set-up cost
        ConvertIndexed(p, static_cast<int32_t>(rest), row + col, static_cast<int32_t>(rest) * 2,
                       static_cast<int32_t>(rest), 1, colours, -1);
      } else {
        for (size_t i = 0; i < rest; ++i) row[col + static_cast<int32_t>(i)] = colours[p[i]];
      }
      pos += rest;
      return true;
    }
    if (pos >= len || n > width - col) return false;
    const uint16_t c = colours[coded[pos++]];
    if (n <= 32 && col + 32 <= room) {
      const Pixels8 v = {c, c, c, c, c, c, c, c};
      uint16_t* d = row + col;
      std::memcpy(d, &v, 16);
      std::memcpy(d + 8, &v, 16);
      std::memcpy(d + 16, &v, 16);
      std::memcpy(d + 24, &v, 16);
    } else {
      FillRun(row + col, n, c);
    }
    col += n;
  }
  return true;
}

// The fewest coded bytes width x height pixels can take (two bytes for every
// 255 pixels of a row).
int64_t MinCodedLength(int32_t width, int32_t height) {
  return static_cast<int64_t>(height) * 2 * ((static_cast<int64_t>(width) + 254) / 255);
}

struct Header {
  int32_t width, height, offsetX, offsetY, paletteBytes;
};

bool ValidHeader(const Header& h) {
  return h.width >= 0 && h.height >= 0 && h.width <= Tqm_Mem8bit::kMaxSide && h.height <= Tqm_Mem8bit::kMaxSide &&
         static_cast<int64_t>(h.width) * h.height <= Tqm_Mem8bit::kMaxPixels && h.paletteBytes >= 0 && h.paletteBytes <= Tqm_Mem8bit::kMaxPaletteBytes && h.paletteBytes % 2 == 0;
}

}  // namespace

bool Tqm_Mem8bit::DecodeRows(const uint8_t* coded, size_t codedLength, int32_t width, int32_t height,
                             uint8_t* indices) {
  if (width < 0 || height < 0) return false;
  size_t pos = 0;
  for (int32_t y = 0; y < height; ++y)
    if (!DecodeRow(coded, codedLength, pos, width, indices + static_cast<size_t>(y) * width)) return false;
  return true;
}

void Tqm_Mem8bit::MakeEmpty() {
  FreePixels();
  OffsetX = OffsetY = 0;
}

bool Tqm_Mem8bit::LoadFromBytes(const uint8_t* data, size_t size, size_t* consumed) {
  if (consumed) *consumed = 0;
  if (size < kHeaderSize + 4) {
    MakeEmpty();
    return false;
  }
  Header h{LoadInt32LE(data), LoadInt32LE(data + 4), LoadInt32LE(data + 8), LoadInt32LE(data + 12), LoadInt32LE(data + 16)};
  if (!ValidHeader(h) || kHeaderSize + static_cast<size_t>(h.paletteBytes) + 4 > size) {
    MakeEmpty();
    return false;
  }
  const uint8_t* palette = data + kHeaderSize;
  const int32_t codedLength = LoadInt32LE(palette + h.paletteBytes);
  const uint8_t* coded = palette + h.paletteBytes + 4;
  const size_t before = kHeaderSize + static_cast<size_t>(h.paletteBytes) + 4;
  if (codedLength < 0 || static_cast<size_t>(codedLength) > size - before ||
      codedLength < MinCodedLength(h.width, h.height)) {
    MakeEmpty();
    return false;
  }
  uint16_t colours[256] = {};
  for (int32_t i = 0; i < h.paletteBytes / 2; ++i)
    colours[i] = static_cast<uint16_t>(palette[2 * i] | (palette[2 * i + 1] << 8));

  // Decode row by row into the pixels (kept when the size is the same); on a
  // bad row the picture is refused.
  if (!Allocated || !Pixels || Width != h.width || Height != h.height || Pitch != h.width * 2 ||
      Pixels != owned_.get()) {
    FreePixels();
    Width = h.width;
    Height = h.height;
    AllocPixels();
  }
  size_t pos = 0;
  for (int32_t y = 0; y < h.height; ++y) {
    const int64_t room = static_cast<int64_t>(h.height - y) * h.width;
    if (!DecodeColourRow(coded, static_cast<size_t>(codedLength), pos, h.width, colours, Row(y), room)) {
      MakeEmpty();
      return false;
    }
  }
  OffsetX = h.offsetX;
  OffsetY = h.offsetY;
  if (consumed) *consumed = before + static_cast<size_t>(codedLength);
  return true;
}

bool Tqm_Mem8bit::LoadFromArchive(Tqm_MrgFile& archive, int32_t entry) {
  const int64_t remaining = archive.EntryRemaining(entry);
  if (remaining < static_cast<int64_t>(kHeaderSize) + 4) {
    MakeEmpty();
    return false;
  }
  uint8_t head[kHeaderSize];
  archive.ReadNext(entry, head, kHeaderSize);
  const int32_t paletteBytes = LoadInt32LE(head + 16);
  const Header h{LoadInt32LE(head), LoadInt32LE(head + 4), 0, 0, paletteBytes};
  if (!ValidHeader(h) || static_cast<int64_t>(kHeaderSize) + paletteBytes + 4 > remaining) {
    MakeEmpty();
    return false;
  }
  std::vector<uint8_t> bytes(kHeaderSize + static_cast<size_t>(paletteBytes) + 4);
  std::memcpy(bytes.data(), head, kHeaderSize);
  archive.ReadNext(entry, bytes.data() + kHeaderSize, paletteBytes + 4);
  const int32_t codedLength = LoadInt32LE(bytes.data() + kHeaderSize + paletteBytes);
  if (codedLength < 0 || static_cast<int64_t>(bytes.size()) + codedLength > remaining ||
      codedLength < MinCodedLength(h.width, h.height)) {
    MakeEmpty();
    return false;
  }
  const size_t start = bytes.size();
  const size_t total = start + static_cast<uint32_t>(codedLength);
  std::unique_ptr<uint8_t[]> all(new uint8_t[total]);
  std::memcpy(all.get(), bytes.data(), start);
  archive.ReadNext(entry, all.get() + start, codedLength);
  return LoadFromBytes(all.get(), total);
}
