#include "features/skills/drel_buildlight.h"

#include <algorithm>
#include <cmath>

#include "world/qm_role.h"

TDrel_BuildLight* BuildLight = nullptr;

uint16_t TDrel_BuildLight::ComputeGrade(uint16_t basicLevel, uint16_t internalLevel, uint16_t referenceLevel) {
  const double g = basicLevel * 0.025 + internalLevel * 0.025 + referenceLevel * 0.45;
  return static_cast<uint16_t>(std::nearbyint(g));  // the default rounding mode: half to even
}

void TDrel_BuildLight::ComputeChoices() {
  if (CreationKind == 3) {
    Grade = 0;
    if (qm_Role1)
      for (const RoleSkillRec& s : qm_Role1->FSkills)
        if (s.SkillId == ArtId) {
          Grade = s.Level;
          break;
        }
  } else {
    const uint16_t internal = qm_Role1 ? qm_Role1->FSecondSkills[5].Level : 0;
    Grade = ComputeGrade(BasicLevel, internal, ReferenceLevel);
  }
  const int32_t step = Grade < 35 ? 0 : std::min<int32_t>((Grade - 30) / 5, 10);
  RowsOffered = 8 + step;
  SoundsOffered = std::min(30 + 10 * step, 120);
}

void TDrel_BuildLight::PlaceInSlot(int32_t slot, int32_t cell) {
  if (slot < 1 || slot > 4 || cell < 1 || cell > 16) return;
  SlotLights[static_cast<size_t>(slot - 1)] = FirstLight + cell - 1;
}

bool TDrel_BuildLight::AllSlotsFilled() const {
  for (int32_t l : SlotLights)
    if (l == 0) return false;
  return true;
}
