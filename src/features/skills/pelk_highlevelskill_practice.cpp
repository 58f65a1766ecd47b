// Practice with books and items: one attempt checks the skill the book or
// item trains and the role's energy, then shows the practice cursor and
// sends the practice request; the frame step repeats the request at the
// practice's interval while it is accepted.
#include <array>

#include "base/qm_frameclock.h"
#include "features/skills/pelk_highlevelskill.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_msgsender.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

constexpr int32_t kPracticeCursor = 88;
constexpr uint16_t kBookEnergy = 40, kSkillItemEnergy = 25;
constexpr uint32_t kRepeatMs = 8000;
constexpr uint16_t kSkillItemFirst = 63182, kSkillItemLast = 63511;
constexpr int kSkillItemBlock = 110;

// The entry of the second work-skill table each run of ten ids trains.
constexpr std::array<uint8_t, 11> kSkillItemEntries = {5, 6, 7, 8, 2, 3, 4, 0, 9, 1, 10};
// The repeat interval of each block of skill practice items.
constexpr std::array<uint32_t, 3> kSkillItemRepeatMs = {20000, 15000, 5000};

bool PracticeIdIn(uint16_t id, uint16_t lo, uint16_t hi) { return id >= lo && id <= hi; }

void PracticeNote(const char* text) { AddNote(text, 0); }

uint16_t PracticeEnergy() { return qm_Role1 ? qm_Role1->FEssence : 0; }

// The practice cursor, and the role at work.
void ShowPracticeCursor() {
  if (qm_Cursor) qm_Cursor->LoadAndSetCursor(1, kPracticeCursor, "cursor\\Cur29_02.ani");
  if (qm_Role1) qm_Role1->WorkByte = 2;
}

// The level a skill practice item needs, by the last digit of id - 1:
// 1..9 the tens of the level plus one, 0 the levels 90..99.
bool SkillItemFitsLevel(uint16_t id, uint8_t level) {
  const int t = (id - 1) % 10;
  if (t == 0) return level >= 90 && level <= 99;
  return level / 10 + 1 == t;
}

}  // namespace

bool TPelk_HighLevelSkill::UsePracticeBook(uint16_t id) {
  uint8_t kind = 0, group = 0, level = 0;
  if (!PracticeBookOf(id, kind, group, level) || !qm_Role1) {
    PracticeStart = 0;
    return false;
  }
  const uint8_t entry = qm_Role1->FindAdvancedSkill(group, kind);
  if (entry >= qm_Role1->FAdvancedSkills.size()) {
    PracticeNote("你尚无此进阶技能");
    PracticeStart = 0;
    return false;
  }
  BookEntry = static_cast<uint8_t>(entry + 1);
  if (!BookFitsPoints(level, qm_Role1->FAdvancedSkills[entry].Points)) {
    PracticeNote("修练书的等级不符");
    PracticeStart = 0;
    return false;
  }
  if (PracticeEnergy() < kBookEnergy) {
    PracticeStart = 0;
    PracticeNote("精不足 无法修炼");
    return false;
  }
  // The repeat of a book is the book's, whatever was practised before.
  PracticeMode = 0;
  ShowPracticeCursor();
  if (qm_MsgSender) qm_MsgSender->SendBookPractice(group, kind);
  return true;
}

bool TPelk_HighLevelSkill::CheckWorkPracticeItem(uint16_t id) {
  int index = -1;
  uint8_t tier = 0, lo = 0, hi = 0;
  if (PracticeIdIn(id, 58901, 58911)) index = id - 58901, tier = 0, lo = 30, hi = 70;
  else if (PracticeIdIn(id, 58912, 58922)) index = id - 58912, tier = 1, lo = 71, hi = 100;
  if (index < 0 || !qm_Role1) return false;
  const uint8_t level = qm_Role1->FWorkSkills[static_cast<size_t>(index)].Level;
  if (level < lo || level > hi) return false;
  WorkSkillIndex = static_cast<uint8_t>(index);
  PracticeTier = tier;
  return true;
}

