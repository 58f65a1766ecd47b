/*
 * Lets the player choose one of his martial skills for offline practice and sends the choice. Open
 * copies the role's skills into four parallel lists (names, ids, levels, experience) that share
 * one index, so a change to one list has to be made to all four. A click selects a row only when
 * CanStudy accepts the skill; Start then uses a token item if there is one, sends the request and
 * closes the window. CanStudy picks the rules by the skill's teach class and leaves the school,
 * requirement and level cap checks to their own methods.
 */
#include "features/skills/pya_logoutstudy.h"

#include <algorithm>
#include <array>
#include <string>

#include "assistant/effect_manager.h"
#include "features/skills/drel_drillwugon.h"
#include "features/skills/skills_state.h"
#include "gamedata/const_texts.h"
#include "gamedata/wex_kfdata.h"
#include "graphics/kits/pya_util.h"
#include "graphics/kits/pya_widgets.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/pyawindows.h"
#include "ui/qm_noteform.h"
#include "ui/service_window.h"
#include "world/qm_role.h"

namespace {

constexpr uint16_t kStudyManualItem = 40787;  // spares the basic-level and experience checks
// Open leaves this skill out of the list, and CanStudy refuses it without a note.
constexpr uint16_t kUnlistedSkill = 2501;
constexpr const char* kNotOwnSchool = "非自身门派武功";

// The school rows: school code, the item the school's practice needs and its
// four skills.
struct StudySchoolRow {
  uint16_t school, item;
  std::array<uint16_t, 4> skills;
};
// Rows are found by school, not by skill: 1052 stands in the rows of schools 10, 21, 22, 27, 14
// and 13, so a skill id alone does not lead to one item. CheckSchool stops at the first row of a
// school, so a second row for the same school would have no effect.
constexpr StudySchoolRow kStudySchools[16] = {
    {10, 58184, {1050, 1051, 1052, 1053}}, {11, 58185, {1125, 1126, 1127, 1128}},
    {12, 58186, {1213, 1214, 1215, 1216}}, {15, 58187, {1522, 1523, 1524, 1525}},
    {19, 58190, {1910, 1911, 1912, 1913}}, {23, 58188, {2310, 2311, 2312, 2313}},
    {25, 58189, {2513, 2514, 2515, 2516}}, {26, 58194, {2622, 2623, 2624, 2625}},
    {32, 58191, {3206, 3207, 3208, 3209}}, {33, 58193, {3309, 3310, 3311, 3312}},
    {36, 58192, {3612, 3613, 3614, 3615}}, {21, 64806, {2130, 2131, 2133, 1052}},
    {22, 64807, {2225, 2226, 2227, 1052}}, {27, 33542, {2727, 2728, 2729, 1052}},
    {14, 33617, {1424, 1425, 1426, 1052}}, {13, 33781, {1334, 1335, 1336, 1052}},
};

void StudyNote(const std::string& text) { AddNote(text, 0); }

bool Carries(const Tqm_Role& role, uint16_t item) { return role.CompareItemCount(item, 0, 1); }

// The role's basic skill 1..15.
const RoleSecondSkillRec& StudyBasic(const Tqm_Role& role, int32_t number) {
  // Numbers count from 1 and the array from 0: basic skill 6 is element 5. The number is not
  // checked here, so callers must keep it within 1 to 15; 0 would wrap to a huge index.
  return role.FSecondSkills[static_cast<size_t>(number - 1)];
}

}  // namespace

TPya_LogoutStudy::TPya_LogoutStudy() {
  Enabled = true;
  SetBounds(230, 85, 290, 300);
  SetBorder(8);
  LoadBorder2();
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture("add011");
  Scroll = new TPya_Scroll(this, 1);
  Scroll->SetTrackRect(305, 64, 172, 10);
  Scroll->TrackPicture = TrackPicture = canvas.FindPicture("scr004");
  Scroll->UpButton->SetBounds(296, 42, 12, 12);
  Scroll->UpButton->Picture = canvas.FindPicture("scr007");
  Scroll->DownButton->SetBounds(296, 232, 12, 12);
  Scroll->DownButton->Picture = canvas.FindPicture("scr008");
  Scroll->Thumb->SetBounds(297, 33, 10, 10);
  Scroll->Thumb->Picture = canvas.FindPicture("scr005");
  Scroll->Thumb->MinPos = 56;
  Scroll->Thumb->MaxPos = 222;
  for (Tqm_GrBasic* w : {static_cast<Tqm_GrBasic*>(Scroll->UpButton), static_cast<Tqm_GrBasic*>(Scroll->DownButton),
                         static_cast<Tqm_GrBasic*>(Scroll->Thumb)}) {
    w->Enabled = true;
    w->SetVisible(true);
  }
  Scroll->SetPageSize(1);
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(294, 3, 16, 16);
  CloseButton->Picture = canvas.FindPicture("cls002");
  CloseButton->Enabled = true;
  CloseButton->SetVisible(true);
  CloseButton->OnMouseDown = [] { CloseLogoutStudy(); };
  StartButton = NewPictureButton(this, "log011", 124, 260, 48, 20);
  StartButton->Enabled = true;
  StartButton->SetVisible(true);
  StartButton->OnMouseDown = [this] { Start(); };
}

