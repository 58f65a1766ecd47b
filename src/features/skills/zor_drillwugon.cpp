/*
 * Lets the player spread an item's points over the role's martial skills. OpenPointAllocation sets
 * the kind and its budget, asks for the caps and fills the list; a press on a row leads through
 * ClickRow to a number prompt, and PointsEntered books the answer. Finish gathers the bookings,
 * asks about points left over, and SendAllocation sends them and closes the window. Allocations
 * runs parallel to Skills by index. Booking takes points from Remaining and clearing a booking
 * returns them.
 */
#include "features/skills/zor_drillwugon.h"

#include <algorithm>

#include "battle/qo_fight.h"
#include "features/skills/skills_state.h"
#include "graphics/memsur.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_scroll.h"
#include "protocol/requests/skill.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/mapview_hooks.h"
#include "world/qm_role.h"

namespace {

struct PointItemKind {
  int32_t Budget;
  const char* Line;
  const char* Title;
};

constexpr std::array<PointItemKind, 11> kPointItemKinds{{
    {10000, "使用「武技天书(满)」", "武技天书"},
    {2500000, "使用「武学全书(满)」", "武学全书"},
    {400000, "使用「武学秘本(满)」", "武学秘本"},
    {50000, "使用「武曲周天丹(小)」", "武曲周天丹(小)"},
    {500000, "使用「武曲周天丹(中)」", "武曲周天丹(中)"},
    {2000000, "使用「武曲周天丹(大)」", "武曲周天丹(大)"},
    {5000000, "使用「武曲周天丹(特大)」", "武曲周天丹(特大)"},
    {500000, "使用「究极周天丹」", "使用「究极周天丹」"},
    {6500, "使用「独尊周天丹」", "使用「独尊周天丹」"},
    {2000000, "使用「百家武学秘本」", "使用「百家武学秘本」"},
    {5000000, "使用「旷世内功丹」", "使用「旷世内功丹」"},
}};

constexpr std::array<uint16_t, 19> kKind9Skills{1040, 1107, 1209, 1210, 1521, 1909, 2202, 2309, 2605, 2618,
                                                2620, 3205, 3308, 3607, 3800, 3843, 3869, 3874, 3898};
constexpr std::array<uint16_t, 15> kKind10Skills{1001, 1102, 1201, 1501, 1900, 2202, 2301, 2501,
                                                 2602, 3201, 3301, 3603, 3805, 3843, 3864};

// The input's length once the prompt is answered.
constexpr int32_t kPlainInputLength = 16;

void SetPointInputLength(int32_t n) {
  if (TextInputForm && TextInputForm->Editor) TextInputForm->Editor->SetMaxLength(n);
}

}  // namespace

Tzor_DrillWugon::Tzor_DrillWugon() {
  Enabled = true;
  SetBounds(230, 85, 290, 300);
  SetBorder(8);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture("add011");
  auto* close = new Tqm_CloseButton(this);
  close->SetBounds(337, 5, 16, 16);
  close->Picture = canvas.FindPicture("cls002");
  close->Enabled = true;
  close->SetVisible(true);
  close->OnMouseDown = [this] { Close(); };
  Buttons[0] = NewPictureButton(this, "scr007", 344, 60, 12, 12);
  // Height is read here and for the thumb's lower limit, so SetBounds has to come first: a height
  // of 300 gives a button at 268 and a limit of 250.
  Buttons[1] = NewPictureButton(this, "scr008", 344, Height - 32, 12, 12);
  Buttons[2] = NewPictureButton(this, IsSimplifiedMode(false) ? "log011s" : "log011", 290, 260, 48, 20);
  for (Tqm_Button* b : Buttons) {
    b->Enabled = true;
    b->SetVisible(true);
  }
  Buttons[0]->OnMouseDown = [this] { ScrollUp(); };
  Buttons[1]->OnMouseDown = [this] { ScrollDown(); };
  Buttons[2]->OnMouseDown = [this] { Finish(); };
  Thumb = new Tqm_ScrollButton(this);
  Thumb->SetBounds(345, kThumbMin, 10, 10);
  Thumb->Picture = canvas.FindPicture("scr005");
  Thumb->Orientation = 1;
  Thumb->SetMinPos(kThumbMin);
  Thumb->SetMaxPos(Height - 50);
  Thumb->SetVisible(true);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
}

