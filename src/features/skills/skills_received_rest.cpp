// Code 181 sub-codes 1..8: practising together and resting; the vitals a
// rest restores, with the poison and the chill it may leave behind.
#include <string>

#include "base/qm_fieldreader.h"
#include "features/skills/drel_drillwugon.h"
#include "features/skills/skills_received.h"
#include "graphics/widgets/qm_cursor.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

// The poison word carries the value plus this; the status word the value.
constexpr uint16_t kPoisonBase = 20000;
constexpr int kPoisonStatus = 5;
constexpr int kFaintStatus = 9;

void ShowRestCursor(int32_t id, const char* file) {
  if (qm_Cursor) qm_Cursor->LoadAndSetCursor(2, id, file);
}

}  // namespace

// 181/2: the practice together begins.
void OnPracticeTogether(const std::string&) { ShowRestCursor(78, "cursor\\cur31_02.ani"); }

// 181/4: the practice ends.
void OnPracticeStop(const std::string&) {
  if (DrillWugon) DrillWugon->Stop();
}

// 181/5: a rest begins (1) or comes too soon (2).
void OnRestStart(const std::string& rest) {
  const uint8_t result = FieldReader(rest, "rest start (181/5)").U8(0, "result");
  if (result == 1) {
    ShowRestCursor(66, "cursor\\cur40_02.ani");
    AddNote("休息中...", 0);
  } else if (result == 2) {
    AddNote("要隔30分钟", 0);
  }
}

// 181/6: the rest ended: essence, qi and spirit, then the poison (plus
// 20,000) and the faint value the rest left. A status word beyond 32,767
// ends the message before its lines.
void OnRestEnd(const std::string& rest) {
  const FieldReader r(rest, "rest end (181/6)");
  const uint16_t essence = r.U16(0, "essence");
  const int32_t qi = r.NonNegativeI32(2, "qi");
  const uint16_t spirit = r.U16(6, "spirit");
  if (qm_Role1) {
    qm_Role1->SetAttribute(22, essence);
    qm_Role1->SetAttribute(24, qi);
    qm_Role1->SetAttribute(26, spirit);
  }
  const uint16_t poison = r.U16(8, "poison");
  const bool poisoned = poison != kPoisonBase;
  if (poisoned) {
    if (poison > kPoisonBase + 0x7FFF) r.BadValue(8, poison, "poison");
    if (qm_Role1) qm_Role1->FStatus[kPoisonStatus] = static_cast<uint16_t>(poison - kPoisonBase);
  }
  const uint16_t faint = r.U16(10, "faint value");
  const bool fainted = faint != 0;
  if (fainted) {
    if (faint > 0x7FFF) r.BadValue(10, faint, "faint value");
    if (qm_Role1) qm_Role1->FStatus[kFaintStatus] = faint;
  }
  if (qm_Role1) qm_Role1->SyncStatusToOwnMan();
  AddNote("休息结束，目前的精：" + std::to_string(essence) + "  气：" + std::to_string(qi) +
              "  神：" + std::to_string(spirit),
          0);
  // Both at once: both causes are told, one line each.
  if (poisoned) AddNote("因为被小毒虫咬到以致中毒", 0);
  if (fainted) AddNote("刚刚睡觉时受到风寒现在昏迷中", 0);
}

// 181/7: the night's rest begins (1) or fails (2).
void OnNightRest(const std::string& rest) {
  const uint8_t result = FieldReader(rest, "night rest (181/7)").U8(0, "result");
  if (result == 1) {
    ShowRestCursor(60, "cursor\\cur40_02.ani");
    AddNote("过夜休息...", 0);
  } else if (result == 2) {
    AddNote("休息失败", 0);
  }
}

// 181/8: the rest ends full (1): essence, qi, spirit and internal force at
// their maxima, satiety and water at 100; or it fails (2).
void OnRestFull(const std::string& rest) {
  const uint8_t result = FieldReader(rest, "full rest (181/8)").U8(0, "result");
  if (result == 1) {
    if (qm_Role1) {
      Tqm_Role& role = *qm_Role1;
      role.SetAttribute(22, role.FMaxEssence);
      role.SetAttribute(24, role.FMaxQi);
      role.SetAttribute(26, role.FMaxSpirit);
      role.SetAttribute(27, role.FMaxForce);
      role.SetAttribute(52, 100);
      role.SetAttribute(54, 100);
    }
    AddNote("结束休息,你感到精神饱满.", 0);
  } else if (result == 2) {
    AddNote("休息失败", 0);
  }
}
