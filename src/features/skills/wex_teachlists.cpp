/*
 * Fills the slots of the teaching and study lists and answers a query on special skill levels;
 * both setters check the index first, so a bad one throws before a slot is touched.
 */
#include "features/skills/wex_teachlists.h"

#include <stdexcept>

namespace {
void CheckTeachIndex(int index) {
  if (index < 0 || index >= Wex_TeachLists::kListSize) throw std::out_of_range("invalid index");
}
}  // namespace

Wex_TeachLists::SkillEntry Wex_TeachLists::MakeEntry(uint16_t skillId, uint16_t level, const std::string& name) {
  SkillEntry e;
  e.SkillId = skillId;
  e.Level = level;
  e.Name = name.substr(0, kNameMax);
  return e;
}

void Wex_TeachLists::SetTeachable(int index, const SkillEntry& entry) {
  CheckTeachIndex(index);
  TeachableEntry& slot = Teachable[static_cast<size_t>(index)];
  for (SkillEntry* e : {&slot.Work, &slot.Kept}) {
    e->SkillId = entry.SkillId;
    e->Level = entry.Level;
    e->Name = entry.Name;
  }
}

void Wex_TeachLists::SetStudy(int index, const SkillEntry& entry) {
  CheckTeachIndex(index);
  // The whole entry is replaced, flags included, unlike in SetTeachable.
  Study[static_cast<size_t>(index)] = entry;
}

// Level 31 gives false, level 32 true.
bool Wex_TeachLists::HasSpecialLevelAbove31(uint16_t skillId) const {
  for (const SpecialLevel& s : SpecialLevels)
    if (s.SkillId == skillId && s.Level > 31) return true;
  return false;
}
