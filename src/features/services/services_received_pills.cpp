// Code 189: a quiz question in the normal window, and the inner pill
// (五行内丹): its record, its pages in the normal window and the pill marks
// of characters.
#include <string>

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "features/services/services_module.h"
#include "features/services/services_received.h"
#include "features/services/services_state.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/requests/skill.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

// Positions in the inner-pill record (0-based).
constexpr size_t kPillLevelAt = 5;
constexpr size_t kPillGradeAt = 7;
constexpr size_t kPillValueAt = 8;
constexpr size_t kPillStrengthAt = 17;

// Gives null without a manager or for an id it does not find. The loops below then skip the mark,
// but have already read the whole entry, so the next one still starts at the right byte.
Tqm_Man* PillMarkedMan(int32_t id) { return ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr; }

}  // namespace

// 189/66: a quiz question: number, doubled reward (1), the text. It
// replaces any open normal window.
void OnQuizQuestion66(const std::string& rest) {
  // The fixed part takes three bytes: the number at 0..1 and the flag at 2, so the text starts at
  // 3. A flag other than 1 counts as not doubled.
  const FieldReader r(rest, "quiz question (189/66)");
  const uint16_t number = r.U16(0, "question number");
  const bool doubled = r.U8(2, "doubled") == 1;
  const std::string text(r.Rest(3, "question"));
  ServicesModule::Get().OpenQuizQuestion(number, doubled, text);
}

// 189/69: the inner pill, by its second byte.
void OnInnerPills(HandlerContext& ctx, const std::string& rest) {
  // The sub-code is byte 0 of the rest, so the positions given below (Rest(1), NonNegativeI32(1),
  // BadValue(1)) point just behind it.
  FieldReader r(rest, "inner pill (189/69)");
  const uint8_t sub = r.NextU8("sub-code");
  switch (sub) {
    case 1: {
      const uint8_t result = r.NextU8("result");
      if (result > 1) r.BadValue(1, result, "result");
      AddNote(result == 0 ? "获得一颗五行内丹" : "选择失败", 0);
      break;
    }
    case 2: {
      // A short record keeps the old values of the bytes it does not hold.
      const std::string_view record = r.Rest(1, "pill record");
      // Bounded by both lengths: a record longer than the 29 bytes held is cut, and one of 10
      // bytes replaces entries 0..9.
      for (size_t i = 0; i < record.size() && i < ServicesState::Of(ServicesModule::Get()).InnerPill.size(); ++i) ServicesState::Of(ServicesModule::Get()).InnerPill[i] = static_cast<uint8_t>(record[i]);
      ServicesModule::Get().ShowInnerPill(ServicesState::Of(ServicesModule::Get()).InnerPill);
      break;
    }
    case 3: {
      const uint16_t level = r.NextU16("level");
      // Whole hundreds count: level 250 gives 2 * 6 + 5 = 17. The grade has one byte in the
      // record; level 4199 still fits with 251, while 4200 gives 257 and is reported as a bad
      // value.
      const uint32_t grade = level / 100u * 6u + 5u;
      if (grade > 255) r.BadValue(1, level, "level");
      // The level is kept low byte first: 250 becomes 250 and 0, 300 becomes 44 and 1.
      ServicesState::Of(ServicesModule::Get()).InnerPill[kPillLevelAt] = static_cast<uint8_t>(level & 0xFF);
      ServicesState::Of(ServicesModule::Get()).InnerPill[kPillLevelAt + 1] = static_cast<uint8_t>(level >> 8);
      ServicesState::Of(ServicesModule::Get()).InnerPill[kPillGradeAt] = static_cast<uint8_t>(grade);
      ServicesModule::Get().ShowInnerPill(ServicesState::Of(ServicesModule::Get()).InnerPill);
      break;
    }
    case 4: {
      const int32_t value = r.NonNegativeI32(1, "pill value");
      const std::string bytes = PackLong(static_cast<uint32_t>(value));
      for (size_t i = 0; i < 4; ++i) ServicesState::Of(ServicesModule::Get()).InnerPill[kPillValueAt + i] = static_cast<uint8_t>(bytes[i]);
      ServicesModule::Get().ShowInnerPill(ServicesState::Of(ServicesModule::Get()).InnerPill);
      break;
    }
    case 5:
      // Entries of six bytes up to the end: id (4), slot, flag. The position is taken before the
      // id is read, so that a bad slot can be reported at its own place, four bytes further on.
      while (r.Remaining() > 0) {
        const size_t at = r.Position();
        const int32_t id = r.NextI32("character id");
        if (id < 0) r.BadValue(at, id, "character id");
        const uint8_t slot = r.NextU8("slot");
        // The slot indexes the character's PillMarks directly, so 0..6 has to be checked before
        // the write below.
        if (slot > 6) r.BadValue(at + 4, slot, "slot");
        const uint8_t flag = r.NextU8("flag");
        if (Tqm_Man* man = PillMarkedMan(id)) man->PillMarks[slot] = flag != 0 ? 1 : 0;
      }
      break;
    case 6:
      if (r.NextU8("result") == 1) {
        AddNote("转换成功", 0);
        // The reply carries no new record, so a successful conversion asks the server for it
        // again. Without a sender the note is all that happens.
        if (ctx.Sender()) SendInnerPillQuery(*ctx.Sender());
      } else {
        AddNote("转换失败", 0);
      }
      break;
    case 7:
      // Entries of four bytes, the id alone. This form can set mark 0 but not clear it; sub-code 5
      // can do both, by its flag.
      while (r.Remaining() > 0) {
        const size_t at = r.Position();
        const int32_t id = r.NextI32("character id");
        if (id < 0) r.BadValue(at, id, "character id");
        if (Tqm_Man* man = PillMarkedMan(id)) man->PillMarks[0] = 1;
      }
      break;
    case 8: {
      const uint8_t result = r.NextU8("result");
      const uint8_t strength = r.NextU8("strengthening level");
      AddNote(result == 1 ? "强化成功" : "强化失败", 0);
      // Levels up to 242 are stored as they come, 243..255 as 0. This happens whatever the result
      // says, and the pages are then shown again in full mode.
      ServicesState::Of(ServicesModule::Get()).InnerPill[kPillStrengthAt] = strength >= 243 ? 0 : strength;
      ServicesModule::Get().ShowInnerPillFull(ServicesState::Of(ServicesModule::Get()).InnerPill);
      break;
    }
    default: break;
  }
}
