/*
 * Lets a master set up to 26 learning conditions for an art he teaches and sends them to the
 * server. OpenLearnRestriction takes the art from the teaching list, Open derives its coefficient
 * and tied basic art and fills the editors, and SetClick checks and stores what they hold, then
 * sends it. One index, 0 to 25, means the same condition in the editors, refusal texts, own
 * values, labels, stored rows and message, so none of these orders may change alone. Open has to
 * run before SetClick, which relies on the art, coefficient and row it chose.
 */
#include "features/skills/pelk_learnrestriction.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "features/skills/pelk_wugontrain.h"
#include "features/skills/skills_state.h"
#include "features/skills/wex_teachlists.h"
#include "gamedata/const_texts.h"
#include "graphics/qm_editor.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/services.h"
#include "ui/qm_noteform.h"
#include "ui/service_window.h"
#include "world/qm_role.h"

namespace {

// The list is searched from end to end, so its order is free. An id added here raises both the
// defaults of a newly claimed row and the demands in SetClick to 8000000 combat experience and 80
// in the tied basic art.
constexpr uint16_t kLearnFinishingMoves[] = {1005, 1026, 1040, 1104, 1107, 1209, 1210, 1301, 1302, 1304, 1512, 1521,
                                             2301, 2309, 2504, 2605, 2618, 2620, 2708, 3108, 3205, 3301, 3601, 3602,
                                             3603, 3607, 3616, 3800, 3812, 3830, 3845, 3859, 3862, 3869, 3874, 3879,
                                             3898};
// Compared with "less than", so exactly 80 passes. SetClick also uses it as the basic value of an
// art tied to no basic art, which makes that check pass.
constexpr int32_t kLearnBasicMinimum = 80;

const char* const kLearnRefusals[TPelk_LearnRestriction::kConditions] = {
    "你设定基本刀法的级数不能大于自己的级数", "你设定基本枪法的级数不能大于自己的级数",
    "你设定基本剑法的级数不能大于自己的级数", "你设定基本鞭法的级数不能大于自己的级数",
    "你设定基本棍法的级数不能大于自己的级数", "你设定基本内功的级数不能大于自己的级数",
    "你设定基本刺术的级数不能大于自己的级数", "你设定基本身法的级数不能大于自己的级数",
    "你设定基本毒术的级数不能大于自己的级数", "你设定基本医术的级数不能大于自己的级数",
    "你设定基本阵法的级数不能大于自己的级数", "你设定搏击格斗的级数不能大于自己的级数",
    "你设定闪躲跳跃的级数不能大于自己的级数", "你设定拆招卸力的级数不能大于自己的级数",
    "你设定基本暗器的级数不能大于自己的级数", "你设定读书识字的级数不能大于自己的级数",
    "你设定臂力的级数不能大于自己的级数",     "你设定胆识的级数不能大于自己的级数",
    "你设定悟性的级数不能大于自己的级数",     "你设定福缘的级数不能大于自己的级数",
    "你设定定力的级数不能大于自己的级数",     "你设定机敏的级数不能大于自己的级数",
    "你设定根骨的级数不能大于自己的级数",     "你设定名声的级数不能大于自己的级数",
    "你设定江湖历练的级数不能大于自己的级数", "你设定实战经验不能大于自己的实战经验"};

// An editor's text as a condition value: digits only, at most 8 of them;
// false for any other text.
bool LearnValueOf(const std::string& text, int32_t& value) {
  // Nine digits give at most 999999999, which fits an int32_t, so the sum below cannot overflow.
  // Signs and spaces fail the digit test, hence a value is never negative.
  if (text.empty() || text.size() > 9) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

}  // namespace

TPelk_LearnRestriction::TPelk_LearnRestriction() {
  Background = BuildTeachFrame(*this, [this] { Close(); });
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  auto* set = new Tqm_Button(this);
  set->SetBounds(195, 330, 74, 30);
  set->Picture = canvas.FindPicture("pad020");
  set->OnMouseDown = [this] { SetClick(); };
  auto* reset = new Tqm_Button(this);
  reset->SetBounds(495, 330, 74, 30);
  reset->Picture = canvas.FindPicture("pad021");
  reset->OnMouseDown = [this] { ResetClick(); };
  for (int i = 0; i < kConditions; ++i) {
    // Columns hold 7, 7, 7 and 5 editors. Condition 16 falls in column 2, row 16 - 14 = 2, and
    // lands at 438, 86 + 66 = 152. Draw splits its labels the same way, so both must change
    // together.
    const int column = i < 7 ? 0 : i < 14 ? 1 : i < 21 ? 2 : 3;
    static constexpr int32_t kLefts[4] = {140, 290, 438, 585};
    static constexpr int kFirst[4] = {0, 7, 14, 21};
    auto* e = new Tqm_Editor(this);
    e->SetBounds(kLefts[column], 86 + 33 * (i - kFirst[column]), 130, 26);
    e->SetMaxLength(8);
    e->TextColor = 0xFFE0;
    e->Picture = canvas.FindPicture(i >= 23 ? "seaf18" : "seaf19");
    e->SetText("0");
    e->OnEnter = [this] { SetClick(); };
    e->OnTab = [this] { EditorTab(); };
    // Tab goes on from the editor the mouse last came over.
    e->OnMouseEnter = [this, i](Tqm_GrBasic*) { ConditionIndex = static_cast<uint8_t>(i); };
    Editors[static_cast<size_t>(i)] = e;
  }
}

TPelk_LearnRestriction::~TPelk_LearnRestriction() {
  // If the form is destroyed while the state's pointer still holds it, the pointer has to let go
  // without deleting, or the form would be deleted twice.
  if (SkillsState::Of(SkillsModule::Get()).LearnRestriction.get() == this) SkillsState::Of(SkillsModule::Get()).LearnRestriction.release();
}

bool TPelk_LearnRestriction::IsFinishingMove(uint16_t artId) {
  for (uint16_t id : kLearnFinishingMoves)
    if (id == artId) return true;
  return false;
}

// The bands meet unevenly: 21 up to and including 25 asks 2000000, above 25 and below 31 asks
// 4000000, and 31 itself already asks 8000000. SetClick repeats these limits in its own tests.
int32_t TPelk_LearnRestriction::CombatMinimum(double p) {
  if (p >= 31) return 8000000;
  if (p > 25) return 4000000;
  if (p >= 21) return 2000000;
  return 0;
}

int64_t TPelk_LearnRestriction::OwnValue(int index) {
  // Without an own character each value counts as 0, so SetClick refuses any condition above 0.
  if (!qm_Role1) return 0;
  const Tqm_Role& r = *qm_Role1;
  if (index >= 0 && index < 15) return r.FSecondSkills[static_cast<size_t>(index)].Level;
  switch (index) {
    case 15: return r.FLiteracyLevel;
    case 16: return r.FArmStrength;
    case 17: return r.FCourage;
    case 18: return r.FComprehension;
    case 19: return r.FFortune;
    case 20: return r.FComposure;
    case 21: return r.FAlertness;
    case 22: return r.FConstitution;
    case 23: return r.FFame;
    case 24: return r.FWorldExp;
    case 25: return static_cast<int64_t>(GetOwnCombatExp());
    default: return 0;
  }
}

const char* TPelk_LearnRestriction::RefusalText(int index) {
  return index >= 0 && index < kConditions ? kLearnRefusals[index] : "";
}

void TPelk_LearnRestriction::ShowRecord() {
  if (ConditionRecIndex < 0) return;
  const Wex_TeachLists::ConditionRow& row =
      SkillsState::Of(SkillsModule::Get()).KFTeachLists.Conditions[static_cast<size_t>(ConditionRecIndex)];
  for (int i = 0; i < kConditions; ++i)
    Editors[static_cast<size_t>(i)]->SetText(std::to_string(row.Values[static_cast<size_t>(i)]));
}

void TPelk_LearnRestriction::Open(uint16_t artId, const std::string& name) {
  ArtName = name;
  ArtId = artId;
  if (artId < 10000) {
    // Built-in arts take the coefficient from their attribute curve at level 100; without a
    // manager it is 0 and asks for no minimum.
    StrengthCoefficient = KFManager ? KFManager->AttributeCurve(artId, 100) : 0.0;
  } else {
    // A self-made art without a power entry has the coefficient 0, never
    // the one of the art opened before.
    StrengthCoefficient = 0;
    for (const Wex_TeachLists::SpecialLevel& s : SkillsState::Of(SkillsModule::Get()).KFTeachLists.SpecialLevels)
      if (s.SkillId == artId) StrengthCoefficient = s.Level;
  }
  RelatedBasicIndex = -1;
  if (KFManager) {
    if (artId > 10000) {
      // Bases count from 1 and conditions from 0, so base 6 gives condition 5. Anything outside
      // 1..15 leaves the art untied.
      const int base = KFManager->GetMadeSkillBase(artId);
      if (base >= 1 && base <= 15) RelatedBasicIndex = base - 1;
    } else {
      const int32_t i = KFManager->IndexOfSkill(artId);
      // The first of the three categories within 1..15 wins: categories 0, 6, 3 give condition 5,
      // and the 3 is not looked at.
      if (i >= 0 && static_cast<size_t>(i) < KFManager->Attributes.size())
        for (int k = 0; k < 3 && RelatedBasicIndex < 0; ++k) {
          const uint8_t b = KFManager->Attributes[static_cast<size_t>(i)].Category(k);
          if (b >= 1 && b <= 15) RelatedBasicIndex = b - 1;
        }
    }
  }
  // An index of -1, an art without a tied basic art, is dropped here, so callers need no test of
  // their own.
  const auto setDefault = [this](int index, int32_t value) {
    if (index >= 0 && index < kConditions) Editors[static_cast<size_t>(index)]->SetText(std::to_string(value));
  };
  // The coefficient's defaults go in before the rows are searched, because a stored row must be
  // able to overwrite them.
  const int32_t combat = CombatMinimum(StrengthCoefficient);
  if (combat != 0) setDefault(kCombatCondition, combat);
  if (StrengthCoefficient >= 31) setDefault(RelatedBasicIndex, kLearnBasicMinimum);
  // Stays -1 if no row is free or holds the art. SetClick then still checks and sends the
  // conditions but stores nothing.
  ConditionRecIndex = -1;
  for (int r = 0; r < Wex_TeachLists::kConditionRows; ++r) {
    Wex_TeachLists::ConditionRow& row = SkillsState::Of(SkillsModule::Get()).KFTeachLists.Conditions[static_cast<size_t>(r)];
    if (row.SkillId == 0) {
      ConditionRecIndex = r;
      // Claiming the row at once gives SetClick a place to store its values. A finishing move then
      // gets the highest defaults even if its coefficient alone asks for none.
      row.SkillId = artId;
      if (IsFinishingMove(artId)) {
        setDefault(kCombatCondition, 8000000);
        setDefault(RelatedBasicIndex, kLearnBasicMinimum);
      }
      break;
    }
    if (row.SkillId == artId) {
      ConditionRecIndex = r;
      // The stored values replace the defaults, so the master sees his earlier settings again.
      ShowRecord();
      break;
    }
  }
  RaiseServiceWindow(this, Editors[ConditionIndex]);
}

void TPelk_LearnRestriction::SetClick() {
  // Two arrays keep an empty editor apart from a typed 0: the 0 is stored and sent, the empty one
  // is left out of both.
  std::array<int32_t, kConditions> values{};
  std::array<bool, kConditions> given{};
  for (int i = 0; i < kConditions; ++i) {
    const std::string& text = Editors[static_cast<size_t>(i)]->Text;
    if (text.empty()) continue;
    // A text that is no number cannot be sent: nothing goes out.
    if (!LearnValueOf(text, values[static_cast<size_t>(i)])) return AddNote("请输入正确数字", 1);
    given[static_cast<size_t>(i)] = true;
  }
  // An empty editor reads as 0 in these checks, so clearing the combat field cannot get round a
  // minimum.
  const int32_t combat = values[kCombatCondition];
  const int32_t basic = RelatedBasicIndex >= 0 ? values[static_cast<size_t>(RelatedBasicIndex)] : kLearnBasicMinimum;
  const double p = StrengthCoefficient;
  // With a coefficient of 33, combat 8000000 and basic 80 pass, while 7999999 or 79 is refused.
  if (p >= 31 && (combat < 8000000 || basic < kLearnBasicMinimum))
    return AddNote("依据此武功的强度系数 实战经验条件设定需大于8000000,相对应的基本武功条件设定需大于80级", 1);
  if (p > 25 && p < 31 && combat < 4000000) return AddNote("依据此武功的强度系数 实战经验条件设定需大于4000000", 1);
  if (p >= 21 && p <= 25 && combat < 2000000) return AddNote("依据此武功的强度系数 实战经验条件设定需大于2000000", 1);
  // This holds whatever the coefficient: a finishing move at 10 passes the tests above with 0
  // combat experience and is still held to 8000000 here.
  if (IsFinishingMove(static_cast<uint16_t>(ArtId))) {
    if (basic < kLearnBasicMinimum) return AddNote("必杀技 相对应基本武功条件设定需大于80级", 1);
    if (combat < 8000000) return AddNote("必杀技 实战经验条件设定需大于8000000", 1);
  }
  std::vector<std::pair<uint8_t, int32_t>> payload;
  for (int i = 0; i < kConditions; ++i) {
    if (!given[static_cast<size_t>(i)]) continue;
    const int32_t v = values[static_cast<size_t>(i)];
    // Equal to the master's own value is allowed. The comparison runs in 64 bits, as OwnValue
    // returns them.
    if (v > OwnValue(i)) return AddNote(RefusalText(i), 1);
    if (ConditionRecIndex >= 0)
      SkillsState::Of(SkillsModule::Get()).KFTeachLists.Conditions[static_cast<size_t>(ConditionRecIndex)].Values[static_cast<size_t>(
          i)] = static_cast<uint32_t>(v);
    // Writing the number back drops leading zeros, so "0080" becomes "80".
    Editors[static_cast<size_t>(i)]->SetText(std::to_string(v));
    payload.emplace_back(static_cast<uint8_t>(i), v);
  }
  // Reached only when no condition was refused, so the server gets the whole set or nothing.
  if (qm_MsgSender) SendLearnConditions(*qm_MsgSender, ArtId, payload);
  AddNote("你要传授的武功学习条件已经设定成功", 1);
}

void TPelk_LearnRestriction::ResetClick() {
  if (ConditionRecIndex < 0) return;
  // Id 0 marks the row as free, so the search in Open can claim it for another art.
  SkillsState::Of(SkillsModule::Get()).KFTeachLists.Conditions[static_cast<size_t>(ConditionRecIndex)].SkillId = 0;
  ShowRecord();
}

void TPelk_LearnRestriction::EditorTab() {
  // Wraps from condition 25 to 0. Hovering an editor also sets this index, so Tab continues from
  // there.
  ConditionIndex = static_cast<uint8_t>(ConditionIndex >= kConditions - 1 ? 0 : ConditionIndex + 1);
  if (qm_MenuHandler) qm_MenuHandler->SetActive(Editors[ConditionIndex]);
}

void TPelk_LearnRestriction::Close() {
  // A form held by the state closes through that pointer; one that is not held there is released
  // by its own address.
  if (SkillsState::Of(SkillsModule::Get()).LearnRestriction.get() == this)
    CloseServiceWindow(SkillsState::Of(SkillsModule::Get()).LearnRestriction);
  else ReleaseServiceWindow(this);
}

void TPelk_LearnRestriction::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (Background != -1) canvas.DrawPicture(Background, Left, Top, true);
}