TPya_LogoutStudy::~TPya_LogoutStudy() {
  delete Scroll;
  if (SkillsState::Of(SkillsModule::Get()).PyaLogoutStudy.get() == this) SkillsState::Of(SkillsModule::Get()).PyaLogoutStudy.release();
}

TPya_LogoutStudy& OpenLogoutStudy() {
  TPya_LogoutStudy& form = EnsureManagedForm(SkillsState::Of(SkillsModule::Get()).PyaLogoutStudy);
  form.Open();
  return form;
}

void CloseLogoutStudy() {
  // The holder may be empty, so the lists are touched only when there is a window.
  if (SkillsState::Of(SkillsModule::Get()).PyaLogoutStudy) {
    SkillsState::Of(SkillsModule::Get()).PyaLogoutStudy->Names.clear();
    SkillsState::Of(SkillsModule::Get()).PyaLogoutStudy->SkillIds.clear();
    SkillsState::Of(SkillsModule::Get()).PyaLogoutStudy->Levels.clear();
    SkillsState::Of(SkillsModule::Get()).PyaLogoutStudy->Experience.clear();
  }
  CloseServiceWindow(SkillsState::Of(SkillsModule::Get()).PyaLogoutStudy);
}

void TPya_LogoutStudy::Open() {
  Names.clear();
  SkillIds.clear();
  Levels.clear();
  Experience.clear();
  Selected = -1;
  if (qm_Role1)
    for (const RoleSkillRec& s : qm_Role1->FSkills) {
      if (s.SkillId == 0 || s.SkillId == kUnlistedSkill) continue;
      Names.push_back(KFManager ? KFManager->GetSkillName(s.SkillId, 0) : std::string());
      SkillIds.push_back(s.SkillId);
      Levels.push_back(s.Level);
      Experience.push_back(static_cast<int32_t>(s.Exp));
    }
  // 12 skills give a last position of 12 - 8 - 1 = 3; nine or fewer give 0 instead of a negative
  // maximum.
  Scroll->SetMax(std::max(static_cast<int32_t>(Names.size()) - 8 - 1, 0));
  SetVisible(true);
  RaiseServiceWindow(this, this);
}

void TPya_LogoutStudy::SetEntry(size_t index, uint16_t skill, int32_t level, int32_t experience) {
  // An index equal to the size appends, a smaller one replaces, and a larger one is ignored, so
  // the lists never get a gap.
  if (index >= kEntries || index > Names.size()) return;
  std::string name = KFManager ? KFManager->GetSkillName(skill, 0) : std::string();
  if (index == Names.size()) {
    Names.push_back(std::move(name));
    SkillIds.push_back(skill);
    Levels.push_back(level);
    Experience.push_back(experience);
    Scroll->SetMax(std::max(static_cast<int32_t>(Names.size()) - 8 - 1, 0));
    return;
  }
  Names[index] = std::move(name);
  SkillIds[index] = skill;
  Levels[index] = level;
  Experience[index] = experience;
}

void TPya_LogoutStudy::Start() {
  // MouseDown has already run the practice rules on the selected skill; only the index is checked
  // here, since -1 would read outside the lists.
  if (Selected < 0 || Selected >= static_cast<int32_t>(SkillIds.size())) return;
  const int32_t slot = IndexOfRoleItem(kTokenItem);
  if (slot >= 0 && qm_Role1) qm_Role1->UseItem(3, slot, 0);
  if (qm_MsgSender) SendOfflinePractice(*qm_MsgSender, static_cast<uint16_t>(SkillIds[static_cast<size_t>(Selected)]));
  CloseLogoutStudy();
}

TRect TPya_LogoutStudy::RowRect(int32_t r) const {
  // Rows are 20 pixels high: row 2 runs from Top + 107 to Top + 127. MouseDown and Draw share this
  // rectangle, so the row lit is the row a click selects.
  return TRect{Left + 10, Top + 67 + 20 * r, Left + 300, Top + 87 + 20 * r};
}

