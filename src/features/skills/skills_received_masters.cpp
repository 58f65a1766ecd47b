// The skills' received codes of the masters: code 169, sub-code 52, a
// work-skill master refuses to teach.
#include <string>

#include "base/qm_fieldreader.h"
#include "features/skills/skills_received.h"
#include "gamedata/const_texts.h"
#include "ui/qm_noteform.h"

// 52: u8 work skill 0..10.
void OnWorkMasterRefuses(const std::string& rest) {
  const FieldReader r(rest, "work-skill master (169/52)");
  const uint8_t skill = r.U8(0, "work skill");
  if (skill >= gamedata::WorkSkillNames.size()) r.BadValue(0, skill, "work skill");
  AddNote("『" + std::string(gamedata::WorkSkillNames[skill]) + "』技能师,条件或所携物品不符", 2);
}
