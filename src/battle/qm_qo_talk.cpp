// The battle talk window: while a scripted talk has hidden the control
// panel, a frame at the bottom of the screen shows the current line with
// its speaker's portrait and name.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "gamedata/npc_table.h"
#include "graphics/cachepicdb.h"
#include "graphics/dxsurface.h"
#include "graphics/memsur.h"
#include "graphics/qm_tpu_chin.h"
#include "scene/mib_eventpack.h"
#include "world/mainrole.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"
#include "world/role_sex.h"

namespace {

// The speaker kind that stands for the player's own character, and the
// line that always shows the own portrait.
constexpr uint16_t kOwnSpeaker = 38520;
constexpr int32_t kOwnPortraitLine = 50475;

bool TalkModeShows(uint8_t mode) { return mode == 3 || mode == 6 || mode == 9 || mode == 18 || mode == 32; }

}  // namespace

TQo::TalkView TQo::ComposeBattleTalk() const {
  TalkView v;
  if (!QoFight || !TalkModeShows(QoFight->BattleMode) || !PanelHidden) return v;
  const TQo_Fight& f = *QoFight;
  const TalkEntry& e = f.TalkTable[std::min<int32_t>(f.TalkPosition, 64)];
  const uint16_t k = e.Speaker;
  const uint16_t n = gamedata::NpcIndex[k];
  const gamedata::NpcRecord* npc = n != 0 && n <= gamedata::kNpcCapacity ? &gamedata::NpcTable[n] : nullptr;
  const Human& own = f.Players[0];
  v.Shown = true;
  if (!npc || e.LineId == kOwnPortraitLine) {
    v.Portrait = TalkPortrait::OwnFace;
    v.Sex = qm_Role1 && RoleIsFemale(*qm_Role1) ? 2 : 1;
    v.FaceNumber = qm_Role1 ? qm_Role1->FFace : 0;
    if (v.Sex == 2) v.FaceNumber -= 127;
  } else if (k == kOwnSpeaker) {
    v.Portrait = TalkPortrait::OwnFigure;
    v.Figure = own.Figure;
    // Two schools show their first look only under their own rule.
    if (const Tqm_Man* man = OwnMan()) v.Looks = man->ShownItems();
  } else if (npc->Portrait() > 0) {
    v.Portrait = TalkPortrait::NpcFace;
    v.FaceNumber = npc->Portrait();
  } else {
    v.Portrait = TalkPortrait::NpcFigure;
    v.Figure = npc->Figure();
  }
  v.Text = Mib_Event ? Mib_Event->GetText(e.LineId) : std::string();
  const std::string name = !npc || npc->Id() == kOwnSpeaker ? own.Name : npc->Name();
  v.Name = (name + ":").substr(0, 21);
  v.TextX = 220 + 10 * static_cast<int32_t>(name.size());
  return v;
}

void TQo::DrawBattleTalk() {
  const TalkView v = ComposeBattleTalk();
  if (!v.Shown || !DXDraw) return;
  TDirectDrawSurface& surface = DXDraw->Surface;
  const TRect clip{0, 470, 120, 590};
  if (PicDB) {
    const int32_t frame = PicDB->FindPicture("TalkWin1");
    if (frame >= 0) PicDB->DrawPicture(frame, surface, 0, 460, true);
    int32_t portrait = -1;
    try {
      if (v.Portrait == TalkPortrait::OwnFace) portrait = PicDB->PictureTable(v.Sex - 1, 3, v.FaceNumber);
    } catch (const std::out_of_range&) {
      portrait = -1;  // a face the portrait table has no picture for
    }
    if (v.Portrait == TalkPortrait::NpcFace) portrait = PicDB->FindPicture("f" + std::to_string(v.FaceNumber));
    if (portrait >= 0) PicDB->DrawPicture(portrait, surface, 0, 400, true);
  }
  if (MainRole && v.Portrait == TalkPortrait::OwnFigure) {
    std::array<uint16_t, 3> looks = v.Looks;
    MainRole->DrawRoleToBitmap(60, 570, 0, v.Figure, 2, 5, 0, looks, *DXDraw, clip, 0, 0);
  } else if (MainRole && v.Portrait == TalkPortrait::NpcFigure) {
    MainRole->DrawRoleInWindow(60, 570, 0, v.Figure, 2, 5, 0, *DXDraw, clip, 0);
  }
  if (!ChineseFont) return;
  TLockedView locked(&surface);
  if (!locked.Ok()) return;
  DrawFightText(220, 500, v.Name, 0xFFE0, 2, locked.View(), 22);
  DrawFightText(v.TextX, 500, v.Text, 0xFFE0, 2, locked.View(), 22);
}