void TPya_LogoutStudy::MouseDown(TShiftState, int32_t x, int32_t y) {
  Selected = -1;
  const int32_t count = static_cast<int32_t>(Names.size());
  for (int32_t r = 0; r <= LastRow; ++r) {
    const int32_t i = Scroll->Position + r;
    if (i < count && PointInRect(RowRect(r), x, y)) Selected = i;
  }
  // CanStudy also writes the notes that tell the player why a skill is refused, so the call has a
  // visible effect besides its result.
  if (Selected != -1 &&
      !CanStudy(static_cast<uint16_t>(SkillIds[static_cast<size_t>(Selected)]), Levels[static_cast<size_t>(Selected)]))
    Selected = -1;
}

// ---- the practice rules --------------------------------------------------------

bool TPya_LogoutStudy::CanStudy(uint16_t skill, int32_t level) {
  if (skill == kUnlistedSkill || !qm_Role1) return false;
  const Tqm_Role& role = *qm_Role1;
  if (role.FGelded == 1 && TDrel_DrillWugon::IsBarredWhenCastrated(skill)) {
    StudyNote("自宫者不能再自修此武功");
    return false;
  }
  const uint8_t teachClass = KFManager ? KFManager->GetTeachClass(skill) : 0;
  // The checks run left to right and stop at the first failure, so a wrong school is reported
  // before any missing requirement and the level cap comes last.
  if (teachClass == 1) return CheckSchool(skill) && CheckRequirements(1, skill) && CheckLevelCap(skill, level);
  if (teachClass == 2) return CheckRequirements(2, skill);
  const int32_t index = KFManager ? KFManager->IndexOfSkill(skill) : -1;
  if (index == -1) return false;
  // The remaining skills depend on basic skills, held here by number. A skill id above 9999 gives
  // one candidate, its index plus 1; other ids give up to three nonzero categories, in their
  // order.
  std::vector<int32_t> candidates;
  if (skill > 9999) {
    candidates.push_back(index + 1);
  } else if (static_cast<size_t>(index) < KFManager->Attributes.size()) {
    const gamedata::SkillAttr& attr = KFManager->Attributes[static_cast<size_t>(index)];
    for (int i = 0; i < 3; ++i)
      if (attr.Category(i) != 0) candidates.push_back(attr.Category(i));
  }
  if (candidates.empty()) return false;
  // The role has fifteen basic skills: a number outside them names none.
  const auto basic = std::find_if(candidates.begin(), candidates.end(), [&role](int32_t n) {
    // The range test has to come first, because StudyBasic indexes without one.
    if (n < 1 || n > Tqm_Role::kSecondSkillCount) return false;
    const RoleSecondSkillRec& b = StudyBasic(role, n);
    // Any level or any experience counts as having begun the basic skill. The first such candidate
    // is used, even if a later one is stronger.
    return b.Level != 0 || b.Exp != 0;
  });
  if (basic == candidates.end()) {
    StudyNote("无符合的基本武功");
    return false;
  }
  const bool manual = Carries(role, kStudyManualItem);
  // The basic level must be at least two thirds of the skill's: level 120 needs 80, as 80 / 2.0 is
  // not below 120 / 3.0, while 79 gives 39.5 and is refused. From level 195 on this is not tested.
  // The floating divisors keep the fractions.
  if (!manual && level < 195 && StudyBasic(role, *basic).Level / 2.0 < level / 3.0) {
    StudyNote("基本武功等级不足");
    return false;
  }
  // The manual lifts only the level and experience checks; a begun basic skill was still demanded
  // above.
  if (manual) return true;
  // Level 100 asks for 100 * 100 * 5 = 50000 combat experience, and exactly that much passes. The
  // product is 64-bit so that a high level does not overflow it.
  if (static_cast<int64_t>(level) * level * 5 > static_cast<int64_t>(role.FCombatExp)) {
    StudyNote("实战经验不足");
    return false;
  }
  return true;
}

