/*
 * Lets a player pick a contest role from four pages of nine names while a 45-second clock runs.
 * Draw does the work of each frame: it paints the page, rebuilds the list of roles other members
 * hold from the scene's hero table, advances the chosen figure and ends the window once time is
 * up. MouseDown changes the page or the choice, reports it to the server and consults the list
 * Draw left behind. Both buttons and the timeout go through Finish, which gives the window away,
 * so no member may be used after it.
 */
#include "features/competitions/zor_selectnpcrole.h"

#include <algorithm>
#include <cstdio>

#include "base/qm_frameclock.h"
#include "features/competitions/competitions_state.h"
#include "gamedata/const_records.h"
#include "gamedata/contest_tables.h"
#include "graphics/dxsurface.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/contest.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/mainrole.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

const gamedata::ZOR_NpcMartialRec* NpcRoleRecord(int32_t role) {
  // Roles count from 1 and the table from 0. Role 0, which stands for no choice yet, gives null,
  // as does a role past the table.
  if (role < 1 || role > static_cast<int32_t>(gamedata::ZOR_NpcMartial.size())) return nullptr;
  return &gamedata::ZOR_NpcMartial[static_cast<size_t>(role - 1)];
}

std::string NpcRoleName(int32_t role) {
  const auto* rec = NpcRoleRecord(role);
  return rec ? std::string(rec->name) : std::string();
}

}  // namespace

Tzor_SelectNpcRole::Tzor_SelectNpcRole() {
  SetBounds(100, 60, 599, 422);
  Picture = WidgetCanvas().FindPicture("merc02");
  OkButton = NewPictureButton(this, "saf001", 165, 350, 56, 30);
  OkButton->OnMouseDown = [this] { Finish(); };
  CancelButton = NewPictureButton(this, "saf002", 365, 350, 56, 30);
  CancelButton->OnMouseDown = [this] { Finish(); };
  // The 45 seconds run from construction, not from Open.
  StartTime = StepTime = qm_NowTime;
  PrevArrow = WidgetCanvas().FindPicture("map013");
  NextArrow = WidgetCanvas().FindPicture("map014");
}

void Tzor_SelectNpcRole::Open(bool individual) {
  // The flag is only ever raised here: a later call with false leaves an individual contest marked
  // as one.
  if (individual) Individual = true;
  if (!qm_MenuHandler) return SetVisible(true);
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
}

void Tzor_SelectNpcRole::Finish() {
  if (qm_MsgSender) SendNpcRoleChoiceDone(*qm_MsgSender);
  // Ownership is dropped first, so that the delete or the hand-over below is the only one that
  // frees the window.
  if (CompetitionsState::Of(CompetitionsModule::Get()).SelectNpcRole.get() == this) CompetitionsState::Of(CompetitionsModule::Get()).SelectNpcRole.release();
  if (!qm_MenuHandler) {
    delete this;
    return;
  }
  qm_MenuHandler->SetModal(false, nullptr);
  qm_MenuHandler->AddOwnedForm(this);
}

uint32_t Tzor_SelectNpcRole::Remaining() const {
  // Whole seconds are counted: after 12,999 ms elapsed is 12 and 33 remain. The comparison keeps
  // the unsigned subtraction from wrapping below 0.
  const uint32_t elapsed = (qm_NowTime - StartTime) / 1000;
  return elapsed >= kChoiceSeconds ? 0 : kChoiceSeconds - elapsed;
}

// The width follows the name's byte count, so a row without a role record has an empty name and no
// width. Row 2 of page 3 is role 2 + 9 * 2 = 20.
TRect Tzor_SelectNpcRole::RowRect(int32_t k) const {
  const int32_t bytes = static_cast<int32_t>(NpcRoleName(RoleOfRow(k)).size());
  return TRect{Left + 80, Top + 80 + 25 * k, Left + 80 + 16 * bytes, Top + 96 + 25 * k};
}

void Tzor_SelectNpcRole::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  // The arrows stand at fixed screen places and MouseDown tests the same numbers, so moving the
  // window would not move them.
  c.DrawPictureRect(PrevArrow, 640, 140, TRect{0, 0, 25, 25}, true);
  c.DrawPictureRect(NextArrow, 640, 380, TRect{0, 0, 25, 25}, true);
  c.DrawText(0, 586, 155, 0, 0xFFFF, 0, 40, 12, std::to_string(Page) + "/4", true);
}

