/*
 * Runs the window in which the player picks a learnt skill to practise and sends the request for
 * it to the server. FillSkillList copies the role's skills into Skills, TopRow and RowsShown
 * choose the visible part, and Click turns a screen point into a row and takes it through the
 * checks that fit the skill. LastRequestTime spaces the requests, Idle tells whether a practice is
 * under way, and LastApprovedSkill remembers the last skill that passed the special checks.
 * ApplyResult writes new levels back into the list. Stop ends the practice and frees the window,
 * so nothing may touch the object after it.
 */
#include "features/skills/drel_drillwugon.h"

#include <algorithm>

#include "assistant/effect_manager.h"
#include "base/qm_frameclock.h"
#include "features/skills/practice_sets.h"
#include "features/skills/skills_module.h"
#include "gamedata/item_table.h"
#include "gamedata/wex_kfdata.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/group.h"
#include "protocol/requests/skill.h"
#include "ui/qm_commandform.h"
#include "ui/qm_msgbox.h"
#include "ui/qm_noteform.h"
#include "ui/stage_view.h"
#include "world/mapview_hooks.h"
#include "world/qm_man.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"
#include "world/role_arts.h"

TDrel_DrillWugon* DrillWugon = nullptr;

namespace {

// Stone-wall copies: the copy's item id, then the four skills it serves.
constexpr std::array<std::array<uint16_t, 5>, 15> kStoneWallCopies{{
    {58184, 1050, 1051, 1052, 1053}, {58185, 1125, 1126, 1127, 1128}, {58186, 1213, 1214, 1215, 1216},
    {58187, 1522, 1523, 1524, 1525}, {58190, 1910, 1911, 1912, 1913}, {58188, 2310, 2311, 2312, 2313},
    {58189, 2513, 2514, 2515, 2516}, {58194, 2622, 2623, 2624, 2625}, {58191, 3206, 3207, 3208, 3209},
    {58193, 3309, 3310, 3311, 3312}, {58192, 3612, 3613, 3614, 3615}, {64806, 2130, 2131, 2132, 1052},
    {64807, 2225, 2226, 2227, 1052}, {33542, 2727, 2728, 2729, 1052}, {33617, 1424, 1425, 1426, 1052},
}};

// Sect number -> stone-wall copy row (1-based).
constexpr std::array<std::array<uint16_t, 2>, 15> kSectCopyRows{{
    {10, 1}, {11, 2}, {12, 3}, {14, 15}, {15, 4}, {19, 5}, {21, 12}, {22, 13},
    {23, 6}, {25, 7}, {26, 8}, {27, 14}, {32, 9}, {33, 10}, {36, 11},
}};

constexpr std::array<uint16_t, 15> kCap200{1050, 1125, 1214, 1424, 1523, 1915, 2130, 2212,
                                           2311, 2514, 2623, 2727, 3207, 3314, 3613};
constexpr std::array<uint16_t, 12> kCap100{1051, 1127, 1215, 1336, 1524, 1912, 2312, 2515, 2624, 3208, 3311, 3614};

constexpr std::array<uint16_t, 72> kCastratedBarred{
    1001, 1002, 1008, 1011, 1014, 1017, 1018, 1019, 1027, 1028, 1029, 1033, 1040, 1046, 1101, 1102, 1107, 1110,
    1112, 1114, 1121, 1201, 1504, 1520, 1702, 2202, 2206, 2212, 2300, 2301, 2302, 2303, 2304, 2305, 2306, 2307,
    2308, 2606, 2618, 2619, 2702, 3008, 3101, 3107, 3402, 3406, 3407, 3408, 3409, 3501, 3502, 3800, 3827, 3842,
    3848, 3858, 3891, 4018, 4019, 4020, 4021, 4023, 4024, 4025, 4026, 4027, 4028, 4031};

// Click looks through these in order when the learning points are at 0 and uses the first one
// carried.
constexpr std::array<uint16_t, 4> kLearningPointItems{58265, 63524, 58182, 48027};

constexpr const char* kNeedWeapon = "练习武功必须搭配相对应的武器";
constexpr const char* kNoBasicArt = "无符合的基本武功";

template <size_t N>
bool ListHas(const std::array<uint16_t, N>& list, uint16_t id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Basic art of kind 1..15 (level and proficiency).
const RoleSecondSkillRec& BasicArt(const Tqm_Role& role, int32_t kind) {
  // Kinds count from 1 and the role's array from 0, so kind 6 is FSecondSkills[5]. Callers must
  // keep the kind within 1 to 15.
  return role.FSecondSkills[static_cast<size_t>(kind - 1)];
}
bool BasicArtLearnt(const Tqm_Role& role, int32_t kind) {
  // An art at level 0 with some proficiency already counts as learnt.
  const RoleSecondSkillRec& art = BasicArt(role, kind);
  return art.Level != 0 || art.Exp != 0;
}

// The weapon's basic-art kind, 0 when the weapon serves none.
int32_t WeaponKind(uint16_t weapon) {
  // These six ids are mapped directly, without the item table: 15901 gives kind 8, 15902 gives 1
  // and 15906 gives 5.
  if (weapon >= 15901 && weapon <= 15906) {
    constexpr std::array<int32_t, 6> kinds{8, 1, 2, 3, 4, 5};
    return kinds[weapon - 15901];
  }
  // The item table numbers weapons differently from the basic arts, so the values are translated:
  // table kind 2 is art kind 3, and table kind 4 is art kind 2.
  switch (gamedata::ItemRecordOfId(weapon).Kind()) {
    case 1: return 1;
    case 2: return 3;
    case 3: return 5;
    case 4: return 2;
    case 5: return 4;
    default: return 0;
  }
}

}  // namespace

TDrel_DrillWugon::TDrel_DrillWugon() {
  for (Tqm_Button*& b : Buttons) {
    b = new Tqm_Button(this);
    b->Visible = true;
    b->Enabled = true;
  }
  // The bounds come before the buttons and the thumb, because the down button's place and the
  // thumb's lowest position are taken from Height.
  SetBounds(290, 85, 290, 300);
  SetBorder(8);
  LoadBorder2();
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture("add011");
  // Up, down and close; the scroll thumb.
  const struct {
    const char* picture;
    int32_t left, top, width, height;
  } places[] = {{"scr007", 284, 60, 12, 12}, {"scr008", 284, Height - 32, 12, 12}, {"cls002", 277, 5, 16, 16}};
  for (size_t i = 0; i < Buttons.size(); ++i) {
    Buttons[i]->SetBounds(places[i].left, places[i].top, places[i].width, places[i].height);
    Buttons[i]->Picture = canvas.FindPicture(places[i].picture);
  }
  Buttons[0]->OnMouseDown = [this] { ScrollUp(); };
  Buttons[1]->OnMouseDown = [this] { ScrollDown(); };
  Buttons[2]->OnMouseDown = [this] { Stop(); };
  Thumb = new Tqm_ScrollButton(this);
  Thumb->SetBounds(285, kThumbMin, 10, 10);
  Thumb->Picture = canvas.FindPicture("scr005");
  Thumb->Orientation = 1;
  Thumb->SetMinPos(kThumbMin);
  Thumb->SetMaxPos(Height - 50);
  Thumb->SetVisible(true);
  Thumb->OnMove = [this] { ThumbMoved(); };
}

bool TDrel_DrillWugon::IsButton(const TObject* object) const {
  // The null test keeps a null object from matching a control pointer that is itself null.
  if (object && object == Thumb) return true;
  for (const Tqm_Button* b : Buttons)
    if (object && b == object) return true;
  return false;
}

TDrel_DrillWugon* OpenPracticeWindow() {
  if (!DrillWugon) {
    EnsureManagedForm(DrillWugon);
    DrillWugon->FillSkillList();
  }
  // The global is read again after the fill, because FillSkillList can stop the practice and free
  // the window it was called on.
  return DrillWugon;
}

void TDrel_DrillWugon::FillSkillList() {
  Skills.clear();
  // The advanced practice map lets only its own skills of level 200 or more
  // be practised.
  const uint16_t map = MapViewHooks.MapNumber ? MapViewHooks.MapNumber() : 0;
  const bool advanced = IsAdvancedPracticeMap(map);
  if (qm_Role1) {
    for (const RoleSkillRec& s : qm_Role1->FSkills) {
      // Id 0 marks an empty entry. Leaving it out also keeps the zeros of an unset practice
      // rotation from matching a row in Paint.
      if (s.SkillId == 0) continue;
      if (advanced && (s.Level < 200 || !IsAdvancedPracticeSkill(s.SkillId))) continue;
      PracticeSkillRecord r;
      r.Id = s.SkillId;
      r.Level = s.Level;
      r.Proficiency = s.Exp;
      r.Name = KFManager ? KFManager->GetSkillName(s.SkillId, 0) : std::string();
      Skills.push_back(std::move(r));
    }
  }
  if (advanced && Skills.empty()) {
    AddNote("『修练等级不符』！", 0);
    // After this call the object may be gone, so the return must follow at once without touching a
    // member.
    Stop();  // frees the window
    return;
  }
  const int32_t count = static_cast<int32_t>(Skills.size());
  // A list that has become shorter pulls TopRow back, so the view does not start beyond its last
  // full page.
  if (TopRow > std::max(0, count - kMaxRows)) TopRow = std::max(0, count - kMaxRows);
  RowsShown = std::min(kMaxRows, count - TopRow);
  if (qm_MenuHandler) qm_MenuHandler->SetActive(this);
}

void TDrel_DrillWugon::ResumePractice(uint8_t autoRestore, int32_t topRow, int32_t x, int32_t y) {
  // A practice kept without the automatic restore stays idle, and the
  // role's restore stays as it is.
  if (!autoRestore) return;
  AutoRestore = 1;
  AutoRestoreCaption = "取消补精";
  // The scrolling comes before the click: the same screen point only meets the same skill once the
  // list stands at its former row.
  for (int32_t i = 0; i < topRow; ++i) ScrollDown();
  // The click goes through all of Click's checks again, so a resumed practice can still be
  // refused. A 0 in either coordinate means there is no point to click.
  if (x != 0 && y != 0) MouseDown(TShiftState{}, x, y);
  if (qm_Role1) qm_Role1->FActivityMode = 1;
}

void TDrel_DrillWugon::ToggleAutoRestore() {
  AutoRestore = AutoRestore ? 0 : 1;
  AutoRestoreCaption = AutoRestore ? "取消补精" : "自动补精";
  if (!qm_Role1) return;
  Tqm_Role& role = *qm_Role1;
  // The role's automatic state makes every fall of essence below the cap
  // use the essence items of the quick-use bar.
  if (!AutoRestore) {
    // Only the automatic state 1 is taken back; another activity mode of the role is left alone.
    if (role.FActivityMode == 1) role.FActivityMode = 0;
    return;
  }
  role.FActivityMode = 1;
  ShowMessageThen("请把要补精的物品放置快捷列，系统会自动由快捷列扣除物品补精",
                  [] { AddNote("自动补精启动，若要停止请按「取消补精」", 0); });
  // The state reacts to a fall of essence, so a role already below the cap when it is switched on
  // is served here at once.
  if (role.UnderSelfStudyCap(role.FEssence)) role.AutoUseEssenceItems();
}

void TDrel_DrillWugon::Stop() {
  Stopped = 1;
  Idle = 1;
  if (qm_Role1 && qm_Role1->FActivityMode == 1) qm_Role1->FActivityMode = 0;
  // A practice kept for the new login is not taken up any more.
  if (SkillsHooks.PracticeStopped) SkillsHooks.PracticeStopped();
  // The cursor comes back: the practice cursor, a pick and any drag end.
  if (qm_Cursor) qm_Cursor->Reset();
  // This stays the last step, since it frees the object. The comparison keeps a window that is not
  // the current one from freeing the current one.
  if (DrillWugon == this) FreeManagedForm(DrillWugon);
}

void TDrel_DrillWugon::ScrollUp() {
  if (TopRow > 0) --TopRow;
  PlaceThumb();
}

void TDrel_DrillWugon::ScrollDown() {
  // With kMaxRows skills or fewer the right side is 0 or negative, so TopRow stays at 0.
  if (TopRow < static_cast<int32_t>(Skills.size()) - kMaxRows) ++TopRow;
  PlaceThumb();
}

void TDrel_DrillWugon::PlaceThumb() {
  const int32_t count = static_cast<int32_t>(Skills.size());
  RowsShown = std::clamp(count - TopRow, 0, kMaxRows);
  const int32_t thumbMax = Height - 50;
  // The thumb's share of its travel equals TopRow's share of the hidden rows: with 5 hidden rows,
  // TopRow 0 is the top end and TopRow 5 the bottom end. The first branch also prevents a division
  // by zero when the list just fits.
  const int32_t top = count <= kMaxRows ? kThumbMin : kThumbMin + (thumbMax - kThumbMin) * TopRow / (count - kMaxRows);
  if (Thumb) Thumb->SetTop(top);
}

void TDrel_DrillWugon::ThumbMoved() {
  const int32_t count = static_cast<int32_t>(Skills.size());
  const int32_t travel = Thumb->MaxPos - Thumb->MinPos;
  if (count <= kMaxRows || travel <= 0) return;
  // The reverse of PlaceThumb, rounded down: with 5 hidden rows and a travel of 150, an offset of
  // 29 gives row 0, 30 gives row 1, and the last row needs the full 150. The thumb is not placed
  // again here, so it stays where the drag put it.
  TopRow = std::clamp((Thumb->Top - Thumb->MinPos) * (count - kMaxRows) / travel, 0, count - kMaxRows);
  RowsShown = std::min(kMaxRows, count - TopRow);
}

void TDrel_DrillWugon::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t x0 = Left, y0 = Top;
  c.DrawPicture(Picture, x0, y0, true);
  const int32_t track = c.FindPicture("scr004");
  c.DrawPictureRect(track, x0 + 293, y0 + 85, TRect{0, 0, 10, 40}, true);
  c.DrawPictureRect(track, x0 + 293, y0 + 125, TRect{0, 150, 10, 296}, true);
  const auto text = [&](int kind, int32_t x, int32_t y, const std::string& s, int32_t colour, int32_t back) {
    c.DrawText(kind, x0 + x, y0 + y, 0, colour, back, 300, kind == 2 ? 24 : 15, s, true);
  };
  text(2, 95, 15, "练习武功", 0, 0);  // the large font
  text(0, 170, 50, "等级/熟练度", 0, 0);
  text(0, 10, 50, "(可自动修练且边聊天)", 0, 0);
  const int32_t mx = MenuMouseX() - x0, my = MenuMouseY() - y0;
  // The same rectangle is tested in Click; the two must change together or the highlight no longer
  // shows where a click works.
  const bool overCaption = mx >= 15 && mx < 79 && my >= 25 && my < 45;
  text(0, 15, 25, AutoRestoreCaption, overCaption ? 0xF800 : 0, 0);
  const std::array<uint16_t, 3> rotation =
      qm_CommandForm ? qm_CommandForm->PracticeSkills : std::array<uint16_t, 3>{};
  for (int32_t i = 0; i < RowsShown; ++i) {
    const int32_t index = TopRow + i;
    if (index < 0 || index >= static_cast<int32_t>(Skills.size())) break;
    const PracticeSkillRecord& r = Skills[static_cast<size_t>(index)];
    const int32_t top = kRowsTop + kRowStep * i;
    const bool hovered = mx >= kRowLeft && mx < kRowRight && my >= top && my < top + kRowHeight;
    const int32_t colour = hovered ? 0xF800 : 0;
    const int32_t back = hovered || index == Selected ? 0xFFE0 : 0xFFFF;
    text(0, kRowLeft, top, r.Name, colour, back);
    // Skills of the command panel's practice rotation get their name drawn a second time in the
    // hover colour, over the first.
    if (std::find(rotation.begin(), rotation.end(), r.Id) != rotation.end())
      text(0, kRowLeft, top, r.Name, 0xF800, back);
    const std::string level = std::to_string(r.Level), proficiency = std::to_string(r.Proficiency);
    // Right-aligned at 8 pixels a digit with the edge at 194: level 120 starts at x 170.
    text(0, 194 - static_cast<int32_t>(level.size()) * 8, top, level, colour, back);
    text(0, kRowRight - static_cast<int32_t>(proficiency.size()) * 8, top, proficiency, colour, back);
  }
}

