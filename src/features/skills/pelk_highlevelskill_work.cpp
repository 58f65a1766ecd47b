// Automatic work on a resource zone, the checks other features make against
// the advanced skills and tools, and the periodic end of timed effects.
#include <algorithm>

#include "base/qm_frameclock.h"
#include "features/skills/pelk_highlevelskill.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/clock.h"
#include "protocol/requests/home.h"
#include "protocol/requests/stall.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace {

bool ToolIdIn(uint16_t id, std::initializer_list<uint16_t> ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The role holds an entry of that kind and group (group 0xFF: any of 1..3).
bool RoleHasEntry(uint8_t kind, uint8_t group) {
  if (!qm_Role1) return false;
  for (const AdvancedSkillRec& s : qm_Role1->FAdvancedSkills) {
    if (s.Kind != kind) continue;
    if (group == 0xFF ? (s.Group >= 1 && s.Group <= 3) : s.Group == group) return true;
  }
  return false;
}

// Steps of 5 points up to 29, then steps of 3 up to 95: 12 points give 12 / 5 + 1 = 3, 30 give 7,
// and 95 give 7 + 65 / 3 = 28. Grade 29 covers 96 to 99, and grade 30 needs exactly 100.
int GradeOfSkillPoints(uint16_t points) {
  if (points == 0) return 0;
  if (points < 30) return points / 5 + 1;
  if (points <= 95) return 7 + (points - 30) / 3;
  if (points == 100) return 30;
  return 29;
}

}  // namespace

bool TPelk_HighLevelSkill::HasSkillGrade(uint16_t minimum, uint8_t kind, uint8_t group) {
  if (!qm_Role1) return false;
  for (const AdvancedSkillRec& s : qm_Role1->FAdvancedSkills) {
    if (s.Group != group || s.Kind != kind) continue;
    // The first entry of (group, kind) counts, with or without points.
    return s.Points != 0 && GradeOfSkillPoints(s.Points) >= minimum;
  }
  return false;
}

// Each kind has three tools, one from each id series. ToolBroken asks for all three kinds to learn
// whether a tool is used on spots at all, and SpotInReach repeats the same ids for its distances,
// so a new tool has to be entered in both places.
bool TPelk_HighLevelSkill::ToolFitsSpot(uint16_t id, uint8_t kind) {
  switch (kind) {
    case 3: return ToolIdIn(id, {45204, 45259, 45311});
    case 2: return ToolIdIn(id, {45211, 45266, 45318});
    case 1: return ToolIdIn(id, {45251, 45302, 45354});
    default: return false;
  }
}

