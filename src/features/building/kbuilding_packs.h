// The picture packs of the house furniture and the headquarters buildings:
// the picture attribute pack (9-byte records: picture id, anchor type, frame
// count, depth lift, a word the client does not use) and the kind shape pack
// (u16 kind count N, N record lengths, then the records back to back; record
// k is the shape of kind k: which pictures make up the kind and its
// footprint in cells).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One picture's attributes.
struct PicAttrRd {
  uint16_t Id = 0;
  uint8_t Anchor = 0;  // 0 or 1; other values leave the horizontal position
  uint8_t Frames = 0;  // above 1: an animation over that many ids
  uint8_t Lift = 0;    // raises the sort point and the see-through bottom
  uint32_t Unused = 0;
};

// One picture of a kind's shape, at an offset in cells from the anchor.
struct ShapePartRd {
  uint16_t Picture = 0;
  int32_t DA = 0;
  int32_t DB = 0;
  uint8_t Unused = 0;
};

// The shape of a kind.
struct KindShapeRd {
  static constexpr size_t kMaxParts = 51;
  uint8_t PlaceClass = 0;
  uint8_t Width = 0;   // footprint along a, in cells
  uint8_t Height = 0;  // along b
  uint8_t Count = 0;   // pieces used, at most kMaxParts
  std::array<ShapePartRd, kMaxParts> Parts{};
};

class TKBuildingPacks {
 public:
  static constexpr size_t kMaxAttributes = 2001;
  static constexpr size_t kMaxKinds = 1000;
  static constexpr size_t kAttributeSize = 9;

  TKBuildingPacks();

  // Reads the attribute pack and keeps the shape pack (files under the
  // program folder). A missing attribute pack leaves both unread: false.
  // The house pack raises the lift of a few tall pictures by 16.
  bool LoadPicturePacks(const std::string& attributePath, const std::string& shapePath, bool house);
  // The same from bytes (the shape pack may be empty: no kind has a shape).
  void LoadAttributes(const std::string& bytes, bool house);
  void LoadShapes(std::string bytes);

  // The attributes of a picture id; all 0 for a picture without a record.
  const PicAttrRd& Attributes(uint16_t id) const;
  // The shape of a kind; false (and an empty shape) for a kind outside the
  // pack, or a record that does not hold what it states. The piece count is
  // clamped to 51 and to the pieces the record holds.
  bool ReadShape(int32_t kind, KindShapeRd& shape) const;

  size_t AttributeCount() const { return attributes_.size(); }
  size_t KindCount() const { return offsets_.empty() ? 0 : offsets_.size() - 1; }

 private:
  std::vector<PicAttrRd> attributes_;
  std::vector<int16_t> idTable_;  // picture id -> record index, -1 none
  std::string shapes_;
  std::vector<size_t> offsets_;  // N + 1 start offsets, the last the end
};