bool TPelk_HighLevelSkill::UseWorkPracticeItem(uint16_t id) {
  if (PracticeIdIn(id, kSkillItemFirst, kSkillItemLast)) return UseSkillPracticeItem(id);
  PracticeItem = 0;
  if (PracticeEnergy() < kBookEnergy) {
    PracticeStart = 0;
    PracticeNote("精不足 无法修炼");
    return false;
  }
  if (qm_Role1 && qm_Role1->GetWorkSkillTotal() >= 400) {
    PracticeNote("已超过技能修练等级");
    PracticeStart = 0;
    return false;
  }
  if (!CheckWorkPracticeItem(id)) {
    PracticeNote("修练技能等级不符");
    PracticeStart = 0;
    return false;
  }
  PracticeMode = 2;
  ShowPracticeCursor();
  if (qm_MsgSender) qm_MsgSender->SendWorkSkillPractice(WorkSkillIndex, PracticeTier);
  return true;
}

bool TPelk_HighLevelSkill::SkillPracticeItemFits(uint16_t id, bool noteLevel) {
  if (PracticeEnergy() < kSkillItemEnergy) {
    PracticeNote("精不足 无法修炼");
    return false;
  }
  if (!PracticeIdIn(id, kSkillItemFirst, kSkillItemLast) || !qm_Role1) return false;
  const int run = (id - kSkillItemFirst) % kSkillItemBlock / 10;
  const uint8_t entry = kSkillItemEntries[static_cast<size_t>(run)];
  if (!SkillItemFitsLevel(id, qm_Role1->FWorkSkills2[entry].Level)) {
    if (noteLevel) PracticeNote("修练书的等级不符");
    return false;
  }
  return true;
}

bool TPelk_HighLevelSkill::UseSkillPracticeItem(uint16_t id) {
  if (!SkillPracticeItemFits(id, true)) {
    PracticeStart = 0;
    return false;
  }
  PracticeMode = 2;
  PracticeItem = id;
  ShowPracticeCursor();
  if (qm_MsgSender) qm_MsgSender->SendSkillItemPractice(id);
  return true;
}

bool TPelk_HighLevelSkill::CanUseSkillPracticeItem(uint16_t id) {
  if (SkillPracticeItemFits(id, false)) return true;
  PracticeStart = 0;
  PracticeItem = 0;
  return false;
}

bool TPelk_HighLevelSkill::PracticeByCommand() {
  if (PracticeEnergy() >= kBookEnergy) {
    PracticeMode = 1;
    ShowPracticeCursor();
    if (qm_MsgSender) qm_MsgSender->SendCommandPractice();
    return true;
  }
  PracticeMode = 0;
  PracticeStart = 0;
  PracticeNote("精不足 无法修炼");
  return false;
}

void TPelk_HighLevelSkill::PracticeStep() {
  if (PracticeStart != 0) {
    const uint32_t age = qm_NowTime - PracticeStart;
    if (PracticeMode == 2 && PracticeIdIn(PracticeItem, kSkillItemFirst, kSkillItemLast)) {
      const auto block = static_cast<size_t>((PracticeItem - kSkillItemFirst) / kSkillItemBlock);
      if (age > kSkillItemRepeatMs[block] && CanUseSkillPracticeItem(PracticeItem)) {
        if (qm_MsgSender) qm_MsgSender->SendSkillItemPracticeStep(static_cast<uint8_t>(PracticeItem & 0xFF));
        PracticeStart = qm_NowTime;
      }
    } else if (PracticeMode == 2) {
      if (age > kRepeatMs) {
        if (qm_MsgSender) qm_MsgSender->SendWorkSkillPracticeStep(WorkSkillIndex);
        PracticeStart = qm_NowTime;
      }
      PracticeItem = 0;
    } else if (PracticeMode == 0) {
      // A refused attempt ends the practice (the attempt clears the time).
      const uint16_t book = qm_CommandForm ? qm_CommandForm->UseItemId : 0;
      if (age > kRepeatMs && UsePracticeBook(book)) PracticeStart = qm_NowTime;
    } else if (PracticeMode == 1) {
      if (age > kRepeatMs && PracticeByCommand()) PracticeStart = qm_NowTime;
    }
  }
  if (PracticeStart == 0 && qm_Cursor && qm_Cursor->CurrentCursor == kPracticeCursor) {
    qm_Cursor->ChangeCursor(0);
    qm_Cursor->SetCustomActive(false);
    if (qm_Role1) qm_Role1->WorkByte = 0;
  }
}