bool TPya_LogoutStudy::CheckRequirements(int32_t teachClass, uint16_t skill) {
  if (!qm_Role1) return false;
  const Tqm_Role& r = *qm_Role1;
  const auto basicLevel = [&r](int32_t n) { return StudyBasic(r, n).Level; };
  std::string refusal;
  if (teachClass == 1) {
    // Each bound is itself enough to pass, and the first one missed sets the refusal, so the
    // player is told one reason at a time.
    if (r.FMaxEssence < 888) refusal = "精最大值不够喔";
    else if (r.FMaxQi < 8888) refusal = "气最大值不够喔";
    else if (r.FMaxSpirit < 888) refusal = "神最大值不够喔";
    else if (r.FCombatExp < 10000000) refusal = "实战经验不足";
    else if (r.FRankByte < 100) refusal = "门派技能等级不足";
    else if (basicLevel(6) < 100) refusal = "基本内功等级不足";
    else
      for (int32_t n : {8, 14, 13})
        if (basicLevel(n) < 100) {
          refusal = std::string(gamedata::BasicSkillNames[static_cast<size_t>(n - 1)]) + "等级不足";
          break;
        }
  } else if (teachClass == 2) {
    if (skill == 3862 || skill == 3801) return true;
    const int64_t counter = OnlineTimeCounter ? OnlineTimeCounter() : 0;
    // Whole-number division: a counter of 72000 gives 1500 and passes, 71999 gives 1499 and is
    // refused. Without an OnlineTimeCounter the counter is 0, which refuses this skill.
    if (skill == 3972 && counter * 75 / 3600 < 1500) {
      StudyNote("你在线时间还不够喔！");
      return false;
    }
    if (r.FComposure < 20) refusal = "定力不足";
    else if (r.FAlertness < 25) refusal = "机敏不足";
    else if (basicLevel(6) < 100) refusal = "基本内功等级不足";
    else if (r.FCombatExp < 10000000) refusal = "实战经验不足";
    else if (r.FWorldExp < 27000) refusal = "江湖历练不足";
  } else {
    return false;
  }
  if (refusal.empty()) return true;
  StudyNote(refusal);
  return false;
}

bool TPya_LogoutStudy::CheckSchool(uint16_t skill) {
  const uint16_t school = qm_Role1 ? qm_Role1->GetOwnSchool() : 0;
  // Without a role the school is 0, which no row has, so Carries is reached only with a role. An
  // unlisted school, a skill outside the row and a missing item all end in the same note.
  for (const StudySchoolRow& row : kStudySchools) {
    if (row.school != school) continue;
    const bool listed = std::find(row.skills.begin(), row.skills.end(), skill) != row.skills.end();
    if (listed && Carries(*qm_Role1, row.item)) return true;
    break;
  }
  StudyNote(kNotOwnSchool);
  return false;
}

bool TPya_LogoutStudy::CheckLevelCap(uint16_t skill, int32_t level) { return TDrel_DrillWugon::CheckLevelCap(skill, level); }

// ---- drawing -------------------------------------------------------------------

void TPya_LogoutStudy::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPictureRect(Picture, Left, Top, TRect{0, 0, Width - 10, Height}, true);
  canvas.DrawPictureRect(Picture, Left + Width - 60, Top, TRect{Width - 100, 0, Width, Height}, true);
  Scroll->PaintTrack();
  canvas.DrawPictureRect(TrackPicture, Scroll->TrackLeft, Scroll->TrackTop + Scroll->TrackHeight - 10,
                         TRect{0, 286, 10, 296}, true);
  canvas.DrawText(2, Left + 125, Top + 15, 0, 0x07FF, 0, 128, 20, "离线练功", true);
  canvas.DrawText(0, Left + 10, Top + 48, 0, 0xFFE0, 0, 96, 20, "武功名称", true);
  canvas.DrawText(0, Left + 170, Top + 48, 0, 0xFFE0, 0, 96, 20, "等级/熟练度", true);
  canvas.DrawText(0, Left + 10, Top + 250, 0, 0xFFFF, 0x0540, 300, 20, "※请选择一套武功", false);
}

void TPya_LogoutStudy::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  HoverIfInside(handler, ScreenRect());
  Paint();
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t count = static_cast<int32_t>(Names.size());
  for (int32_t r = 0; r <= LastRow; ++r) {
    const int32_t i = Scroll->Position + r;
    if (i >= count) break;
    const TRect row = RowRect(r);
    const bool over = PointInRect(row, handler.MouseX, handler.MouseY);
    // Hovering wins over selection, so the selected row loses its own colour while the mouse is on
    // it.
    const int32_t colour = over ? 0xFE04 : i == Selected ? 0xF800 : 0xFFFF;
    const size_t k = static_cast<size_t>(i);
    canvas.DrawText(0, row.Left, row.Top, 0, colour, over ? 0xF800 : 0, 96, 20, Names[k], true);
    canvas.DrawText(0, Left + 170, row.Top, 0, colour, over ? 0xF800 : 0, 96, 20,
                    std::to_string(Levels[k]) + "/" + std::to_string(Experience[k]), true);
  }
  DrawChildren(handler);
}