void TDrel_DrillWugon::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  // The children are drawn after the window's own picture so they lie on top of it, and after the
  // hover step for the window's rectangle.
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void TDrel_DrillWugon::ApplyResult(uint16_t skill, uint16_t level, uint32_t proficiency) {
  // Skills holds copies taken when the list was filled, so a practice result has to be written in
  // here to show. A skill not in the list changes nothing.
  for (PracticeSkillRecord& r : Skills)
    if (r.Id == skill) {
      r.Level = level;
      r.Proficiency = proficiency;
      return;
    }
}

void TDrel_DrillWugon::MouseDown(TShiftState, int32_t x, int32_t y) { Click(x, y); }

bool TDrel_DrillWugon::IsBarredWhenCastrated(uint16_t skill) { return ListHas(kCastratedBarred, skill); }

bool TDrel_DrillWugon::CheckLevelCap(uint16_t skill, int32_t level) {
  // The limits themselves still pass: a skill of the first list is allowed at level 200 and
  // refused at 201.
  if ((ListHas(kCap200, skill) && level > 200) || (ListHas(kCap100, skill) && level > 100)) {
    AddNote("武功等级过高，无法再练", 0);
    return false;
  }
  return true;
}

bool TDrel_DrillWugon::HasStoneWallCopy(uint16_t skill) {
  // The earlier approval is dropped before the test, so a refusal leaves none behind and the next
  // click is checked in full.
  LastApprovedSkill = 0;
  const uint16_t sect = qm_Role1 ? qm_Role1->GetOwnSchool() : 0;
  for (const auto& [number, row] : kSectCopyRows) {
    if (number != sect) continue;
    // Rows count from 1: sect 14 has row 15, which is item 33617 for skills 1424, 1425, 1426 and
    // 1052. Without a role the sect is 0, which no row carries, so the role is not read here.
    const auto& copy = kStoneWallCopies[row - 1];
    // The search starts behind the first element, because that is the copy's item id and not a
    // skill.
    const bool listed = std::find(copy.begin() + 1, copy.end(), skill) != copy.end();
    if (listed && qm_Role1->CompareItemCount(copy[0], 0, 1)) return true;
    break;
  }
  AddNote("缺少石壁抄本", 0);
  return false;
}

