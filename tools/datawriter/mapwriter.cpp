/*
 * Serialises map data, a sea bitmap and decoration kinds into little binary layouts. Cells,
 * decorations and walk blocks are gathered in memory in any order and written out in one pass when
 * the map is asked for. Both bitmaps store whole columns one after another, but they number the
 * bits within a byte in opposite directions.
 */
#include "datawriter/mapwriter.h"

#include <algorithm>
#include <stdexcept>

namespace datawriter {

// The block bitmap has the same size for every map, 241 x 1441 = 347,281 bytes, whatever the cell
// grid measures.
MapWriter::MapWriter(int32_t width, int32_t height)
    : width_(width), height_(height), cells_(static_cast<size_t>(width) * height),
      block_(static_cast<size_t>(kBlockColumnBytes) * kBlockRows, 0) {}

void MapWriter::SetBlock(int32_t x, int32_t y, bool blocked) {
  if (x < 0 || y < 0 || x / 8 >= kBlockColumnBytes || y >= kBlockRows) throw std::out_of_range("block cell");
  // The highest bit is the leftmost cell: (4, 4) is byte 4, bit 0x08. In SeaWriter the same cell
  // is bit 0x10.
  uint8_t& b = block_[static_cast<size_t>(x / 8) * kBlockRows + y];
  const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
  b = blocked ? static_cast<uint8_t>(b | bit) : static_cast<uint8_t>(b & ~bit);
}

void MapWriter::BlockCell(int32_t column, int32_t row) {
  for (int dy = 0; dy < 3; ++dy)
    for (int dx = 0; dx < 3; ++dx) SetBlock(3 * column + dx, 3 * row + dy);
}

Bytes MapWriter::Unpacked() const {
  Bytes out;
  PutU16(out, static_cast<uint16_t>(width_));
  PutU16(out, static_cast<uint16_t>(height_));
  // Stored with 128 added so that negative steps fit a byte: 1 becomes 129.
  out.push_back(static_cast<uint8_t>(stepX_ + 128));
  out.push_back(static_cast<uint8_t>(stepY_ + 128));
  for (const MapCell& c : cells_) out.insert(out.end(), {c.terrain, c.maskColumn, c.skip, c.mountain, c.coast});
  for (const auto& list : decos_) {
    PutI32(out, static_cast<int32_t>(list.size()));
    for (const MapDeco& d : list) {
      PutI32(out, d.id);
      PutI32(out, d.column);
      PutI32(out, d.row);
    }
  }
  out.insert(out.end(), 8, 0);  // reserved
  out.insert(out.end(), block_.begin(), block_.end());
  return out;
}

void SeaWriter::SetBlocked(int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x / 8 >= MapWriter::kSeaColumnBytes || y >= MapWriter::kSeaRows)
    throw std::out_of_range("sea cell");
  bits_[static_cast<size_t>(x / 8) * MapWriter::kSeaRows + y] |= static_cast<uint8_t>(1 << (x % 8));
}

DecoKindFiles DecoKindData(const std::vector<DecoKind>& kinds) {
  DecoKindFiles out;
  for (const DecoKind& k : kinds) {
    PutI32(out.positions, k.id);
    // Taken before the record is appended, so it is the record's start.
    PutI32(out.positions, static_cast<int32_t>(out.kinds.size()));
    // One length byte and up to 99 name bytes; the later fields are appended behind this fixed
    // field.
    Bytes rec(100, 0);
    const std::string name = k.name.size() > 99 ? k.name.substr(0, 99) : k.name;
    rec[0] = static_cast<uint8_t>(name.size());
    std::copy(name.begin(), name.end(), rec.begin() + 1);
    PutI32(rec, k.id);
    for (int32_t v : {k.width, k.height, k.anchorX, k.anchorY, 0, static_cast<int32_t>(k.frameCount),
                      static_cast<int32_t>(k.frameDelay)})
      PutU16(rec, static_cast<uint16_t>(v));
    rec.push_back(0);    // second byte
    PutI32(rec, 0);      // value
    rec.push_back(0);
    // Nine bytes plus one per whole 48-pixel square: 48 x 96 gives 18 + 2 = 20. With 124 bytes
    // before the grids, that record takes 144.
    const size_t grids = static_cast<size_t>(k.height / 48 * 3) * (k.width / 48 * 3) +
                         static_cast<size_t>(k.height / 48) * (k.width / 48);
    rec.insert(rec.end(), grids, 0);
    Append(out.kinds, rec);
  }
  return out;
}

}  // namespace datawriter