// Maps a tool id to the advanced skill kind and group it needs, then asks whether the role holds
// that entry. The first table that contains the id decides.
bool TPelk_HighLevelSkill::CanUseAdvancedTool(uint16_t id) {
  const auto in = [id](uint16_t first, uint16_t last) { return id >= first && id <= last; };
  // Triples of the three series: the position in the triple is the group.
  const auto seriesOf = [id](std::initializer_list<uint16_t> firsts, bool runs) -> int {
    int k = 0;
    for (uint16_t f : firsts) {
      if (runs ? (id >= f && id < f + 3) : id == f) return runs ? id - f + 1 : k % 3 + 1;
      ++k;
    }
    return 0;
  };
  int g = seriesOf({45201, 45202, 45203, 45205, 45252, 45253, 45256, 45257, 45258, 45260, 45303, 45304, 45308,
                    45309, 45310, 45312, 45355, 45356},
                   false);
  if (g) return RoleHasEntry(6, static_cast<uint8_t>(g));
  // These tools are not tied to one group, so an entry of kind 6 in any of the groups 1 to 3 is
  // enough.
  if (ToolIdIn(id, {45204, 45259, 45311})) return RoleHasEntry(6, 0xFF);
  g = seriesOf({45206, 45207, 45208, 45209, 45254, 45255, 45261, 45262, 45263, 45264, 45305, 45306, 45313, 45314,
                45315, 45316, 45357, 45358},
               false);
  if (g) return RoleHasEntry(1, static_cast<uint8_t>(g));
  if (ToolIdIn(id, {45251, 45302, 45354})) return RoleHasEntry(1, 0xFF);
  if (in(45210, 45213) || in(45265, 45268) || in(45317, 45320)) return RoleHasEntry(10, 0);
  if (ToolIdIn(id, {45214, 45269, 45321})) return RoleHasEntry(9, 0xFF);
  if ((g = seriesOf({45221, 45276, 45328}, true))) return RoleHasEntry(9, static_cast<uint8_t>(g));
  if (in(45215, 45217) || in(45270, 45272) || in(45322, 45324)) return RoleHasEntry(5, 0);
  if ((g = seriesOf({45218, 45239, 45273, 45294, 45325, 45346}, true))) return RoleHasEntry(3, static_cast<uint8_t>(g));
  if ((g = seriesOf({45224, 45279, 45331}, true))) return RoleHasEntry(7, static_cast<uint8_t>(g));
  if ((g = seriesOf({45230, 45285, 45337}, true))) return RoleHasEntry(4, static_cast<uint8_t>(g));
  if ((g = seriesOf({45236, 45291, 45343}, true))) return RoleHasEntry(8, static_cast<uint8_t>(g));
  if (id == 45244) return RoleHasEntry(2, 0xFF);
  if ((g = seriesOf({45245, 45299, 45351}, true))) return RoleHasEntry(2, static_cast<uint8_t>(g));
  if (ToolIdIn(id, {45242, 45243, 45297, 45298, 45349, 45350})) return RoleHasEntry(11, 0);
  // Tools shared by several kinds: one entry of either kind will do.
  if (in(45227, 45229) || in(45282, 45284) || in(45334, 45336)) return RoleHasEntry(7, 0xFF) || RoleHasEntry(3, 0xFF);
  if (in(45233, 45235) || in(45288, 45290) || in(45340, 45342))
    return RoleHasEntry(4, 0xFF) || RoleHasEntry(8, 0xFF) || RoleHasEntry(2, 0xFF);
  // An id that none of the tables knows is tied to an entry of kind 0 and group 0.
  return RoleHasEntry(0, 0);
}

bool TPelk_HighLevelSkill::CanUseWorkTool(uint16_t id) {
  // The role must be checked before learnt is called, since that reads qm_Role1 without a check of
  // its own. The range keeps n within 1..20 and so inside the table.
  if (!qm_Role1 || id < 45401 || id > 45440) return false;
  const auto learnt = [](size_t entry) { return qm_Role1->FWorkSkills2[entry].Level != 0; };
  // The two runs of twenty tools serve the same entries.
  const uint16_t n = id <= 45420 ? id - 45400 : id - 45420;
  // Tool 16 serves three entries and any one of them is enough; its place in the table below is
  // just a filler, like index 0.
  if (n == 16) return learnt(3) || learnt(7) || learnt(1);
  static constexpr uint8_t kEntryOf[21] = {0, 5, 5, 0, 0, 9, 9, 9, 8, 4, 4, 4, 2, 2, 6, 3, 0, 7, 10, 1, 1};
  return learnt(kEntryOf[n]);
}

// Compares squared distances, so no root is needed. Without a tool in use there is no limit and
// the answer is true; with a tool but no own figure on the map it is false.
bool TPelk_HighLevelSkill::SpotInReach(int32_t x, int32_t y) const {
  const Tqm_Role* role = qm_Role1;
  if (!role || role->FWorkToolId == 0) return true;
  const Tqm_Man* own = OwnMan();
  if (!own) return false;
  // The figure's position is shifted by the map origin to bring it into the same coordinates as x
  // and y.
  const int64_t ox = qm_MapCtrl ? qm_MapCtrl->OriginX : 0, oy = qm_MapCtrl ? qm_MapCtrl->OriginY : 0;
  const int64_t dx = own->GetX() - ox - x, dy = own->GetY() - oy - y;
  const auto tool = static_cast<uint16_t>(role->FWorkToolId);
  // The limits are squares: 32400 is 180 * 180, and 12800 is about 113 * 113. With dx = 100 and dy
  // = 50 the sum is 12500, which is still within the shortest reach.
  int64_t limit = 32800;
  if (ToolIdIn(tool, {45211, 45266, 45318})) limit = 32400;
  else if (ToolIdIn(tool, {45204, 45251, 45259, 45302, 45311, 45354})) limit = 12800;
  return limit >= dx * dx + dy * dy;
}