bool TDrel_DrillWugon::CheckSpecialRequirements(uint8_t teachClass, uint16_t skill) {
  LastApprovedSkill = 0;
  if (!qm_Role1) return false;
  const Tqm_Role& r = *qm_Role1;
  const auto art = [&r](int32_t kind) { return BasicArt(r, kind).Level; };
  const char* refusal = nullptr;
  // The conditions run as one chain, so the player is told the first one that fails. Class 1 has
  // its own list; otherwise skills 3862 and 3801 pass without a condition.
  if (teachClass == 1) {
    if (r.FMaxEssence < 888) refusal = "精最大值不够喔";
    else if (r.FMaxQi < 8888) refusal = "气最大值不够喔";
    else if (r.FMaxSpirit < 888) refusal = "神最大值不够喔";
    else if (r.FCombatExp < 10000000) refusal = "实战经验不足";
    else if (r.FRankByte < 100) refusal = "门派技能等级不足";
    else if (art(6) < 100) refusal = "基本内功等级不足";
    else if (art(8) < 100) refusal = "基本身法等级不足";
    else if (art(14) < 100) refusal = "拆招卸力等级不足";
    else if (art(13) < 100) refusal = "闪躲纵跃等级不足";
  } else if (skill != 3862 && skill != 3801) {
    if (skill == 2203) {
      if (art(6) < 100) refusal = "基本内功等级不足";
      else if (art(14) < 100) refusal = "拆招卸力等级不足";
      else if (r.FCombatExp < 1500000) refusal = "实战经验不足";
      else if (art(13) < 100) refusal = "闪躲踪跃等级不足";
    } else {
      // The online time in the stage controller's counts of 75 seconds.
      const int64_t online = OnlineTimeCounter ? static_cast<int64_t>(OnlineTimeCounter()) * 75 / 3600 : 0;
      // On a server of the first mode every such skill asks for more.
      const bool modeOne = StageViewHooks.ServerMode && StageViewHooks.ServerMode(1);
      // A counter of 72000 gives 72000 * 75 / 3600 = 1500 hours, just enough for skill 3972. On a
      // mode 1 server the same 1500 hours then fail the second test, which asks for 2500. Without
      // the counter hook the time counts as 0.
      if (skill == 3972 && online < 1500) refusal = "你在线时间还不够喔！";
      else if (modeOne && online < 2500) refusal = "你在线时间还不够喔！";
      else if (r.FComposure < 20) refusal = "定力不足";
      else if (r.FAlertness < 25) refusal = "机敏不足";
      else if (art(6) < 100) refusal = "基本内功等级不足";
      else if (r.FCombatExp < 4000000) refusal = "实战经验不足";
      else if (r.FWorldExp < 27000) refusal = "江湖历练不足";
    }
  }
  if (refusal) {
    AddNote(refusal, 0);
    return false;
  }
  // Passing has side effects: the pause until the next click starts and the practice counts as
  // running.
  LastRequestTime = qm_NowTime;
  Idle = 0;
  return true;
}