void Tzor_SelectNpcRole::Draw(Tqm_MenuHandler& handler) {
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawText(2, Left + 240, Top + 50, 0, 0xFFE0, 0, 168, 20, "NPC团队赛", true);
  const uint32_t elapsed = (qm_NowTime - StartTime) / 1000;
  if (const auto* rec = NpcRoleRecord(Selected)) {
    c.DrawText(2, Left + 290, Top + 110, 0, 0x07E0, 0, 12 * static_cast<int32_t>(rec->name.size()), 20, rec->name,
               true);
    c.DrawText(2, Left + 360, Top + 280, 0, 0xFD55, 0, 12 * static_cast<int32_t>(rec->art.size()), 20, rec->art, true);
    c.DrawText(0, Left + 300, Top + 260, 0, 0xFD55, 0, 96, 20, "比武特技", true);
  }
  char remaining[16];
  std::snprintf(remaining, sizeof remaining, "%.2u", static_cast<unsigned>(Remaining()));
  // The countdown is ordinary text; only the title, the role's name and its skill are large.
  c.DrawText(0, Left + 470, Top + 350, 0, 0xFFE0, 0, 200, 20, std::string("剩余: ") + remaining + "秒", true);
  // Remaining reaches 0 at 45 seconds but the window ends only past 45, so the zero stays visible
  // for about a second.
  if (elapsed > kChoiceSeconds) {
    // The last frame still shows the two buttons, but the window no longer
    // takes the mouse; then it is handed over to be freed.
    DrawChildren(handler);
    return Finish();
  }
  // The roles other members took, their names beside the rows of this page.
  Taken.clear();
  const Tqm_Man* own = OwnMan();
  for (size_t e = 1; qm_SceneCtrl && e <= 5; ++e) {
    const auto& entry = qm_SceneCtrl->HeroChoiceTable[e];
    if (entry.Hero == 0 || !ManManager) continue;
    const Tqm_Man* man = ManManager->FindMan(static_cast<uint32_t>(entry.MemberId));
    if (!man) continue;
    // Roles on other pages are recorded too; only the name drawing below is limited to the shown
    // page.
    if (man != own) Taken.push_back(std::to_string(entry.Hero));
    // This is the inverse of RoleOfRow: role 20 on page 3 is row 20 - 18 = 2, while on page 1 it
    // falls outside 1 to 9 and is not drawn.
    const int32_t k = entry.Hero - kRolesPerPage * (Page - 1);
    if (k >= 1 && k <= kRolesPerPage)
      c.DrawText(0, Left + 150, Top + 80 + 25 * k, 0, 0x001F, 0xFFFF, 16 * static_cast<int32_t>(man->Name.size()), 12,
                 man->Name, false);
  }
  for (int32_t k = 1; k <= kRolesPerPage; ++k) {
    const std::string name = NpcRoleName(RoleOfRow(k));
    const TRect r = RowRect(k);
    const bool lit = handler.MouseX >= r.Left && handler.MouseX <= r.Right && handler.MouseY >= r.Top &&
                     handler.MouseY <= r.Bottom;
    c.DrawText(0, r.Left, r.Top, 0, lit ? 0xF800 : 0xFFE0, 0, 16 * static_cast<int32_t>(name.size()), 12, name, true);
  }
  if (Selected != 0) {
    const std::string name = NpcRoleName(Selected);
    c.DrawText(0, Left + 80, Top + 80 + 25 * (Selected - kRolesPerPage * (Page - 1)), 0, 0xF800, 0,
               16 * static_cast<int32_t>(name.size()), 12, name, true);
    if (MainRole && DXDraw)
      MainRole->DrawRoleInWindow(525, 300, 0, gamedata::NpcRoleFigures[Selected - 1u], 4, 1, Frame, *DXDraw, TRect{},
                                 0);
    // The figure moves on after more than 150 ms and repeats frames 0 to 6.
    if (qm_NowTime - StepTime > 150) {
      Frame = static_cast<uint8_t>(Frame >= 6 ? 0 : Frame + 1);
      StepTime = qm_NowTime;
    }
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void Tzor_SelectNpcRole::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Form::MouseDown(shift, x, y);
  // The pages wrap around, 4 to 1 and 1 to 4. The page changes before the rows are tested, because
  // RowRect depends on it.
  if (x >= 640 && x <= 665 && y >= 380 && y <= 405) Page = static_cast<uint8_t>(Page >= kPages ? 1 : Page + 1);
  else if (x >= 640 && x <= 665 && y >= 140 && y <= 165) Page = static_cast<uint8_t>(Page <= 1 ? kPages : Page - 1);
  for (int32_t k = 1; k <= kRolesPerPage; ++k) {
    const TRect r = RowRect(k);
    if (x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom) Selected = static_cast<uint8_t>(RoleOfRow(k));
  }
  // These are rows 7 to 9 of page 4; the return keeps the refused role from being sent.
  if (Individual && Selected >= 34 && Selected <= 36) return AddNote("个人赛不能使用此角色", 0);
  if (qm_MsgSender) SendNpcRoleChoice(*qm_MsgSender, Selected);
  if (std::find(Taken.begin(), Taken.end(), std::to_string(Selected)) != Taken.end()) AddNote("此角色已有人使用", 0);
}