bool TPelk_HighLevelSkill::HasWorkEnergy() const {
  return qm_Role1 && qm_Role1->HasWorkEnergy();
}

// Takes the first item of that id in container 3. Besides filling the two outputs it stores the
// item's word and byte in the role, so that later work steps and the final stop name the new tool.
// When nothing is found the outputs and the role stay as they were.
bool TPelk_HighLevelSkill::FindSpareTool(uint16_t toolId, uint16_t& word, uint8_t& toolByte) const {
  Tqm_Role* role = qm_Role1;
  if (!role || toolId == 0) return false;
  // Capped at the container's size, so a larger used count cannot lead past the last slot.
  const int used = std::min(role->UsedOf(3), static_cast<int>(Tqm_Role::kContainerSlots));
  for (int slot = 0; slot < used; ++slot) {
    const RoleItemRec& item = role->Slot(3, slot);
    if (item.ItemId != toolId) continue;
    word = item.Word;
    toolByte = item.ItemByte;
    role->FWorkToolWord = word;
    role->FWorkToolByte = toolByte;
    return true;
  }
  return false;
}

// Work requests carry a phase: 1 starts here, 2 is a step from SendWorkStep, 3 ends the work in
// StopAutoWork. FWorkSelect is 2 from the start and goes back to 0 at the stop.
void TPelk_HighLevelSkill::StartAutoWork(uint8_t kind, uint16_t spot, uint16_t tool, uint16_t word, uint8_t toolByte) {
  if (qm_Role1) qm_Role1->FWorkSelect = 2;
  // Kind 4 starts without this note.
  if (kind != 4) AddNote("工作中... 自动做进阶技能启动", 0);
  if (qm_MsgSender) SendWorkRequest(*qm_MsgSender, 1, kind, spot, tool, word, toolByte, 0x04);
}

void TPelk_HighLevelSkill::SendWorkStep(uint8_t kind, uint16_t spot, uint16_t tool, uint16_t word, uint8_t toolByte) {
  if (qm_MsgSender) SendWorkRequest(*qm_MsgSender, 2, kind, spot, tool, word, toolByte, 0x04);
}

// Tells the server first, then puts the local work state, the cursor and the scene back to rest.
// The cursor and the scene may be absent; the rest is reset all the same.
void TPelk_HighLevelSkill::StopAutoWork(uint8_t kind, uint16_t spot, uint16_t tool, uint16_t word, uint8_t toolByte) {
  if (qm_Role1) qm_Role1->FWorkSelect = 0;
  if (qm_MsgSender) SendWorkRequest(*qm_MsgSender, 3, kind, spot, tool, word, toolByte, 0x04);
  AutoWorkIdle = 1;
  RecentSkill = 0;
  BookEntry = 0;
  if (qm_Cursor) {
    qm_Cursor->ChangeCursor(0);
    qm_Cursor->WorkState = 0;
    qm_Cursor->PickMode = 0;
  }
  if (qm_SceneCtrl) qm_SceneCtrl->Working = 0;
  AddNote("工作结束", 0);
}

void TPelk_HighLevelSkill::EndWork() {
  // Without a role the stop is still carried out, with zeros for the tool.
  const Tqm_Role* role = qm_Role1;
  StopAutoWork(WorkKind, WorkTarget, role ? static_cast<uint16_t>(role->FWorkToolId) : 0,
               role ? role->FWorkToolWord : 0, role ? role->FWorkToolByte : 0);
}