void TPelk_LearnRestriction::Draw(Tqm_MenuHandler& handler) {
  Paint();
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawText(0, Left + 68, Top + 50, 0, 0x07E0, 0, 14 * static_cast<int32_t>(ArtName.size()), 16, ArtName, true);
  canvas.DrawText(2, Left + 208, Top + 50, 0, 0x07E0, 0, 406, 16, "传 授 武 功 学 习 条 件 设 定", true);
  static constexpr int32_t kLabelX[4] = {63, 215, 363, 510};
  for (int i = 0; i < kConditions; ++i) {
    const int column = i < 7 ? 0 : i < 14 ? 1 : i < 21 ? 2 : 3;
    const int row = i - (column == 0 ? 0 : column == 1 ? 7 : column == 2 ? 14 : 21);
    const std::string label(gamedata::BasicSkillNames[static_cast<size_t>(i)]);
    canvas.DrawText(0, Left + kLabelX[column], Top + 90 + 33 * row, 0, 0xFFFF, 0, 14 * static_cast<int32_t>(label.size()),
                    16, label, true);
  }
  // The children come last so that the editors and buttons lie over the frame and the labels.
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}

void OpenLearnRestriction(int slot) {
  if (slot < 0 || slot >= TPelk_WuGonTrain::kSlots) return;
  const Wex_TeachLists::SkillEntry& e = SkillsState::Of(SkillsModule::Get()).KFTeachLists.Teachable[static_cast<size_t>(slot)].Work;
  // Basic arts follow the system's conditions, so they get a note and the window is never opened
  // for them.
  if (TPelk_WuGonTrain::BasicIndexOfArt(e.SkillId) >= 0) return AddNote("基本武功学习条件比照系统设定", 0);
  EnsureManagedForm(SkillsState::Of(SkillsModule::Get()).LearnRestriction).Open(e.SkillId, e.Name);
}
