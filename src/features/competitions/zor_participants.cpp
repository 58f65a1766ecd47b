/*
 * Builds a tournament participant's name from a school and a rank, and finds a participant's
 * record by player id in the list the competitions module holds.
 */
#include "features/competitions/zor_participants.h"
#include "features/competitions/competitions_module.h"

namespace {

// The 52 names: thirteen halls of the martial world, four ranks each.
const char* const kParticipantSchools[13] = {"青龙", "白虎", "朱雀", "玄武", "麒麟", "凤凰", "蛟龙",
                                             "天狼", "金鹰", "银狐", "铁熊", "赤豹", "苍狼"};
const char* const kParticipantRanks[4] = {"剑客", "刀客", "侠士", "隐士"};

}  // namespace

std::string ParticipantName(int32_t index) {
  if (index < 0 || index >= kParticipantNameCount) return {};
  // Index 5 takes school 5 / 4 = 1 and rank 5 % 4 = 1, giving 白虎刀客.
  return std::string(kParticipantSchools[index / 4]) + kParticipantRanks[index % 4];
}

const Tzor_ParticipantRec* FindParticipant(int32_t id) {
  if (id == 0) return nullptr;
  for (const Tzor_ParticipantRec& p : CompetitionsModule::Get().Participants)
    if (p.Id == id) return &p;
  return nullptr;
}