// False means that the energy ran out and the work has been ended here. True does not prove that a
// step was sent, as it is also the answer without a role.
bool TPelk_HighLevelSkill::AutoWorkStep() {
  const Tqm_Role* role = qm_Role1;
  if (!role) return true;
  if (!HasWorkEnergy()) {
    EndWork();
    SetState(1);
    AddNote("(精力不足)好..累..喔....", 0);
    return false;
  }
  // The work clock restarts with each step.
  if (qm_SceneCtrl) qm_SceneCtrl->WorkStart = qm_NowTime;
  SendWorkStep(WorkKind, WorkTarget, static_cast<uint16_t>(role->FWorkToolId), role->FWorkToolWord,
               role->FWorkToolByte);
  return true;
}

// Tries to go on with another tool of the same id. True means that one was found and the work was
// started anew on the same target; false covers both a missing spare and an id that is no spot
// tool.
bool TPelk_HighLevelSkill::ToolBroken(uint16_t toolId) {
  if (!ToolFitsSpot(toolId, 1) && !ToolFitsSpot(toolId, 2) && !ToolFitsSpot(toolId, 3)) return false;
  uint16_t word = 0;
  uint8_t toolByte = 0;
  if (FindSpareTool(toolId, word, toolByte)) {
    if (qm_Cursor) qm_Cursor->ChangeCursor(63);
    if (qm_SceneCtrl) {
      qm_SceneCtrl->WorkStart = qm_NowTime;
      qm_SceneCtrl->Working = 1;
    }
    // A new tool needs a fresh start request with its own word and byte, not just another step.
    StartAutoWork(WorkKind, WorkTarget, toolId, word, toolByte);
    return true;
  }
  // Without a spare the work is marked idle here, but no stop request goes out from this method.
  AutoWorkIdle = 1;
  RecentSkill = 0;
  return false;
}

// Reads kind, group and level out of the book's id. The outputs are written only when the result
// is true.
bool TPelk_HighLevelSkill::PracticeBookOf(uint16_t id, uint8_t& kind, uint8_t& group, uint8_t& level) {
  if (id >= 58801 && id <= 58900) {
    static constexpr uint8_t kBookSkills[10][2] = {{10, 0}, {6, 1}, {6, 2}, {6, 3}, {1, 1},
                                                   {1, 2},  {1, 3}, {9, 1}, {9, 2}, {9, 3}};
    // Ten books per skill, levels 1 to 10: 58834 is 33 past the start, so index 3 gives kind 6,
    // group 3, and the level is 33 % 10 + 1 = 4.
    const int index = (id - 58801) / 10;
    kind = kBookSkills[index][0], group = kBookSkills[index][1];
    level = static_cast<uint8_t>((id - 58801) % 10 + 1);
    return true;
  }
  // Runs of seven books (levels 4..10) for kinds 7, 8, 2, 3, 4, groups 1..3.
  if (id >= 58679 && id <= 58783) {
    static constexpr uint8_t kRunKinds[5] = {7, 8, 2, 3, 4};
    // Fifteen runs, three groups for each kind: 58700 is 21 past the start, so run 3 gives kind 8,
    // group 1, and the level is 21 % 7 + 4 = 4.
    const int run = (id - 58679) / 7;
    kind = kRunKinds[run / 3];
    group = static_cast<uint8_t>(run % 3 + 1);
    level = static_cast<uint8_t>((id - 58679) % 7 + 4);
    return true;
  }
  // Kind 11 has levels 1 to 10 here, and kind 5 in the next line has 4 to 10, as 58794 - 58790 =
  // 4.
  if (id >= 58784 && id <= 58793) return kind = 11, group = 0, level = static_cast<uint8_t>(id - 58783), true;
  if (id >= 58794 && id <= 58800) return kind = 5, group = 0, level = static_cast<uint8_t>(id - 58790), true;
  return false;
}

// ---- timed effects ------------------------------------------------------------------

uint32_t TPelk_HighLevelSkill::EffectSlotDuration(size_t slot) {
  static constexpr uint32_t kDurations[17] = {7200000, 600000,  600000,   600000,  600000, 180000,
                                              1800000, 1800000, 900000,   300000,  7200000, 43200000,
                                              0,       600000,  600000,   1200000, 1200000};
  return slot < 17 ? kDurations[slot] : 0;
}

