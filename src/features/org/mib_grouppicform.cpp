/*
 * Draws the own group as a row of portraits, the leader at place 0 and the members after it, and
 * finds the portrait under the mouse. Draw gathers the ids and men afresh in each call, passes
 * every place to DrawPlace, then tests the mouse against the same places. Battle additions are
 * looked up by character id in QoFight through static helpers, so a life bar can appear even for a
 * man that ManManager does not find.
 */
#include "features/org/mib_grouppicform.h"

#include <algorithm>
#include <array>
#include <exception>

#include "battle/qo_fight.h"
#include "graphics/cachepicdb.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "scene/qm_scenectrl.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

TMib_GroupPicForm::TMib_GroupPicForm() {
  SetBounds(0, 0, 0, 0);
  SetShowHint(true);
}

int32_t TMib_GroupPicForm::LifeBarLength(int32_t characterId) {
  if (!QoFight) return 0;
  const TQo_Fight& f = *QoFight;
  int32_t length = 0;
  const int32_t used = std::min<int32_t>(f.PlayerCount, TQo_Fight::kSideSlots);
  for (int32_t i = 0; i < used; ++i) {
    const Human& h = f.Players[i];
    if (!h.Present || h.CharId != characterId) continue;
    // Widened to 64 bits before the 1 is added, so a MaxLife at the int32 limit cannot overflow.
    // The extra 1 keeps full life just short of 36: life 100 of 100 gives 100 * 36 / 101 = 35. A
    // MaxLife of -1 would divide by zero and is skipped.
    const int64_t max = static_cast<int64_t>(h.MaxLife) + 1;
    if (max <= 0) continue;
    length = static_cast<int32_t>(static_cast<int64_t>(h.Life) * kBarMax / max);
  }
  // A negative life draws an empty bar.
  return std::clamp(length, 0, kBarMax);
}

uint16_t TMib_GroupPicForm::LifeBarColour(int32_t length) {
  if (length > 26) return 0x07E0;
  if (length < 10) return 0xF800;
  return 0xFFE0;
}

bool TMib_GroupPicForm::HoldsToken(int32_t characterId) {
  if (!QoFight || QoFight->BattleMode != 14 || QoFight->BattleMap != 1739700) return false;
  for (int32_t k = 0; k < 4; ++k)
    if (QoFight->MarkList3[k].Value == characterId) return true;
  return false;
}

int32_t TMib_GroupPicForm::PortraitOf(uint8_t face) {
  if (!PicDB || face == 0) return -1;
  try {
    // Faces from 128 up restart at 1 under the second table: face 130 asks for entry 3.
    return face <= 127 ? PicDB->PictureTable(0, 2, face) : PicDB->PictureTable(1, 2, face - 127);
  } catch (const std::exception&) {
    return -1;  // a face number outside the portrait table has no portrait
  }
}

void TMib_GroupPicForm::DrawPlace(int32_t place, const Tqm_Man* man, int32_t id, bool portrait, bool battle) {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t x = 2 + kPlaceStep * place;
  if (portrait && man) {
    const int32_t picture = PortraitOf(man->GetFace());
    if (picture >= 0) canvas.DrawPicture(picture, x, 2, false);
  }
  if (!battle) return;
  const int32_t length = LifeBarLength(id);
  // The portrait ends at y 38, so the bar from 40 to 44 lies just below it.
  if (length > 0) canvas.FillRect(TRect{x, 40, x + length, 44}, LifeBarColour(length));
  // The token mark is outlined (nine pixels a half-width cell).
  if (HoldsToken(id)) canvas.DrawText(0, 20 + kPlaceStep * place, 21, 1, 0xF800, 0, 16, 2, "令", true);
}

void TMib_GroupPicForm::Draw(Tqm_MenuHandler& handler) {
  const Tqm_Group* group = qm_GroupManager ? qm_GroupManager->OwnGroup() : nullptr;
  if (!group) return;
  // Bounds the writes to men and ids, which have room for the leader plus kMaxMembers.
  const int32_t n = std::clamp(group->MemberCount, 0, Tqm_Group::kMaxMembers);
  const bool battle = qm_SceneCtrl && qm_SceneCtrl->SceneKind == 2;
  std::array<const Tqm_Man*, Tqm_Group::kMaxMembers + 1> men{};
  std::array<int32_t, Tqm_Group::kMaxMembers + 1> ids{};
  ids[0] = static_cast<int32_t>(group->LeaderId);
  for (int32_t i = 1; i <= n; ++i) ids[static_cast<size_t>(i)] = static_cast<int32_t>(group->Members[static_cast<size_t>(i - 1)]);
  for (int32_t k = 0; k <= n; ++k)
    men[static_cast<size_t>(k)] = ManManager ? ManManager->FindMan(static_cast<uint32_t>(ids[static_cast<size_t>(k)])) : nullptr;
  DrawPlace(0, men[0], ids[0], true, battle);
  for (int32_t i = 1; i <= n; ++i) {
    const Tqm_Man* m = men[static_cast<size_t>(i)];
    DrawPlace(i, m, ids[static_cast<size_t>(i)], m && m->GetFace() != 0, battle);
  }
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  for (int32_t k = 0; k <= n; ++k) {
    // Place 1 spans x 40 to 75, which is 36 pixels; the two pixels before the next portrait hit
    // nothing.
    const int32_t left = 2 + kPlaceStep * k, right = kPlaceStep * (k + 1);
    if (mx >= left && mx < right && my >= 2 && my < 38) {
      handler.Hover = this;
      const Tqm_Man* m = men[static_cast<size_t>(k)];
      SetHint(m ? m->Name : std::string());
      return;
    }
  }
}

void TMib_GroupPicForm::DrawHint() {
  WidgetCanvas().DrawText(0, MenuMouseX() + 10, MenuMouseY() + 20, 0, 0xFFE0, 0, 160, 2, Hint, true);
}
