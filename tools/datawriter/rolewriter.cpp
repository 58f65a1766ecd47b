/*
 * Fills a fixed-size role record by byte offset and wraps it into the enter-game payload. The
 * setters with a meaning map their values to offsets and pass them down to the plain integer
 * setters, which all end in the single-byte one. Each setter returns the writer, so calls can be
 * chained, and a later call overwrites an earlier one at the same place.
 */
#include "datawriter/rolewriter.h"

#include <cstring>
#include <stdexcept>

namespace datawriter {

RoleRecordWriter::RoleRecordWriter() : bytes_(kSize, 0) {
  // GoodEvil adds 2000 before storing, so plain zero bytes here would mean -2000.
  U16(160, 2000);
  U16(171, 2000);
}

RoleRecordWriter& RoleRecordWriter::U8(size_t offset, uint8_t v) {
  // at() throws for an offset beyond the record, and wider values come through here too, so the
  // record never grows.
  bytes_.at(offset) = v;
  return *this;
}

// Low byte first: 2000 (0x07D0) at 160 puts 0xD0 at 160 and 0x07 at 161.
RoleRecordWriter& RoleRecordWriter::U16(size_t offset, uint16_t v) {
  U8(offset, static_cast<uint8_t>(v));
  return U8(offset + 1, static_cast<uint8_t>(v >> 8));
}

RoleRecordWriter& RoleRecordWriter::U32(size_t offset, uint32_t v) {
  U16(offset, static_cast<uint16_t>(v));
  return U16(offset + 2, static_cast<uint16_t>(v >> 16));
}

RoleRecordWriter& RoleRecordWriter::Vitals(uint16_t maxEssence, uint16_t essence, int32_t maxQi, int32_t qi,
                                           uint16_t maxSpirit, uint16_t spirit, int32_t force, int32_t maxForce) {
  U16(0, maxEssence).U16(2, essence).I32(4, maxQi).I32(8, qi).U16(12, maxSpirit).U16(14, spirit);
  return I32(16, force).I32(20, maxForce);
}

RoleRecordWriter& RoleRecordWriter::Basics(const std::array<uint8_t, 8>& values) {
  for (size_t i = 0; i < values.size(); ++i) U8(24 + i, values[i]);
  return *this;
}

RoleRecordWriter& RoleRecordWriter::Status(int index, uint16_t v) {
  if (index < 0 || index > 27) throw std::out_of_range("status index");
  // The values lie in two blocks: 0 to 20 at bytes 95 to 136, and 21 to 27 at 865 to 878, the end
  // of the record.
  return U16(index <= 20 ? 95 + 2 * static_cast<size_t>(index) : 865 + 2 * static_cast<size_t>(index - 21), v);
}

RoleRecordWriter& RoleRecordWriter::FaceFigure(uint8_t face, uint8_t figure) { return U8(516, face).U8(517, figure); }

RoleRecordWriter& RoleRecordWriter::Skill(int index, uint8_t flag, uint16_t level, uint32_t exp, uint16_t skillId) {
  if (index < 0 || index > 49) throw std::out_of_range("skill index");
  // Nine-byte entries in two blocks: 0 to 15 fill bytes 317 to 460, 16 to 49 fill 559 to 864. The
  // number in use is not touched; SkillCount sets it.
  const size_t at = index < 16 ? 317 + 9 * static_cast<size_t>(index) : 559 + 9 * static_cast<size_t>(index - 16);
  return U8(at, flag).U16(at + 1, level).U32(at + 3, exp).U16(at + 7, skillId);
}

RoleRecordWriter& RoleRecordWriter::WorkSkill(int index, uint8_t level, int32_t exp) {
  if (index < 0 || index > 10) throw std::out_of_range("work skill index");
  const size_t at = 461 + 5 * static_cast<size_t>(index);
  return U8(at, level).I32(at + 1, exp);
}

namespace {

void PutItem(Bytes& out, const RoleItem& item) {
  PutU16(out, item.id);
  PutU16(out, item.word);
  out.push_back(item.itemByte);
}

}  // namespace

Bytes EnterGameMessage(uint32_t gameClock, const std::vector<RoleItem>& items, const std::array<RoleItem, 9>& equipment,
                       const Bytes& manRecord, const Bytes& roleRecord, const EnterGameTail& tail) {
  // The count is written as 16 bits, so 65,536 items would be announced as 0.
  if (items.size() > 0xFFFF) throw std::invalid_argument("too many items for the count word");
  Bytes out;
  PutI32(out, static_cast<int32_t>(gameClock));
  PutU16(out, static_cast<uint16_t>(items.size()));
  for (const RoleItem& item : items) PutItem(out, item);
  for (const RoleItem& item : equipment) PutItem(out, item);
  Bytes man = manRecord;
  man.resize(kManRecordSize, 0);
  Append(out, man);
  // Appended as it is, without the padding the man record gets. With a full 879-byte record the
  // message is 1002 bytes plus 5 per item.
  Append(out, roleRecord);
  out.push_back(tail.talkValue);
  out.push_back(tail.gameFlag);
  out.push_back(tail.serverFlag);
  uint64_t bits = 0;
  std::memcpy(&bits, &tail.serverValue, sizeof bits);  // the IEEE double, low byte first
  // Shifting fixes the byte order whatever the host's: 1.0 ends in 0xF0, 0x3F.
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  PutI32(out, static_cast<int32_t>(tail.assistantPermission));
  PutI32(out, static_cast<int32_t>(tail.stageDword));
  PutU16(out, tail.featureWord);
  out.push_back(tail.combatExpUnits);
  return out;
}

}  // namespace datawriter
