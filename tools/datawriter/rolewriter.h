// Writers of the own role's wire records: the 879-byte role record and the
// enter-game message that carries it. The loopback server sends its demo
// role with them; tests build records byte for byte.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "datawriter/datawriter.h"

namespace datawriter {

// A role record of 879 bytes, written by 0-based offset. A new record is all
// zero except the two words that carry a value plus 2000 (good/evil at 160
// and attribute 80 at 171), which hold 2000 (the value 0).
class RoleRecordWriter {
 public:
  static constexpr size_t kSize = 879;

  RoleRecordWriter();

  RoleRecordWriter& U8(size_t offset, uint8_t v);
  RoleRecordWriter& U16(size_t offset, uint16_t v);
  RoleRecordWriter& U32(size_t offset, uint32_t v);
  RoleRecordWriter& I32(size_t offset, int32_t v) { return U32(offset, static_cast<uint32_t>(v)); }

  // Named places of the record.
  RoleRecordWriter& Vitals(uint16_t maxEssence, uint16_t essence, int32_t maxQi, int32_t qi, uint16_t maxSpirit,
                           uint16_t spirit, int32_t force, int32_t maxForce);
  // Arm strength, courage, comprehension, fortune, composure, alertness,
  // constitution, gelded.
  RoleRecordWriter& Basics(const std::array<uint8_t, 8>& values);
  RoleRecordWriter& Money(uint32_t money) { return U32(87, money); }
  RoleRecordWriter& Fame(uint32_t fame) { return U32(91, fame); }
  RoleRecordWriter& CombatExp(uint32_t exp) { return U32(42, exp); }
  RoleRecordWriter& Status(int index, uint16_t v);  // 0..27
  RoleRecordWriter& Sex(uint8_t sex) { return U8(145, sex); }
  RoleRecordWriter& School(uint16_t school) { return U16(146, school); }
  RoleRecordWriter& GoodEvil(int16_t v) { return U16(160, static_cast<uint16_t>(v + 2000)); }
  RoleRecordWriter& FaceFigure(uint8_t face, uint8_t figure);
  // Skill entry 0..49 and the number in use.
  RoleRecordWriter& Skill(int index, uint8_t flag, uint16_t level, uint32_t exp, uint16_t skillId);
  RoleRecordWriter& SkillCount(uint8_t n) { return U8(316, n); }
  RoleRecordWriter& WorkSkill(int index, uint8_t level, int32_t exp);  // 0..10

  const Bytes& Build() const { return bytes_; }

 private:
  Bytes bytes_;
};

struct RoleItem {
  uint16_t id = 0;
  uint16_t word = 0;
  uint8_t itemByte = 0;
};

struct EnterGameTail {
  uint8_t talkValue = 0;
  uint8_t gameFlag = 0;
  uint8_t serverFlag = 0;
  double serverValue = 0;
  uint32_t assistantPermission = 0;
  uint32_t stageDword = 0;
  uint16_t featureWord = 0;
  uint8_t combatExpUnits = 0;
};
inline constexpr size_t kEnterGameTailSize = 22;
inline constexpr size_t kManRecordSize = 50;

// The payload of the enter-game message: the game clock, the item count and
// items, the nine equipment slots, the own man's 50-byte record (padded or
// cut to 50), the role record and the tail.
Bytes EnterGameMessage(uint32_t gameClock, const std::vector<RoleItem>& items, const std::array<RoleItem, 9>& equipment,
                       const Bytes& manRecord, const Bytes& roleRecord, const EnterGameTail& tail);

}  // namespace datawriter
