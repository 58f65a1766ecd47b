/*
 * Decodes a received guardian god record at fixed byte offsets and maps a kind number to its name.
 */
#include "gamedata/deity_slot.h"

#include "base/qm_fieldreader.h"

namespace {

constexpr std::array<const char*, 6> kDeityNames{"二郎神", "水  神", "哪  咤", "雷震子", "花  神", "土地公"};

}  // namespace

DeitySlotRec DeitySlotRec::FromRecord(std::string_view record) {
  const FieldReader r(record, "guardian god record");
  DeitySlotRec d;
  d.Kind = r.U8(0, "kind");
  d.Level = r.U8(1, "level");
  for (size_t n = 0; n < d.Attributes.size(); ++n) d.Attributes[n] = r.U8(2 + n, "attribute level");
  d.Experience = r.U8(8, "experience");
  d.Devotion = r.U8(9, "devotion");
  d.Points = r.U8(10, "points");
  d.Flowers = r.U8(11, "flowers");
  // The double fills bytes 12 to 19, so the last field starts at 20 and completes the 24 bytes.
  d.Entrusted = r.F64(12, "entrustment end");
  d.PossessionTime = r.U32(20, "possession time");
  return d;
}

std::string DeityName(uint8_t kind) {
  // Kinds count from 1 and the array from 0, so kind 6 reads index 5.
  return kind >= 1 && kind <= kDeityNames.size() ? kDeityNames[kind - 1u] : std::string();
}
