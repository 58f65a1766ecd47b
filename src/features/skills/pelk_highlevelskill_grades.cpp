// The grades of the advanced life skills: 1..30 from the skill's points;
// and the bag counters of the book bindings (secret books, fragments, the
// copies of one book).
#include <algorithm>

#include "features/skills/pelk_highlevelskill.h"
#include "world/qm_role.h"

namespace {

int GradeOfPoints(uint16_t points) {
  if (points == 0) return 0;
  if (points < 30) return points / 5 + 1;
  if (points <= 95) return 7 + (points - 30) / 3;
  if (points == 100) return 30;
  return 29;
}

}  // namespace

int TPelk_HighLevelSkill::SkillGrade(uint8_t group, uint8_t kind) {
  if (!qm_Role1) return 0;
  for (const AdvancedSkillRec& s : qm_Role1->FAdvancedSkills)
    if (s.Group == group && s.Kind == kind && s.Points != 0) return GradeOfPoints(s.Points);
  return 0;
}

namespace {

// The slots of container 3 (below its high-water mark) whose item passes.
template <class Pred>
int32_t BagSlotsHolding(Pred holds) {
  const Tqm_Role* role = qm_Role1;
  if (!role) return 0;
  const int used = std::min(role->UsedOf(3), static_cast<int>(Tqm_Role::kContainerSlots));
  int32_t n = 0;
  for (int slot = 0; slot < used; ++slot)
    if (holds(role->Slot(3, slot).ItemId)) ++n;
  return n;
}

}  // namespace

bool TPelk_HighLevelSkill::HasTwentySecretBooks() {
  return BagSlotsHolding([](uint16_t id) { return id >= 57001 && id <= 57499; }) >= 20;
}

bool TPelk_HighLevelSkill::HasEnoughFragments(uint8_t mode) {
  if (mode != 1 && mode != 2) return false;
  return BagSlotsHolding([](uint16_t id) { return id / 1000 == 56; }) >= (mode == 1 ? 15 : 20);
}

int32_t TPelk_HighLevelSkill::CountBagItem(uint16_t itemId) {
  return BagSlotsHolding([itemId](uint16_t id) { return id != 0 && id == itemId; });
}
