// The skills' received codes of the point-allocation window: code 50,
// sub-code 23, the skill records that are its caps.
#include <string>
#include <vector>

#include "base/qm_fieldreader.h"
#include "features/skills/pya_logoutstudy.h"
#include "features/skills/skills_module.h"
#include "features/skills/skills_received.h"
#include "features/skills/skills_state.h"

// 23: 8-byte records (skill id, level cap, proficiency cap) for the open
// point window: each skill's level cap and proficiency cap; without it, for
// the open logout-study window: skill id, level and experience. A record cut
// short is refused before anything is stored.
void OnSkillRecordsForDrill(const std::string& rest) {
  const FieldReader r(rest, "skill records for the point window (0x32/23)");
  if (const size_t cut = rest.size() % 8; cut != 0) r.Span(rest.size() - cut, 8, "skill record");
  if (!SkillsModule::Get().IsSkillPointWindowOpen()) {
    // Without the point window an open logout-study window takes the
    // records as its entries' skills, levels and experience.
    if (TPya_LogoutStudy* study = SkillsState::Of(SkillsModule::Get()).PyaLogoutStudy.get())
      for (size_t at = 0, k = 0; at + 8 <= rest.size() && k < TPya_LogoutStudy::kEntries; at += 8, ++k)
        study->SetEntry(k, r.U16(at, "skill id"), r.U16(at + 2, "level"), static_cast<int32_t>(r.U32(at + 4, "experience")));
    return;
  }
  std::vector<SkillsModule::SkillCap> caps;
  for (size_t at = 0; at + 8 <= rest.size(); at += 8) {
    SkillsModule::SkillCap& e = caps.emplace_back();
    e.SkillId = r.U16(at, "skill id");
    e.LevelCap = r.U16(at + 2, "level cap");
    e.ProficiencyCap = r.U32(at + 4, "proficiency cap");
  }
  SkillsModule::Get().SetSkillPointCaps(caps);
}
