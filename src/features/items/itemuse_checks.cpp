// The requirement checks of school manuals, the two higher manual grades and
// the practice books, and the answers of the item-use questions. Every
// refusal is one message-log line; a refused check changes nothing.
#include <string>

#include "battle/qo_fight.h"
#include "features/items/itemuse.h"
#include "features/items/qm_itemform.h"
#include "features/lottery/lottery_module.h"
#include "gamedata/const_texts.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/stall.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

constexpr const char* kPracticeCursorFile = "cursor\\cur50_02.ani";

// One practice grade: learning points, the jing and shen cost in percent of
// their maxima, literacy level and combat experience in units of 10,000.
struct PracticeGradeRec {
  int32_t Points;
  int32_t CostPercent;
  int32_t Literacy;
  int64_t Experience;
};
// Indexed by the grade, 0 to 2. Grade 1 with maxima of 1000 needs 2000 points, 800 each of essence
// and spirit, literacy 40 and 500 * 10,000 = 5,000,000 combat experience.
constexpr PracticeGradeRec PracticeGrades[3] = {
    {1000, 100, 20, 30},
    {2000, 80, 40, 500},
    {6000, 50, 70, 1000},
};

// A manual is tied to one school; CheckSchoolManual accepts it only when item and school match in
// the same row.
struct SchoolManual {
  uint16_t ItemId;
  uint16_t School;
};
constexpr SchoolManual kSchoolManuals[] = {
    {33542, 27}, {33617, 14}, {33781, 13}, {58184, 10}, {58185, 11}, {58186, 12}, {58187, 15}, {58188, 23},
    {58189, 25}, {58190, 19}, {58191, 32}, {58192, 36}, {58193, 33}, {58194, 26}, {64806, 21}, {64807, 22},
};

void CheckNote(const std::string& text) { AddNote(text, 0); }

// Empty without a skill manager, in which case the refusal shows only its fixed ending.
std::string SkillNameOf(uint16_t skill) { return KFManager ? KFManager->GetSkillName(skill, 0) : std::string(); }

// The basic skills are numbered as their names (BasicSkillNames) from 0:
// 5 basic internal power, 7 the body art, 12 dodging, 13 parrying.
uint16_t BasicSkillLevel(const Tqm_Role& role, int entry) { return role.FSecondSkills[static_cast<size_t>(entry)].Level; }

// Basic skills 5, 7, 13 and 12 at level 100, in this order.
bool BasicSkillsAt100(const Tqm_Role& role) {
  // The order decides which refusal appears when several skills are too low, because the loop
  // stops at the first one.
  static constexpr struct {
    int Entry;
    const char* Refusal;
  } kNeeds[4] = {{5, "基本内功等级不足"}, {7, "基本轻功等级不足"}, {13, "拆招卸力等级不足"}, {12, "闪躲踪跃等级不足"}};
  // The comma expression writes the line and then yields false; the checks below use the same form
  // to refuse in one statement.
  for (const auto& n : kNeeds)
    if (BasicSkillLevel(role, n.Entry) < 100) return CheckNote(n.Refusal), false;
  return true;
}

void ShowPracticeCursor(int32_t id) {
  if (qm_Cursor) qm_Cursor->LoadAndSetCursor(1, id, kPracticeCursorFile);
}

// Entries 1 to 27 of FStatus are read and entry 0 is skipped, the same range StateText uses, so
// whenever this is true the text names at least one state.
bool HasAnyState(const Tqm_Role& role) {
  for (size_t k = 1; k <= 27; ++k)
    if (role.FStatus[k] != 0) return true;
  return false;
}

// The index into FStatus is also the index into StatusNames. Names are parted by one space, with
// none at the start or end.
std::string StateText(const Tqm_Role& role) {
  std::string text;
  for (size_t k = 1; k <= 27; ++k) {
    if (role.FStatus[k] == 0) continue;
    if (!text.empty()) text += ' ';
    text += gamedata::StatusNames[k];
  }
  return text;
}

