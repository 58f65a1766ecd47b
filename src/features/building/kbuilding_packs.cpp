/*
 * Loads two packs and answers lookups from them. The attribute pack is parsed at once into records
 * with a table from picture id to record, while the shape pack stays as raw bytes with a list of
 * record offsets. ReadShape decodes a record anew on each call, so damage inside one record shows
 * up there and costs only that kind.
 */
#include "features/building/kbuilding_packs.h"

#include <algorithm>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "features/building/kbuilding_packkeys.h"
#include "protocol/qm_accountfiles.h"

namespace {

// Attributes returns a reference, so ids without a record need a lasting object to refer to.
const PicAttrRd kNoAttributes{};

// Pictures of the house pack whose see-through rectangle ends higher.
constexpr uint16_t kTallHousePictures[] = {113, 114, 201, 207, 212, 213, 219};

}  // namespace

// One entry for every 16-bit id lets Attributes index the table without a range check.
TKBuildingPacks::TKBuildingPacks() : idTable_(65536, -1) {}

bool TKBuildingPacks::LoadPicturePacks(const std::string& attributePath, const std::string& shapePath, bool house) {
  std::string attributes;
  // Records past the table's last are not read (LoadAttributes stops there).
  if (!accountfiles::ReadFileBytes(attributePath, attributes)) return false;
  LoadAttributes(attributes, house);
  std::string shapes;
  if (accountfiles::ReadFileBytes(shapePath, shapes)) LoadShapes(std::move(shapes));
  else LogWarning("building pictures: no kind shapes in " + shapePath);
  return true;
}

void TKBuildingPacks::LoadAttributes(const std::string& bytes, bool house) {
  attributes_.clear();
  idTable_.assign(65536, -1);
  FieldReader r(bytes, "picture attribute pack");
  // The division drops an incomplete record at the end: 20 bytes give 2 records. The cap of 2001
  // also keeps each index within int16_t.
  const size_t count = bytes.size() / kAttributeSize;
  for (size_t i = 0; i < count && i < kMaxAttributes; ++i) {
    PicAttrRd a;
    a.Id = r.NextU16("picture id");
    a.Anchor = r.NextU8("anchor type");
    a.Frames = r.NextU8("frame count");
    a.Lift = r.NextU8("depth lift");
    a.Unused = r.NextU32("unused word");
    if (house)
      for (uint16_t tall : kTallHousePictures)
        if (a.Id == tall) a.Lift = static_cast<uint8_t>(a.Lift + 16);
    // When an id occurs twice the later record wins the lookup, though both count in
    // AttributeCount.
    idTable_[a.Id] = static_cast<int16_t>(attributes_.size());
    attributes_.push_back(a);
  }
}

void TKBuildingPacks::LoadShapes(std::string bytes) {
  shapes_ = std::move(bytes);
  // With the offsets emptied first, a pack that is refused or cut short leaves KindCount at 0, and
  // ReadShape then answers false for every kind.
  offsets_.clear();
  try {
    FieldReader r(shapes_, "kind shape pack");
    const uint16_t n = r.NextU16("kind count");
    if (n > kMaxKinds) {
      LogWarning("kind shape pack: " + std::to_string(n) + " kinds, more than " + std::to_string(kMaxKinds));
      return;
    }
    std::vector<uint32_t> lengths(n);
    for (uint32_t& length : lengths) length = r.NextU32("record length");
    size_t at = r.Position();
    // The first record starts right after the length list. With 2 kinds of lengths 70 and 40 the
    // header takes 2 + 8 = 10 bytes and the offsets become 10, 80 and 120, so kind 1 spans 80 to
    // 120.
    offsets_.push_back(at);
    for (uint32_t length : lengths) {
      at += length;
      offsets_.push_back(at);
    }
  } catch (const TFieldError& e) {
    offsets_.clear();
    LogWarning(e.what());
  }
}

const PicAttrRd& TKBuildingPacks::Attributes(uint16_t id) const {
  const int16_t index = idTable_[id];
  return index < 0 ? kNoAttributes : attributes_[static_cast<size_t>(index)];
}

bool TKBuildingPacks::ReadShape(int32_t kind, KindShapeRd& shape) const {
  shape = KindShapeRd{};
  if (kind < 0 || static_cast<size_t>(kind) >= KindCount()) return false;
  const size_t begin = offsets_[static_cast<size_t>(kind)];
  const size_t end = offsets_[static_cast<size_t>(kind) + 1];
  // Loading adds up the stated lengths without comparing them to the pack's size, so the range is
  // checked here before the cut.
  if (begin > shapes_.size() || end > shapes_.size() || end < begin) {
    LogWarning("kind shape pack: the record of kind " + std::to_string(kind) + " passes the end of the pack");
    return false;
  }
  try {
    FieldReader r(std::string_view(shapes_).substr(begin, end - begin), "kind shape");
    shape.PlaceClass = r.NextU8("placement class") ^ KBuildingPackKeys::kPlaceClass;
    // The skipped bytes and the two discarded words carry the reader 28 bytes on to the width;
    // dropping a read would shift every later field.
    r.Skip(20, "unused bytes");
    (void)(r.NextU32("first word") ^ KBuildingPackKeys::kFirstWord);
    (void)(r.NextU32("second word") ^ KBuildingPackKeys::kSecondWord);
    shape.Width = r.NextU8("width") ^ KBuildingPackKeys::kWidth;
    shape.Height = r.NextU8("height") ^ KBuildingPackKeys::kHeight;
    r.Skip(1, "unused byte");
    const uint8_t stated = r.NextU8("piece count");
    // A piece takes 2 + 4 + 4 + 1 = 11 bytes. If 27 bytes remain and the record states 5 pieces,
    // only 2 are read.
    const size_t fit = r.Remaining() / 11;
    const size_t count = std::min<size_t>({stated, KindShapeRd::kMaxParts, fit});
    for (size_t i = 0; i < count; ++i) {
      ShapePartRd& p = shape.Parts[i];
      p.Picture = r.NextU16("piece picture");
      p.DA = r.NextI32("piece offset a");
      p.DB = r.NextI32("piece offset b");
      p.Unused = r.NextU8("piece unused byte");
    }
    shape.Count = static_cast<uint8_t>(count);
    return true;
  } catch (const TFieldError& e) {
    // A failure midway must not leave a half-filled shape with the caller.
    shape = KindShapeRd{};
    LogWarning(e.what());
    return false;
  }
}