int32_t Tzor_DrillWugon::BudgetOf(uint8_t kind) {
  return kind < kPointItemKinds.size() ? kPointItemKinds[kind].Budget : 0;
}

bool Tzor_DrillWugon::IsAllowedSkill(uint8_t kind, uint16_t skill) {
  if (kind == 9) return std::find(kKind9Skills.begin(), kKind9Skills.end(), skill) != kKind9Skills.end();
  if (kind == 10) return std::find(kKind10Skills.begin(), kKind10Skills.end(), skill) != kKind10Skills.end();
  return true;
}

// The length is the number of digits in the kind's budget: 10000 for kind 0 gives 5, 6500 for kind
// 8 gives 4. A changed budget may need its case changed too.
int32_t Tzor_DrillWugon::InputLengthOf(uint8_t kind) {
  switch (kind) {
    case 0: case 3: return 5;
    case 1: case 5: case 6: case 9: case 10: return 7;
    case 2: case 4: case 7: return 6;
    case 8: return 4;
    default: return kPlainInputLength;
  }
}

// Has to run before FillSkillList, which filters by ItemKind. A kind outside the table changes
// nothing and sends no request.
void Tzor_DrillWugon::SetItemKind(uint8_t kind) {
  if (kind >= kPointItemKinds.size()) return;
  Remaining = BudgetOf(kind);
  if (qm_MsgSender) SendSkillCapsRequest(*qm_MsgSender);
  ItemKind = kind;
}

