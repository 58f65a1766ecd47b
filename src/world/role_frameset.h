// Frame-set entries of the character picture archives: one entry holds every
// animation frame of a body, shadow, equipment piece or look, for all eight
// directions, as LZSS-packed 8-bit palette indexes.
//
// Entry (little-endian): i32 n frame records (direction d owns records
// d (n div 8) .. d (n div 8) + n div 8 - 1), 256 u16 RGB565 colours, n
// records of 12 bytes (i16 OffsetX, i16 OffsetY, u16 Width, u16 Height, u32
// DataEnd counted from the packed data area), then the packed data area.
// The stream of record k runs from DataEnd of record k - 1 (0 for record 0)
// to its own DataEnd.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class Tqm_MrgFile;

struct FrameRec {
  int16_t OffsetX = 0;
  int16_t OffsetY = 0;
  uint16_t Width = 0;
  uint16_t Height = 0;
  uint32_t DataEnd = 0;
};

inline constexpr int32_t kFrameSetPaletteAt = 4;
inline constexpr int32_t kFrameSetRecordsAt = 516;
inline constexpr int32_t kFrameRecSize = 12;
inline constexpr int32_t kMinFrameRecords = 8;
inline constexpr int32_t kMaxFrameRecords = 201;
// The largest frame the conversion buffer takes (700 x 700 pixels).
inline constexpr int64_t kMaxFramePixels = 700 * 700;

// Where the bytes of an entry come from.
class FrameSetSource {
 public:
  virtual ~FrameSetSource() = default;
  virtual int64_t Size() const = 0;
  // Reads count bytes at offset (inside Size); false on failure.
  virtual bool Read(int64_t offset, void* buffer, int32_t count) = 0;
};

class BytesFrameSetSource : public FrameSetSource {
 public:
  BytesFrameSetSource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  int64_t Size() const override { return static_cast<int64_t>(size_); }
  bool Read(int64_t offset, void* buffer, int32_t count) override;

 private:
  const uint8_t* data_;
  size_t size_;
};

// An archive entry; reads stay inside the entry's stated size.
class ArchiveFrameSetSource : public FrameSetSource {
 public:
  ArchiveFrameSetSource(Tqm_MrgFile& archive, int32_t entry);
  int64_t Size() const override { return size_; }
  bool Read(int64_t offset, void* buffer, int32_t count) override;

 private:
  Tqm_MrgFile& archive_;
  int32_t entry_;
  int64_t size_;
};

// One direction of an entry, decoded. A frame whose stream does not decode
// to exactly Width x Height bytes is kept with FrameLength 0 and is never
// drawn; its pixels stay zero. Frame j's pixels start at FrameOffset[j].
struct DecodedDirection {
  static constexpr int32_t kMaxFrames = 20;
  int32_t FrameCount = 0;
  std::array<FrameRec, kMaxFrames> Frames{};
  std::array<uint32_t, kMaxFrames> FrameOffset{};
  std::array<uint32_t, kMaxFrames> FrameLength{};
  std::array<uint16_t, 256> Palette{};
  std::unique_ptr<uint8_t[]> Pixels;
  int32_t Size = 0;
  // Names this decoding: no two decoded directions of a run share it (0:
  // nothing decoded). Pictures made from the frames can be kept under it.
  uint64_t Serial = 0;
  // The number of frame j's pixels with this decoding's palette (0 before
  // a decoding).
  uint64_t FrameSource(int32_t j) const { return Serial == 0 ? 0 : Serial * kMaxFrames + static_cast<uint32_t>(j); }
};

// Why an entry was refused.
enum class FrameSetError {
  None,
  Short,         // the entry ends inside its header, records or packed data
  BadCount,      // fewer than 8 or more than 201 records, or too many frames a direction
  BadDirection,  // direction outside 0..7
  BadStream,     // DataEnd values going backwards
  TooLarge,      // a frame above the conversion buffer's size
  ReadFailed,
};

// Reads and decodes the frames of one direction. maxFrames is the slot's
// capacity (15 or 20). On any error out is left empty and the error returned.
FrameSetError DecodeFrameSetDirection(FrameSetSource& source, int32_t direction, int32_t maxFrames,
                                      bool keepPalette, DecodedDirection& out);
