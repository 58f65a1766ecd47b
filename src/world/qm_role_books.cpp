// Reading books: the checks before the read-book request, and the server's
// study result applied to the role.
#include <string>
#include <string_view>

#include "base/qm_frameclock.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/skill.h"
#include "world/qm_role.h"

namespace {

// The reading cursor runs while the study lasts.
void StartReadingCursor() {
  if (!qm_Cursor) return;
  qm_Cursor->LoadAndSetCursor(1, 15, "cursor\\cur29_02.ani");
  qm_Cursor->TimedStart = qm_NowTime;
}

// The next "@"-ended decimal number of the study result, at most `max`.
uint32_t NextNumber(std::string_view& text, const char* field, uint32_t max) {
  const size_t at = text.find('@');
  // Ten digits are enough for 4294967295. The limit also keeps the 64-bit sum below from
  // overflowing before the range check.
  if (at == std::string_view::npos || at == 0 || at > 10)
    throw TRoleRecordError(std::string("study result: ") + field + " is not an @-ended number");
  uint64_t v = 0;
  for (char c : text.substr(0, at)) {
    if (c < '0' || c > '9') throw TRoleRecordError(std::string("study result: ") + field + " is not a number");
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  if (v > max) throw TRoleRecordError(std::string("study result: ") + field + " out of range");
  // Moves past the "@", so the calls must follow the order of the fields: "120@35@" gives 120 and
  // leaves "35@".
  text.remove_prefix(at + 1);
  return static_cast<uint32_t>(v);
}

}  // namespace

// Checks the role's values for the book and, if they suffice, sends the request. A refusal shows a
// note and sends nothing. No value is charged here; ApplyBookResult stores the new ones.
void Tqm_Role::ReadBook(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  bool cursor = false;
  switch (itemId) {
    case 35041:
      if (FSpirit < 15) return RoleNote("神不足");
      if (FLiteracyLevel > 50) return RoleNote("此书已阅读完毕");
      cursor = true;
      break;
    case 35048:
      if (FSpirit < 20) return RoleNote("神不足");
      if (FShaQi <= 0) return RoleNote("煞气已除");
      cursor = true;
      break;
    case 35052:
      if (FEssence < 20) return RoleNote("精不足");
      if (FSpirit < 20) return RoleNote("神不足");
      if (FLearnPoints == 0) return RoleNote("学习点数不足");
      if (HasMartialSkill(*this, 1007, 30, 2)) return RoleNote("武功等级过高，无法再练");
      break;
    // Every other id is treated as a book of a special skill, which needs a free place in the
    // skill list.
    default: {
      if (FSkillCount == kSkillCount) return RoleNote("可以学习的特殊武功已经满了");
      // Comprehension lowers the spirit needed: 15 gives 20 - 7 = 13. From 38 up the formula
      // yields 1 or less, and the separate test keeps the minimum at 2.
      const int needed = 20 - FComprehension / 2;
      if (FSpirit < needed || FSpirit < 2) return RoleNote("神不足");
      // These books are requested by id alone; the three cases above send their word and item
      // byte.
      word = 0;
      itemByte = 0;
      break;
    }
  }
  if (qm_MsgSender) SendReadBook(*qm_MsgSender, itemId, word, itemByte);
  if (cursor) StartReadingCursor();
}

// All five numbers are parsed before anything is stored, so a malformed text throws and leaves the
// role unchanged.
void Tqm_Role::ApplyBookResult(std::string_view text, bool quiet) {
  const uint32_t skill = NextNumber(text, "skill", 65535);
  const uint32_t level = NextNumber(text, "level", 65535);
  const uint32_t exp = NextNumber(text, "proficiency", 0xFFFFFFFFu);
  const uint32_t points = NextNumber(text, "learning points", 65535);
  const uint32_t essence = NextNumber(text, "essence", 65535);
  FLearnPoints = static_cast<uint16_t>(points);
  FEssence = static_cast<uint16_t>(essence);
  // The ids map to indices 0 to 14; skill 8004 is stored at index 3.
  if (skill >= 8001 && skill <= 8015) {
    FSecondSkills[skill - 8001] = RoleSecondSkillRec{static_cast<uint16_t>(level), exp};
  } else if (skill == 55555) {
    FLiteracyLevel = static_cast<uint16_t>(level);
    FLiteracyExp = static_cast<int32_t>(exp);
  } else {
    RoleSkillRec* entry = nullptr;
    for (RoleSkillRec& s : FSkills)
      if (s.SkillId == skill) {
        entry = &s;
        break;
      }
    // A skill not yet known takes the first empty entry. If there is none, its level and
    // proficiency are dropped.
    if (!entry)
      for (RoleSkillRec& s : FSkills)
        if (s.SkillId == 0) {
          entry = &s;
          entry->SkillId = static_cast<uint16_t>(skill);
          break;
        }
    if (entry) {
      entry->Level = static_cast<uint16_t>(level);
      entry->Exp = exp;
    }
    // Counted afresh from the list, so a repeated study of a known skill does not raise the count
    // that ReadBook compares with kSkillCount.
    uint8_t n = 0;
    for (const RoleSkillRec& s : FSkills) n = static_cast<uint8_t>(n + (s.SkillId != 0));
    FSkillCount = n;
  }
  // Quiet suppresses only the message; the values are already stored.
  if (quiet) return;
  const std::string name = RoleHooks.SkillName ? RoleHooks.SkillName(static_cast<uint16_t>(skill)) : std::string();
  RoleNote("研读" + name + "后，" + "目前的精：" + std::to_string(essence));
}