void Tzor_DrillWugon::FillSkillList() {
  Skills.clear();
  if (qm_Role1) {
    for (const RoleSkillRec& s : qm_Role1->FSkills) {
      if (s.SkillId == 0 || !IsAllowedSkill(ItemKind, s.SkillId)) continue;
      // A row past kEntries would have no slot in Allocations, so the list stops there.
      if (static_cast<int32_t>(Skills.size()) >= kEntries) break;
      Skills.push_back({s.SkillId, s.Level, s.Exp, KFManager ? KFManager->GetSkillName(s.SkillId, 0) : std::string()});
    }
  }
  const int32_t count = static_cast<int32_t>(Skills.size());
  // Keeps the last page full: 12 skills allow a TopRow of 0 to 3, and 3 shows entries 3 to 11.
  // With 9 skills or fewer the upper bound is 0.
  TopRow = std::clamp(TopRow, 0, std::max(0, count - kMaxRows));
  RowsShown = std::min(kMaxRows, count - TopRow);
  PlaceThumb();
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

void Tzor_DrillWugon::SetCaps(const std::vector<CapEntry>& caps) {
  for (size_t k = 0; k < caps.size() && k < Caps.size(); ++k) Caps[k] = caps[k];
}

// With a level cap of 100, level 98 gives the proficiency cap and 1, level 99 the proficiency cap
// and 0, level 100 gives -1. A skill without an entry also gives -1, so no points can be booked
// before its cap has been stored.
std::pair<int64_t, uint8_t> Tzor_DrillWugon::CapInfo(uint16_t skill, int32_t level) const {
  for (const CapEntry& e : Caps) {
    // Free entries carry id 0, so a skill of 0 must not match them.
    if (e.SkillId != skill || skill == 0) continue;
    if (level >= e.LevelCap) return {-1, 1};
    return {e.ProficiencyCap, static_cast<uint8_t>(e.LevelCap == level + 1 ? 0 : 1)};
  }
  return {-1, 1};
}

void Tzor_DrillWugon::ScrollUp() {
  if (TopRow > 0) --TopRow;
  RowsShown = std::min(kMaxRows, static_cast<int32_t>(Skills.size()) - TopRow);
  PlaceThumb();
}

void Tzor_DrillWugon::ScrollDown() {
  if (TopRow < static_cast<int32_t>(Skills.size()) - kMaxRows) ++TopRow;
  RowsShown = std::min(kMaxRows, static_cast<int32_t>(Skills.size()) - TopRow);
  PlaceThumb();
}

// The thumb's way maps to the possible top rows, rounded down. With limits 78 and 250 and 14
// skills, a thumb at 164 gives 86 * 5 / 172 = 2. The thumb itself is not placed here, which would
// pull it away from the pointer during the drag.
void Tzor_DrillWugon::ThumbMoved() {
  const int32_t count = static_cast<int32_t>(Skills.size());
  const int32_t travel = Thumb->MaxPos - Thumb->MinPos;
  if (count <= kMaxRows || travel <= 0) return;
  TopRow = std::clamp((Thumb->Top - Thumb->MinPos) * (count - kMaxRows) / travel, 0, count - kMaxRows);
  RowsShown = std::min(kMaxRows, count - TopRow);
}

void Tzor_DrillWugon::PlaceThumb() {
  if (!Thumb) return;
  const int32_t count = static_cast<int32_t>(Skills.size());
  const int32_t travel = Thumb->MaxPos - Thumb->MinPos;
  // The reverse of ThumbMoved: top row 2 of 14 skills gives 78 + 172 * 2 / 5 = 146. The first
  // branch also avoids a division by zero at exactly 9 skills.
  Thumb->Top = count <= kMaxRows ? Thumb->MinPos : Thumb->MinPos + travel * TopRow / (count - kMaxRows);
}

void Tzor_DrillWugon::MouseDown(TShiftState, int32_t x, int32_t y) {
  Selected = -1;
  if (ViewSceneKind() == 2) {
    AddNote("战斗中不得执行本指令", 0);
    return;
  }
  if (qm_Role1 && static_cast<int16_t>(qm_Role1->FStatus[9]) > 30) {
    AddNote("昏迷中......", 0);
    return;
  }
  const TRect own = ScreenRect();
  const int32_t rx = x - own.Left, ry = y - own.Top;
  if (rx < kRowLeft || rx >= kRowRight) return;
  for (int32_t i = 0; i < RowsShown; ++i) {
    const int32_t top = kRowsTop + kRowStep * i;
    // Rows are 21 apart but 16 high, so a press in the 5 pixels between them hits nothing: row 0
    // covers 80 to 95, row 1 starts at 101.
    if (ry >= top && ry < top + kRowHeight) {
      ClickRow(i);
      return;
    }
  }
}

void Tzor_DrillWugon::ClickRow(int32_t row) {
  const int32_t index = TopRow + row;
  if (index < 0 || index >= static_cast<int32_t>(Skills.size()) || index >= kEntries) return;
  Selected = index;
  const PracticeSkillRecord& skill = Skills[static_cast<size_t>(index)];
  if (qm_Role1 && qm_Role1->FGelded == 1 && TDrel_DrillWugon::IsBarredWhenCastrated(skill.Id)) {
    AddNote("自宫者不能再自修此武功", 0);
    return;
  }
  OfferedMaximum = 0;
  // Points booked on the row go back to the budget first.
  Allocation& booked = Allocations[static_cast<size_t>(index)];
  // The refund makes the row's own points available again: with a budget of 10000 and 4000 booked
  // here, Remaining goes from 6000 back to 10000. It stands even if the checks below refuse the
  // row or the prompt is cancelled.
  Remaining += booked.Points;
  booked = {};
  if (Remaining <= 0) {
    AddNote("已无剩余点数！", 0);
    return;
  }
  const auto [cap, notLast] = CapInfo(skill.Id, skill.Level);
  if (cap < 0) {
    AddNote("该武功等级已达上限..", 0);
    return;
  }
  int64_t offered = Remaining;
  const int32_t roleLevel = qm_Role1 ? qm_Role1->GetMartialLevel(skill.Id) : skill.Level;
  // At the last level before the cap, with a role level of 190 or more, the offer shrinks to what
  // is left up to the proficiency cap plus one. A gap of 1200 offers 1201 points for kinds 1 to 8
  // and 1200 / 100 + 1 = 13 for kind 0; kinds 9 and 10 keep the whole budget.
  if (notLast == 0 && roleLevel >= 190) {
    const int64_t gap = cap - static_cast<int64_t>(skill.Proficiency);
    if (ItemKind >= 1 && ItemKind <= 8) offered = gap + 1;
    else if (ItemKind == 0) offered = gap / 100 + 1;
  }
  // A proficiency already past the cap can give a negative offer, which becomes 0; the upper bound
  // keeps Remaining from falling below zero when the amount is booked.
  OfferedMaximum = static_cast<int32_t>(std::clamp<int64_t>(offered, 0, Remaining));
  SetVisible(false);
  SetPointInputLength(InputLengthOf(ItemKind));
  const std::string prompt = std::string(ItemKind == 0 ? "    请输入武技值    可输入点数:0.." : "    请输入熟练度    可输入点数:0..") +
                             std::to_string(OfferedMaximum);
  // The answer looks the window up again instead of holding a pointer to it, so an answer after
  // the window has closed is dropped.
  AskText(prompt, 0, [](bool ok, int32_t amount) {
    if (SkillsState::Of(SkillsModule::Get()).ZorDrillWugon) SkillsState::Of(SkillsModule::Get()).ZorDrillWugon->PointsEntered(ok, amount);
  });
}

void Tzor_DrillWugon::ShowAgain() {
  SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

void Tzor_DrillWugon::PointsEntered(bool ok, int32_t amount) {
  SetPointInputLength(kPlainInputLength);
  ShowAgain();
  if (Selected < 0 || Selected >= static_cast<int32_t>(Skills.size()) || Selected >= kEntries) return;
  Allocation& booked = Allocations[static_cast<size_t>(Selected)];
  // A number out of range is treated like a cancelled prompt. With an OfferedMaximum of 0 no
  // number passes.
  if (ok && (amount < 1 || amount > OfferedMaximum)) {
    AddNote("请输入正确数量", 0);
    ok = false;
  }
  if (!ok) {
    Remaining += booked.Points;
    booked = {};
    return;
  }
  booked = {Skills[static_cast<size_t>(Selected)].Id, amount};
  Remaining -= amount;
}

// Without a booking nothing happens and the window stays open. The list is kept in
// PendingAllocation because the answer to the question comes later.
void Tzor_DrillWugon::Finish() {
  std::vector<std::pair<uint16_t, int32_t>> entries;
  for (const Allocation& a : Allocations)
    if (a.SkillId != 0 && a.Points > 0) entries.emplace_back(a.SkillId, a.Points);
  if (entries.empty()) return;
  PendingAllocation = std::move(entries);
  if (Remaining <= 0) {
    SendAllocation(true);
    return;
  }
  SetVisible(false);
  AskOkCancel(0, ItemKind == 0 ? "确定要放弃剩余武技值？" : "确定要放弃剩余熟练度？", [](uint8_t answer, int32_t) {
    if (SkillsState::Of(SkillsModule::Get()).ZorDrillWugon) SkillsState::Of(SkillsModule::Get()).ZorDrillWugon->SendAllocation(answer == 1);
  });
}

void Tzor_DrillWugon::SendAllocation(bool ok) {
  ShowAgain();
  if (!ok) return;
  if (QoFight) {
    AddNote("战斗中不能使用", 0);
  } else {
    if (ItemKind < kPointItemKinds.size()) AddNote(kPointItemKinds[ItemKind].Line, 0);
    if (qm_MsgSender) SendPointAllocation(*qm_MsgSender, ItemKind, PendingAllocation);
  }
  Close();
}

void Tzor_DrillWugon::Close() {
  // A second call finds the holder empty and does nothing, so the window is not handed over twice.
  if (SkillsState::Of(SkillsModule::Get()).ZorDrillWugon.get() != this) return;
  Skills.clear();
  PendingAllocation.clear();
  SkillsState::Of(SkillsModule::Get()).ZorDrillWugon.release();
  if (qm_MenuHandler) {
    qm_MenuHandler->SetModal(false, this);
    // Freed at the window manager's next tick (Close runs in the window's
    // own handlers).
    qm_MenuHandler->AddOwnedForm(this);
  } else {
    delete this;
  }
}

void Tzor_DrillWugon::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t x0 = Left, y0 = Top;
  c.DrawPicture(Picture, x0, y0, true);
  // The list's track behind the thumb's way, as the practice window's.
  const int32_t track = c.FindPicture("scr004");
  c.DrawPictureRect(track, x0 + 345, y0 + 85, TRect{0, 0, 10, 40}, true);
  c.DrawPictureRect(track, x0 + 345, y0 + 125, TRect{0, 150, 10, 296}, true);
  // The window stays the modal one while it is drawn.
  if (qm_MenuHandler) qm_MenuHandler->SetModal(true, this);
  const auto text = [&](int32_t x, int32_t y, const std::string& s, int32_t colour, int kind = 0) {
    c.DrawText(kind, x0 + x, y0 + y, 0, colour, 0, 400, 15, s, true);
  };
  const auto right = [&](int32_t endX, int32_t y, const std::string& s, int32_t colour) {
    // Counts 8 pixels per byte, which suits digits and the slash: "12/345" starts 48 pixels left
    // of endX.
    text(endX - static_cast<int32_t>(s.size()) * 8, y, s, colour);
  };
  if (ItemKind < kPointItemKinds.size()) text(95, 15, kPointItemKinds[ItemKind].Title, 0, 2);  // the large font
  text(10, 50, "武功名称", 0);
  text(170, 50, "等级/熟练度", 0);
  text(290, 50, "已分配/点", 0);
  text(10, 250, "剩余点数:" + std::to_string(Remaining), 0);
  text(10, 270, ItemKind == 0 ? "※请选择要将武技值增加到那一套武功" : "※请选择要将「熟练度」增加到那一套武功", 0);
  for (int32_t i = 0; i < RowsShown; ++i) {
    const int32_t index = TopRow + i;
    const PracticeSkillRecord& r = Skills[static_cast<size_t>(index)];
    const int32_t y = kRowsTop + kRowStep * i;
    const int32_t colour = index == Selected ? 0xF800 : 0;
    text(kRowLeft, y, r.Name, colour);
    right(kRowRight, y, std::to_string(r.Level) + "/" + std::to_string(r.Proficiency), colour);
    if (index < kEntries && Allocations[static_cast<size_t>(index)].Points != 0)
      right(342, y, std::to_string(Allocations[static_cast<size_t>(index)].Points), colour);
  }
}

void Tzor_DrillWugon::Draw(Tqm_MenuHandler& handler) {
  // A closed window can still exist until it is freed; it must not draw itself any more.
  if (SkillsState::Of(SkillsModule::Get()).ZorDrillWugon.get() != this || !Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

Tzor_DrillWugon* OpenPointAllocation(uint8_t kind) {
  Tzor_DrillWugon& window = EnsureManagedForm(SkillsState::Of(SkillsModule::Get()).ZorDrillWugon);
  window.SetItemKind(kind);
  window.FillSkillList();
  return &window;
}