// An empty text means that the effect ends without a note; Process tests for that.
const char* TPelk_HighLevelSkill::EffectSlotEndText(size_t slot) {
  static constexpr const char* kTexts[13] = {
      "自修加倍丹药效结束", "海洋之心药效结束",   "圣洁之心药效结束",   "热血之心药效结束", "涌泉之心药效结束",
      "正露丸药效结束",     "战斗狼烟药效结束",   "朝阳无极丹药效结束", "烈阳乾坤丹药效结束",
      "炽阳扭转丹药效结束", "幸运之星药效结束",   "无敌幸运之星药效结束", "自修加倍丹(大)药效结束"};
  return slot < 13 ? kTexts[slot] : "";
}

// Meant to be called again and again: each timer is compared with the frame clock and acts once
// its time is over.
void TPelk_HighLevelSkill::Process() {
  PorterCycle();
  // The work tool in use is recalled every ten minutes.
  if (ToolStartTime != 0 && static_cast<uint32_t>(qm_NowTime - ToolStartTime) > 600000) {
    // Restarts the ten minutes; 0 is avoided because it means that no tool is in use.
    ToolStartTime = qm_NowTime == 0 ? 1 : qm_NowTime;
    AddNote(ToolName + " 使用中", 0);
  }
  // The potion timers: once 20 minutes have passed the end is asked for,
  // and again every 5,000 ms while the server has not answered (its answer
  // clears the timer).
  for (size_t i = 0; i < DefencePillStart.size(); ++i) {
    const uint32_t start = DefencePillStart[i];
    if (start == 0) {
      // Forgets the last request, so the next potion in this slot asks at once when its time is
      // up.
      PotionEndAskedAt[i] = 0;
      continue;
    }
    if (static_cast<uint32_t>(qm_NowTime - start) < 1200000) continue;
    if (PotionEndAskedAt[i] != 0 && static_cast<uint32_t>(qm_NowTime - PotionEndAskedAt[i]) < 5000) continue;
    PotionEndAskedAt[i] = qm_NowTime == 0 ? 1 : qm_NowTime;
    // The braces make a string of two bytes, the slot number from 1 and the value 2. Round
    // brackets would make i + 1 bytes of value 2.
    if (qm_MsgSender) SendDefencePillRequest(*qm_MsgSender, std::string{static_cast<char>(i + 1), 2});
  }
  for (size_t slot = 0; slot < TimedPills.size(); ++slot) {
    TimedPill& p = TimedPills[slot];
    if (p.Start == 0) continue;
    if (slot == 12) {
      // For this slot Start only marks it as running. The end comes from the wall clock, and while
      // no expiry date is set the slot is left alone.
      if (StudyPillExpiry == 0 || platform::NowAsDateTime() <= StudyPillExpiry) continue;
      p = TimedPill{};
      StudyPillExpiry = 0;
      AddNote(EffectSlotEndText(slot), 0);
      continue;
    }
    if (static_cast<uint32_t>(qm_NowTime - p.Start) < EffectSlotDuration(slot)) continue;
    // The copy keeps the values for the request below, while the slot itself is cleared so that
    // the end is handled once.
    const TimedPill ended = p;
    p = TimedPill{};
    // These two slots are just cleared, without a request or a note.
    if (slot == 13 || slot == 14) continue;
    // Slots 0 to 11 report their end in seven bytes: the slot number from 1, the value 2, both
    // values with the low byte first, and the flag. A Value1 of 0x1234 goes out as 0x34, 0x12.
    if (slot <= 11 && qm_MsgSender) {
      std::string payload{static_cast<char>(slot + 1), 2};
      payload += static_cast<char>(ended.Value1 & 0xFF);
      payload += static_cast<char>(ended.Value1 >> 8);
      payload += static_cast<char>(ended.Value2 & 0xFF);
      payload += static_cast<char>(ended.Value2 >> 8);
      payload += static_cast<char>(ended.Flag);
      SendSkillPractice(*qm_MsgSender, payload);
    }
    if (*EffectSlotEndText(slot) != '\0') AddNote(EffectSlotEndText(slot), 0);
  }
  PracticeStep();
}