// Returns the basic-art kind the skill is practised with, or 0 for a refusal. Missing skill data
// is refused silently; the other refusals leave a note. The kinds are tried in the skill's own
// order, so the first usable one wins.
int32_t TDrel_DrillWugon::ChooseKind(uint16_t skill, int32_t level) {
  if (!KFManager || !qm_Role1) return 0;
  const Tqm_Role& role = *qm_Role1;
  const int32_t index = KFManager->IndexOfSkill(skill);
  if (index < 0) return 0;
  std::vector<int32_t> kinds;
  // Skills up to 9999 name up to three kinds in their attributes, with 0 for an unused place. For
  // higher ids the index in the skill manager gives the single kind, counted from 1.
  if (skill <= 9999) {
    if (static_cast<size_t>(index) >= KFManager->Attributes.size()) return 0;
    const gamedata::SkillAttr& attr = KFManager->Attributes[static_cast<size_t>(index)];
    for (int i = 0; i < 3; ++i)
      if (attr.Category(i) != 0) kinds.push_back(attr.Category(i));
  } else {
    kinds.push_back(index + 1);
  }
  if (kinds.empty()) return 0;
  const auto isWeaponKind = [](int32_t k) { return k >= 1 && k <= 5; };
  int32_t chosen = 0;
  const uint16_t weapon = role.Equip[5].ItemId;
  if (weapon != 0) {
    const int32_t weaponKind = WeaponKind(weapon);
    // This exemption covers just the refusal of kinds 7 and 12 that follows; a skill of a weapon
    // kind must still match the weapon in the loop below.
    const bool anyWeapon = (weapon >= 18000 && weapon <= 18999) || weapon == 15901;
    if (!anyWeapon && std::any_of(kinds.begin(), kinds.end(), [](int32_t k) { return k == 7 || k == 12; })) {
      AddNote(kNeedWeapon, 0);
      return 0;
    }
    bool mismatch = false;
    for (int32_t k : kinds) {
      if (k < 1 || k > 15 || !BasicArtLearnt(role, k)) continue;
      // Kinds from 6 up need no matching weapon. With kinds 1 and 6 both learnt and a weapon of
      // kind 2, kind 1 is noted as a mismatch and 6 is chosen. The mismatch decides nothing but
      // which note is shown.
      if (k >= 6 || k == weaponKind) {
        chosen = k;
        break;
      }
      mismatch = true;
    }
    if (!chosen) {
      AddNote(mismatch ? kNeedWeapon : kNoBasicArt, 0);
      return 0;
    }
  } else {
    // Without a weapon a skill of weapon kinds only is refused; a mixed list
    // goes on to its other kinds.
    if (std::all_of(kinds.begin(), kinds.end(), isWeaponKind)) {
      AddNote(kNeedWeapon, 0);
      return 0;
    }
    for (int32_t k : kinds)
      if (k >= 6 && k <= 15 && BasicArtLearnt(role, k)) {
        chosen = k;
        break;
      }
    if (!chosen) {
      AddNote(kNoBasicArt, 0);
      return 0;
    }
  }
  if (EquippedArt(role, chosen) == 0) {
    AddNote("必须先装备该武功才可以练习", 0);
    return 0;
  }
  // A role carrying this item skips both the basic-art and the combat experience test.
  if (!role.CompareItemCount(40787, 0, 1)) {
    // The basic art must reach two thirds of the skill's level: level 150 needs 100, as 99 / 2 =
    // 49.5 is below 50. From level 195 on this test no longer applies.
    if (level < 195 && BasicArt(role, chosen).Level / 2.0 < level / 3.0) {
      AddNote("基本武功等级不足", 0);
      return 0;
    }
    // Level 150 asks for 150 * 150 * 5 = 112500. The 64-bit product keeps high levels from
    // overflowing.
    if (static_cast<int64_t>(role.FCombatExp) < static_cast<int64_t>(level) * level * 5) {
      AddNote("实战经验不足", 0);
      return 0;
    }
  }
  return chosen;
}

