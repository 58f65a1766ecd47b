// The practice of the advanced and work skills: one attempt with a practice
// book, a work-skill or skill practice item or by command, and the running
// practice that repeats its attempt at the interval of its kind while the
// server accepts it.
#include "base/qm_frameclock.h"
#include "features/skills/pelk_highlevelskill.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/skillobj.h"
#include "protocol/requests/stall.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

// Starts practice attempts and repeats them from PracticeStep, with PracticeAt as both clock and
// switch: 0 means nothing is running. PracticeMode tells the step what to repeat: 0 a book, 1 the
// command, 2 an item, where PracticeItem separates skill items from work-skill items. A refused
// attempt clears PracticeAt, and the next step then restores the cursor. The book and item
// starters do not set the clock on success; PracticeByCommand does so itself.
constexpr int32_t kPracticeCursor = 88;
constexpr uint32_t kPracticeStepMs = 8000;
constexpr const char* kNoPracticeEssence = "精不足 无法修炼";

uint16_t PracticeEssence() { return qm_Role1 ? qm_Role1->FEssence : 0; }

// Unsigned subtraction stays right when the clock wraps: from 0xFFFFFF00 to 0x100 is 512 ms.
uint32_t PracticeAge(uint32_t at) { return static_cast<uint32_t>(qm_NowTime - at); }

}  // namespace

void TPelk_HighLevelSkill::MarkPracticeWork() {
  if (qm_Role1) qm_Role1->FWorkSelect = 2;
}

void TPelk_HighLevelSkill::ShowPracticeCursor() {
  // PracticeStep recognises a practice to tidy up by this cursor number.
  if (qm_Cursor) qm_Cursor->LoadAndSetCursor(1, kPracticeCursor, "cursor\\Cur29_02.ani");
  MarkPracticeWork();
}

// Checks in turn that the book is known, the skill is owned, the level fits the points and 40
// essence are there. It also serves as the repeated step of mode 0, so everything is checked again
// each time.
bool TPelk_HighLevelSkill::UsePracticeBook(uint16_t bookId) {
  uint8_t kind = 0, group = 0, level = 0;
  const Tqm_Role* role = qm_Role1;
  if (!role || !PracticeBookOf(bookId, kind, group, level)) {
    PracticeAt = 0;
    return false;
  }
  const uint8_t entry = role->FindAdvancedSkill(group, kind);
  // An index past the end of the skills means the skill was not found.
  if (entry >= role->FAdvancedSkills.size()) {
    AddNote("你尚无此进阶技能", 0);
    PracticeAt = 0;
    return false;
  }
  BookEntry = static_cast<uint8_t>(entry + 1);
  if (!BookFitsPoints(level, role->FAdvancedSkills[entry].Points)) {
    AddNote("修练书的等级不符", 0);
    PracticeAt = 0;
    return false;
  }
  if (role->FEssence < 40) {
    PracticeAt = 0;
    AddNote(kNoPracticeEssence, 0);
    return false;
  }
  // The running practice is a book's from now on, also after an item's.
  PracticeMode = 0;
  ShowPracticeCursor();
  if (qm_MsgSender) SendBookPractice(*qm_MsgSender, group, kind);
  return true;
}

// Two runs of eleven ids cover the eleven work skills: 58914 is index 2 of the second run and
// needs level 71 to 100, while the first run needs 30 to 70. The index and tier are stored only on
// success, so a refusal leaves the earlier ones alone.
bool TPelk_HighLevelSkill::CheckWorkPracticeItem(uint16_t itemId) {
  const Tqm_Role* role = qm_Role1;
  if (!role) return false;
  uint8_t tier = 0;
  size_t index = 0;
  if (itemId >= 58901 && itemId <= 58911) index = itemId - 58901u, tier = 0;
  else if (itemId >= 58912 && itemId <= 58922) index = itemId - 58912u, tier = 1;
  else return false;
  const uint8_t level = role->FWorkSkills[index].Level;
  if (tier == 0 ? (level < 30 || level > 70) : (level < 71 || level > 100)) return false;
  WorkSkillIndex = static_cast<uint8_t>(index);
  PracticeTier = tier;
  return true;
}

bool TPelk_HighLevelSkill::UseWorkPracticeItem(uint16_t itemId) {
  // Skill items branch off before the checks below, as they need 25 essence rather than 40.
  if (itemId >= 63182 && itemId <= 63511) return UseSkillPracticeItem(itemId);
  // Both item kinds run under mode 2; a leftover skill item here would make PracticeStep repeat
  // that one instead.
  PracticeItem = 0;
  if (PracticeEssence() < 40) {
    PracticeAt = 0;
    AddNote(kNoPracticeEssence, 0);
    return false;
  }
  if (qm_Role1 && qm_Role1->GetWorkSkillTotal() >= 400) {
    AddNote("已超过技能修练等级", 0);
    PracticeAt = 0;
    return false;
  }
  if (!CheckWorkPracticeItem(itemId)) {
    AddNote("修练技能等级不符", 0);
    PracticeAt = 0;
    return false;
  }
  PracticeMode = 2;
  ShowPracticeCursor();
  if (qm_MsgSender) SendWorkSkillPractice(*qm_MsgSender, WorkSkillIndex, PracticeTier);
  return true;
}