// The box-opening pop-up of the key's kind.
void ShowTreasureBox(int mode) { LotteryModule::Get().ShowTreasureBoxPopup(static_cast<uint8_t>(mode)); }

}  // namespace

// ---- the checks -------------------------------------------------------------------------

void Tqm_ItemForm::CheckSchoolManual(uint16_t itemId) {
  // No row of the table has school 0, so a missing role ends in the refusal line.
  const uint16_t school = qm_Role1 ? qm_Role1->GetOwnSchool() : 0;
  for (const SchoolManual& m : kSchoolManuals) {
    if (m.ItemId != itemId || m.School != school) continue;
    // The item is not used up here; only request 1 goes out. The function returns even when there
    // is no sender, which keeps the refusal line for real mismatches.
    if (qm_MsgSender) SendCoupleRequest(*qm_MsgSender, 1, std::string_view());
    return;
  }
  CheckNote("此抄本非所属门派的物品");
}

// Nothing on the role changes until the last check has passed. True therefore means that essence
// and spirit have already been spent, so a caller must not run this just to ask whether the manual
// could be used.
bool Tqm_ItemForm::CheckManualB(uint16_t skillId) {
  if (!qm_Role1) return false;
  Tqm_Role& role = *qm_Role1;
  if (!HasMartialSkill(role, skillId, 1, 3)) return CheckNote(SkillNameOf(skillId) + "等级不足"), false;
  if (role.FCombatExp < 10000000) return CheckNote("实战不足"), false;
  // An OilAccepted of 1 lifts the floor of 65200 learning points and no other requirement. Without
  // the form the floor stands.
  if (role.FLearnPoints < 65200 && !(qm_OKCancelForm && qm_OKCancelForm->OilAccepted == 1)) return CheckNote("学点不足"), false;
  if (role.FMaxEssence < 888) return CheckNote("精最大值不够喔"), false;
  if (role.FMaxQi < 8888) return CheckNote("气最大值不够喔"), false;
  if (role.FMaxSpirit < 888) return CheckNote("神最大值不够喔"), false;
  // Both values must be exactly at their maximum, since the whole of each is spent below.
  if (role.FEssence != role.FMaxEssence) return CheckNote("精需要全满"), false;
  if (role.FSpirit != role.FMaxSpirit) return CheckNote("神需要全满"), false;
  if (!BasicSkillsAt100(role)) return false;
  if (role.FRankByte < 100) return CheckNote("门派技能等级不足"), false;
  role.FEssence = 0;
  role.FSpirit = 0;
  ShowPracticeCursor(65);
  return true;
}

// Works like CheckManualB, with all checks before the first change, but needs a non-zero
// LifelongNpcSchool, asks for half the combat experience, has no essence, qi or spirit maxima to
// reach, and gives the oil answer no say over the learning points.
bool Tqm_ItemForm::CheckManualC(uint16_t skillId) {
  if (!qm_Role1) return false;
  Tqm_Role& role = *qm_Role1;
  if (role.LifelongNpcSchool == 0) return CheckNote("你不是NPC门派终身制人员"), false;
  if (!HasMartialSkill(role, skillId, 100, 2)) return CheckNote(SkillNameOf(skillId) + "等级不足"), false;
  if (role.FRankByte < 100) return CheckNote("门派技能等级不足"), false;
  if (role.FCombatExp < 5000000) return CheckNote("实战经验不足"), false;
  if (role.FLearnPoints < 65200) return CheckNote("学点不足"), false;
  if (!BasicSkillsAt100(role)) return false;
  if (role.FEssence != role.FMaxEssence) return CheckNote("精需要全满"), false;
  if (role.FSpirit != role.FMaxSpirit) return CheckNote("神需要全满"), false;
  role.FEssence = 0;
  role.FSpirit = 0;
  ShowPracticeCursor(67);
  return true;
}