void TDrel_DrillWugon::SendRequest(uint16_t skill, uint8_t kindIndex) {
  // The kind index counts from 0, one less than the kinds used in this code.
  if (qm_MsgSender) SendPractice(*qm_MsgSender, skill, kindIndex);
}

void TDrel_DrillWugon::Click(int32_t x, int32_t y) {
  // Clicks arriving too soon after a request are dropped whole, the caption included. The unsigned
  // difference survives a wrap of the clock.
  if (static_cast<uint32_t>(qm_NowTime - LastRequestTime) < kRepeatMs) return;
  // From here on a click clears the old selection, so one that meets no row leaves nothing
  // selected.
  Selected = -1;
  if (ViewSceneKind() == 2) {
    AddNote("战斗中不得执行本指令", 0);
    return;
  }
  if (!qm_Role1) return;
  Tqm_Role& role = *qm_Role1;
  // The status word is read as signed, so a value with its top bit set is negative and does not
  // count as over 30.
  if (static_cast<int16_t>(role.FStatus[9]) > 30) {
    Idle = 1;
    AddNote("昏迷中......", 0);
    return;
  }
  // A running self-study effect (bit 7 of the role's effect state word).
  if (EffectManager && EffectManager->TestStateBit(1, 7)) {
    Idle = 1;
    AddNote("[自修效果]使用期间内，无法自修", 0);
    return;
  }
  const TRect own = ScreenRect();
  const int32_t rx = x - own.Left, ry = y - own.Top;
  if (rx >= 15 && rx < 79 && ry >= 25 && ry < 45) {
    ToggleAutoRestore();
    return;
  }
  int32_t row = -1;
  for (int32_t i = 0; i < RowsShown; ++i) {
    const int32_t top = kRowsTop + kRowStep * i;
    if (rx >= kRowLeft && rx < kRowRight && ry >= top && ry < top + kRowHeight) row = i;
  }
  if (row < 0 || TopRow + row >= static_cast<int32_t>(Skills.size())) return;
  Selected = TopRow + row;
  // Kept as screen coordinates, the form in which ResumePractice hands a point back to MouseDown.
  ClickX = x;
  ClickY = y;
  // The practice counts as idle until a request passes its checks, so the refusals that return
  // directly below leave it stopped.
  Idle = 1;
  const PracticeSkillRecord& skill = Skills[static_cast<size_t>(Selected)];
  if (role.FGelded == 1 && IsBarredWhenCastrated(skill.Id)) {
    AddNote("自宫者不能再自修此武功", 0);
    return;
  }
  if (role.FEssence < 10) {
    AddNote("精不足", 0);
    return;
  }
  if (role.FLearnPoints == 0) {
    bool used = false;
    for (uint16_t item : kLearningPointItems)
      if (role.CompareItemCount(item, 0, 1)) {
        // Just the first carried item is tried; if its use fails, the click is refused without
        // trying the others.
        used = role.UseItemById(1, item);
        break;
      }
    if (!used) {
      AddNote("学习点数不足", 0);
      return;
    }
  }
  if (skill.Id == kPartnerSkill) {
    BeginPartnerPractice(skill);
    LastRequestTime = qm_NowTime;
    return;
  }
  const uint8_t teachClass = KFManager ? KFManager->GetTeachClass(skill.Id) : 0;
  if (teachClass == 1 || teachClass == 2) {
    const uint16_t id = skill.Id;
    // A repeated click on the approved skill goes straight to the request. Choosing a different
    // skill of these classes runs the checks again, and the approval is recorded once the last of
    // them has passed.
    if (id != LastApprovedSkill) {
      if (teachClass == 1 && !HasStoneWallCopy(id)) return;
      if (!CheckSpecialRequirements(teachClass, id)) return;
      if (teachClass == 1 && !CheckLevelCap(id, skill.Level)) return;
      LastApprovedSkill = id;
    } else {
      LastRequestTime = qm_NowTime;
      Idle = 0;
    }
    // These classes send the fixed index 5 and do not go through ChooseKind, so neither the weapon
    // nor an equipped art matters to them.
    SendRequest(id, 5);
    return;
  }
  const uint16_t id = skill.Id;
  const int32_t kind = ChooseKind(id, skill.Level);
  if (kind == 0) return;
  LastRequestTime = qm_NowTime;
  Idle = 0;
  // ChooseKind returns 1 to 15, the request carries 0 to 14.
  SendRequest(id, static_cast<uint8_t>(kind - 1));
}

