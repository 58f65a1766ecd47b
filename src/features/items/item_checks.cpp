// Fixed questions on an item or skill id and on the own role.
#include <algorithm>
#include <cstdio>

#include "features/items/item_rules.h"
#include "gamedata/item_groups.h"
#include "protocol/qm_comm.h"
#include "world/qm_role.h"

namespace {

// Both ends belong to the span, so a single id is written twice, as in {37199, 37199}.
struct IdSpan {
  uint16_t First, Last;
};

// Tests the spans one by one, so their order does not matter and spans may touch or overlap.
bool InSpans(uint16_t id, std::initializer_list<IdSpan> spans) {
  return std::any_of(spans.begin(), spans.end(), [id](const IdSpan& s) { return id >= s.First && id <= s.Last; });
}

bool IsSpecialExchangeItem(uint16_t id) {
  return InSpans(id, {{11179, 11184}, {12180, 12185}, {13104, 13109}, {14094, 14099}, {15118, 15123},
                      {15901, 15906}, {18119, 18124}, {23054, 23063}, {33550, 33552}, {33618, 33622},
                      {33782, 33784}, {37122, 37124}, {37199, 37199}, {37254, 37255}, {41051, 41232},
                      {48027, 48027}, {57501, 57523}, {57901, 57947}, {58463, 58463}, {58494, 58495},
                      {58593, 58593}, {58679, 58900}, {63182, 63511}, {63533, 63533}, {63553, 63554},
                      {63575, 63576}, {63601, 64000}});
}

// The special items that are ordinary while the connection's server flag is set.
bool IsOrdinaryUnderServerFlag(uint16_t id) {
  // All spans but 15901..15906 begin one id later than in the special table, so 11179, 12180,
  // 13104, 14094, 15118 and 18119 stay special even while the flag is set.
  return InSpans(id, {{11180, 11184}, {12181, 12185}, {13105, 13109}, {14095, 14099}, {15119, 15123},
                      {15901, 15906}, {18120, 18124}});
}

constexpr uint16_t kAltUniform[13] = {11177, 12178, 13102, 14092, 15116, 18117, 20086,
                                      22094, 23051, 24044, 25083, 26097, 27174};

// Level is an inclusive minimum: a skill of level 342 meets a demand of 342.
bool AnyGroupSkill(const RoleSkillRec& s, std::initializer_list<uint16_t> ids, uint16_t level) {
  return s.Level >= level && std::find(ids.begin(), ids.end(), s.SkillId) != ids.end();
}

}  // namespace

namespace ItemUnit {

bool ItemIdExcluded(uint16_t itemId) {
  const bool serverFlag = Commute && Commute->Jailed != 0;
  // The exemption must come before both other tests, as it also overrules the item group. With the
  // flag set 11180 is not excluded, while 11179 falls through to the special table and is.
  if (serverFlag && IsOrdinaryUnderServerFlag(itemId)) return false;
  if (IsSpecialExchangeItem(itemId)) return true;
  return gamedata::ItemIdGroupA(itemId) == 2;
}

bool IsUniformEquipment(uint16_t itemId) {
  const auto uniform = [](uint16_t id) { return std::find(std::begin(kAltUniform), std::end(kAltUniform), id) != std::end(kAltUniform); };
  // A nonzero id is judged alone, without the role; only id 0 looks at what the role wears, and
  // without a role that is nothing.
  if (itemId != 0) return uniform(itemId);
  if (!qm_Role1) return false;
  return std::any_of(qm_Role1->Equip.begin(), qm_Role1->Equip.end(),
                     [&](const RoleEquipRec& e) { return e.ItemId != 0 && uniform(e.ItemId); });
}

bool MeetsThirdTransformSkills() {
  if (!qm_Role1) return false;
  // The three parts may be met by different skills in any order, so the flags gather over the
  // whole list and are judged after the loop. The first part has two thresholds: skill 5500 counts
  // from level 342, skill 5503 only from 350.
  bool a = false, b = false, c = false;
  for (const RoleSkillRec& s : qm_Role1->FSkills) {
    if (s.SkillId == 0) continue;
    if (AnyGroupSkill(s, {5500, 5501, 5502, 5504, 5507, 5510, 5522, 5524, 5525, 5526, 5527, 5529, 5530, 5531, 5532},
                      342) ||
        AnyGroupSkill(s, {5503, 5505, 5509, 5516, 5521, 5523, 5528}, 350))
      a = true;
    if (s.Level >= 138 && (s.SkillId == 2202 || s.SkillId == 3843 || (s.SkillId >= 4023 && s.SkillId <= 4031))) b = true;
    if (AnyGroupSkill(s, {3827, 4010, 4018, 4019, 4020, 4021, 4247}, 270)) c = true;
  }
  return a && b && c;
}

}  // namespace ItemUnit
