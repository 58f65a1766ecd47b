// Code 188 sub-code 61: the talk of a road encounter or a battle story,
// which the organisations' NPC talk shows.
#include <cstdint>
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "features/org/org_module.h"
#include "features/org/org_received.h"
#include "features/skills/skills_module.h"

// 188/61: a road encounter or a battle story: kind k (at most 250) and a
// value, shown as talk kind k + 5 while no practice window is open. Only
// encounters 1..11 with an outcome 1..4 and stories 12..35 are shown.
void OnSkillNpcTalk(const std::string& rest) {
  const FieldReader r(rest, "skill master talk (188/61)");
  const uint8_t kind = r.U8(0, "talk kind");
  if (kind > 250) r.BadValue(0, kind, "talk kind");
  const uint8_t value = r.U8(1, "value");
  if (SkillsModule::Get().IsPracticeWindowOpen()) return;
  const int talk = kind + 5;
  const bool encounter = talk >= 6 && talk <= 16 && value >= 1 && value <= 4;
  if (!encounter && !(talk >= 17 && talk <= 40))
    return LogWarning("talk kind " + std::to_string(talk) + " with value " + std::to_string(value) + " is not shown");
  OrgModule::Get().OpenNpcTalk(static_cast<uint8_t>(talk), "", value);
}