// Grades above 2 are turned away before they can index past the table. On success the cost is
// already taken from the role.
bool Tqm_ItemForm::CheckPractice(uint8_t grade) {
  if (!qm_Role1 || grade > 2) return false;
  Tqm_Role& role = *qm_Role1;
  const PracticeGradeRec& g = PracticeGrades[grade];
  // The product is formed before the division, which drops the fraction: a maximum of 333 at 80
  // percent costs 26640 / 100 = 266.
  const int32_t jc = static_cast<int32_t>(role.FMaxEssence) * g.CostPercent / 100;
  const int32_t sc = static_cast<int32_t>(role.FMaxSpirit) * g.CostPercent / 100;
  if (role.FLearnPoints < g.Points) return CheckNote("学习点数不足"), false;
  if (role.FEssence < jc) return CheckNote("「精」必须" + std::to_string(jc) + "以上"), false;
  if (role.FSpirit < sc) return CheckNote("「神」必须" + std::to_string(sc) + "以上"), false;
  if (role.FLiteracyLevel < g.Literacy) return CheckNote("读书识字必须" + std::to_string(g.Literacy) + "级以上"), false;
  // The table holds units of 10,000, so 1000 stands for 10,000,000. The comparison is made in 64
  // bits.
  if (static_cast<int64_t>(role.FCombatExp) < g.Experience * 10000)
    return CheckNote("实战经验必须" + std::to_string(g.Experience) + "万以上"), false;
  if (HasAnyState(role)) return CheckNote(StateText(role) + "不能修练"), false;
  const Tqm_Man* own = OwnMan();
  if (QoFight || (own && own->Disguised()) || role.FCarriageId != 0)
    return CheckNote("目前状态无法修练"), false;
  // The earlier comparisons with jc and sc guarantee that neither subtraction goes below zero.
  role.FEssence = static_cast<uint16_t>(role.FEssence - jc);
  role.FSpirit = static_cast<uint16_t>(role.FSpirit - sc);
  ShowPracticeCursor(47);
  return true;
}

// ---- the answers ---------------------------------------------------------------------------

void Tqm_ItemForm::StoreAuraAnswer(bool yes, int32_t value) {
  // A no, or a role that has gone by the time of the answer, leaves item and aura alone. Here
  // `value` is the slot in container 3, and the aura moves by the same 500000 in both directions.
  if (!yes || !qm_Role1) return;
  qm_Role1->UseItem(3, value, 0);
  qm_Role1->FShaQi -= 500000;
}

void Tqm_ItemForm::TakeAuraAnswer(bool yes, int32_t value) {
  if (!yes || !qm_Role1) return;
  qm_Role1->UseItem(3, value, 0);
  qm_Role1->FShaQi += 500000;
}

// The slot comes from the command panel's UseSlot, not from the answer's value, so that field must
// still hold the right slot when the answer arrives.
void Tqm_ItemForm::ConvertBooksAnswer(bool yes, int32_t) {
  if (!yes || !qm_Role1 || !qm_CommandForm) return;
  qm_Role1->UseItem(3, qm_CommandForm->UseSlot, 0);
}

// Value 0 opens pop-up mode 0 and value 1 opens mode 2; any other value opens nothing. Modes 1 and
// 3 belong to the two answers that follow.
void Tqm_ItemForm::ClassicChestAnswer(bool yes, int32_t value) {
  if (!yes) return;
  if (value == 0) ShowTreasureBox(0);
  else if (value == 1) ShowTreasureBox(2);
}

void Tqm_ItemForm::UltimateChestAnswer(bool yes, int32_t) {
  if (yes) ShowTreasureBox(1);
}

void Tqm_ItemForm::GoldenKeyAnswer(bool yes, int32_t) {
  if (!yes) return;
  ShowTreasureBox(3);
  // The pop-up opens with or without a role; only this mark needs one.
  if (qm_Role1) qm_Role1->KeyInUse = 37333;
}

void Tqm_ItemForm::UseSlotAnswer(bool yes, int32_t value) {
  if (yes && qm_Role1) qm_Role1->UseItem(3, value, 0);
}