// Sends nothing yet: it checks place, points, essence and experience, then sets the pick cursor
// and leaves the rest to PickPartner, which runs when the player clicks someone.
void TDrel_DrillWugon::BeginPartnerPractice(const PracticeSkillRecord& skill) {
  if (!qm_Role1) return;
  const Tqm_Role& role = *qm_Role1;
  const uint16_t map = MapViewHooks.MapNumber ? MapViewHooks.MapNumber() : 0;
  const char* refusal = nullptr;
  if (map < 9501 || map > 9522) refusal = "在菜园场景内才可以练习";
  else if (role.FLearnPoints == 0) refusal = "没有学习点数不能学";
  else if (role.FEssence < 10) refusal = "精不足无法学习";
  else if (static_cast<int64_t>(role.FCombatExp) < static_cast<int64_t>(skill.Level) * skill.Level * 5)
    refusal = "实战经验不足";
  if (refusal) return AddNote(refusal, 0);
  if (!qm_Cursor) return;
  qm_Cursor->ChangeCursor(6);
  qm_Cursor->SetPickHandler([](int, uint32_t, int, int) { PickPartner(); });
  AddNote("请点选要一起练习「" + skill.Name + "」的对象", 0);
}

void TDrel_DrillWugon::PickPartner() {
  // The pick is over whatever was clicked; a wrong target means starting again from the skill
  // list.
  if (qm_Cursor) qm_Cursor->Reset();
  // The target is whatever the menu handler has under the mouse. The cast gives null for anything
  // but a person, and also when nothing is hovered.
  const auto* man = dynamic_cast<const Tqm_Man*>(qm_MenuHandler ? qm_MenuHandler->Hover : nullptr);
  if (!man || !qm_Role1 || static_cast<uint32_t>(man->Id) == qm_Role1->FCharacterId) return;
  // The person must also be known to the player manager, which keeps out figures that are not in
  // its list.
  if (!qm_PlayerManager || qm_PlayerManager->IndexOfId(static_cast<int32_t>(man->Id)) < 0) return;
  if (qm_MsgSender) SendActivityRequest(*qm_MsgSender, 1, static_cast<int32_t>(man->Id), 0, "");
  AddNote("讯息已送出等待回应", 0);
  // The partner's id waits in the command panel for the end of the practice
  // together (cursor 78).
  if (qm_CommandForm) qm_CommandForm->PendingValue = static_cast<int32_t>(man->Id);
}