// The 330 ids form three blocks of 110, one per interval, each with eleven runs of ten, one per
// skill. 63315 has offset 133: block 1 gives 15000 ms and run 2 gives entry 7. On failure the
// outputs stay untouched.
bool TPelk_HighLevelSkill::SkillPracticeItemOf(uint16_t itemId, size_t& entry, uint32_t& interval) {
  if (itemId < 63182 || itemId > 63511) return false;
  static constexpr uint8_t kRunEntries[11] = {5, 6, 7, 8, 2, 3, 4, 0, 9, 1, 10};
  static constexpr uint32_t kBlockIntervals[3] = {20000, 15000, 5000};
  const int offset = itemId - 63182;
  entry = kRunEntries[(offset % 110) / 10];
  interval = kBlockIntervals[offset / 110];
  return true;
}

bool TPelk_HighLevelSkill::SkillItemFitsLevel(uint16_t itemId, uint8_t level) {
  // Each run of ten covers levels 0 to 99 in tens: 63182 gives band 1 for levels 0 to 9, and 63191
  // gives band 0 for 90 to 99. Levels from 100 up fit no item.
  const int band = (itemId - 1) % 10;
  if (band == 0) return level >= 90 && level <= 99;
  return level / 10 + 1 == band;
}

// The check for a repeated step: unlike UseSkillPracticeItem it sends nothing, notes only a lack
// of essence, and forgets the item on refusal.
bool TPelk_HighLevelSkill::CanUseSkillPracticeItem(uint16_t itemId) {
  const auto refuse = [this] {
    PracticeAt = 0;
    PracticeItem = 0;
    return false;
  };
  if (PracticeEssence() < 25) {
    AddNote(kNoPracticeEssence, 0);
    return refuse();
  }
  size_t entry = 0;
  uint32_t interval = 0;
  if (!qm_Role1 || !SkillPracticeItemOf(itemId, entry, interval)) return refuse();
  if (!SkillItemFitsLevel(itemId, qm_Role1->FWorkSkills2[entry].Level)) return refuse();
  return true;
}

bool TPelk_HighLevelSkill::UseSkillPracticeItem(uint16_t itemId) {
  if (PracticeEssence() < 25) {
    PracticeAt = 0;
    AddNote(kNoPracticeEssence, 0);
    return false;
  }
  size_t entry = 0;
  uint32_t interval = 0;
  if (!qm_Role1 || !SkillPracticeItemOf(itemId, entry, interval)) {
    PracticeAt = 0;
    return false;
  }
  if (!SkillItemFitsLevel(itemId, qm_Role1->FWorkSkills2[entry].Level)) {
    AddNote("修练书的等级不符", 0);
    PracticeAt = 0;
    return false;
  }
  PracticeMode = 2;
  PracticeItem = itemId;
  ShowPracticeCursor();
  if (qm_MsgSender) SendSkillItemPractice(*qm_MsgSender, itemId);
  return true;
}

bool TPelk_HighLevelSkill::PracticeByCommand() {
  if (PracticeEssence() < 40) {
    PracticeMode = 0;
    PracticeAt = 0;
    AddNote(kNoPracticeEssence, 0);
    return false;
  }
  PracticeMode = 1;
  ShowPracticeCursor();
  if (qm_MsgSender) SendCommandPractice(*qm_MsgSender);
  // A clock reading of 0 is stored as 1, because 0 would mean that no practice is running.
  PracticeAt = qm_NowTime == 0 ? 1 : qm_NowTime;
  return true;
}

void TPelk_HighLevelSkill::PracticeStep() {
  if (PracticeAt == 0) {
    // Only the practice cursor is put back, so a cursor set by something else stays.
    if (qm_Cursor && qm_Cursor->CurrentCursor == kPracticeCursor) {
      qm_Cursor->ChangeCursor(0);
      qm_Cursor->SetCustomActive(false);
      if (qm_Role1) qm_Role1->FWorkSelect = 0;
    }
    return;
  }
  const uint32_t age = PracticeAge(PracticeAt);
  const uint32_t now = qm_NowTime == 0 ? 1 : qm_NowTime;
  size_t entry = 0;
  uint32_t interval = 0;
  switch (PracticeMode) {
    case 2:
      // False for an item id of 0, which leads on to the work-skill step with its fixed 8000 ms.
      if (SkillPracticeItemOf(PracticeItem, entry, interval)) {
        if (age <= interval) return;
        // A refused step clears PracticeAt and ends the practice.
        if (CanUseSkillPracticeItem(PracticeItem)) {
          if (qm_MsgSender) SendSkillItemPracticeStep(*qm_MsgSender, static_cast<uint8_t>(PracticeItem & 0xFF));
          PracticeAt = now;
        }
        return;
      }
      if (age > kPracticeStepMs) {
        if (qm_MsgSender) SendWorkSkillPracticeStep(*qm_MsgSender, WorkSkillIndex);
        PracticeAt = now;
      }
      PracticeItem = 0;
      return;
    case 0:
      // A refused book step ends the practice instead of repeating its
      // refusal every interval.
      if (age > kPracticeStepMs && UsePracticeBook(qm_CommandForm ? qm_CommandForm->UseItemId : 0)) PracticeAt = now;
      return;
    case 1:
      // No clock update is needed here: the call restarts PracticeAt itself or clears it on
      // refusal.
      if (age > kPracticeStepMs) PracticeByCommand();
      return;
    default: return;
  }
}
